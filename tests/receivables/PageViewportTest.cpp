// The page in the designer's viewport: centred while it fits, otherwise scrollable.
#include "receivables/layout/PageViewport.h"

#include <gtest/gtest.h>

using namespace notice_layout;

TEST(PageViewport, CentredWhenItFitsElseScrolled)
{
    struct Case {
        float viewport, page;
        float offset;
        bool bar;
        int max;
    };
    // A page fits while at least 7 mm are spare, and the offset is then half the spare room.
    // Otherwise the scroll range is page + 7 - viewport: 100 + 7 - 106 = 1, and 100.5 + 7 - 80 =
    // 27.5, rounded to 28.
    const Case cases[] = {
        {120, 100, 10, false, 0},
        {107, 100, 3.5f, false, 0}, // exactly 7 mm to spare
        {106, 100, 0, true, 1},
        {80, 100, 0, true, 27},
        {80, 100.5f, 0, true, 28}, // 27.5: halves to even
        {80, 101.5f, 0, true, 28}, // 28.5
    };
    for (const Case& c : cases) {
        const PageAxis axis = PlacePageOnAxis(c.viewport, c.page);
        EXPECT_FLOAT_EQ(axis.offset, c.offset) << c.viewport << " " << c.page;
        EXPECT_EQ(axis.scrollBar, c.bar) << c.viewport << " " << c.page;
        EXPECT_EQ(axis.scrollMax, c.max) << c.viewport << " " << c.page;
    }
    EXPECT_FLOAT_EQ(ScrolledOffset(12), -12);

    // Each bar's length is 5 short of its side, not 4.5, which leaves a gap of 0.5 before the
    // other bar: 145 against 145.5.
    const ScrollBarPlaces bars = PlaceScrollBars(200, 150, 4.5f, 4.5f);
    EXPECT_FLOAT_EQ(bars.verticalLeft, 195.5f);
    EXPECT_FLOAT_EQ(bars.verticalHeight, 145);
    EXPECT_FLOAT_EQ(bars.horizontalTop, 145.5f);
    EXPECT_FLOAT_EQ(bars.horizontalWidth, 195);
}
