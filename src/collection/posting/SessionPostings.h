// What a front-desk collection posts, made from the desk's session and what came back from outside
// (a printed receipt's book and number, an issued e-invoice): the payments of the selected
// receivables, the receipt's columns and the postings built of them. The posting half
// sends them and tells the cashier of a refusal; nothing here reads a control or shows anything.
#pragma once
#include "collection/frontdesk/DeskSession.h"
#include "data/reference/ChargeItemSettings.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"
#include "data/receipts/FixedValueWriteOff.h"
#include "data/receipts/ReceiptData.h"
#include "data/receivables/ReceivablePayment.h"
#include "receipts/einvoice/EInvoiceReply.h"

#include <QSet>
#include <vector>

// Who posts and when: the payee is the user's name, `updated` the time the rows are stamped with.
struct DeskPostingStamp {
    QString payee;
    QString updated;
};
// The signed-in user, now.
DeskPostingStamp DeskPostingStampNow();

// Why the selection could not be shared over the receipt lines.
enum class LineSharing {
    Shared,
    NoLineForReceivable,   // a selected receivable whose item and amount no line has
    LineWithoutReceivable, // a line of receivables none of the selection is on
};

struct SharedLines {
    LineSharing outcome = LineSharing::Shared;
    // The draft's lines, each line of receivables with the ids on it and their shares.
    std::vector<data::receipts::DraftLine> lines;
    std::vector<data::receivables::ReceivablePayment> payments;   // empty unless shared
};

// The first receipt line (from 1) of the item text with the amount as unit price; 0 when none.
int LineOfReceivable(const DeskSession& session, const QString& itemText, Money amount);

// The payments of the selection, each line's amount without tax shared over its receivables. A
// printed receipt (`printed`, book and number) is what they point to; without printing the chosen
// book and number are.
SharedLines PaymentsOverLines(const DeskSession& session, const std::optional<std::pair<QString, QString>>& printed,
                              const DeskPostingStamp& stamp);

// The payments of a collection without receipt record: each selected receivable whole.
std::vector<data::receivables::ReceivablePayment> PaymentsWithoutRecord(const DeskSession& session, const DeskPostingStamp& stamp);

// The receivables the session's collection pays (none for an other-items receipt), as its posting
// will look for them: what an invoice printed before the posting is claimed for.
data::receipts::RowsAsPosted RowsAsPostedOfSession(const DeskSession& session);

// The receipt's columns: the payer, the dates, the office, the totals and whom it is recorded against.
data::receipts::IssuedReceipt ReceiptOfSession(const DeskSession& session);

// The electronic invoice of the session dated `issuedOn`, its code and number still to come, with
// `payments` (none for an other-items receipt, whose lines are all 非日常).
CollectionPosting EInvoicePostingOfSession(const DeskSession& session, std::vector<data::receivables::ReceivablePayment> payments,
                                           QDate issuedOn);

// The invoice the service issued completes the posting: its code is the book, its number the
// receipt's, the payments point to it.
void CompleteEInvoicePosting(CollectionPosting& posting, const einvoice::EInvoiceAccepted& invoice);

// The other-items receipt on the chosen book and number: each line of a deposit item (its code
// among `depositItems`) books a paid receivable of its amount without tax, and the remark tells
// of the deposits.
CollectionPosting OtherItemsPostingOfSession(const DeskSession& session, const QSet<QString>& depositItems);

// A paper receipt posted without printing, with `payments`: a custom format of the department is
// numbered inside the posting under its prefix, every other receipt is the chosen book's number.
CollectionPosting PaperReceiptPostingOfSession(const DeskSession& session, std::vector<data::receivables::ReceivablePayment> payments);

// The receipt a print screen issued, filled from the session with the collector as given (none
// too), its export claim closed with it, and `payments` (none for an other-items receipt).
CollectionPosting PrintedReceiptPostingOfSession(const DeskSession& session, const PrintedReceipt& printed,
                                                 std::vector<data::receivables::ReceivablePayment> payments);

// The write-off of the chosen book's first `count` blank numbers (at most as many as it lists)
// for the item, each bearing `tax`: the payer is the shown household's (or lessee's) address and
// name when 记录 is ticked, with whom it is recorded against, else the name typed.
data::receipts::FixedValueWriteOff FixedValueWriteOffOfSession(const DeskSession& session, const ChargeItemSetting& item,
                                                               qint64 count, Money tax);

// The household the receipt is recorded against: the one chosen and shown (a combined collection
// adds households without showing them).
std::optional<qint64> ShownHouseholdOf(const DeskSession& session);
