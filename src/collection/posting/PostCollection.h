// One collection posted in one transaction: its receipt (a blank receipt of a book, a new
// custom-numbered one, or one the template screen stored), the receipt's columns and lines, and
// the receivables it pays. Everything lands together or nothing does.
#pragma once
#include "data/receipts/EInvoiceReceipts.h"
#include "data/receipts/ReceiptClaims.h"
#include "data/receipts/ReceiptData.h"
#include "data/receipts/RowsAsPosted.h"
#include "data/receivables/ReceivablePayment.h"

#include <functional>
#include <optional>
#include <variant>
#include <vector>

struct CollectionPosting {
    enum class Receipt {
        None,       // no receipt record
        Book,       // the blank receipt `number` of book `bookNo`, claimed and filled
        Custom,     // a new number under the custom format's prefix `bookNo`, filled
        Stored,     // the receipt `number` of `bookNo` the template screen stored with its lines
        EInvoice,   // the electronic invoice `eInvoice`, added with the lines of `fill`
        Stamped,    // the row `stampedId` (of `bookNo` and `number`) a print screen stamped issued, filled
        Chosen,     // like Book, but a number the book holds no row of gets one (无需打印票据 1, empty boxes as empty texts) first
    };
    Receipt receipt = Receipt::None;
    QString bookNo;
    QString number;
    QString deptCode;   // 开票部门编号 of a custom-numbered row
    // The receipt's columns and lines (Book and Custom).
    data::receipts::IssuedReceipt fill;
    // EInvoice: the invoice's row (its code and number are `bookNo` and `number`) and the type of
    // the book its code makes, added with the first invoice of the code.
    data::receipts::EInvoiceReceipt eInvoice;
    QString eInvoiceType;
    // The receivables paid; those whose receipt columns are left alone point to the receipt posted.
    std::vector<data::receivables::ReceivablePayment> payments;
    // Receivables paid before (a bank debit): stamped with the receipt posted while they still
    // meet their condition and carry no receipt.
    data::receivables::AlreadyPaidReceivables alreadyPaid;
    // Deposits taken on the receipt (Book and Custom), booked as paid receivables pointing to it.
    std::vector<data::receivables::DepositReceivable> deposits;
    // Stamped: the 票据 row the print screen stamped.
    qint64 stampedId = 0;
    // Rows added beside the payments (corrections, split remainders); those on the receipt point to it.
    std::vector<data::receivables::ReceivableCorrection> corrections;
    // The test the payments' list used to tell an open receivable.
    data::receivables::OpenReceivable openTest = data::receivables::OpenReceivable::Open;
    // The receipt `bookNo` `number` was printed, and so issued, before this posting: a posting
    // that fails voids it (PostCollectionInHandler).
    bool printedBefore = false;
    // The file export claim of the invoice posted: closed with the posting.
    qint64 exportClaimId = 0;
    // The outside act whose recorded answer this posting uses (an issued e-invoice): marked
    // applied, by `appliedBy`, with the posting. Applied or settled meanwhile: nothing is posted.
    qint64 appliedClaimId = 0;
    QString appliedBy;
    // The device claim of the invoice posted: its answer applied with the posting.
    qint64 deviceClaimId = 0;
};

struct Posted {
    QString bookNo;
    QString number;
    qint64 id = 0;   // 票据.ID; 0 without a receipt
};
// Receivables gone, paid or changed meanwhile, in the payments' order.
struct ReceivablesTaken {
    std::vector<qint64> ids;
    bool printedReceiptVoided = false;   // the receipt printed before the posting was voided
};
// The receipt was used, voided or numbered meanwhile (for an electronic invoice: its number is
// already stored).
struct ReceiptTaken {};

using PostingOutcome = std::variant<Posted, ReceivablesTaken, ReceiptTaken>;

// Posts the collection in one transaction on the connection. A database failure rolls it back
// and throws.
PostingOutcome PostCollection(Db& db, const CollectionPosting& posting);

// The receivables the collection pays, as its posting will look for them: what an invoice asked
// for it before the posting is claimed for.
data::receipts::RowsAsPosted RowsAsPostedOf(const CollectionPosting& posting);

// Tells the user that the receipt of that book and number was used meanwhile.
using data::receipts::ReportTakenReceipt;

// For tests: runs inside the transaction just before it commits.
void SetPostingCommitHook(std::function<void(Db&)> hook);
