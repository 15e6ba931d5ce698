/*
 * Takes, releases and lists the claims that hold receivables while a scan payment is under way,
 * built on the general claim functions. Claiming hands over two callbacks, one that locks and
 * checks the rows and one that keeps the receipt's other lines under the new claim's id. When no
 * claim results, the rows are looked up again to sort them by reason.
 */
#include "data/receivables/ScanPayClaims.h"

#include "data/receipts/ClaimOtherLines.h"
#include "data/receivables/ScanOrderNumbers.h"
#include "platform/db/Row.h"

namespace data::receivables {

namespace claims = data::claims;

std::variant<qint64, ScanPayClaimRefused> ClaimForScanPayment(Db& db, const ScanPayClaimRequest& request)
{
    std::vector<qint64> ids;
    std::vector<claims::ActObject> objects;
    for (const HeldReceivable& h : request.held) {
        ids.push_back(h.id);
        objects.push_back(claims::ActObject::receivable(h.id, h.amount));
    }
    std::vector<qint64> taken;
    // Rows claimed, paid by a scan or taken otherwise all come back here, read after their lock.
    const auto claimed = claims::Claim(
        db, {claims::ActKind::ScanPay, objects, claims::ThisRunHolder(request.cashier), request.requestSeconds, request.amount},
        {[&](Db& db) {
             taken = LockOpenReceivables(db, request.held);
             return taken.empty();
         },
         [&](Db& db, qint64 claimId) { receipts::KeepOtherLines(db, claimId, request.otherLines); }});
    if (const qint64* id = std::get_if<qint64>(&claimed)) return *id;
    // Empty here means that the lock check reported no row, so the refusal came from elsewhere and
    // all requested rows are looked into.
    if (taken.empty()) taken = ids;
    ScanPayClaimRefused refused;
    refused.claimed = ScanPayClaimsOf(db, taken);
    refused.scanOrders = OpenScanOrdersOf(db, taken);
    // What neither look-up explains is left as taken: of rows 1, 2 and 3, with 1 claimed by a scan
    // and 2 carrying an open order, only 3 is added.
    for (const qint64 id : taken)
        if (!refused.claimed.contains(id) && !refused.scanOrders.contains(id)) refused.taken.push_back(id);
    return refused;
}

claims::ReleaseOutcome ReleaseScanPayClaim(Db& db, qint64 claimId, const QString& releasedBy)
{
    return claims::Release(db, claimId, releasedBy, QStringLiteral("收款员与付款人核实未扣款"));
}

QHash<qint64, claims::ActClaim> ScanPayClaimsOf(Db& db, const std::vector<qint64>& ids)
{
    QHash<qint64, claims::ActClaim> out;
    const QHash<qint64, claims::ActClaim> open = claims::OpenClaimsOnIds(db, claims::ObjectKind::Receivable, ids);
    // Claims of other kinds can hold receivables too and are dropped here.
    for (auto it = open.constBegin(); it != open.constEnd(); ++it)
        if (it.value().kind == claims::ActKind::ScanPay) out.insert(it.key(), it.value());
    return out;
}

} // namespace data::receivables
