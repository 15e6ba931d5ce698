/*
 * Checks that the receivables and receipts an act is about are still as the caller read them, and
 * claims them in the same transaction. ClaimRowsAsPosted turns the request into claim objects and
 * hands claims::Claim a check that runs LockRowsAsPosted. On refusal it sorts the blocked rows
 * into those held by a claim and those taken in some other way.
 */
#include "data/receipts/RowsAsPosted.h"

#include "data/receipts/InternalExchange.h"

#include <QSet>

namespace data::receipts {

std::vector<qint64> RowsAsPosted::receivableIds() const
{
    std::vector<qint64> ids;
    for (const receivables::HeldReceivable& h : open) ids.push_back(h.id);
    ids.insert(ids.end(), paid.ids.begin(), paid.ids.end());
    return ids;
}

std::vector<claims::ActObject> RowsAsPosted::objects(const QString& order) const
{
    // An empty order number adds no object, so the claim then covers receivables and receipts
    // only.
    std::vector<claims::ActObject> out = claims::Receivables(receivableIds());
    for (const claims::ActObject& o : claims::Receipts(receipts)) out.push_back(o);
    if (!order.isEmpty()) out.push_back(claims::ActObject::order(order));
    return out;
}

RowsAsPosted ReceiptsToExchange(std::vector<qint64> ids, bool reversing)
{
    RowsAsPosted rows;
    rows.receipts = std::move(ids);
    rows.reversing = reversing;
    return rows;
}

RowsTaken LockRowsAsPosted(Db& db, const RowsAsPosted& rows)
{
    RowsTaken taken;
    taken.receivables = receivables::LockOpenReceivables(db, rows.open, rows.openTest);
    // Paid rows found taken are appended to the open ones, so the list follows the order of
    // receivableIds().
    for (const qint64 id : receivables::LockPaidUninvoiced(db, rows.paid)) taken.receivables.push_back(id);
    taken.receipts = LockExchangeableReceipts(db, rows.receipts, rows.reversing);
    return taken;
}

std::variant<qint64, ClaimRefused> ClaimRowsAsPosted(Db& db, claims::ActKind kind, const RowsAsPosted& rows, const QString& order,
                                                     const claims::ActHolder& holder, int requestSeconds,
                                                     const std::function<void(Db&, qint64)>& detail)
{
    const std::vector<claims::ActObject> objects = rows.objects(order);
    RowsTaken taken;
    // Rows an act holds come back as taken too: the claims are read after the lock.
    auto made = claims::Claim(db, {kind, objects, holder, requestSeconds},
                              {[&](Db& db) {
                                   // The check passes only when nothing was taken; `taken` lives
                                   // outside the lambda because the refusal below still needs the
                                   // ids.
                                   taken = LockRowsAsPosted(db, rows);
                                   return taken.empty();
                               },
                               detail});
    if (const qint64* id = std::get_if<qint64>(&made)) return *id;
    ClaimRefused refused;
    refused.claims = std::move(std::get<std::vector<claims::ActClaim>>(made));
    // A refusal that came from the row check may carry no claims, so those barring the same
    // objects are looked up here; the subtraction below depends on them.
    if (refused.claims.empty()) refused.claims = claims::ClaimsBarring(db, objects);
    QSet<qint64> claimedReceivables, claimedReceipts;
    for (const claims::ActClaim& c : refused.claims)
        for (const claims::ActObject& o : c.objects) {
            if (o.kind == claims::ObjectKind::Receivable) claimedReceivables.insert(o.id);
            else if (o.kind == claims::ObjectKind::Receipt) claimedReceipts.insert(o.id);
        }
    // Leaves out what a claim already explains: with 4 and 9 taken and a claim on 9, only 4 is
    // reported as taken and 9 shows through its claim.
    for (const qint64 id : taken.receivables)
        if (!claimedReceivables.contains(id)) refused.taken.receivables.push_back(id);
    for (const qint64 id : taken.receipts)
        if (!claimedReceipts.contains(id)) refused.taken.receipts.push_back(id);
    return refused;
}

} // namespace data::receipts
