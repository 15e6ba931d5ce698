/*
 * Divides a consumption over weights and prices each part, and converts numbers between text and
 * Decimal for the screens. Products are formed before the division, so that rounding falls on the
 * quotient and not on an intermediate ratio. Trailing zeros are dropped around each product to
 * leave room in the 64-bit mantissa.
 */
#include "meters/allocation/ComputeShares.h"

#include "platform/VbConvert.h"

#include <stdexcept>

namespace allocation {

namespace {

// The same value with its trailing decimal zeros dropped, so products keep small mantissas.
Decimal shareTight(const Decimal& d)
{
    qint64 m = d.mantissa();
    int s = d.scale();
    // 12.00 (mantissa 1200, scale 2) becomes 12 with scale 0. The loop ends at scale 0, so the
    // zeros of a whole 100 stay.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal::fromScaled(m, s);
}

Decimal shareProduct(const Decimal& a, const Decimal& b)
{
    const Decimal x = shareTight(a), y = shareTight(b);
    // The summed scales hold the product exactly; only beyond MaxScale is it rounded.
    return shareTight(x.times(y, std::min(Decimal::MaxScale, x.scale() + y.scale()), Rounding::HalfAwayFromZero));
}

int shareDigits(qint64 m)
{
    int n = 0;
    for (m = m < 0 ? -m : m; m != 0; m /= 10) ++n;
    return n;
}

// numerator ÷ divisor kept to 15 significant digits.
Decimal shareSignificant(const Decimal& numerator, const Decimal& divisor)
{
    // The whole part decides how many decimals remain: 1000 ÷ 3 has three integer digits, so
    // twelve decimals are kept, 333.333333333333. Without integer digits the quotient is taken at
    // full scale and the digits past the fifteenth are rounded off, so leading zeros after the
    // point don't count.
    const int whole = numerator.dividedBy(divisor, 0, Rounding::HalfAwayFromZero).integerDigits();
    if (whole > 0) return shareTight(numerator.dividedBy(divisor, std::clamp(15 - whole, 0, 18), Rounding::HalfAwayFromZero));
    const Decimal fine = numerator.dividedBy(divisor, Decimal::MaxScale, Rounding::HalfAwayFromZero);
    const int extra = shareDigits(fine.mantissa()) - 15;
    return shareTight(extra > 0 ? fine.rescaled(Decimal::MaxScale - extra, Rounding::HalfAwayFromZero) : fine);
}

} // namespace

std::vector<Share> ComputeShares(const std::vector<Decimal>& weights, const Decimal& total, const Decimal& price,
                                 const Decimal& basis, const ShareRounding& rounding, int precisionDecimals)
{
    if (basis.isZero()) throw std::domain_error("allocation basis is zero");
    std::vector<Share> out;
    out.reserve(weights.size());
    // Every line is rounded by itself and no remainder is spread: a cost of 10.00 over three equal
    // weights gives 3.33 each, 9.99 together.
    for (const Decimal& weight : weights) {
        const Decimal consumption = shareProduct(weight, total);
        Share s;
        if (rounding.quantityDecimals) {
            // Weight 50 of basis 300 and total 100 gives 16.666667 at six decimals; at price 0.6
            // the amount is 10.00. The unrounded quantity may replace the rounded one only after
            // the amount has been taken from it.
            s.quantity = consumption.dividedBy(basis, *rounding.quantityDecimals, Rounding::HalfAwayFromZero);
            s.amount = Money::fromDecimal(shareProduct(s.quantity, price), precisionDecimals, Rounding::HalfAwayFromZero);
            if (rounding.keepUnroundedQuantity) s.quantity = shareSignificant(consumption, basis);
        } else {
            s.quantity = shareSignificant(consumption, basis);
            // Starts from the consumption and not from s.quantity, so the quantity's rounding
            // never reaches the amount.
            const Decimal cost = shareProduct(consumption, price);
            s.amount = Money::fromDecimal(cost.dividedBy(basis, precisionDecimals, Rounding::HalfAwayFromZero),
                                          precisionDecimals, Rounding::HalfAwayFromZero);
        }
        out.push_back(s);
    }
    return out;
}

int PrecisionDecimals(const QString& caption)
{
    if (caption == QStringLiteral("元")) return 0;
    if (caption == QStringLiteral("角")) return 1;
    // Any other caption, an empty one included, counts as two decimals.
    return 2;
}

std::optional<Decimal> TypedNumber(QStringView text)
{
    const std::optional<Decimal> value = Decimal::parse(text.trimmed());
    if (!value || value->scale() <= 8) return value;
    return value->rescaled(8, Rounding::HalfAwayFromZero);
}

QString PlainDecimal(const Decimal& value)
{
    if (value.isZero()) return QStringLiteral("0");
    // 17 digits with scale 6 are rounded to scale 4. Digits before the point are never cut, so a
    // long whole number prints in full.
    const int extra = shareDigits(value.mantissa()) - 15;
    if (extra > 0 && value.scale() > 0)
        return value.rescaled(std::max(0, value.scale() - extra), Rounding::HalfAwayFromZero).toPlainString();
    return value.toPlainString();
}

} // namespace allocation
