/*
 * Turns database values into Money. The Row overloads look up the column and pass its value on,
 * and AmountOrZero builds on OptionalAmount, so one place decides what is empty and what is
 * refused.
 */
#include "platform/db/Amounts.h"

#include "platform/Money.h"
#include "platform/db/DbError.h"

std::optional<Money> OptionalAmount(const QVariant& value, const QString& table, const QString& column)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    // Trimmed first, so a text of blanks alone also counts as no amount.
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) return std::nullopt;
    if (const auto money = Money::fromVariant(value)) return money;
    throw DbError(DbError::kStatementFailure,
                  QStringLiteral("%1.%2 的值“%3”不是金额").arg(table, column, value.toString()));
}

std::optional<Money> OptionalAmount(const Row& row, const QString& table, const QString& column)
{
    return OptionalAmount(row.value(column), table, column);
}

Money AmountOrZero(const QVariant& value, const QString& table, const QString& column)
{
    return OptionalAmount(value, table, column).value_or(Money());
}

Money AmountOrZero(const Row& row, const QString& table, const QString& column)
{
    return AmountOrZero(row.value(column), table, column);
}

Money AmountAtColumnScale(Money amount, int scale)
{
    // At scale 2, 2.345 becomes 2.35 and -2.345 becomes -2.35.
    return amount.round(scale, Rounding::HalfAwayFromZero);
}
