/*
 * Marks a pre-issued receipt's unpaid receivables as paid, locking them first.
 */
#include "data/receivables/PreIssuedReceivables.h"

#include "data/receivables/ClaimedReceivables.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Db.h"

namespace data::receivables {

int PayPreIssuedReceivables(Db& db, const QString& bookNo, const QString& number, const QString& paidOn,
                            const QString& method, const QString& cashier)
{
    // The locks taken here must last until the caller commits, so a call without an open
    // transaction is a programming error and throws.
    if (db.transactionDepth() == 0) throw std::logic_error("pre-issued receivables are paid inside a transaction");
    const QString rows = QStringLiteral("票据入库单编号 = ? AND 发票号码 = ? AND ") + OpenReceivableCondition(OpenReceivable::Unpaid);
    LockReceivablesRefusingClaimed(db, rows, {bookNo, number});
    // The same condition locks and updates; its two values are bound after the three that are set.
    return db.exec(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ?, 收款方式 = ?, 收款人 = ? WHERE ") + rows,
                   {paidOn, method, cashier, bookNo, number});
}

} // namespace data::receivables
