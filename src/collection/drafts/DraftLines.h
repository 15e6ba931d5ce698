// What the collection screens do with the receipt lines of a draft besides their arithmetic: the
// line grid that shows them, their totals, and the lines of the e-invoice and custom-receipt
// hand-overs. Nothing is read back from the grid.
#pragma once
#include "data/receipts/ReceiptDraft.h"
#include "receipts/einvoice/EInvoiceRequest.h"

#include <vector>

class FlexGrid;

namespace drafts {

using data::receipts::DraftLine;

// The exact sums of the lines' amounts and taxes.
struct LineTotals {
    Money gross;
    Money tax;
    Money net() const { return gross - tax; }
};
LineTotals TotalsOf(const std::vector<DraftLine>& lines);

// A line made from receivables at `rate` for one unit at `unitPrice`, shown to the cent: the net
// unit price, the tax and the net amount.
DraftLine PricedLine(Money unitPrice, const Decimal& rate);

// Fills the receipt-line grid (row 1 onwards) with the lines' sixteen cells, the marker column
// red and the row data 1 for a line made from receivables.
void ShowLines(FlexGrid& grid, const std::vector<DraftLine>& lines);

// The lines of an electronic invoice with the lines' exact totals.
void AddEInvoiceLines(einvoice::EInvoiceRequest& request, const std::vector<DraftLine>& lines);
// The stored form of every line for the custom receipt screen, one without an item too: it
// prints every line the grid shows.
std::vector<data::receipts::ReceiptLine> CustomReceiptLinesOf(const std::vector<DraftLine>& lines);

} // namespace drafts
