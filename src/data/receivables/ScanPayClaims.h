// A scan payment's claim on the receivables it pays, as one kind (扫码支付) of the outside acts'
// claims (data::claims): taken and committed before the request leaves the desk, so no second
// request, desk or window asks the service to charge for the same rows, and ended by the
// service's answer. A claim whose answer never came (lost, or the program ended while waiting)
// keeps the rows until its request can no longer be in flight and a cashier, having checked with
// the payer, releases it.
#pragma once
#include "data/claims/Lifecycle.h"
#include "data/receipts/ReceiptDraft.h"
#include "data/receivables/ReceivablePayment.h"

#include <QHash>
#include <QString>
#include <variant>
#include <vector>

class Db;

namespace data::receivables {

struct ScanPayClaimRequest {
    std::vector<HeldReceivable> held;   // the rows as selected, with no scan order
    QString cashier;                    // the holder is this run of this workstation, for them
    int requestSeconds = 60;            // the request's time-out: the claim is in flight that long
    Money amount{};                     // the amount sent: the receipt's total, to the cent
    std::vector<data::receipts::DraftLine> otherLines{};   // the receipt's lines beside the receivables'
};

// Why the rows cannot be claimed, each row under one reason.
struct ScanPayClaimRefused {
    std::vector<qint64> taken;                          // gone, paid, changed or held otherwise
    QHash<qint64, QString> scanOrders;                  // paid by an open scan order: its number
    QHash<qint64, data::claims::ActClaim> claimed;      // claimed by a scan request not ended
};

// The claim of every row for a new request (data::claims::Claim), the rows locked and checked open
// as selected, or why not. The claim keeps what the request pays: the amount sent, each row at its
// amount, and the receipt's other lines.
std::variant<qint64, ScanPayClaimRefused> ClaimForScanPayment(Db& db, const ScanPayClaimRequest& request);

// A cashier who checked with the payer frees the rows of a claim whose answer never came; who and
// when stay on the claim. Refused while the request may still be in flight.
data::claims::ReleaseOutcome ReleaseScanPayClaim(Db& db, qint64 claimId, const QString& releasedBy);

// The open scan claims on these receivables, by ZJ_ID.
QHash<qint64, data::claims::ActClaim> ScanPayClaimsOf(Db& db, const std::vector<qint64>& ids);

} // namespace data::receivables
