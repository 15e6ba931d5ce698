#include "register/RoomStandards.h"

#include "platform/VbConvert.h"
#include "register/RegisterData.h"

#include <algorithm>
#include <stdexcept>

std::optional<int> PrecisionDecimals(const QString& precision)
{
    if (precision == QStringLiteral("元")) return 0;
    if (precision == QStringLiteral("角")) return 1;
    if (precision == QStringLiteral("分")) return 2;
    return std::nullopt;
}

std::optional<Money> GradedMonthlyAmount(QStringView areaText, Money rate, const QString& precision)
{
    const auto decimals = PrecisionDecimals(precision);
    if (!decimals) return std::nullopt;
    const DecimalDigits area = vbValDigits(areaText);
    const int scale = area.isZero() ? 0 : std::clamp(-area.exponent, 0, Decimal::MaxScale);
    const auto mantissa = area.toScaled(scale);
    if (!mantissa) throw std::overflow_error("建筑面积超出范围");
    return rate.times(Decimal::fromScaled(*mantissa, scale), *decimals);
}

QString GradedStandardInfoLine(const GradedStandard& standard, const QString& amountText)
{
    return QStringLiteral("收费项目：") + standard.itemCode + u' ' + standard.itemName + QStringLiteral(" 标准：")
        + PlainNumber(standard.rate.toVariant()) + QStringLiteral("元/月.平方米") + QStringLiteral(" 每月应收：")
        + amountText;
}
