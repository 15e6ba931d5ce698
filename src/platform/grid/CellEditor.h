// Editors, buttons and lists placed over a grid cell: the cell's rectangle in the coordinates of
// the widget that holds them, wherever that sits in the grid's window.
#pragma once
#include <QRect>

class FlexGrid;
class QWidget;

// The cell's rectangle in pixels in `in`'s coordinates (a widget of the grid's window), after
// scrolling the cell into view.
QRect CellRectIn(FlexGrid& grid, int row, int col, const QWidget& in);

// Gives the editor the cell's place and size in its parent's coordinates (on the screen for a
// window of its own).
void PlaceEditorOverCell(FlexGrid& grid, int row, int col, QWidget& editor);
