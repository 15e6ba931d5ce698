/*
 * Shortens a comma-separated summary and cuts it into printable lines. CompactSummary walks the
 * parts and lets 简化处理 consume one run at a time through a shared index. BreakToWidth measures text
 * through the caller's function, so it depends on no font or device.
 */
#include "receipts/custom/SummaryLines.h"

#include <optional>

namespace custom_receipt {

namespace {

// A month part: a whole number that, written "0000-00", is a date; its months since year 0.
std::optional<int> summaryMonth(const QString& part)
{
    bool ok = false;
    const qlonglong n = part.trimmed().toLongLong(&ok);
    if (!ok || n < 0) return std::nullopt;
    const int year = int(n / 100);
    const int month = int(n % 100);
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // Counting months from year 0 makes December and January neighbours: 202412 gives 24300 and
    // 202501 gives 24301.
    return year * 12 + month;
}

} // namespace

QString 简化处理(qsizetype& p, const QStringList& parts)
{
    const auto firstMonth = summaryMonth(parts[p]);
    if (!firstMonth) return parts[p];
    qsizetype last = p;
    int lastMonth = *firstMonth;
    for (qsizetype i = p + 1; i < parts.size(); ++i) {
        const auto month = summaryMonth(parts[i]);
        // p stays put here, so the following months are tried again one by one: 202401,202402,abc
        // comes out unchanged.
        if (!month) return parts[p];
        if (*month == lastMonth + 1) {
            last = i;
            lastMonth = *month;
            continue;
        }
        const QString run = parts[p] + QLatin1Char('-') + parts[last];
        p = i - 1;
        return run;
    }
    const QString run = parts[p] + QLatin1Char('-') + parts[last];
    p = parts.size() - 1;
    return run;
}

QString CompactSummary(const QString& summary)
{
    const QStringList parts = summary.split(QLatin1Char(','));
    if (parts.size() == 1) return summary;
    QString text;
    // The call moves k to the run's last part and ++k steps past it: 202401,202402,202404 becomes
    // 202401-202402,202404-202404, a lone month being its own first and last.
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QString run = 简化处理(k, parts);
        text += (text.isEmpty() ? QString() : QStringLiteral(",")) + run;
    }
    return text;
}

QStringList BreakToWidth(const QString& text, const std::function<double(const QString&)>& width, double limit)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        // Starting at one character keeps the loop advancing even when that character alone
        // exceeds the limit.
        qsizetype length = 1;
        while (start + length < text.size() && width(text.mid(start, length + 1)) <= limit) ++length;
        lines << text.mid(start, length);
        start += length;
    }
    return lines;
}

} // namespace custom_receipt
