// The page in a preview's viewport: centred while it fits, otherwise scrollable, by each
// preview's rule; the scroll bars follow quietly.
#include "platform/canvas/PageViewport.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace page_view;

// Without a rule passed in, a page fits once it has 7 to spare and then sits at half of the spare:
// (107 - 100) / 2 = 3.5. At 106 it scrolls, and the range takes in the same 7 beyond the page: 100
// + 7 - 80 = 27.
TEST(PageViewport, CentredWhenItFitsElseScrolled)
{
    struct Case {
        float viewport, page;
        float offset;
        bool bar;
        int max;
    };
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
        EXPECT_EQ(axis.scrolls, c.bar) << c.viewport << " " << c.page;
        EXPECT_EQ(axis.scrollMax, c.max) << c.viewport << " " << c.page;
    }
    EXPECT_FLOAT_EQ(ScrolledOffset(12), -12);

    // Each bar sits its thickness in from the far edge, 200 - 4.5 = 195.5, while its length stops
    // 5 short of the edge: 150 - 5 = 145.
    const ScrollBarPlaces bars = PlaceScrollBars(200, 150, 4.5f, 4.5f);
    EXPECT_FLOAT_EQ(bars.verticalLeft, 195.5f);
    EXPECT_FLOAT_EQ(bars.verticalHeight, 145);
    EXPECT_FLOAT_EQ(bars.horizontalTop, 145.5f);
    EXPECT_FLOAT_EQ(bars.horizontalWidth, 195);
}

TEST(PageViewport, EachPreviewsRuleForFittingAndTheRange)
{
    // As the table bears out, the first number is the room needed beside the page (195 + 5 = 200
    // fits), the second is added to the range (150.5 - 150 + 50.5 = 51), the third is the least
    // range of a scrolling page (195.5 - 200 is negative, yet the maximum is 1), and the flag
    // rounds halves to even.
    const AxisRule besideBar{5, 0, 1, false};   // fits beside the other bar; any overflow scrolls
    const AxisRule margin{0, 50.5, 0, true};    // scrolls past the far edge
    struct Case {
        AxisRule rule;
        double viewport, page;
        double offset;
        bool bar;
        int max;
    };
    const Case cases[] = {
        {besideBar, 200, 195, 2.5, false, 0},   // centred over the whole viewport
        {besideBar, 200, 195.5, 0, true, 1},    // hidden only by the bar: still scrolls
        {besideBar, 200, 250.5, 0, true, 51},   // halves away from zero
        {margin, 150, 150, 0, false, 0},
        {margin, 150, 150.5, 0, true, 51},      // 51.0
        {margin, 150, 300, 0, true, 200},       // 200.5 halves to even
    };
    for (const Case& c : cases) {
        const PageAxis axis = PlacePageOnAxis(c.viewport, c.page, c.rule);
        EXPECT_DOUBLE_EQ(axis.offset, c.offset) << c.viewport << " " << c.page;
        EXPECT_EQ(axis.scrolls, c.bar) << c.viewport << " " << c.page;
        EXPECT_EQ(axis.scrollMax, c.max) << c.viewport << " " << c.page;
    }
}

TEST(PageViewport, TheBarStartsAtZeroWithoutTellingAndIdlesHiddenOrDisabled)
{
    QWidget area;
    QScrollBar hidden(Qt::Horizontal, &area), disabled(Qt::Vertical, &area);
    area.show();
    int changes = 0;
    for (QScrollBar* bar : {&hidden, &disabled}) {
        bar->setRange(0, 100);
        bar->setValue(40);
        // Connected after the value is set to 40, so the setup is not counted. 40 lies above the
        // coming maximum of 27, so a plain setRange would clamp it and emit valueChanged.
        QObject::connect(bar, &QScrollBar::valueChanged, [&] { ++changes; });
    }
    ShowAxisOnBar(hidden, PlacePageOnAxis(80, 100), IdleBar::Hidden);
    ShowAxisOnBar(disabled, PlacePageOnAxis(80, 100), IdleBar::Disabled);
    for (QScrollBar* bar : {&hidden, &disabled}) {
        EXPECT_EQ(bar->maximum(), 27);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(bar->isVisible() && bar->isEnabled());
    }
    EXPECT_EQ(changes, 0);

    ShowAxisOnBar(hidden, PlacePageOnAxis(120, 100), IdleBar::Hidden);
    ShowAxisOnBar(disabled, PlacePageOnAxis(120, 100), IdleBar::Disabled);
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_TRUE(disabled.isVisible());
    EXPECT_FALSE(disabled.isEnabled());
    EXPECT_EQ(hidden.maximum() + disabled.maximum(), 0);
}
