/*
 * Works out new monthly amounts from unit price and area, and the texts and differences shown
 * beside them.
 */
#include "charges/standard_changes/NewAmounts.h"

std::optional<Decimal> NewAmount(const Decimal& unitPrice, const std::optional<Decimal>& area,
                                 AmountPrecision precision, bool round)
{
    const int kept = int(precision);
    if (!area) return round ? std::optional<Decimal>(Decimal()) : std::nullopt;
    // Cutting keeps one decimal more, rounded, and the integer division below then drops it. To
    // cut to 角, a product of 106.925 becomes 106.93, whose mantissa 10693 gives 1069, that is
    // 106.9.
    const Decimal product = unitPrice.times(*area, round ? kept : kept + 1, Rounding::HalfAwayFromZero);
    if (round) return product;
    // Cut: the last decimal is dropped, whatever it is.
    return Decimal::fromScaled(product.mantissa() / 10, kept);
}

QString NewAmountText(const std::optional<Decimal>& amount) { return amount ? amount->toString() : QString(); }

QString PrecisionLabel(AmountPrecision precision, bool round, const QString& roundingCaption)
{
    static const char* const units[] = {"元", "角", "分"};
    static const char* const cuts[] = {"去角", "去分", "去厘"};
    const int i = int(precision);
    return QStringLiteral("金额：") + QString::fromUtf8(units[i]) + u' ' +
           (round ? roundingCaption : QString::fromUtf8(cuts[i]));
}

Money AmountDifference(const std::optional<Money>& newAmount, Money oldAmount)
{
    return newAmount.value_or(Money()) - oldAmount;
}
