// The current functional departments (职能部门new) with their current parent links (上级部门new),
// as the department trees list them.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace data::reference {

// One department of a tree: code, name without CR LF pairs, parent code (empty: top level).
struct DepartmentRecord {
    QString code;
    QString name;
    QString parent;
};

struct DepartmentQuery {
    QStringList excluded;              // codes left out
    std::optional<QStringList> only;   // only these codes (none given: no department); unset: every one
};

// The current departments with their current parent links (a department without a parent row
// passes, one whose parent rows have all ended does not); by code length, then code. A department
// with two current parents comes twice.
std::vector<DepartmentRecord> CurrentDepartments(Db& db, const DepartmentQuery& query = {});

} // namespace data::reference
