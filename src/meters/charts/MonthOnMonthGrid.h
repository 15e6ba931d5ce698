// The month-on-month result grid: one row per chosen attribute, one column per month of the
// range, each row in a random palette colour that its line in the chart shares.
#pragma once
#include "meters/charts/ChartPalette.h"
#include "meters/charts/EnergyChartData.h"

#include <QString>

class FlexGrid;
class RandomSequence;

namespace energy {

// Five columns before any analysis: 序, 表具属性, 起始月份, 截止月份, 能耗数量.
QString MonthOnMonthInitialHeading();
// 序, 表具属性 and a column per month of the range.
QString MonthOnMonthHeading(int monthFrom, int monthTo);

// Rows in the result's order: the row number, the name with "【业户用】" after a household
// attribute, the month totals as plain numbers (a month outside 1 to 12 stays empty); each row
// gets palette entry random.below(181) over columns 1 to the last.
void FillMonthOnMonthGrid(FlexGrid& grid, const MonthOnMonthResult& result, int monthFrom, int monthTo,
                          const ChartPalette& palette, RandomSequence& random);

} // namespace energy
