// The personal grants of offices (授权小区) and departments (授权部门): the one writer of both
// tables, and the reads of the grant screens and of the office scope.
#pragma once
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class Db;

namespace data::access {

// A granted office as the lists show it.
struct EstateGrantRecord {
    QString code;       // 管理处代号 (= 设置管理处.GYD_DH)
    QString name;       // 设置管理处.GYD_Name, empty when Null
    qint16 kind = 0;    // 设置管理处.商用物业: 0 residential, 1 commercial, 2 mixed

    QString entry() const { return code + u' ' + name; }
};

// A granted department with the name stored when it was granted.
struct DepartmentGrantRecord {
    QString code;       // 部门代号
    QString name;       // 部门名称 as stored

    QString entry() const { return code + u' ' + name; }
};

// Nobody widens his own access: a grant to the operator himself is refused before anything is read.
class SelfGrantRefused : public std::runtime_error {
public:
    SelfGrantRefused() : std::runtime_error("不能为自己增加授权！") {}
};

// Grants the offices to the staff member, each pair stored once: the existence tests and the
// inserts are one transaction under the named lock "授权". Returns the rows written.
int AddEstateGrants(Db& db, const QString& staff, const QStringList& offices, const QString& operatorId);
// Deletes every row of each pair, all in one transaction.
void RemoveEstateGrants(Db& db, const QString& staff, const QStringList& offices);
// The grants whose office exists and has not ended, by code length and code (the grant list).
std::vector<EstateGrantRecord> GrantedEstates(Db& db, const QString& staff);
// The grants whose office exists, ended or not, by code length and code: what widens the scope.
std::vector<EstateGrantRecord> ScopeEstates(Db& db, const QString& staff);

// The department grants, as one add of the office grants.
int AddDepartmentGrants(Db& db, const QString& staff, const std::vector<DepartmentGrantRecord>& departments,
                        const QString& operatorId);
void RemoveDepartmentGrants(Db& db, const QString& staff, const QStringList& departments);
// Every grant row of the staff member, by code length and code, whatever the department table
// holds now (the grant list and the scope read the same rows).
std::vector<DepartmentGrantRecord> GrantedDepartments(Db& db, const QString& staff);

} // namespace data::access
