#include "data/receipts/EInvoiceClaims.h"

#include "data/claims/Lifecycle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace data::receipts {

namespace {

using claims::ActClaim;
using claims::ActKind;
using claims::ActObject;
using claims::ActState;
using claims::ObjectKind;

} // namespace

std::vector<ActObject> EInvoiceObjects(const std::vector<qint64>& receivableIds, const QString& order)
{
    std::vector<ActObject> objects = claims::Receivables(receivableIds);
    if (!order.isEmpty()) objects.push_back(ActObject::order(order));
    return objects;
}

std::variant<qint64, ClaimRefused> ClaimForEInvoice(Db& db, const EInvoiceClaimRequest& request)
{
    return ClaimRowsAsPosted(db, ActKind::EInvoice, request.rows, request.order, request.holder, request.requestSeconds);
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

claims::JournalEntry IssuedEInvoiceEntry(qint64 claimId, const IssuedEInvoice& invoice, Money amount, const QString& why)
{
    claims::JournalEntry entry;
    entry.claimId = claimId;
    entry.kind = ActKind::EInvoice;
    entry.number = answerNumber(invoice);
    entry.payload = {{QStringLiteral("amount"), amount.toString()}, {QStringLiteral("code"), invoice.code},
                     {QStringLiteral("number"), invoice.number}, {QStringLiteral("why"), why}};
    return entry;
}

claims::RecordedAnswer RecordEInvoiceAnswer(Db& db, const claims::JournalEntry& e, const QString& note)
{
    Transaction transaction(db);
    claims::ActAnswer answer;
    answer.number = e.number;
    if (const QString amount = e.payload.value(QStringLiteral("amount")).toString(); !amount.isEmpty())
        answer.amount = Money::parse(amount);   // nullopt when it is not an amount
    answer.at = e.payload.value(QStringLiteral("at")).toString();
    answer.content = QString::fromUtf8(QJsonDocument(e.payload).toJson(QJsonDocument::Compact));
    const std::optional<ActClaim> claim = claims::ClaimById(db, e.claimId);
    const bool recorded = claims::RecordAnswer(db, e.claimId, answer, false, note);
    transaction.commit();
    return {recorded, claim && claims::HoldsObjects(claim->state), std::nullopt};
}

std::vector<ActClaim> EInvoiceClaimsOnOrders(Db& db)
{
    std::vector<ActClaim> out;
    for (ActClaim& c : claims::ClaimsOfKind(db, ActKind::EInvoice, claims::NotEndedStates()))
        if (std::any_of(c.objects.begin(), c.objects.end(), [](const ActObject& o) { return o.kind == ObjectKind::Order; }))
            out.push_back(std::move(c));
    return out;
}

} // namespace data::receipts
