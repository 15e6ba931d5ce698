#include "collection/drafts/LineSummary.h"

#include "platform/Money.h"
#include "platform/ValueFormat.h"
#include "platform/VbConvert.h"

#include <QRegularExpression>
#include <optional>

namespace {

// A month entry as a count of months, or none when the entry is not a number that reads as a
// year and month in the form "0000-00".
std::optional<int> lineSummaryMonth(const QString& entry)
{
    if (!DecimalDigits::parsePlain(entry)) return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto match = form.match(FormatValue(entry, QStringLiteral("0000-00")));
    if (!match.hasMatch()) return std::nullopt;
    const int year = match.captured(1).toInt(), month = match.captured(2).toInt();
    if (year < 100 || month < 1 || month > 12) return std::nullopt;
    return year * 12 + month - 1;
}

} // namespace

namespace receipt_lines {

QString MonthRange(int& index, const QStringList& months)
{
    const QString& first = months[index];
    const auto start = lineSummaryMonth(first);
    if (!start) return months[index++];
    int last = *start;
    QString lastText = first;
    int j = index + 1;
    for (; j < months.size(); ++j) {
        const auto m = lineSummaryMonth(months[j]);
        if (!m) {
            ++index;   // a month right before an entry that is not one stands alone
            return first;
        }
        if (*m == last + 1) {
            last = *m;
            lastText = months[j];
        } else if (*m != last) {
            break;
        }
    }
    index = j;
    return last == *start ? first : first + u'-' + lastText;
}

QString ShortenedMonths(const QStringList& months)
{
    QStringList parts;
    for (int i = 0; i < months.size();) parts << MonthRange(i, months);
    return parts.join(u',');
}

} // namespace receipt_lines
