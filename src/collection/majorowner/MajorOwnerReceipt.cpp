// The receipt line made from the selected total, its editing, and the checks of "收款确定".
#include "collection/majorowner/frm大业主收款处理.h"
#include "platform/FlexGrid.h"

#include "collection/posting/LineFigures.h"
#include "data/reference/ClosedPeriods.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "shell/Globals.h"

namespace {

// Text1(1) the line's amount, Text1(3) its tax, Text1(2) the difference.
void morTotals(frm大业主收款处理& w, int row)
{
    const Money amount = vbValMoney(w.MSFlexGrid2->textMatrix(row, 5));
    const Money tax = vbValMoney(w.MSFlexGrid2->textMatrix(row, 7));
    w.Text1[1]->setText(amount.toString());
    w.Text1[3]->setText(tax.toString());
    w.Text1[2]->setText((amount - tax).toString());
}

// Columns 14 and 15 from the line's unit price and amount at the current rate.
void morNetFigures(frm大业主收款处理& w, int row)
{
    FlexGrid& g = *w.MSFlexGrid2;
    const Decimal net = receipt_lines::NetUnitPrice(vbValMoney(g.textMatrix(row, 4)), w.mTaxRate);
    g.setTextMatrix(row, 14, receipt_lines::FormatNetUnitPrice(net));
    g.setTextMatrix(row, 15, receipt_lines::LineNetAmount(vbValMoney(g.textMatrix(row, 5)), vbValMoney(g.textMatrix(row, 7))).toString());
}

} // namespace

void frm大业主收款处理::票据明细生成()
{
    FlexGrid& g = *MSFlexGrid2;
    g.setRows(1);
    g.setRows(2);
    g.setRow(1);
    const QString item = Label1[0]->property("tag").toString();
    const QString code = item.section(u' ', 0, 0);
    // The whole name after the code, blanks inside it kept.
    const QString name = item.section(u' ', 1);
    const QString total = Label1[2]->text();
    g.setTextMatrix(1, 0, name);
    g.setTextMatrix(1, 3, QStringLiteral("1"));
    g.setTextMatrix(1, 4, total);
    g.setTextMatrix(1, 5, total);
    mTaxRate = 查找当前税率(code);
    g.setTextMatrix(1, 6, receipt_lines::FormatTaxRate(mTaxRate));
    g.setTextMatrix(1, 9, mItemAccount);
    g.setTextMatrix(1, 12, mDeviceItemCode);
    g.setTextMatrix(1, 13, mDeviceItemName);
    const Decimal net = receipt_lines::NetUnitPrice(vbValMoney(total), mTaxRate);
    const Money tax = receipt_lines::LineTax(mTaxRate, 1, net);
    g.setTextMatrix(1, 14, receipt_lines::FormatNetUnitPrice(net));
    g.setTextMatrix(1, 15, receipt_lines::LineNetAmount(vbValMoney(total), tax).toString());
    g.setTextMatrix(1, 7, tax.toString());
    g.setCellBackColor(1, 8, vbRgb(255, 0, 0));
    g.setRowData(1, 1);
    g.setTextMatrix(1, 10, code);
    g.setTextMatrix(1, 11, mTaxableAccount);
    morTotals(*this, 1);
    GrowColumnWidthsToCells(g, windowTextMeasure(*this), 180, 0, 9, 1, 1);
}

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

void frm大业主收款处理::Text4_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    FlexGrid& g = *MSFlexGrid2;
    const int row = g.row();
    const int col = g.col();
    if (row < 1 || row >= g.rows()) return;
    g.setTextMatrix(row, col, Text4->text());
    if (col == 4 || col == 5) {
        if (col == 4) {
            const Money amount = vbValMoney(g.textMatrix(row, 4))
                                     .times(Decimal(vbValMoney(g.textMatrix(row, 3))), 2, Rounding::HalfAwayFromZero);
            g.setTextMatrix(row, 5, amount.toString());
        } else {
            g.setTextMatrix(row, 4, Text4->text());
        }
        mTaxRate = 查找当前税率(g.textMatrix(row, 10));
        增值税计算(row);
        g.setTextMatrix(row, 11, mTaxableAccount);
        // The net figures follow the edit, so the invoice screen gets what the line now says.
        morNetFigures(*this, row);
        morTotals(*this, row);
    }
    Text4->hide();
}

void frm大业主收款处理::Text1_LostFocus(int index)
{
    if (index != 1) return;
    const QString text = Text1[1]->text();
    if (text.isEmpty() || Decimal::parse(text.trimmed())) return;
    MsgBox(QStringLiteral("只能输入金额"), vb::vbInformation | vb::vbYesNo);
    Text1[1]->clear();
}

void frm大业主收款处理::Command1_Click()
{
    RunHandler(
        [this] {
            if (MSFlexGrid2->rows() <= 1) {
                MsgBox(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"), vb::vbInformation);
                return;
            }
            if (data::reference::DepartmentClosedOnOrAfter(db(), mOfficeDeptCode, DTPicker1->date().toString(QStringLiteral("yyyy-MM-dd")))) {
                MsgBox(QStringLiteral("该月已封帐,不能收款!"), vb::vbInformation);
                return;
            }
            if (Combo1->ListIndex() < 0) {
                MsgBox(QStringLiteral("请选择收款方式!"), vb::vbInformation);
                return;
            }
            const bool noRecord = Combo2->ListIndex() == Combo2->ListCount() - 1;
            if (Text5[0]->text().isEmpty() && !noRecord) {
                MsgBox(QStringLiteral("请输入付款人"));
                return;
            }
            Command7->setEnabled(true);
            if (SelectedTotal() == vbValMoney(Text1[1]->text())) {
                Option1[0]->setChecked(true);
                Picture4->setEnabled(false);
            } else {
                for (QRadioButton* o : {Option1[0], Option1[1], Option1[2], Option2[0], Option2[1]}) {
                    o->setAutoExclusive(false);
                    o->setChecked(false);
                    o->setAutoExclusive(true);
                }
                Option2[0]->setEnabled(false);
                Option2[1]->setEnabled(false);
                for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Command2),
                                   static_cast<QWidget*>(Command17)})
                    w->setEnabled(false);
            }
            Picture5->show();
            Picture5->raise();
        },
        ErrorBox::descriptionOnly());
}
