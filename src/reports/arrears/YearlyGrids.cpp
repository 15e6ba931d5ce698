/*
 * Writes the yearly sums into the summary grid and reads a clicked cell back into an office and a
 * year. The grid itself is the shared state: the office texts and year headers written by the fill
 * are what the lookups parse later, and the last row and last column are taken as subtotal and
 * total. A change to those texts or to the column order therefore has to be made on both sides.
 */
#include "reports/arrears/YearlyGrids.h"

#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"

#include <QPushButton>

namespace reports::arrears {

// Each row must hold one amount per year from firstYear to lastYear, since the cells index it
// unchecked. Years 2019 to 2021 give three year columns at 2 to 4 and the total at 5, six columns
// in all.
void FillYearlySummaryGrid(FlexGrid& g, const YearlySums& result, const YearlyGridStyle& style, const TextMeasure& measure)
{
    g.setRows(1);
    g.setCols(2);
    // Leaves before redraw is turned off, so this path has nothing to restore.
    if (!result.foundYears()) return;
    const int years = result.lastYear - result.firstYear + 1;
    const int totalCol = 2 + years;
    g.setRedraw(false);
    g.setCols(totalCol + 1);
    for (int i = 0; i < years; ++i) {
        g.setTextMatrix(0, 2 + i, QString::number(result.firstYear + i) + "年度");
        g.setColWidth(2 + i, style.yearWidth);
    }
    for (int c = 0; c < g.cols(); ++c) g.setFixedAlignment(c, flex::AlignCenterCenter);
    g.setTextMatrix(0, totalCol, style.totalHeader);
    g.setCellFontBold(0, totalCol, true);
    g.setColAlignment(totalCol, flex::AlignRightCenter);
    // Has to follow the loop that centres every header, which would otherwise overwrite the
    // style's alignment.
    g.setFixedAlignment(totalCol, style.totalHeaderAlignment);
    g.setColWidth(totalCol, style.yearWidth);
    const int n = int(result.rows.size());
    g.setRows(1 + n + (n > 0 ? 1 : 0));
    std::vector<Money> sums(size_t(years) + 1);
    for (int r = 0; r < n; ++r) {
        const auto& row = result.rows[size_t(r)];
        const int gr = r + 1;
        g.setTextMatrix(gr, 0, QString::number(gr));
        g.setTextMatrix(gr, 1, row.office + " " + row.name);
        // The row total adds the exact amounts; the subtotal row adds every cell as shown.
        Money total;
        for (int i = 0; i < years; ++i) {
            g.setTextMatrix(gr, 2 + i, row.years[size_t(i)].format(2));
            total += row.years[size_t(i)];
            sums[size_t(i)] += ShownCents(row.years[size_t(i)]);
        }
        // Adds the row total as shown, so the last cell of the subtotal row agrees with its own
        // column; it can differ slightly from that row's year cells added across.
        sums[size_t(years)] += ShownCents(total);
        g.setTextMatrix(gr, totalCol, total.format(2));
        g.setCellBackColor(gr, totalCol, kYearlyTotalColour);
    }
    if (n > 0) {
        const int sub = n + 1;
        g.setTextMatrix(sub, 1, style.subtotalLabel);
        g.setCellFontBold(sub, 1, true);
        for (int c = 1; c <= totalCol; ++c) g.setCellBackColor(sub, c, kYearlySubtotalColour);
        for (int i = 0; i <= years; ++i) g.setTextMatrix(sub, 2 + i, sums[size_t(i)].format(2));
        GrowColumnWidthsToCells(g, measure, style.subtotalMargin, 0, totalCol, 1, sub);
    }
    g.setRedraw(true);
}

// The last row is ruled out as the subtotal: three offices make five rows, of which rows 1 to 3
// pass.
bool IsYearlyDetailCell(const FlexGrid& g) { return g.rows() > 1 && g.col() > 1 && g.row() < g.rows() - 1 && g.row() >= 1; }

void PlaceYearlyDetailButton(FlexGrid& grid, QPushButton& button)
{
    button.hide();
    if (!IsYearlyDetailCell(grid)) return;
    const QRect cell = grid.cellRect(grid.row(), grid.col());
    button.setGeometry(cell.left(), cell.top(), button.width(), cell.height());
    button.show();
    button.raise();
}

QString YearlyDetailOffice(const FlexGrid& g) { return EntryCode(g.textMatrix(g.row(), 1)); }

std::optional<int> YearlyDetailYear(const FlexGrid& g)
{
    // The total column stands for all years; under a header such as "2020年度" the result is 2020.
    if (g.col() >= g.cols() - 1) return std::nullopt;
    return g.textMatrix(0, g.col()).left(4).toInt();
}

void AppendYearlyDetailTotal(FlexGrid& d, int n, int amountCol, const Money& total, int lastCol, const TextMeasure& measure)
{
    // Header, lines and total: three lines make five rows, with the total in row 4.
    d.setRows(n + 2);
    d.setTextMatrix(n + 1, 1, "合计");
    d.setCellFontBold(n + 1, 1, true);
    d.setTextMatrix(n + 1, amountCol, total.format(2));
    for (int c = 1; c <= lastCol; ++c) d.setCellBackColor(n + 1, c, kYearlySubtotalColour);
    GrowColumnWidthsToCells(d, measure, 200, 1, lastCol, n + 1, n + 1);
}

} // namespace reports::arrears
