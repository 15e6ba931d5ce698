#include "reports/comprehensive/StoredMonths.h"

#include "platform/db/Db.h"
#include "reports/comprehensive/ComprehensiveQueries.h"

namespace reports::comprehensive {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAscii(QByteArrayView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

int StoredMonths::of(const ResultReader& r, int column)
{
    if (r.isNull(column)) return 0;
    const QByteArrayView date = r.utf8(column);
    // In ASCII a byte is a character, as length and substr count them: the month is characters
    // 1-4 and 6-7, and of six digits it is their number. Any other text is left to the engine,
    // whose CAST takes (or refuses) what it does.
    if (isAscii(date)) {
        if (date.size() < 7) return 0;
        const char digits[6] = {date[0], date[1], date[2], date[3], date[5], date[6]};
        int month = 0;
        bool allDigits = true;
        for (char d : digits) {
            allDigits = allDigits && isDigit(d);
            month = month * 10 + (d - '0');
        }
        if (allDigits) return month;
    }
    const QByteArray bytes = date.toByteArray();   // before value(), which may move the text
    const QVariant value = r.value(column);
    // On SQLite a blob's length counts bytes, a text's characters: the same bytes may differ.
    const QByteArray key = (value.typeId() == QMetaType::QByteArray ? "b" : "t") + bytes;
    const auto it = odd_.constFind(key);
    if (it != odd_.constEnd()) return *it;
    // PostgreSQL types a bare parameter by its use, and length() of an unknown is ambiguous.
    const QString bound = db_->engine() == Db::Engine::SQLite ? QStringLiteral("?") : QStringLiteral("CAST(? AS VARCHAR)");
    const int month =
        db_->scalar("SELECT CAST(" + SqlMonthOf(bound) + " AS INTEGER)", {value, value, value}).toInt();
    odd_.insert(key, month);
    return month;
}

} // namespace reports::comprehensive
