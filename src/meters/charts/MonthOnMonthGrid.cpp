/*
 * Builds the month-on-month headings and fills the rows beneath them. The fill never adds columns,
 * so the heading for the same month range must be on the grid first.
 */
#include "meters/charts/MonthOnMonthGrid.h"

#include "meters/charts/YearOnYearGrid.h"
#include "platform/FlexGrid.h"

namespace energy {

QString MonthOnMonthInitialHeading() { return AttributeColumnsHeading() + InitialMonthColumnsHeading(); }

QString MonthOnMonthHeading(int monthFrom, int monthTo)
{
    return AttributeColumnsHeading() + MonthColumnsHeading(monthFrom, monthTo);
}

void FillMonthOnMonthGrid(FlexGrid& grid, const MonthOnMonthResult& result, int monthFrom, int monthTo,
                          const ChartPalette& palette, RandomSequence& random)
{
    grid.setRedraw(false);
    // Drops the rows of an earlier result and keeps the heading.
    grid.setRows(1);
    for (const YearOnYearAttribute& a : result.rows) {
        const int r = grid.rows();
        grid.setRows(r + 1);
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 1, YearOnYearLabel(a.name, a.household, 0));
        int c = 2;
        // From month 3, months[2] lands in column 2; a month outside 1 to 12 still uses up its
        // column, so later ones stay aligned.
        for (int m = monthFrom; m <= monthTo && c < grid.cols(); ++m, ++c)
            if (m >= 1 && m <= 12) grid.setTextMatrix(r, c, a.months[size_t(m - 1)].toPlainString());
    }
    ColourResultRows(grid, palette, random, 181);
    grid.setRedraw(true);
}

} // namespace energy
