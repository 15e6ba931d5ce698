/*
 * Turns an e-invoice request into a claim, the service's answer into a journal entry, and a
 * recorded claim back into the invoice it names. Code and number travel as one text with a blank
 * between, written by answerNumber and split again by IssuedEInvoiceOf, so the two must change
 * together. The links travel only in the answer's JSON, under the keys IssuedEInvoiceEntry writes.
 */
#include "data/receipts/EInvoiceClaims.h"

#include "data/claims/AnswerFit.h"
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
    // Exactly two parts are needed: "0440 1234" gives code 0440 and number 1234, while a missing
    // number or a blank inside either one gives another count and no invoice.
    if (claim.kind != ActKind::EInvoice || parts.size() != 2) return std::nullopt;
    // The links only the answer's own fields keep.
    const QJsonObject content = QJsonDocument::fromJson(claim.answerContent.toUtf8()).object();
    // A content that is no JSON object parses to an empty one, so the links come back empty and
    // the invoice is still named.
    return IssuedEInvoice{parts[0], parts[1], content.value(QStringLiteral("pdfLink")).toString(),
                          content.value(QStringLiteral("link")).toString()};
}

QString EInvoiceDoesNotFit(const IssuedEInvoice& invoice)
{
    return claims::FieldsNotFitting(QStringLiteral("票据"), kEInvoiceKeyLength,
                                    {{QStringLiteral("发票代码"), invoice.code}, {QStringLiteral("发票号码"), invoice.number}});
}

claims::JournalEntry IssuedEInvoiceEntry(qint64 claimId, const IssuedEInvoice& invoice, Money amount, const QString& why)
{
    // Kept whole on the claim, listed unapplied, never stored cut to fit.
    const QString doesNotFit = EInvoiceDoesNotFit(invoice);
    QString note = why;
    // The reason given comes first and the misfit after it, parted by "；"; with no reason the note
    // starts at the misfit.
    if (!doesNotFit.isEmpty()) note = (why.isEmpty() ? QString() : why + QStringLiteral("；")) + doesNotFit + QStringLiteral("，未保存为票据");
    claims::JournalEntry entry;
    entry.claimId = claimId;
    entry.kind = ActKind::EInvoice;
    entry.number = answerNumber(invoice);
    entry.payload = {{QStringLiteral("amount"), amount.toString()}, {QStringLiteral("code"), invoice.code},
                     {QStringLiteral("number"), invoice.number}, {QStringLiteral("pdfLink"), invoice.pdfLink},
                     {QStringLiteral("link"), invoice.link},     {QStringLiteral("why"), note}};
    return entry;
}

claims::RecordedAnswer RecordEInvoiceAnswer(Db& db, const claims::JournalEntry& e, const QString& note)
{
    Transaction transaction(db);
    // Read before the answer is recorded, so the second value returned tells whether the claim
    // still held its objects until then, not what the answer made of it.
    const std::optional<ActClaim> claim = claims::ClaimById(db, e.claimId);
    const bool recorded = claims::RecordAnswer(db, e.claimId, claims::AnswerOfEntry(e), false, note);
    transaction.commit();
    return {recorded, claim && claims::HoldsObjects(claim->state), std::nullopt};
}

std::vector<ActClaim> EInvoiceClaimsOnOrders(Db& db)
{
    std::vector<ActClaim> out;
    // A claim is moved out once, at the first order it names, and the claims keep the sequence
    // they were read in.
    for (ActClaim& c : claims::ClaimsOfKind(db, ActKind::EInvoice, claims::NotEndedStates()))
        if (std::any_of(c.objects.begin(), c.objects.end(), [](const ActObject& o) { return o.kind == ObjectKind::Order; }))
            out.push_back(std::move(c));
    return out;
}

} // namespace data::receipts
