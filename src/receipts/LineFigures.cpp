/*
 * Computes receipt line figures in decimal arithmetic, with the rounding of each step written out.
 * Helpers for half-even rounding and zero trimming carry the public functions, which keep no
 * state. A line's figures build on each other: NetUnitPrice feeds LineTax, whose result
 * LineNetAmount subtracts, while VatContained works from an amount directly.
 */
#include "receipts/LineFigures.h"

#include "platform/Money.h"

#include <algorithm>

namespace {

constexpr int kLineFiguresNetPricePlaces = 6;

// A value brought to `scale` places, an exact half going to the even neighbour.
Decimal lineFiguresHalfEven(const Decimal& value, int scale)
{
    // Widening only appends zeros, so Exact has nothing to round.
    if (value.scale() <= scale) return value.rescaled(scale, Rounding::Exact);
    qint64 divisor = 1;
    for (int i = value.scale(); i > scale; --i) divisor *= 10;
    qint64 whole = value.mantissa() / divisor;
    const qint64 rest = value.mantissa() % divisor;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    // For 12.345 at two places, whole is 1234 and twice equals the divisor 10, so the even 1234
    // stays; 12.355 has the odd 1235 and becomes 12.36. The remainder carries the value's sign,
    // hence the step of -1 for negatives.
    if (twice > divisor || (twice == divisor && whole % 2 != 0)) whole += value.mantissa() < 0 ? -1 : 1;
    return Decimal::fromScaled(whole, scale);
}

// The exact value with its trailing zeros dropped, down to `minScale` places.
Decimal lineFiguresTrimmed(const Decimal& value, int minScale)
{
    qint64 mantissa = value.mantissa();
    int scale = value.scale();
    while (scale > minScale && mantissa % 10 == 0) {
        mantissa /= 10;
        --scale;
    }
    return scale < minScale ? value.rescaled(minScale, Rounding::Exact) : Decimal::fromScaled(mantissa, scale);
}

Decimal lineFiguresOnePlus(const Decimal& rate) { return Decimal(1).plus(rate); }

} // namespace

namespace receipt_lines {

Decimal TaxRateOfPercent(const Decimal& percent)
{
    const Decimal kept = lineFiguresHalfEven(percent, Money::Decimals);
    // Dividing by 100 moves the point two places, so two extra places hold the quotient exactly.
    return lineFiguresTrimmed(kept.dividedBy(100, Money::Decimals + 2, Rounding::Exact), 2);
}

QString FormatTaxRate(const Decimal& rate) { return lineFiguresTrimmed(rate, 2).toString(); }

Decimal NetUnitPrice(Money unitPrice, const Decimal& rate)
{
    return Decimal(unitPrice).dividedBy(lineFiguresOnePlus(rate), kLineFiguresNetPricePlaces, Rounding::HalfAwayFromZero);
}

QString FormatNetUnitPrice(const Decimal& netUnitPrice)
{
    return netUnitPrice.rescaled(kLineFiguresNetPricePlaces, Rounding::HalfAwayFromZero).toString();
}

Money LineTax(const Decimal& rate, const Decimal& quantity, const Decimal& netUnitPrice)
{
    const int places = std::min(quantity.scale() + netUnitPrice.scale(), Decimal::MaxScale);
    const Decimal net = quantity.times(netUnitPrice, places, Rounding::HalfAwayFromZero);
    // The product is already at two places, so this conversion cannot round a second time.
    return Money::fromDecimal(rate.times(net, 2, Rounding::HalfAwayFromZero), 2, Rounding::Exact);
}

Money LineNetAmount(Money amount, Money tax) { return amount.round(2, Rounding::HalfAwayFromZero) - tax; }

Money VatContained(Money amount, const Decimal& rate)
{
    // For 100 at 0.06 the product is 6.0000, and 6 / 1.06 gives 5.66.
    const Decimal product = lineFiguresHalfEven(Decimal(amount).times(rate, Money::Decimals + rate.scale(), Rounding::Exact),
                                                Money::Decimals);
    return Money::fromDecimal(product.dividedBy(lineFiguresOnePlus(rate), 2, Rounding::HalfAwayFromZero), 2, Rounding::Exact);
}

} // namespace receipt_lines
