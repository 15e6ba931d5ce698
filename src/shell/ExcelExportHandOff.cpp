/*
 * Defines the initially empty export hook and turns a grid's heading row into a request.
 */
#include "shell/ExcelExportHandOff.h"

#include "platform/FlexGrid.h"

std::function<void(const ExcelExportRequest&)> ShowExcelExport;

ExcelExportRequest GridExportRequest(FlexGrid& grid, const QString& mainTitle, const QString& sheetName)
{
    ExcelExportRequest request;
    for (int c = 0; c < grid.cols(); ++c) {
        const QString heading = grid.textMatrix(0, c);
        // A column without heading still gets an entry, so list positions equal grid columns.
        request.columns.push_back({heading, !heading.isEmpty(), grid.fixedAlignment(c), heading.isEmpty() ? 0 : grid.colWidth(c)});
    }
    request.sourceGrid = &grid;
    request.mainTitle = mainTitle;
    request.sheetName = sheetName;
    return request;
}
