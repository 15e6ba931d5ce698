// The charts drawn from the result grids: the energy shares as a flat pie, the year-on-year
// months as grouped bars, the month-on-month months as lines. Each call clears the chart first, so it always shows the grid it was
// last given.
#pragma once
#include "meters/charts/ChartPalette.h"

#include <QString>

class FlexGrid;
class QChart;

namespace energy {

// Pie sizes: on the screen (1) the diameter is two thirds of the chart's width, in the preview (2)
// a half (both at most the chart's height).
enum class PieMode { Screen = 1, Preview = 2 };

// One slice per data row (rows 1 to Rows − 2) whose share (column 3) is above 0, in row order
// from the left end clockwise over the top, in the palette entry of the row data with its dark
// colour as border, labelled with column 1 up to its first "【", a blank and the share. No legend.
void BuildPieChart(QChart& chart, const FlexGrid& grid, const ChartPalette& palette, PieMode mode);

// The label text of a pie slice for a grid row's column 1 and column 3.
QString PieSliceLabel(const QString& attribute, const QString& share);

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
