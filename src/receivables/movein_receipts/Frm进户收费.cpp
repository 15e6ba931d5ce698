/*
 * Keeps the charges of one move-in request as a list of lines, shows them in a grid and stores,
 * deletes or prints them. The list is the source and the grid is redrawn from it, so grid row r
 * stands for list entry r - 1. One text box floats over the current cell, and a value enters the
 * list when Enter is pressed there, after which the editor moves on to the next column. Charges
 * come from the database when the request is loaded, from a predefined list, or from typing in
 * adding mode. Paid lines are shown but can be neither edited, stored nor deleted.
 */
#include "receivables/movein_receipts/Frm进户收费.h"

#include "data/receivables/MoveInReceivables.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/grid/CellEditor.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/db/Locks.h"
#include "platform/report/ReportEngine.h"
#include "platform/Paths.h"
#include "receivables/NoticePrint.h"
#include "receivables/OpenReceivables.h"
#include "receivables/movein_receipts/MoveInStatement.h"
#include "shell/CurrentUser.h"
#include "shell/MergedBillHandOff.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

using namespace movein;
using namespace data::receivables;

namespace {

// These two captions of Command1 also hold the window's mode: adding() compares the button's text
// with kAdding, so changing the caption elsewhere switches the mode.
const QString kBrowsing = QStringLiteral("新增");
const QString kAdding = QStringLiteral("取消新增");
constexpr VbColor kPaidColour = vbRgb(220, 232, 210);

// The amount is taken from the formatted cells, so a report shows it as the grid does. The row
// number 0 is a filler, since only the amount cell is read.
TakenLine takenLine(const MoveInLine& line) { return {line.item, QString(), MoveInLineCells(line, 0)[Frm进户收费::ColAmount]}; }

} // namespace

Frm进户收费::Frm进户收费(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("进户收费");
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    Label1[0] = named(new QLabel("进户收费", this), "Label1", 0);
    Label1[12] = named(new QLabel("合计金额", this), "Label1", 12);
    Combo1 = named(new ComboBox(this), "Combo1");
    Grid3 = named(new FlexGrid(this), "Grid3");
    Grid3->setCols(ColumnCount);
    Grid3->setRows(2);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(1);
    // The sign before each heading sets the column's alignment: < left, > right and ^ centred.
    Grid3->setFormatString("<序  |<项目                |>数量      |>单价      |>金额        |<科目名称        |<科目编号  "
                           "|^票据类型|<票据编号    |");
    // The lists, buttons and text box are children of the grid, so cell rectangles in grid
    // coordinates place them directly.
    List1 = named(new ListBox(Grid3), "List1");
    List2 = named(new ListBox(Grid3), "List2");
    List2->AddItem("发票");
    List2->AddItem("收据");
    Command7 = named(new QPushButton("…", Grid3), "Command7");
    Command8 = named(new QPushButton("…", Grid3), "Command8");
    Text2 = named(new QLineEdit(Grid3), "Text2");
    Text2->setStyleSheet(QStringLiteral("background-color: rgb(230, 228, 254);"));
    Text2->installEventFilter(this);
    Text1 = named(new QLineEdit("0", this), "Text1");
    Text1->setAlignment(Qt::AlignRight);
    Command1 = named(new QPushButton(kBrowsing, this), "Command1");
    Command2 = named(new QPushButton("确定", this), "Command2");
    Command3 = named(new QPushButton("删除", this), "Command3");
    Command9 = named(new QPushButton("收款确定", this), "Command9");
    Command4 = named(new QPushButton("清单打印", this), "Command4");
    Command5 = named(new QPushButton("票据打印", this), "Command5");
    Command6 = named(new QPushButton("关闭", this), "Command6");

    form::column(this, {form::row({Label1[0], {Combo1, 1}}),
                        {Grid3, 1},
                        form::row({form::stretch, Label1[12], Text1}),
                        form::row({Command1, Command2, Command3, Command9, Command4, Command5, Command6})});
    form::setStartingSize(*this, {760, 480}, true);

    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, Command7, Command8, Text2}) w->hide();
    for (QPushButton* b : {Command2, Command3, Command4, Command5, Command9}) b->setEnabled(false);

    Combo1->Click = [this] { Combo1_Click(); };
    Grid3->Click = [this] { Grid3_Click(); };
    List1->Click = [this] { List1_Click(); };
    List2->Click = [this] { List2_Click(); };
    // The text box is placed once over a cell and does not follow scrolling, so any scroll hides
    // it before it can lie over the wrong cell.
    for (QScrollBar* bar : {Grid3->view()->horizontalScrollBar(), Grid3->view()->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, Text2, &QWidget::hide);
    form::onClicks({{Command1, [this] { Command1_Click(); }}, {Command7, [this] { Command7_Click(); }},
                    {Command8, [this] { Command8_Click(); }}, {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}, {Command4, [this] { Command4_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    Form_Load();
}

void Frm进户收费::Form_Load() { Grid3->setColWidth(ColId, 0); }

void Frm进户收费::prepare(const MoveInChargesRequest& request)
{
    request_ = request;
    // A window already shown loads again for the new request; a new one loads at its first showing.
    if (shown_) Form_Activate();
}

// Show events can come more than once in a window's life, so shown_ limits the first load to one.
// The request must be handed to prepare before the window is shown, because loading refuses an
// empty one.
void Frm进户收费::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    Form_Activate();
}

bool Frm进户收费::adding() const { return Command1->text() == kAdding; }

// Row 0 is the heading and counts as unpaid, as does a row beyond the list, so callers that index
// lines_ check the range themselves.
bool Frm进户收费::isPaidRow(int row) const { return row >= 1 && row <= int(lines_.size()) && lines_[size_t(row - 1)].paid; }

// Redraws the whole grid from lines_: three lines give four rows with the heading. The cursor's
// cell is read first and put back afterwards, unless its row has gone because the list became
// shorter.
void Frm进户收费::showLines()
{
    const int row = Grid3->row(), col = Grid3->col();
    Grid3->setRows(1);
    Grid3->setRows(int(lines_.size()) + 1);
    for (int r = 1; r < Grid3->rows(); ++r) {
        const MoveInLine& line = lines_[size_t(r - 1)];
        const QStringList cells = MoveInLineCells(line, r);
        for (int c = 0; c < ColumnCount; ++c) Grid3->setTextMatrix(r, c, cells[c]);
        if (line.paid)
            for (int c = ColItem; c <= ColReceiptNumber; ++c) Grid3->setCellBackColor(r, c, kPaidColour);
    }
    if (row < Grid3->rows()) Grid3->setRow(row);
    Grid3->setCol(col);
}

void Frm进户收费::appendLine(const MoveInLine& line)
{
    lines_.push_back(line);
    showLines();
    // The cursor goes to the new line, so a following openEditor works on it. This must come after
    // showLines, which puts the cursor back where it was.
    Grid3->setRow(Grid3->rows() - 1);
}

// Replaces the list with what the database holds, so lines not yet stored are lost. One unpaid row
// is enough to enable Command9, and one row without an invoice number enables both print buttons;
// nothing here disables them again.
void Frm进户收费::loadStoredRows()
{
    lines_.clear();
    for (const MoveInReceivable& m : MoveInReceivablesOf(db(), request_.ZH_ID)) {
        lines_.push_back(StoredMoveInLine(m));
        if (!m.paid()) Command9->setEnabled(true);
        if (m.invoiceNumber.isEmpty()) {
            Command4->setEnabled(true);
            Command5->setEnabled(true);
        }
    }
    showLines();
}

void Frm进户收费::Form_Activate()
{
    RunHandler([this] {
        // A request without a ZH_ID stops with error 13 before any list is cleared.
        if (request_.ZH_ID == 0) throw NumberedError(13, StandardErrorDescription(13));
        Combo1->Clear();
        lists_ = MoveInListsOf(db(), request_.officeCode);
        // Combo1 and List1 are filled in the order of lists_ and items_, because the click
        // handlers use the chosen row as an index into them. Sorting either control would pick the
        // wrong entry.
        for (const MoveInList& list : lists_) Combo1->AddItem(list.entry());
        List1->Clear();
        using namespace data::reference;
        items_ = ChargeItems(db(), {true, {QStringLiteral("进户收费")}, true, ListOrder::ById});
        for (const ChargeItem& item : items_) List1->AddItem(item.entry());
        loadStoredRows();
        if (Grid3->rows() > 1) {
            Command2->setEnabled(true);
            Command3->setEnabled(true);
        }
    });
}

void Frm进户收费::Combo1_Click() { 调用(); }

// Adds the chosen list's items after the lines already there, so choosing a list twice adds its
// items twice.
void Frm进户收费::调用()
{
    RunHandler([this] {
        const int entry = Combo1->ListIndex();
        if (entry < 0 || entry >= int(lists_.size())) return;
        // If the second of three items fails, the first stays complete, the second stays with its
        // item only and the third is not reached. The error then goes on to RunHandler, and the
        // total is not renewed.
        for (const MoveInListItem& item : MoveInListItems(db(), lists_[size_t(entry)].code)) {
            try {
                appendLine(ListedMoveInLine(item, request_.areaText));
            } catch (const NumberedError&) {
                // The item that stops the list stays as far as it got: numbered, with its item.
                MoveInLine begun;
                begun.finished = true;
                begun.item = item.entry();
                appendLine(begun);
                throw;
            }
        }
        Text1->setText(金额合计());
    });
}

QString Frm进户收费::金额合计() const { return MoveInLinesTotal(lines_).toString(); }

// The same button starts and cancels adding. Starting appends an empty line and opens its first
// cell.
void Frm进户收费::Command1_Click()
{
    RunHandler([this] {
        if (!adding()) {
            appendLine({});
            Grid3->setCol(ColItem);
            Text2->clear();
            // The caption must change before openEditor, which asks adding() how to treat the row.
            Command1->setText(kAdding);
            Command2->setEnabled(true);
            Command3->setEnabled(false);
            openEditor();
            return;
        }
        // Cancelling drops the line still being typed. A line becomes finished with its receipt
        // kind, so completed lines stay.
        if (!lines_.empty() && !lines_.back().finished) {
            lines_.pop_back();
            showLines();
        }
        for (QWidget* w : std::initializer_list<QWidget*>{Text2, List1, List2, Command7, Command8}) w->hide();
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        Command1->setText(kBrowsing);
    });
}

void Frm进户收费::Grid3_Click() { RunHandler([this] { openEditor(); }); }

// Opens the editor over the cursor's cell, after moving the cursor to a column that can be edited.
// A paid row returns with the editors hidden and Command3 off, so it can be neither changed nor
// deleted from here.
void Frm进户收费::openEditor()
{
    if (Grid3->rows() <= 1) return;
    for (QWidget* w : std::initializer_list<QWidget*>{List1, Text2, Command7, Command8}) w->hide();
    Command3->setEnabled(false);
    const int row = Grid3->row();
    if (isPaidRow(row)) return;
    int col = Grid3->col();
    // Account, receipt number and ID cells are not typed into, so a click on one of them edits the
    // amount instead; a click left of the item edits the item.
    if (col == ColAccount || col == ColAccountCode || col == ColReceiptNumber || col == ColId) col = ColAmount;
    if (col < ColItem) col = ColItem;
    Grid3->setCol(col);
    if (!adding()) {
        Command3->setEnabled(true);
        // Clicking an earlier row while adding ends the adding and drops the last line. The
        // clicked row lies above it, so its number is still right after the redraw.
        Command2->setEnabled(true);
    } else if (row < Grid3->rows() - 1) {
        lines_.pop_back();
        showLines();
        Command1->setText(kBrowsing);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    }
    Text2->setText(Grid3->textMatrix(row, col));
    PlaceEditorOverCell(*Grid3, row, col, *Text2);
    Text2->show();
    Text2->raise();
    // Item and receipt kind come from a list, so the text box is read-only there and the button
    // beside it takes the focus. Enter still works in the read-only box and takes the chosen text.
    if (col == ColItem || col == ColReceipt) {
        QPushButton& button = col == ColItem ? *Command7 : *Command8;
        Text2->setReadOnly(true);
        placeButtonInCell(button);
        button.show();
        button.raise();
        button.setFocus();
    } else {
        Text2->setReadOnly(false);
        Text2->setFocus();
        Text2->selectAll();
    }
}

// The button is a square at the cell's right edge. QRect::right() is the last pixel inside, hence
// the + 1: with right at 219 and a height of 20 the button covers 200 to 219.
void Frm进户收费::placeButtonInCell(QPushButton& button)
{
    const QRect cell = CellRectIn(*Grid3, Grid3->row(), Grid3->col(), *Grid3);
    const int side = cell.height();
    button.setGeometry(cell.right() - side + 1, cell.top(), side, side);
}

void Frm进户收费::placeList(ListBox& list)
{
    const QRect cell = CellRectIn(*Grid3, Grid3->row(), Grid3->col(), *Grid3);
    const int height = list.height();
    // The list opens below the cell if it fits into the grid, otherwise above. In a grid 300 high,
    // a cell from 230 to 249 and a list of 80 would reach 330, so the list starts at 150.
    const int top = cell.bottom() + 1 + height <= Grid3->height() ? cell.bottom() + 1 : cell.top() - height;
    list.setGeometry(cell.left(), top, cell.width(), height);
}

void Frm进户收费::Command7_Click()
{
    if (List1->isVisible()) {
        List1->hide();
        return;
    }
    placeList(*List1);
    List1->show();
    List1->raise();
}

void Frm进户收费::Command8_Click()
{
    if (List2->isVisible()) {
        List2->hide();
        return;
    }
    placeList(*List2);
    List2->show();
    List2->raise();
}

// The account goes into the line at once, while the item's text waits in the text box until Enter
// is pressed there. That is why the focus returns to the text box at the end.
void Frm进户收费::List1_Click()
{
    const int entry = List1->ListIndex();
    if (entry < 0 || entry >= int(items_.size())) return;
    Text2->setText(List1->List(entry));
    List1->hide();
    const data::reference::ChargeItem& item = items_[size_t(entry)];
    const int row = Grid3->row();
    if (row >= 1 && row <= int(lines_.size())) {
        MoveInLine& line = lines_[size_t(row - 1)];
        // An item without an account name empties the field, so the name of an item chosen earlier
        // does not remain.
        line.accountName = item.accountName.value_or(QString());
        line.accountCode = item.account;
        showLines();
    }
    Text2->setFocus();
}

void Frm进户收费::List2_Click()
{
    if (List2->ListIndex() < 0) return;
    // The choice goes only into the text box; the line takes it, and becomes finished, when Enter
    // follows.
    Text2->setText(List2->List(List2->ListIndex()));
    List2->hide();
    Text2->setFocus();
}

// Passes Enter and printable characters to Text2_KeyPress, while arrows, Backspace and the like go
// straight to the text box. A character set to 0 is swallowed. Enter is swallowed in every case,
// since the dialog would otherwise use it to press its default button.
bool Frm进户收费::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text2 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter || (!key->text().isEmpty() && key->text().at(0).isPrint())) {
            int ascii = enter ? 13 : key->text().at(0).unicode();
            Text2_KeyPress(ascii);
            return ascii == 0 || enter;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Works in twips and only widens: a text of 1200 in a column of 1000 gives 1290, and a shorter
// text leaves the width alone.
void Frm进户收费::widenColumnFor(int col, const QString& text)
{
    const int needed = int(ScreenTextWidthTwips(font(), text)) + 90;
    if (needed > Grid3->colWidth(col)) Grid3->setColWidth(col, needed);
}

// Typed characters are filtered in the quantity column alone; the other figures are checked when
// Enter is pressed. Enter stores the cell in its line, redraws the grid and opens the next cell.
void Frm进户收费::Text2_KeyPress(int& keyAscii)
{
    RunHandler([this, &keyAscii] {
        const int col = Grid3->col();
        if (keyAscii != 13) {
            if (col == ColQuantity) keyAscii = DecimalKeyFilter(keyAscii, Text2->text());
            return;
        }
        keyAscii = 0;
        const int row = Grid3->row();
        if (row < 1 || row > int(lines_.size())) return;
        // This reference points into lines_ and ends with the next appendLine, which may move the
        // entries, so the line must be complete before that call.
        MoveInLine& line = lines_[size_t(row - 1)];
        const QString text = Text2->text();
        // A figure is taken where it is typed; one refused leaves the line and the editor as they were.
        if (col == ColQuantity || col == ColPrice || col == ColAmount) {
            const bool amount = col == ColAmount;
            if (!TakeTypedMoveInFigure(col == ColQuantity ? QStringLiteral("数量") : amount ? QStringLiteral("金额") : QStringLiteral("单价"),
                                       text, amount ? kMoveInAmountDecimals : kMoveInFigureDecimals,
                                       col == ColQuantity ? line.quantity : amount ? line.amount : line.unitPrice)) {
                Text2->setFocus();
                Text2->selectAll();
                return;
            }
        }
        if (col == ColItem) line.item = text;
        // A new quantity or unit price prices the line again; an amount typed directly is kept as
        // typed.
        if (col == ColQuantity || col == ColPrice) PriceMoveInLine(line);
        if (col == ColReceipt) {
            line.receiptKind = text;
            // Only finished lines are stored, so a line still without its receipt kind is passed
            // over by Command2_Click.
            line.finished = true;
        }
        showLines();
        // The path runs item, quantity, unit price, amount, and each step is col + 1, so these
        // columns must stay next to each other. From the amount it jumps over the account columns
        // to the receipt kind.
        if (col >= ColItem && col <= ColPrice) {
            widenColumnFor(col, Grid3->textMatrix(row, col));
            Grid3->setCol(col + 1);
            openEditor();
        } else if (col == ColAmount) {
            Grid3->setCol(ColReceipt);
            openEditor();
        } else if (col == ColReceipt) {
            // Editing an existing line ends here; in adding mode the next empty line follows at
            // once, so entry can go on by keyboard.
            if (!adding()) {
                for (QWidget* w : std::initializer_list<QWidget*>{Text2, List2, Command8}) w->hide();
                return;
            }
            appendLine({});
            Grid3->setCol(ColItem);
            openEditor();
        }
    });
}

// Stores the finished, unpaid lines in one call. On success the lines keep their new IDs; if some
// rows were taken meanwhile, they are reported and the list is read again.
void Frm进户收费::Command2_Click()
{
    RunHandler([this] {
        // Every line is read as numbers first: a bad one stops the store before anything is written.
        std::vector<size_t> stored;
        std::vector<MoveInReceivableRow> rows;
        for (size_t i = 0; i < lines_.size(); ++i) {
            if (lines_[i].paid || !lines_[i].finished) continue;
            rows.push_back(MoveInRowOfLine(lines_[i]));
            stored.push_back(i);
        }
        const MoveInStoreResult result =
            StoreMoveInReceivables(db(), request_.ZH_ID, Today().toString(QStringLiteral("yyyyMM")), rows);
        if (!result.taken.empty()) {
            std::vector<TakenLine> taken;
            // The names are gathered before loadStoredRows, which replaces the lines that the
            // remembered positions refer to.
            for (size_t i = 0; i < rows.size(); ++i)
                if (std::find(result.taken.begin(), result.taken.end(), rows[i].id) != result.taken.end())
                    taken.push_back(takenLine(lines_[stored[i]]));
            ReportTakenReceivables(taken);
            loadStoredRows();
            return;
        }
        // The ID marks the line as stored, and Command3_Click needs it to delete the row.
        for (size_t i = 0; i < stored.size(); ++i) lines_[stored[i]].storedId = result.ids[i];
        showLines();
        Command3->setEnabled(false);
        for (QPushButton* b : {Command4, Command5, Command9}) b->setEnabled(true);
    });
}

void Frm进户收费::Command3_Click()
{
    RunHandler([this] {
        const int row = Grid3->row();
        if (row < 1 || row > int(lines_.size()) || isPaidRow(row)) return;
        const MoveInLine& line = lines_[size_t(row - 1)];
        if (MsgBox("是否要删除" + line.item + "?", vb::vbYesNo | vb::vbExclamation) != vb::vbYes) return;
        // A line never stored has no row to delete.
        if (line.storedId == 0) throw NumberedError(13, StandardErrorDescription(13));
        // The database row goes first, and the line leaves the list only if that worked. Otherwise
        // the line is reported while it still exists, and the list is read again.
        if (!DeleteMoveInReceivable(db(), line.storedId)) {
            ReportTakenReceivables({takenLine(line)});
            loadStoredRows();
            return;
        }
        if (lines_.size() > 1) {
            // Grid rows count from 1 and entries from 0, so row 3 removes entry 2.
            lines_.erase(lines_.begin() + (row - 1));
            // Renumbering completes an unfinished line too.
            for (MoveInLine& l : lines_) l.finished = true;
        } else {
            // Deleting the last line leaves one empty line in adding mode, so the grid keeps a row
            // to type into.
            lines_.assign(1, MoveInLine());
            Command1->setText(kAdding);
            Command3->setEnabled(false);
        }
        showLines();
        Text2->hide();
        Text1->setText(金额合计());
    });
}

// Builds a view for this request and runs the report on it. The suffix is settled at the first
// print and kept in runSuffix_, so later prints from this window use the same view name.
void Frm进户收费::Command4_Click()
{
    RunHandler([this] {
        // Without the run's work-table suffix each workstation takes one of its own, so two never
        // rebuild one view under each other's report.
        if (gWorkTableSuffix.isEmpty() && runSuffix_.isEmpty()) {
            // The notices' form, with a number no other window has claimed: two windows of one post
            // printing in the same second still get views of their own.
            Transaction claim(db());
            // The claim has a transaction of its own and is committed before the view is made, so
            // the number stays used even if the report fails.
            const qint64 n = locks::ClaimCounter(db(), QStringLiteral("进户收费清单视图"));
            claim.commit();
            runSuffix_ = NoticeWorkTableSuffix(db(), currentUser().gPostCode, Now()) + u'_' + QString::number(n);
        }
        // The run's own suffix takes precedence; runSuffix_ is filled only when there is none.
        const QString view = MoveInStatementViewName(gWorkTableSuffix.isEmpty() ? runSuffix_ : gWorkTableSuffix);
        CreateMoveInStatementView(db(), view, request_.officeCode, request_.ZH_ID);
        RunReport(db(), MoveInStatementJob(view, programFolder()), Printer());
    });
}

void Frm进户收费::Command6_Click() { UnloadWindow(*this); }
