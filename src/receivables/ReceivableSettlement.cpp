/*
 * Reads a household's charges, then classes them in memory without going back to the database. The
 * classing is one pass that also adds up the totals and the per-item groups, and it relies on the
 * reader's order by item to bring the rows of one item together. The classes come out in input
 * order, so a caller can match them to the rows by index.
 */
#include "receivables/ReceivableSettlement.h"

#include "platform/db/Db.h"

std::vector<SettlementRow> SettlementRowsOfHousehold(Db& db, qint64 householdId)
{
    std::vector<SettlementRow> rows;
    // Read forward and by position: the state's ten columns, then the item's name and account.
    ResultReader r = db.read(QStringLiteral("SELECT %1, X.XM AS XM, X.对应科目 AS 对应科目 FROM WYZJ W"
                                            " INNER JOIN SETUPSFXM X ON W.ZJ_LX = X.DH"
                                            " WHERE W.ZH_ID = ? AND W.ZL_ID IS NULL ORDER BY W.ZJ_LX, W.ZJ_CNY, W.ZJ_ID")
                                 .arg(data::receivables::ReceivableStateColumns(QStringLiteral("W"))),
                             {householdId});
    while (r.next()) rows.push_back({data::receivables::ReceivableStateAt(r), r.text(10), r.text(11)});
    return rows;
}

QString SettlementClassText(SettlementClass c)
{
    switch (c) {
    case SettlementClass::Settled: return QStringLiteral("OK");
    case SettlementClass::Unchanged: return QStringLiteral("不变");
    case SettlementClass::Collect: return QStringLiteral("补收");
    case SettlementClass::Refund: return QStringLiteral("退款");
    case SettlementClass::Adjust: return QStringLiteral("调整");
    case SettlementClass::Delete: return QStringLiteral("删除");
    }
    return QString();
}

namespace {

// Only the last group is compared: a run of another name starts a new group.
SettlementGroup& settleGroupOf(std::vector<SettlementGroup>& groups, const SettlementRow& row)
{
    // Item names A, A, B, A give three groups. The rows are ordered by item code, so neighbouring
    // codes that share a name fall into one group, which keeps the first code and account.
    if (groups.empty() || groups.back().itemName != row.itemName)
        groups.push_back({row.itemName, row.account, row.state.item, Money()});
    return groups.back();
}

} // namespace

SettlementClassification ClassifySettlement(const std::vector<SettlementRow>& rows, const QString& settlementMonth,
                                            const QString& adjustmentMonth, bool noClearing)
{
    SettlementClassification out;
    out.classes.reserve(rows.size());
    for (const SettlementRow& row : rows) {
        const QString& month = row.state.month;
        // A Null amount counts as zero, but its row is still classed and grouped.
        const Money amount = row.state.amount.value_or(Money());
        SettlementClass c;
        // Tested first, because a settled row may also carry a payment date and must not be
        // refunded.
        if (!row.state.settledOn.isEmpty()) {
            c = SettlementClass::Settled;
        } else if (!row.state.paidAt.isEmpty()) {
            // With settlement month 202405 and adjustment month 202407, a paid row of 202404 stays
            // and one of 202405 is refunded. Unpaid, 202404 is collected, 202406 adjusted and
            // 202408 deleted. An empty month sorts before both.
            if (month < settlementMonth) {
                c = SettlementClass::Unchanged;
            } else {
                // Made before noClearing is looked at, so the group exists, and counts in
                // overflows(), even when its amount stays zero.
                SettlementGroup& g = settleGroupOf(out.refundGroups, row);
                c = noClearing ? SettlementClass::Unchanged : SettlementClass::Refund;
                if (!noClearing) {
                    g.amount += amount;
                    out.refundTotal += amount;
                }
            }
        } else if (month < settlementMonth) {
            SettlementGroup& g = settleGroupOf(out.collectGroups, row);
            c = noClearing ? SettlementClass::Unchanged : SettlementClass::Collect;
            if (!noClearing) {
                g.amount += amount;
                out.collectTotal += amount;
            }
        } else {
            c = month <= adjustmentMonth ? SettlementClass::Adjust : SettlementClass::Delete;
        }
        out.classes.push_back(c);
    }
    return out;
}
