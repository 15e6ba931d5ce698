// The figures a move-in list item takes from what was typed.
#pragma once
#include "charges/movein_charges/MoveInListData.h"

#include <QString>
#include <optional>

namespace movein {

// The figures typed for a list item: the amount or unit price rounded to two decimals and the
// default quantity (none when empty). `error` is the message refusing them, empty when accepted:
// an amount that is zero or not wholly a number, a default quantity not wholly a number.
struct MoveInItemFigures {
    QString error;
    Money amount;
    std::optional<Decimal> defaultQuantity;
};
MoveInItemFigures ReadMoveInItemFigures(const QString& amountText, const QString& defaultQuantityText);

} // namespace movein
