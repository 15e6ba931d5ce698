/*
 * Reads one office's refunds in a day range and turns them into numbered text rows with a closing
 * total. The SQL fixes the row order, and the layout keeps it.
 */
#include "reports/collection_status/RefundListingData.h"

#include "charges/movein_charges/OlderMoveInData.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"

#include <QHash>

namespace reports {

std::vector<RefundRow> ReadRefundListing(Db& db, const RefundListingQuery& q)
{
    std::vector<RefundRow> out;
    // An invalid day at either end yields an empty list without a query.
    if (!q.from.isValid() || !q.to.isValid()) return out;
    ReportStatement s;
    // part is both the first sort key and the former-household flag; a Null 说明 falls to ELSE and
    // gives 1.
    s.add("SELECT " + movein::OlderAddressSql("b", "r") + " AS DZ, h.姓名, "
          "CASE WHEN h.说明 = '新进户' THEN 0 ELSE 1 END AS part, w.ZJ_CNY, w.ZJ_TKRQ, w.ZJ_SKRQ, " +
          MoneyRawSql("w.ZJ_JE") + " AS ZJ_JE, w.ZJ_LX"
          " FROM 楼表 b INNER JOIN 室表 r ON b.L_ID = r.L_ID INNER JOIN 业主表 h ON r.S_ID = h.S_ID"
          " INNER JOIN WYZJ w ON w.ZH_ID = h.ZH_ID WHERE b.管理处 = ?",
          {q.office});
    s.add(" AND ");
    s.add(DayInRange("w.ZJ_TKRQ", q.from, q.to));
    if (!q.item.isEmpty()) s.add(" AND w.ZJ_LX = ?", {q.item});
    // ZJ_ID settles ties, so equal addresses and months keep a fixed order.
    s.add(" ORDER BY part, " + movein::OlderAddressOrderSql("b", "r") + ", " + NullsFirst({"w.ZJ_CNY"}) + ", w.ZJ_ID");
    for (const Row& r : db.query(s.sql, s.params))
        out.push_back({r.text("DZ"), r.text("姓名"), r.toInt("part") == 1, r.text("ZJ_LX"), r.text("ZJ_CNY"),
                       r.text("ZJ_SKRQ"), r.text("ZJ_TKRQ"), MoneyFromRaw(r.value("ZJ_JE"))});
    return out;
}

QString RefundDateText(const QString& stored)
{
    // The time starts at position 11: "2024-03-05 00:00:00" becomes "2024-03-05", while
    // "2024-03-05 14:20:00" stays whole. A bare day or an empty text comes back unchanged.
    const QString time = stored.mid(11);
    return time.isEmpty() || time == QStringLiteral("00:00:00") ? stored.left(10) : stored;
}

std::vector<QStringList> RefundListing(const std::vector<RefundRow>& rows, const QStringList& itemEntries)
{
    QHash<QString, QString> entryOf;
    for (const QString& entry : itemEntries)
        if (!entryOf.contains(EntryCode(entry))) entryOf.insert(EntryCode(entry), entry);
    std::vector<QStringList> out;
    Money total;
    for (const RefundRow& r : rows) {
        // A missing amount is listed as 0.00, and the total adds the rounded text.
        const QString amount = r.amount.value_or(Money()).format(2);
        out.push_back({QString::number(out.size() + 1), r.address, r.name, r.formerHousehold ? "是" : "否",
                       entryOf.value(r.item), r.month, RefundDateText(r.paid), RefundDateText(r.refunded), amount});
        total += ShownAmount(amount);
    }
    // Added even when there are no refunds, then with a total of 0.00.
    out.push_back({{}, {}, {}, {}, {}, {}, {}, QStringLiteral("合计："), total.format(2)});
    return out;
}

} // namespace reports
