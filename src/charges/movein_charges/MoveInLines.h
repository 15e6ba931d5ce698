// The lines of the move-in charge screen as typed values: loaded, listed or typed, shown by the
// screen's grid and stored from here, never read back from a cell.
#pragma once
#include "charges/movein_charges/MoveInListData.h"
#include "data/receivables/MoveInReceivables.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace movein {

// A figure keeps the decimals it shows with ("85.5", "12.50", "3"); an absent one shows empty.
struct MoveInLine {
    bool finished = false;              // numbered; an unfinished new line is not stored
    QString item;                       // item code, a blank, item name
    std::optional<Decimal> quantity;
    std::optional<Decimal> unitPrice;
    std::optional<Decimal> amount;
    QString accountName;
    QString accountCode;
    QString receiptKind;                // 发票 or 收据
    QString receiptNumber;              // of a stored row
    qint64 storedId = 0;                // ZJ_ID; 0 while not stored
    bool paid = false;
};

// Decimals the typed figures may have: quantity and unit price as stored, the amount in cents.
constexpr int kMoveInFigureDecimals = 4;
constexpr int kMoveInAmountDecimals = 2;

// A stored receivable as a line: unit price and amount to two places, the quantity as stored.
MoveInLine StoredMoveInLine(const data::receivables::MoveInReceivable& stored);

// A list item priced for a room of `areaText`: by area (also when both flags are set) the area,
// the unit price and their product; else by quantity the default quantity, the unit price and
// the product; else the fixed amount alone. An item without an amount, or priced by quantity
// without a default quantity, throws NumberedError 94; an area that is not a number 13.
MoveInLine ListedMoveInLine(const MoveInListItem& item, const QString& areaText);

// The amount from unit price × quantity (an absent one counting as 0), to two places half away
// from zero.
void PriceMoveInLine(MoveInLine& line);

// A figure typed into a cell: blank clears it; text that is not an amount, or has more than
// `decimals` places, is refused with the typed-amount message naming `field` and leaves it as it
// was. True when taken.
bool TakeTypedMoveInFigure(const QString& field, const QString& text, int decimals, std::optional<Decimal>& figure);

// The ten cells a line shows at grid row `number`: number (empty while unfinished), item,
// quantity, unit price, amount, account name and code, receipt kind and number, stored id.
QStringList MoveInLineCells(const MoveInLine& line, int number);

// The sum of the amounts, absent ones as 0.
Money MoveInLinesTotal(const std::vector<MoveInLine>& lines);

// The line as a row to store. A line without an item or amount throws NumberedError 94.
data::receivables::MoveInReceivableRow MoveInRowOfLine(const MoveInLine& line);

} // namespace movein
