#include "reports/arrears/ArrearsCutoff.h"

namespace reports::arrears {

namespace {
QString cutoffMonthOf(int year, int month) { return QString("%1%2").arg(year, 4, 10, QChar('0')).arg(month, 2, 10, QChar('0')); }
} // namespace

ArrearsCutoff::ArrearsCutoff(const QDate& d)
    : day(d), year(d.year()), month(d.toString("yyyyMM")), olderFrom(cutoffMonthOf(d.year() - 2, 1)),
      olderTo(cutoffMonthOf(d.year() - 2, 12)), previousFrom(cutoffMonthOf(d.year() - 1, 1)),
      previousTo(cutoffMonthOf(d.year() - 1, 12)), currentFrom(cutoffMonthOf(d.year(), 1)), currentTo(cutoffMonthOf(d.year(), 12))
{
}

QStringList ArrearsCutoff::bucketHeaders() const
{
    return {QString::number(year - 2) + "年前欠费", QString::number(year - 2) + "年欠费",
            QString::number(year - 1) + "年欠费", QString::number(year) + "年欠费"};
}

int ArrearsCutoff::bucketOf(const QString& m) const
{
    if (m > month) return -1;
    if (m < olderFrom) return 0;
    if (m <= olderTo) return 1;
    if (m <= previousTo) return 2;
    return 3;
}

SqlCondition SqlOwedAt(const ArrearsCutoff& c, const QString& w)
{
    // Stamps are "yyyy-MM-dd[ hh:mm:ss]" text: before the next day's date means on or before the day.
    // A back-generation date is a bare day, so a row back-generated on the cut-off day is not owed.
    const QString next = c.day.addDays(1).toString("yyyy-MM-dd");
    return {"(" + w + ".ZJ_CNY <= ? AND (" + w + ".ZJ_SKRQ IS NULL OR " + w + ".ZJ_SKRQ >= ?) AND (" + w +
                ".ZJ_TZRQ IS NULL OR " + w + ".ZJ_TZRQ >= ?) AND (" + w + ".ZJ_BDRQ IS NULL OR " + w + ".ZJ_BDRQ < ?))",
            {c.month, next, next, c.day.toString("yyyy-MM-dd")}};
}

SqlCondition SqlMonthBucketSums(const std::array<SqlCondition, 4>& tests, const QString& w)
{
    SqlCondition out;
    for (size_t i = 0; i < tests.size(); ++i) {
        const QString test = QString(tests[i].sql).replace("{m}", w + ".ZJ_CNY");
        if (i > 0) out.sql += ", ";
        // The amount is scaled only in the bucket that takes it, once a row rather than four times.
        out.sql += "SUM(CASE WHEN " + test + " THEN " + MoneyRawSql(w + ".ZJ_JE") + " ELSE 0 END) AS JinE" + QString::number(i + 1);
        out.params += tests[i].params;
    }
    return out;
}

SqlCondition SqlBucketSums(const ArrearsCutoff& c, const QString& w)
{
    return SqlMonthBucketSums({SqlCondition{"{m} < ?", {c.olderFrom}}, SqlCondition{"{m} BETWEEN ? AND ?", {c.olderFrom, c.olderTo}},
                               SqlCondition{"{m} BETWEEN ? AND ?", {c.previousFrom, c.previousTo}},
                               SqlCondition{"{m} BETWEEN ? AND ?", {c.currentFrom, c.currentTo}}},
                              w);
}

} // namespace reports::arrears
