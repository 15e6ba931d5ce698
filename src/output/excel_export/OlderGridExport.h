// The older export of a flexible grid: two title lines, then every cell of the grid (fixed rows
// included) with the cell's italic style and background colour, borders, font sizes and column
// widths fitted to the block's texts. No print date, no column choice, no heading merge.
#pragma once
#include <QString>

class FlexGrid;

namespace excel_export {

struct OlderExportRequest {
    QString path;
    QString title;      // A1
    QString subtitle;   // A2
    QString sheetName;
};

// Writes and saves the workbook; throws on failure, as ExportGrid does. The grid is left with
// its last cell current, as after reading each cell's style through the current cell.
void ExportGridOlder(FlexGrid& grid, const OlderExportRequest& request);

} // namespace excel_export
