// The receipt exchange's lines of a new receipt (taken over from the old receipt, edited in
// place, deleted) and the checks before a confirmation.
#include "platform/FlexGrid.h"
#include "receipts/exchange/frm票据调换处理.h"

#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/TypedAmount.h"
#include "platform/grid/CellEditor.h"
#include "receipts/LineFigures.h"

#include <QKeyEvent>
#include <algorithm>

using namespace receipt_exchange;

namespace {

constexpr VbColor kRxLineAccountColour = vbRgb(230, 210, 240);

void rxNotice(const QString& text) { MsgBox(text, vb::vbInformation, "系统提示"); }

} // namespace

bool frm票据调换处理::showsStoredReceipt() const { return Command3Tag <= int(MSFlexGrid3.size()); }

bool frm票据调换处理::refusedAsIssued()
{
    // No new receipt changes while an invoice of the run waits for its store.
    if (unsavedInvoiceKept()) {
        Text5->hide();
        return true;
    }
    if (!showsStoredReceipt() || Command3Tag < 1 || !MSFlexGrid3[size_t(Command3Tag - 1)].issued) return false;
    Text5->hide();
    rxNotice("该票据已开具，不能修改！");
    return true;
}

void frm票据调换处理::applyTaxLookup(InvoiceLine& line)
{
    CurrentTaxRate = 查找当前税率(line.收费项目代号);
    line.应税科目 = CurrentTaxableSubject;
    line.SKDH = CurrentTaxItemCode;
    line.SKXM = CurrentTaxItemName;
}

void frm票据调换处理::showNewLines()
{
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(int(NewLines.size()) + 1);
    for (size_t i = 0; i < NewLines.size(); ++i) {
        const int row = int(i) + 1;
        const std::array<QString, 16> cells = NewLineCells(NewLines[i]);
        for (int c = 0; c < 16; ++c) MSFlexGrid2->setTextMatrix(row, c, cells[size_t(c)]);
        MSFlexGrid2->setCellBackColor(row, 9, kRxLineAccountColour);
        MSFlexGrid2->setCellBackColor(row, 10, kRxLineAccountColour);
    }
    MSFlexGrid2->setRedraw(true);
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
    if (from < 1 || !OldReceipt || from > int(OldReceipt->lines.size())) return;
    const OldReceiptLine& old = OldReceipt->lines[size_t(from - 1)];
    if (Combo4->ListIndex() < 0) {
        rxNotice("请先确定新票据的票据类型");
        return;
    }
    if (refusedAsIssued()) return;
    for (size_t i = 0; i < NewLines.size(); ++i)
        if (IsTakenOverFrom(NewLines[i], old)) {
            MSFlexGrid2->setRow(int(i) + 1);
            MSFlexGrid2->setCol(1);
            MSFlexGrid2_Click();
            return;
        }
    if (!NewLines.empty() && int(NewLines.size()) >= Combo1Tag) {
        rxNotice("【" + Combo4->Text() + "】类票据最多可输入" + QString::number(Combo1Tag) + "行，请新建一张票据");
        return;
    }
    InvoiceLine line = TakenOverLine(old);
    applyTaxLookup(line);
    line.不含税单价 = receipt_lines::NetUnitPrice(line.单价.value_or(Money()), CurrentTaxRate);
    PriceNetFigures(line, CurrentTaxRate);
    NewLines.push_back(std::move(line));
    showNewLines();
    MSFlexGrid2->setRow(int(NewLines.size()));
    showReceiptTotals();
    MSFlexGrid2->setCol(1);
    MSFlexGrid2_Click();
}

void frm票据调换处理::MSFlexGrid2_Click()
{
    Text5->hide();
    Text5->raise();
    if (Combo2->Text().contains("普通发票") && Check5->isChecked()) return;
    if (NewLines.empty()) return;
    const int col = MSFlexGrid2->col();
    if (col < 1 || col > 3) return;
    if (refusedAsIssued()) return;
    const int row = std::max(1, MSFlexGrid2->row());
    Text5->setText(NewLineCells(NewLines[size_t(std::min(row, int(NewLines.size())) - 1)])[size_t(col)]);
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
    if (row < 1 || row > int(NewLines.size()) || col < 1 || col > 3) return;
    if (refusedAsIssued()) return;
    InvoiceLine& line = NewLines[size_t(row - 1)];
    if (col == 3) {
        std::optional<Decimal> quantity;
        if (!Text5->text().trimmed().isEmpty()) {
            quantity = Decimal::parse(Text5->text());
            if (!quantity) {
                rxNotice(TypedNumberMessage("数量", Text5->text()));
                return;
            }
        }
        SetLineQuantity(line, quantity);
        applyTaxLookup(line);
        PriceNetFigures(line, CurrentTaxRate);
        showNewLines();
        showReceiptTotals();
        Text5->hide();
    } else {
        (col == 1 ? line.摘要 : line.单位) = Text5->text();
        showNewLines();
        MSFlexGrid2->setCol(col + 1);
        MSFlexGrid2_Click();
    }
    if (showsStoredReceipt()) 修改票据数据(Command3Tag);
}

void frm票据调换处理::Command7_Click()
{
    if (refusedAsIssued()) return;
    const int lines = int(NewLines.size());
    if (lines < 1) {
        rxNotice("无票据项目行可删除!");
        return;
    }
    if (lines == 1) {
        rxNotice("每张票据至少有一个项目，不能删除这一行");
        return;
    }
    const int row = std::clamp(MSFlexGrid2->row(), 1, lines);
    if (MsgBox("确认要删除【" + NewLines[size_t(row - 1)].项目 + "】这一行吗?", vb::vbExclamation | vb::vbYesNo, "系统提示") != vb::vbYes)
        return;
    NewLines.erase(NewLines.begin() + (row - 1));
    showNewLines();
    showReceiptTotals();
    if (showsStoredReceipt()) 修改票据数据(Command3Tag);
    Text5->hide();
}

void frm票据调换处理::Command8_Click()
{
    if (NewLines.empty()) {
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
        NewLines.clear();
        showNewLines();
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
    const AmountMismatch m = CompareItemAmounts(OldReceipt ? OldReceipt->lines : std::vector<OldReceiptLine>{}, MSFlexGrid3);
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
