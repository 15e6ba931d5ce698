/*
 * Voids or reopens one receipt inside a transaction. Both paths lock the row, refuse it when
 * claimed, compare it with what the caller was shown and test its dates against the closing date
 * before the first write. They then release the receivables tied to the receipt by book and
 * receipt number. A void also deletes the collections and can run without a receipt row; a reopen
 * deletes the invoice lines and blanks the issue data.
 */
#include "data/receipts/ReceiptVoiding.h"

#include "data/receipts/ClaimedReceipts.h"
#include "data/receipts/ReceiptState.h"
#include "data/receivables/ReceiptReceivables.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"

namespace data::receipts {

namespace {

// Only the first ten characters count, so "2024-03-05 08:30:00" gives 5 March 2024; text of
// another form gives an invalid QDate, which is passed on to the closing test.
QDate voidingDay(const QString& stored) { return QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd")); }

// The row of the id, locked for write, with what the re-check and the closing tests need; a
// claimed receipt is refused.
std::optional<Row> voidingLockedRow(Db& db, qint64 id)
{
    // The lock comes before the claim check and the read, so the row that is compared later cannot
    // change under the caller's transaction.
    if (locks::LockRowsForWrite(db, QStringLiteral("票据"), QStringLiteral("ID"), {id}).empty()) return std::nullopt;
    RefuseClaimedReceipts(db, {id});
    return db.queryOne(QStringLiteral("SELECT ID, 入库单编号, 票据编号, %1 FROM 票据 WHERE ID = ?").arg(ShownReceiptSelectList()), {id});
}

// Gives the outcome to refuse with, or nullopt when no date stands in the way. An empty date is
// skipped, and 开票日期 is tested first, so with both dates closed the answer is IssueDateClosed.
std::optional<ReceiptChange> voidingClosedDate(const Row& row, const ClosingDateTest& isAfterClosing)
{
    const QString issued = row.text(QStringLiteral("开票日期"));
    if (!issued.isEmpty() && !isAfterClosing(voidingDay(issued))) return ReceiptChange::IssueDateClosed;
    const QString paid = row.text(QStringLiteral("收款日期"));
    if (!paid.isEmpty() && !isAfterClosing(voidingDay(paid))) return ReceiptChange::PaymentDateClosed;
    return std::nullopt;
}

void voidingDeleteCollections(Db& db, const QString& bookNo, const QString& number)
{
    db.exec(QStringLiteral("DELETE FROM 实际收款表 WHERE 入库单编号 = ? AND 票据编号 = ?"), {bookNo, number});
}

} // namespace

// Must cover every column ShownReceiptOf reads; voidingLockedRow selects through it so that the
// re-check compares like with like.
QString ShownReceiptSelectList() { return ReceiptStateSelectList() + QStringLiteral(", 付款人, 金额"); }

ShownReceipt ShownReceiptOf(const Row& row)
{
    return {ReceiptStateText(ReceiptStateColumnsOf(row)), row.text(QStringLiteral("开票日期")), row.text(QStringLiteral("付款人")),
            OptionalAmount(row, QStringLiteral("票据"), QStringLiteral("金额"))};
}

ReceiptChangeResult VoidIssuedReceipt(Db& db, const ReceiptVoidRequest& r, const ClosingDateTest& isAfterClosing)
{
    Transaction t(db);
    // No matching row leaves the id invalid; the lock is then skipped and the void goes on as
    // Missing.
    const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {r.bookNo, r.number});
    const std::optional<Row> row = id.isValid() ? voidingLockedRow(db, id.toLongLong()) : std::nullopt;
    ReceiptChangeResult result;
    if (row) {
        // Compares state, issue date, payer and amount together; a change in any one of them ends
        // the void before anything is written.
        if (ShownReceiptOf(*row) != r.shown) return {ReceiptChange::Changed, 0};
        if (const auto closed = voidingClosedDate(*row, isAfterClosing)) return {*closed, 0};
        db.exec(QStringLiteral("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE ID = ?"),
                {r.voidDate.toString(QStringLiteral("yyyy-MM-dd")),
                 r.reason.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.reason), r.who, row->value(QStringLiteral("ID"))});
        result.outcome = ReceiptChange::Done;
    } else {
        // A receipt removed meanwhile still frees what points to it: the way orphaned receivables are reopened.
        result.outcome = ReceiptChange::Missing;
    }
    // Runs for Done and Missing alike, and by book and receipt number rather than ID, since a
    // missing receipt has no ID to go by.
    result.receivablesFreed = receivables::ReleaseReceiptReceivables(db, r.bookNo, r.number, receivables::ReceiptRelease::Void);
    voidingDeleteCollections(db, r.bookNo, r.number);
    t.commit();
    return result;
}

ReceiptChangeResult ReopenReceipt(Db& db, qint64 receiptId, const ShownReceipt& shown, const ClosingDateTest& isAfterClosing)
{
    Transaction t(db);
    const std::optional<Row> row = voidingLockedRow(db, receiptId);
    if (!row || ShownReceiptOf(*row) != shown) return {ReceiptChange::Changed, 0};
    // What may be reopened is read from the row itself, not from the listed words.
    const ReceiptStateColumns state = ReceiptStateColumnsOf(*row);
    // Written-off gets its own answer only without a voucher number; a written-off receipt that
    // has one falls through to NotReopenable below.
    if (state.收款凭证编号.isEmpty() && state.税额凭证编号.isEmpty() && !state.核销日期.isEmpty())
        return {ReceiptChange::WrittenOff, 0};
    const bool vouchered = !state.收款凭证编号.isEmpty() || !state.税额凭证编号.isEmpty();
    const bool preIssued = state.收款日期.isEmpty();
    // 内换日期 bars only a paid receipt: with 收款日期 empty, an exchanged pre-issued one may still be
    // reopened. From here on 开票日期 is known to be set, so its closing test needs no check for
    // empty.
    if (vouchered || !state.核销日期.isEmpty() || !state.作废日期.isEmpty() || state.开票日期.isEmpty()
        || (!preIssued && !state.内换日期.isEmpty()))
        return {ReceiptChange::NotReopenable, 0};
    if (!isAfterClosing(voidingDay(state.开票日期))) return {ReceiptChange::IssueDateClosed, 0};
    if (!state.收款日期.isEmpty() && !isAfterClosing(voidingDay(state.收款日期))) return {ReceiptChange::PaymentDateClosed, 0};

    const QString bookNo = row->text(QStringLiteral("入库单编号"));
    const QString number = row->text(QStringLiteral("票据编号"));
    db.exec(QStringLiteral("DELETE FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {bookNo, number});
    ReceiptChangeResult result{ReceiptChange::Done, 0};
    result.receivablesFreed = receivables::ReleaseReceiptReceivables(db, bookNo, number, receivables::ReceiptRelease::Reopen);
    // With 开票日期 emptied and no voucher, write-off or void date on the row, ReceiptStateText reads
    // "未使用" again. 内换日期 is not touched, so a pre-issued receipt that had it keeps the " 换票"
    // suffix.
    db.exec(QStringLiteral("UPDATE 票据 SET 开票部门编号 = NULL, 开票日期 = NULL, 收款人 = NULL, 管理处 = NULL, 付款人 = NULL,"
                           " 收款日期 = NULL, 收款方式 = NULL, 开票人 = NULL, 预开 = 0 WHERE ID = ?"),
            {receiptId});
    t.commit();
    return result;
}

} // namespace data::receipts
