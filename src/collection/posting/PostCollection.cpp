#include "collection/posting/PostCollection.h"

#include "data/receipts/EInvoiceBooks.h"
#include "data/receipts/InvoiceExportClaims.h"
#include "data/receipts/ReceiptClaims.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "data/invoices/RequestSerialData.h"

namespace {

std::function<void(Db&)>& postCommitHook()
{
    static std::function<void(Db&)> hook;
    return hook;
}

PostingOutcome postInTransaction(Db& db, const CollectionPosting& p)
{
    namespace rcpt = data::receipts;
    Transaction transaction(db);
    // Applied first: an invoice's claim holds the rows paid below until its answer is used.
    // Refused: the invoice was stored or voided meanwhile, so it is not stored again here.
    if (p.deviceClaimId && !data::claims::Apply(db, p.deviceClaimId, {p.number, std::nullopt, QString(), std::nullopt, QString()}, p.fill.issuer))
        return ReceiptTaken{};
    if (p.appliedClaimId && !data::claims::Apply(db, p.appliedClaimId, {}, p.appliedBy)) return ReceiptTaken{};
    Posted posted{p.bookNo, p.number, 0};
    switch (p.receipt) {
    case CollectionPosting::Receipt::None:
        break;
    case CollectionPosting::Receipt::Custom: {
        // A new row, issued as it is added: nobody else can have claimed it, and it has no lines yet.
        const auto made = rcpt::AddIssuedCustomNumberedReceipt(db, p.bookNo, p.fill);
        posted.number = made.number;
        posted.id = made.id;
        rcpt::AddReceiptLines(db, posted.id, posted.bookNo, posted.number, p.fill.lines);
        data::receivables::AddDepositReceivables(db, p.deposits, posted.bookNo, posted.number);
        break;
    }
    case CollectionPosting::Receipt::Chosen:
    case CollectionPosting::Receipt::Book: {
        auto id = rcpt::ClaimBlankReceipt(db, posted.bookNo, posted.number, p.fill);
        if (!id && p.receipt == CollectionPosting::Receipt::Chosen
            && rcpt::AddChosenReceipt(db, posted.bookNo, posted.number, p.fill.deptCode)) {
            // A row added for the number takes the boxes as they stand; a stocked row gets Null for an empty box.
            rcpt::IssuedReceipt added = p.fill;
            added.emptyTextsKept = true;
            id = rcpt::ClaimBlankReceipt(db, posted.bookNo, posted.number, added);
        }
        if (!id) return ReceiptTaken{};
        posted.id = *id;
        rcpt::SaveReceiptLines(db, posted.id, posted.bookNo, posted.number, p.fill.lines);
        data::receivables::AddDepositReceivables(db, p.deposits, posted.bookNo, posted.number);
        break;
    }
    case CollectionPosting::Receipt::EInvoice:
        rcpt::EnsureEInvoiceBook(db, p.bookNo, p.eInvoiceType);
        posted.id = rcpt::AddEInvoiceReceipt(db, p.eInvoice);
        rcpt::SaveReceiptLines(db, posted.id, p.bookNo, p.number, p.fill.lines);
        break;
    case CollectionPosting::Receipt::Stamped:
        if (!rcpt::FillStampedReceipt(db, p.stampedId, p.fill)) return ReceiptTaken{};
        posted.id = p.stampedId;
        rcpt::SaveReceiptLines(db, posted.id, posted.bookNo, posted.number, p.fill.lines);
        break;
    case CollectionPosting::Receipt::Stored: {
        const std::optional<qint64> id = rcpt::StoredReceiptId(db, p.bookNo, p.number);
        if (!id) return ReceiptTaken{};
        posted.id = *id;
        break;
    }
    }
    // The invoice's export claim holds these receivables until the invoice is stored: closed first,
    // in this transaction, so that the posting's own claim does not refuse it.
    if (!rcpt::CloseStoredExportClaim(db, p.exportClaimId, posted.bookNo, posted.number)) return ReceiptTaken{};
    std::vector<data::receivables::ReceivablePayment> payments = p.payments;
    if (p.receipt != CollectionPosting::Receipt::None)
        for (auto& payment : payments) {
            if (!payment.invoiceNumber) payment.invoiceNumber = posted.number;
            if (!payment.receiptIntake) payment.receiptIntake = posted.bookNo;
        }
    auto taken = data::receivables::PayReceivables(db, payments, p.openTest);
    if (!taken.empty()) return ReceivablesTaken{std::move(taken)};
    if (!p.alreadyPaid.ids.empty()) {
        auto missing = data::receivables::StampPaidReceivables(db, p.alreadyPaid, posted.bookNo, posted.number);
        if (!missing.empty()) return ReceivablesTaken{std::move(missing)};
    }
    if (p.receipt == CollectionPosting::Receipt::None)
        data::receivables::AddCorrectionReceivables(db, p.corrections, QString(), QString());
    else
        data::receivables::AddCorrectionReceivables(db, p.corrections, posted.bookNo, posted.number);
    if (postCommitHook()) postCommitHook()(db);
    transaction.commit();
    return posted;
}

} // namespace

PostingOutcome PostCollection(Db& db, const CollectionPosting& posting)
{
    try {
        return postInTransaction(db, posting);
    } catch (const DbError& e) {
        // Another workstation stored the same book and number first.
        if (e.uniqueViolation()) return ReceiptTaken{};
        throw;
    }
}

data::receipts::RowsAsPosted RowsAsPostedOf(const CollectionPosting& posting)
{
    data::receipts::RowsAsPosted rows;
    rows.open = data::receivables::HeldReceivablesOf(posting.payments);
    rows.openTest = posting.openTest;
    rows.paid = posting.alreadyPaid;
    return rows;
}

void SetPostingCommitHook(std::function<void(Db&)> hook) { postCommitHook() = std::move(hook); }
