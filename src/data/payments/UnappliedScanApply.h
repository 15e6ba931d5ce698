// A scan payment recorded unapplied (money taken, written on no receivable) applied later to the
// receivables its request was for, as the scan road applies one: when it took the amount its
// request sent and they are still open and of the amounts they were claimed at, their order number
// is set and its claim marked used, in one transaction under the claim's lock, so it is applied
// once. The front desk then posts them under the payment as after a scan, with the receipt's other
// lines its claim kept. Otherwise it stays listed, to be refunded at the service.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <vector>

class Db;

namespace data::payments {

enum class UnappliedScanApply {
    Applied,
    NotUnapplied,    // applied, refunded or gone meanwhile
    InFlight,        // its own desk is applying it now
    NoOrderNumber,   // the service named no order
    OtherAmount,     // it is not the amount its request sent
    Taken,           // a receivable is paid, changed, gone or held otherwise
};

struct UnappliedScanApplied {
    UnappliedScanApply outcome = UnappliedScanApply::Applied;
    QString orderNo;
    Money amount;                 // the payment's
    Money sent;                   // what its request sent
    Money rowsTotal;              // OtherAmount: what its receivables add up to now
    std::vector<qint64> taken;    // Taken: those receivables
};

UnappliedScanApplied ApplyUnappliedScanPayment(Db& db, qint64 claimId, const QString& by);

// What a cashier reads about an outcome other than Applied.
QString UnappliedScanRefusal(const UnappliedScanApplied& applied);

} // namespace data::payments
