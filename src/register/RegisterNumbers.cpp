/*
 * Turns typed text into plain decimal text by way of Decimal, so no binary floating point is
 * involved. Two functions read just the number a text starts with, while NumericColumnText parses
 * the text as a whole. Failure is returned as an empty or missing result.
 */
#include "register/RegisterNumbers.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"

namespace {

// NUMERIC(18,4): at most 14 digits before the point and 4 after it.
constexpr int kColumnIntegerDigits = 14;
constexpr int kColumnDecimals = 4;

} // namespace

QString AreaSumText(QStringView livingArea, QStringView parkingArea)
{
    try {
        // Exact makes a number that would need rounding throw, and the handlers below turn that
        // into an empty result. For example, 80.25 and 40.25 give 120.5.
        const auto a = Decimal::fromDigits(vbValDigits(livingArea), Decimal::MaxScale, Rounding::Exact);
        const auto b = Decimal::fromDigits(vbValDigits(parkingArea), Decimal::MaxScale, Rounding::Exact);
        if (!a || !b) return {};
        return a->plus(*b).toPlainString();
    } catch (const InexactValue&) {
        return {};
    } catch (const std::overflow_error&) {
        return {};
    }
}

std::optional<QString> NumericColumnText(QStringView typed)
{
    const auto d = Decimal::parse(typed);
    if (!d) return std::nullopt;
    try {
        // A fifth significant decimal, as in 1.23456, throws here and is refused, not rounded.
        const Decimal value = d->rescaled(kColumnDecimals, Rounding::Exact);
        if (value.integerDigits() > kColumnIntegerDigits) return std::nullopt;
        return value.toPlainString();
    } catch (const InexactValue&) {
        return std::nullopt;
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

std::optional<QString> LeadingNumberColumnText(QStringView typed)
{
    // Here surplus decimals are rounded: 12.34565 becomes 12.3457.
    const auto value = Decimal::fromDigits(vbValDigits(typed), kColumnDecimals, Rounding::HalfAwayFromZero);
    // Rounding may carry into a fifteenth digit (99999999999999.99995).
    if (!value || value->integerDigits() > kColumnIntegerDigits) return std::nullopt;
    return value->toPlainString();
}
