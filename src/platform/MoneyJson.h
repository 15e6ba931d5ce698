// An amount in a JSON note (a journal entry, a request's stored content): its "0.0000" text, read
// back strictly; a number or any other value is no amount.
#pragma once
#include "platform/Money.h"

#include <QJsonValue>
#include <optional>

QJsonValue MoneyContent(const std::optional<Money>& amount);
std::optional<Money> MoneyOfContent(const QJsonValue& value);
