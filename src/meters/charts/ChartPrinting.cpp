/*
 * Copies a chart preview into plain data and then draws that data on a printer canvas. ChartPageOf
 * takes the title, an image of the chart view and the grid's texts, fonts and sizes;
 * PrintChartPage works from that copy alone, shares the rows out among pages and hands each page's
 * row numbers to printTable. Positions and sizes on the canvas are in twips, and font and position
 * are set before each Print.
 */
#include "meters/charts/ChartPrinting.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QChartView>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The rules and texts of one page's share of the table: the header row, then rows first..last.
void printTable(Canvas& printer, const ChartPage& page, double base, double left, const std::vector<int>& rows)
{
    const int cols = int(page.colWidths.size());
    const double tableWidth = std::accumulate(page.colWidths.begin(), page.colWidths.end(), 0.0);
    std::vector<double> rowTop;
    double top = 0, height = 0;
    // rowTop goes by the position on this page, not by the table row: rows {0, 30, 31}, each 300
    // high, get the tops 0, 300 and 600.
    for (int r : rows) {
        rowTop.push_back(top);
        top += page.rowHeights[size_t(r)];
        height += page.rowHeights[size_t(r)];
    }
    // The texts stand 50 twips right of and below the rules: the offset is 200 here and 150 for
    // the lines.
    for (size_t i = 0; i < rows.size(); ++i) {
        double cellLeft = 0;
        for (int c = 0; c < cols; ++c) {
            const ChartPageCell& cell = page.cells[size_t(rows[i])][size_t(c)];
            printer.setFontBold(cell.font.bold);
            printer.setFontName(cell.font.name);
            printer.setFontSize(cell.font.size);
            printer.setCurrentY(base + rowTop[i] + 200);
            printer.setCurrentX(left + 200 + cellLeft);
            printer.Print(cell.text);
            cellLeft += page.colWidths[size_t(c)];
        }
    }
    const double x1 = std::round(left + 150);
    const double x2 = std::round(left + 150 + tableWidth);
    double lastY = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        lastY = std::round(base + rowTop[i] + 150);
        printer.Line(x1, lastY, x2, lastY);
    }
    printer.Line(x1, lastY + 300, x2, lastY + 300);
    const double y1 = std::round(base + 150);
    const double y2 = y1 + height + 100;
    double cellLeft = 0, lastX = x1;
    for (int c = 0; c < cols; ++c) {
        lastX = std::round(left + 150 + cellLeft);
        printer.Line(lastX, y1, lastX, y2);
        cellLeft += page.colWidths[size_t(c)];
    }
    if (cols > 0) {
        const double right = lastX + page.colWidths.back() - 40;
        printer.Line(right, y1, right, y2);
    }
}

CanvasFont fontOf(const QFont& font, bool bold)
{
    CanvasFont out;
    out.name = font.family();
    // Qt gives -1 as the point size of a font that was sized in pixels; 9 points are used then.
    out.size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    out.bold = bold;
    return out;
}

} // namespace

ChartPage ChartPageOf(const QString& title, const ChartStrip& strip, QChartView& chart, const FlexGrid& grid)
{
    ChartPage page;
    page.title = title;
    page.titleFont.name = QStringLiteral("微软雅黑");
    page.titleFont.size = 12;
    page.titleFont.bold = true;
    page.strip = strip;
    page.chart = chart.grab().toImage();
    page.chartHeight = pixelsToTwips(chart.height());
    for (int c = 0; c < grid.cols(); ++c) page.colWidths.push_back(grid.colWidth(c));
    for (int r = 0; r < grid.rows(); ++r) {
        page.rowHeights.push_back(grid.rowHeight(r));
        std::vector<ChartPageCell> row;
        for (int c = 0; c < grid.cols(); ++c)
            row.push_back({grid.textMatrix(r, c), fontOf(grid.font(), grid.font().bold() || grid.cellFontBold(r, c))});
        page.cells.push_back(std::move(row));
    }
    return page;
}

void PrintChartPage(Canvas& printer, const ChartPage& page)
{
    const double pageWidth = printer.ScaleWidth();
    printer.setFontBold(page.titleFont.bold);
    printer.setFontName(page.titleFont.name);
    printer.setFontSize(page.titleFont.size);
    printer.setCurrentY(page.strip.top + page.strip.labelTop);
    printer.setCurrentX((pageWidth - printer.TextWidth(page.title)) / 2);
    printer.Print(page.title);

    const double chartWidth = page.chart.width() * double(kTwipsPerPixel);
    if (!page.chart.isNull()) printer.PaintPicture(page.chart, (pageWidth - chartWidth) / 2 + 200, page.chartTop);

    // Without a grid row the title and chart are still printed, and the document ends here because
    // rowHeights[0] below needs a header row.
    if (page.cells.empty()) return printer.EndDoc();
    const double tableWidth = std::accumulate(page.colWidths.begin(), page.colWidths.end(), 0.0);
    const double left = (pageWidth - tableWidth) / 2;
    const double bottom = printer.ScaleHeight();
    // Page 1 starts at the base under the chart; a continuation page puts its header's rule on
    // the top margin. A row goes on while its cell ends above the printable bottom; each page
    // takes at least one data row.
    double base = page.strip.top + page.strip.height + page.chartHeight;
    const int rows = int(page.cells.size());
    // Row 0 is the header and opens onPage on every page, so the data rows count from 1.
    int next = 1;
    bool first = true;
    while (first || next < rows) {
        std::vector<int> onPage{0};
        double top = page.rowHeights[0];
        while (next < rows) {
            const double end = base + top + 150 + page.rowHeights[size_t(next)];
            // With base 6000, bottom 15000 and rows of 300, page 1 takes 28 data rows: the 28th
            // ends at 14850, the 29th would end at 15150. Page 1 may also break with the header
            // alone. On a continuation page the size check lets one data row through in any case;
            // without it a row taller than the page would never be placed and the loop would not
            // end.
            if (end > bottom && (first || onPage.size() > 1)) break;
            onPage.push_back(next);
            top += page.rowHeights[size_t(next)];
            ++next;
        }
        printTable(printer, page, base, left, onPage);
        if (next >= rows) break;
        printer.NewPage();
        base = -150;
        first = false;
    }
    printer.EndDoc();
}
