/*
 * Exports the whole grid, with no choice of columns, under two title lines, so grid cell (0, 0)
 * lands in A3. Texts, italics and fills are set cell by cell, then the block gets borders, font
 * size and fitted widths before the save. The grid is not const because its current cell is moved.
 */
#include "output/excel_export/OlderGridExport.h"

#include "output/excel_export/ExportWorkbook.h"
#include "platform/FlexGrid.h"

namespace excel_export {

namespace {
constexpr int kTitleRows = 2;
}

void ExportGridOlder(FlexGrid& grid, const OlderExportRequest& request)
{
    xl::Workbook workbook = OpenExportWorkbook(request.path);
    xl::Worksheet& sheet = PrepareExportSheet(workbook, request.sheetName);

    sheet.setTypedText(1, 1, request.title);
    sheet.setTypedText(2, 1, request.subtitle);

    const int rows = grid.rows(), cols = grid.cols();
    // The grid keeps no font per cell: every cell shows the grid's own italic style.
    const bool italic = grid.font().italic();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int row = r + kTitleRows + 1, col = c + 1;
            sheet.setTypedText(row, col, grid.textMatrix(r, c));
            xl::Range cell = sheet.cell(row, col);
            cell.setItalic(italic);
            // A back colour of 0 leaves the cell without a fill.
            if (const VbColor back = grid.cellBackColor(r, c); back != 0) cell.setFillColor(toQColor(back));
        }
    if (rows > 0 && cols > 0) {
        // Leaves the grid's current cell at its bottom right corner after the export.
        grid.setRow(rows - 1);
        grid.setCol(cols - 1);
    }

    sheet.range(1, 1, 1, cols).merge();
    sheet.range(2, 1, 2, cols).merge();
    sheet.rows(1, 2).setHorizontalAlignment(xl::HAlign::Center);
    sheet.rows(1, 2).setVerticalAlignment(xl::VAlign::Center);
    sheet.rows(1, 1).setFontSize(18);
    sheet.rows(2, 2).setFontSize(12);
    if (rows > 0) {
        xl::Range block = sheet.range(kTitleRows + 1, 1, kTitleRows + rows, cols);
        block.setBorders(xl::BorderLine::Thin);
        block.setFontSize(10.5);
        // Fitted after the texts and the font size are set, as both affect the width. The block
        // starts below the titles, so a long title does not widen column A.
        block.autoFitColumns();
    }
    workbook.save();
}

} // namespace excel_export
