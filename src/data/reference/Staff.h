// Staff and posts as the login and the office lists read them (员工档案, 岗位员工new and the
// organisation tables).
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace data::reference {

// One current post of an employee, with the ten current-user values in their fixed order.
struct PostEntry {
    QString 工号, 姓名, 职能部门编号, 职能部门名称, 岗位代号, 岗位名称, 部门类别代号, 部门类别名称,
        岗位类别编号, 岗位类别名称;
    bool 主要岗位 = false;

    QStringList values() const;
    // The post list's line: "部门 岗位(主要)" or "(兼职)".
    QString listText() const;
};

bool PasswordMatches(Db& db, const QString& userId, const QString& password);
// The employee's current posts (no 离职日期, no 离岗日期), in the order the database returns them;
// 工号 of each entry is userId as given.
std::vector<PostEntry> CurrentPosts(Db& db, const QString& userId);
// The employee's current post in that department, if they hold it.
std::optional<PostEntry> CurrentPost(Db& db, const QString& userId, const QString& deptCode, const QString& postCode);
// The departments of the posts (岗位信息new) the employee holds, one entry per post.
QStringList PostDepartmentCodes(Db& db, const QString& userId);
// An employee holding one of a department's posts.
struct StaffMember {
    QString id;     // 工号
    QString name;   // 姓名
};
// The employees holding the department's posts (岗位信息new), one entry per post in 岗位代号
// order, so a person holding two posts comes twice.
std::vector<StaffMember> DepartmentStaff(Db& db, const QString& deptCode);
// The same for the current posts only (终止日期 empty), ordered by name.
std::vector<StaffMember> CurrentDepartmentStaffByName(Db& db, const QString& deptCode);

// An employee's bank card (银行卡设置); a Null column reads as empty.
struct BankCard {
    QString number;   // 卡号
    QString name;     // 卡名
    QString bank;     // 银行
};
// The employee's first card, nullopt when none is set.
std::optional<BankCard> BankCardOf(Db& db, const QString& staffId);

} // namespace data::reference
