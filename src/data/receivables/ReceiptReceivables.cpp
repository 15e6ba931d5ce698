/*
 * Frees the receivables of one receipt, found by book and number together, by emptying their
 * receipt and payment columns.
 */
#include "data/receivables/ReceiptReceivables.h"

#include "data/receivables/ClaimedReceivables.h"
#include "platform/db/Db.h"

namespace data::receivables {

int ReleaseReceiptReceivables(Db& db, const QString& bookNo, const QString& number, ReceiptRelease form)
{
    const QString sets = form == ReceiptRelease::Reopen
                             ? QStringLiteral("ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收款方式 = NULL, 收款人 = NULL")
                             : QStringLiteral("发票号码 = NULL, 票据入库单编号 = NULL, ZJ_SKRQ = NULL");
    // Has to precede the update, which empties the very two columns the condition looks for:
    // afterwards the rows could not be found by it.
    LockReceivablesRefusingClaimed(db, QStringLiteral("票据入库单编号 = ? AND 发票号码 = ?"), {bookNo, number});
    return db.exec(QStringLiteral("UPDATE WYZJ SET %1 WHERE 票据入库单编号 = ? AND 发票号码 = ?").arg(sets), {bookNo, number});
}

} // namespace data::receivables
