/*
 * Walks a list of receipts and runs one conditional UPDATE on each, in a transaction that first
 * locks the row and asks for claims. Both public functions pass their UPDATE as a callback to
 * fixedEachReceipt, which owns the transactions, the list of receipts left alone and the calls to
 * the step.
 */
#include "data/receipts/FixedValueBatch.h"

#include "data/receipts/ClaimedReceipts.h"
#include "platform/db/Db.h"

namespace data::receipts {

namespace {

// COALESCE makes Null and empty text count alike, since both stand for a date not set. It is
// tested in the UPDATE itself, so a receipt changed since the user listed it is skipped and not
// overwritten.
const QString kFixedIssuedNotVoid = QStringLiteral("COALESCE(开票日期, '') <> '' AND COALESCE(作废日期, '') = ''"
                                                   " AND COALESCE(核销日期, '') = ''");

// Each receipt in its own transaction, so that a failure keeps the ones before it.
std::vector<FixedValueReceipt> fixedEachReceipt(Db& db, const std::vector<FixedValueReceipt>& receipts,
                                                const FixedValueStep& step,
                                                const std::function<bool(const FixedValueReceipt&)>& change)
{
    // A receipt an outside act holds refuses the batch before any receipt is changed; the lock of
    // each below still refuses one claimed meanwhile.
    std::vector<qint64> ids;
    // A receipt that is not there gives no ID and is passed over here; its UPDATE later changes no
    // row, so it ends among the skipped.
    for (const FixedValueReceipt& r : receipts)
        if (const QVariant id = db.scalar(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {r.bookNo, r.number});
            id.isValid())
            ids.push_back(id.toLongLong());
    RefuseClaimedReceipts(db, ids);
    std::vector<FixedValueReceipt> skipped;
    for (size_t i = 0; i < receipts.size(); ++i) {
        Transaction t(db);
        LockReceiptRefusingClaimed(db, receipts[i].bookNo, receipts[i].number);
        const bool changed = change(receipts[i]);
        t.commit();
        if (!changed) skipped.push_back(receipts[i]);
        // Called after the commit: an exception from the step stops the batch but does not undo
        // this receipt.
        if (step) step(i, changed);
    }
    return skipped;
}

} // namespace

std::vector<FixedValueReceipt> BatchReopenFixedValue(Db& db, const std::vector<FixedValueReceipt>& receipts,
                                                     const FixedValueStep& step)
{
    return fixedEachReceipt(db, receipts, step, [&db](const FixedValueReceipt& r) {
        // Beyond the shared condition both voucher numbers must be empty, so a receipt already
        // carried into a voucher is not blanked.
        const int changed = db.exec(
            QStringLiteral("UPDATE 票据 SET 开票部门编号 = NULL, 开票日期 = NULL, 付款人 = NULL, 收款日期 = NULL, 开票人 = NULL,"
                           " 收款人 = NULL, 收款方式 = NULL, 作废原因 = NULL, 作废人 = NULL, 税额 = 0"
                           " WHERE 入库单编号 = ? AND 票据编号 = ? AND %1 AND COALESCE(收款凭证编号, '') = ''"
                           " AND COALESCE(税额凭证编号, '') = ''")
                .arg(kFixedIssuedNotVoid),
            {r.bookNo, r.number});
        if (changed == 0) return false;
        // Reached only when the row was reopened, in the same transaction, so a receipt left alone
        // keeps its lines and a blank one never shows old ones.
        db.exec(QStringLiteral("DELETE FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {r.bookNo, r.number});
        return true;
    });
}

std::vector<FixedValueReceipt> BatchVoidFixedValue(Db& db, const std::vector<FixedValueReceipt>& receipts,
                                                   const QString& userId, const QDate& on, const FixedValueStep& step)
{
    const QString day = on.toString(QStringLiteral("yyyy-MM-dd"));
    return fixedEachReceipt(db, receipts, step, [&](const FixedValueReceipt& r) {
        return db.exec(QStringLiteral("UPDATE 票据 SET 作废原因 = '系统批量作废', 作废人 = ?, 作废日期 = ?"
                                      " WHERE 入库单编号 = ? AND 票据编号 = ? AND %1")
                           .arg(kFixedIssuedNotVoid),
                       {userId, day, r.bookNo, r.number})
            > 0;
    });
}

} // namespace data::receipts
