// The receipt lines built from the selected receivables: receivables of one item and monthly
// amount share a line (of one item whatever the amount for fixed-value receipts), each line
// keeps its amount, tax and net amount, and the panel's totals follow every change.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/posting/LineFigures.h"
#include "collection/posting/LineSummary.h"
#include "platform/GridHelpers.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"

namespace {

// Receivables list columns the lines are built from.
constexpr int kLinesListItem = 2;
constexpr int kLinesListMonth = 3;
constexpr int kLinesListAmount = 4;
constexpr int kLinesListAccount = 5;
constexpr int kLinesListItemCode = 8;
constexpr int kLinesOfReceivables = 1;   // row data of a line made from receivables
constexpr int kLinesCellMargin = 120;    // twips beside a cell's text

Money linesAmount(const FlexGrid& lines, int line, int col) { return vbValMoney(lines.textMatrix(line, col)); }

// The tax and net amount of a line of `quantity` receivables, from its net unit price.
void linesSetTax(FlexGrid& lines, int line, const Decimal& rate, const Decimal& quantity)
{
    using namespace receipt_lines;
    const Money tax = LineTax(rate, quantity, LeadingDecimal(lines.textMatrix(line, NetUnitPriceCol)));
    lines.setTextMatrix(line, TaxCol, tax.toString());
    lines.setTextMatrix(line, NetAmountCol, LineNetAmount(linesAmount(lines, line, AmountCol), tax).toString());
}

void linesRemove(FlexGrid& lines, int line)
{
    // The grid keeps at least one row below its header, so the last line goes by the row count.
    if (lines.rows() > 2) lines.removeItem(line);
    else lines.setRows(1);
}

} // namespace

void ReceiptPosting::connectReceiptLines() {}

bool ReceiptPosting::UpdateReceiptLines(int row, bool add, int& line)
{
    using namespace receipt_lines;
    FlexGrid& lines = *w_.MSFlexGrid2;
    const FlexGrid& list = *w_.MSFlexGrid1;
    const QString item = list.textMatrix(row, kLinesListItem);
    const QString amountText = list.textMatrix(row, kLinesListAmount);
    const Money amount = vbValMoney(amountText);
    const Decimal rate = w_.mCurrentTaxRate;
    const bool fixedValue = w_.Check3->isChecked();

    int found = 0;
    for (int l = 1; l < lines.rows() && !found; ++l)
        if (lines.textMatrix(l, ItemCol) == item && (fixedValue || lines.textMatrix(l, UnitPriceCol) == amountText))
            found = l;

    if (!found && add) {
        if (lines.rows() - 1 >= w_.mReceiptLineLimit) {
            MsgBox("您所选发票只能输入" + QString::number(w_.mReceiptLineLimit) + "个收费项目", vb::vbOKOnly);
            return false;
        }
        const int l = lines.rows();
        lines.setRows(l + 1);
        lines.setRow(l);
        const Decimal netUnitPrice = NetUnitPrice(amount, rate);
        const Money tax = LineTax(rate, 1, netUnitPrice);
        const QString cells[] = {item, list.textMatrix(row, kLinesListMonth), fixedValue ? "无" : "月", "1", amountText,
                                 amountText, FormatTaxRate(rate), tax.toString(), QString(),
                                 list.textMatrix(row, kLinesListAccount), list.textMatrix(row, kLinesListItemCode),
                                 mCurrentTaxAccount, mCurrentDeviceItemCode, mCurrentDeviceItemName,
                                 FormatNetUnitPrice(netUnitPrice), LineNetAmount(amount, tax).toString()};
        for (int c = 0; c <= NetAmountCol; ++c) lines.setTextMatrix(l, c, cells[c]);
        lines.setCellBackColor(l, MarkerCol, vbRgb(255, 0, 0));
        lines.setRowData(l, kLinesOfReceivables);
        line = l;
    } else if (!found) {
        line = 0;
    } else if (fixedValue) {
        // One line per item: the amount grows, the tax stays that of the line's first receivable.
        const Money total = linesAmount(lines, found, AmountCol) + (add ? amount : -amount);
        lines.setTextMatrix(found, AmountCol, total.toString());
        if (add) {
            lines.setTextMatrix(found, SummaryCol,
                                lines.textMatrix(found, SummaryCol) + ',' + list.textMatrix(row, kLinesListMonth));
            lines.setTextMatrix(found, QuantityCol, "1");
            lines.setTextMatrix(found, UnitPriceCol, lines.textMatrix(found, AmountCol));
        } else if (lines.textMatrix(found, UnitPriceCol).isEmpty()) {
            lines.setTextMatrix(found, UnitPriceCol, lines.textMatrix(found, AmountCol));
        }
        if (linesAmount(lines, found, AmountCol).isZero()) {
            linesRemove(lines, found);
        } else {
            const Money tax = linesAmount(lines, found, TaxCol);
            lines.setTextMatrix(found, NetAmountCol, LineNetAmount(linesAmount(lines, found, AmountCol), tax).toString());
        }
        line = 0;
    } else {
        const Decimal quantity = LeadingDecimal(lines.textMatrix(found, QuantityCol)).plus(add ? 1 : -1);
        lines.setTextMatrix(found, QuantityCol, quantity.toPlainString());
        line = found;
        if (!add && quantity.isZero()) {
            linesRemove(lines, found);
            line = 0;
        } else {
            const Money total = add ? linesAmount(lines, found, AmountCol) + amount
                                    : amount.times(quantity, Money::Decimals, Rounding::HalfAwayFromZero);
            lines.setTextMatrix(found, AmountCol, total.toString());
            linesSetTax(lines, found, rate, quantity);
        }
    }
    UpdateReceiptTotals();
    return true;
}

void ReceiptPosting::UpdateReceiptTotals()
{
    using namespace receipt_lines;
    const FlexGrid& lines = *w_.MSFlexGrid2;
    if (lines.rows() <= 1) {
        w_.Text1[1]->setText("0");
        w_.Text1[3]->setText("0");
        w_.Text1[2]->setText("0.00");
        return;
    }
    // Each running total is shown, and so read again, to the cent.
    Money amount, tax;
    for (int l = 1; l < lines.rows(); ++l) {
        amount = (amount + linesAmount(lines, l, AmountCol)).round(2, Rounding::HalfAwayFromZero);
        tax = (tax + linesAmount(lines, l, TaxCol)).round(2, Rounding::HalfAwayFromZero);
    }
    w_.Text1[1]->setText(amount.toString());
    w_.Text1[3]->setText(tax.toString());
    w_.Text1[2]->setText((amount - tax).toString());
    // The lines changed: each shown column as wide as its texts (a unit price to six places).
    GrowColumnWidthsIn(*w_.MSFlexGrid2, windowTextMeasure(*w_.MSFlexGrid2), kLinesCellMargin, 0, TaxCol);
}

void ReceiptPosting::RecomputeLineTax(int line)
{
    using namespace receipt_lines;
    FlexGrid& lines = *w_.MSFlexGrid2;
    const Decimal rate = w_.mCurrentTaxRate;
    lines.setTextMatrix(line, RateCol, FormatTaxRate(rate));
    lines.setTextMatrix(line, TaxAccountCol, mCurrentTaxAccount);
    lines.setTextMatrix(line, DeviceCodeCol, mCurrentDeviceItemCode);
    lines.setTextMatrix(line, DeviceNameCol, mCurrentDeviceItemName);
    lines.setTextMatrix(line, NetUnitPriceCol, FormatNetUnitPrice(NetUnitPrice(linesAmount(lines, line, UnitPriceCol), rate)));
    linesSetTax(lines, line, rate, LeadingDecimal(lines.textMatrix(line, QuantityCol)));
    UpdateReceiptTotals();
}

void ReceiptPosting::摘要处理(const QString& itemText, const QString& amountText, int line)
{
    using namespace receipt_lines;
    FlexGrid& list = *w_.MSFlexGrid1;
    QStringList months;
    for (int r = 1; r < list.rows(); ++r)
        if (w_.IsSelectedRow(r) && list.textMatrix(r, kLinesListItem) == itemText
            && list.textMatrix(r, kLinesListAmount) == amountText)
            months << list.textMatrix(r, kLinesListMonth);
    w_.MSFlexGrid2->setTextMatrix(line, SummaryCol, ShortenedMonths(months));
    list.setCol(1);
}
