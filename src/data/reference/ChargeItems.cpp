#include "data/reference/ChargeItems.h"

#include "platform/db/Db.h"

namespace data::reference {

namespace {

std::optional<QString> chargeItemsAccountName(const Row& r, const QString& codeColumn, const QString& nameColumn)
{
    return r.isNull(codeColumn) ? std::nullopt : std::optional<QString>(r.text(nameColumn));
}

} // namespace

std::vector<ChargeItem> ChargeItems(Db& db, const ChargeItemQuery& query)
{
    QString sql = QStringLiteral(
        "SELECT x.ID, x.DH, x.XM, x.收费类别, x.对应科目, k.科目代号 AS 对应科目代号, k.科目名称 AS 对应科目名称, "
        "x.应税科目, t.科目代号 AS 应税科目代号, t.科目名称 AS 应税科目名称, x.显示名称, x.终止日期 FROM SETUPSFXM x "
        "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 LEFT JOIN 财务科目 t ON x.应税科目 = t.科目代号 WHERE 1 = 1");
    QVariantList params;
    if (query.currentOnly) sql += " AND " + CurrentChargeItemCondition("x");
    if (!query.categories.isEmpty()) {
        sql += " AND x.收费类别 IN (" + Placeholders(query.categories.size()) + ')';
        for (const QString& category : query.categories) params << category;
    }
    if (query.withAccountOnly) sql += " AND k.科目代号 IS NOT NULL";
    sql += " ORDER BY " + OrderByList("x.ID", "x.DH", query.order);

    std::vector<ChargeItem> items;
    for (const Row& r : db.query(sql, params)) {
        ChargeItem item;
        item.id = r.toLongLong("ID");
        item.code = r.text("DH");
        item.name = r.text("XM");
        item.category = r.text("收费类别");
        item.account = r.text("对应科目");
        item.accountName = chargeItemsAccountName(r, "对应科目代号", "对应科目名称");
        item.taxAccount = r.text("应税科目");
        item.taxAccountName = chargeItemsAccountName(r, "应税科目代号", "应税科目名称");
        item.displayName = r.text("显示名称");
        item.endDate = r.text("终止日期");
        items.push_back(item);
    }
    return items;
}

QStringList ChargeItemCategories(Db& db, bool currentOnly)
{
    QStringList categories;
    for (const Row& r : db.query("SELECT DISTINCT 收费类别 FROM SETUPSFXM" +
                                 (currentOnly ? " WHERE " + CurrentChargeItemCondition() : QString()) +
                                 " ORDER BY 收费类别"))
        categories << r.text("收费类别");
    return categories;
}

QSet<QString> DepositItemCodes(Db& db)
{
    QSet<QString> codes;
    for (const Row& r : db.query("SELECT DH FROM SETUPSFXM WHERE 押金 = 1")) codes.insert(r.text("DH"));
    return codes;
}

} // namespace data::reference
