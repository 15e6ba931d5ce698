/*
 * Turns a result grid into a sheet of an .xlsx workbook. ReadChartGrid fills the grid's part of a
 * ChartWorkbook, and ExportChartWorkbook lays out the whole: title, office and period in rows 1 to
 * 3, headings in row 4, data from row 5 and the chart below. The caller sets the titles, options
 * and picture itself, since ReadChartGrid replaces just the headers, rows and colours.
 */
#include "meters/charts/ChartWorkbook.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/workbook/Workbook.h"

#include <algorithm>
#include <cmath>

void ReadChartGrid(const FlexGrid& grid, ChartWorkbook& book)
{
    book.headers.clear();
    book.rows.clear();
    book.rowColours.clear();
    for (int c = 0; c < grid.cols(); ++c) book.headers << grid.textMatrix(0, c);
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.cols(); ++c) row << grid.textMatrix(r, c);
        book.rows.push_back(row);
        const VbColor colour = grid.cols() > 1 ? grid.cellBackColor(r, 1) : 0;
        // Colour 0 is taken as no colour set, though it is also the value of black; the invalid
        // QColor makes the export leave the row unfilled.
        book.rowColours.push_back(colour == 0 ? QColor() : toQColor(colour));
    }
}

QString OfficeLine(const QString& officeEntry)
{
    const qsizetype blank = officeEntry.indexOf(u' ');
    // Just the first blank counts: "01 North Gate" gives "North Gate".
    return QStringLiteral(" 管理处: ") + (blank < 0 ? officeEntry : officeEntry.mid(blank + 1));
}

QString ExportChartWorkbook(const QString& path, const ChartWorkbook& book)
{
    const QString font = QStringLiteral("微软雅黑");
    const int cols = int(book.headers.size());
    const int rows = int(book.rows.size()) + 1;   // grid rows, header included
    xl::Workbook workbook = xl::Workbook::create();
    xl::Worksheet& sheet = workbook.addSheet(QStringLiteral("Sheet1"));

    sheet.setText(1, 1, book.title);
    sheet.range(1, 1, 1, std::max(cols, 1)).merge().setHorizontalAlignment(xl::HAlign::Center);
    sheet.setText(2, 1, OfficeLine(book.officeEntry));
    sheet.range(2, 1, 2, 4).merge().setHorizontalAlignment(xl::HAlign::Left);
    sheet.setText(3, 1, book.periodLine);
    sheet.range(3, 1, 3, 4).merge();

    for (int k = 0; k < cols; ++k) {
        sheet.columns(k + 1, k + 1).setColumnWidth(3.0 * book.headers[k].size());
        sheet.setText(4, k + 1, book.headers[k]);
    }
    if (cols > 0)
        sheet.range(4, 1, 4, cols).setHorizontalAlignment(xl::HAlign::Center).setFillColor(QColor(192, 192, 255));

    for (size_t i = 0; i < book.rows.size(); ++i) {
        const int row = int(i) + 5;
        for (int k = 0; k < cols; ++k) {
            // A row shorter than the headings gets empty texts instead of a read past its end.
            const QString text = k < book.rows[i].size() ? book.rows[i][k] : QString();
            if (k < book.textColumns) {
                sheet.setText(row, k + 1, text);
                sheet.cell(row, k + 1).setHorizontalAlignment(xl::HAlign::Left);
            } else if (book.wholeNumbers) {
                sheet.cell(row, k + 1).setNumberFormat(QStringLiteral("#0"));
                // Stored as a number, not a text, so the sheet can calculate with it; -2.5 becomes
                // -3.
                sheet.setNumber(row, k + 1, std::round(vbVal(text)));
            } else {
                sheet.setText(row, k + 1, text);
                sheet.cell(row, k + 1).setHorizontalAlignment(xl::HAlign::Right);
            }
        }
        const bool last = i + 1 == book.rows.size();
        if (cols > 1 && (book.fillLastRow || !last) && book.rowColours[i].isValid())
            sheet.range(row, 2, row, cols).setFillColor(book.rowColours[i]);
    }

    if (cols > 0) {
        sheet.range(1, 1, 1, cols).setFontName(font).setBold(true);
        sheet.range(2, 1, rows + 4, cols).setFontName(font).setFontSize(10);
        // With 5 data rows, rows is 6: the ruled table covers sheet rows 4 to 9 and the picture
        // below starts at row 12.
        sheet.range(4, 1, rows + 3, cols).setBorders(xl::BorderLine::Thin);
    }
    if (!book.chart.isNull()) sheet.insertPicture(rows + 6, 1, book.chart);

    const QString target = xl::XlsxPathFor(path);
    workbook.saveAs(target);
    return target;
}
