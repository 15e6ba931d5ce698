// The management offices (设置管理处) as the screens list them.
#pragma once
#include "data/reference/ListSql.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class Db;

namespace data::reference {

struct Office {
    QString code;   // GYD_DH
    QString name;   // GYD_Name, empty when null
    QString address{};    // GYD_dz, empty when null or not read
    QString telephone{};  // GYD_tel, empty when null or not read

    // The "code name" entry of office lists.
    QString entry() const { return code + u' ' + name; }
};

struct OfficeQuery {
    std::vector<int> kinds{};                   // 商用物业 among these; empty: every kind
    bool currentOnly = false;                   // only offices whose 终止日期 is Null or empty
    std::optional<QStringList> departments{};   // 对应部门代号 among these (none given: no office); unset: any
    ListOrder order = ListOrder::ByCode;
    // Only the offices assigned to this department by its current 职能部门对应管理项目设置 rows.
    std::optional<QString> assignedTo{};
};
std::vector<Office> Offices(Db& db, const OfficeQuery& query = {});

// The offices of the departments of every post the user holds (the user still on the post, the
// post and its department not ended), by department code; an office comes once per such post, so
// two posts in one department list its offices twice. Offices' own end dates are not tested. Code
// and name only.
std::vector<Office> OfficesOfPostsHeld(Db& db, const QString& userId);

// The department of an office (对应部门代号); empty when the office is missing or has none.
QString OfficeDepartmentCode(Db& db, const QString& officeCode);
// The department of each office, in one statement; an office without a row is missing from the map.
std::map<QString, QString> OfficeDepartmentCodes(Db& db, const QStringList& officeCodes);
// The department of an office when 职能部门new lists it; nullopt when the office is missing or its
// department is not listed.
std::optional<QString> ListedOfficeDepartmentCode(Db& db, const QString& officeCode);
// The department of an office as a scalar subquery, for statements that compare with it; it takes
// one bound value, the office code, and gives Null for a missing office.
QString OfficeDepartmentSubquery();

// The department of each office granted to the user in 授权小区, one entry per granted office
// (a department with several offices comes several times), by department code.
struct GrantedDepartment {
    QString code;   // 设置管理处.对应部门代号
    QString name;   // 职能部门名称
};
std::vector<GrantedDepartment> GrantedOfficeDepartments(Db& db, const QString& userId);

} // namespace data::reference
