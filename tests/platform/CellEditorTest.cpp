// Editors over a grid cell land on the cell whatever widget holds them, and a cell out of sight is
// scrolled into view first.
#include "platform/FlexGrid.h"
#include "platform/grid/CellEditor.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

TEST(CellEditor, LandsOnTheCellInItsHoldersCoordinates)
{
    QWidget window;
    window.resize(600, 400);
    auto* frame = new QWidget(&window);
    frame->setGeometry(20, 30, 500, 300);
    auto* grid = new FlexGrid(frame);
    grid->setGeometry(10, 15, 400, 200);
    grid->setCols(4);
    grid->setRows(60);
    for (int c = 0; c < 4; ++c) grid->setColWidth(c, 900);
    grid->setRowHeight(0, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Beside the grid, inside it, and in another frame of the window.
    QLineEdit sibling(frame), child(grid), elsewhere(&window);
    grid->setRow(2);
    grid->setCol(1);
    const QRect cell(grid->cellLeft() / 15, grid->cellTop() / 15, grid->cellWidth() / 15, grid->cellHeight() / 15);
    PlaceEditorOverCell(*grid, 2, 1, sibling);
    PlaceEditorOverCell(*grid, 2, 1, child);
    PlaceEditorOverCell(*grid, 2, 1, elsewhere);
    EXPECT_EQ(sibling.geometry(), cell.translated(10, 15));
    EXPECT_EQ(child.geometry(), cell);
    EXPECT_EQ(elsewhere.geometry(), cell.translated(30, 45));
    EXPECT_EQ(CellRectIn(*grid, 2, 1, *grid->view()->viewport()).topLeft(),
              grid->view()->viewport()->mapFrom(grid, cell.topLeft()));

    // Row 50 is below the fold until it is placed over.
    grid->setTopRow(1);
    const QRect far = CellRectIn(*grid, 50, 1, *grid);
    EXPECT_GT(grid->topRow(), 1);
    const QRect port(grid->view()->viewport()->mapTo(grid, QPoint(0, 0)), grid->view()->viewport()->size());
    EXPECT_TRUE(port.contains(far)) << far.y() << " in " << port.y() << "-" << port.bottom();
    EXPECT_EQ(far.width(), 60);
}
