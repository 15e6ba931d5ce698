// The claim an electronic invoice is asked under: taken and committed, under the rows' lock,
// before the request leaves, so no second request, desk or run asks the service to invoice the
// same receivables or order while this one's fate is open or its issued invoice is not stored.
#pragma once
#include "data/claims/Lifecycle.h"
#include "data/receivables/ReceivablePayment.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

class Db;

namespace data::receipts {

struct EInvoiceClaimRequest {
    // The open receivables a collection pays, as selected, and the test the list tells them by.
    std::vector<receivables::HeldReceivable> open;
    receivables::OpenReceivable openTest = receivables::OpenReceivable::Open;
    // Receivables paid before their invoice (an online order): each must still meet the condition
    // and carry no receipt.
    receivables::AlreadyPaidReceivables paid;
    QString order;                // the online order invoiced; empty: none
    claims::ActHolder holder;
    int requestSeconds = 60;      // the request's time-out
};

struct EInvoiceClaimRefused {
    std::vector<qint64> taken;               // gone, paid, invoiced or changed meanwhile
    // The claims that hold the rows or the order, and e-invoices issued for them and not stored.
    std::vector<claims::ActClaim> claims;
};

// What an e-invoice for these receivables and order (empty: none) is claimed for.
std::vector<claims::ActObject> EInvoiceObjects(const std::vector<qint64>& receivableIds, const QString& order);
// The claim made, or why not: the claims barring it (data::claims::ClaimsBarring) and the rows
// taken otherwise.
std::variant<qint64, EInvoiceClaimRefused> ClaimForEInvoice(Db& db, const EInvoiceClaimRequest& request);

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
// What of the invoice its receipt row cannot keep; empty when all fits.
QString EInvoiceDoesNotFit(const IssuedEInvoice& invoice);

enum class EInvoiceRecorded {
    Recorded,          // issued and not stored yet: to be stored
    AnsweredAlready,   // the claim holds an answer already: nothing written
    DoesNotFit,        // recorded whole and listed unapplied, never stored cut (EInvoiceDoesNotFit)
};
// The service issued the invoice (or a user who checked with it entered it): noted in the answer
// journal, then recorded on the claim in its own committed transaction, as issued and not yet
// stored. Throws when the database refuses; the journal's entry then stays for the next
// connection, and the answer is kept on the claim.
EInvoiceRecorded RecordIssuedEInvoice(Db& db, qint64 claimId, const IssuedEInvoice& invoice, Money amount, const QString& why = {});

// The e-invoice claims, open or issued and not stored, that name an online order, oldest first.
std::vector<claims::ActClaim> EInvoiceClaimsOnOrders(Db& db);

} // namespace data::receipts
