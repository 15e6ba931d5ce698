#include "data/reference/Staff.h"

#include "platform/db/Db.h"

namespace data::reference {

QStringList PostEntry::values() const
{
    return {工号, 姓名, 职能部门编号, 职能部门名称, 岗位代号, 岗位名称, 部门类别代号, 部门类别名称,
            岗位类别编号, 岗位类别名称};
}

QString PostEntry::listText() const
{
    return 职能部门名称 + " " + 岗位名称 + "(" + (主要岗位 ? "主要" : "兼职") + ")";
}

bool PasswordMatches(Db& db, const QString& userId, const QString& password)
{
    return db.queryOne("SELECT 工号 FROM 员工档案 WHERE 工号 = ? AND 帐号密码 = ?", {userId, password})
        .has_value();
}

namespace {
const char* const kPostsFrom =
    "FROM 岗位员工new "
    "INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
    "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
    "INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号 "
    "INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号 "
    "INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号 "
    "WHERE 岗位员工new.员工代号 = ? AND 员工档案.离职日期 IS NULL AND 岗位员工new.离岗日期 IS NULL ";
} // namespace

std::vector<PostEntry> CurrentPosts(Db& db, const QString& userId)
{
    const Rows rows = db.query(
        QStringLiteral("SELECT 员工档案.姓名, 职能部门类别.部门类别代号, 职能部门类别.部门类别名称, "
                       "岗位类别.岗位类别编号, 岗位类别.岗位类别名称, 职能部门new.职能部门编号, "
                       "职能部门new.职能部门名称, 岗位信息new.岗位代号, 岗位信息new.岗位名称, "
                       "岗位员工new.主要岗位 ") + kPostsFrom,
        {userId});
    std::vector<PostEntry> posts;
    for (const Row& r : rows) {
        PostEntry e;
        e.工号 = userId;
        e.姓名 = r.text("姓名");
        e.职能部门编号 = r.text("职能部门编号");
        e.职能部门名称 = r.text("职能部门名称");
        e.岗位代号 = r.text("岗位代号");
        e.岗位名称 = r.text("岗位名称");
        e.部门类别代号 = r.text("部门类别代号");
        e.部门类别名称 = r.text("部门类别名称");
        e.岗位类别编号 = r.text("岗位类别编号");
        e.岗位类别名称 = r.text("岗位类别名称");
        e.主要岗位 = r.toBool("主要岗位");
        posts.push_back(e);
    }
    return posts;
}

std::optional<PostEntry> CurrentPost(Db& db, const QString& userId, const QString& deptCode,
                                     const QString& postCode)
{
    for (const PostEntry& e : CurrentPosts(db, userId))
        if (e.职能部门编号 == deptCode && e.岗位代号 == postCode) return e;
    return std::nullopt;
}

namespace {
// The first column of every row, as text.
QStringList staffFirstColumn(Db& db, const QString& sql, const QString& key)
{
    QStringList texts;
    for (const Row& r : db.query(sql, {key})) texts << r.text(0);
    return texts;
}
} // namespace

QStringList PostDepartmentCodes(Db& db, const QString& userId)
{
    return staffFirstColumn(db,
                            "SELECT 岗位信息new.职能部门代号 FROM 岗位信息new JOIN 职能部门new "
                            "ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 WHERE 岗位信息new.工号 = ?",
                            userId);
}

std::vector<StaffMember> DepartmentStaff(Db& db, const QString& deptCode)
{
    std::vector<StaffMember> staff;
    for (const Row& r : db.query("SELECT 员工档案.工号, 员工档案.姓名 FROM 岗位信息new INNER JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
                                 "WHERE 岗位信息new.职能部门代号 = ? ORDER BY 岗位信息new.岗位代号",
                                 {deptCode}))
        staff.push_back({r.text("工号"), r.text("姓名")});
    return staff;
}

std::vector<StaffMember> CurrentDepartmentStaffByName(Db& db, const QString& deptCode)
{
    std::vector<StaffMember> staff;
    for (const Row& r : db.query("SELECT 员工档案.工号, 员工档案.姓名 FROM 岗位信息new INNER JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
                                 "WHERE 岗位信息new.职能部门代号 = ? AND (岗位信息new.终止日期 IS NULL OR 岗位信息new.终止日期 = '') "
                                 "ORDER BY 员工档案.姓名 NULLS FIRST",
                                 {deptCode}))
        staff.push_back({r.text("工号"), r.text("姓名")});
    return staff;
}

std::optional<BankCard> BankCardOf(Db& db, const QString& staffId)
{
    const std::optional<Row> r = db.queryOne("SELECT 卡号, 卡名, 银行 FROM 银行卡设置 WHERE 员工编号 = ?", {staffId});
    if (!r) return std::nullopt;
    return BankCard{r->text("卡号"), r->text("卡名"), r->text("银行")};
}

} // namespace data::reference
