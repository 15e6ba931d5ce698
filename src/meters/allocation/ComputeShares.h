// The shares of one apartment allocation: a total consumption split over lines by weight and
// priced, exact throughout (no double), each rounding done once where the allocation rounds.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace allocation {

// Where a kind rounds. With quantityDecimals the quantity is rounded there and the amount is that
// rounded quantity × price (the elevator: six decimals); without, the quantity is kept to 15
// significant digits and the amount is weight × total × price ÷ basis (pump, lighting).
// keepUnroundedQuantity: the amount still comes from the rounded quantity, but the quantity
// returned is the unrounded one (to 15 significant digits), as the shop lighting stores it.
struct ShareRounding {
    std::optional<int> quantityDecimals;
    bool keepUnroundedQuantity = false;
};

struct Share {
    Decimal quantity;   // kWh
    Money amount;       // rounded to the precision
};

// Each line's share of `total` is weight × total ÷ basis; its amount is rounded half away from
// zero to `precisionDecimals` (0 "元", 1 "角", 2 "分"). Throws std::domain_error for a zero basis.
std::vector<Share> ComputeShares(const std::vector<Decimal>& weights, const Decimal& total, const Decimal& price,
                                 const Decimal& basis, const ShareRounding& rounding, int precisionDecimals);

// The decimals of a precision caption: "元" 0, "角" 1, "分" 2.
int PrecisionDecimals(const QString& caption);
// A typed number in the plain form (blanks around, a sign, digits with one point), kept to eight
// decimals; nullopt when it is not one or does not fit.
std::optional<Decimal> TypedNumber(QStringView text);
// A stored or computed number as plain text with at most 15 significant digits, no trailing zeros.
QString PlainDecimal(const Decimal& value);

} // namespace allocation
