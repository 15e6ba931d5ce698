/*
 * Checks FlexGrid through the calls and events its users rely on: cells addressed by row and
 * column with fixed headings, sizes in twips, and errors told apart by number. Tests of contents,
 * merging and sorting work on a grid that is never shown. Those that click, type, scroll or read
 * positions use ShownGrid, because the view must be laid out before a cell has a place on the
 * screen. The current cell, the selection and the contents carry over from step to step, so
 * expectations late in a test rest on the calls before them.
 */
#include "platform/FlexGrid.h"
#include "platform/canvas/TextMeasure.h"

#include <QApplication>
#include <QScrollBar>
#include <QHelpEvent>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A grid of `rows` x `cols` whose cells read "r,c".
void fill(FlexGrid& g, int rows, int cols)
{
    // The size comes first, as a cell outside the grid cannot be written. Each text names its own
    // cell, so a test can tell afterwards which cells were kept or moved.
    g.setCols(cols);
    g.setRows(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

// Returns the number of the FlexGridError that the call throws, or 0 if it throws nothing. An
// exception of another type passes through and fails the test.
long errorNumber(const std::function<void()>& f)
{
    try { f(); } catch (const FlexGridError& e) { return e.number(); }
    return 0;
}

// Clicks the cell where it shows, through whichever child shows it (the fixed cells lie in panes
// over the view).
void clickCell(FlexGrid& g, int row, int col, Qt::KeyboardModifiers mods = {}, bool twice = false)
{
    QTableView* v = g.view();
    // The view reports the cell in viewport coordinates. The centre goes through the grid's
    // coordinates to find the child on top at that point, and then into that child's own
    // coordinates for the click.
    const QPoint centre = v->viewport()->mapTo(&g, v->visualRect(v->model()->index(row, col)).center());
    QWidget* target = g.childAt(centre);
    // A failure here leaves only this helper; the calling test runs on without the click.
    ASSERT_NE(target, nullptr);
    const QPoint at = target->mapFrom(&g, centre);
    if (twice) {
        // A user's double click reaches the widget as a plain click followed by a double click, so
        // both are sent.
        QTest::mouseClick(target, Qt::LeftButton, mods, at);
        QTest::mouseDClick(target, Qt::LeftButton, mods, at);
    } else {
        QTest::mouseClick(target, Qt::LeftButton, mods, at);
    }
}

// Shows a small grid and waits until its window is exposed. If that fails in SetUp, the body of
// the test is not run.
struct ShownGrid : ::testing::Test {
    FlexGrid grid;
    void SetUp() override
    {
        grid.resize(400, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
};

TEST(FlexGrid, RowsAndColsKeepTheCellsThatRemain)
{
    FlexGrid g;
    // A new grid has two rows and two columns, one of each fixed, which leaves a single scrollable
    // cell.
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    fill(g, 4, 3);
    g.setRowData(3, 77);
    g.setRow(3);
    g.setCol(2);

    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.textMatrix(1, 1), "1,1");
    EXPECT_EQ(g.row(), 1) << "the current cell follows the last row that remains";
    EXPECT_EQ(g.col(), 1);

    // Growing back to the old size must not bring back what was cut off: the texts and the row
    // data of 77 are gone for good.
    g.setRows(4);
    g.setCols(3);
    EXPECT_EQ(g.textMatrix(1, 1), "1,1");
    EXPECT_EQ(g.textMatrix(3, 2), "");
    EXPECT_EQ(g.textMatrix(1, 2), "") << "a column removed and added again comes back empty";
    EXPECT_EQ(g.rowData(3), 0);

    EXPECT_EQ(errorNumber([&] { g.setRows(0); }), FlexGridError::kInvalidRow) << "below the fixed rows";
    // With four rows and three columns the highest indexes are 3 and 2. Reading a cell beyond them
    // raises a different error than moving the current cell there.
    EXPECT_EQ(errorNumber([&] { g.textMatrix(4, 0); }), FlexGridError::kSubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { g.setCol(3); }), FlexGridError::kInvalidCol);
    g.setRows(1);
    EXPECT_EQ(g.rows(), 1) << "a grid may hold its fixed row alone";
}

// Cut rows leave the grid as setRows leaves it, their cells held until freed.
TEST(FlexGrid, CutRowsLeaveTheGridAsSetRowsDoesAndKeepTheirCellsUntilFreed)
{
    // Both ways of shortening the grid go through the same checks, and only the fate of the
    // removed texts differs.
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cutRows" : "setRows");
        FlexGrid g;
        fill(g, 5, 3);
        g.setRow(4);
        // QString shares its characters between copies until one is changed. This copy therefore
        // reports itself detached only once the cell's string is destroyed, which makes the
        // lifetime of the removed cells visible.
        const QString copy = g.textMatrix(3, 1);   // shares its characters with the cell
        FlexRows rows;
        if (cut) rows = g.cutRows(2);
        else g.setRows(2);
        EXPECT_EQ(g.rows(), 2);
        EXPECT_EQ(g.textMatrix(1, 1), "1,1");
        EXPECT_EQ(g.row(), 1);
        g.setRows(4);
        EXPECT_EQ(g.textMatrix(3, 1), "") << "rows added again come back empty";
        // After setRows the cell is gone and the copy is alone. After cutRows the returned rows
        // still hold the cell, so the copy is shared until they are freed.
        EXPECT_EQ(copy.isDetached(), !cut) << "the cut cell still holds its text";
        // In the setRows round this is an empty set of rows, and freeing it changes nothing.
        rows.free();
        EXPECT_TRUE(copy.isDetached());
    }
    FlexGrid g;
    fill(g, 3, 2);
    EXPECT_EQ(errorNumber([&] { (void)g.cutRows(0); }), FlexGridError::kInvalidRow) << "below the fixed rows";
    (void)g.cutRows(6);
    EXPECT_EQ(g.rows(), 6) << "more rows than it has grows it as setRows does";
    EXPECT_EQ(g.textMatrix(2, 1), "2,1");
}

// Rows built apart (on another thread) land after the last row with their texts; a row of fewer
// columns than the grid's ends in empty cells, one of more is cut to the grid's.
TEST(FlexGrid, RowsBuiltApartAreAppendedWhole)
{
    FlexGrid g;
    fill(g, 2, 3);
    g.setRow(1);
    // The grid has three columns, so the built rows are narrower, equal and wider in turn.
    for (const int cols : {2, 3, 4}) {
        SCOPED_TRACE(cols);
        FlexRows rows(cols);
        for (int r = 0; r < 2; ++r) {
            // addRow returns the index of the new row, counted from 0 within the built rows and
            // not within the grid.
            EXPECT_EQ(rows.addRow(), r);
            for (int c = 0; c < cols; ++c) rows.setText(r, c, QStringLiteral("n%1.%2").arg(r).arg(c));
        }
        EXPECT_EQ(errorNumber([&] { rows.setText(2, 0, "x"); }), FlexGridError::kSubscriptOutOfRange);
        // Drops the rows the last round appended, so each round starts from the same two.
        g.setRows(2);
        g.appendRows(std::move(rows));
        ASSERT_EQ(g.rows(), 4);
        EXPECT_EQ(g.textMatrix(1, 2), "1,2") << "the rows before stay";
        // Row 3 of the grid is built row 1, as the two built rows follow grid rows 0 and 1.
        EXPECT_EQ(g.textMatrix(3, 1), "n1.1");
        EXPECT_EQ(g.textMatrix(3, 2), cols > 2 ? "n1.2" : "");
        // Appending leaves the current cell where it was.
        EXPECT_EQ(g.row(), 1);
    }
    g.appendRows(FlexRows(3));
    EXPECT_EQ(g.rows(), 4) << "no rows, no change";
}

TEST(FlexGrid, FormatStringSetsHeadingsWidthsAndAlignments)
{
    FlexGrid g;
    // A bar separates the columns, and a leading <, ^ or > sets left, centre or right alignment;
    // without a mark the alignment is general. The bar at the end opens a fifth column with no
    // heading.
    g.setFormatString("<序 |^项目    |>金额|收款方式|");
    ASSERT_EQ(g.cols(), 5);
    const QStringList headings{"序 ", "项目    ", "金额", "收款方式", ""};
    const int alignments[] = {flex::AlignLeftCenter, flex::AlignCenterCenter, flex::AlignRightCenter,
                              flex::AlignGeneral, flex::AlignGeneral};
    for (int c = 0; c < 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g.textMatrix(0, c), headings[c]);
        EXPECT_EQ(g.colAlignment(c), alignments[c]);
        EXPECT_EQ(g.fixedAlignment(c), alignments[c]) << "headings follow the column until set";
        // A column is as wide as its heading plus 120 twips, which is 8 pixels. An empty heading
        // gives width 0 and so hides the column.
        const int expected = headings[c].isEmpty() ? 0 : int(std::lround(ScreenTextWidthTwips(g.font(), headings[c]) + 120));
        EXPECT_EQ(g.colWidth(c), expected);
    }
    EXPECT_GT(g.colWidth(1), int(std::lround(ScreenTextWidthTwips(g.font(), "项目") + 120))) << "trailing blanks widen";
    // From here on the heading has an alignment of its own, and the column's stays as it was.
    g.setFixedAlignment(2, flex::AlignCenterCenter);
    EXPECT_EQ(g.fixedAlignment(2), flex::AlignCenterCenter);
    EXPECT_EQ(g.colAlignment(2), flex::AlignRightCenter);

    // Row headings after ";" go down column 0; the grid grows to hold them, never shrinks.
    FlexGrid h;
    fill(h, 2, 6);
    // The part after the semicolon begins with an empty heading for row 0, so 北, 南 and 东 go to
    // rows 1 to 3. The grid grows from two rows to four and keeps all six columns, although only
    // three are named.
    h.setFormatString("|一季|二季;|北|南|东");
    EXPECT_EQ(h.cols(), 6);
    EXPECT_EQ(h.rows(), 4);
    EXPECT_EQ(h.textMatrix(0, 1), "一季");
    EXPECT_EQ(h.textMatrix(3, 0), "东");
    EXPECT_EQ(h.colWidth(0), int(std::lround(ScreenTextWidthTwips(h.font(), "北") + 120)));
}

TEST(FlexGrid, AlignmentCodesMapToCellAlignment)
{
    EXPECT_EQ(flex::toQtAlignment(flex::AlignLeftTop, "x"), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(flex::toQtAlignment(flex::AlignCenterCenter, "x"), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(flex::toQtAlignment(flex::AlignRightBottom, "x"), Qt::AlignRight | Qt::AlignBottom);
    // General alignment looks at the text: a number goes to the right, even with a thousands
    // separator, and other text to the left.
    EXPECT_EQ(flex::toQtAlignment(flex::AlignGeneral, "1,234.50"), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(flex::toQtAlignment(flex::AlignGeneral, "一号楼"), Qt::AlignLeft | Qt::AlignVCenter);

    FlexGrid g;
    g.setColAlignment(1, flex::AlignRightCenter);
    EXPECT_EQ(g.cellAlignment(1, 1), flex::AlignRightCenter);
    // A cell's own alignment wins over that of its column. Setting it to -1 removes it, and the
    // column's shows through again.
    g.setCellAlignment(1, 1, flex::AlignLeftTop);
    EXPECT_EQ(g.cellAlignment(1, 1), flex::AlignLeftTop);
    g.setCellAlignment(1, 1, -1);
    EXPECT_EQ(g.cellAlignment(1, 1), flex::AlignRightCenter);
}

TEST(FlexGrid, ATextTooWideIsCutWithAnEllipsisWhereItsAlignmentCutsIt)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(2);
    g.setFixedRows(0);
    // Without fixed rows and columns, cell 1,0 is an ordinary cell and follows the alignment of
    // column 0.
    g.setFixedCols(0);
    const QFontMetrics metrics(g.view()->font());
    const QString figure = QStringLiteral("21210000.00");
    // Pixels that hold the figure whole, and half as many.
    const int whole = metrics.horizontalAdvance(figure) + 2 * 2, half = whole / 2;
    struct Case {
        int align;
        QString text;
        int pixels;
        QString expected;   // "<…" cut on the left, ">…" on the right, "…" in the middle, else the text
    };
    const Case cases[] = {
        {flex::AlignRightCenter, figure, whole, figure},
        {flex::AlignRightCenter, figure, half, "<…"},
        {flex::AlignLeftCenter, figure, half, ">…"},
        {flex::AlignCenterCenter, figure, half, "…"},
        {flex::AlignGeneral, figure, half, "<…"},   // a number is right-aligned
        {flex::AlignGeneral, QStringLiteral("阳光花园一号楼二单元"), half, ">…"},
        {flex::AlignLeftCenter, figure + QString(20, u' '), whole, figure},   // blanks go first
        {flex::AlignRightCenter, QString(20, u' ') + figure, whole, figure},
        {flex::AlignLeftCenter, figure + "\n" + figure, half, figure + "\n" + figure},   // lines stay whole
    };
    for (const Case& k : cases) {
        g.setColAlignment(0, k.align);
        g.setColWidth(0, k.pixels * kTwipsPerPixel);
        g.setTextMatrix(1, 0, k.text);
        const QString shown = g.shownText(1, 0);
        if (k.expected == "<…") {
            // How many characters fit depends on the font. The check is therefore that the rest is
            // an unbroken tail of the figure, or for the other side an unbroken beginning.
            EXPECT_TRUE(shown.startsWith(u'…') && figure.endsWith(shown.mid(1))) << shown.toStdString();
        } else if (k.expected == ">…") {
            EXPECT_TRUE(shown.endsWith(u'…') && k.text.startsWith(shown.chopped(1))) << shown.toStdString();
        } else if (k.expected == "…") {
            EXPECT_TRUE(shown.contains(u'…') && !shown.startsWith(u'…') && !shown.endsWith(u'…')) << shown.toStdString();
        } else {
            // Some of the padding blanks may remain in the shown text, so they are trimmed before
            // the comparison.
            EXPECT_EQ(shown.trimmed(), k.expected);
        }
        // The ellipsis counts towards the width: together with the rest it must fit between the
        // margins.
        if (k.expected.contains(u'…')) { EXPECT_LE(metrics.horizontalAdvance(shown), k.pixels - 2 * 2); }
    }
    // Merged cells are drawn across the block; a hidden column shows nothing.
    g.setColAlignment(0, flex::AlignLeftCenter);
    g.setColWidth(0, half * kTwipsPerPixel);
    // Halving an odd width loses a pixel. The 2 extra pixels make sure that both columns together
    // hold the whole figure.
    g.setColWidth(1, half * kTwipsPerPixel + 2 * kTwipsPerPixel);
    g.setTextMatrix(1, 0, figure);
    g.setTextMatrix(1, 1, figure);
    g.setMergeCells(flex::MergeFree);
    g.setMergeRow(1, true);
    EXPECT_EQ(g.shownText(1, 0), figure);
    // The hidden column gets the same text as its neighbours in the merging row, and still it has
    // nothing to show.
    g.setColWidth(2, 0);
    g.setTextMatrix(1, 2, figure);
    EXPECT_EQ(g.shownText(1, 2), "");
}

TEST(FlexGrid, MergesEqualNeighboursByModeAndFlags)
{
    // Column 1 holds A A A B with a heading "A" above; column 2 X X Y Y; row 5 is a total row.
    auto build = [](int mode) {
        // A widget cannot be copied or moved, so the grid is handed out through a pointer. Each
        // case gets a fresh one.
        auto g = std::make_unique<FlexGrid>();
        g->setCols(4);
        g->setRows(6);
        const char* col1[] = {"A", "A", "A", "A", "B", "合计"};
        const char* col2[] = {"h", "X", "X", "Y", "Y", "合计"};
        for (int r = 0; r < 6; ++r) {
            g->setTextMatrix(r, 1, col1[r]);
            g->setTextMatrix(r, 2, col2[r]);
        }
        g->setMergeCells(mode);
        g->setMergeCol(1, true);
        g->setMergeCol(2, true);
        g->setMergeRow(5, true);
        return g;
    };
    struct Case { int mode; int row; int col; QRect block; };
    // The blocks are QRect(column, row, columns, rows). Free merging joins equal neighbours in
    // each flagged column by itself. The restricted mode also wants the column to the left to be
    // joined over the same rows: X X lies within the run of A and is joined, while Y Y lies across
    // the step from A to B and is split.
    const Case cases[] = {
        {flex::MergeNever, 2, 1, QRect(1, 2, 1, 1)},
        {flex::MergeFree, 2, 1, QRect(1, 1, 1, 3)},   // A A A, not joined to the heading's A
        {flex::MergeFree, 0, 1, QRect(1, 0, 1, 1)},
        {flex::MergeFree, 3, 2, QRect(2, 3, 1, 2)},   // Y Y across B's boundary in column 1
        {flex::MergeFree, 5, 1, QRect(1, 5, 2, 1)},   // the total row joins its two equal cells
        {flex::MergeFree, 5, 3, QRect(3, 5, 1, 1)},
        {flex::MergeRestrictColumns, 1, 2, QRect(2, 1, 1, 2)},
        {flex::MergeRestrictColumns, 3, 2, QRect(2, 3, 1, 1)}, // column 1 splits A | B there
        {flex::MergeRestrictColumns, 2, 1, QRect(1, 1, 1, 3)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 cell %2,%3").arg(k.mode).arg(k.row).arg(k.col).toStdString());
        auto g = build(k.mode);
        EXPECT_EQ(g->mergedRange(k.row, k.col), k.block);
    }

    auto g = build(flex::MergeFree);
    EXPECT_TRUE(g->mergeCol(1));
    EXPECT_FALSE(g->mergeCol(3));
    // Rows 1 to 3 now read A, Z, A. The block is worked out from the current texts, so row 1 is
    // left alone.
    g->setTextMatrix(2, 1, "Z");
    EXPECT_EQ(g->mergedRange(1, 1), QRect(1, 1, 1, 1)) << "a changed text splits the run";
    g->setMergeCol(1, false);
    EXPECT_EQ(g->mergedRange(3, 1), QRect(1, 3, 1, 1));
}

TEST(FlexGrid, ItemsSortAndClear)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    // Tabs separate the cells of the new row. Without an index it goes to the end; the last call
    // gives index 1 and puts its row first below the heading.
    g.addItem("1\t10\tb");
    g.addItem("2\t9\tA");
    g.addItem("3\t100\tc");
    g.addItem("0\t-5\ta", 1);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(1, 2), "a");
    // The data and the one colour tie each row to its contents: row 4, with "c", has 40 and the
    // colour before any sorting.
    for (int r = 1; r < 5; ++r) g.setRowData(r, r * 10);
    g.setCellBackColor(4, 2, vbRgb(1, 2, 3));

    struct Case { int mode; int col; QStringList order; };
    // As numbers 9 comes before 10, while as strings "10" and "100" come before "9". Ignoring
    // case, "a" and "A" are equal and keep the order they had from the sort before, so the
    // sequence of the cases matters.
    const Case cases[] = {
        {flex::SortNumericAscending, 1, {"-5", "9", "10", "100"}},
        {flex::SortNumericDescending, 1, {"100", "10", "9", "-5"}},
        {flex::SortStringAscending, 1, {"-5", "10", "100", "9"}},
        {flex::SortGenericAscending, 1, {"-5", "9", "10", "100"}},
        {flex::SortStringNoCaseAscending, 2, {"a", "A", "b", "c"}},
        {flex::SortStringAscending, 2, {"A", "a", "b", "c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        // The sort goes by the column of the current cell and takes in all four rows, although
        // just one is selected.
        g.setRow(1);
        g.setCol(k.col);
        g.setSort(k.mode);
        QStringList order;
        for (int r = 1; r < 5; ++r) order << g.textMatrix(r, k.col);
        EXPECT_EQ(order, k.order);
    }
    // Each row took its data and colours along.
    for (int r = 1; r < 5; ++r) {
        if (g.textMatrix(r, 2) == "c") {
            EXPECT_EQ(g.rowData(r), 40);
            EXPECT_EQ(g.cellBackColor(r, 2), vbRgb(1, 2, 3));
        }
    }

    g.removeItem(2);
    EXPECT_EQ(g.rows(), 4);
    g.removeItem(1);
    g.removeItem(1);
    // The three removals have left the heading and one other row, and that last scrollable row
    // cannot be removed. Row 0 gives a different error because it is fixed.
    EXPECT_EQ(errorNumber([&] { g.removeItem(1); }), FlexGridError::kLastNonFixedRow);
    EXPECT_EQ(errorNumber([&] { g.removeItem(0); }), FlexGridError::kInvalidRow);

    g.setColWidth(2, 1500);
    // Texts and colours go, while the number of rows and the column widths stay.
    g.clear();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(0, 0), "");
    EXPECT_EQ(g.cellBackColor(1, 2), 0u);
    EXPECT_EQ(g.colWidth(2), 1500);
}

TEST(FlexGrid, SettingRowOrColCollapsesTheSelectionAndEntersTheCell)
{
    FlexGrid g;
    fill(g, 5, 4);
    int entered = 0;
    g.EnterCell = [&] { ++entered; };
    // The selection now runs from the current cell 1,1 to 4,3. Stretching it does not move the
    // current cell, so EnterCell is not raised until setRow, which also pulls both ends back to
    // the current cell.
    g.setRowSel(4);
    g.setColSel(3);
    g.setRow(2);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(g.colSel(), 1);
    EXPECT_EQ(g.text(), "2,1");
    g.setRow(2);
    EXPECT_EQ(entered, 1) << "the same cell again is no move";
    g.setText("new");
    EXPECT_EQ(g.textMatrix(2, 1), "new");
}

TEST_F(ShownGrid, MouseDownComesBeforeTheClickWithTheKeysHeld)
{
    fill(grid, 6, 4);
    QStringList events;
    // The handler reads the current cell, which shows that it has moved to the clicked cell before
    // MouseDown is raised.
    grid.MouseDown = [&](Qt::KeyboardModifiers mods) {
        events << QStringLiteral("down %1,%2 %3").arg(grid.row()).arg(grid.col()).arg(mods == Qt::ControlModifier);
    };
    grid.Click = [&] { events << QStringLiteral("click %1").arg(grid.row()); };
    clickCell(grid, 4, 2, Qt::ControlModifier);
    clickCell(grid, 2, 0);   // a fixed column's cell takes the row from its first scrollable column
    EXPECT_EQ(events, QStringList({"down 4,2 1", "click 4", "down 2,1 0", "click 2"}));
}

TEST_F(ShownGrid, ClicksMoveTheCurrentCellThenRaiseClick)
{
    fill(grid, 6, 4);
    int clicks = 0, doubles = 0, entered = 0;
    QPoint atClick;
    // The point holds the column as x and the row as y, so 2,3 below means row 3, column 2.
    grid.Click = [&] { ++clicks; atClick = QPoint(grid.col(), grid.row()); };
    grid.DblClick = [&] { ++doubles; };
    grid.EnterCell = [&] { ++entered; };

    clickCell(grid, 3, 2);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(atClick, QPoint(2, 3)) << "Click sees the new current cell";
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(grid.mouseRow(), 3);

    clickCell(grid, 5, 3, Qt::ShiftModifier);
    EXPECT_EQ(grid.row(), 3) << "shift extends the selection and keeps the current cell";
    EXPECT_EQ(grid.rowSel(), 5);
    EXPECT_EQ(grid.colSel(), 3);

    // A column heading takes the whole column.
    clickCell(grid, 0, 2);
    EXPECT_EQ(grid.mouseRow(), 0);
    // The click selects rows 1 to 5 and makes row 1 current, not the heading. Only mouseRow still
    // says that the heading was clicked.
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.rowSel(), 5);
    EXPECT_EQ(grid.col(), 2);

    // Counting starts again here, because the clicks above have already raised the event.
    clicks = 0;
    clickCell(grid, 4, 1, {}, true);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(clicks, 1) << "a double click raises one Click, then DblClick";

    // Keys move the current cell within the scrollable cells and hand typed characters over.
    std::vector<int> typed;
    grid.KeyPress = [&](int& key) { typed.push_back(key); };
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.row(), 5);
    QTest::keyClick(grid.view(), Qt::Key_Down);
    EXPECT_EQ(grid.row(), 5) << "no row below the last";
    // The current cell is in column 1, the first scrollable one, so the left arrow has nowhere to
    // go.
    QTest::keyClick(grid.view(), Qt::Key_Left);
    EXPECT_EQ(grid.col(), 1) << "not into the fixed column";
    QTest::keyClick(grid.view(), Qt::Key_Left);
    EXPECT_EQ(grid.col(), 1);
    QTest::keyClick(grid.view(), Qt::Key_A);
    QTest::keyClick(grid.view(), Qt::Key_Return);
    // The arrow keys moved the cell and were not handed over. The letter arrives as a lower-case
    // character code and Return as 13.
    EXPECT_EQ(typed, (std::vector<int>{'a', 13}));
}

TEST_F(ShownGrid, CellGeometryIsInTwipsFromTheGridsCorner)
{
    fill(grid, 4, 4);
    grid.setColWidth(0, 600);
    grid.setColWidth(1, 900);
    grid.setColWidth(2, 0);
    grid.setColWidth(3, 1200);
    grid.setRowHeight(0, 300);
    grid.setRowHeight(1, 450);
    grid.setRowHeight(2, 300);
    // Positions count from the corner of the grid, so they include the frame of the view, turned
    // from pixels into twips at 15 each.
    const int frame = grid.view()->frameWidth() * 15;

    grid.setRow(2);
    grid.setCol(3);
    // Column 2 is hidden and adds nothing, so column 3 begins right after the 600 and 900 of the
    // first two.
    EXPECT_EQ(grid.cellLeft(), frame + 600 + 900);
    EXPECT_EQ(grid.cellTop(), frame + 300 + 450);
    EXPECT_EQ(grid.cellWidth(), 1200);
    EXPECT_EQ(grid.cellHeight(), 300);
    EXPECT_EQ(grid.colWidth(2), 0) << "hidden";

    // Code can make a fixed cell current, which a click does not, and its position is then just
    // inside the frame.
    grid.setRow(0);
    grid.setCol(0);
    EXPECT_EQ(grid.cellLeft(), frame);
    EXPECT_EQ(grid.cellTop(), frame);
}

TEST_F(ShownGrid, ACutCellShowsItsWholeTextAsItsTooltip)
{
    fill(grid, 3, 3);
    // 300 twips are 20 pixels, too narrow for the figure, and the 200 pixels of column 2 hold it
    // easily. The same text in both cells leaves the width as the only difference.
    grid.setColWidth(1, 300);
    grid.setColWidth(2, 3000);
    grid.setTextMatrix(1, 1, "12447130.60");
    grid.setTextMatrix(1, 2, "12447130.60");
    grid.setTextMatrix(0, 1, "欠费合计金额");
    QTableView* v = grid.view();
    const auto tipAt = [&](int row, int col) {
        // A tooltip left from the call before would otherwise be taken for this cell's answer.
        QToolTip::hideText();
        // The heading row lies in the pane over the view, which draws and explains it.
        QWidget* port = row < grid.fixedRows() ? grid.childAt(v->viewport()->mapTo(&grid, v->visualRect(v->model()->index(row, col)).center()))
                                               : v->viewport();
        // The point is worked out on the screen from the view and mapped back into the widget that
        // gets the event, which for a heading is the pane.
        const QPoint global = v->viewport()->mapToGlobal(v->visualRect(v->model()->index(row, col)).center());
        QHelpEvent help(QEvent::ToolTip, port->mapFromGlobal(global), global);
        QApplication::sendEvent(port, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(1, 2), "") << "a text shown whole has no tooltip";
    EXPECT_EQ(tipAt(1, 1), "12447130.60");
    EXPECT_EQ(tipAt(0, 1), "欠费合计金额");
    QToolTip::hideText();
}

TEST_F(ShownGrid, WheelAndTopRowScrollBelowTheFixedRows)
{
    fill(grid, 60, 3);
    grid.setRowHeight(0, 300);
    EXPECT_EQ(grid.topRow(), 1);

    // Sends a wheel turn straight to the viewport. An angle of 120 is one notch of a usual mouse
    // wheel, and a negative one scrolls down.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.view()->viewport(), &e);
    };
    wheel(120);
    EXPECT_EQ(grid.topRow(), 1) << "nothing above the first row";
    wheel(-120);
    EXPECT_EQ(grid.topRow(), 2);
    wheel(-360);
    EXPECT_EQ(grid.topRow(), 3) << "one row a step, whatever the distance";
    wheel(120);
    EXPECT_EQ(grid.topRow(), 2);

    grid.setTopRow(30);
    EXPECT_EQ(grid.topRow(), 30);
    EXPECT_EQ(grid.textMatrix(0, 1), "0,1");
    grid.setTopRow(59);
    // The highest possible top row depends on how many rows fit, so it is read here and not
    // written as a number. Another turn downwards must leave it unchanged.
    const int last = grid.topRow();
    EXPECT_LT(last, 59) << "the grid scrolls no further than its last row at the bottom";
    wheel(-120);
    EXPECT_EQ(grid.topRow(), last);

    // A cell reached by code is scrolled into view by its geometry, just under the headings.
    grid.setTopRow(1);
    grid.setRow(40);
    grid.setCol(1);
    const int top = grid.cellTop();
    // The cell must lie below the frame and the 300 twips of the heading row, and the next check
    // keeps its lower edge within the viewport.
    EXPECT_GE(top, grid.view()->frameWidth() * 15 + 300);
    EXPECT_LE(top + grid.cellHeight(), (grid.view()->frameWidth() + grid.view()->viewport()->height()) * 15);
}

} // namespace
