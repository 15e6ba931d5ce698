// The claim an electronic invoice is asked under: taken and committed, under the rows' lock,
// before the request leaves, so no second request, desk or run asks the service to invoice the
// same receivables or order while this one's fate is open or its issued invoice is not stored.
#pragma once
#include "data/claims/Lifecycle.h"
#include "data/receipts/RowsAsPosted.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::receipts {

struct EInvoiceClaimRequest {
    // The receivables it is for, as the collection's posting will find them: open ones a collection
    // pays, or ones paid before their invoice (an online order).
    RowsAsPosted rows;
    QString order;                // the online order invoiced; empty: none
    claims::ActHolder holder;
    int requestSeconds = 60;      // the request's time-out
};

// What an e-invoice for these receivables and order (empty: none) is claimed for.
std::vector<claims::ActObject> EInvoiceObjects(const std::vector<qint64>& receivableIds, const QString& order);
// The claim made, or why not: the claims barring it (data::claims::ClaimsBarring) and the rows
// taken otherwise.
std::variant<qint64, ClaimRefused> ClaimForEInvoice(Db& db, const EInvoiceClaimRequest& request);

// The invoice an answer names.
struct IssuedEInvoice {
    QString code;
    QString number;
    QString pdfLink;   // PDFURL; may be empty
    QString link;      // SPURL; may be empty
};
// What the claim recorded as issued (or carries, its record failed); nullopt when it holds no
// answer of that form.
std::optional<IssuedEInvoice> IssuedEInvoiceOf(const claims::ActClaim& claim);

// The receipt row's keys (入库单编号, 票据编号) an e-invoice's code and number are stored in.
constexpr int kEInvoiceKeyLength = 30;
// What of the invoice its receipt row cannot keep; empty when all fits. Such an invoice is
// recorded whole on its claim and listed unapplied, never stored cut to fit.
QString EInvoiceDoesNotFit(const IssuedEInvoice& invoice);

// The service issued the invoice (or a user who checked with it entered it): the answer as the
// journal keeps it, to be recorded on the claim (data::claims::Answer), as issued and not yet stored.
claims::JournalEntry IssuedEInvoiceEntry(qint64 claimId, const IssuedEInvoice& invoice, Money amount, const QString& why = {});

// The e-invoice kind's record of an answer (data::claims::Answer and the replay): on the claim
// alone, in its own committed transaction, unapplied until the invoice is stored.
claims::RecordedAnswer RecordEInvoiceAnswer(Db& db, const claims::JournalEntry& entry, const QString& note);

// The e-invoice claims, open or issued and not stored, that name an online order, oldest first.
std::vector<claims::ActClaim> EInvoiceClaimsOnOrders(Db& db);

} // namespace data::receipts
