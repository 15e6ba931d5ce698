/*
 * Writes an absent amount as JSON null, and reads null back as no amount.
 */
#include "platform/MoneyJson.h"

QJsonValue MoneyContent(const std::optional<Money>& amount) { return amount ? QJsonValue(amount->format(4)) : QJsonValue(); }

std::optional<Money> MoneyOfContent(const QJsonValue& value)
{
    if (!value.isString()) return std::nullopt;
    return Money::parse(value.toString());
}
