// The receipt exchange's lines of a new receipt (taken over from the old receipt, edited in
// place, deleted) and the checks before a confirmation.
#include "platform/FlexGrid.h"
#include "receipts/exchange/frm票据调换处理.h"

#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"
#include "receipts/LineFigures.h"

#include <QKeyEvent>

using namespace receipt_exchange;

namespace {

constexpr VbColor kRxLineAccountColour = vbRgb(230, 210, 240);

void rxNotice(const QString& text) { MsgBox(text, vb::vbInformation, "系统提示"); }

} // namespace

bool frm票据调换处理::showsStoredReceipt() const { return Command3Tag <= int(MSFlexGrid3.size()); }

bool frm票据调换处理::refusedAsIssued()
{
    if (!showsStoredReceipt() || Command3Tag < 1 || !MSFlexGrid3[size_t(Command3Tag - 1)].issued) return false;
    Text5->hide();
    rxNotice("该票据已开具，不能修改！");
    return true;
}

void frm票据调换处理::applyTaxLookup(int row)
{
    CurrentTaxRate = 查找当前税率(MSFlexGrid2->textMatrix(row, 11));
    MSFlexGrid2->setTextMatrix(row, 10, CurrentTaxableSubject);
    MSFlexGrid2->setTextMatrix(row, 12, CurrentTaxItemCode);
    MSFlexGrid2->setTextMatrix(row, 13, CurrentTaxItemName);
}

void frm票据调换处理::priceNetFigures(int row)
{
    // Net amount and tax from the six-place net unit price as the cell shows it.
    const Decimal quantity = receipt_lines::LeadingDecimal(MSFlexGrid2->textMatrix(row, 3));
    const Decimal net = receipt_lines::LeadingDecimal(MSFlexGrid2->textMatrix(row, 14));
    MSFlexGrid2->setTextMatrix(row, 15, Money::fromDecimal(quantity.times(net, 8, Rounding::HalfAwayFromZero), 2,
                                                           Rounding::HalfAwayFromZero)
                                            .format(2));
    MSFlexGrid2->setTextMatrix(row, 7, receipt_lines::LineTax(CurrentTaxRate, quantity, net).format(2));
}

void frm票据调换处理::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->rows() <= 1) return;
    if (Combo2->Text().contains("专用发票")) {
        rxNotice("软件目前暂不支持【增值税专用发票】换票处理！");
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{List1, List2, List3}) w->hide();
    const int from = MSFlexGrid1->row();
    if (from < 1) return;
    std::array<QString, 16> old;
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) old[size_t(c)] = MSFlexGrid1->textMatrix(from, c);
    if (Combo4->ListIndex() < 0) {
        rxNotice("请先确定新票据的票据类型");
        return;
    }
    if (refusedAsIssued()) return;
    int row = 0;
    if (MSFlexGrid2->rows() == 1) {
        MSFlexGrid2->setRows(2);
        row = 1;
    } else {
        for (int r = 1; r < MSFlexGrid2->rows(); ++r)
            if (MSFlexGrid2->textMatrix(r, 4) == old[4] && MSFlexGrid2->textMatrix(r, 1) == old[1] && MSFlexGrid2->textMatrix(r, 0) == old[0]) {
                MSFlexGrid2->setRow(r);
                MSFlexGrid2->setCol(1);
                MSFlexGrid2_Click();
                return;
            }
        if (MSFlexGrid2->rows() - 1 >= Combo1Tag) {
            rxNotice("【" + Combo4->Text() + "】类票据最多可输入" + QString::number(Combo1Tag) + "行，请新建一张票据");
            return;
        }
        row = MSFlexGrid2->rows();
        MSFlexGrid2->setRows(row + 1);
    }
    MSFlexGrid2->setRow(row);
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) MSFlexGrid2->setTextMatrix(row, c, old[size_t(c)]);
    MSFlexGrid2->setCellBackColor(row, 9, kRxLineAccountColour);
    MSFlexGrid2->setCellBackColor(row, 10, kRxLineAccountColour);
    applyTaxLookup(row);
    MSFlexGrid2->setTextMatrix(
        row, 14, receipt_lines::FormatNetUnitPrice(receipt_lines::NetUnitPrice(vbValMoney(old[4]), CurrentTaxRate)));
    priceNetFigures(row);
    showReceiptTotals();
    MSFlexGrid2->setCol(1);
    MSFlexGrid2_Click();
}

void frm票据调换处理::MSFlexGrid2_Click()
{
    Text5->hide();
    Text5->raise();
    if (Combo2->Text().contains("普通发票") && Check5->isChecked()) return;
    if (MSFlexGrid2->rows() <= 1) return;
    const int col = MSFlexGrid2->col();
    if (col < 1 || col > 3) return;
    if (refusedAsIssued()) return;
    const int row = std::max(1, MSFlexGrid2->row());
    Text5->setText(MSFlexGrid2->textMatrix(row, col));
    PlaceEditorOverCell(*MSFlexGrid2, row, col, *Text5);
    Text5->show();
    Text5->raise();
    Text5->selectAll();
    Text5->setFocus();
}

void frm票据调换处理::MSFlexGrid2_Scroll() { Text5->hide(); }

void frm票据调换处理::Text5_KeyPress(int& keyAscii)
{
    const int col = MSFlexGrid2->col();
    if (keyAscii != 13) {
        if (col == 3) keyAscii = DecimalKeyFilter(keyAscii, Text5->text());
        return;
    }
    const int row = MSFlexGrid2->row();
    if (row < 1 || row >= MSFlexGrid2->rows() || col < 1 || col > 3) return;
    MSFlexGrid2->setTextMatrix(row, col, Text5->text());
    if (col == 3) {
        const Decimal quantity = receipt_lines::LeadingDecimal(MSFlexGrid2->textMatrix(row, 3));
        MSFlexGrid2->setTextMatrix(row, 5, vbValMoney(MSFlexGrid2->textMatrix(row, 4)).times(quantity, 2, Rounding::HalfAwayFromZero).format(2));
        applyTaxLookup(row);
        priceNetFigures(row);
        showReceiptTotals();
        Text5->hide();
    } else {
        MSFlexGrid2->setCol(col + 1);
        MSFlexGrid2_Click();
    }
    if (showsStoredReceipt()) 修改票据数据(Command3Tag);
}

void frm票据调换处理::Command7_Click()
{
    const int lines = MSFlexGrid2->rows() - 1;
    if (lines < 1) {
        rxNotice("无票据项目行可删除!");
        return;
    }
    if (lines == 1) {
        rxNotice("每张票据至少有一个项目，不能删除这一行");
        return;
    }
    if (refusedAsIssued()) return;
    const int row = std::max(1, MSFlexGrid2->row());
    if (MsgBox("确认要删除【" + MSFlexGrid2->textMatrix(row, 0) + "】这一行吗?", vb::vbExclamation | vb::vbYesNo, "系统提示") != vb::vbYes)
        return;
    MSFlexGrid2->removeItem(row);
    showReceiptTotals();
    if (showsStoredReceipt()) 修改票据数据(Command3Tag);
    Text5->hide();
}

void frm票据调换处理::Command8_Click()
{
    if (MSFlexGrid2->rows() <= 1) {
        rxNotice("没有票据可删除!");
        return;
    }
    if (refusedAsIssued()) return;
    if (MsgBox("确认要删除第 " + QString::number(Command3Tag) + " 张票据吗?", vb::vbExclamation | vb::vbYesNo, AppTitle()) != vb::vbYes)
        return;
    const int k = Command3Tag;
    if (k <= int(MSFlexGrid3.size())) MSFlexGrid3.erase(MSFlexGrid3.begin() + (k - 1));
    const int s = int(MSFlexGrid3.size());
    if (k <= s) {
        显示数据(k);
    } else if (s >= 1) {
        Command3Tag = s;
        显示数据(s);
    } else {
        Command3Tag = 1;
        MSFlexGrid2->setRows(1);
        for (int i : {7, 19, 24, 9, 20, 25}) Text3[size_t(i)]->clear();
    }
    if (s >= 1) showStoreTotals();
    Text5->hide();
}

bool frm票据调换处理::eventFilterText5(QKeyEvent* key)
{
    int code = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) code = 13;
    else if (key->key() == Qt::Key_Backspace) code = 8;
    else if (!key->text().isEmpty() && key->text().at(0).isPrint()) code = key->text().at(0).unicode();
    if (code == 0) return false;
    int kept = code;
    Text5_KeyPress(kept);
    // Enter commits here; a key the filter drops goes no further.
    return code == 13 || kept == 0;
}

// ---- The checks before a confirmation ----

bool frm票据调换处理::金额核对()
{
    std::vector<NewReceiptLine> oldLines;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        NewReceiptLine line;
        line[0] = MSFlexGrid1->textMatrix(r, 0);
        line[5] = MSFlexGrid1->textMatrix(r, 5);
        oldLines.push_back(line);
    }
    const AmountMismatch m = CompareItemAmounts(oldLines, MSFlexGrid3);
    if (m.kind == AmountMismatch::Missing) rxNotice("新票据中没有找到 " + m.item + " 这个收费项目，请核对!");
    if (m.kind == AmountMismatch::Differs) rxNotice(m.item + " 的新票据金额合计与原票据的金额不符，请核对!");
    return m.kind == AmountMismatch::None;
}

bool frm票据调换处理::票据核对()
{
    for (const NewReceiptEntry& e : MSFlexGrid3)
        if (e.number == Text6->text() && e.book == Combo3->Text()) {
            rxNotice("负票票据与新票据重复，请核对");
            return false;
        }
    return true;
}
