// The figures of move-in charges: a list item priced for a room, the amount of a grid line, the
// total, and the numbers a list item and a stored receivable take from what was typed.
#pragma once
#include "charges/movein/MoveInListData.h"
#include "data/receivables/MoveInReceivables.h"

#include <QString>
#include <optional>

namespace movein {

// The quantity, unit price and amount texts of a priced line.
struct PricedMoveInItem {
    QString quantity;
    QString unitPrice;
    QString amount;

    friend bool operator==(const PricedMoveInItem&, const PricedMoveInItem&) = default;
};

// The numeric value a text begins with (0 when none), exactly.
Decimal LeadingValue(QStringView text);
// Unit price × quantity, each the number its text begins with, rounded half away from zero to two
// decimals and written "0.00".
QString MoveInLineAmount(const QString& quantityText, const QString& unitPriceText);

// An item priced for a room of `areaText`: by area (also when both flags are set) the area, the
// unit price and their product; else by quantity the default quantity, the unit price and the
// product; else the fixed amount alone. An item without an amount, or priced by quantity without a
// default quantity, throws NumberedError 94.
PricedMoveInItem PriceMoveInItem(const MoveInListItem& item, const QString& areaText);

// The figures typed for a list item: the amount or unit price rounded to two decimals and the
// default quantity (none when empty). `error` is the message refusing them, empty when accepted:
// an amount that is zero or not wholly a number, a default quantity not wholly a number.
struct MoveInItemFigures {
    QString error;
    Money amount;
    std::optional<Decimal> defaultQuantity;
};
MoveInItemFigures ReadMoveInItemFigures(const QString& amountText, const QString& defaultQuantityText);

// A priced grid line as typed: item cell, quantity, unit price, amount, receipt type and the
// stored row's id (empty for a new line).
struct MoveInGridLine {
    QString itemCell;
    QString quantity;
    QString unitPrice;
    QString amount;
    QString receiptKind;
    QString storedId;
};
// The line as a row to store. An empty quantity or unit price stores Null; a line without an item
// or amount throws NumberedError 94, a number not wholly a number NumberedError 13.
data::receivables::MoveInReceivableRow MoveInRowOfLine(const MoveInGridLine& line);

} // namespace movein
