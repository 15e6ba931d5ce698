// The charge grid of the renovation registration: its lines, marks and per-line values, the
// in-grid editing of a new line and its drop-down lists.
#include "data/receipts/OpenBooks.h"
#include "data/receipts/ReceiptData.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/grid/CellEditor.h"
#include "register/renovation/frm装修登记.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {


// Rounds for the cell only, a half going away from zero; the line's own quantity keeps the digits
// it was loaded with.
QString renoTwoPlaces(const Decimal& d) { return Money::fromDecimal(d, Money::Decimals, Rounding::HalfAwayFromZero).toString(); }

} // namespace

// The frame tells a stored line (grey) from a new one (blue), and a tick tells that it is printed
// or to be printed. Print is a red tick in a blue frame, Printed a grey tick in a grey frame;
// Saved and NotPrinted are empty frames that differ in colour alone.
QPixmap frm装修登记::markPicture(renovation::LineMark mark)
{
    QPixmap picture(13, 12);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const bool stored = mark == renovation::LineMark::Printed || mark == renovation::LineMark::Saved;
    p.setPen(QPen(stored ? QColor(128, 128, 128) : QColor(0, 0, 255), 1));
    p.drawRect(0, 0, 11, 10);
    if (mark == renovation::LineMark::Print || mark == renovation::LineMark::Printed) {
        p.setPen(QPen(mark == renovation::LineMark::Print ? QColor(255, 0, 0) : QColor(128, 128, 128), 2));
        p.drawPolyline(QPolygon({QPoint(2, 5), QPoint(5, 8), QPoint(10, 2)}));
    }
    return picture;
}

// The last grid row is the blank line being filled in. A line counts as complete once another row
// follows it, which is why the handlers compare a row with this one.
int frm装修登记::entryRow() const { return MSFlexGrid1->rows() - 1; }

renovation::LineMark frm装修登记::markOf(int row) const
{
    // A row without values, such as -1 or one past the end, reads as NotPrinted instead of
    // indexing out of range.
    return row >= 0 && size_t(row) < mLines.size() ? mLines[size_t(row)].mark : renovation::LineMark::NotPrinted;
}

// The row must already have its entry in mLines, because there is no range check here. The value
// and the picture change together, so the grid cannot show a mark other than the one markOf
// returns.
void frm装修登记::setMark(int row, renovation::LineMark mark)
{
    mLines[size_t(row)].mark = mark;
    MSFlexGrid1->setCellPicture(row, renovation::kMarkCol, markPicture(mark));
    MSFlexGrid1->setCellPictureAlignment(row, renovation::kMarkCol, 4);
}

void frm装修登记::appendEntryLine()
{
    const int row = MSFlexGrid1->rows();
    MSFlexGrid1->setRows(row + 1);
    // Grown together with the grid, and before setMark, which indexes the new entry.
    mLines.resize(size_t(row + 1));
    mLines[size_t(row)] = {};
    setMark(row, renovation::LineMark::NotPrinted);
}

// Rebuilds the grid and mLines from the database, dropping any line not stored yet. With no
// registration (id 0) only the header and one entry line remain.
void frm装修登记::fillGrid()
{
    FlexGrid& g = *MSFlexGrid1;
    g.setColWidth(renovation::kFinishedCol, 0);
    g.setColWidth(renovation::kIdCol, 0);
    g.setRows(1);
    // The header row gets an unused entry, so that a grid row number indexes mLines directly.
    mLines.assign(1, {});
    if (registrationId > 0) {
        const std::vector<renovation::ChargeLine> lines = renovation::LinesOf(db(), registrationId);
        g.setRedraw(false);
        for (const renovation::ChargeLine& l : lines) {
            const int row = g.rows();
            g.setRows(row + 1);
            // Added before the setters below, which look the row up in mLines. The reference stays
            // valid within this pass because nothing else is appended until the next one.
            RenovationLineValues& values = mLines.emplace_back();
            values.itemCode = l.itemCode;
            values.printFlag = l.printed;
            values.quantity = l.quantity;
            values.unitPrice = {l.unitPrice, AmountFault::None};
            values.amount = {l.amount, AmountFault::None};
            g.setTextMatrix(row, 0, QString::number(row));
            setLineText(row, 1, l.item);
            setLineText(row, 2, l.account);
            g.setTextMatrix(row, 3, renoTwoPlaces(l.quantity));
            g.setTextMatrix(row, 4, l.unitPrice.toString());
            g.setTextMatrix(row, 5, l.amount.toString());
            setLineText(row, 6, l.receiptType);
            setMark(row, l.printed ? renovation::LineMark::Printed : renovation::LineMark::Saved);
            setLineText(row, renovation::kBookCol, l.book);
            setLineText(row, renovation::kNumberCol, l.number);
            g.setTextMatrix(row, renovation::kFinishedCol, l.finished ? QStringLiteral("OK") : QString());
            // A nonzero id is what makes MSFlexGrid1_Click treat the line as read-only and
            // Command8_Click refuse to delete it.
            setStoredId(row, l.id);
        }
        g.setRedraw(true);
    }
    appendEntryLine();
    g.setRow(entryRow());
    g.setCol(0);
    fitColumns();
}

// Columns other than the five named here reach only the cell. Columns 3 to 5 keep parsed figures,
// so whoever writes those cells must also set quantity, unitPrice or amount.
void frm装修登记::setLineText(int row, int col, const QString& text)
{
    RenovationLineValues& l = mLines[size_t(row)];
    if (col == 1) l.item = text;
    else if (col == 2) l.account = text;
    else if (col == 6) l.receiptType = text;
    else if (col == renovation::kBookCol) l.book = text;
    else if (col == renovation::kNumberCol) l.number = text;
    MSFlexGrid1->setTextMatrix(row, col, text);
}

void frm装修登记::setStoredId(int row, qint64 id)
{
    mLines[size_t(row)].storedId = id;
    MSFlexGrid1->setTextMatrix(row, renovation::kIdCol, QString::number(id));
}

void frm装修登记::fitColumns() { GrowColumnWidthsIn(*MSFlexGrid1, windowTextMeasure(*this), 120, 1, renovation::kNumberCol); }

// The editors float over the grid and act on its current cell, so they have to go whenever the
// grid scrolls, another cell is clicked or a row is removed.
void frm装修登记::hideEditors()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Text2, List1, List2, List3, List4, Command7, Command11, Command12, Command13})
        w->hide();
}

void frm装修登记::placeDropButton(QToolButton& button)
{
    const QRect cell = MSFlexGrid1->cellRect(MSFlexGrid1->row(), MSFlexGrid1->col());
    const int side = cell.height();
    // QRect::right() is the last pixel inside the cell, hence the + 1: a cell spanning 100 to 179
    // with a height of 20 puts the button at 160 to 179.
    button.setGeometry(cell.right() - side + 1, cell.top(), side, side);
    button.show();
    button.raise();
    button.setFocus();
}

void frm装修登记::showDropList(ListBox& list, bool rightAligned)
{
    // A second press of the drop button closes the list again.
    if (list.isVisible()) {
        list.hide();
        return;
    }
    const QRect cell = CellRectIn(*MSFlexGrid1, MSFlexGrid1->row(), MSFlexGrid1->col(), *this);
    const int width = rightAligned ? list.width() : cell.width();
    const int left = rightAligned ? cell.right() + 1 - width : cell.left();
    // Room for eight entries. An empty list has no row to measure and gives -1, so the minimum of
    // 16 applies and the height is 16 * 8 + 4 = 132.
    list.setGeometry(left, cell.bottom() + 1, width, std::max(list.sizeHintForRow(0), 16) * 8 + 4);
    // Nothing chosen while it opens, so that picking the entry of the line before counts too.
    {
        const QSignalBlocker quiet(&list);
        list.setCurrentRow(-1);
    }
    list.show();
    list.raise();
}

void frm装修登记::Command7_Click() { showDropList(*List1, false); }
void frm装修登记::Command11_Click() { showDropList(*List2, true); }
void frm装修登记::Command12_Click() { showDropList(*List3, false); }
void frm装修登记::Command13_Click() { showDropList(*List4, false); }

void frm装修登记::MSFlexGrid1_Scroll() { hideEditors(); }

// Opens whatever editor suits the current cell. Other handlers call it too, after setRow and
// setCol, to move the entry on to a cell, so it must work from the grid's position alone.
void frm装修登记::MSFlexGrid1_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    hideEditors();
    const int row = g.row();
    const int col = g.col();
    if (row < 1 || row > entryRow()) return;
    // A stored line can be refunded but not edited or deleted: the whole row is selected and no
    // editor opens.
    if (row < entryRow() && mLines[size_t(row)].storedId != 0) {
        Command8->setEnabled(false);
        Command10->setEnabled(true);
        g.setCol(0);
        g.setColSel(g.cols() - 1);
        return;
    }
    if (row < entryRow()) {
        Command8->setEnabled(true);
        Command10->setEnabled(false);
    }
    RenovationLineValues& line = mLines[size_t(row)];
    if (col >= 1 && col <= 5) {
        Text2->setText(g.textMatrix(row, col));
        PlaceEditorOverCell(g, row, col, *Text2);
        Text2->show();
        Text2->raise();
        Text2->setFocus();
    }
    if (col == 1) placeDropButton(*Command7);
    if (col == 6) placeDropButton(*Command11);
    // Taken before the mark changes. An automatic number belongs to a custom format and survives
    // ticking and unticking, while a book and number picked by hand do not survive ticking.
    const bool automatic = mLines[size_t(row)].number == renovation::kAutoNumber;
    // A line already issued keeps its mark, since its receipt exists and only the storing is still
    // to come.
    if (col == renovation::kMarkCol && line.issuedWay == std::nullopt) {
        if (line.mark == renovation::LineMark::NotPrinted) {
            setMark(row, renovation::LineMark::Print);
            line.printFlag = true;
            if (!automatic) {
                setLineText(row, renovation::kBookCol, QString());
                setLineText(row, renovation::kNumberCol, QString());
            }
            // With a receipt type chosen, ticking completes the entry line, so a new one follows.
            // Without a type it stays the entry line, and List2_Click appends the next one.
            if (row == entryRow() && !mLines[size_t(row)].receiptType.isEmpty()) {
                // Growing mLines can move its elements and leave `line` dangling. The tests after
                // this block check col first, which still holds kMarkCol, so they never reach
                // `line`.
                appendEntryLine();
                g.setRow(entryRow());
                g.setCol(1);
                Command8->setEnabled(false);
                Command10->setEnabled(false);
            }
        } else if (line.mark == renovation::LineMark::Print) {
            setMark(row, renovation::LineMark::NotPrinted);
            line.printFlag = false;
        }
    }
    if (col == renovation::kBookCol && !automatic && !line.printFlag) placeDropButton(*Command12);
    if (col == renovation::kNumberCol && !automatic && !line.printFlag) {
        if (!mLines[size_t(row)].book.isEmpty())
            placeDropButton(*Command13);
        else
            MsgBox(QStringLiteral("请选择票据簿编号"));
    }
}

// Writes to the grid's current cell, so the row and column must be set before the editor's text
// is. An unreadable price or amount is kept with its fault and reported later by figureRefused, so
// typing is not interrupted.
void frm装修登记::Text2_Change()
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (row < 1 || row > entryRow() || col < 1 || col > 5) return;
    const QString typed = Text2->text();
    if (col <= 2) {
        setLineText(row, col, typed);
        return;
    }
    MSFlexGrid1->setTextMatrix(row, col, typed);
    RenovationLineValues& line = mLines[size_t(row)];
    if (col == 3) line.quantity = ReadGridQuantity(typed);
    if (col == 4) line.unitPrice = ReadGridAmount(typed);
    if (col == 5) line.amount = ReadGridAmount(typed);
}

// Any column but 4 is taken as the amount. A refusal puts the user back in the offending cell with
// its text selected.
bool frm装修登记::figureRefused(int row, int col, bool zeroRefused)
{
    const TypedAmount& typed = col == 4 ? mLines[size_t(row)].unitPrice : mLines[size_t(row)].amount;
    QString message;
    if (!typed.value)
        message = TypedAmountMessage(col == 4 ? QStringLiteral("单价") : QStringLiteral("金额"), MSFlexGrid1->textMatrix(row, col),
                                     typed.fault, 2);
    // A receipt line of nothing would take a receipt number for 0.00.
    else if (zeroRefused && *typed.value == Money())
        message = QStringLiteral("第%1行的金额为0，不能开具票据！").arg(row);
    if (message.isEmpty()) return false;
    MsgBox(message, vb::vbInformation);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    MSFlexGrid1_Click();
    Text2->selectAll();
    return true;
}

void frm装修登记::Text2_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    RenovationLineValues& line = mLines[size_t(row)];
    if ((g.col() == 4 || g.col() == 5) && figureRefused(row, g.col(), false)) return;
    // The price has a value here, as figureRefused has just accepted it. A quantity of 2.5 at 3.33
    // gives 8.325, stored as 8.33. A price of 0 leaves the amount alone, so a sum can be typed
    // without a price.
    if (g.col() == 4 && *line.unitPrice.value != Money()) {
        const Money amount = line.unitPrice.value->times(line.quantity, 2, Rounding::HalfAwayFromZero);
        line.amount = {amount, AmountFault::None};
        g.setTextMatrix(row, 5, amount.toString());
    }
    fitColumns();
    // The amount is written before this move, because the click loads the editor from the cell.
    // Enter on column 5 ends at column 6, which shows the receipt type button.
    if (g.col() < 6) {
        g.setCol(g.col() + 1);
        MSFlexGrid1_Click();
    }
}

void frm装修登记::List1_Click()
{
    const int i = List1->ListIndex();
    if (i < 0) return;
    const int row = MSFlexGrid1->row();
    setLineText(row, 1, List1->List(i));
    setLineText(row, 2, mItemSubjectCodes[size_t(i)]);
    // The code arrays run parallel to List1, so they must be filled in the same order as its
    // entries.
    mLines[size_t(row)].itemCode = mItemCodes[size_t(i)];
    Text2->setText(List1->List(i));
    List1->hide();
    Text2->setFocus();
}

// A custom format (item data 2) numbers itself: its prefix becomes the book and the number is
// automatic. Other types need a print program to be printed, or a book and number picked by hand.
void frm装修登记::List2_Click()
{
    const int i = List2->ListIndex();
    if (i < 0) return;
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    RenovationLineValues& line = mLines[size_t(row)];
    const QString type = List2->List(i);
    setLineText(row, 6, type);
    const bool custom = List2->ItemData(i).toInt() == 2;
    if (!custom) {
        line.taxNumbered = true;
        line.printProgram = 查找打印软件(type);
        setLineText(row, renovation::kBookCol, QString());
        setLineText(row, renovation::kNumberCol, QString());
    } else {
        line.taxNumbered = false;
        line.printProgram = type;
        setLineText(row, renovation::kBookCol, mFormatPrefixes[size_t(i)]);
        setLineText(row, renovation::kNumberCol, renovation::kAutoNumber);
    }
    // Without a program the line cannot be printed, so the mark and the flag are withdrawn before
    // the flag decides the next step below.
    if (line.printProgram.isEmpty()) {
        setMark(row, renovation::LineMark::NotPrinted);
        line.printFlag = false;
        MsgBox(QStringLiteral("您没有设置") + type + QStringLiteral("的打印系统，只能选择不打印票据方式"));
    }
    List2->hide();
    // A custom or printed line needs nothing more, so entry moves to a blank line. A tax type that
    // is not to be printed falls through to the choice of a book. The return after appendEntryLine
    // also keeps `line` from being used once mLines has grown.
    if (row == entryRow()) {
        if (custom || line.printFlag) {
            appendEntryLine();
            g.setRow(entryRow());
            g.setCol(1);
            MSFlexGrid1_Click();
            return;
        }
    } else if (!line.printProgram.isEmpty() && line.printFlag) {
        g.setRow(entryRow());
        g.setCol(1);
        MSFlexGrid1_Click();
        return;
    }
    票据簿列表(row);
    g.setCol(renovation::kBookCol);
    MSFlexGrid1_Click();
}

// Clears first, so no books of the previous type remain. The code is the text before the first
// space: "01 ABC" looks up "01".
void frm装修登记::票据簿列表(int row)
{
    List3->Clear();
    if (!mLines[size_t(row)].taxNumbered) return;
    const QString code = mLines[size_t(row)].receiptType.section(' ', 0, 0);
    RunHandler([&] {
        for (const QString& book : data::receipts::OpenBooksOfType(db(), currentUser().gDeptCode, code)) List3->AddItem(book);
    });
}

QString frm装修登记::查找打印软件(const QString& receiptType)
{
    QString program;
    RunHandler([&] { program = renovation::PrintProgramOf(db(), currentUser().gDeptCode, receiptType.section(' ', 0, 0)); });
    return program;
}

void frm装修登记::List3_Click()
{
    const int i = List3->ListIndex();
    if (i < 0) return;
    const QString book = List3->List(i);
    setLineText(MSFlexGrid1->row(), renovation::kBookCol, book);
    List3->hide();
    List4->Clear();
    mFreeNumberIds.clear();
    RunHandler([&] {
        // Each number and its id are added as a pair, because List4_Click uses the list position
        // to find the id.
        for (const data::receipts::FreeReceipt& r : data::receipts::LoadFreeReceipts(db(), book)) {
            List4->AddItem(r.number);
            mFreeNumberIds.push_back(r.id);
        }
    });
}

void frm装修登记::List4_Click()
{
    const int i = List4->ListIndex();
    if (i < 0) return;
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    setLineText(row, renovation::kNumberCol, List4->List(i));
    mLines[size_t(row)].receiptId = mFreeNumberIds[size_t(i)];
    List4->hide();
    if (row < entryRow()) {
        g.setRow(entryRow());
        g.setCol(1);
        MSFlexGrid1_Click();
        return;
    }
    // The finished line stays selected, and only now does it lie above the entry line, as
    // Command8_Click requires, so deleting it can be enabled.
    appendEntryLine();
    g.setRow(row);
    g.setCol(1);
    Command8->setEnabled(true);
}

void frm装修登记::Command8_Click()
{
    FlexGrid& g = *MSFlexGrid1;
    const int row = g.row();
    if (row < 1 || row >= entryRow() || mLines[size_t(row)].storedId != 0) return;
    hideEditors();
    g.removeItem(row);
    // Must accompany removeItem: otherwise every later row would read the values of the line
    // before it. Removing row 3 turns row 4 into row 3 in both, and the loop then renumbers from
    // there.
    mLines.erase(mLines.begin() + row);
    for (int r = row; r <= entryRow(); ++r) g.setTextMatrix(r, 0, QString::number(r));
}
