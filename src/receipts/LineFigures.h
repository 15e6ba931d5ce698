// The figures of a receipt line and their shown forms. A line's tax is taken from its net unit
// price (six places), and its net amount is its amount to the cent less that tax, so that the
// lines' net amounts, the panel's 合计收入 and the receivables' shares of them always agree.
#pragma once
#include <QString>
#include <QStringView>

class Money;
class Decimal;

namespace receipt_lines {

// A rate kept as percent (6 for 6 %) as the fraction the lines carry, exactly: 6 gives 0.06,
// 1.5 gives 0.015. The percent is first brought to four places, ties to even.
Decimal TaxRateOfPercent(const Decimal& percent);
// A rate as the lines show it (column 6): two places, more only when the rate has them
// ("0.06", "0.015", "0.00").
QString FormatTaxRate(const Decimal& rate);

// Column 14: a unit price including tax divided by 1 + rate, six places half away from zero.
Decimal NetUnitPrice(Money unitPrice, const Decimal& rate);
// "0.000000".
QString FormatNetUnitPrice(const Decimal& netUnitPrice);
// Column 7: rate × quantity × net unit price, to the cent half away from zero.
Money LineTax(const Decimal& rate, const Decimal& quantity, const Decimal& netUnitPrice);
// Column 15: the amount to the cent less the tax.
Money LineNetAmount(Money amount, Money tax);

// The tax contained in an amount including tax, as 增值税计算 computes it: amount × rate at four
// places (ties to even), divided by 1 + rate, to the cent half away from zero.
Money VatContained(Money amount, const Decimal& rate);

} // namespace receipt_lines
