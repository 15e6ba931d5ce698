/*
 * Does the arithmetic behind the time-of-use bill: box texts become exact decimals, products and
 * sums are kept to 15 significant digits, and from them come the estimated price, the contract-fee
 * coefficient and each link's subsidy. Products and the coefficient go through touSignificantOf,
 * which finds the fitting scale and has the value computed anew at it. Missing input is answered
 * with a message text, while a number out of range throws. No state is kept between calls.
 */
#include "meters/TouEstimate.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tou {

namespace {

const QString kTouKwh = QStringLiteral("请填写实耗数(千瓦时)!");
const QString kTouPrice = QStringLiteral("请填写单价!");
const QString kTouDecimals = QStringLiteral("必须填写保留几位小数!");
const QString kTouMode1 =
    QStringLiteral("峰时金额、谷时金额、平时金额、峰时耗用数、谷时耗用数、力率调整金额,必须填写!");
const QString kTouMode2 = QStringLiteral("谷时金额、峰时金额、峰时耗用数、谷时耗用数、契约电费,必须填写!");
const QString kTouNoEstimate = QStringLiteral("总表设置为不需要进行测算!");
constexpr int kTouDigits = 15;

int touDigitsOf(qint64 mantissa)
{
    // Negating as unsigned also works for the smallest qint64, which has no positive counterpart.
    // A mantissa of 0 has 0 digits.
    quint64 magnitude = mantissa < 0 ? quint64(0) - quint64(mantissa) : quint64(mantissa);
    int digits = 0;
    for (; magnitude != 0; magnitude /= 10) ++digits;
    return digits;
}

// Fits for n up to 19; 0 or less gives 1.
quint64 touPowerOf10(int n)
{
    quint64 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

bool touEmpty(const QString& box) { return box.trimmed().isEmpty(); }
bool touAnyEmpty(std::initializer_list<const QString*> boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [](const QString* b) { return touEmpty(*b); });
}

// A value computed exactly and rounded once at the scale asked (`at`), brought to at most 15
// significant digits: the scale is chosen from the value's magnitude, so only one rounding counts.
Decimal touSignificantOf(const std::function<Decimal(int scale)>& at)
{
    const Decimal whole = at(0);
    if (!whole.isZero()) {
        const int digits = touDigitsOf(whole.mantissa());
        // Rounded up to a power of ten, the value may have one integer digit less (0.67 → 1).
        const quint64 magnitude = whole.mantissa() < 0 ? quint64(0) - quint64(whole.mantissa()) : quint64(whole.mantissa());
        // 9.7 rounds to 10, which suggests two integer digits; computed again at 14 decimals it
        // shows one and is returned. 10.2 also rounds to 10 but keeps two digits and falls through
        // to 13 decimals.
        if (magnitude == touPowerOf10(digits - 1) && digits <= kTouDigits) {
            const Decimal finer = at(kTouDigits - digits + 1);
            if (finer.integerDigits() < digits) return Significant15(finer);
        }
        // 1234.5678 has four integer digits, so it is computed at 11 decimals.
        return Significant15(at(std::max(0, kTouDigits - digits)));
    }
    const Decimal fine = at(Decimal::MaxScale);   // below 0.5, so it fits
    if (fine.isZero()) return Decimal();
    // Zeros after the point are not significant: 0.0025 has two, so 17 decimals are asked for, or
    // MaxScale if that is less.
    const int leadingZeros = Decimal::MaxScale - touDigitsOf(fine.mantissa());
    return Significant15(at(std::min(Decimal::MaxScale, kTouDigits + leadingZeros)));
}

} // namespace

Decimal BoxNumber(QStringView text)
{
    const DecimalDigits digits = vbValDigits(text);
    // Integer digits use up room for decimals, which keeps the total within MaxScale digits. An
    // integer part too long for that throws instead of being cut.
    const int room = Decimal::MaxScale - digits.integerDigits();
    const auto value = room < 0 ? std::nullopt : Decimal::fromDigits(digits, room, Rounding::HalfAwayFromZero);
    if (!value) throw std::overflow_error("数值超出范围: " + text.toString().toStdString());
    return *value;
}

Decimal Significant15(const Decimal& value)
{
    // 123.45678901234567 has 17 digits, so two are dropped; the remainder 67 of 100 rounds up and
    // gives 123.456789012346.
    const int drop = touDigitsOf(value.mantissa()) - kTouDigits;
    if (drop <= 0) return value;
    const qint64 m = value.mantissa();
    const quint64 magnitude = m < 0 ? quint64(0) - quint64(m) : quint64(m);
    const quint64 unit = touPowerOf10(drop);
    quint64 kept = magnitude / unit;
    // Works on the magnitude, so halves move away from zero for negative values too.
    if ((magnitude % unit) * 2 >= unit) ++kept;
    int scale = value.scale() - drop;
    if (scale < 0) {   // more than 15 digits before the point: the dropped ones become zeros
        kept *= touPowerOf10(-scale);
        scale = 0;
    }
    const qint64 signedKept = m < 0 ? -qint64(kept) : qint64(kept);
    return Decimal::fromScaled(signedKept, scale);
}

Decimal BoxProduct(const Decimal& a, const Decimal& b)
{
    return touSignificantOf([&](int scale) { return a.times(b, scale, Rounding::HalfAwayFromZero); });
}

// The terms are added in full before the one rounding.
Decimal BoxSum(const Decimal& a, const Decimal& b, const Decimal& c) { return Significant15(a.plus(b).plus(c)); }

// Returns the message for the first gap, or an empty text when nothing is missing.
QString EstimateInputRefusal(const TouBoxes& b, const QString& decimalsText)
{
    if (touAnyEmpty({&b.FS1, &b.GS1, &b.PS1})) return kTouKwh;
    if (touAnyEmpty({&b.FS2, &b.GS2, &b.PS2})) return kTouPrice;
    if (touEmpty(decimalsText)) return kTouDecimals;
    return {};
}

int EstimateDecimals(QStringView decimalsText)
{
    // The whole part of the number; more than 6 decimals the stored price cannot keep.
    const DecimalDigits d = vbValDigits(decimalsText);
    // "-2" gives 0, "12" gives 6 without reading further digits, "8" is cut to 6 and "3" stays 3.
    if (d.negative || d.integerDigits() == 0) return 0;
    if (d.integerDigits() > 1) return 6;
    return std::min(6, d.digits.at(0) - '0');
}

// Divides the amounts by the total consumption. Mode 1 adds LV to the three period amounts, mode 2
// adds JB3; any other mode is refused. Amounts of 60, 30 and 10 with LV 0 over 200 give 0.5 at two
// decimals.
EstimateOutcome EstimatePrice(const TouBoxes& b, int mode, int decimals)
{
    Decimal numerator;
    if (mode == 1) {
        if (touAnyEmpty({&b.FS3, &b.GS3, &b.PS3, &b.FS1, &b.GS1, &b.LV})) return {kTouMode1, {}};
        numerator = BoxNumber(b.FS3).plus(BoxNumber(b.GS3)).plus(BoxNumber(b.PS3)).plus(BoxNumber(b.LV));
    } else if (mode == 2) {
        if (touAnyEmpty({&b.GS3, &b.FS3, &b.FS1, &b.GS1, &b.JB3})) return {kTouMode2, {}};
        numerator = BoxNumber(b.JB3).plus(BoxNumber(b.FS3)).plus(BoxNumber(b.GS3)).plus(BoxNumber(b.PS3));
    } else {
        return {kTouNoEstimate, {}};
    }
    const Decimal kwh = BoxNumber(b.GS1).plus(BoxNumber(b.FS1)).plus(BoxNumber(b.PS1));
    // The boxes can be filled and still add up to 0, which cannot be divided by.
    if (kwh.isZero()) return {kTouKwh, {}};
    const int n = std::clamp(decimals, 0, 6);
    const Decimal price = numerator.dividedBy(kwh, n, Rounding::HalfAwayFromZero);
    // A price without decimals gets a trailing point: 1 becomes "1.".
    return {{}, n == 0 ? price.toString() + '.' : price.toString()};
}

Decimal ContractFeeCoefficient(const Decimal& fee, const std::optional<Decimal>& totalArea)
{
    // No area, or an area of 0, means there is nothing to spread the fee over, so the coefficient
    // is 0.
    if (!totalArea || totalArea->isZero()) return Decimal();
    return touSignificantOf([&](int scale) { return fee.dividedBy(*totalArea, scale, Rounding::HalfAwayFromZero); });
}

Money AreaSubsidy(const Decimal& area, const Decimal& coefficient)
{
    // Each share is rounded by itself: a fee of 100 over three areas of 50 gives 33.33 each, 99.99
    // together.
    return Money::fromDecimal(area.times(coefficient, 2, Rounding::HalfAwayFromZero), 2, Rounding::HalfAwayFromZero);
}

} // namespace tou
