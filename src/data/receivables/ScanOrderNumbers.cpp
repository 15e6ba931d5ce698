/*
 * Ties a scan payment's order number to the receivables it pays and looks the link up in both
 * directions: rows from a number, and numbers from rows. Both look-ups also filter on the open
 * condition, so a number left on a row that is no longer open is not reported.
 */
#include "data/receivables/ScanOrderNumbers.h"

#include "data/receivables/ReceivableData.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"

namespace data::receivables {

std::vector<qint64> SetScanOrderNumber(Db& db, const std::vector<HeldReceivable>& held, const QString& orderNo)
{
    // The rows stay locked until the caller's transaction ends, so the check still holds when the
    // updates run; one failing row stops the whole set before any write.
    if (auto taken = LockOpenReceivables(db, held); !taken.empty()) return taken;
    for (const HeldReceivable& h : held)
        db.exec(QStringLiteral("UPDATE WYZJ SET 交易订单号 = ? WHERE ZJ_ID = ?"), {orderNo, h.id});
    return {};
}

std::vector<qint64> OpenReceivablesOfScanOrder(Db& db, const QString& orderNo)
{
    std::vector<qint64> ids;
    for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE 交易订单号 = ? AND %1 ORDER BY ZJ_ID")
                                     .arg(OpenReceivableCondition(OpenReceivable::Open)),
                                 {orderNo}))
        ids.push_back(r.toLongLong("ZJ_ID"));
    return ids;
}

QHash<qint64, QString> OpenScanOrdersOf(Db& db, const std::vector<qint64>& ids)
{
    QHash<qint64, QString> orders;
    // The slices fill one hash keyed by ZJ_ID, so an id repeated across slices still gives one
    // entry.
    ForEachIdSlice(db, ids, [&](const QString& idList, const QVariantList& bound) {
        for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, 交易订单号 FROM WYZJ WHERE ZJ_ID IN (%1) AND 交易订单号 IS NOT NULL AND %2")
                                         .arg(idList, OpenReceivableCondition(OpenReceivable::Open)),
                                     bound))
            orders.insert(r.toLongLong("ZJ_ID"), r.text("交易订单号"));
    });
    return orders;
}

} // namespace data::receivables
