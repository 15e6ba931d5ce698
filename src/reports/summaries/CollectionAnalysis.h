// The collection analysis: the money collected in a day range, per household or per lease of the
// chosen buildings, split by the receivable's month against the end day's month into arrears of
// earlier years, the current year up to the end month, the rest of the year and later years.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class Db;

namespace reports {

struct AnalysisSelection {
    std::vector<qint64> buildingIds;
    QStringList itemCodes;
    bool leaseMode = false;
    bool receiptOnly = true;    // only receivables with a receipt number
    QDate from, to;             // payment days, both whole
};

enum AnalysisBucket { kEarlierYears = 0, kCurrentYear = 1, kRestOfYear = 2, kLaterYears = 3 };

struct AnalysisRow {
    QString address;            // the room's address, "[", the household's name, "]"
    std::array<Money, 4> buckets{};
};

// The bucket of a receivable month against the end day's month (-1: no month).
int AnalysisBucketOf(const QString& yyyymm, const QDate& end);

// Payers with a non-zero sum in at least one bucket, in the building and room order.
std::vector<AnalysisRow> CollectionAnalysisRows(Db& db, const AnalysisSelection& s);

// The chart's bars: for each bucket the bar's height and top in twips and its share label.
struct ChartBar {
    int height = 30;
    int top = 2220;
    QString label;              // empty: the label keeps its caption
};
inline constexpr int kChartBaseline = 2250;
inline constexpr int kChartFullHeight = 1830;
std::array<ChartBar, 4> AnalysisChart(const std::array<Money, 4>& totals);

} // namespace reports
