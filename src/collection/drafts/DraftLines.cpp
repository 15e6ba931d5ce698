#include "collection/drafts/DraftLines.h"

#include "collection/posting/DraftLines.h"
#include "collection/posting/EInvoicePanel.h"
#include "collection/posting/LineFigures.h"
#include "platform/FlexGrid.h"

namespace drafts {

using namespace receipt_lines;

LineTotals TotalsOf(const std::vector<DraftLine>& lines)
{
    LineTotals t;
    for (const DraftLine& l : lines) {
        t.gross += receipt_draft::FigureMoney(l.amount);
        t.tax += l.tax.value_or(Money());
    }
    return t;
}

DraftLine PricedLine(Money unitPrice, const Decimal& rate)
{
    DraftLine l;
    l.quantity = Decimal(1);
    l.unitPrice = l.amount = receipt_draft::MoneyFigure(unitPrice);
    l.rate = rate;
    l.netUnitPrice = NetUnitPrice(unitPrice, rate);
    l.tax = LineTax(rate, 1, *l.netUnitPrice);
    l.netAmount = LineNetAmount(unitPrice, *l.tax);
    l.fromReceivables = true;
    return l;
}

void ShowLines(FlexGrid& grid, const std::vector<DraftLine>& lines)
{
    const int count = int(lines.size());
    if (grid.rows() != count + 1) grid.setRows(count + 1);
    for (int r = 1; r <= count; ++r) {
        const DraftLine& l = lines[size_t(r - 1)];
        const QStringList cells = receipt_draft::ShownCells(l);
        for (int c = 0; c < cells.size() && c < grid.cols(); ++c) grid.setTextMatrix(r, c, cells[c]);
        grid.setCellBackColor(r, MarkerCol, vbRgb(255, 0, 0));
        grid.setRowData(r, l.fromReceivables ? 1 : 0);
    }
}

void AddEInvoiceLines(einvoice::EInvoiceRequest& q, const std::vector<DraftLine>& lines)
{
    for (einvoice::EInvoiceLine& l : EInvoiceLinesOf(lines)) q.lines.push_back(std::move(l));
    const LineTotals t = TotalsOf(lines);
    q.total = t.gross.toString();
    q.net = t.net().toString();
    q.tax = t.tax.toString();
}

std::vector<data::receipts::ReceiptLine> CustomReceiptLinesOf(const std::vector<DraftLine>& lines)
{
    std::vector<data::receipts::ReceiptLine> out;
    for (const DraftLine& l : lines) out.push_back(l.stored());
    return out;
}

} // namespace drafts
