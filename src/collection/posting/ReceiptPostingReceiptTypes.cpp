/*
 * Fills the receipt type, book and number lists and switches the panel's controls to suit the
 * chosen type and the no-print tick. Choices narrow in order: a type gives its open books, a book
 * gives its free numbers, and emptying one level empties those below it. listedBooks_ and
 * listedNumbers_ mirror what the view lists, position by position, so a text can be turned into a
 * list index. The session holds the actual choice and must be updated before code here reads it
 * back.
 */
#include "collection/posting/ReceiptPosting.h"

#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/GbkTextFiles.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"

namespace {

// The word of a list entry at that position, entries being split at each blank.
QString rtcWord(const QString& entry, int position) { return entry.section(u' ', position, position); }

// The fixed-value receipts are offered only on paper receipts chosen by book.
void rtcDropFixedValue(const DeskSession& session, DeskView& view)
{
    // The tick is taken off before the box is disabled, as the cashier could not clear it
    // afterwards.
    if (session.options().fixedValue) view.clearFixedValueTick();
    view.enableFixedValueTick(false);
}

} // namespace

void ReceiptPosting::LoadReceiptTypes(const QString& deptCode, bool opening)
{
    const std::vector<ReceiptTypeEntry> entries = ReceiptTypeEntries(db(), deptCode, opening);
    mTypeLineLimits.clear();
    session_.listReceiptTypes(EInvoiceTypeCode(entries));
    // ReceiptTypeChosen looks a limit up by the entry's position, so the limits keep the order of
    // the entries.
    for (const ReceiptTypeEntry& e : entries) mTypeLineLimits.push_back(e.lineLimit);
    const std::optional<int> start =
        StartingReceiptType(entries, vat_files::ReadBesideProgramValue(vat_files::kVatReceiptTypeFile));
    // -1 stands for no starting entry.
    view_.listReceiptTypes(entries, start.value_or(-1));
}

std::optional<ReceiptKind> ReceiptPosting::ChosenReceiptKind() const { return session_.receiptType().kind; }

bool ReceiptPosting::NoReceiptRecordChosen() const { return session_.receiptType().noRecord; }

// Applies a choice from the type list. A negative entry means nothing is chosen: the session is
// told and the note cleared, but the controls and lines stay as they are.
void ReceiptPosting::ReceiptTypeChosen(const DeskReceiptType& entry)
{
    DeskReceiptType chosen = entry;
    // No entry chosen keeps the limit of the last one.
    chosen.lineLimit = session_.receiptType().lineLimit;
    const int index = entry.entry;
    if (index >= 0) {
        // A position beyond the loaded limits is treated as a limit of 0 and still goes through
        // ReceiptLineLimitOf.
        chosen.lineLimit = ReceiptLineLimitOf(size_t(index) < mTypeLineLimits.size() ? mTypeLineLimits[size_t(index)] : 0);
        // An entry such as "03 收据" gives the code "03" and the name "收据"; words after the second
        // are not used.
        chosen.code = rtcWord(entry.text, 0);
        chosen.name = rtcWord(entry.text, 1);
    }
    // Has to come before the rest: NoReceiptRecordChosen reads the type back from the session, and
    // the relining below depends on it.
    session_.chooseReceiptType(chosen);
    view_.showReceiptTypeNote(QString());
    if (index < 0) return;

    // With no receipt record there is nothing to print or number, so printing, books and other
    // items are all shut off and the no-print tick is fixed on.
    if (NoReceiptRecordChosen()) {
        view_.enablePrinting(false);
        view_.tickNoPrint(true);
        view_.enableNoPrint(false);
        view_.clearBookChoice();
        view_.enableBookChoice(false);
        view_.enableOtherItemsButtons(false, false);
        view_.clearReceiptLines();
        clearEmptiedLines();
        return;
    }

    view_.clearDueTick();
    view_.enableNoPrint(true);
    // A receipt of other items keeps 添加其它项目 off: it adds to receivables' lines only.
    view_.enableOtherItemsButtons(true, !session_.otherItemsReceipt());
    // The selected receivables go on the lines again under the new type's limit.
    view_.clearReceiptLines();
    // May leave no lines when nothing is selected, which is why clearEmptiedLines follows.
    RelineSelection();
    clearEmptiedLines();

    const ReceiptKind kind = *chosen.kind;
    if (kind == ReceiptKind::CustomOwnNumbers || kind == ReceiptKind::CustomFromBooks || kind == ReceiptKind::PrintFile) {
        view_.showReceiptTypeNote(kind == ReceiptKind::PrintFile ? QStringLiteral("【注】采用打印文件导出方式打印票据。")
                                                                 : QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。"));
        view_.tickNoPrint(false);
    }

    if (session_.options().noPrint) {
        view_.enablePrinting(false);
        view_.clearBookChoice();
        view_.enableBookChoice(true);
        view_.enableFixedValueTick(true);
        LoadReceiptBooks();
    } else {
        view_.enableBookChoice(false);
        rtcDropFixedValue(session_, view_);
    }
}

void ReceiptPosting::clearEmptiedLines()
{
    // Totals and an editor left over the emptied lines would match no line.
    if (!session_.draft().lines.empty()) return;
    view_.zeroTotals();
    view_.closeLineEditor();
}

// Ticked, the receipt is taken from a book the cashier chooses and the dates can be edited.
// Unticked, the books are closed and both dates go back to today and are locked.
void ReceiptPosting::Check6_Click()
{
    if (session_.options().noPrint) {
        view_.enablePrinting(false);
        view_.enableBookChoice(true);
        view_.enableFixedValueTick(true);
        view_.enableDates(true);
        const std::optional<ReceiptKind> kind = ChosenReceiptKind();
        // Without a type, or with one that keeps no record, there are no books to load.
        if (!kind || NoReceiptRecordChosen()) return;
        if (*kind == ReceiptKind::CustomOwnNumbers) {
            // The system numbers these receipts: there is no book to choose.
            ClearBooks();
        } else {
            LoadReceiptBooks();
        }
        return;
    }
    // Printing stays off for the receivables' receipt until the other-items receipt is left.
    view_.enablePrinting(session_.otherItemsReceipt());
    view_.enableBookChoice(false);
    rtcDropFixedValue(session_, view_);
    // Dates edited while the tick was on must not carry over to a printed receipt, so they are
    // reset before being drawn and locked.
    session_.setCollectionDate(Today());
    session_.setIssueDate(Today());
    view_.drawDates();
    view_.enableDates(false);
}

void ReceiptPosting::LoadReceiptBooks()
{
    const DeskReceiptType& chosen = session_.receiptType();
    // Also drops the session's book and number, so a choice from the former type cannot remain.
    ClearBooks();
    QStringList entries;
    for (const QString& book : data::receipts::OpenBooksOfType(db(), session_.department(), chosen.code))
        entries << book + u' ' + chosen.name;
    // Keeps only the part before the first blank: "A12 收据" is remembered as "A12", the form
    // LocateReceipt searches for.
    for (const QString& entry : entries) listedBooks_ << rtcWord(entry, 0);
    view_.listBooks(entries);
}

void ReceiptPosting::LoadFreeReceiptNumbers()
{
    WaitCursor wait;
    // Done before the check for an empty book, so having no book also leaves no numbers.
    ClearNumbers();
    // The book Combo5's Click handed to the session.
    const QString book = session_.draft().bookNo;
    if (book.isEmpty()) return;
    const std::vector<data::receipts::FreeReceipt> free = data::receipts::LoadFreeReceipts(db(), book);
    for (const data::receipts::FreeReceipt& r : free) listedNumbers_ << r.number;
    view_.listNumbers(free);
}

void ReceiptPosting::ClearBooks()
{
    listedBooks_.clear();
    view_.listBooks({});
    session_.chooseBook(QString());
    ClearNumbers();
}

void ReceiptPosting::ClearNumbers()
{
    listedNumbers_.clear();
    view_.listNumbers({});
    session_.chooseNumber(QString());
}

// Takes the session's number out of the list after use and moves the choice on. With three numbers
// and the last one used, two are left and min(2, 1) selects index 1; chooseFirst selects index 0,
// and an emptied list gets -1. A number that is not listed changes nothing.
void ReceiptPosting::DropUsedNumber(bool chooseFirst)
{
    const int used = int(listedNumbers_.indexOf(session_.draft().number));
    if (used < 0) return;
    listedNumbers_.removeAt(used);
    const int left = int(listedNumbers_.size());
    view_.dropNumber(used, left == 0 ? -1 : chooseFirst ? 0 : std::min(used, left - 1));
}

// Returns false and leaves the choice alone when the number is not among those listed.
bool ReceiptPosting::ChooseListedNumber(const QString& number)
{
    const int listed = int(listedNumbers_.indexOf(number));
    if (listed < 0) return false;
    view_.chooseNumber(listed);
    return true;
}

// Searches only the books now listed. A receipt that is found but no longer free still brings up
// its book, and the cashier then gets the not-found message.
void ReceiptPosting::LocateReceipt(const QString& typed)
{
    const std::optional<data::receipts::LocatedReceipt> found =
        data::receipts::LocateReceiptInBooks(db(), typed.trimmed(), listedBooks_);
    bool located = false;
    if (found) {
        const int book = int(listedBooks_.indexOf(found->bookNo));
        // ChooseListedNumber below searches listedNumbers_, so the numbers of the right book must
        // be loaded by then, whether reloaded here or through the change of book.
        if (session_.draft().bookNo == found->bookNo) LoadFreeReceiptNumbers();   // the same book: its numbers as they are now
        else view_.chooseBook(book);
        if (found->free && ChooseListedNumber(found->number)) located = true;
    }
    if (!located) MsgBox(QStringLiteral("未找到匹配的票据本和票据，请核对！"), vb::vbInformation, QStringLiteral("提醒"));
}
