// Where a previewed page stands in its viewport, one axis at a time, in millimetres: centred
// while it fits, otherwise at the edge with a scroll bar whose value is how far the page is moved
// back. Each preview states its own rule for "fits" and for the scroll range.
#pragma once

class QScrollBar;

namespace page_view {

struct AxisRule {
    double spare = 7;          // the page is centred while the viewport is at least this much larger
    double slack = 7;          // added to the overflow for the scroll range
    int least = 0;             // the smallest scroll range of a page that scrolls
    bool halvesToEven = true;  // how the range comes to whole millimetres; else halves away from zero
};

struct PageAxis {
    double offset = 0;      // the page's Left (or Top) in the viewport
    bool scrolls = false;   // the axis' scroll bar is offered
    int scrollMax = 0;      // its range is 0 to scrollMax, starting at 0
};
PageAxis PlacePageOnAxis(double viewportExtent, double pageExtent, const AxisRule& rule = {});

// The page's Left or Top for a scroll bar value.
inline double ScrolledOffset(int value) { return -double(value); }

// The scroll bars along the viewport's right and bottom edges, each 5 short of the far corner.
struct ScrollBarPlaces {
    double verticalLeft = 0;
    double verticalHeight = 0;
    double horizontalTop = 0;
    double horizontalWidth = 0;
};
ScrollBarPlaces PlaceScrollBars(double viewportWidth, double viewportHeight, double verticalBarWidth,
                                double horizontalBarHeight);

// Gives the bar the axis' range, at 0, without telling its listeners; a page that fits hides the
// bar or disables it.
enum class IdleBar { Hidden, Disabled };
void ShowAxisOnBar(QScrollBar& bar, const PageAxis& axis, IdleBar idle);

} // namespace page_view
