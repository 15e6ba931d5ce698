#include "platform/GridHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/canvas/TextMeasure.h"

#include <QWidget>
#include <cmath>

namespace {

// Widths are figured in single precision and set to the nearest twip, halves to even.
int wholeTwips(float width)
{
    return int(std::nearbyint(width));
}

// The widest cell of a column plus the margin; 0 for a grid without rows.
float widestCell(const FlexGrid& grid, int col, const TextMeasure& measure, float margin)
{
    float widest = 0;
    for (int r = 0; r < grid.rows(); ++r)
        widest = std::max(widest, float(measure(grid.textMatrix(r, col))) + margin);
    return widest;
}

} // namespace

TextMeasure windowTextMeasure(const QWidget& window)
{
    const QFont font = window.font();
    return [font](const QString& text) { return ScreenTextWidthTwips(font, text); };
}

void AutoFitColumns(FlexGrid& grid, const TextMeasure& measure)
{
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.fixedAlignment(c) == flex::AlignGeneral) continue;
        const float widest = widestCell(grid, c, measure, 120);
        if (widest != 0) grid.setColWidth(c, wholeTwips(widest));
    }
}

void FitColumnWidths(FlexGrid& grid, const TextMeasure& measure)
{
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.fixedAlignment(c) == flex::AlignGeneral) grid.setColWidth(c, 0);
        else grid.setColWidth(c, wholeTwips(widestCell(grid, c, measure, 90)));
    }
}

void GrowColumnWidths(FlexGrid& grid, const TextMeasure& measure)
{
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            const float width = float(measure(grid.textMatrix(r, c))) + 90;
            if (width > float(grid.colWidth(c))) grid.setColWidth(c, wholeTwips(width));
        }
    }
}

void ClearGrid(FlexGrid& grid)
{
    grid.setRows(1);
    grid.setRows(2);
}

void StripeGridRows(FlexGrid& grid, int rowCount)
{
    grid.setRows(rowCount);
    // Painted once at the end rather than cell by cell.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    const int last = grid.rows() - 1;
    for (int r = grid.fixedRows(); r <= last; ++r) {
        const VbColor shade = (r - grid.fixedRows()) % 2 == 0 ? kStripeLight : kStripeDark;
        for (int c = grid.fixedCols(); c < grid.cols(); ++c) grid.setCellBackColor(r, c, shade);
    }
    if (last >= grid.fixedRows() && grid.cols() > grid.fixedCols()) {
        grid.setRow(last);
        grid.setCol(grid.cols() - 1);
    }
    grid.setRedraw(redraw);
    grid.setColSel(grid.fixedCols());
}
