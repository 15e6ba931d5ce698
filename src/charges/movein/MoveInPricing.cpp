/*
 * Works out move-in charge figures from texts and prepares them for storing. Numbers are read in
 * two ways: pricing goes through LeadingValue, which accepts text after the number, while
 * ReadMoveInItemFigures and MoveInRowOfLine require the whole text to be a number. Refusals are
 * thrown as NumberedError, except in ReadMoveInItemFigures, which returns a message.
 */
#include "charges/movein/MoveInPricing.h"

#include "platform/NumberedError.h"
#include "platform/VbConvert.h"
#include "platform/db/DbError.h"
#include "shell/WindowHelpers.h"

namespace movein {

namespace {

[[noreturn]] void failWith(long number) { throw NumberedError(number, StandardErrorDescription(number)); }

QString twoDecimals(const Decimal& value) { return Money::fromDecimal(value, 2, Rounding::HalfAwayFromZero).toString(); }

// Strictly a number, or none for an empty text; anything else is a type mismatch.
std::optional<Money> strictMoney(const QString& text)
{
    if (text.trimmed().isEmpty()) return std::nullopt;
    const auto value = Decimal::parse(text);
    if (!value) failWith(13);
    return Money::fromDecimal(*value, Money::Decimals, Rounding::HalfAwayFromZero);
}

} // namespace

Decimal LeadingValue(QStringView text)
{
    // "85.5 m" gives 85.5. Digits that cannot be held as a Decimal raise error 6, overflow.
    const auto value = Decimal::fromDigits(vbValDigits(text), Decimal::MaxScale, Rounding::HalfAwayFromZero);
    if (!value) failWith(6);
    return *value;
}

QString MoveInLineAmount(const QString& quantityText, const QString& unitPriceText)
{
    // Rounded once, on the product: 85.5 × 1.25 = 106.875 gives "106.88".
    return twoDecimals(LeadingValue(unitPriceText).times(LeadingValue(quantityText), 2, Rounding::HalfAwayFromZero));
}

PricedMoveInItem PriceMoveInItem(const MoveInListItem& item, const QString& areaText)
{
    if (!item.amount) failWith(94);
    const QString amount = item.amount->toString();
    // The area text is returned as it came, though only its leading number enters the amount.
    if (item.byArea) return {areaText, amount, MoveInLineAmount(areaText, amount)};
    if (item.byQuantity) {
        if (!item.defaultQuantity) failWith(94);
        const QString quantity = item.defaultQuantity->toPlainString();
        return {quantity, amount, MoveInLineAmount(quantity, amount)};
    }
    return {QString(), QString(), amount};
}

MoveInItemFigures ReadMoveInItemFigures(const QString& amountText, const QString& defaultQuantityText)
{
    MoveInItemFigures out;
    const auto amount = Decimal::parse(amountText);
    // Returns at once, so a wrong quantity is not reported until the amount is right.
    if (!amount || amount->isZero()) {
        out.error = QStringLiteral("请输入金额");
        return out;
    }
    out.amount = Money::fromDecimal(*amount, 2, Rounding::HalfAwayFromZero);
    if (!defaultQuantityText.trimmed().isEmpty()) {
        out.defaultQuantity = Decimal::parse(defaultQuantityText);
        // `amount` is already filled here, so callers must look at `error` before using the
        // figures.
        if (!out.defaultQuantity) out.error = QStringLiteral("请输入默认数量");
    }
    return out;
}

data::receivables::MoveInReceivableRow MoveInRowOfLine(const MoveInGridLine& line)
{
    data::receivables::MoveInReceivableRow row;
    // The code is what precedes the first blank: "0101 name" gives "0101". A cell that begins with
    // a blank gives no code and fails.
    row.item = line.itemCell.section(u' ', 0, 0);
    if (row.item.isEmpty()) failWith(94);
    row.quantity = strictMoney(line.quantity);
    row.unitPrice = strictMoney(line.unitPrice);
    const auto amount = strictMoney(line.amount);
    if (!amount) failWith(94);
    row.amount = amount->round(2, Rounding::HalfAwayFromZero);
    row.receiptKind = line.receiptKind;
    if (!line.storedId.isEmpty()) {
        // Without the check an unreadable id would become 0.
        bool ok = false;
        row.id = line.storedId.toLongLong(&ok);
        if (!ok) failWith(13);
    }
    return row;
}

} // namespace movein
