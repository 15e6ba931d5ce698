// The lines of the new receipt on the exchange screen: taken over from the old receipt, edited
// as typed values and shown by MSFlexGrid2, which nothing reads back.
#pragma once
#include "receipts/exchange/NewReceiptStore.h"
#include "receipts/exchange/OldReceiptSearch.h"

#include <QString>
#include <array>
#include <optional>

namespace receipt_exchange {

// An old line as a new one starts: amounts to the cent as the old grid shows them, an old line
// without quantity or rate as 0. The tax settings and net figures are the screen's to price.
InvoiceLine TakenOverLine(const OldReceiptLine& old);
// Whether the new line is the old one taken over unchanged (item, summary and price).
bool IsTakenOverFrom(const InvoiceLine& line, const OldReceiptLine& old);

// A new quantity (Null when none was typed) and the amount it gives at the line's price.
void SetLineQuantity(InvoiceLine& line, const std::optional<Decimal>& quantity);
// The net amount and the tax from the line's quantity and six-place net unit price.
void PriceNetFigures(InvoiceLine& line, const Decimal& taxRate);

// The 16 cells MSFlexGrid2 shows for a line (item, summary, unit, quantity, price, amount, rate,
// tax, an empty column, account, taxable account, item code, device code and name, net price,
// net amount).
std::array<QString, 16> NewLineCells(const InvoiceLine& line);

} // namespace receipt_exchange
