// What an outside act is asked for, as the posting that uses its answer will look for it. The
// claim's own transaction locks these rows and checks them, for every kind of act, so that no
// invoice is asked for receivables collected meanwhile or for a receipt exchanged or voided
// meanwhile; the refusal names what was taken.
#pragma once
#include "data/claims/Lifecycle.h"
#include "data/receivables/ReceivablePayment.h"

#include <functional>
#include <variant>
#include <vector>

class Db;

namespace data::receipts {

struct RowsAsPosted {
    // Receivables a collection pays: still open by `openTest`, held by no debit order and no act,
    // of the amount and scan order the screen read (as PayReceivables finds them).
    std::vector<receivables::HeldReceivable> open;
    receivables::OpenReceivable openTest = receivables::OpenReceivable::Open;
    // Receivables paid outside before their receipt (an online order): still meeting their
    // condition and carrying no receipt (as StampPaidReceivables finds them).
    receivables::AlreadyPaidReceivables paid;
    // Receipts an exchange reverses or replaces: neither exchanged, void nor refunded.
    std::vector<qint64> receipts;
    // A negative invoice: its receipts are not reversed by another one not void either.
    bool reversing = false;

    std::vector<qint64> receivableIds() const;   // open, then paid
    // What a claim of them holds, with the online order invoiced (empty: none).
    std::vector<claims::ActObject> objects(const QString& order = {}) const;
};

// The receipts an exchange replaces, or reverses (`reversing`: a negative invoice).
RowsAsPosted ReceiptsToExchange(std::vector<qint64> ids, bool reversing);

// What the lock found taken: the ids in the order asked.
struct RowsTaken {
    std::vector<qint64> receivables;   // gone, paid, invoiced, changed, held by a debit order or an act
    std::vector<qint64> receipts;      // gone, exchanged, void, refunded, reversed or held by an act
    bool empty() const { return receivables.empty() && receipts.empty(); }
};

// Inside the caller's transaction: locks the rows for write (receivables, then receipts, each in
// ascending id) and reads them again.
RowsTaken LockRowsAsPosted(Db& db, const RowsAsPosted& rows);

struct ClaimRefused {
    RowsTaken taken;                        // taken otherwise than by an open act
    std::vector<claims::ActClaim> claims;   // the claims barring the act (data::claims::ClaimsBarring)
};

// data::claims::Claim of `kind` for the rows and the online order (empty: none), the rows locked
// and checked first in the claim's own transaction; `detail` adds the kind's own rows. The claim's
// id, or why not (then nothing is written).
std::variant<qint64, ClaimRefused> ClaimRowsAsPosted(Db& db, claims::ActKind kind, const RowsAsPosted& rows, const QString& order,
                                                     const claims::ActHolder& holder, int requestSeconds,
                                                     const std::function<void(Db&, qint64)>& detail = {});

} // namespace data::receipts
