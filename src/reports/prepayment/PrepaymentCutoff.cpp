/*
 * Turns a cut-off day into month bounds and writes from them the SQL that picks prepaid
 * receivables and sums them by year. Months are compared as text, which follows the calendar
 * because year and month are padded with zeros to a fixed length.
 */
#include "reports/prepayment/PrepaymentCutoff.h"

#include "reports/arrears/ArrearsCutoff.h"

namespace reports::prepayment {

namespace {
QString prepaymentMonth(int year, int month) { return QString("%1%2").arg(year, 4, 10, QChar('0')).arg(month, 2, 10, QChar('0')); }
} // namespace

PrepaymentCutoff::PrepaymentCutoff(const QDate& d)
    : day(d), year(d.year()), month(d.toString("yyyyMM")), firstTo(prepaymentMonth(d.year(), 12)),
      secondFrom(prepaymentMonth(d.year() + 1, 1)), secondTo(prepaymentMonth(d.year() + 1, 12)),
      thirdFrom(prepaymentMonth(d.year() + 2, 1)), thirdTo(prepaymentMonth(d.year() + 2, 12))
{
}

QStringList PrepaymentCutoff::bucketHeaders() const
{
    return {QString::number(year) + "年溢收", QString::number(year + 1) + "年溢收", QString::number(year + 2) + "年溢收",
            QString::number(year + 2) + "年后溢收"};
}

// For a cut-off in May 2024, "202405" gives -1, "202406" 0, "202501" 1, "202612" 2 and "202701" 3.
// With a December cut-off no month falls into bucket 0.
int PrepaymentCutoff::bucketOf(const QString& m) const
{
    if (m <= month) return -1;
    if (m <= firstTo) return 0;
    if (m <= secondTo) return 1;
    if (m <= thirdTo) return 2;
    return 3;
}

SqlCondition SqlPrepaidAt(const PrepaymentCutoff& c, const KeyTable& items, const QString& w)
{
    // Stamps are "yyyy-MM-dd[ hh:mm:ss]" text: before the next day's date means on or before the day.
    const QString next = c.day.addDays(1).toString("yyyy-MM-dd");
    // A payment refunded by then is no longer held, as one adjusted by then.
    SqlCondition out{"(" + w + ".ZJ_CNY > ? AND " + w + ".ZJ_SKRQ IS NOT NULL AND " + w + ".ZJ_SKRQ < ? AND (" + w +
                         ".ZJ_TZRQ IS NULL OR " + w + ".ZJ_TZRQ >= ?) AND (" + w + ".ZJ_TKRQ IS NULL OR " + w +
                         ".ZJ_TKRQ >= ?) AND " + items.in(w + ".ZJ_LX") + ")",
                     {c.month, next, next, next}};
    // The item condition stands last in the text, so its values must follow the four above.
    out.params += items.params();
    return out;
}

// The first bucket has no lower bound and relies on SqlPrepaidAt to keep out months up to the
// cut-off month.
SqlCondition SqlPrepaymentBucketSums(const PrepaymentCutoff& c, const QString& w)
{
    return arrears::SqlMonthBucketSums({SqlCondition{"{m} <= ?", {c.firstTo}}, SqlCondition{"{m} BETWEEN ? AND ?", {c.secondFrom, c.secondTo}},
                                        SqlCondition{"{m} BETWEEN ? AND ?", {c.thirdFrom, c.thirdTo}},
                                        SqlCondition{"{m} > ?", {c.thirdTo}}},
                                       w);
}

} // namespace reports::prepayment
