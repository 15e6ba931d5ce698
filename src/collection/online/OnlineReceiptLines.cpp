/*
 * Turns the receivables of one online order into receipt lines. The caller first looks up the rate
 * for a receivable's item, which also leaves that item's tax-device values as the lookup's current
 * ones, and then adds the receivable, so a new line copies the values just found. Positions in the
 * members list tie each line to its receivables, and the summary is worked out from them. Lines
 * and members share their indexes, so they must grow and shrink together.
 */
#include "collection/online/OnlineReceiptLines.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "collection/drafts/LineSummary.h"

namespace online {

using namespace receipt_lines;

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

size_t AddReceiptLine(OrderDraft& d, size_t index, const Decimal& rate, const ItemTaxLookup& current)
{
    const OrderReceivable& o = d.receivables.at(index);
    for (size_t k = 0; k < d.lines.size(); ++k) {
        drafts::DraftLine& l = d.lines[k];
        // A second month of the same item at 50.00 joins the line: the quantity rises by one and
        // the amount by 50.00. At 60.00 it would open a new line.
        if (l.item != o.itemName || drafts::FigureMoney(l.unitPrice) != o.amount) continue;
        const Decimal quantity = l.quantity.value_or(Decimal()).plus(Decimal(1));
        const Money amount = drafts::FigureMoney(l.amount) + o.amount;
        l.quantity = quantity;
        l.amount = drafts::MoneyFigure(amount);
        l.tax = LineTax(rate, quantity, l.netUnitPrice.value_or(Decimal()));
        l.netAmount = LineNetAmount(amount, *l.tax);
        d.members[k].push_back(index);
        return k;
    }
    drafts::DraftLine l = drafts::PricedLine(o.amount, rate);
    l.item = o.itemName;
    l.summary = o.month;
    l.unit = QStringLiteral("月");
    l.account = o.account;
    l.itemCode = o.itemCode;
    l.taxAccount = current.taxableAccount;
    l.deviceItemCode = current.taxItemCode;
    l.deviceItemName = current.taxItemName;
    d.lines.push_back(std::move(l));
    d.members.push_back({index});
    return d.lines.size() - 1;
}

void SummariseLine(OrderDraft& d, size_t line)
{
    QStringList months;
    for (size_t index : d.members.at(line)) months << d.receivables[index].month;
    d.lines[line].summary = ShortenedMonths(months);
}

} // namespace online
