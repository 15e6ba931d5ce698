// The designer's page helpers: placing the page in the canvas area, the grid, cell numbers and
// the checks of element cells.
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/RecordingCanvas.h"
#include "receipts/format_designer/DesignerPage.h"

#include <gtest/gtest.h>

using namespace designer;

// PlaceAxis takes the inner length of the area, the thickness of the scroll bar that lies across
// this direction and the page length, all in mm. A page that fits is centred, (150 - 100) / 2 =
// 25, and has no scroll range; a longer one starts at 0 and scrolls.
TEST(DesignerPageTest, PlacingThePageAlongOneDirection)
{
    struct Case { double inner, bar, page, offset; bool enabled; int max; };
    const Case cases[] = {
        {150, 5.5, 100, 25, false, 0},      // smaller: centred
        {150, 5.5, 150, 0, false, 0},       // as large: centred at 0, no scrolling
        {150, 5.5, 300, 0, true, 200},      // 300 - 150 + 5.5 + 45 = 200.5, halves to even
        {150, 6.5, 300, 0, true, 202},      // 201.5 rounds to 202
        {150, 5.5, 1000, 0, true, 900},
    };
    for (const Case& c : cases) {
        const page_view::PageAxis p = PlaceAxis(c.inner, c.bar, c.page);
        EXPECT_DOUBLE_EQ(p.offset, c.offset) << c.page;
        EXPECT_EQ(p.scrolls, c.enabled) << c.page;
        EXPECT_EQ(p.scrollMax, c.max) << c.page;
    }
}

TEST(DesignerPageTest, GridLinesOriginMarkAndClamping)
{
    // A line that falls exactly on the end is included, as 30 is in the second case. A step of
    // zero or less gives no lines, since stepping by it would not reach the end.
    EXPECT_EQ(GridPositions(5, 22), (std::vector<double>{5, 10, 15, 20}));
    EXPECT_EQ(GridPositions(10, 30), (std::vector<double>{10, 20, 30}));
    EXPECT_TRUE(GridPositions(0, 100).empty());
    EXPECT_TRUE(GridPositions(-5, 100).empty());
    EXPECT_DOUBLE_EQ(ClampPageSide(0), 1);
    EXPECT_DOUBLE_EQ(ClampPageSide(-3), 1);
    EXPECT_DOUBLE_EQ(ClampPageSide(5000), 1000);

    RecordingCanvas grid;
    DrawPageBackground(grid, 210, 290, true, 5, 10);
    int across = 0, down = 0;
    // Lines in the two directions are counted apart, and each count gives the next expected
    // position, so each set has to be drawn in ascending order. The recorded coordinates are twips
    // and are turned back into mm first.
    for (const CanvasOp& op : grid.ops()) {
        if (op.kind != CanvasOp::Kind::Line) continue;
        const double x1 = op.at.x() / kTwipsPerMm, y1 = op.at.y() / kTwipsPerMm, x2 = op.to.x() / kTwipsPerMm, y2 = op.to.y() / kTwipsPerMm;
        if (y1 == y2) {
            ++across;
            EXPECT_NEAR(y1, 5.0 * across, 1e-6);
            EXPECT_NEAR(x2 - x1, 210, 1e-6);
        } else {
            ++down;
            EXPECT_NEAR(x1, 10.0 * down, 1e-6);
            EXPECT_NEAR(y2 - y1, 290, 1e-6);
        }
    }
    // The far edges get a line too: 290 / 5 = 58 across and 210 / 10 = 21 down.
    EXPECT_EQ(across, 58);
    EXPECT_EQ(down, 21);
    EXPECT_EQ(grid.texts(), QStringList{" 0,0"});
    EXPECT_NEAR(grid.findText(" 0,0")->at.x(), 0, 1e-9);

    RecordingCanvas plain;
    DrawPageBackground(plain, 210, 290, false, 5, 10);
    EXPECT_EQ(plain.ops().size(), 1u);
}

TEST(DesignerPageTest, CellNumbersAndCellChecks)
{
    // Seven significant digits are kept, so 12.345678 is rounded to 12.34568, and no trailing
    // zeros are added.
    EXPECT_EQ(CellNumber(12.345678), "12.34568");
    EXPECT_EQ(CellNumber(12.5), "12.5");
    EXPECT_EQ(CellNumber(0.1), "0.1");
    EXPECT_EQ(CellNumber(-3), "-3");

    struct Case { CellKind kind; const char* text; const char* problem; };
    const Case cases[] = {
        {CellKind::Number, "12.5", ""},
        {CellKind::Number, "-4", ""},
        {CellKind::Number, "abc", "必须是数字"},
        {CellKind::Number, ".", "必须是数字"},
        {CellKind::Number, "", "必须是数字"},
        {CellKind::Whole, "2", ""},
        {CellKind::Whole, "1.5", "必须是整数"},
        {CellKind::FontSize, "0", "必须大于0"},
        {CellKind::FontSize, "10.5", ""},
        {CellKind::Text, "", ""},
    };
    for (const Case& c : cases) {
        const QString problem = CellProblem("画线", 2, "X1", c.kind, c.text);
        // The expected message starts with the list's name, the row and the column heading passed
        // to CellProblem; the case supplies the rest.
        if (QString(c.problem).isEmpty()) EXPECT_TRUE(problem.isEmpty()) << c.text;
        else EXPECT_EQ(problem, QString("画线列表第2行的“X1”") + c.problem) << c.text;
    }
}
