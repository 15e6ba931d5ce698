/*
 * Writes the chosen grid columns to a sheet in a fixed order: heading lines, column widths, cell
 * texts, then merges and formats. Grid row 0 lands on sheet row 4, and MergeTwoRowHeader later
 * compares the texts already written there. Saving is the last step, so an exception before it
 * leaves the file as the opening step left it.
 */
#include "output/excel_export/GridExport.h"

#include "output/excel_export/ExportWorkbook.h"
#include "platform/FlexGrid.h"
#include "platform/workbook/WorkbookError.h"

namespace excel_export {

namespace {
// The row numbers 3 and 4 in ExportGrid's formatting calls are literals and must change along with
// this.
constexpr int kHeadingRows = 3;
// This column holds codes ("007") that must not turn into numbers.
constexpr int kTextColumn = 2;
} // namespace

QString PrintDateLine(const QDate& date)
{
    return QStringLiteral("打印日期：") + date.toString(QStringLiteral("yyyy年MM月dd日"));
}

void ExportGrid(const FlexGrid& grid, const GridExportRequest& request)
{
    // Checked before the workbook is opened, so an empty choice creates no file.
    if (request.columns.isEmpty()) throw xl::WorkbookError(QStringLiteral("没有选择要输出的列"));
    xl::Workbook workbook = OpenExportWorkbook(request.path);
    xl::Worksheet& sheet = PrepareExportSheet(workbook, request.sheetName);

    sheet.setTypedText(1, 1, request.title);
    sheet.setTypedText(2, 1, request.subtitle);
    sheet.setTypedText(3, 1, PrintDateLine(request.printDate));

    const int n = int(request.columns.size());
    for (int j = 1; j <= n; ++j) sheet.columns(j, j).setColumnWidth(grid.colWidth(request.columns[j - 1]) / 100.0);

    const int rows = grid.rows();
    for (int r = 0; r < rows; ++r)
        for (int j = 1; j <= n; ++j) {
            const int c = request.columns[j - 1];
            const QString text = grid.textMatrix(r, c);
            // The test uses the grid column c, not the sheet column j, so the codes stay text
            // wherever the column lands. The leading apostrophe marks the entry as text, as it
            // does when typed.
            sheet.setTypedText(r + kHeadingRows + 1, j, c == kTextColumn ? u'\'' + text : text);
        }

    for (int r = 1; r <= kHeadingRows; ++r) sheet.range(r, 1, r, n).merge();
    sheet.rows(1, 2).setHorizontalAlignment(xl::HAlign::Center);
    sheet.rows(4, 4).setHorizontalAlignment(xl::HAlign::Center);
    sheet.rows(3, 3).setHorizontalAlignment(xl::HAlign::Right);
    sheet.rows(1, 4).setVerticalAlignment(xl::VAlign::Center);
    sheet.rows(1, 1).setFontSize(14);
    sheet.rows(2, 3).setFontSize(10);
    // Without rows the block would end at row 3, above its own start.
    if (rows > 0) {
        xl::Range block = sheet.range(kHeadingRows + 1, 1, kHeadingRows + rows, n);
        block.setBorders(xl::BorderLine::Thin);
        block.setFontSize(10.5);
    }
    if (grid.fixedRows() == 2) MergeTwoRowHeader(sheet, n);
    workbook.save();
}

void MergeTwoRowHeader(xl::Worksheet& sheet, int n)
{
    constexpr int top = kHeadingRows + 1, second = top + 1;
    for (int c = 1; c <= n; ++c) {
        // Extends m to the end of the run starting at c. For A, A, B in row 4, c = 1 gives m = 2;
        // columns 1 and 2 merge, and the loop goes on at 3.
        int m = c;
        while (m < n && sheet.value(top, m + 1) == sheet.value(top, c)) ++m;
        if (m > c) {
            sheet.range(top, c, top, m).merge();
            // A run is not also merged downwards: that merge would break the run's own or,
            // widened to a block, cover the second-row texts under it.
            c = m;
            continue;
        }
        if (sheet.value(top, c) == sheet.value(second, c)) sheet.range(top, c, second, c).merge();
    }
}

} // namespace excel_export
