#include "data/reference/Departments.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"

namespace data::reference {

std::vector<DepartmentRecord> CurrentDepartments(Db& db, const DepartmentQuery& query)
{
    std::vector<DepartmentRecord> list;
    if (query.only && query.only->isEmpty()) return list;
    QString sql = QStringLiteral(
        "SELECT d.职能部门编号, d.职能部门名称, p.上级部门编号 FROM 职能部门new d "
        "LEFT JOIN 上级部门new p ON d.职能部门编号 = p.职能部门编号 WHERE %1 AND %2")
                      .arg(NotEndedCondition("d"), NotEndedCondition("p"));
    QVariantList params;
    if (!query.excluded.isEmpty()) {
        sql += QStringLiteral(" AND d.职能部门编号 NOT IN (%1)").arg(Placeholders(query.excluded.size()));
        for (const QString& code : query.excluded) params << code;
    }
    if (query.only) {
        sql += QStringLiteral(" AND d.职能部门编号 IN (%1)").arg(Placeholders(query.only->size()));
        for (const QString& code : *query.only) params << code;
    }
    sql += QStringLiteral(" ORDER BY length(d.职能部门编号), d.职能部门编号, p.ID");
    for (const Row& r : db.query(sql, params))
        list.push_back({r.text("职能部门编号"), r.text("职能部门名称").remove(QStringLiteral("\r\n")), r.text("上级部门编号")});
    return list;
}

} // namespace data::reference
