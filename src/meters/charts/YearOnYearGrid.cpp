/*
 * Builds the headings and rows of the year-on-year result and writes them into the grid. Each year
 * becomes a YearOnYearResult, either from computed figures or, after a failure, from the chosen
 * attributes without months. FillYearOnYearGrid then interleaves the years by row index, so the
 * results must list their attributes in the same order. The heading for the month range has to be
 * set before the fill, because the grid's column count limits the months written.
 */
#include "meters/charts/YearOnYearGrid.h"

#include "platform/FlexGrid.h"
#include "platform/ProgramRandom.h"

#include <algorithm>

namespace energy {

namespace {

QString yearBlanks(int n) { return QString(n, QLatin1Char(' ')); }
// Built during static initialisation, so the two heading functions that use it must not be called
// from another file's static initialiser.
const QString kFirstColumns = AttributeColumnsHeading() + "|^同比年度" + yearBlanks(8);

} // namespace

// The marks follow MSFlexGrid's format string: | separates columns, ^ centres, < and > align left
// and right, and trailing blanks widen the column.
QString AttributeColumnsHeading() { return "^序" + yearBlanks(2) + "|<表具属性" + yearBlanks(46); }

QString InitialMonthColumnsHeading()
{
    return "|^起始月份" + yearBlanks(4) + "|^截止月份" + yearBlanks(4) + "|>能耗数量" + yearBlanks(4);
}

QString MonthColumnsHeading(int monthFrom, int monthTo)
{
    QString heading;
    // Each part brings its own leading |, so the text can be appended to the fixed columns; months
    // 3 to 5 add three columns, and a reversed range adds none.
    for (int m = monthFrom; m <= monthTo; ++m) heading += "|>" + TwoDigitMonth(m) + "月能耗" + yearBlanks(8);
    return heading;
}

void ColourResultRows(FlexGrid& grid, const ChartPalette& palette, RandomSequence& random, int entries)
{
    for (int r = 1; r < grid.rows(); ++r) {
        // Drawn once per row, before the column loop, so that all its cells share one colour. The
        // number is used directly as an index, so entries must not exceed the palette's size.
        const ChartColour& colour = palette[size_t(random.below(entries))];
        for (int c = 1; c < grid.cols(); ++c) grid.setCellBackColor(r, c, colour.vb());
    }
}

QString YearOnYearLabel(const QString& name, bool household, int position)
{
    return position == 0 && household ? name + QStringLiteral("【业户用】") : name;
}

YearOnYearResult YearOnYearResultOf(const YearOnYearYear& year, int position, const QString& yearText)
{
    YearOnYearResult result;
    for (const YearOnYearAttribute& a : year.rows) {
        YearOnYearRow row{YearOnYearLabel(a.name, a.household, position), yearText, {}};
        for (size_t m = 0; m < 12; ++m) row.MonthConsumption[m] = a.months[m];
        result.rows.push_back(std::move(row));
    }
    return result;
}

YearOnYearResult FailedYearResult(std::vector<MeterAttribute> chosen, int position, const QString& yearText)
{
    // Sorts the by-value copy, leaving the caller's list alone. The order matters because
    // FillYearOnYearGrid pairs the years' rows by index.
    std::sort(chosen.begin(), chosen.end(), [](const MeterAttribute& a, const MeterAttribute& b) { return a.number < b.number; });
    YearOnYearResult result;
    for (const MeterAttribute& a : chosen)
        result.rows.push_back({YearOnYearLabel(a.name, a.household, position), yearText, {}});
    return result;
}

QString YearOnYearInitialHeading() { return kFirstColumns + InitialMonthColumnsHeading(); }

QString YearOnYearPeriodHeading(int monthFrom, int monthTo) { return kFirstColumns + MonthColumnsHeading(monthFrom, monthTo); }

void FillYearOnYearGrid(FlexGrid& grid, const std::vector<YearOnYearResult>& years, int monthFrom, int monthTo,
                        const ChartPalette& palette, RandomSequence& random)
{
    grid.setRedraw(false);
    grid.setRows(1);
    // The first year sets the number of attributes; with two attributes and three years the grid
    // gets six data rows, the first three for the first attribute.
    const size_t attributes = years.empty() ? 0 : years.front().rows.size();
    for (size_t i = 0; i < attributes; ++i)
        for (const YearOnYearResult& year : years) {
            // The old row count is both the index of the row about to be added and its running
            // number.
            const int r = grid.rows();
            grid.setRows(r + 1);
            grid.setTextMatrix(r, 0, QString::number(r));
            // A year with fewer rows leaves a numbered but otherwise empty row, which keeps the
            // grouping by attribute regular.
            if (i >= year.rows.size()) continue;
            const YearOnYearRow& row = year.rows[i];
            grid.setTextMatrix(r, 1, row.AttributeLabel);
            grid.setTextMatrix(r, 2, row.Year);
            int c = 3;
            // Month and column advance together even when a month has no value, so later months
            // stay under their headings; with monthFrom 3, column 3 shows array index 2.
            for (int m = monthFrom; m <= monthTo && c < grid.cols(); ++m, ++c)
                if (m >= 1 && m <= 12 && row.MonthConsumption[size_t(m - 1)])
                    grid.setTextMatrix(r, c, row.MonthConsumption[size_t(m - 1)]->toPlainString());
        }
    ColourResultRows(grid, palette, random, 191);
    grid.setRedraw(true);
}

} // namespace energy
