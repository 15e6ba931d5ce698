/*
 * Turns drafted lines into the form a receipt stores and adds up their amounts and tax. Storing
 * and totalling round an amount through the same helper first. Nothing is cached, so each call
 * reflects the lines as they stand.
 */
#include "data/receipts/ReceiptDraft.h"

namespace data::receipts {

namespace {

Money draftMoney(const Decimal& figure) { return Money::fromDecimal(figure, Money::Decimals, Rounding::HalfAwayFromZero); }

std::optional<Money> draftMoneyOrNone(const std::optional<Decimal>& figure)
{
    if (!figure) return std::nullopt;
    return draftMoney(*figure);
}

} // namespace

ReceiptLine DraftLine::stored() const
{
    ReceiptLine l;
    l.项目 = item;
    l.摘要 = summary;
    l.单位 = unit;
    l.数量 = draftMoneyOrNone(quantity);
    l.单价 = draftMoneyOrNone(unitPrice);
    l.金额 = draftMoneyOrNone(amount);
    l.税率 = rate ? draftMoney(*rate) : Money();
    l.税额 = tax.value_or(Money());
    // Bypasses draftMoney, which would cut the price to Money's places before the six kept here.
    l.不含税单价 = netUnitPrice ? netUnitPrice->rescaled(6, Rounding::HalfAwayFromZero) : Decimal();
    l.不含税金额 = netAmount.value_or(Money());
    l.科目代号 = account;
    l.收费项目代号 = itemCode;
    l.应税科目 = taxAccount;
    l.非日常 = fromReceivables ? 0 : 1;
    return l;
}

Money ReceiptDraft::amount() const
{
    Money sum;
    // Rounding at each step matters: amounts 0.005 and 0.005 give 0.01, then 0.015 becomes 0.02,
    // where rounding once at the end gives 0.01.
    for (const DraftLine& l : lines)
        sum = (sum + (l.amount ? draftMoney(*l.amount) : Money())).round(2, Rounding::HalfAwayFromZero);
    return sum;
}

Money ReceiptDraft::tax() const
{
    Money sum;
    for (const DraftLine& l : lines) sum = (sum + l.tax.value_or(Money())).round(2, Rounding::HalfAwayFromZero);
    return sum;
}

bool ReceiptDraft::noAmounts() const
{
    // An amount of zero counts as present; amount() returns zero either way.
    for (const DraftLine& l : lines)
        if (l.amount) return false;
    return true;
}

std::vector<ReceiptLine> ReceiptDraft::storedLines() const { return StoredLines(lines); }

std::vector<ReceiptLine> StoredLines(const std::vector<DraftLine>& lines)
{
    std::vector<ReceiptLine> out;
    // An item of only spaces is not empty, so its line is kept.
    for (const DraftLine& l : lines)
        if (!l.item.isEmpty()) out.push_back(l.stored());
    return out;
}

} // namespace data::receipts
