/*
 * Finds a grid cell's rectangle by going through the window both widgets share, and lays an editor
 * over it, in screen coordinates when the editor has no parent.
 */
#include "platform/grid/CellEditor.h"

#include "platform/FlexGrid.h"

QRect CellRectIn(FlexGrid& grid, int row, int col, const QWidget& in)
{
    const QRect cell = grid.cellRect(row, col);
    const QWidget* window = grid.window();
    return QRect(in.mapFrom(window, grid.mapTo(window, cell.topLeft())), cell.size());
}

void PlaceEditorOverCell(FlexGrid& grid, int row, int col, QWidget& editor)
{
    if (const QWidget* parent = editor.parentWidget()) {
        editor.setGeometry(CellRectIn(grid, row, col, *parent));
        return;
    }
    const QRect cell = grid.cellRect(row, col);
    editor.setGeometry(QRect(grid.mapToGlobal(cell.topLeft()), cell.size()));
}
