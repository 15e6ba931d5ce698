// The monthly report's grid: the header, the month rows with their opening cells, the fill of
// every month row from one pass over the extract, and the closing row "结余/合计".
#pragma once
#include "platform/GridHelpers.h"
#include "reports/monthly/MonthlyReportData.h"

#include <vector>

class FlexGrid;

namespace reports::monthly {

// The 21 columns; "收缴率" padded with three blanks on the unit grid, two on the others.
QString MonthlyFormatString(int rateBlanks);
inline constexpr int kMonthlyWidthMargin = 100;

// Cuts the grid to its header and writes one row per month (number, month, and the opening cells
// "历年欠" and "收历年" when known) and the closing row (number, the month after the period).
void LayOutMonthRows(FlexGrid& grid, const MonthlyPeriod& period, const std::optional<std::vector<OpeningCells>>& opening);

// Fills the laid-out month rows and the closing row from the extract. Derived columns come from
// the values shown; columns grow to the rows' texts plus 100 twips, the closing row's included. An
// empty extract leaves the grid as laid out.
void FillMonthRows(FlexGrid& grid, const std::vector<MonthlyLine>& lines, const TextMeasure& measure);

// The month amounts of every month row, from one pass over the lines.
std::vector<MonthAmounts> AccumulateMonths(const std::vector<MonthlyLine>& lines, const std::vector<int>& months);

// "收缴率": (paid − prepaid + prepaid in) × 100 ÷ due, "#0.00" half away from zero; empty when due is 0.
QString CollectionRateText(Money paid, Money prepaid, Money prepaidIn, Money due);

} // namespace reports::monthly
