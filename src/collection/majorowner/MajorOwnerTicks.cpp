// The receivable list: its listing from the conditions, the ticks (click, Ctrl range, tick-all)
// and the selected total.
#include "collection/majorowner/frm大业主收款处理.h"
#include "platform/FlexGrid.h"

#include "receivables/ClaimedRowText.h"
#include "collection/frontdesk/DebitHeldText.h"
#include "platform/Clock.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

namespace {

constexpr VbColor kDueBackColor = vbRgb(249, 243, 214);
constexpr int kRemarkCol = 8;

// Takes the code in front of the first blank, so "073 公寓照明电费" gives "073".
QString motFirstWord(const QString& text) { return text.section(u' ', 0, 0); }

} // namespace

// Grid row r stands for entry r - 1 of the draft. The test for row 1 comes first, because the
// header row would otherwise turn into a huge unsigned index.
bool frm大业主收款处理::IsSelectedRow(int row) const { return row >= 1 && draft_.isTicked(size_t(row - 1)); }

// Changes the tick in the draft and its picture in the grid together, so the two cannot drift
// apart. Rows outside the list are ignored. The total is not recounted here; callers do that once
// after their last change.
void frm大业主收款处理::setRowMark(int row, bool selected)
{
    if (row < 1 || size_t(row - 1) >= draft_.ticked.size()) return;
    // A row a debit order holds is never ticked, however the tick comes.
    selected = selected && !draft_.isHeld(size_t(row - 1));
    draft_.ticked[size_t(row - 1)] = selected;
    MSFlexGrid1->setCellPicture(row, 1, (selected ? Image2 : Image1)->pixmap());
    MSFlexGrid1->setCellPictureAlignment(row, 1, flex::AlignCenterCenter);
}

Money frm大业主收款处理::SelectedTotal() const { return draft_.selectedTotal(); }

// Shows the ticked total and lets the user go on to the receipt only while it is not zero. It has
// to follow every change of ticks or list.
void frm大业主收款处理::recountSelected()
{
    const Money total = SelectedTotal();
    Label1[2]->setText(total.toString());
    Command17->setEnabled(!total.isZero());
}

std::vector<amount_matching::ListedRow> frm大业主收款处理::ListedRows() const { return draft_.listedRows(); }

// Checks the conditions, reads the receivables and rebuilds grid, ticks and totals. reportTaken
// also calls it to refresh the list after a refused posting.
void frm大业主收款处理::Command12_Click()
{
    const QString office = OfficeCodeOf(Combo3->Text());
    if (Check1[1]->isChecked() && Text2[1]->text().isEmpty()) {
        MsgBox(QStringLiteral("请选择房屋性质"));
        return;
    }
    // The item is required without a check box of its own, because the receipt line is later built
    // from that single item.
    if (Text2[3]->text().isEmpty()) {
        MsgBox(QStringLiteral("请选择收费项目"));
        return;
    }
    if (Check1[2]->isChecked() && Text2[2]->text().isEmpty()) {
        MsgBox(QStringLiteral("输入截止年月"));
        return;
    }
    WaitCursor wait;
    RunHandler([&] {
        major_owner::ListConditions c;
        c.officeCode = office;
        c.itemCode = motFirstWord(Text2[3]->text());
        // A text counts only while its box is ticked; otherwise the condition stays unset, even if
        // something is written there.
        if (Check1[0]->isChecked()) c.ownerName = Text2[0]->text();
        if (Check1[1]->isChecked()) c.houseNature = motFirstWord(Text2[1]->text());
        if (Check1[2]->isChecked()) c.cutOffMonth = Text2[2]->text();
        // The draft is filled before the grid, since setRowMark ignores rows for which the draft
        // has no tick entry. The reference below looks straight into the draft, so the list must
        // not be replaced while it is in use.
        draft_.setListed(major_owner::MajorOwnerReceivables(db(), c));
        const std::vector<major_owner::ListedReceivable>& rows = draft_.listed;

        const QString currentMonth = Today().toString(QStringLiteral("yyyyMM"));
        FlexGrid& g = *MSFlexGrid1;
        g.setRedraw(false);
        FillGridFromQuery(g, int(rows.size()), [&rows](int i) {
            const major_owner::ListedReceivable& l = rows[size_t(i)];
            // The order follows the grid's 14 columns: the amount in column 6, the remark in
            // column 8 and the receivable id in the last, which Form_Load gives no width.
            return QStringList{QString::number(i + 1), QString(), l.address, l.name, l.itemName, l.month, l.amountText,
                               l.account, l.parkingText, l.parkingKey, QString::number(l.householdId), l.houseNature,
                               l.itemCode, QString::number(l.receivableId)};
        });
        Money listTotal;
        const bool dueOnly = Check1[3]->isChecked();
        for (size_t i = 0; i < rows.size(); ++i) {
            const int r = int(i) + 1;
            listTotal += rows[i].amount.value_or(Money());
            // Months are yyyyMM text of equal length, so comparing text compares time: "202409"
            // comes before "202410". A row without a month does not count as due.
            const bool due = !rows[i].month.isEmpty() && rows[i].month <= currentMonth;
            // In 202410 a row for 202411 starts ticked while Check1[3] is off and unticked while
            // it is on. Held rows stay unticked either way, because setRowMark refuses them.
            setRowMark(r, due || !dueOnly);
            if (due)
                for (int c = 1; c < g.cols(); ++c) g.setCellBackColor(r, c, kDueBackColor);
            // When a row has both a debit order and a claim, the debit order is the one shown.
            const QString held = rows[i].debitOrder ? DebitHeldMark(*rows[i].debitOrder)
                                 : rows[i].claim     ? data::claims::ClaimedMark(*rows[i].claim)
                                                     : QString();
            if (!held.isEmpty()) {
                // The mark goes in front of the remark so that the text already in the cell is
                // kept.
                g.setTextMatrix(r, kRemarkCol, held + g.textMatrix(r, kRemarkCol));
                for (int c = 0; c < g.cols(); ++c) g.setCellForeColor(r, c, kDebitHeldTextColor);
            }
        }
        // Widths only grow, from one listing to the next too; the hidden columns stay hidden.
        GrowColumnWidthsToCells(g, windowTextMeasure(*this), 90, 0, 9, 1, g.rows() - 1);
        // Leaves the header as current row, so no receivable is current until the user clicks one;
        // the click handlers ignore rows below 1.
        g.setRow(0);
        g.setCol(1);
        g.setRedraw(true);
        PlaceTickAll();
        Label1[9]->setText(listTotal.toString());
        // Remembers the item that was really listed. The text box will not do, since
        // Command2_Click empties it while the old list is still showing.
        draft_.listedItem = Text2[3]->text();
        Label1[0]->setProperty("tag", draft_.listedItem);
        recountSelected();
        Picture3->hide();
    });
}

// Centres the tick-all mark on the header cell of the tick column. A listing can change the column
// widths, so it is placed again after each one.
void frm大业主收款处理::PlaceTickAll()
{
    const QRect header = MSFlexGrid1->cellRect(0, 1);
    Picture7->adjustSize();
    Picture7->move(header.left() + (header.width() - Picture7->width()) / 2, header.top() + (header.height() - Picture7->height()) / 2);
    Picture7->raise();
}

// Turns the tick of the clicked row over and recounts. A held row gets a message naming the reason
// and stays unticked.
void frm大业主收款处理::MSFlexGrid1_Click()
{
    if (dropNextClick_) {
        dropNextClick_ = false;
        return;
    }
    if (MSFlexGrid1->rows() <= 1) return;
    const int row = MSFlexGrid1->row();
    if (row < 1) return;
    MSFlexGrid1->setCol(1);
    if (draft_.isHeld(size_t(row - 1))) {
        const major_owner::ListedReceivable& l = draft_.listed[size_t(row - 1)];
        // Without a debit order the claim is dereferenced, so isHeld may be true only for rows
        // that have one of the two.
        MsgBox(l.debitOrder ? DebitHeldRefusal(*l.debitOrder, QStringLiteral("收款")) : ClaimedRefusal(*l.claim, QStringLiteral("收款")),
               vb::vbInformation, QStringLiteral("系统提示"));
        return;
    }
    // The current rate follows the item of the row clicked last.
    if (size_t(row - 1) < draft_.listed.size()) mTaxRate = 查找当前税率(draft_.listed[size_t(row - 1)].itemCode);
    setRowMark(row, !IsSelectedRow(row));
    recountSelected();
}

// Ctrl with a press ticks the rows from below the lowest ticked one down to just above the pressed
// row. The click that follows ticks the pressed row and recounts. With row 4 ticked last and row 8
// pressed, rows 5 to 7 are ticked here and row 8 by the click.
void frm大业主收款处理::MSFlexGrid1_MouseDown(Qt::KeyboardModifiers modifiers)
{
    if (modifiers != Qt::ControlModifier || MSFlexGrid1->rows() <= 1) return;
    RunHandler([this] {
        MSFlexGrid1->setCol(1);
        const int pressed = MSFlexGrid1->row();
        if (pressed < 1 || IsSelectedRow(pressed)) return;
        // Searches from the bottom for the lowest ticked row; with nothing ticked the range starts
        // at row 1.
        int start = 1;
        for (int r = MSFlexGrid1->rows() - 1; r >= 1; --r)
            if (IsSelectedRow(r)) {
                start = r + 1;
                break;
            }
        if (pressed < start) {
            MsgBox(QStringLiteral("请按照顺序从上向下选择应收帐款！"), vb::vbInformation);
            // The click that follows the message must not tick the row.
            dropNextClick_ = true;
            return;
        }
        // The pressed row comes directly after the ticked ones, so there is nothing to fill and
        // the click does the rest.
        if (pressed == start) return;
        MSFlexGrid1->setRedraw(false);
        for (int r = start; r < pressed; ++r) setRowMark(r, true);
        MSFlexGrid1->setRow(pressed);
        MSFlexGrid1->setCol(1);
        MSFlexGrid1->setRedraw(true);
    });
}

void frm大业主收款处理::Picture7_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    // The state lives in the picture itself. cacheKey is equal only for pixmaps sharing the same
    // image, so a header showing Image1 means tick all, and a header showing another picture means
    // untick all.
    const bool tick = Picture7->pixmap().cacheKey() == Image1->pixmap().cacheKey();
    Picture7->setPixmap((tick ? Image2 : Image1)->pixmap());
    MSFlexGrid1->setRedraw(false);
    // Held rows stay unticked here too, because setRowMark has the last word.
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) setRowMark(r, tick);
    MSFlexGrid1->setRedraw(true);
    recountSelected();
}
