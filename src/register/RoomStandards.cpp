/*
 * Works out what a room owes a month under a graded standard and words the line that shows it.
 */
#include "register/RoomStandards.h"

#include "platform/VbConvert.h"

#include <stdexcept>

std::optional<int> PrecisionDecimals(const QString& precision)
{
    if (precision == QStringLiteral("元")) return 0;
    if (precision == QStringLiteral("角")) return 1;
    if (precision == QStringLiteral("分")) return 2;
    return std::nullopt;
}

std::optional<Money> GradedMonthlyAmount(QStringView areaText, const Decimal& rate, const QString& precision)
{
    const auto decimals = PrecisionDecimals(precision);
    if (!decimals) return std::nullopt;
    // An unknown precision has already returned, so its area is never parsed and cannot throw.
    // Area 85.5 at rate 1.2345 gives 105.54975: 105.55 for 分, 105.5 for 角, 106 for 元.
    const auto area = Decimal::fromDigits(vbValDigits(areaText), Decimal::MaxScale, Rounding::HalfAwayFromZero);
    if (!area) throw std::overflow_error("建筑面积超出范围");
    // Rates are stored with four decimals, so the rate is an exact amount; the product is exact
    // before its one rounding.
    return Money::fromDecimal(rate, Money::Decimals, Rounding::Exact).times(*area, *decimals, Rounding::HalfAwayFromZero);
}

QString GradedStandardInfoLine(const GradedStandard& standard, const QString& amountText)
{
    // With an empty amountText the line simply ends after "每月应收：".
    return QStringLiteral("收费项目：") + standard.itemCode + u' ' + standard.itemName + QStringLiteral(" 标准：")
        + standard.rate.toPlainString() + QStringLiteral("元/月.平方米") + QStringLiteral(" 每月应收：")
        + amountText;
}
