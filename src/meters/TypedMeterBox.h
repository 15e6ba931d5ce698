// Numbers typed into the meter screens' boxes: readings, multipliers, prices and rates.
#pragma once
#include "platform/Money.h"
#include <QLineEdit>
#include <optional>

// Kept to four places, as the meter tables store them.
inline constexpr int kMeterBoxDecimals = 4;

// A blank box counts 0; anything else must be a number, or the typed-amount message is shown,
// the box takes the focus and nothing is read.
std::optional<Money> ReadMeterBox(const QString& field, QLineEdit* box);
