// The yearly summary screens' grids: the summary of offices by charge year with its total column
// and subtotal row, the "…" button over a year or total cell, and the detail's total line.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/arrears/YearlyCollections.h"

class Money;
class FlexGrid;
class QPushButton;

namespace reports::arrears {

inline constexpr VbColor kYearlyTotalColour = vbRgb(234, 234, 234);
inline constexpr VbColor kYearlySubtotalColour = vbRgb(216, 221, 232);

struct YearlyGridStyle {
    QString totalHeader;                  // the last column's header, bold
    QString subtotalLabel;                // column 1 of the subtotal row, bold
    int yearWidth = -1;                   // twips of a year column; -1 the grid's default
    int totalHeaderAlignment = 0;         // flex alignment of the total column's header cell
    int subtotalMargin = 200;             // a subtotal text wider than its column plus this widens it
};

// Cuts the grid to its header row and two columns; with years found, a column per year
// ("yyyy年度") and the total column, then a row per office (exact row totals on the total colour)
// and, with at least one office row, the subtotal row on the subtotal colour, which adds the
// office rows' cells as they show them.
void FillYearlySummaryGrid(FlexGrid& grid, const YearlySums& sums, const YearlyGridStyle& style, const TextMeasure& measure);

// The current cell is a year or total cell of an office row.
bool IsYearlyDetailCell(const FlexGrid& grid);
// Hides the button; shows it over the left end of the current cell when that is such a cell.
void PlaceYearlyDetailButton(FlexGrid& grid, QPushButton& button);
// The office code of the current row and its year (none for the total column).
QString YearlyDetailOffice(const FlexGrid& grid);
std::optional<int> YearlyDetailYear(const FlexGrid& grid);

// Appends the detail's total line after `lines` rows: "合计" bold in column 1, the total in
// `amountCol`, the subtotal colour from column 1 to lastCol, columns widened by 200 twips.
void AppendYearlyDetailTotal(FlexGrid& grid, int lines, int amountCol, const Money& total, int lastCol,
                             const TextMeasure& measure);

} // namespace reports::arrears
