/*
 * Supplies the receipt usage statistics: the types to choose from, the counts per office, type and
 * book, and the lines behind one office and type. Counts and details share kUsageJoins and
 * usageDayBounds, so both reach offices, books and types the same way and cover the same days. The
 * joins expect 票据 under the alias r and provide o, b and t to the rest of the query.
 */
#include "receipts/receipt_register/ReceiptUsageData.h"

#include "data/reference/ListSql.h"
#include "data/reference/ReceiptTypes.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace receipts::usage {

namespace {

// Issue dates are text "yyyy-mm-dd hh:mm:ss": a half-open range of day texts lets an index on
// 开票日期 serve, and an empty date never falls in it.
QVariantList usageDayBounds(const DayRange& days)
{
    // For a single day, say the 5th, the bounds are the 5th and the 6th: a receipt issued at
    // 23:59:59 on the 5th still sorts below the bare text of the 6th.
    return {days.start.toString(QStringLiteral("yyyy-MM-dd")), days.end.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
}

// Receipts with their office, book and type: what counts and details share.
const QString kUsageJoins = QStringLiteral(
    "INNER JOIN 设置管理处 o ON o.对应部门代号 = r.开票部门编号 "
    "INNER JOIN 票据入库单 b ON b.入库单编号 = r.入库单编号 "
    "INNER JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 ");

} // namespace

// The letter added to each code keeps a receipt type and a custom format with the same code from
// sharing a key.
std::vector<TypeNode> ReceiptTypeNodes(Db& db)
{
    std::vector<TypeNode> nodes;
    for (const data::reference::ReceiptType& type : data::reference::ReceiptTypes(db))
        nodes.push_back({type.code + u'P', type.entry()});
    const QString formats = QStringLiteral("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE ");
    // Two queries keep the book-managed formats ahead of the others. A self-numbering format whose
    // department is null or empty is left out.
    for (const QString& condition : {QStringLiteral("票据管理 = 1"),
                                     QStringLiteral("票据管理 = 0 AND COALESCE(部门编号, '') <> ''")})
        for (const Row& r : db.query(formats + condition + QStringLiteral(" ORDER BY ID")))
            nodes.push_back({r.text("编号字") + u'Z', r.text("编号字") + u' ' + r.text("格式名称")});
    return nodes;
}

std::vector<UsageCount> CountReceiptUsage(Db& db, const QStringList& officeCodes, const QStringList& typeCodes,
                                          const DayRange& days)
{
    // With nothing chosen on either side there is nothing to count, and the IN lists below would
    // have no placeholders.
    if (officeCodes.isEmpty() || typeCodes.isEmpty()) return {};
    using data::reference::Placeholders;
    // Values are bound in the order of the question marks: offices, types, then the two day
    // bounds. Two offices and three types make seven values.
    QVariantList params;
    for (const QString& code : officeCodes) params << code;
    for (const QString& code : typeCodes) params << code;
    params << usageDayBounds(days);
    const Rows rows = db.query(
        "SELECT o.GYD_DH, o.GYD_Name, t.票据类型代号, t.票据类型, r.入库单编号, count(*) AS 数量, "
        "sum(r.金额) AS 金额, sum(r.税额) AS 税额 FROM 票据 r "
            + kUsageJoins + "WHERE o.GYD_DH IN (" + Placeholders(officeCodes.size()) + ") AND b.票据类型编号 IN ("
            + Placeholders(typeCodes.size())
            + ") AND r.开票日期 >= ? AND r.开票日期 < ? "
              "GROUP BY o.GYD_DH, o.GYD_Name, t.票据类型代号, t.票据类型, r.入库单编号 "
              "ORDER BY o.GYD_DH, t.票据类型, t.票据类型代号, r.入库单编号",
        params);
    std::vector<UsageCount> counts;
    counts.reserve(rows.size());
    // A group whose amounts are all null has a null sum, which is counted as zero.
    for (const Row& r : rows)
        counts.push_back({r.text("GYD_DH"), r.text("GYD_Name"), r.text("票据类型代号"), r.text("票据类型"),
                          r.text("入库单编号"), r.toLongLong("数量"), AmountOrZero(r, "票据", "金额"),
                          AmountOrZero(r, "票据", "税额")});
    return counts;
}

// Starts from the receipt lines, so a receipt with three lines gives three entries that repeat its
// number and payer, and one without lines gives none. Ordering by l.ID last keeps the lines of a
// receipt in a fixed order.
std::vector<UsageDetailLine> ReceiptUsageDetail(Db& db, const QString& officeCode, const QString& typeCode,
                                                const DayRange& days)
{
    const Rows rows = db.query(
        "SELECT o.GYD_Name, r.入库单编号, r.票据编号, r.付款人, s.XM, l.摘要, l.金额, l.税额, r.开票日期, r.开票人, "
        "r.收款日期, r.收款方式 FROM 票据开票数据 l "
        "INNER JOIN 票据 r ON r.ID = l.票据ID "
        "INNER JOIN SETUPSFXM s ON s.DH = l.收费项目代号 "
            + kUsageJoins
            + "WHERE o.GYD_DH = ? AND b.票据类型编号 = ? AND r.开票日期 >= ? AND r.开票日期 < ? "
              "ORDER BY o.GYD_DH, r.入库单编号, r.票据编号, r.开票日期, l.ID",
        QVariantList{officeCode, typeCode} + usageDayBounds(days));
    std::vector<UsageDetailLine> lines;
    lines.reserve(rows.size());
    for (const Row& r : rows)
        lines.push_back({r.text("GYD_Name"), r.text("入库单编号"), r.text("票据编号"), r.text("付款人"), r.text("XM"),
                         r.text("摘要"), AmountOrZero(r, "票据开票数据", "金额"), AmountOrZero(r, "票据开票数据", "税额"),
                         r.text("开票日期"), r.text("开票人"), r.text("收款日期"), r.text("收款方式")});
    return lines;
}

} // namespace receipts::usage
