// Invoices the tax-control program issued that were never stored: a program that ended (or lost
// its server) after the result file came and before the invoice's receipt row was written leaves
// the issue only in this workstation's result folder, until the next export empties it. Found
// when a screen that issues through the files opens, before anything is exported; stored for what
// their claim names, or on their blank receipt as the import file printed them (what the claim
// names then stays held), or shown for the user to check. A claim in flight (its holder, another
// run or another copy, still waits) is left to it; a closed claim is never reported again.
#pragma once
#include "data/receipts/InvoiceExportClaims.h"
#include "platform/Money.h"
#include "receipts/vat_files/ImportFile.h"

#include <QDate>
#include <QStringList>
#include <QString>
#include <functional>
#include <vector>

class Db;

namespace vat_files {

// An issued invoice found on its one blank receipt.
struct FoundFileInvoice {
    QString book;
    QString number;
    qint64 receiptId = 0;
    QDate issueDate;
};
// Stores a found invoice for what its claim names, closing the claim in the store's transaction;
// false when the claim's road is not one it completes.
using ClaimedInvoiceStore =
    std::function<bool(Db& db, const data::receipts::ExportClaim& claim, const FoundFileInvoice& found)>;

// Where to look and how to store, for one estate's folders.
struct UnstoredSearch {
    QString exportFolder;
    QString resultFolder;
    QStringList vatTypeCodes;   // the receipt types to locate in when the claim names none
    QString deptCode;           // whose books
    QString workstation;        // whose folders: another workstation's claims are left to it
    ClaimedInvoiceStore storeClaimed;
};

// A number longer than a receipt number can be is no invoice of these books.
constexpr int kMaxInvoiceNumberChars = 30;

struct UnstoredInvoice {
    enum Outcome {
        Completed,    // stored for what its claim names, the claim closed
        Stored,       // its blank receipt is now filled as printed
        Unmatched,    // issued, but no single blank receipt of that number (or no number, no import file)
        Unreadable,   // the result line cannot be read: it may have issued
        Left,         // the file is not read (a link, too large, unreadable) or its number is overlong
    } outcome = Unmatched;
    QString documentNo;
    QString fileName;
    QString resultLine;         // as read; the text shows a short excerpt
    QString why;                // Left: what is wrong with the file
    QString book;               // Stored: the receipt
    QString number;             // the issued number, when the result gives one
    QString payer;              // from the import file, when there
    Money amount;
    bool claimed = false;       // an open claim names what it was for: refused until settled
};

// Each result file of the folder whose invoice is issued (or may be) and has no receipt row that
// is issued, void or written off, in document-number order; the matched ones are stored.
std::vector<UnstoredInvoice> RecoverUnstoredInvoices(Db& db, const UnstoredSearch& search);
// What the user reads about them; empty when there are none.
QString UnstoredInvoicesText(const std::vector<UnstoredInvoice>& found);

// The screens' open path: every estate's folders of this workstation, the saved VAT type (every
// type without a fixed value when none is saved), the user's department and this workstation's
// claims; shows what it found. Never throws: a failure is shown and the screen opens.
void ShowUnstoredFileInvoices(const ClaimedInvoiceStore& store = {});

} // namespace vat_files
