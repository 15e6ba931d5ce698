#include "data/reference/Offices.h"

#include "platform/db/Db.h"

namespace data::reference {

std::vector<Office> Offices(Db& db, const OfficeQuery& query)
{
    if (query.departments && query.departments->isEmpty()) return {};
    QString sql = QStringLiteral("SELECT GYD_DH, GYD_Name, GYD_dz, GYD_tel FROM 设置管理处 WHERE 1 = 1");
    QVariantList params;
    if (!query.kinds.empty()) {
        sql += " AND 商用物业 IN (" + Placeholders(qsizetype(query.kinds.size())) + ')';
        for (int kind : query.kinds) params << kind;
    }
    if (query.currentOnly) sql += " AND " + NotEndedCondition();
    if (query.departments) {
        sql += " AND 对应部门代号 IN (" + Placeholders(query.departments->size()) + ')';
        for (const QString& code : *query.departments) params << code;
    }
    if (query.assignedTo) {
        sql += " AND GYD_DH IN (SELECT a.管理处代号 FROM 职能部门对应管理项目设置 a WHERE a.职能部门编号 = ? AND "
               + NotEndedCondition("a") + ')';
        params << *query.assignedTo;
    }
    sql += " ORDER BY " + OrderByList("GYD_ID", "GYD_DH", query.order);

    std::vector<Office> offices;
    for (const Row& r : db.query(sql, params))
        offices.push_back({r.text("GYD_DH"), r.text("GYD_Name"), r.text("GYD_dz"), r.text("GYD_tel")});
    return offices;
}

std::vector<Office> OfficesOfPostsHeld(Db& db, const QString& userId)
{
    const Rows rows = db.query(
        "SELECT o.GYD_DH, o.GYD_Name FROM 岗位员工new e "
        "INNER JOIN 岗位信息new p ON p.岗位代号 = e.岗位代号 "
        "INNER JOIN 职能部门new d ON d.职能部门编号 = p.职能部门代号 "
        "INNER JOIN 设置管理处 o ON o.对应部门代号 = d.职能部门编号 "
        "WHERE e.员工代号 = ? AND COALESCE(e.离岗日期, '') = '' AND "
            + NotEndedCondition("p") + " AND " + NotEndedCondition("d")
            + " ORDER BY p.职能部门代号, e.ID, o.GYD_DH",
        {userId});
    std::vector<Office> offices;
    for (const Row& r : rows) offices.push_back({.code = r.text("GYD_DH"), .name = r.text("GYD_Name")});
    return offices;
}

QString OfficeDepartmentCode(Db& db, const QString& officeCode)
{
    const auto office = db.queryOne(QStringLiteral("SELECT 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?"), {officeCode});
    return office ? office->text(QStringLiteral("对应部门代号")) : QString();
}

std::map<QString, QString> OfficeDepartmentCodes(Db& db, const QStringList& officeCodes)
{
    std::map<QString, QString> departments;
    if (officeCodes.isEmpty()) return departments;
    QVariantList params;
    for (const QString& code : officeCodes) params << code;
    for (const Row& r : db.query("SELECT GYD_DH, 对应部门代号 FROM 设置管理处 WHERE GYD_DH IN (" + Placeholders(officeCodes.size()) + ")",
                                 params))
        departments.emplace(r.text("GYD_DH"), r.text("对应部门代号"));
    return departments;
}

std::optional<QString> ListedOfficeDepartmentCode(Db& db, const QString& officeCode)
{
    const auto office = db.queryOne("SELECT s.对应部门代号 FROM 设置管理处 s JOIN 职能部门new n "
                                    "ON s.对应部门代号 = n.职能部门编号 WHERE s.GYD_DH = ?",
                                    {officeCode});
    if (!office) return std::nullopt;
    return office->text("对应部门代号");
}

QString OfficeDepartmentSubquery() { return QStringLiteral("(SELECT s.对应部门代号 FROM 设置管理处 s WHERE s.GYD_DH = ?)"); }

std::vector<GrantedDepartment> GrantedOfficeDepartments(Db& db, const QString& userId)
{
    std::vector<GrantedDepartment> out;
    for (const Row& r : db.query("SELECT G.对应部门代号, D.职能部门名称 FROM 授权小区 A JOIN 设置管理处 G ON G.GYD_DH = A.管理处代号"
                                 " JOIN 职能部门new D ON D.职能部门编号 = G.对应部门代号 WHERE A.工号 = ? ORDER BY G.对应部门代号",
                                 {userId}))
        out.push_back({r.text(0), r.text(1)});
    return out;
}

} // namespace data::reference
