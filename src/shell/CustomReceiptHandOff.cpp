#include "shell/CustomReceiptHandOff.h"

#include "platform/FlexGrid.h"

std::function<CustomReceiptOutcome(const CustomReceiptRequest&)> ShowCustomReceiptPrint;

std::vector<CustomReceiptGridRow> CustomReceiptRowsOf(const FlexGrid& grid)
{
    std::vector<CustomReceiptGridRow> rows;
    for (int r = 1; r < grid.rows(); ++r) {
        CustomReceiptGridRow row;
        for (int c = 0; c < grid.cols(); ++c) row.cells << grid.textMatrix(r, c);
        row.rowData = int(grid.rowData(r));
        rows.push_back(std::move(row));
    }
    return rows;
}
