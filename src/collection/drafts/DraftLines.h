// A receipt draft's lines for every collection screen: their arithmetic (a receivable going on
// or off its line, a line's tax at a charge item's settings, its figures from its unit price or
// from its amount), the texts a line and the totals show, the line grid that shows them, and the
// lines of the e-invoice and custom-receipt hand-overs. Nothing is read back from the grid.
#pragma once
#include "data/receipts/ReceiptDraft.h"
#include "receipts/einvoice/EInvoiceRequest.h"

#include <QStringList>
#include <vector>

class FlexGrid;

namespace drafts {

using data::receipts::DraftLine;
using data::receipts::ReceiptDraft;

// The invoicing settings of the charge item last looked up.
struct ItemTaxSettings {
    Decimal rate;             // a fraction
    QString taxAccount;       // 应税科目
    QString deviceItemCode;   // SKDH
    QString deviceItemName;   // SKXM
};

// A number as typed, with the decimals it was typed with ("2.50" stays so, not "2.5").
Decimal WithTypedPlaces(const Decimal& value, QStringView typed);
// An amount read from what was typed, with the decimals it was typed with ("10", "10.50").
Decimal TypedAmountFigure(Money amount, QStringView typed);
// A figure as a stored amount: to four places half away from zero, 0 when absent.
Money FigureMoney(const std::optional<Decimal>& figure);
// An amount as a figure shown to the cent ("500.00"), exactly: further decimals it has are kept.
Decimal MoneyFigure(Money amount);

// The line a receivable starts: quantity 1, its amount as unit price and amount, the tax of one
// unit at the settings' rate.
DraftLine ReceivableLine(const QString& item, const QString& month, Money amount, const QString& account,
                         const QString& itemCode, bool fixedValue, const ItemTaxSettings& settings);
// The index of the line a receivable of that item and amount joins (for fixed-value receipts any
// amount), -1 when none.
int FindReceivableLine(const ReceiptDraft& draft, const QString& item, Money amount, bool fixedValue);
// A fixed-value line: the receivable's amount added (its month joins the summary) or taken off,
// the tax staying that of the line's first receivable. False when the amount is 0 now.
bool ChangeFixedValueLine(DraftLine& line, Money amount, const QString& month, bool add);
// One receivable more or fewer on a line, its tax at `rate`. False when none is left.
bool ChangeReceivableCount(DraftLine& line, Money amount, bool add, const Decimal& rate);
// The line computed again at the settings, as a line made now would be.
void RecomputeTax(DraftLine& line, const ItemTaxSettings& settings);
// The rate, the tax contained in the amount, and the device item; the net figures stay.
void TaxContainedInAmount(DraftLine& line, const ItemTaxSettings& settings);
// The amount from quantity × unit price, then the tax figures.
void FiguresFromPrice(DraftLine& line, const ItemTaxSettings& settings);
// The amount typed: the unit price it gives per unit (a missing quantity counting as one), then
// the tax figures.
void FiguresFromAmount(DraftLine& line, const Decimal& amount, const ItemTaxSettings& settings);
// Nothing but perhaps the item is filled in.
bool BlankBesideItem(const DraftLine& line);

// The sixteen cells a line shows in the receipt-line grid.
QStringList ShownCells(const DraftLine& line);
// The totals as the panel shows them: amount, difference (net) and tax; "0", "0.00" and "0"
// while no line carries an amount.
struct ShownTotals {
    QString amount, net, tax;
};
ShownTotals TotalsShown(const ReceiptDraft& draft);

// ---- Shown and handed over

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

// Every line as the invoice takes it, an empty item included: device item name, summary, unit,
// quantity, net unit price, net amount, rate and tax as the line shows them.
std::vector<einvoice::EInvoiceLine> EInvoiceLinesOf(const std::vector<DraftLine>& lines);
// The lines of an electronic invoice with the lines' exact totals.
void AddEInvoiceLines(einvoice::EInvoiceRequest& request, const std::vector<DraftLine>& lines);
// The stored form of every line for the custom receipt screen, one without an item too: it
// prints every line the grid shows.
std::vector<data::receipts::ReceiptLine> CustomReceiptLinesOf(const std::vector<DraftLine>& lines);

} // namespace drafts
