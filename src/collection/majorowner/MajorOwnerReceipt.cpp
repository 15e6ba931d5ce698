// The receipt line made from the selected total, its editing, and the checks of "收款确定".
#include "collection/majorowner/frm大业主收款处理.h"
#include "platform/FlexGrid.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/TypedAmount.h"
#include "shell/Globals.h"

namespace {

// The line's figures after its amount or unit price changed, at the item's current rate.
void morRefigure(drafts::DraftLine& l, const Decimal& rate)
{
    // The amount includes tax. The tax is worked out first because the net amount is taken from
    // amount and tax, and l.tax must hold a value before it is dereferenced there.
    const Money amount = drafts::FigureMoney(l.amount);
    l.rate = rate;
    l.tax = receipt_lines::VatContained(amount, rate);
    l.netUnitPrice = receipt_lines::NetUnitPrice(drafts::FigureMoney(l.unitPrice), rate);
    l.netAmount = receipt_lines::LineNetAmount(amount, *l.tax);
}

} // namespace

// Replaces all receipt lines by a single one for the ticked total, so earlier edits of the lines
// are lost. It works from draft_.listedItem, the item of the last listing, and not from the text
// box of the conditions.
void frm大业主收款处理::票据明细生成()
{
    const QString item = draft_.listedItem;
    // The code ends at the first blank: "073 公寓照明电费" gives "073", with the rest as the name.
    const QString code = item.section(u' ', 0, 0);
    mTaxRate = 查找当前税率(code);
    drafts::DraftLine l = drafts::PricedLine(draft_.selectedTotal(), mTaxRate);
    // The whole name after the code, blanks inside it kept.
    l.item = item.section(u' ', 1);
    // This account was remembered when the item was picked in TreeView3_NodeClick.
    l.account = mItemAccount;
    l.itemCode = code;
    l.taxAccount = mTaxableAccount;
    l.deviceItemCode = mDeviceItemCode;
    l.deviceItemName = mDeviceItemName;
    draft_.lines = {l};
    // The receipt total is taken from the new line before the display, because ShowReceiptLines
    // writes draft_.receiptAmount into the total box.
    draft_.amountFollowsLines();
    ShowReceiptLines();
    // Showing the lines has put the current row back on the header; row 1 makes the new line
    // current again.
    MSFlexGrid2->setRow(1);
    GrowColumnWidthsToCells(*MSFlexGrid2, windowTextMeasure(*this), 180, 0, 9, 1, 1);
}

// Redraws the grid and the three totals from draft_, so changes belong in the draft first. With no
// receipt amount the total box is left empty and does not show a zero.
void frm大业主收款处理::ShowReceiptLines()
{
    MSFlexGrid2->setRows(1);   // the grid starts afresh: its current row goes back to the header
    drafts::ShowLines(*MSFlexGrid2, draft_.lines);
    const drafts::LineTotals t = drafts::TotalsOf(draft_.lines);
    Text1[1]->setText(draft_.receiptAmount ? draft_.receiptAmount->toString() : QString());
    Text1[3]->setText(t.tax.toString());
    Text1[2]->setText(t.net().toString());
}

// Lays the edit box over the clicked cell. Only unit price (column 4) and amount (column 5) can be
// edited. Hiding the box first means that a click elsewhere drops an entry not confirmed with
// Enter.
void frm大业主收款处理::MSFlexGrid2_Click()
{
    Text4->hide();
    FlexGrid& g = *MSFlexGrid2;
    if (g.rows() <= 1) return;
    if (g.col() != 4 && g.col() != 5) return;
    const QRect cell = g.cellRect(g.row(), g.col());
    Text4->setGeometry(cell);
    Text4->setText(g.textMatrix(g.row(), g.col()));
    Text4->show();
    Text4->raise();
    Text4->setFocus();
    Text4->selectAll();
}

// Takes over the typed figure on Enter. The line is found from the grid's current cell, with grid
// row r standing for lines[r - 1].
void frm大业主收款处理::Text4_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    const int row = MSFlexGrid2->row();
    const int col = MSFlexGrid2->col();
    if (row < 1 || row > int(draft_.lines.size())) return;
    if (col == 4 || col == 5) {
        const auto typed = ReadTypedAmount(col == 4 ? QStringLiteral("单价") : QStringLiteral("金额"), Text4->text());
        // A refused entry leaves before the hide below, so the box stays open with the text for
        // correction.
        if (!typed) return;
        drafts::DraftLine& l = draft_.lines[size_t(row - 1)];
        if (col == 4) {
            l.unitPrice = drafts::MoneyFigure(*typed);
            // A new unit price sets the amount as price times quantity, rounded to cents with
            // halves away from zero; a missing quantity counts as 1. A price of 1.25 with quantity
            // 2.5 makes 3.125 and so 3.13.
            const Decimal quantity = l.quantity.value_or(Decimal(1));
            l.amount = drafts::MoneyFigure(typed->times(quantity, 2, Rounding::HalfAwayFromZero));
        } else {
            l.amount = l.unitPrice = drafts::MoneyFigure(*typed);
        }
        // The rate is looked up again for this line's item, because a click in the receivable list
        // also writes mTaxRate.
        mTaxRate = 查找当前税率(l.itemCode);
        l.deviceItemCode = mDeviceItemCode;
        l.deviceItemName = mDeviceItemName;
        l.taxAccount = mTaxableAccount;
        // The net figures follow the edit, so the invoice screen gets what the line now says.
        morRefigure(l, mTaxRate);
        // The edited line sets the receipt total anew, replacing a total typed by hand.
        draft_.amountFollowsLines();
        ShowReceiptLines();
    }
    Text4->hide();
}

// Keeps draft_.receiptAmount in step with the total box. Empty text means no amount. Text that
// cannot be read is reported, and then box and amount are both cleared, so no older amount remains
// behind the user's back.
void frm大业主收款处理::Text1_LostFocus(int index)
{
    if (index != 1) return;
    const QString text = Text1[1]->text();
    if (text.trimmed().isEmpty()) {
        draft_.receiptAmount.reset();
        return;
    }
    if (const TypedAmount typed = ParseTypedAmount(text); typed.value) {
        draft_.receiptAmount = typed.value;
        return;
    }
    MsgBox(QStringLiteral("只能输入金额"), vb::vbInformation | vb::vbYesNo);
    Text1[1]->clear();
    draft_.receiptAmount.reset();
}

// Checks the receipt data and opens the panel where the matching is chosen; nothing is posted yet.
// Command7_Click carries on from there.
void frm大业主收款处理::Command1_Click()
{
    RunHandler(
        [this] {
            if (draft_.lines.empty()) {
                MsgBox(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"), vb::vbInformation);
                return;
            }
            // The closed period is judged by the payment date in DTPicker1, not by the invoice
            // date in DTPicker2.
            if (data::reference::DepartmentClosedOnOrAfter(db(), mOfficeDeptCode, DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")))) {
                MsgBox(QStringLiteral("该月已封帐,不能收款!"), vb::vbInformation);
                return;
            }
            if (Combo1->ListIndex() < 0) {
                MsgBox(QStringLiteral("请选择收款方式!"), vb::vbInformation);
                return;
            }
            const bool noRecord = Combo2->ListIndex() == Combo2->ListCount() - 1;
            // A payer is required only when a receipt is recorded; the last entry of Combo2 goes
            // through without one.
            if (draft_.payer.payer.isEmpty() && !noRecord) {
                MsgBox(QStringLiteral("请输入付款人"));
                return;
            }
            Command7->setEnabled(true);
            // Equal totals need no correction, so following the list is preselected. With 1200.00
            // ticked and 1000.00 on the receipt, every option starts unchecked and the user has to
            // decide how the difference is spread.
            if (SelectedTotal() == draft_.receiptAmount.value_or(Money())) {
                Option1[0]->setChecked(true);
                Picture4->setEnabled(false);
            } else {
                for (QRadioButton* o : {Option1[0], Option1[1], Option1[2], Option2[0], Option2[1]}) {
                    // Qt does not let the checked button of an exclusive group be unchecked, so
                    // exclusivity is lifted for the moment of clearing.
                    o->setAutoExclusive(false);
                    o->setChecked(false);
                    o->setAutoExclusive(true);
                }
                Option2[0]->setEnabled(false);
                Option2[1]->setEnabled(false);
                // Keeps the ticks and the receipt from changing while the choice is open.
                // Command8_Click and resetAfterPosting enable the controls again.
                for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Command2),
                                   static_cast<QWidget*>(Command17)})
                    w->setEnabled(false);
            }
            Picture5->show();
            Picture5->raise();
        },
        ErrorBox::descriptionOnly());
}
