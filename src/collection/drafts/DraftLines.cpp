/*
 * Builds and changes the lines of a receipt draft, then turns them into grid cells, e-invoice
 * lines and stored receipt lines. Figures on a line are optional, and arithmetic reads a missing
 * one as zero. Tax follows a fixed path in most changes: the net unit price is set first, the tax
 * comes from rate, quantity and that price, and the net amount comes from the amount and the tax.
 * Display and e-invoice lines both go through ShownCells, whose order is that of the grid columns.
 * Functions that return false leave a line for the caller to drop, with some figures not brought
 * up to date.
 */
#include "collection/drafts/DraftLines.h"

#include "collection/drafts/LineColumns.h"
#include "platform/FlexGrid.h"
#include "receipts/LineFigures.h"

namespace drafts {


using namespace receipt_lines;

namespace {

// Without trailing decimal zeros, as a count or a listed amount shows ("2", "120.5").
Decimal draftTrimmed(const Decimal& value) { return Decimal::parse(value.toPlainString()).value_or(value); }

// An amount shown to the cent ("241.00").
Decimal draftCents(Money amount) { return Decimal(amount.round(2, Rounding::HalfAwayFromZero)).rescaled(2, Rounding::Exact); }

Decimal draftNetUnitPrice(const DraftLine& line)
{
    // A line without a net unit price is taxed as if the price were zero.
    return line.netUnitPrice ? line.netUnitPrice->rescaled(6, Rounding::HalfAwayFromZero) : Decimal();
}

// The tax of `quantity` units at the line's net unit price, and its net amount.
void draftSetTax(DraftLine& line, const Decimal& rate, const Decimal& quantity)
{
    // Reads the line's net unit price and amount, so callers must set both before calling this.
    const Money tax = LineTax(rate, quantity, draftNetUnitPrice(line));
    line.tax = tax;
    line.netAmount = LineNetAmount(FigureMoney(line.amount), tax);
}

void draftTakeSettings(DraftLine& line, const ItemTaxSettings& s)
{
    line.taxAccount = s.taxAccount;
    line.deviceItemCode = s.deviceItemCode;
    line.deviceItemName = s.deviceItemName;
}

// Rate, net unit price, tax and net amount from the line's figures, with the item's settings.
void draftTaxFigures(DraftLine& line, const ItemTaxSettings& s, const Decimal& quantity, const Decimal& price, Money amount)
{
    // The price includes tax, so the net price is price / (1 + rate) to six places: 10 at a rate
    // of 0.06 gives 9.433962.
    const Decimal netUnitPrice = price.dividedBy(Decimal(1).plus(s.rate), 6, Rounding::HalfAwayFromZero);
    const Money tax = LineTax(s.rate, quantity, netUnitPrice);
    line.rate = s.rate;
    line.netUnitPrice = netUnitPrice;
    line.netAmount = LineNetAmount(amount, tax);
    line.tax = tax;
    draftTakeSettings(line, s);
}

QString draftShown(const std::optional<Decimal>& figure) { return figure ? figure->toString() : QString(); }
QString draftShown(const std::optional<Money>& figure) { return figure ? figure->toString() : QString(); }

} // namespace

Decimal WithTypedPlaces(const Decimal& value, QStringView typed)
{
    const QStringView text = typed.trimmed();
    const qsizetype point = text.indexOf(u'.');
    // For "2.50" the point is at index 1 of 4 characters, so places is 4 - 1 - 1 = 2. Text without
    // a point gives 0.
    const int places = point < 0 ? 0 : int(std::min<qsizetype>(text.size() - point - 1, Decimal::MaxScale));
    // Rescaling happens only upwards, so it appends zeros and cannot lose a digit; that is why
    // exact rounding fits here.
    return places > value.scale() ? value.rescaled(places, Rounding::Exact) : value;
}

Decimal TypedAmountFigure(Money amount, QStringView typed) { return WithTypedPlaces(draftTrimmed(Decimal(amount)), typed); }

Money FigureMoney(const std::optional<Decimal>& figure)
{
    return figure ? Money::fromDecimal(*figure, Money::Decimals, Rounding::HalfAwayFromZero) : Money();
}

Decimal MoneyFigure(Money amount)
{
    // Trimming first drops the zeros of the stored scale, so 500.0000 becomes 500 and then 500.00,
    // while 12.3450 stays 12.345.
    const Decimal exact = draftTrimmed(Decimal(amount));
    return exact.scale() < 2 ? exact.rescaled(2, Rounding::Exact) : exact;
}

DraftLine ReceivableLine(const QString& item, const QString& month, Money amount, const QString& account,
                         const QString& itemCode, bool fixedValue, const ItemTaxSettings& s)
{
    DraftLine l;
    l.item = item;
    l.summary = month;
    l.unit = fixedValue ? QStringLiteral("无") : QStringLiteral("月");
    l.quantity = Decimal(1);
    l.unitPrice = l.amount = draftTrimmed(Decimal(amount));
    l.rate = s.rate;
    l.netUnitPrice = NetUnitPrice(amount, s.rate);
    // Dereferences the net unit price set just above, so these two lines must keep their order.
    l.tax = LineTax(s.rate, 1, *l.netUnitPrice);
    l.account = account;
    l.itemCode = itemCode;
    draftTakeSettings(l, s);
    l.netAmount = LineNetAmount(amount, *l.tax);
    l.fromReceivables = true;
    return l;
}

int FindReceivableLine(const ReceiptDraft& draft, const QString& item, Money amount, bool fixedValue)
{
    for (int i = 0; i < int(draft.lines.size()); ++i) {
        const DraftLine& l = draft.lines[size_t(i)];
        // The first match wins. Unit prices are compared as amounts, so "120.5" and "120.50"
        // match, and a line without a unit price is passed over unless the receipt is fixed-value.
        // ChangeReceivableCount leaves the unit price alone, so a line goes on matching as its
        // count changes.
        if (l.item == item && (fixedValue || (l.unitPrice && FigureMoney(l.unitPrice) == amount))) return i;
    }
    return -1;
}

bool ChangeFixedValueLine(DraftLine& line, Money amount, const QString& month, bool add)
{
    // A missing amount counts as zero, and the result is rounded to the cent: 100.00 plus 50.5
    // gives 150.50.
    line.amount = draftCents(FigureMoney(line.amount) + (add ? amount : -amount));
    if (add) {
        line.summary += u',' + month;
        line.quantity = Decimal(1);
        line.unitPrice = line.amount;
    } else if (!line.unitPrice) {
        line.unitPrice = line.amount;
    }
    // Tested after rounding to the cent, so a remainder of 0.004 counts as nothing left. The net
    // amount is then not updated.
    if (FigureMoney(line.amount).isZero()) return false;
    line.netAmount = LineNetAmount(FigureMoney(line.amount), line.tax.value_or(Money()));
    return true;
}

bool ChangeReceivableCount(DraftLine& line, Money amount, bool add, const Decimal& rate)
{
    // A missing quantity counts as zero, so adding to such a line gives 1. Trimming keeps the
    // count free of decimal zeros.
    const Decimal quantity = draftTrimmed(line.quantity.value_or(Decimal()).plus(add ? 1 : -1));
    line.quantity = quantity;
    // Leaves with the quantity already 0 but the amount and tax still those of the last
    // receivable.
    if (!add && quantity.isZero()) return false;
    // Adding builds on the amount the line has; taking off multiplies afresh. With 33.33 each,
    // going from 3 to 2 gives 33.33 × 2 = 66.66.
    const Money total = add ? FigureMoney(line.amount) + amount : amount.times(quantity, Money::Decimals, Rounding::HalfAwayFromZero);
    line.amount = draftCents(total);
    // Must follow the new amount, from which the net amount is worked out. The net unit price
    // stays as stored.
    draftSetTax(line, rate, quantity);
    return true;
}

void RecomputeTax(DraftLine& line, const ItemTaxSettings& s)
{
    line.rate = s.rate;
    draftTakeSettings(line, s);
    // Has to come before draftSetTax, which reads the net unit price back from the line. Quantity,
    // unit price and amount are inputs here and do not change.
    line.netUnitPrice = NetUnitPrice(FigureMoney(line.unitPrice), s.rate);
    draftSetTax(line, s.rate, line.quantity.value_or(Decimal()));
}

void TaxContainedInAmount(DraftLine& line, const ItemTaxSettings& s)
{
    line.rate = s.rate;
    // Taken out of the whole amount, not built up from quantity and net unit price as elsewhere.
    // The settings are copied by hand below because draftTakeSettings would also replace the tax
    // account.
    line.tax = VatContained(FigureMoney(line.amount), s.rate);
    line.deviceItemCode = s.deviceItemCode;
    line.deviceItemName = s.deviceItemName;
}

void FiguresFromPrice(DraftLine& line, const ItemTaxSettings& s)
{
    const Decimal quantity = line.quantity.value_or(Decimal());
    const Decimal price = line.unitPrice.value_or(Decimal());
    // The product is rounded once, to the cent: 12.345 × 3 = 37.035 becomes 37.04. The second
    // conversion can then be exact. A missing price or quantity gives 0.00.
    const Money amount = Money::fromDecimal(price.times(quantity, 2, Rounding::HalfAwayFromZero), 2, Rounding::Exact);
    line.amount = draftCents(amount);
    draftTaxFigures(line, s, quantity, price, amount);
}

void FiguresFromAmount(DraftLine& line, const Decimal& amount, const ItemTaxSettings& s)
{
    // The amount keeps the decimals it was typed with.
    line.amount = amount;
    Decimal quantity = line.quantity.value_or(Decimal());
    // Guards the division below against zero as well as against a missing quantity, and writes the
    // 1 back so that the line shows it.
    if (quantity.isZero()) {
        quantity = 1;
        line.quantity = quantity;
    }
    const Money typed = FigureMoney(amount);
    // An amount of 100 over 3 units gives 33.333333. The amount is not multiplied back from this
    // price, so it stays exactly 100.
    const Decimal price = Decimal(typed).dividedBy(quantity, 6, Rounding::HalfAwayFromZero);
    line.unitPrice = price;
    draftTaxFigures(line, s, quantity, price, typed);
}

bool BlankBesideItem(const DraftLine& l)
{
    // A figure that is present but zero counts as filled in. Whether the line came from
    // receivables is not looked at.
    return l.summary.isEmpty() && l.unit.isEmpty() && !l.quantity && !l.unitPrice && !l.amount && !l.rate && !l.tax
           && !l.netUnitPrice && !l.netAmount && l.account.isEmpty() && l.itemCode.isEmpty() && l.taxAccount.isEmpty()
           && l.deviceItemCode.isEmpty() && l.deviceItemName.isEmpty();
}

QStringList ShownCells(const DraftLine& l)
{
    // The order must match receipt_lines::Column, since ShowLines and EInvoiceLinesOf address
    // these texts by position. The empty text in ninth place holds the marker column, and missing
    // figures give empty texts.
    return {l.item,
            l.summary,
            l.unit,
            draftShown(l.quantity),
            draftShown(l.unitPrice),
            draftShown(l.amount),
            l.rate ? FormatTaxRate(*l.rate) : QString(),
            draftShown(l.tax),
            QString(),
            l.account,
            l.itemCode,
            l.taxAccount,
            l.deviceItemCode,
            l.deviceItemName,
            l.netUnitPrice ? FormatNetUnitPrice(*l.netUnitPrice) : QString(),
            draftShown(l.netAmount)};
}

ShownTotals TotalsShown(const ReceiptDraft& draft)
{
    if (draft.noAmounts()) return {QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0")};
    return {draft.amount().toString(), draft.difference().toString(), draft.tax().toString()};
}



LineTotals TotalsOf(const std::vector<DraftLine>& lines)
{
    LineTotals t;
    for (const DraftLine& l : lines) {
        // Amounts are summed at four places, not as the rounded texts shown; missing figures add
        // nothing.
        t.gross += FigureMoney(l.amount);
        t.tax += l.tax.value_or(Money());
    }
    return t;
}

DraftLine PricedLine(Money unitPrice, const Decimal& rate)
{
    DraftLine l;
    l.quantity = Decimal(1);
    // Unlike ReceivableLine, which trims zeros, this keeps at least two decimals: 500 is shown as
    // 500.00. Item, summary, unit and codes are left empty for the caller.
    l.unitPrice = l.amount = MoneyFigure(unitPrice);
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
    // Row 0 is the heading, hence one row more than there are lines.
    if (grid.rows() != count + 1) grid.setRows(count + 1);
    for (int r = 1; r <= count; ++r) {
        const DraftLine& l = lines[size_t(r - 1)];
        const QStringList cells = ShownCells(l);
        // The second bound lets a grid with fewer columns take just the leading cells.
        for (int c = 0; c < cells.size() && c < grid.cols(); ++c) grid.setTextMatrix(r, c, cells[c]);
        grid.setCellBackColor(r, MarkerCol, vbRgb(255, 0, 0));
        // Written for both kinds of line, so a row used again does not keep the 1 of an earlier
        // line.
        grid.setRowData(r, l.fromReceivables ? 1 : 0);
    }
}

std::vector<einvoice::EInvoiceLine> EInvoiceLinesOf(const std::vector<DraftLine>& lines)
{
    using namespace receipt_lines;
    std::vector<einvoice::EInvoiceLine> out;
    for (const DraftLine& line : lines) {
        const QStringList c = ShownCells(line);
        // Positional initialisation: the order must be that of the fields of EInvoiceLine. The
        // name sent is the device item name, not the item text of the first column.
        out.push_back({c[DeviceNameCol], c[SummaryCol], c[UnitCol], c[QuantityCol], c[NetUnitPriceCol], c[NetAmountCol],
                       c[RateCol], c[TaxCol]});
    }
    return out;
}

void AddEInvoiceLines(einvoice::EInvoiceRequest& q, const std::vector<DraftLine>& lines)
{
    // Lines are appended but the totals below are overwritten, so the totals cover the whole
    // request when it arrives without lines.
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
