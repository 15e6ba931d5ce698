/*
 * Lets the user divide one receivable into parts in a grid, where row 1 stands for the receivable
 * itself and the rows below for new ones. parts_ runs parallel to the grid rows and holds the
 * parsed amounts, from which the totals and the save are taken; item code, month and remark come
 * from the grid's cells. The two editors lie over a cell and write each change back at once to the
 * row they were opened on. prepareSplit has to fill row 1 after construction, before the parts are
 * edited. A save needs parts that all parse and add up exactly to the original amount.
 */
#include "collection/split/frm应收金额调整.h"

#include "receivables/ClaimedRowText.h"
#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/grid/CellEditor.h"
#include "receivables/ReceivableSplit.h"
#include "register/EditorControls.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kSplitColNumber = 0;
constexpr int kSplitColItem = 1;
constexpr int kSplitColMonth = 2;
constexpr int kSplitColAmount = 3;
constexpr int kSplitColAccount = 4;
constexpr int kSplitColRemark = 5;
constexpr int kSplitColCode = 6;
constexpr int kSplitColId = 7;

// A sum as "0.00", with its further decimals when it has them (300.004 stays 300.004).
QString splitSumText(Money sum)
{
    // Zeros go only while more than two decimals remain: 300.0040 becomes 300.004, and 300.0000
    // stops at 300.00.
    QString text = sum.format(Money::Decimals);
    while (text.endsWith(u'0') && text.indexOf(u'.') < text.size() - 3) text.chop(1);
    return text;
}

const QString kSplitAmountField = QStringLiteral("拆分金额");

// Serves both the dialog's own check of the sum and the Unbalanced outcome of the save.
void splitMismatch(Money sum)
{
    MsgBox("拆分后金额合计为：" + splitSumText(sum) + " 与被拆分金额不符，请核对！", vb::vbInformation, "提醒！");
}

} // namespace

frm应收金额调整::frm应收金额调整(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm应收金额调整");
    setWindowTitle("应收金额调整");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    const QStringList captions{"拆分前金额", "拆分后金额", "拆分余额"};
    for (int i = 0; i < 3; ++i) Label1[size_t(i)] = named(new QLabel(captions[i], this), "Label1", i);
    Text1 = named(new QLineEdit(this), "Text1");
    Text3 = named(new QLineEdit(this), "Text3");
    Text4 = named(new QLineEdit(this), "Text4");
    for (QLineEdit* box : {Text1, Text3, Text4}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }
    // The editors and the drop-down button are children of the grid, so they are placed in its
    // coordinates and clipped to it. List1 belongs to the dialog and can reach beyond the grid's
    // edge.
    Text2 = named(new QLineEdit(MSFlexGrid1), "Text2");
    Text2->setAlignment(Qt::AlignRight);
    Text5 = named(new QLineEdit(MSFlexGrid1), "Text5");
    List1 = named(new ListBox(this), "List1");
    Command5 = named(new QToolButton(MSFlexGrid1), "Command5");
    Command5->setArrowType(Qt::DownArrow);
    Command1 = named(new QPushButton("新增", this), "Command1");
    Command2 = named(new QPushButton("删除", this), "Command2");
    Command3 = named(new QPushButton("保存", this), "Command3");
    Command4 = named(new QPushButton("退出", this), "Command4");

    form::Fields amounts;
    amounts.add(Label1[0], Text1).add(Label1[1], Text3).add(Label1[2], Text4);
    form::column(this, {amounts.layout(), {MSFlexGrid1, 1}, form::row({Command1, Command2, form::stretch, Command3, Command4})});
    form::setStartingSize(*this, {640, 340}, true);

    // Enter belongs to the cell editors; it presses no button.
    noEnterButtons({Command1, Command2, Command3, Command4});
    // The filter sees the keys before these widgets do, which lets eventFilter take Enter and the
    // list's keys for itself.
    for (QObject* watched : {static_cast<QObject*>(Text2), static_cast<QObject*>(Text5), static_cast<QObject*>(List1)})
        watched->installEventFilter(this);
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }}});
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    List1->Click = [this] { List1_Click(); };
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text5, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
    // Comes last because it fills and hides the widgets created above.
    Form_Load();
}

void frm应收金额调整::Form_Load()
{
    RunHandler([this] {
        List1->Clear();
        items_.clear();
        // List and items_ are filled in the same loop, since List1_Click uses the list index to
        // find the account and code.
        for (const data::reference::ChargeItem& item : data::reference::ChargeItems(db(), {true, {}})) {
            List1->AddItem(item.name);
            items_.push_back({item.code, item.account});
        }
    });
    List1->hide();
    Text2->hide();
    Text5->hide();
    MSFlexGrid1->setCols(8);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    const QStringList headers{"序", "项目", "收费年月", "金额", "科目", "备注", "", ""};
    // The last two columns, item code and receivable id, have no width: they carry data for the
    // save and are not shown.
    const std::array<int, 8> widths{300, 1800, 1000, 1200, 1400, 2600, 0, 0};
    for (int c = 0; c < 8; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, headers[c]);
        MSFlexGrid1->setColAlignment(c, c == kSplitColAmount ? flex::AlignRightCenter : flex::AlignLeftCenter);
        MSFlexGrid1->setColWidth(c, widths[size_t(c)]);
    }
    for (QLineEdit* box : {Text1, Text3, Text4}) box->setText("0.00");
    // Two elements for the two grid rows, header and receivable. Whatever adds or removes a grid
    // row has to do the same here.
    parts_.assign(2, PartAmount{});
    placeDropDownButton();
}

// The text is kept beside the result so that a later message can quote what was typed.
frm应收金额调整::PartAmount frm应收金额调整::partAmount(const QString& text)
{
    // A part left empty counts as 0, as a new part starts.
    if (text.trimmed().isEmpty()) return {text, {Money(), AmountFault::None}};
    return {text, ParseTypedAmount(text, 2)};
}

// Stops at the first part without a value, so one message appears at a time. The save relies on
// this check before it dereferences the parsed values.
bool frm应收金额调整::partsAreAmounts() const
{
    for (size_t r = 1; r < parts_.size(); ++r) {
        const PartAmount& part = parts_[r];
        if (part.typed.value) continue;
        MsgBox(TypedAmountMessage(kSplitAmountField, part.text, part.typed.fault), vb::vbInformation);
        return false;
    }
    return true;
}

// Expects the grid as Form_Load leaves it, with a single part row, and fills only that row.
void frm应收金额调整::prepareSplit(const ReceivableSplitRequest& request)
{
    MSFlexGrid1->setTextMatrix(1, kSplitColItem, request.itemText);
    MSFlexGrid1->setTextMatrix(1, kSplitColMonth, request.month);
    MSFlexGrid1->setTextMatrix(1, kSplitColAmount, request.amountText);
    MSFlexGrid1->setTextMatrix(1, kSplitColAccount, request.account);
    MSFlexGrid1->setTextMatrix(1, kSplitColCode, request.itemCode);
    // The id also marks the row as the original receivable: a row with an id can't be deleted and
    // its item can't be changed, while added rows keep this cell empty.
    MSFlexGrid1->setTextMatrix(1, kSplitColId, QString::number(request.ZJ_ID));
    Text1->setText(request.amountBefore);
    amountBefore_ = request.amount;
    // The receivable's own amount, exactly as stored (it may keep four decimals).
    parts_[1] = {request.amountText, {request.amount, AmountFault::None}};
    // The cashier sees at once what the parts add up to and what is left to place.
    recount();
    numberParts();
}

// Numbers every part again from its row index, so the column has no gaps after a row is removed.
void frm应收金额调整::numberParts()
{
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, kSplitColNumber, QString::number(r));
}

// A part that doesn't parse counts as 0, which keeps the running total usable while an amount is
// half typed. The total alone therefore doesn't show that the parts are valid; partsAreAmounts
// does.
Money frm应收金额调整::partsTotal() const
{
    Money total;
    for (size_t r = 1; r < parts_.size(); ++r) total += parts_[r].typed.value.value_or(Money());
    return total;
}

// With 300.00 to split and parts of 120.00 and 100.00, the boxes show 220.00 and 80.00. The
// balance turns negative when the parts exceed the original amount.
void frm应收金额调整::recount()
{
    const Money total = partsTotal();
    Text3->setText(total.toString());
    Text4->setText((amountBefore_ - total).toString());
}

void frm应收金额调整::placeDropDownButton()
{
    // At the right edge of the current row's item cell.
    const int row = std::max(1, MSFlexGrid1->row());
    // Measuring the item cell moves the grid's current column, so it is remembered here and put
    // back below. The row is not put back: a current header row becomes row 1.
    const int col = MSFlexGrid1->col();
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(kSplitColItem);
    const QRect cell = CellRectIn(*MSFlexGrid1, row, kSplitColItem, *Command5->parentWidget());
    const int height = cell.height();
    // At least as wide as the row is high, and wider if the button's own size hint asks for it.
    const int width = std::max(height, Command5->sizeHint().width());
    Command5->setGeometry(cell.x() + cell.width() - width, cell.y(), width, height);
    MSFlexGrid1->setCol(col);
    Command5->raise();
}

void frm应收金额调整::openEditor(QLineEdit* editor, int& editorRow)
{
    // The editor keeps to the cell it was opened on, whatever row the grid moves to later.
    editorRow = MSFlexGrid1->row();
    PlaceEditorOverCell(*MSFlexGrid1, editorRow, MSFlexGrid1->col(), *editor);
    // Filling the editor fires textChanged if the text differs, and the change handler writes to
    // the stored row. The row is therefore stored before this line; otherwise the new cell's text
    // would land in the row edited last.
    editor->setText(MSFlexGrid1->text());
    editor->show();
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

void frm应收金额调整::openAmountEditor()
{
    // openEditor works on the current cell, and a click on the item, month or account column leads
    // here too, so the column is moved to the amount first.
    MSFlexGrid1->setCol(kSplitColAmount);
    openEditor(Text2, amountRow_);
    // An editor that already held the same text fires no change, so the totals are brought up to
    // date here as well, for instance the balance that a deletion left as it was.
    recount();
    placeDropDownButton();
}

void frm应收金额调整::MSFlexGrid1_Click()
{
    RunHandler([this] {
        // Row 0 is the header and has no part behind it.
        if (MSFlexGrid1->row() < 1) return;
        const int col = MSFlexGrid1->col();
        if (col >= kSplitColItem && col <= kSplitColAccount) {
            openAmountEditor();
        } else if (col == kSplitColRemark) {
            openEditor(Text5, remarkRow_);
            placeDropDownButton();
        }
    });
}

void frm应收金额调整::Text2_Change()
{
    RunHandler([this] {
        // The stored row is 0 until the editor is first opened, and can lie past the end once a
        // row has been deleted.
        if (amountRow_ < 1 || amountRow_ >= MSFlexGrid1->rows()) return;
        MSFlexGrid1->setTextMatrix(amountRow_, kSplitColAmount, Text2->text());
        // Parsed on every keystroke, so a save sees the amount even if Enter was never pressed.
        // Text that doesn't parse is stored too, with its fault.
        parts_[size_t(amountRow_)] = partAmount(Text2->text());
        recount();
    });
}

// Checks the amount and closes the editor. No recount is needed, because Text2_Change has already
// counted the same text. If the stored row no longer exists, the editor just closes.
void frm应收金额调整::Text2_Enter()
{
    if (amountRow_ >= 1 && amountRow_ < MSFlexGrid1->rows()) {
        const PartAmount part = partAmount(Text2->text());
        // What is not an amount stays in the editor to be typed again.
        if (!part.typed.value) {
            MsgBox(TypedAmountMessage(kSplitAmountField, part.text, part.typed.fault), vb::vbInformation);
            Text2->setFocus();
            Text2->selectAll();
            return;
        }
        MSFlexGrid1->setTextMatrix(amountRow_, kSplitColAmount, Text2->text());
        parts_[size_t(amountRow_)] = part;
    }
    Text2->hide();
}

void frm应收金额调整::Text5_Change()
{
    // A remark is taken as typed, without a check.
    if (remarkRow_ >= 1 && remarkRow_ < MSFlexGrid1->rows())
        MSFlexGrid1->setTextMatrix(remarkRow_, kSplitColRemark, Text5->text());
}

void frm应收金额调整::Text5_Enter()
{
    Text5_Change();
    Text5->hide();
}

void frm应收金额调整::Command1_Click()
{
    RunHandler([this] {
        // The new part goes below the last row and takes over its item, month, account and code,
        // whichever row is current.
        const int above = MSFlexGrid1->rows() - 1;
        const int row = above + 1;
        MSFlexGrid1->setRows(row + 1);
        for (int c : {kSplitColItem, kSplitColMonth, kSplitColAccount, kSplitColCode})
            MSFlexGrid1->setTextMatrix(row, c, MSFlexGrid1->textMatrix(above, c));
        // The empty id makes the new row one that can be deleted and given another item.
        for (int c : {kSplitColAmount, kSplitColRemark, kSplitColId}) MSFlexGrid1->setTextMatrix(row, c, QString());
        // Grows parts_ to one element per grid row again: with row 2 added, it has three, header
        // included. The new part starts as empty text worth 0.
        parts_.resize(size_t(row) + 1, partAmount(QString()));
        numberParts();
        // The new row has to be current before the editor opens, since openEditor takes its row
        // from the grid.
        MSFlexGrid1->setRow(row);
        openAmountEditor();
    });
}

void frm应收金额调整::Command2_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        // Row 1 holds the receivable's id and so stays.
        if (row >= 1 && MSFlexGrid1->textMatrix(row, kSplitColId).isEmpty()) {
            MSFlexGrid1->removeItem(row);
            // Erased at the same index as the grid row; otherwise each later amount would belong
            // to the row above its own.
            parts_.erase(parts_.begin() + row);
            numberParts();
            // The remark editor would now lie over another part.
            if (remarkRow_ >= row) Text5->hide();
            placeDropDownButton();
        }
        // The balance stays as it was until the next amount edit.
        Text3->setText(partsTotal().toString());
        // Closed whether or not a row was removed, as the row stored for it may now be another
        // part.
        Text2->hide();
    });
}

void frm应收金额调整::Command5_Click()
{
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        // The receivable keeps its own item; only added parts can choose one.
        if (row < 1 || !MSFlexGrid1->textMatrix(row, kSplitColId).isEmpty()) return;
        // A second click on the button closes the list again.
        if (!List1->isHidden()) {
            List1->hide();
            return;
        }
        const QRect cell = CellRectIn(*MSFlexGrid1, row, MSFlexGrid1->col(), *List1->parentWidget());
        const int top = cell.y() + cell.height();
        // Wide enough for the longest entry plus frame and scroll bar, even under a narrow cell.
        const int width = std::max(cell.width(),
                                   List1->sizeHintForColumn(0) + 2 * List1->frameWidth()
                                       + List1->verticalScrollBar()->sizeHint().width());
        // Shows one to eight entries, cut to the space below the cell but not under 40 pixels. For
        // 20 entries of 20 pixels and a frame of 1, the list wants 162; in a dialog 340 high with
        // top at 250, it gets 90.
        const int shown = std::clamp(List1->ListCount(), 1, 8);
        const int height = std::min(std::max(List1->sizeHintForRow(0), List1->fontMetrics().height()) * shown + 2 * List1->frameWidth(), std::max(40, this->height() - top));
        List1->setGeometry(cell.x(), top, width, height);
        List1->show();
        List1->raise();
        List1->setFocus();
        // The row's own item is highlighted, which chooses it again.
        const QString name = MSFlexGrid1->textMatrix(row, kSplitColItem).trimmed();
        const QString code = MSFlexGrid1->textMatrix(row, kSplitColCode);
        // Items can share a name, so the first match by name is only provisional and one with the
        // row's code replaces it. If entries 2 and 5 bear the name and 5 has the code, found goes
        // from 2 to 5 and the search ends.
        int found = -1;
        for (int i = 0; i < List1->ListCount(); ++i) {
            if (List1->List(i).trimmed() != name) continue;
            if (found < 0 || items_[size_t(i)].code == code) found = i;
            if (items_[size_t(i)].code == code) break;
        }
        // An entry that is already current is chosen by a direct call instead of setting the same
        // index again.
        if (found >= 0 && found == List1->ListIndex()) List1_Click();
        else List1->setListIndex(found);
    });
}

void frm应收金额调整::List1_Click()
{
    const int index = List1->ListIndex();
    const int row = MSFlexGrid1->row();
    if (index < 0 || row < 1) return;
    // Name, account and code change together, as the save takes the code and the user sees only
    // the other two.
    MSFlexGrid1->setTextMatrix(row, kSplitColItem, List1->List(index));
    MSFlexGrid1->setTextMatrix(row, kSplitColAccount, items_[size_t(index)].account);
    MSFlexGrid1->setTextMatrix(row, kSplitColCode, items_[size_t(index)].code);
}

// Esc too confirms the highlighted entry instead of abandoning it; the work then moves on to the
// row's amount.
void frm应收金额调整::List1_KeyPress()
{
    RunHandler([this] {
        // With no entry highlighted the row keeps its item.
        List1_Click();
        List1->hide();
        if (MSFlexGrid1->row() >= 1) openAmountEditor();
    });
}

void frm应收金额调整::Command3_Click()
{
    RunHandler([this] {
        // Has to come first: the lines below dereference each part's value, which is empty for
        // text that didn't parse.
        if (!partsAreAmounts()) return;
        const Money total = partsTotal();
        // Compared exactly, without rounding: parts of 100.00 and 200.00 don't make up 300.004.
        if (total != amountBefore_) {
            splitMismatch(total);
            return;
        }
        if (MsgBox("确认要保存修改数据？", vb::vbYesNo | vb::vbExclamation) != vb::vbYes) return;
        ReceivableSplit split;
        split.ZJ_ID = MSFlexGrid1->textMatrix(1, kSplitColId).toLongLong();
        split.amountBefore = amountBefore_;
        split.firstAmount = *parts_[1].typed.value;
        split.firstRemark = MSFlexGrid1->textMatrix(1, kSplitColRemark);
        // Starts at row 2, since row 1 went into firstAmount and firstRemark.
        for (int r = 2; r < MSFlexGrid1->rows(); ++r)
            split.newParts.push_back({MSFlexGrid1->textMatrix(r, kSplitColCode), MSFlexGrid1->textMatrix(r, kSplitColMonth),
                                      *parts_[size_t(r)].typed.value,
                                      MSFlexGrid1->textMatrix(r, kSplitColRemark)});
        split.operatorId = currentUser().gUserId;
        split.at = Now();
        SplitOutcome outcome;
        try {
            outcome = SaveReceivableSplit(db(), split);
        } catch (const data::claims::ClaimedObjectsRefused& refused) {
            // Claimed since the dialog opened: an outside party may be charging or invoicing it.
            MsgBox(refused.claims().empty() ? refused.description() : ClaimedRefusal(refused.claims().front(), QStringLiteral("拆分")),
                   vb::vbInformation, "提醒！");
            // The claim can't be settled in this dialog, so it closes without a split.
            reject();
            return;
        }
        // Only Unbalanced leaves the dialog open, as the parts can still be corrected there.
        // Missing closes it without a message.
        switch (outcome) {
        case SplitOutcome::Saved:
            accept();
            return;
        case SplitOutcome::Missing:
            reject();
            return;
        case SplitOutcome::Changed:
            MsgBox("该应收款已被收取或已被修改，不能拆分！", vb::vbInformation, "提醒！");
            reject();
            return;
        case SplitOutcome::Unbalanced:
            splitMismatch(total);
            return;
        }
    });
}

void frm应收金额调整::Command4_Click() { reject(); }

bool frm应收金额调整::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == Text2 && enter) {
        Text2_Enter();
        // Consumed here, so that Enter doesn't travel on to the dialog.
        return true;
    }
    if (watched == Text5 && enter) {
        Text5_Enter();
        return true;
    }
    if (watched == List1) {
        // Enter, Esc and Backspace are named because their text is not printable. Arrow and page
        // keys fall through and move the highlight as usual. Esc taken here also doesn't reach the
        // dialog, which it would close.
        const bool typesCharacter = enter || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Backspace
                                    || (!key->text().isEmpty() && key->text().at(0).isPrint());
        if (typesCharacter) {
            List1_KeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
