// Numbers typed into the meter screens' boxes and reading cells: readings, multipliers, prices,
// rates and subsidies.
#pragma once
#include "platform/Money.h"
#include "platform/TypedAmount.h"
#include <QLineEdit>
#include <QStringView>
#include <optional>

// Kept to four places, as the meter tables store them.
inline constexpr int kMeterBoxDecimals = 4;

// A typed figure as the meter tables' columns (NUMERIC(18,4)) hold it on both engines: the
// typed-amount rules at four places, and below 10^11 (at most 11 digits before the point); a
// larger figure is not one (fault NotAmount), so it is refused rather than read as 0 or cut short
// by the database.
TypedAmount ParseMeterFigure(QStringView text);

// A blank box counts 0; anything else must be such a figure, or the typed-amount message is
// shown, the box takes the focus and nothing is read.
std::optional<Money> ReadMeterBox(const QString& field, QLineEdit* box);
