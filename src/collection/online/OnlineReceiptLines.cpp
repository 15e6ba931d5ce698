#include "collection/online/OnlineReceiptLines.h"

#include "collection/posting/LineFigures.h"
#include "collection/posting/LineSummary.h"
#include "platform/FlexGrid.h"

namespace online {

using namespace receipt_lines;

namespace {

Money onlineMoneyOf(const QString& text) { return Money::parse(text.trimmed()).value_or(Money()); }
Decimal onlineDecimalOf(const QString& text) { return LeadingDecimal(text); }

} // namespace

ItemTaxLookup::ItemTaxLookup() : items_(1) {}

void ItemTaxLookup::reset(std::vector<ChargeItemSetting> items)
{
    items_ = items.empty() ? std::vector<ChargeItemSetting>(1) : std::move(items);
}

Decimal ItemTaxLookup::find(const QString& itemCode)
{
    for (const ChargeItemSetting& item : items_) {
        if (item.DH != itemCode) continue;
        taxableAccount = item.应税科目;
        taxItemCode = item.SKDH;
        taxItemName = item.SKXM;
        itemAccount = item.对应科目;
        return TaxRateOfPercent(item.税率);
    }
    return Decimal();
}

int AddReceiptLine(FlexGrid& lines, const FlexGrid& work, int row, const Decimal& rate, const ItemTaxLookup& current)
{
    const QString item = work.textMatrix(row, WorkItemName);
    const QString amountText = work.textMatrix(row, WorkAmount);
    const Money amount = onlineMoneyOf(amountText);
    for (int r = 1; r < lines.rows(); ++r) {
        if (lines.textMatrix(r, ItemCol) != item || lines.textMatrix(r, UnitPriceCol) != amountText) continue;
        const Decimal quantity = onlineDecimalOf(lines.textMatrix(r, QuantityCol)).plus(Decimal(1));
        const Money gross = onlineMoneyOf(lines.textMatrix(r, AmountCol)) + amount;
        const Money tax = LineTax(rate, quantity, onlineDecimalOf(lines.textMatrix(r, NetUnitPriceCol)));
        lines.setTextMatrix(r, QuantityCol, quantity.toPlainString());
        lines.setTextMatrix(r, AmountCol, gross.toString());
        lines.setTextMatrix(r, TaxCol, tax.toString());
        lines.setTextMatrix(r, NetAmountCol, LineNetAmount(gross, tax).toString());
        return r;
    }
    const int r = lines.rows();
    lines.setRows(r + 1);
    lines.setRow(r);
    const Decimal net = NetUnitPrice(amount, rate);
    const Money tax = LineTax(rate, Decimal(1), net);
    lines.setTextMatrix(r, ItemCol, item);
    lines.setTextMatrix(r, SummaryCol, work.textMatrix(row, WorkMonth));
    lines.setTextMatrix(r, UnitCol, QStringLiteral("月"));
    lines.setTextMatrix(r, QuantityCol, QStringLiteral("1"));
    lines.setTextMatrix(r, UnitPriceCol, amountText);
    lines.setTextMatrix(r, AmountCol, amountText);
    lines.setTextMatrix(r, RateCol, FormatTaxRate(rate));
    lines.setTextMatrix(r, TaxCol, tax.toString());
    lines.setTextMatrix(r, AccountCol, work.textMatrix(row, WorkAccount));
    lines.setTextMatrix(r, ItemCodeCol, work.textMatrix(row, WorkItemCode));
    lines.setTextMatrix(r, TaxAccountCol, current.taxableAccount);
    lines.setTextMatrix(r, DeviceCodeCol, current.taxItemCode);
    lines.setTextMatrix(r, DeviceNameCol, current.taxItemName);
    lines.setTextMatrix(r, NetUnitPriceCol, FormatNetUnitPrice(net));
    lines.setTextMatrix(r, NetAmountCol, LineNetAmount(amount, tax).toString());
    lines.setCellBackColor(r, MarkerCol, vbRgb(255, 0, 0));
    lines.setRowData(r, 1);
    return r;
}

void SummariseLine(FlexGrid& lines, const FlexGrid& work, int line)
{
    const QString item = lines.textMatrix(line, ItemCol);
    const QString amountText = lines.textMatrix(line, UnitPriceCol);
    QStringList months;
    for (int r = 1; r < work.rows(); ++r)
        if (work.textMatrix(r, WorkItemName) == item && work.textMatrix(r, WorkAmount) == amountText)
            months << work.textMatrix(r, WorkMonth);
    lines.setTextMatrix(line, SummaryCol, ShortenedMonths(months));
}

LineTotals TotalsOfLines(const FlexGrid& lines)
{
    LineTotals t;
    for (int r = 1; r < lines.rows(); ++r) {
        t.gross += onlineMoneyOf(lines.textMatrix(r, AmountCol));
        t.tax += onlineMoneyOf(lines.textMatrix(r, TaxCol));
    }
    return t;
}

} // namespace online
