/*
 * Checks the helpers that size, fill, clear and stripe a FlexGrid. Most width tests pass in a
 * measure that depends on the text's length alone, so the expected widths can be worked out by
 * hand as characters times 37.5 plus a margin; tests with the window's real font compare widths
 * with each other instead. The fill tests also count the model's signals, because the number of
 * updates matters as well as the final texts. Row 0 holds the headings in the filling, clearing
 * and striping tests, and data starts at row 1.
 */
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/db/Db.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// 37.5 twips a character, so that margins of 120 and 90 meet halves.
double fakeMeasure(const QString& text) { return text.size() * 37.5; }

// Three columns: "ab"/"abcd" (widest 4 characters), "a"/"" (1), "xyz"/"x" (3), with the
// middle column's headings marked general.
std::unique_ptr<FlexGrid> sampleGrid()
{
    auto g = std::make_unique<FlexGrid>();
    g->setCols(3);
    g->setRows(2);
    const char* texts[2][3] = {{"ab", "a", "xyz"}, {"abcd", "", "x"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) g->setTextMatrix(r, c, texts[r][c]);
    for (int c = 0; c < 3; ++c) {
        g->setColAlignment(c, flex::AlignLeftCenter);
        g->setColWidth(c, 1000);
    }
    // Columns 0 and 2 keep the alignment set above for their headings too, so the middle column is
    // the one exception the fitting helpers meet.
    g->setFixedAlignment(1, flex::AlignGeneral);
    return g;
}

} // namespace

TEST(GridHelpers, ColumnFitting)
{
    using Fit = void (*)(FlexGrid&, const TextMeasure&);
    // The start width is given to all three columns before the fit; it decides whether a helper
    // that only widens has anything to do.
    struct Case { const char* name; Fit fit; int startWidth; int widths[3]; };
    const Case cases[] = {
        // 4·37.5 + 120 = 270; the general column is left alone; 3·37.5 + 120 = 232.5 → 232 (even).
        {"AutoFitColumns", AutoFitColumns, 1000, {270, 1000, 232}},
        // + 90: 240; the general column is hidden; 202.5 → 202.
        {"FitColumnWidths", FitColumnWidths, 1000, {240, 0, 202}},
        // Never narrower: every column already wider than its texts.
        {"GrowColumnWidths", GrowColumnWidths, 1000, {1000, 1000, 1000}},
        // Grows narrow columns, the general one too: 1·37.5 + 90 = 127.5 → 128 (even).
        {"GrowColumnWidths", GrowColumnWidths, 100, {240, 128, 202}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new grid for each case keeps one helper's widths from reaching the next.
        auto g = sampleGrid();
        for (int c = 0; c < 3; ++c) g->setColWidth(c, k.startWidth);
        k.fit(*g, fakeMeasure);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g->colWidth(c), k.widths[c]) << "column " << c;
    }
}

TEST(GridHelpers, FittingMeasuresEachDistinctTextOnce)
{
    FlexGrid g;
    g.setCols(2);
    g.setRows(6);
    // Twelve cells hold five distinct texts. "张三" stands in both columns, so measuring it once
    // requires remembering texts across columns, not just within one.
    for (int r = 0; r < 6; ++r) {
        g.setTextMatrix(r, 0, r % 2 ? "2026-01-31" : "张三");
        g.setTextMatrix(r, 1, r < 3 ? "张三" : QString::number(r));
    }
    for (int c = 0; c < 2; ++c) g.setColAlignment(c, flex::AlignLeftCenter);
    // Distinct: "2026-01-31", "张三", "3", "4", "5".
    for (auto fit : {AutoFitColumns, FitColumnWidths, GrowColumnWidths}) {
        QStringList measured;
        // Starts narrow again for each helper, since GrowColumnWidths would otherwise find the
        // columns wide enough already.
        g.setColWidth(0, 10);
        g.setColWidth(1, 10);
        fit(g, [&](const QString& text) { measured << text; return fakeMeasure(text); });
        EXPECT_EQ(measured.size(), 5) << measured.join(u',').toStdString();
        // The widest text of column 0 is the date with 10 characters: 10·37.5 = 375, plus the
        // helper's own margin of 120 or 90.
        EXPECT_EQ(g.colWidth(0), fit == AutoFitColumns ? 375 + 120 : 375 + 90);
    }
}

TEST(GridHelpers, GrowingToCellsTakesTheWidestOfTheGivenRowsAndColumns)
{
    // Rows 1 to 5 of columns 1 and 2; row 0, row 6 and column 0 are outside. Runs of one text
    // with an empty cell between, and the widest text in a run's last row.
    FlexGrid g;
    g.setCols(4);
    g.setRows(7);
    const char* texts[7][4] = {{"", "wwwwwwwwww", "", "x"}, {"a", "abc", "ab", "x"},   {"a", "abc", "", "x"},
                               {"a", "", "ab", "x"},        {"a", "abc", "ab", "x"},   {"a", "abcde", "ab", "x"},
                               {"aaaaaaaa", "wwwwwwwwww", "", "x"}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, texts[r][c]);
    struct Case { int startWidth; int widths[4]; };
    // 5·37.5 + 100 = 287.5 → 288 (even); 2·37.5 + 100 = 175; column 3 is outside; never narrower.
    const Case cases[] = {{10, {10, 288, 175, 10}}, {200, {200, 288, 200, 200}}, {1000, {1000, 1000, 1000, 1000}}};
    for (const Case& k : cases) {
        for (int c = 0; c < 4; ++c) g.setColWidth(c, k.startWidth);
        // The arguments after the measure are the margin, the first and last column, and the first
        // and last row, with both ends included. Reading row 0 or row 6 by mistake would show at
        // once: their ten characters in column 1 would give 10·37.5 + 100 = 475 instead of 288.
        GrowColumnWidthsToCells(g, fakeMeasure, 100, 1, 2, 1, 5);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(g.colWidth(c), k.widths[c]) << k.startWidth << " column " << c;
    }
    // The window's own measure gives the same widths as measuring every cell.
    const TextMeasure window = windowTextMeasure(g);
    double widest = 0;
    // Empty cells are skipped, so the margin alone never counts as a width.
    for (int r = 1; r <= 5; ++r)
        if (!g.textMatrix(r, 1).isEmpty()) widest = std::max(widest, window(g.textMatrix(r, 1)) + 100);
    g.setColWidth(1, 10);
    GrowColumnWidthsToCells(g, window, 100, 1, 1, 1, 5);
    // nearbyint rounds halves to the even number by default, the same rule that turns 287.5 into
    // 288 and 232.5 into 232 in the hand-worked cases.
    EXPECT_EQ(g.colWidth(1), int(std::nearbyint(float(widest))));
}

TEST(GridHelpers, EqualColumnsGrowTogetherAndHiddenColumnsNeverGrow)
{
    // Column 0 grows alone, columns 1 to 3 together, column 4 (a hidden key) never.
    FlexGrid g;
    g.setCols(5);
    g.setRows(3);
    const char* texts[3][5] = {{"", "heading", "", "", ""}, {"abcdef", "ab", "", "abcd", "123456789"}, {"a", "", "abc", "", "1"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) g.setTextMatrix(r, c, texts[r][c]);
    struct Case { int start[5]; int widths[5]; };
    // Rows 1 and 2: the widest of columns 1 to 3 is "abcd", 4·37.5 + 90 = 240.
    const Case cases[] = {{{10, 100, 100, 100, 0}, {315, 240, 240, 240, 0}},
                          {{10, 100, 300, 100, 0}, {315, 300, 300, 300, 0}},
                          {{400, 500, 500, 500, 0}, {400, 500, 500, 500, 0}}};
    for (const Case& k : cases) {
        for (int c = 0; c < 5; ++c) g.setColWidth(c, k.start[c]);
        GrowColumnWidthsToCells(g, fakeMeasure, 90, 0, 0, 1, 2);
        // The range runs to column 4 on purpose: its nine characters would need 427.5, yet its
        // width of 0 keeps it both from growing and from widening the others.
        GrowEqualColumnWidthsToCells(g, fakeMeasure, 90, 1, 4, 1, 2);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(g.colWidth(c), k.widths[c]) << k.start[2] << " column " << c;
    }
    // Now the heading row and the hidden column are in range for the helpers that treat columns
    // singly, and width 0 still has to hold.
    GrowColumnWidthsToCells(g, fakeMeasure, 90, 0, 4, 0, 2);
    GrowColumnWidths(g, fakeMeasure);
    EXPECT_EQ(g.colWidth(4), 0) << "a hidden key stays hidden";
}

// Cells sharing one copy of a text far apart (a year's months from room to room), one of them
// bold, widen their column as cells of copies of their own do.
TEST(GridHelpers, CellsSharingATextWidenAsCellsOfTheirOwnCopiesDo)
{
    const QString month = "2001年10月", day = "2001-11-15";
    const QString rows[][2] = {{month, day}, {"1", "2"}, {month, day}, {"3", "4"}, {month, day}, {"5", day}};
    // Indexed by the flag of the loop below: [1] for shared texts, [0] for separate copies.
    std::vector<int> widths[2];
    for (const bool shared : {true, false}) {
        FlexGrid g;
        g.setCols(2);
        g.setRows(7);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 2; ++c) {
                const QString& text = rows[r][c];
                // Assigning a QString shares its characters, while building one from a pointer and
                // a length copies them. Both grids therefore show equal texts and differ only in
                // whether the cells point to the same data.
                g.setTextMatrix(r + 1, c, shared ? text : QString(text.constData(), text.size()));
            }
        // The last month and day in the bold font, each the widest of its column.
        g.setCellFontBold(5, 0, true);
        g.setCellFontBold(6, 1, true);
        for (int c = 0; c < 2; ++c) g.setColWidth(c, 10);
        GrowColumnWidthsToCells(g, windowTextMeasure(g), 90, 0, 1, 1, 6);
        for (int c = 0; c < 2; ++c) widths[shared].push_back(g.colWidth(c));
    }
    EXPECT_EQ(widths[true], widths[false]);
}

TEST(GridHelpers, BoldCellsWidenToTheirBoldText)
{
    FlexGrid g;
    g.setCols(2);
    g.setRows(2);
    // Both columns get the same text and start width; the bold font set on column 1 is the only
    // difference, so it alone can explain the wider result.
    for (int c = 0; c < 2; ++c) {
        g.setTextMatrix(1, c, "WWWWWWWWWWWWWWWWWWWWWWWW 合计 36420000.00");
        g.setColWidth(c, 10);
    }
    g.setCellFontBold(1, 1, true);
    GrowColumnWidthsToCells(g, windowTextMeasure(g), 90, 0, 1, 1, 1);
    EXPECT_GT(g.colWidth(1), g.colWidth(0));
    EXPECT_EQ(g.shownText(1, 1), g.textMatrix(1, 1));
}

TEST(GridHelpers, FillGridFromQuerySetsTheRowsOnceAndPaintsOnce)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(5);
    g.setTextMatrix(0, 1, "名称");
    // Leaves traces of an earlier use in the data rows: a text, a colour, row data and a current
    // cell with a selection. The fill has to remove them all, but not the heading.
    g.setTextMatrix(4, 2, "earlier");
    g.setCellBackColor(3, 1, vbRgb(9, 9, 9));
    g.setRowData(2, 7);
    g.setRow(4);
    g.setRowSel(3);
    QAbstractItemModel* model = g.view()->model();
    // The spies start after the preparation, so they count the signals of the fill alone.
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

    QList<int> asked;
    // The records differ in length: a fourth field has no column and is dropped, and missing
    // fields or a whole empty record leave blank cells.
    const QStringList records[] = {{"1", "甲"}, {"2", "乙", "x", "past the last column"}, {}, {"4"}, {"5", "", "戊"}};
    FillGridFromQuery(g, 5, [&](int i) { asked << i; return records[i]; });

    EXPECT_EQ(asked, QList<int>({0, 1, 2, 3, 4}));
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(inserted.count(), 1) << "grown at once, not row by row";
    EXPECT_EQ(changed.count(), 1) << "the views hear of the new texts once";
    EXPECT_EQ(g.textMatrix(0, 1), "名称") << "headings stay";
    const char* expected[5][3] = {{"1", "甲", ""}, {"2", "乙", "x"}, {"", "", ""}, {"4", "", ""}, {"5", "", "戊"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g.textMatrix(r + 1, c), expected[r][c]) << r + 1 << "," << c;
    EXPECT_EQ(g.cellBackColor(3, 1), 0u) << "nothing of an earlier fill remains";
    EXPECT_EQ(g.rowData(2), 0);
    EXPECT_EQ(g.row(), 0) << "the current cell as the drop to the heading row left it";
    EXPECT_EQ(g.rowSel(), 0);
    EXPECT_TRUE(g.redraw());

    // With no records only the heading row remains. Redraw is switched off beforehand to show that
    // the helper puts back the caller's value instead of simply switching it on.
    g.setRedraw(false);
    FillGridFromQuery(g, 0, [](int) { return QStringList(); });
    EXPECT_EQ(g.rows(), 1);
    EXPECT_FALSE(g.redraw()) << "a caller's own Redraw setting is kept";
}

TEST(GridHelpers, ARefilledGridShowsItsFirstRows)
{
    FlexGrid g;
    // A small visible window, far too low for 300 rows, gives the grid something to scroll.
    g.resize(300, 200);
    g.show();
    g.setCols(2);
    FillGridFromQuery(g, 300, [](int i) { return QStringList{QString::number(i)}; });
    g.setTopRow(200);
    // Makes sure the grid really was scrolled down; without this the final check could pass on a
    // grid that never moved.
    ASSERT_GT(g.topRow(), 100);
    FillGridFromQuery(g, 300, [](int i) { return QStringList{QString::number(-i)}; });
    EXPECT_EQ(g.topRow(), g.fixedRows());
}

TEST(GridHelpers, FillGridFromQueryReadsAResultStraightIntoTheGrid)
{
    // Declared before the database so that it is destroyed after it: the directory is deleted only
    // once the database object is gone.
    QTemporaryDir dir;
    auto db = Db::open("Provider=SQLite;Data Source=" + dir.filePath("t.db"), 30, true);
    FlexGrid g;
    g.setCols(2);
    // Two records plus the heading need 3 rows, so the 4 here must shrink by one. That is why one
    // removal and no insertion is expected below.
    g.setRows(4);
    g.setTextMatrix(3, 1, "earlier");
    QSignalSpy inserted(g.view()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(g.view()->model(), &QAbstractItemModel::rowsRemoved);

    // Three fields for two columns; a null reads as empty text.
    ResultReader result = db->read("SELECT '甲' AS a, NULL AS b, 'past the last column' AS c "
                                   "UNION ALL SELECT 'x''y', '2.50', 'z'");
    FillGridFromQuery(g, result);

    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(inserted.count(), 0) << "the rows that stay are emptied in place";
    EXPECT_EQ(removed.count(), 1) << "the one row too many goes at once";
    EXPECT_EQ(g.textMatrix(1, 0), "甲");
    EXPECT_EQ(g.textMatrix(1, 1), "");
    EXPECT_EQ(g.textMatrix(2, 0), "x'y");
    EXPECT_EQ(g.textMatrix(2, 1), "2.50");
    EXPECT_TRUE(g.redraw());

    // A query without records empties the grid down to its heading row.
    ResultReader none = db->read("SELECT 1 WHERE 1 = 0");
    FillGridFromQuery(g, none);
    EXPECT_EQ(g.rows(), 1);
}

TEST(GridHelpers, FittingAGridWithoutRows)
{
    auto g = sampleGrid();
    g->setFixedRows(0);
    g->setRows(0);
    // The two helpers differ when there is no text to measure: AutoFitColumns keeps the 1000,
    // while FitColumnWidths sets 0, without even adding its margin.
    AutoFitColumns(*g, fakeMeasure);
    EXPECT_EQ(g->colWidth(0), 1000) << "nothing measured, nothing set";
    FitColumnWidths(*g, fakeMeasure);
    EXPECT_EQ(g->colWidth(0), 0);
    EXPECT_EQ(g->colWidth(2), 0);
}

TEST(GridHelpers, WindowMeasureUsesTheWindowsFont)
{
    QLabel small, large;
    QFont f = small.font();
    f.setPointSize(9);
    small.setFont(f);
    f.setPointSize(18);
    large.setFont(f);
    // The same text is measured at 9 and at 18 points, so the result should about double. The
    // factor 1.5 leaves room for a font whose widths do not scale exactly.
    const double a = windowTextMeasure(small)("收费项目"), b = windowTextMeasure(large)("收费项目");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a * 1.5);
}

TEST(GridHelpers, ClearGridKeepsTheHeadingAndOneBlankRow)
{
    FlexGrid g;
    // The format string gives the two columns and their headings, which the clearing must keep.
    g.setFormatString("<序|<名称");
    g.setRows(6);
    g.setTextMatrix(1, 1, "x");
    g.setTextMatrix(5, 1, "y");
    // The text in row 1 is emptied and the rows from 2 on are dropped, so both "x" and "y"
    // disappear.
    ClearGrid(g);
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(0, 1), "名称");
    EXPECT_EQ(g.textMatrix(1, 1), "");
}

TEST(GridHelpers, StripeGridRowsShadesDataRowsAlternately)
{
    FlexGrid g;
    g.setCols(4);
    g.setCellBackColor(0, 2, vbRgb(9, 9, 9));
    // The number passed is the total of rows, heading included, and the grid is resized to it: 5
    // gives four striped rows, light on odd and dark on even ones.
    StripeGridRows(g, 5);
    ASSERT_EQ(g.rows(), 5);
    // row → expected colour of every scrollable column
    const VbColor expected[] = {0, kStripeLight, kStripeDark, kStripeLight, kStripeDark};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(g.cellBackColor(r, 0), 0u) << "fixed column, row " << r;
        for (int c = 1; c < 4; ++c) {
            if (r == 0) continue;
            EXPECT_EQ(g.cellBackColor(r, c), expected[r]) << "row " << r << " column " << c;
        }
    }
    EXPECT_EQ(g.cellBackColor(0, 2), vbRgb(9, 9, 9)) << "the heading row is left alone";
    EXPECT_EQ(kStripeLight, 0xF9FEFFu);
    EXPECT_EQ(kStripeDark, 0xE0E0E0u);
    // A VbColor keeps red in its lowest byte, the reverse of the usual RGB notation: 0xF9FEFF is
    // red 0xFF = 255, green 0xFE = 254, blue 0xF9 = 249.
    EXPECT_EQ(toQColor(kStripeLight), QColor(255, 254, 249));
    EXPECT_EQ(toVbColor(QColor(255, 254, 249)), kStripeLight);
    // Striping moves the current cell to the last row and column, with the selection reaching back
    // to column 1, the first scrollable one.
    EXPECT_EQ(g.row(), 4);
    EXPECT_EQ(g.col(), 3);
    EXPECT_EQ(g.colSel(), 1);
    EXPECT_TRUE(g.redraw());
}
