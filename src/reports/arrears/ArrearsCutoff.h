// Arrears at a cut-off day: the four year buckets of the charge month and the one test of what was
// still owed at the end of that day, shared by the household and estate arrears statistics.
#pragma once
#include "reports/frame/ReportSql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace reports::arrears {

struct ArrearsCutoff {
    explicit ArrearsCutoff(const QDate& day);
    QDate day;
    int year = 0;
    QString month;   // the cut-off month "yyyymm"
    // (Y−2)01, (Y−2)12, (Y−1)01, (Y−1)12, Y01, Y12.
    QString olderFrom, olderTo, previousFrom, previousTo, currentFrom, currentTo;
    // "(Y−2)年前欠费", "(Y−2)年欠费", "(Y−1)年欠费", "Y年欠费".
    QStringList bucketHeaders() const;
    // The bucket (0 to 3) of a charge month "yyyymm" up to the cut-off month; -1 after it.
    int bucketOf(const QString& month) const;
};

// The receivable under `w` was owed at the end of the cut-off day: its month is not after the
// cut-off month; it was neither paid nor adjusted by the end of that day (a stamp at any time of
// the cut-off day is on that day); it was back-generated, if at all, before the cut-off day.
SqlCondition SqlOwedAt(const ArrearsCutoff& cutoff, const QString& w = QStringLiteral("w"));

// The four bucket sums of ZJ_JE under `w` as exact money sums (whole ten-thousandths), joined by
// commas and aliased JinE1 to JinE4.
SqlCondition SqlBucketSums(const ArrearsCutoff& cutoff, const QString& w = QStringLiteral("w"));
// The same for any four tests of the charge month: each test's text holds "{m}" for the month
// column and binds its values.
SqlCondition SqlMonthBucketSums(const std::array<SqlCondition, 4>& tests, const QString& w = QStringLiteral("w"));

} // namespace reports::arrears
