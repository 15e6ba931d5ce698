/*
 * Turns text typed into a meter box into a stored figure, or refuses it with a message and returns
 * the focus.
 */
#include "meters/TypedMeterBox.h"
#include "platform/Messages.h"
#include "platform/db/StoredAmountGuards.h"

TypedAmount ParseMeterFigure(QStringView text)
{
    TypedAmount typed = ParseTypedAmount(text, kMeterBoxDecimals);
    if (typed.value && (typed.value->raw() >= kStoredFourDecimalLimitRaw || typed.value->raw() <= -kStoredFourDecimalLimitRaw))
        return {std::nullopt, AmountFault::NotAmount};
    return typed;
}

std::optional<Money> ReadMeterBox(const QString& field, QLineEdit* box)
{
    // Tested before parsing, so a blank box yields a real zero while nullopt tells the caller to
    // stop.
    if (box->text().trimmed().isEmpty()) return Money();
    const TypedAmount typed = ParseMeterFigure(box->text());
    if (typed.value) return typed.value;
    MsgBox(TypedAmountMessage(field, box->text(), typed.fault, kMeterBoxDecimals), vb::vbInformation);
    box->setFocus();
    return std::nullopt;
}
