/*
 * Records the payment of an already issued receipt in one transaction: closed period test, lock,
 * conditional update, then the receivables. Each early return leaves before the commit, so nothing
 * is kept.
 */
#include "data/receipts/PreIssuedPayment.h"

#include "data/receipts/ClaimedReceipts.h"
#include "data/receivables/PreIssuedReceivables.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/db/Db.h"

namespace data::receipts {

PreIssuedPaymentOutcome ConfirmPreIssuedPayment(Db& db, const PreIssuedPayment& p)
{
    // ISO text, the form in which the closed period test, the receipt and the receivables all get
    // the date.
    const QString paidOn = p.paidOn.toString(QStringLiteral("yyyy-MM-dd"));
    Transaction t(db);
    if (data::reference::DepartmentClosedOnOrAfter(db, p.deptCode, paidOn))
        return PreIssuedPaymentOutcome::ClosedPeriod;
    LockReceiptRefusingClaimed(db, p.bookNo, p.number);
    // The test again on the row itself: a second confirmation, a void or a reopen at another
    // workstation leaves this update nothing to change.
    const int changed = db.exec(QStringLiteral("UPDATE 票据 SET 收款日期 = ?, 收款人 = ?, 收款方式 = ?"
                                               " WHERE 入库单编号 = ? AND 票据编号 = ? AND COALESCE(开票日期, '') <> ''"
                                               " AND COALESCE(收款日期, '') = '' AND COALESCE(作废日期, '') = ''"
                                               " AND COALESCE(退票日期, '') = ''"),
                                {paidOn, p.cashier, p.method, p.bookNo, p.number});
    if (changed == 0) return PreIssuedPaymentOutcome::NotPreIssued;
    // Reached only when the receipt row was changed, so a repeated confirmation cannot mark the
    // receivables with a second date or cashier.
    data::receivables::PayPreIssuedReceivables(db, p.bookNo, p.number, paidOn, p.method, p.cashier);
    t.commit();
    return PreIssuedPaymentOutcome::Paid;
}

} // namespace data::receipts
