// The graded charge standards of an office as the room editor offers them, and the monthly amount
// a room owes under one: its floor area times the standard's rate, rounded to the standard's 精度.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringView>
#include <optional>

struct GradedStandard {
    qint64 id = 0;
    QString code;       // 代号
    QString name;       // 名称
    QString itemName;   // 对应项目
    QString itemCode;   // 对应项目编号
    Decimal rate;       // 金额, yuan per square metre and month, stored with four decimals
    QString precision;  // 精度: "元", "角" or "分"

    // The entry of the graded-standard list: code, a blank and name.
    QString entryText() const { return code + u' ' + name; }
};

// The decimals a 精度 keeps: "元" 0, "角" 1, "分" 2; nullopt for any other value.
std::optional<int> PrecisionDecimals(const QString& precision);

// The number at the start of the area text times the rate, rounded half away from zero to the
// precision's decimals; nullopt when the precision is unknown. Throws MoneyOverflow or
// std::overflow_error for an area beyond range, InexactValue for a rate with more than four
// decimals.
std::optional<Money> GradedMonthlyAmount(QStringView areaText, const Decimal& rate, const QString& precision);

// The information line shown for a chosen standard; amountText is the formatted monthly amount,
// empty when the precision is unknown.
QString GradedStandardInfoLine(const GradedStandard& standard, const QString& amountText);
