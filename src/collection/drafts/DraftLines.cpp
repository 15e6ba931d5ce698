#include "collection/drafts/DraftLines.h"

#include "collection/posting/LineFigures.h"
#include "collection/posting/VatHandOver.h"
#include "platform/FlexGrid.h"
#include "receipts/custom/ModelSizeText.h"

namespace drafts {

using namespace receipt_lines;

LineTotals TotalsOf(const std::vector<DraftLine>& lines)
{
    LineTotals t;
    for (const DraftLine& l : lines) {
        t.gross += l.amount;
        t.tax += l.tax;
    }
    return t;
}

DraftLine PricedLine(Money unitPrice, const Decimal& rate)
{
    DraftLine l;
    l.unitPrice = unitPrice;
    l.amount = unitPrice;
    l.rate = rate;
    l.netUnitPrice = NetUnitPrice(unitPrice, rate);
    l.tax = LineTax(rate, l.quantity, l.netUnitPrice);
    l.netAmount = LineNetAmount(l.amount, l.tax);
    return l;
}

QStringList CellsOf(const DraftLine& l)
{
    QStringList cells(16);
    cells[ItemCol] = l.item;
    cells[SummaryCol] = l.summary;
    cells[UnitCol] = l.unit;
    cells[QuantityCol] = l.quantity.toPlainString();
    cells[UnitPriceCol] = l.unitPrice.toString();
    cells[AmountCol] = l.amount.toString();
    cells[RateCol] = FormatTaxRate(l.rate);
    cells[TaxCol] = l.tax.toString();
    cells[AccountCol] = l.account;
    cells[ItemCodeCol] = l.itemCode;
    cells[TaxAccountCol] = l.taxAccount;
    cells[DeviceCodeCol] = l.deviceCode;
    cells[DeviceNameCol] = l.deviceName;
    cells[NetUnitPriceCol] = FormatNetUnitPrice(l.netUnitPrice);
    cells[NetAmountCol] = l.netAmount.toString();
    return cells;
}

void ShowLines(FlexGrid& grid, const std::vector<DraftLine>& lines)
{
    grid.setRows(1);
    grid.setRows(int(lines.size()) + 1);
    for (int r = 1; r <= int(lines.size()); ++r) {
        const DraftLine& l = lines[size_t(r - 1)];
        const QStringList cells = CellsOf(l);
        for (int c = 0; c < cells.size() && c < grid.cols(); ++c)
            if (c != MarkerCol) grid.setTextMatrix(r, c, cells[c]);
        grid.setCellBackColor(r, MarkerCol, vbRgb(255, 0, 0));
        grid.setRowData(r, l.fromReceivables ? 1 : 0);
    }
}

std::vector<data::receipts::ReceiptLine> ReceiptLinesOf(const std::vector<DraftLine>& lines)
{
    std::vector<data::receipts::ReceiptLine> out;
    for (const DraftLine& l : lines) {
        if (l.item.isEmpty()) continue;
        data::receipts::ReceiptLine r;
        r.项目 = l.item;
        r.摘要 = l.summary;
        r.单位 = l.unit;
        r.数量 = Money::fromDecimal(l.quantity, Money::Decimals, Rounding::HalfAwayFromZero);
        r.单价 = l.unitPrice;
        r.金额 = l.amount;
        r.税率 = Money::fromDecimal(l.rate, Money::Decimals, Rounding::HalfAwayFromZero);
        r.税额 = l.tax;
        r.不含税单价 = l.netUnitPrice.rescaled(6, Rounding::HalfAwayFromZero);
        r.不含税金额 = l.netAmount;
        r.科目代号 = l.account;
        r.收费项目代号 = l.itemCode;
        r.应税科目 = l.taxAccount;
        r.非日常 = l.fromReceivables ? 0 : 1;
        out.push_back(std::move(r));
    }
    return out;
}

void AddVatFileLines(vat_files::VatFileInvoicePreparation& p, const std::vector<DraftLine>& lines)
{
    for (const DraftLine& l : lines) {
        const QStringList c = CellsOf(l);
        p.lines.push_back({l.deviceName, ::规格型号处理(l.summary), l.unit, c[QuantityCol], c[UnitPriceCol], c[AmountCol],
                           c[RateCol], c[TaxCol], l.deviceCode});
    }
    const LineTotals t = TotalsOf(lines);
    p.totalsText = VatFileTotalsText(Decimal(t.gross), Decimal(t.tax));
}

void AddEInvoiceLines(einvoice::EInvoiceRequest& q, const std::vector<DraftLine>& lines)
{
    for (const DraftLine& l : lines) {
        const QStringList c = CellsOf(l);
        q.lines.push_back({l.deviceName, l.summary, l.unit, c[QuantityCol], c[NetUnitPriceCol], c[NetAmountCol], c[RateCol],
                           c[TaxCol]});
    }
    const LineTotals t = TotalsOf(lines);
    q.total = t.gross.toString();
    q.net = t.net().toString();
    q.tax = t.tax.toString();
}

std::vector<CustomReceiptGridRow> CustomReceiptRowsOf(const std::vector<DraftLine>& lines)
{
    std::vector<CustomReceiptGridRow> rows;
    for (const DraftLine& l : lines) rows.push_back({CellsOf(l), l.fromReceivables ? 1 : 0});
    return rows;
}

} // namespace drafts
