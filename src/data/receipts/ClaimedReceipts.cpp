/*
 * Stands between the writers of receipts and the outside acts' claims.
 */
#include "data/receipts/ClaimedReceipts.h"

#include "data/claims/OutsideActs.h"
#include "platform/db/Locks.h"

namespace data::receipts {

void RefuseClaimedReceipts(Db& db, const std::vector<qint64>& ids)
{
    data::claims::RefuseIfClaimed(db, data::claims::ObjectKind::Receipt, ids);
}

std::optional<qint64> LockReceiptRefusingClaimed(Db& db, const QString& bookNo, const QString& number)
{
    const Rows rows = locks::LockRowsWhere(db, QStringLiteral("票据"), QStringLiteral("ID"), QStringLiteral("ID"),
                                           QStringLiteral("入库单编号 = ? AND 票据编号 = ?"), {bookNo, number});
    if (rows.empty()) return std::nullopt;
    const qint64 id = rows.front().toLongLong(QStringLiteral("ID"));
    // Asked only once the row is locked: a claim committed while this transaction waited for the
    // lock is then seen, not missed by an earlier look.
    RefuseClaimedReceipts(db, {id});
    return id;
}

} // namespace data::receipts
