#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/FormBehaviour.h"
#include "platform/GbkTextFiles.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"

namespace {

// The word of a list entry at that position, entries being split at each blank.
QString rtcWord(const QString& entry, int position) { return entry.section(u' ', position, position); }

void rtcEnableBookChoice(frm前台收款处理& w, bool enabled)
{
    for (QWidget* c : std::initializer_list<QWidget*>{w.Label1_18, w.Label1_19, w.Combo5, w.Combo8}) c->setEnabled(enabled);
}

void rtcClearBookChoice(frm前台收款处理& w)
{
    w.Combo5->setListIndex(-1);
    w.Combo8->setListIndex(-1);
}

// The fixed-value receipts are offered only on paper receipts chosen by book.
void rtcDropFixedValue(frm前台收款处理& w)
{
    if (w.mSession.options().fixedValue) {
        w.Check3->setChecked(false);
        w.Check3_Click();
    }
    w.Check3->setEnabled(false);
}

} // namespace

void ReceiptPosting::connectReceiptTypes()
{
    w_.Combo2->Click = [this] { RunHandler([this] { ReceiptTypeChosen(); }); };
    // A value set in code runs the option change as a click does.
    QObject::connect(w_.Check6, &QCheckBox::toggled, &w_, [this](bool ticked) {
        w_.mSession.tick(DeskOption::NoPrint, ticked);
        RunHandler([this] { Check6_Click(); });
    });
    w_.Combo5->Click = [this] {
        w_.mSession.chooseBook(rtcWord(w_.Combo5->Text(), 0).trimmed());
        RunHandler([this] { LoadFreeReceiptNumbers(); });
    };
    QObject::connect(w_.Text10, &QLineEdit::returnPressed, &w_, [this] { RunHandler([this] { LocateReceipt(); }); });
    selectAllOnFocus({w_.Text10});
}

void ReceiptPosting::LoadReceiptTypes(const QString& deptCode, bool opening)
{
    const std::vector<ReceiptTypeEntry> entries = ReceiptTypeEntries(db(), deptCode, opening);
    mTypeLineLimits.clear();
    w_.Combo2->Clear();
    w_.mSession.listReceiptTypes(EInvoiceTypeCode(entries));
    for (const ReceiptTypeEntry& e : entries) {
        w_.Combo2->AddItem(e.text, int(e.kind));
        mTypeLineLimits.push_back(e.lineLimit);
    }
    const std::optional<int> start =
        StartingReceiptType(entries, vat_files::ReadBesideProgramValue(vat_files::kVatReceiptTypeFile));
    if (start) w_.Combo2->setListIndex(*start);
}

std::optional<ReceiptKind> ReceiptPosting::ChosenReceiptKind() const { return w_.mSession.receiptType().kind; }

bool ReceiptPosting::NoReceiptRecordChosen() const { return w_.mSession.receiptType().noRecord; }

void ReceiptPosting::ReceiptTypeChosen()
{
    // The entry chosen is taken from the list here, once.
    DeskReceiptType chosen;
    // No entry chosen keeps the limit of the last one.
    chosen.lineLimit = w_.mSession.receiptType().lineLimit;
    const int index = w_.Combo2->ListIndex();
    if (index >= 0) {
        chosen.lineLimit = ReceiptLineLimitOf(size_t(index) < mTypeLineLimits.size() ? mTypeLineLimits[size_t(index)] : 0);
        const QString entry = w_.Combo2->Text();
        chosen.entry = index;
        chosen.kind = ReceiptKind(w_.Combo2->ItemData(index).toInt());
        chosen.noRecord = index == w_.Combo2->ListCount() - 1;
        chosen.code = rtcWord(entry, 0);
        chosen.name = rtcWord(entry, 1);
        chosen.text = entry;
    }
    w_.mSession.chooseReceiptType(chosen);
    w_.Label1_25->hide();
    if (index < 0) return;

    if (NoReceiptRecordChosen()) {
        w_.Command16->setEnabled(false);
        w_.Check6->setChecked(true);
        w_.Check6->setEnabled(false);
        rtcClearBookChoice(w_);
        rtcEnableBookChoice(w_, false);
        w_.Command4->setEnabled(false);
        w_.Command2->setEnabled(false);
        w_.ClearReceiptLines();
        return;
    }

    w_.ClearDueTick();
    w_.Check6->setEnabled(true);
    w_.Command4->setEnabled(true);
    w_.Command2->setEnabled(true);
    // The selected receivables go on the lines again under the new type's limit.
    w_.ClearReceiptLines();
    RelineSelection();

    const ReceiptKind kind = *chosen.kind;
    if (kind == ReceiptKind::CustomOwnNumbers || kind == ReceiptKind::CustomFromBooks || kind == ReceiptKind::PrintFile) {
        w_.Label1_25->setText(kind == ReceiptKind::PrintFile ? QStringLiteral("【注】采用打印文件导出方式打印票据。")
                                                             : QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。"));
        w_.Label1_25->show();
        w_.Check6->setChecked(false);
    }

    if (w_.mSession.options().noPrint) {
        w_.Command16->setEnabled(false);
        rtcClearBookChoice(w_);
        rtcEnableBookChoice(w_, true);
        w_.Check3->setEnabled(true);
        LoadReceiptBooks();
    } else {
        rtcEnableBookChoice(w_, false);
        rtcDropFixedValue(w_);
    }
}

void ReceiptPosting::Check6_Click()
{
    if (w_.mSession.options().noPrint) {
        w_.Command16->setEnabled(false);
        rtcEnableBookChoice(w_, true);
        w_.Check3->setEnabled(true);
        w_.DTPicker1->setEnabled(true);
        w_.DTPicker2->setEnabled(true);
        const std::optional<ReceiptKind> kind = ChosenReceiptKind();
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
    w_.Command16->setEnabled(w_.mSession.otherItemsReceipt());
    rtcEnableBookChoice(w_, false);
    rtcDropFixedValue(w_);
    w_.mSession.setCollectionDate(Today());
    w_.mSession.setIssueDate(Today());
    w_.DrawDates();
    for (QDateEdit* date : {w_.DTPicker1, w_.DTPicker2}) date->setEnabled(false);
}

void ReceiptPosting::LoadReceiptBooks()
{
    const DeskReceiptType& chosen = w_.mSession.receiptType();
    ClearBooks();
    for (const QString& book : data::receipts::OpenBooksOfType(db(), w_.mSession.department(), chosen.code))
        w_.Combo5->AddItem(book + u' ' + chosen.name);
}

void ReceiptPosting::LoadFreeReceiptNumbers()
{
    WaitCursor wait;
    ClearNumbers();
    // The book Combo5's Click handed to the session.
    const QString book = w_.mSession.draft().bookNo;
    if (book.isEmpty()) return;
    for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), book))
        w_.Combo8->AddItem(r.number, r.id);
    if (w_.Combo8->ListCount() > 0) w_.Combo8->setListIndex(0);
}

void ReceiptPosting::ClearBooks()
{
    w_.Combo5->Clear();
    w_.mSession.chooseBook(QString());
    ClearNumbers();
}

void ReceiptPosting::ClearNumbers()
{
    w_.Combo8->Clear();
    w_.mSession.chooseNumber(QString());
}

void ReceiptPosting::DropUsedNumber(bool chooseFirst)
{
    ComboBox& numbers = *w_.Combo8;
    const int used = numbers.findText(w_.mSession.draft().number);
    if (used < 0) return;
    numbers.setListIndex(-1);   // its Click: no number chosen
    numbers.RemoveItem(used);
    if (numbers.ListCount() > 0) numbers.setListIndex(chooseFirst ? 0 : std::min(used, numbers.ListCount() - 1));
}

void ReceiptPosting::LocateReceipt()
{
    QStringList books;
    for (int i = 0; i < w_.Combo5->ListCount(); ++i) books << rtcWord(w_.Combo5->List(i), 0);
    const std::optional<data::receipts::LocatedReceipt> found =
        data::receipts::LocateReceiptInBooks(db(), w_.Text10->text().trimmed(), books);
    bool located = false;
    if (found) {
        const int book = int(books.indexOf(found->bookNo));
        if (w_.mSession.draft().bookNo == found->bookNo) LoadFreeReceiptNumbers();   // the same book: its numbers as they are now
        else w_.Combo5->setListIndex(book);
        const int number = w_.Combo8->findText(found->number);
        if (found->free && number >= 0) {
            w_.Combo8->setListIndex(number);
            located = true;
        }
    }
    if (!located) MsgBox(QStringLiteral("未找到匹配的票据本和票据，请核对！"), vb::vbInformation, QStringLiteral("提醒"));
}
