/*
 * Loads what a notice still has to pay and folds it into printable lines. The query gives a row
 * for each item name and code; LoadBillItemsOf joins neighbouring rows of one name into one line
 * and adds every row to the total.
 */
#include "output/merged_bill/MergedBillItems.h"

#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

BillItems LoadBillItemsOf(Db& db, qint64 hbId)
{
    BillItems items;
    const auto notice = db.queryOne(QStringLiteral("SELECT Zj_Cny, Zj_Cny1 FROM HBDD WHERE HB_ID = ?"), {hbId});
    if (!notice) return items;
    if (!notice->isNull("Zj_Cny1") && notice->text("Zj_Cny").isEmpty()) return items;

    // Ordered by name, so that the rows of one name meet whatever the engine.
    const Rows rows = db.query("SELECT SUM(ZJ_Je) AS JE, XM, COUNT(ZJ_ID) AS IDCount, ZJ_Lx"
                               " FROM WYZJ INNER JOIN SETUPSFXM ON ZJ_LX = SETUPSFXM.DH WHERE HBDJHM = ? AND "
                                   + data::receivables::OpenReceivableCondition(data::receivables::OpenReceivable::Unpaid)
                                   + " GROUP BY XM, ZJ_Lx ORDER BY XM, ZJ_Lx",
                               {hbId});
    if (rows.empty()) return items;

    items.lines.clear();
    // Starting with the first row's name sends that row into the joining branch, so no blank line
    // is pushed ahead of it.
    BillItemLine current{rows.front().text("XM"), QString(), Money()};
    for (const Row& row : rows) {
        const std::optional<Money> sum = OptionalAmount(row.value("JE"), "WYZJ", "ZJ_JE");
        const Money amount = sum.value_or(Money());
        const qint64 count = row.toLongLong("IDCount");
        items.total += amount;
        // The unit price is for display: 10.00 over 3 rows shows "(3.33×3) ", while JE keeps
        // 10.00. A null sum or a zero count shows "0" and avoids the division.
        const QString price = sum && count != 0
                                  ? sum->dividedBy(Decimal(count), 2, Rounding::HalfAwayFromZero).format(2)
                                  : QStringLiteral("0");
        const QString segment = "(" + price + "×" + QString::number(count) + ") ";
        // Two codes of one name with 30.00 over 2 rows and 10.00 over 1 give a single line,
        // "(15.00×2) (10.00×1) " with JE 40.00.
        if (row.text("XM") == current.XM) {
            current.JEZC += segment;
            current.JE += amount;
        } else {
            items.lines.push_back(current);
            current = {row.text("XM"), segment, amount};
        }
    }
    // The last run has no following name to close it, so it is pushed here.
    items.lines.push_back(current);
    return items;
}

QString BillAmountText(Money amount) { return amount.format(2).rightJustified(10, ' '); }
