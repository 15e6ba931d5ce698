/*
 * Makes typed lines from stored receivables or list items, prices them, and turns them into cell
 * texts or rows to store. The scale of each Decimal doubles as its display format: plainScale,
 * typedScale and twoPlaces set it as a figure enters a line, and MoveInLineCells then prints the
 * figure as it is. On the way to storage storedFigure converts to Money, so only the value counts
 * there.
 */
#include "charges/movein_charges/MoveInLines.h"

#include "platform/NumberedError.h"
#include "platform/TypedAmount.h"
#include "shell/WindowHelpers.h"

namespace movein {

namespace {

[[noreturn]] void failWith(long number) { throw NumberedError(number, StandardErrorDescription(number)); }

// Without trailing decimal zeros, as a stored quantity shows ("85.5").
Decimal plainScale(Decimal value)
{
    while (value.scale() > 0 && value.mantissa() % 10 == 0) value = Decimal::fromScaled(value.mantissa() / 10, value.scale() - 1);
    // 85.500 is mantissa 85500 at scale 3 and ends as 855 at scale 1. The scale test keeps whole
    // numbers intact, so 100 does not shrink to 1.
    return value;
}

// With the decimals the text was typed with ("2.50" keeps both).
Decimal typedScale(const Decimal& value, QStringView text)
{
    // Trimmed first, or trailing blanks would count as decimals.
    const QStringView trimmed = text.trimmed();
    const qsizetype point = trimmed.indexOf(u'.');
    // For "2.50" the point is at 1 and the size is 4, giving 4 - 1 - 1 = 2 places.
    const int places = point < 0 ? 0 : int(std::min<qsizetype>(trimmed.size() - point - 1, Decimal::MaxScale));
    const Decimal plain = plainScale(value);
    // The larger of the two scales is taken, so rescaling can only append zeros and Exact has no
    // digit to lose.
    return plain.rescaled(std::max(places, plain.scale()), Rounding::Exact);
}

Decimal twoPlaces(Money value) { return Decimal(value).rescaled(2, Rounding::HalfAwayFromZero); }

QString shown(const std::optional<Decimal>& figure) { return figure ? figure->toString() : QString(); }

std::optional<Money> storedFigure(const std::optional<Decimal>& figure)
{
    if (!figure) return std::nullopt;
    return Money::fromDecimal(*figure, Money::Decimals, Rounding::HalfAwayFromZero);
}

} // namespace

MoveInLine StoredMoveInLine(const data::receivables::MoveInReceivable& stored)
{
    MoveInLine line;
    line.finished = true;
    line.item = stored.item + u' ' + stored.itemName;
    // The quantity drops its padding zeros while the prices below keep two places: 85.5000 shows
    // as "85.5", a price of 12.5 as "12.50". Absent figures stay absent.
    if (stored.quantity) line.quantity = plainScale(Decimal(*stored.quantity));
    if (stored.unitPrice) line.unitPrice = twoPlaces(*stored.unitPrice);
    if (stored.amount) line.amount = twoPlaces(*stored.amount);
    line.accountName = stored.accountName;
    line.accountCode = stored.accountCode;
    line.receiptKind = stored.receiptKind;
    line.receiptNumber = stored.invoiceNumber;
    line.storedId = stored.id;
    line.paid = stored.paid();
    return line;
}

MoveInLine ListedMoveInLine(const MoveInListItem& item, const QString& areaText)
{
    if (!item.amount) failWith(94);
    MoveInLine line;
    line.finished = true;
    line.item = item.entry();
    line.accountName = item.accountName;
    line.accountCode = item.accountCode;
    line.receiptKind = item.receiptKind;
    const Decimal amount = twoPlaces(*item.amount);
    // A fixed amount leaves quantity and unit price absent, so their cells are blank.
    // PriceMoveInLine must not run on such a line, as it would replace the amount with zero.
    if (!item.byArea && !item.byQuantity) {
        line.amount = amount;
        return line;
    }
    line.unitPrice = amount;
    if (item.byArea) {
        // A blank area is not an error: the quantity stays absent and the amount comes to zero.
        if (!areaText.trimmed().isEmpty()) {
            const auto area = Decimal::parse(areaText);
            if (!area) failWith(13);
            line.quantity = typedScale(*area, areaText);
        }
    } else {
        if (!item.defaultQuantity) failWith(94);
        line.quantity = plainScale(*item.defaultQuantity);
    }
    PriceMoveInLine(line);
    return line;
}

void PriceMoveInLine(MoveInLine& line)
{
    // Overwrites whatever amount the line had. 0.35 × 85.5 = 29.925 becomes 29.93.
    line.amount = line.unitPrice.value_or(Decimal()).times(line.quantity.value_or(Decimal()), 2, Rounding::HalfAwayFromZero);
}

bool TakeTypedMoveInFigure(const QString& field, const QString& text, int decimals, std::optional<Decimal>& figure)
{
    if (text.trimmed().isEmpty()) {
        figure.reset();
        return true;
    }
    const std::optional<Money> typed = ReadTypedAmount(field, text, decimals);
    if (!typed) return false;
    // Going through Money loses the typed decimals, so they are taken from the text again.
    figure = typedScale(Decimal(*typed), text);
    return true;
}

QStringList MoveInLineCells(const MoveInLine& line, int number)
{
    // The order is that of the grid's columns. An id of 0 means not stored and shows blank.
    return {line.finished ? QString::number(number) : QString(),
            line.item,
            shown(line.quantity),
            shown(line.unitPrice),
            shown(line.amount),
            line.accountName,
            line.accountCode,
            line.receiptKind,
            line.receiptNumber,
            line.storedId != 0 ? QString::number(line.storedId) : QString()};
}

Money MoveInLinesTotal(const std::vector<MoveInLine>& lines)
{
    Money total;
    for (const MoveInLine& line : lines) total += storedFigure(line.amount).value_or(Money());
    return total;
}

data::receivables::MoveInReceivableRow MoveInRowOfLine(const MoveInLine& line)
{
    data::receivables::MoveInReceivableRow row;
    row.item = line.item.section(u' ', 0, 0);
    if (row.item.isEmpty()) failWith(94);
    // Tested before the amount is dereferenced below; an amount of zero passes, an absent one does
    // not.
    if (!line.amount) failWith(94);
    row.quantity = storedFigure(line.quantity);
    row.unitPrice = storedFigure(line.unitPrice);
    row.amount = storedFigure(line.amount)->round(2, Rounding::HalfAwayFromZero);
    row.receiptKind = line.receiptKind;
    // 0 is passed on for a line not yet stored.
    row.id = line.storedId;
    return row;
}

} // namespace movein
