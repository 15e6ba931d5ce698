// Result grids of the reports: filling the rows, closing them with a totals row that adds the
// amounts as shown, highlighting a clicked row, and month lists written as runs.
#pragma once
#include "platform/GridHelpers.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Money;
class FlexGrid;

namespace reports {

// Cuts the grid to its heading rows and writes `count` rows below them: column 0 the row's number
// (1 for the first) when `numbered`, the texts of rowTexts(index) from column 1 (or 0) on. Columns
// then grow to their texts plus `margin` twips, never narrowing (without a measure they stay).
void FillReportGrid(FlexGrid& grid, int count, const std::function<QStringList(int index)>& rowTexts,
                    const TextMeasure& measure, int margin, bool numbered = true);

// Widens a report whose figure columns are kept equal to the texts of rows firstRow to lastRow:
// the columns before `firstFigure` each to its own, the figure columns together (hidden ones stay
// hidden), each text plus `margin` twips.
void GrowEqualFigureColumns(FlexGrid& grid, const TextMeasure& measure, int margin, int firstFigure, int firstRow,
                            int lastRow);

// The date part of a stored date, or date and time, as "yyyy-MM-dd" (other text as it is).
QString DayText(const QString& stored);

// A cell's text read as an amount: its leading number, an empty text counting 0.
Money ShownAmount(const QString& text);
// An amount as a "0.00" cell shows it: a total that adds these adds its cells as shown.
Money ShownCents(const Money& amount);

struct TotalsRow {
    QString label;                 // written in labelColumn
    int labelColumn = 1;
    std::vector<int> sumColumns;   // each the sum of its shown data-row amounts, "0.00"
    bool shade = false;            // background from shadeFrom to the last column
    VbColor shadeColor = vbRgb(224, 224, 224);
    int shadeFrom = 1;
    bool bold = false;             // bold on the shaded columns
    int firstDataRow = 1;          // the rows summed: firstDataRow to the row before the totals
};
// Appends the totals row and returns its number; columns grow to it as FillReportGrid's do.
int AppendTotalsRow(FlexGrid& grid, const TotalsRow& totals, const TextMeasure& measure, int margin);

// Gives `row`'s cells from column 1 to the last the highlight &HFDFFD0 and the previously
// highlighted row (0 = none; skipped when it no longer exists) the window background again.
// Returns the row now highlighted.
// Another colour or columns (firstCol to lastCol, -1: the last) may be given.
inline constexpr VbColor kHighlightColor = 0xFDFFD0;
int HighlightRow(FlexGrid& grid, int previous, int row, VbColor color = kHighlightColor, int firstCol = 1,
                 int lastCol = -1);

// Months "yyyymm" in ascending order as runs of consecutive months: each run its first month, "-"
// and its last month (a run of one month names it twice), runs joined by ",".
QString MonthRuns(const QStringList& months);
// A summary text of months separated by ",": runs of consecutive months become "first-last";
// entries that are no month stay as they are; a text without "," is returned unchanged.
QString CompactMonthRuns(const QString& summary);

} // namespace reports
