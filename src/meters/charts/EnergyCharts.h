// The charts drawn from the result grids: the energy shares as a slanted pie, the year-on-year
// months as grouped bars, the month-on-month months as lines. Each call clears the chart first, so it always shows the grid it was
// last given.
#pragma once
#include "meters/charts/ChartPalette.h"
#include "meters/charts/PieChart.h"

#include <QImage>
#include <QString>

class FlexGrid;
class QChart;

namespace energy {

// Takes off everything a drawing put on the chart.
void ClearChart(QChart& chart);

// Shows the slanted pie of the grid's shares (PieChart.h) as the chart's picture, drawn again at
// the chart's size whenever that changes; the grid is read once. No series, axes or legend.
void BuildPieChart(QChart& chart, const FlexGrid& grid, const ChartPalette& palette, PieMode mode);

// The picture a pie chart shows; null when the chart shows none.
QImage PiePictureOf(const QChart& chart);

// One bar set per data row in grid order in the colour of its cells, one category "MM月" per month
// column (3 on); each bar labelled with its year, month and value in RGB(128, 0, 0). The value
// axis runs from 0 (or one step below the smallest negative value) to T = M + M / (m + 3) with a
// grid line at every T / (m + 3), labelled as whole numbers. With `largest` 0 only the axes are
// drawn. No legend.
void BuildYearOnYearChart(QChart& chart, const FlexGrid& grid, double largest);

// One line per data row in the colour of its cells (width 2), one category "MM月" per month
// column (2 on); a small black circle on every point but the first month's; every value other
// than 0 labelled as the grid shows it, in RGB(128, 0, 0), right of and above its point. The value
// axis runs from 0 (or whole steps below it for negative values) to T = M + M / C, C being the
// grid's columns, with a grid line at every T / C labelled as whole numbers. With `maxMonthly`
// not above 0 only the axes are drawn. No legend.
void BuildTrendChart(QChart& chart, const FlexGrid& grid, double maxMonthly);

// The texts of the value labels the chart carries, in drawing order ("2025\n03月\n120").
QStringList ValueLabelTexts(const QChart& chart);

} // namespace energy
