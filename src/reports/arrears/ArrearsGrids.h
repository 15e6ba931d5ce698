// The result grids of the arrears statistics: headers and opening widths for a cut-off year, the
// walks that write rows with their shades, and the totals row of exact sums.
#pragma once
#include "platform/GridHelpers.h"
#include "platform/Twips.h"
#include "reports/arrears/ArrearsStatistics.h"

#include <QStringList>
#include <vector>

class FlexGrid;

namespace reports::arrears {

// The grids' three shading colours (the screens' invisible labels 1 to 3).
struct ArrearsShades {
    VbColor first = vbRgb(231, 249, 254);
    VbColor window = vbcolor::vbWindowBackground;
    VbColor third = vbRgb(254, 247, 231);
};

// The headers that tell an arrears grid from a prepayment grid.
struct BucketGridWords {
    QString item = QStringLiteral("欠费项目");
    QString total = QStringLiteral("欠费合计金额");
    QString households = QStringLiteral("欠费户数");
    QString area = QStringLiteral("欠费面积");
};

// Household arrears: 14 columns, one fixed row and column; the bucket headers of the cut-off year,
// columns 7 to 10 1100 twips wide and column 13 hidden; cut to its header row.
void SetUpHouseholdArrearsGrid(FlexGrid& grid, const BucketGridWords& words = {});
// With a measure, a column narrower than its header text plus 90 twips is widened to it.
void SetHouseholdArrearsHeaders(FlexGrid& grid, const QDate& cutoff, const TextMeasure& measure = {});
// The same with the four bucket headers given.
void SetHouseholdBucketHeaders(FlexGrid& grid, const QStringList& bucketHeaders, const TextMeasure& measure = {});
// Writes the rows after the header: a grid row for each new estate, household or item, estate and
// row shades; then the totals row ("合计" in columns 1 and 2, sums of columns 7 to 11, empty without
// rows) and the merges. Every shown column widens to its texts plus 90 twips, the row numbers and
// the totals row included. Row and column
// totals add the amounts as their cells show them, each rounded to the cent.
void FillHouseholdArrearsGrid(FlexGrid& grid, const std::vector<HouseholdArrearsRow>& rows, const QStringList& offices,
                              const QStringList& items, const ArrearsShades& shades, const TextMeasure& measure);

// Estate arrears: 10 columns with the headers and widths of the cut-off year; cut to its header row.
void SetUpEstateArrearsGrid(FlexGrid& grid, const QDate& cutoff, const TextMeasure& measure = {});
// The same with the four bucket headers and the words given.
void SetUpEstateBucketGrid(FlexGrid& grid, const QStringList& bucketHeaders, const BucketGridWords& words,
                           const TextMeasure& measure = {});
// Its columns widen as the household grid's. Its row and column totals, area included, add the cells' values as shown, each rounded to the cent.
void FillEstateArrearsGrid(FlexGrid& grid, const std::vector<EstateArrearsRow>& rows, const QStringList& offices,
                           const QStringList& items, const ArrearsShades& shades, const TextMeasure& measure);

// The first entry ("code name") whose code is `code`; empty when none.
QString EntryOf(const QStringList& entries, const QString& code);

} // namespace reports::arrears
