#include "data/receipts/EInvoiceClaims.h"

#include "data/claims/AnswerJournal.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/Transaction.h"

#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace data::receipts {

namespace {

using claims::ActClaim;
using claims::ActKind;
using claims::ActObject;
using claims::ActState;
using claims::ObjectKind;

bool names(const ActClaim& claim, const std::vector<ActObject>& objects)
{
    return std::any_of(claim.objects.begin(), claim.objects.end(),
                       [&](const ActObject& o) { return std::find(objects.begin(), objects.end(), o) != objects.end(); });
}

// An issued invoice not stored holds its rows; one answered after its claim was released holds
// none. Either way the rows it was for are not invoiced again until it is stored or settled.
std::vector<ActClaim> unstoredFor(Db& db, const std::vector<ActObject>& objects)
{
    std::vector<ActClaim> out;
    for (ActClaim& c : claims::ClaimsOfKind(db, ActKind::EInvoice, {ActState::Unapplied}))
        if (names(c, objects)) out.push_back(std::move(c));
    return out;
}

} // namespace

std::vector<ActObject> EInvoiceObjects(const std::vector<qint64>& receivableIds, const QString& order)
{
    std::vector<ActObject> objects = claims::Receivables(receivableIds);
    if (!order.isEmpty()) objects.push_back(ActObject::order(order));
    return objects;
}

std::vector<ActClaim> ClaimsBarringEInvoice(Db& db, const std::vector<ActObject>& objects)
{
    if (objects.empty()) return {};
    std::vector<ActClaim> found = claims::OpenClaimsOn(db, objects);
    for (ActClaim& c : unstoredFor(db, objects))
        if (std::none_of(found.begin(), found.end(), [&](const ActClaim& f) { return f.id == c.id; })) found.push_back(std::move(c));
    return found;
}

std::variant<qint64, EInvoiceClaimRefused> ClaimForEInvoice(Db& db, const EInvoiceClaimRequest& request)
{
    Transaction transaction(db);
    // Rows claimed by any act come back as taken too: their claims are read after the lock.
    std::vector<qint64> taken = receivables::LockOpenReceivables(db, request.open, request.openTest);
    for (const qint64 id : receivables::LockPaidUninvoiced(db, request.paid)) taken.push_back(id);
    std::vector<qint64> ids;
    for (const receivables::HeldReceivable& h : request.open) ids.push_back(h.id);
    ids.insert(ids.end(), request.paid.ids.begin(), request.paid.ids.end());
    const std::vector<ActObject> objects = EInvoiceObjects(ids, request.order);

    EInvoiceClaimRefused refused;
    refused.claims = ClaimsBarringEInvoice(db, objects);
    QSet<qint64> claimed;
    for (const ActClaim& c : refused.claims)
        for (const ActObject& o : c.objects)
            if (o.kind == ObjectKind::Receivable) claimed.insert(o.id);
    for (const qint64 id : taken)
        if (!claimed.contains(id)) refused.taken.push_back(id);
    if (!refused.claims.empty() || !refused.taken.empty()) return refused;

    auto made = claims::ClaimObjects(db, {ActKind::EInvoice, objects, request.holder, request.requestSeconds});
    if (auto* held = std::get_if<std::vector<ActClaim>>(&made)) {
        refused.claims = std::move(*held);
        return refused;
    }
    transaction.commit();
    return std::get<qint64>(made);
}

void EInvoiceNotIssued(Db& db, qint64 claimId)
{
    Transaction transaction(db);
    claims::CloseAsFailed(db, claimId);
    transaction.commit();
}

namespace {

// The claim's answer names the code and the number, a blank between.
QString answerNumber(const IssuedEInvoice& invoice) { return invoice.code + QLatin1Char(' ') + invoice.number; }

} // namespace

std::optional<IssuedEInvoice> IssuedEInvoiceOf(const ActClaim& claim)
{
    const QStringList parts = claim.answerNumber.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (claim.kind != ActKind::EInvoice || parts.size() != 2) return std::nullopt;
    return IssuedEInvoice{parts[0], parts[1]};
}

bool RecordIssuedEInvoice(Db& db, qint64 claimId, const IssuedEInvoice& invoice, Money amount, const QString& why)
{
    const QString number = answerNumber(invoice);
    QString journal;
    try {
        journal = claims::WriteAnswerJournal(claimId, ActKind::EInvoice, number, {{QStringLiteral("amount"), amount.toString()}});
    } catch (const std::runtime_error&) {
        // No journal: the database's record is still the one that counts.
    }
    Transaction transaction(db);
    claims::ActAnswer answer;
    answer.number = number;
    answer.amount = amount;
    const bool recorded = claims::RecordAnswer(db, claimId, answer, false, why);
    transaction.commit();
    claims::DropAnswerJournal(journal);
    return recorded;
}

std::vector<ActClaim> EInvoiceClaimsOnOrders(Db& db)
{
    std::vector<ActClaim> out;
    for (ActClaim& c : claims::ClaimsOfKind(db, ActKind::EInvoice, {ActState::InFlight, ActState::Unknown, ActState::Unapplied}))
        if (std::any_of(c.objects.begin(), c.objects.end(), [](const ActObject& o) { return o.kind == ObjectKind::Order; }))
            out.push_back(std::move(c));
    return out;
}

} // namespace data::receipts
