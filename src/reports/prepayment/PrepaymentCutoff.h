// Prepayments held at a cut-off day: receivables of charge months after the cut-off month that
// were paid by the end of that day and neither adjusted nor refunded by then, in four year buckets.
#pragma once
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace reports::prepayment {

struct PrepaymentCutoff {
    explicit PrepaymentCutoff(const QDate& day);
    QDate day;
    int year = 0;
    QString month;   // M, the cut-off month "yyyymm"
    // Y12; (Y+1)01 and (Y+1)12; (Y+2)01 and (Y+2)12. Bucket 4 is after (Y+2)12.
    QString firstTo, secondFrom, secondTo, thirdFrom, thirdTo;
    // "Y年溢收", "(Y+1)年溢收", "(Y+2)年溢收", "(Y+2)年后溢收".
    QStringList bucketHeaders() const;
    // The bucket (0 to 3) of a charge month "yyyymm" after the cut-off month; -1 on or before it.
    int bucketOf(const QString& month) const;
};

// The receivable under WYZJ `w`, of a chosen item, was prepaid at the cut-off day: its month is
// after M; it was paid on or before the day and neither adjusted nor refunded by its end. Days are
// whole: a stamp at any time of the day is on that day.
SqlCondition SqlPrepaidAt(const PrepaymentCutoff& cutoff, const KeyTable& items, const QString& w = QStringLiteral("w"));
// The four bucket sums of ZJ_JE under `w`, exact, aliased JinE1 to JinE4.
SqlCondition SqlPrepaymentBucketSums(const PrepaymentCutoff& cutoff, const QString& w = QStringLiteral("w"));

} // namespace reports::prepayment
