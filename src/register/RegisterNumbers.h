// Numbers typed into the register editors: the area rule, and the checks that keep a typed value
// from reaching a NUMERIC(18,4) column unless it is one.
#pragma once
#include <QString>
#include <QStringView>
#include <optional>

// 建筑面积 from 住房面积 and 车位面积: the sum of the numbers at the start of the two texts (0 for a
// text that starts with none), exact, in plain decimal form ("120.5", "0"). Empty when a number
// or the sum does not fit a Decimal exactly (18 decimals, 64-bit mantissa).
QString AreaSumText(QStringView livingArea, QStringView parkingArea);

// A typed number for a NUMERIC(18,4) column, in plain decimal form: a sign, digits and one point,
// at most 14 digits before it and 4 after it. nullopt for anything else.
std::optional<QString> NumericColumnText(QStringView typed);

// The number at the start of a text (0 when there is none), rounded to 4 decimals for a
// NUMERIC(18,4) column; nullopt when it has more than 14 digits before the point.
std::optional<QString> LeadingNumberColumnText(QStringView typed);
