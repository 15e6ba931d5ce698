// Amounts read back from the database. A Null amount is what the caller says it is (zero, or
// "none"); text that is not an amount is a DbError naming the table and column, never a silent 0.
#pragma once
#include "platform/db/Row.h"

#include <QString>
#include <QVariant>
#include <optional>

class Money;

// Null and empty text read as nullopt.
std::optional<Money> OptionalAmount(const QVariant& value, const QString& table, const QString& column);
std::optional<Money> OptionalAmount(const Row& row, const QString& table, const QString& column);
// Null and empty text read as zero.
Money AmountOrZero(const QVariant& value, const QString& table, const QString& column);
Money AmountOrZero(const Row& row, const QString& table, const QString& column);

// An amount for a money column declared with fewer decimals than Money keeps (NUMERIC(18,2)):
// rounded half away from zero to the column's scale before writing, so both engines store it alike.
Money AmountAtColumnScale(Money amount, int scale);
