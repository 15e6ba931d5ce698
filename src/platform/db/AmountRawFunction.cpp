#include "platform/db/AmountRawFunction.h"

#include <QString>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace {

constexpr sqlite3_int64 kRawScale = 10000;

// The value as the message shows it: a blob as X'…', never as the text its bytes spell.
QString amountRawShown(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_BLOB) {
        const QByteArray bytes(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
        return QStringLiteral("X'") + QString::fromLatin1(bytes.toHex().toUpper()) + u'\'';
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)));
}

void amountRawRefuse(sqlite3_context* context, sqlite3_value* value, sqlite3_value* what)
{
    const QString named = what ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(what))) : QString();
    const QByteArray text = QStringLiteral("%1 的值“%2”不是金额").arg(named, amountRawShown(value)).toUtf8();
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

void amountRaw(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    sqlite3_value* value = argv[0];
    sqlite3_value* what = argc > 1 ? argv[1] : nullptr;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 units = sqlite3_value_int64(value);
        if (units > std::numeric_limits<sqlite3_int64>::max() / kRawScale
            || units < std::numeric_limits<sqlite3_int64>::min() / kRawScale)
            break;
        sqlite3_result_int64(context, units * kRawScale);
        return;
    }
    case SQLITE_FLOAT: {
        // SQLite's round() to no places, then the cast.
        const double scaled = sqlite3_value_double(value) * double(kRawScale);
        constexpr double kLimit = 9.2e18;
        if (!std::isfinite(scaled) || std::fabs(scaled) >= kLimit) break;
        const sqlite3_int64 raw = scaled >= 0 ? sqlite3_int64(scaled + 0.5) : -sqlite3_int64(-scaled + 0.5);
        sqlite3_result_int64(context, raw);
        return;
    }
    default:
        break;
    }
    amountRawRefuse(context, value, what);
}

} // namespace

void InstallAmountRawFunction(sqlite3* connection)
{
    sqlite3_create_function_v2(connection, "amount_raw", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               amountRaw, nullptr, nullptr, nullptr);
}
