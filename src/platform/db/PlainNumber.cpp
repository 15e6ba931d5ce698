#include "platform/db/PlainNumber.h"

#include "platform/Money.h"

QString PlainNumber(const QVariant& value)
{
    if (value.isNull()) return {};
    // Stored numbers have four decimals; SQLite hands them back as their nearest double.
    const auto d = Decimal::fromVariant(value);
    if (!d) return value.toString();
    return (d->scale() > 4 ? d->rescaled(4, Rounding::HalfAwayFromZero) : *d).toPlainString();
}
