// The frame "收费标准设置" of the room editor: the loaded room's current charge standards.
#include "register/frm室数据输入New.h"
#include "shell/Globals.h"

#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/grid/CellEditor.h"
#include "register/EditorControls.h"

namespace {

// The caption of Command4 is also its state. Command4_Click and Command5_Click compare it with
// these two texts, so any other caption would be taken as cancelling by the first and would stop
// the second from inserting.
const QString kAddRow = QStringLiteral("新增");
const QString kCancelAddRow = QStringLiteral("取消新增");
constexpr VbColor kReadOnlyShade = vbRgb(230, 230, 232);

// Columns of the standards list.
enum { ColNo = 0, ColItem = 1, ColAmount = 2, ColAccountName = 3, ColAccountCode = 4, ColItemCode = 5, ColId = 6 };

} // namespace

// Text2, List2 and Command7 are left out of the layout because they float over grid cells:
// editCell and Command7_Click place them by coordinates whenever they are shown, so they start
// hidden.
void frm室数据输入New::setupStandardsFrame()
{
    Command4 = named(new QPushButton(kAddRow, Frame3), "Command4");
    Command5 = named(new QPushButton("保存", Frame3), "Command5");
    Command6 = named(new QPushButton("删除", Frame3), "Command6");
    MSFlexGrid1 = named(new FlexGrid(Frame3), "MSFlexGrid1");
    form::column(Frame3, {form::row({Command4, Command5, Command6, form::stretch}), {MSFlexGrid1, 1}});
    MSFlexGrid1->setFormatString("^序  |<收费项目          |>标准金额    |<对应科目      |<对应科目代号||");
    // The item code and the id sit in zero-width columns. showStandardRow fills them like the
    // others, and widenColumns stops before them so that they stay hidden.
    MSFlexGrid1->setColWidth(ColItemCode, 0);
    MSFlexGrid1->setColWidth(ColId, 0);
    Text2 = named(new QLineEdit(Frame3), "Text2");
    Text2->setStyleSheet("background: rgb(192, 255, 255);");
    List2 = named(new ListBox(Frame3), "List2");
    List2->resize(240, 120);
    Command7 = named(new QPushButton("…", Frame3), "Command7");
    noEnterButtons({Command4, Command5, Command6, Command7});
    Text2->hide();
    List2->hide();
    Command7->hide();
    Command6->setEnabled(false);
    Frame3->setEnabled(false);
    selectAllOnFocus({Text2});

    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    // Enter is passed on as key code 13 in a variable, since Text2_KeyPress takes the code by
    // reference and sets it to 0.
    connect(Text2, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        Text2_KeyPress(key);
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    List2->Click = [this] { List2_Click(); };
}

// Goes by loadedIndex_, not by the list's current selection, so a write reaches the room that was
// loaded. Callers take 0 to mean that no room is loaded.
qint64 frm室数据输入New::loadedRoomId() const
{
    return loadedIndex_ >= 0 ? List1->ItemData(loadedIndex_).toLongLong() : 0;
}

// Grid and drafts are emptied together: grid row r belongs to standardRows_[r - 1], and the one
// row left is the header.
void frm室数据输入New::clearStandards()
{
    standardRows_.clear();
    MSFlexGrid1->setRows(1);
}

// With three drafts, rows 1 to 3 give indexes 0 to 2, while rows 0 and 4 give null. The pointer
// goes into the vector, so it must not be used after a draft has been added or erased.
RoomStandardDraft* frm室数据输入New::standardAt(int row)
{
    return row >= 1 && row <= int(standardRows_.size()) ? &standardRows_[size_t(row - 1)] : nullptr;
}

// The row must exist in both the grid and standardRows_; nothing is checked here. Callers
// therefore add the draft and the grid row first.
void frm室数据输入New::showStandardRow(int row)
{
    const auto texts = standardRows_[size_t(row - 1)].cells(row);
    for (int col = ColNo; col <= ColId; ++col) MSFlexGrid1->setTextMatrix(row, col, texts[size_t(col)]);
    widenColumns(row);
}

void frm室数据输入New::hideCellEditor()
{
    Text2->hide();
    List2->hide();
    Command7->hide();
}

// Columns only grow, so a short text in a later row does not narrow what an earlier row needed.
void frm室数据输入New::widenColumns(int row)
{
    const TextMeasure measure = windowTextMeasure(*this);
    for (int col = ColNo; col <= ColAccountCode; ++col) {
        const int wanted = int(measure(MSFlexGrid1->textMatrix(row, col))) + 90;
        if (wanted > MSFlexGrid1->colWidth(col)) MSFlexGrid1->setColWidth(col, wanted);
    }
}

void frm室数据输入New::listStandards(qint64 roomId, bool shade)
{
    clearStandards();
    for (const RoomStandardRow& s : CurrentStandardsOfRoom(db(), roomId)) {
        standardRows_.push_back(RoomStandardDraft::listed(s));
        const int row = MSFlexGrid1->rows();
        MSFlexGrid1->setRows(row + 1);
        showStandardRow(row);
        if (shade)
            for (int col = ColNo; col <= ColId; ++col) MSFlexGrid1->setCellBackColor(row, col, kReadOnlyShade);
    }
}

// Runs on a user's click and is also called by the other handlers after they move the current
// cell, to open the editor there. It first closes the editors and disables deleting, so a click on
// the header or without the right to edit leaves nothing open. A row with an id can then be
// deleted; a row without one turns Command4 into the cancel button.
void frm室数据输入New::MSFlexGrid1_Click()
{
    RunHandler([this] {
        List2->hide();
        Command7->hide();
        Text2->hide();
        Command6->setEnabled(false);
        const RoomStandardDraft* standard = standardAt(MSFlexGrid1->row());
        if (!CanEdit || !standard) return;
        if (standard->id) {
            Command4->setText(kAddRow);
            Command6->setEnabled(true);
        } else {
            Command4->setText(kCancelAddRow);
        }
        editCell();
    });
}

// Needs a current row that has a draft, which MSFlexGrid1_Click checks before calling. Only the
// item and the amount have editors: a click on any other column, such as the account name in
// column 3, moves to the amount in column 2.
void frm室数据输入New::editCell()
{
    const int row = MSFlexGrid1->row();
    const RoomStandardDraft& standard = *standardAt(row);
    if (MSFlexGrid1->col() != ColItem) MSFlexGrid1->setCol(ColAmount);
    const int col = MSFlexGrid1->col();
    Text2->setText(standard.cells(row)[size_t(col)]);
    PlaceEditorOverCell(*MSFlexGrid1, row, col, *Text2);
    // The position is read back after Text2 has been placed, so that the button can sit as a
    // square at the right end of the cell. With left 100, width 120 and height 20 it starts at 200
    // and is 20 wide.
    const int left = Text2->x(), top = Text2->y(), width = Text2->width(), height = Text2->height();
    Text2->show();
    Text2->raise();
    Text2->setFocus();
    if (col == ColItem) {
        Text2->setReadOnly(true);
        // Only a row not yet stored gets the button that opens the item list; for a stored one the
        // item is shown but cannot be changed.
        if (!standard.id) {
            Command7->setGeometry(left + width - height, top, height, height);
            Command7->show();
            Command7->raise();
            Command7->setFocus();
        }
    } else {
        Command7->hide();
        Text2->setReadOnly(false);
    }
}

// Enter in the item cell moves on to the amount. Enter in the amount cell takes the text into the
// draft, shows it and saves at once through Command5_Click.
void frm室数据输入New::Text2_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        RoomStandardDraft* standard = standardAt(row);
        if (!standard) return;
        // The item cell is read-only: its row takes an item only from the item list.
        if (MSFlexGrid1->col() == ColItem) {
            MSFlexGrid1->setCol(ColAmount);
            MSFlexGrid1_Click();
            return;
        }
        // On a refused text the editor stays open with what was typed, so the user can correct it.
        if (!takeTypedAmount(*standard)) return;
        showStandardRow(row);
        Text2->hide();
        Command5_Click();
    });
}

// The draft changes only when the text is blank or gives a value; a refused text leaves the former
// amount in place. A text that is no amount has its own message, and other faults are worded by
// TypedAmountMessage.
bool frm室数据输入New::takeTypedAmount(RoomStandardDraft& standard)
{
    const QString text = Text2->text();
    if (text.trimmed().isEmpty()) {
        standard.amount.reset();   // nothing typed: the save asks for data
        return true;
    }
    const TypedAmount typed = ParseTypedAmount(text, kRoomStandardDecimals);
    if (typed.fault == AmountFault::NotAmount) {
        MsgBox("非法标准金额", vb::vbInformation);
        return false;
    }
    if (!typed.value) {
        MsgBox(TypedAmountMessage(QStringLiteral("标准金额"), text, typed.fault, kRoomStandardDecimals), vb::vbInformation);
        return false;
    }
    standard.amount = typed.value;
    return true;
}

// The draft is added before the grid row is filled, because showStandardRow reads it. Ending on
// the item column makes the click open the item cell with its list button.
void frm室数据输入New::appendStandardRow()
{
    standardRows_.emplace_back();
    const int row = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(row + 1);
    showStandardRow(row);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(ColItem);
    MSFlexGrid1_Click();
    Command4->setText(kCancelAddRow);
}

void frm室数据输入New::Command4_Click()
{
    if (!CanEdit) return;
    RunHandler([this] {
        if (Command4->text() == kAddRow) {
            appendStandardRow();
            return;
        }
        // Cancelling takes the last row off both the grid and the drafts, which is where
        // appendStandardRow puts a new one. With a header and one row, the grid is cut back to the
        // header instead.
        const int rows = MSFlexGrid1->rows();
        if (rows == 2) MSFlexGrid1->setRows(1);
        else if (rows > 2) MSFlexGrid1->removeItem(rows - 1);
        if (!standardRows_.empty()) standardRows_.pop_back();
        hideCellEditor();
        Command4->setText(kAddRow);
    });
}

// Saves the grid's current row. A missing item and a blank or zero amount are refused alike,
// before anything is written.
void frm室数据输入New::Command5_Click()
{
    if (!CanEdit) return;
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        RoomStandardDraft* standard = standardAt(row);
        if (!standard || !standard->amount || standard->amount->isZero() || standard->itemCode.isEmpty()) {
            MsgBox("请输入数据");
            return;
        }
        const Money amount = *standard->amount;
        if (!standard->id) {
            if (Command4->text() != kCancelAddRow) return;
            // A new standard belongs to the room that is loaded, never to another entry of the list.
            const qint64 roomId = loadedRoomId();
            if (roomId == 0) {
                MsgBox("请输入数据");
                return;
            }
            // Keeping the new id in the draft makes the next save of this row an update instead of
            // a second insert.
            standard->id = InsertRoomStandard(db(), roomId, standard->itemCode, amount);
            showStandardRow(row);
        } else {
            UpdateRoomStandardAmount(db(), *standard->id, amount);
        }
        hideCellEditor();
        Command6->setEnabled(false);
        // After an insert a further blank row opens, so several standards can be entered in turn.
        // This comes last because adding a draft may move the vector's contents and leave the
        // pointer above dangling.
        if (Command4->text() == kCancelAddRow) appendStandardRow();
    });
}

// Rows without an id are ignored here. The question text and the id are read before the erase,
// which invalidates the pointer to the draft.
void frm室数据输入New::Command6_Click()
{
    if (!CanEdit) return;
    RunHandler([this] {
        const int row = MSFlexGrid1->row();
        const RoomStandardDraft* standard = standardAt(row);
        if (!standard || !standard->id) return;
        const QString question = QStringLiteral("是否要删除") + standard->itemEntry + QStringLiteral("收费标准?");
        if (MsgBox(question, vb::vbYesNo | vb::vbExclamation) == vb::vbNo) return;
        DeleteRoomStandard(db(), *standard->id);
        standardRows_.erase(standardRows_.begin() + (row - 1));
        if (MSFlexGrid1->rows() == 2) {
            MSFlexGrid1->setRows(1);
        } else {
            MSFlexGrid1->removeItem(row);
            // The rows below have moved up and need new numbers: after row 2 of 4 is deleted, the
            // former rows 3 and 4 are numbered 2 and 3.
            for (int r = row; r < MSFlexGrid1->rows(); ++r) MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
        }
        Command6->setEnabled(false);
    });
}

void frm室数据输入New::Command7_Click()
{
    RunHandler([this] {
        if (!List2->isHidden()) {
            List2->hide();
            return;
        }
        if (MSFlexGrid1->rows() <= 1 || MSFlexGrid1->row() < 1) return;
        // Nothing chosen yet, so that picking the entry taken last time counts again.
        List2->setListIndex(-1);
        const QRect cell = CellRectIn(*MSFlexGrid1, MSFlexGrid1->row(), MSFlexGrid1->col(), *List2->parentWidget());
        const int listHeight = List2->height();
        const int below = cell.y() + cell.height();
        // The list opens below the cell unless it would reach the frame's bottom. In a frame 300
        // high with a list of 120, a cell at 200 with height 20 would need 340, so the list goes
        // above it, at 80.
        const int top = below + listHeight >= Frame3->height() ? cell.y() - listHeight : below;
        List2->setGeometry(cell.x(), top, cell.width(), listHeight);
        List2->show();
        List2->raise();
    });
}

void frm室数据输入New::List2_Click()
{
    // The index -1, which Command7_Click sets before showing the list, ends here without touching
    // a row.
    const int index = List2->ListIndex();
    if (index < 0 || index >= int(chargeItems_.size())) return;
    RunHandler([this, index] {
        const int row = MSFlexGrid1->row();
        RoomStandardDraft* standard = standardAt(row);
        if (!standard || standard->id) return;   // a stored standard keeps its item
        const data::reference::ChargeItem& item = chargeItems_[size_t(index)];
        Text2->setText(item.entry());
        standard->chooseItem(item);
        showStandardRow(row);
        // Moving to the amount and repeating the click closes the list and its button and opens
        // the amount editor, so the user can type on.
        MSFlexGrid1->setCol(ColAmount);
        MSFlexGrid1_Click();
    });
}

void frm室数据输入New::Combo2_Click()
{
    if (!Combo2->isEnabled() || !CanEdit) return;
    const int index = Combo2->ListIndex();
    if (index < 0) return;
    RunHandler([this, index] {
        if (index == 0) {
            lblGradedInfo->clear();
            return;
        }
        // Entry 0 is "无", so entry 1 stands for gradedStandards_[0].
        const GradedStandard& standard = gradedStandards_[size_t(index - 1)];
        const auto amount = GradedMonthlyAmount(Text1[4]->text(), standard.rate, standard.precision);
        gradedAmount_ = amount ? amount->format(*PrecisionDecimals(standard.precision)) : QString();
        lblGradedInfo->setText(GradedStandardInfoLine(standard, gradedAmount_));
        // While a new room is being entered there is no room to give the standard to.
        const qint64 roomId = loadedRoomId();
        // The computed amount is stored by itself only for a loaded room with no standards listed;
        // otherwise the choice just refreshes the information line. Listing again afterwards gives
        // the new row its id.
        if (roomId == 0 || !amount || !standardRows_.empty()) return;
        InsertRoomStandard(db(), roomId, standard.itemCode, *amount);
        listStandards(roomId, false);
    });
}
