/*
 * Turns the two typed texts of a list item into figures; a refused amount returns at once, before
 * the default quantity is read.
 */
#include "charges/movein_charges/MoveInPricing.h"
#include "platform/Money.h"

namespace movein {

MoveInItemFigures ReadMoveInItemFigures(const QString& amountText, const QString& defaultQuantityText)
{
    MoveInItemFigures out;
    const auto amount = Decimal::parse(amountText);
    if (!amount || amount->isZero()) {
        out.error = QStringLiteral("请输入金额");
        return out;
    }
    // A half goes away from zero: 2.345 becomes 2.35.
    out.amount = Money::fromDecimal(*amount, 2, Rounding::HalfAwayFromZero);
    if (!defaultQuantityText.trimmed().isEmpty()) {
        out.defaultQuantity = Decimal::parse(defaultQuantityText);
        if (!out.defaultQuantity) out.error = QStringLiteral("请输入默认数量");
    }
    return out;
}

} // namespace movein
