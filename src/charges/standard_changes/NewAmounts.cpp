#include "charges/standard_changes/NewAmounts.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"

QString NewAmountText(const QString& unitPrice, const std::optional<Decimal>& area, AmountPrecision precision,
                      bool round)
{
    const int kept = int(precision);
    QString text = QStringLiteral("0");
    if (area) {
        const auto price = Decimal::fromDigits(vbValDigits(unitPrice), Decimal::MaxScale, Rounding::HalfAwayFromZero);
        text = price.value_or(Decimal()).times(*area, round ? kept : kept + 1, Rounding::HalfAwayFromZero).toString();
    }
    if (round) return text;
    text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

QString PrecisionLabel(AmountPrecision precision, bool round, const QString& roundingCaption)
{
    static const char* const units[] = {"元", "角", "分"};
    static const char* const cuts[] = {"去角", "去分", "去厘"};
    const int i = int(precision);
    return QStringLiteral("金额：") + QString::fromUtf8(units[i]) + u' ' +
           (round ? roundingCaption : QString::fromUtf8(cuts[i]));
}

QString DifferenceText(const QString& newAmount, const QString& oldAmount)
{
    return (vbValMoney(newAmount) - vbValMoney(oldAmount)).toString();
}
