// The fixed-value panel (Picture2): its lists, the count typed and the write-off, drawn and connected.
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/HandlerErrors.h"

#include <stdexcept>

namespace {

// The count typed: a whole number from 1 in plain digits, else nullopt (a fraction, or beyond
// any book, too).
std::optional<qint64> fixedValueCountOf(const QString& text)
{
    const std::optional<Decimal> typed = Decimal::parse(text);
    if (!typed) return std::nullopt;
    // Rescaling to no decimals must be exact, so "2.5" throws and ends as nullopt through the
    // catch. "12" gives 12, and "0" stops at the test for less than 1.
    try {
        const Decimal whole = typed->rescaled(0, Rounding::Exact);
        if (whole.mantissa() < 1) return std::nullopt;
        return whole.mantissa();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An item node's tag is its position among the office's items; a category node is no item.
std::optional<int> fixedValueItemOf(const TreeNode* node)
{
    bool isIndex = false;
    // A null node or a key that starts with L never reaches toInt, so isIndex stays false and the
    // result is nullopt. A tag that is no number ends the same way.
    const int index = node && !node->key().startsWith(QLatin1Char('L')) ? node->tag().toInt(&isIndex) : -1;
    return isIndex && index >= 0 ? std::optional<int>(index) : std::nullopt;
}

} // namespace

void ReceiptPanel::connectFixedValue()
{
    QObject::connect(w_.Command9, &QPushButton::clicked, &w_, [this] { RunHandler([this] { posting_->Command9_Click(); }); });
    QObject::connect(w_.Command10, &QPushButton::clicked, &w_, [this] { w_.Image3_Click(); });
    // toggled comes with every change of the tick, also one made in code, so the session follows
    // the box in both cases. clicked comes only from the cashier and after toggled, so
    // Check5_Click finds the session already up to date.
    QObject::connect(w_.Check5, &QCheckBox::toggled, &w_, [this](bool ticked) { w_.mSession.tickAllNumbers(ticked); });
    QObject::connect(w_.Check5, &QCheckBox::clicked, &w_, [this] { posting_->Check5_Click(); });
    // textEdited is sent for typing only, not for setText. The count goes to the session before
    // Text7_Change runs; unusable text goes there as nullopt.
    QObject::connect(w_.Text7, &QLineEdit::textEdited, &w_, [this](const QString& text) {
        w_.mSession.setFixedValueCount(fixedValueCountOf(text));
        posting_->Text7_Change();
    });
    w_.TreeView4->NodeClick = [this](TreeNode* node) { w_.mSession.chooseFixedValueItem(fixedValueItemOf(node)); };
    w_.Combo10->Click = [this] {
        RunHandler([this] {
            const QString entry = w_.Combo10->Text();
            // With no entry shown the session keeps the type it had and the posting half is not
            // called.
            if (entry.isEmpty()) return;
            w_.mSession.chooseFixedValueType(EntryCode(entry));
            posting_->Combo10_Click();
        });
    };
    w_.Combo4->Click = [this] {
        RunHandler([this] {
            const int index = w_.Combo4->ListIndex();
            const std::optional<QString> book = index >= 0 ? std::optional<QString>(EntryCode(w_.Combo4->Text())) : std::nullopt;
            // Here an empty choice does reach the session, as nullopt with face value 0. The face
            // value comes from the item data that listFixedValueBooks stored with the entry.
            w_.mSession.chooseFixedValueBook(book, index < 0 ? 0 : w_.Combo4->ItemData(index).toInt(), {});
            posting_->Combo4_Click();
        });
    };
}

void ReceiptPanel::listFixedValueTypes(const QStringList& entries)
{
    w_.Combo10->Clear();
    for (const QString& entry : entries) w_.Combo10->AddItem(entry);
}

void ReceiptPanel::clearFixedValueBooks()
{
    w_.Combo4->Clear();
    w_.List3->Clear();
}

void ReceiptPanel::listFixedValueBooks(const QStringList& entries, int faceValue)
{
    w_.Combo4->Clear();
    // All entries of one fill carry the same face value, which Combo4's Click reads back as a
    // number.
    for (const QString& entry : entries) w_.Combo4->AddItem(entry, faceValue);
}

void ReceiptPanel::listFixedValueNumbers(const QStringList& numbers)
{
    w_.List3->Clear();
    w_.Text6->clear();
    for (const QString& number : numbers) w_.List3->AddItem(number);
    // An empty list leaves Text6 blank; otherwise the first number is both selected and shown
    // there.
    if (numbers.isEmpty()) return;
    w_.List3->setListIndex(0);
    w_.Text6->setText(numbers.front());
}

void ReceiptPanel::enableFixedValueWriteOff(bool enabled) { w_.Command9->setEnabled(enabled); }

void ReceiptPanel::showAllFixedValueNumbers(bool all, const QString& total)
{
    ListBox& numbers = *w_.List3;
    // One selection at most: ticking leaves the last number selected, clearing none.
    numbers.setListIndex(-1);
    numbers.clearSelection();
    // With five numbers this selects index 4. With an empty list it comes to -1, which is again no
    // selection.
    if (all) numbers.setListIndex(numbers.ListCount() - 1);
    w_.Text1[1]->setText(total);
}

// Unticking a ticked box sends toggled, which clears the tick in the session, but not clicked, so
// Check5_Click does not run. A box already clear sends nothing.
void ReceiptPanel::untickAllFixedValueNumbers() { w_.Check5->setChecked(false); }

// setText sends no textEdited, so this changes the box alone: neither the session's count nor
// Text7_Change is touched.
void ReceiptPanel::resetFixedValueCount() { w_.Text7->setText(QStringLiteral("0")); }

void ReceiptPanel::showFixedValueTotal(const QString& total) { w_.Text11->setText(total); }

void ReceiptPanel::enableOtherItemLineButtons(bool enabled)
{
    for (QPushButton* otherItems : {w_.Command5, w_.Command6, w_.Command7}) otherItems->setEnabled(enabled);
}
