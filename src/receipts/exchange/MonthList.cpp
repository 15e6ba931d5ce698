/*
 * Shortens a comma-separated list of months by joining neighbouring consecutive months into runs.
 * The text is split, a helper turns an entry into a running month number so that a year change is
 * an ordinary step of one, and a scan extends a run while the next number follows or repeats.
 */
#include "receipts/exchange/MonthList.h"

#include <QStringList>
#include <optional>

namespace {

// The month number (year × 12 + month − 1) of an all-digit entry read as "0000-00" (a hyphen put
// before its last two digits); nullopt when it is no month.
std::optional<int> monthListMonthOf(const QString& entry)
{
    const QString t = entry.trimmed();
    if (t.isEmpty() || t.size() > 8) return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit()) return std::nullopt;
    const int value = t.toInt();
    const int year = value / 100;
    const int month = value % 100;
    if (year < 100 || month < 1 || month > 12) return std::nullopt;
    // 202312 becomes 24287 and 202401 becomes 24288, one apart across the year end.
    return year * 12 + month - 1;
}

} // namespace

namespace internal_exchange {

QString CompactMonthList(const QString& text)
{
    if (!text.contains(QLatin1Char(','))) return text;
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.last().isEmpty()) parts.removeLast();
    QStringList out;
    const qsizetype n = parts.size();
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<int> first = monthListMonthOf(parts[i]);
        if (!first) {
            out << parts[i];
            continue;
        }
        int lastMonth = *first;
        qsizetype lastIndex = i;
        qsizetype j = i + 1;
        for (; j < n; ++j) {
            const std::optional<int> m = monthListMonthOf(parts[j]);
            if (!m || (*m != lastMonth + 1 && *m != lastMonth)) break;
            if (*m == lastMonth + 1) {
                lastMonth = *m;
                lastIndex = j;
            }
        }
        out << (lastIndex == i ? parts[i] : parts[i] + QLatin1Char('-') + parts[lastIndex]);
        // The scan stopped at j, the first entry outside the run; the loop's own increment then
        // lands on it.
        i = j - 1;
    }
    return out.join(QLatin1Char(','));
}

} // namespace internal_exchange
