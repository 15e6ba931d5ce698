// Where the page stands in the designer's viewport, one axis at a time, in millimetres: centred
// while it fits with 7 mm to spare, otherwise at the edge with a scroll bar whose value is how far
// the page is moved back.
#pragma once

namespace notice_layout {

struct PageAxis {
    float offset = 0;       // the page's Left (or Top) in the viewport
    bool scrollBar = false; // the axis' scroll bar is shown
    int scrollMax = 0;      // its range is 0 to scrollMax, starting at 0
};
PageAxis PlacePageOnAxis(float viewportExtent, float pageExtent);

// The page's Left or Top for a scroll bar value.
inline float ScrolledOffset(int value) { return -float(value); }

// The scroll bars along the viewport's right and bottom edges.
struct ScrollBarPlaces {
    float verticalLeft = 0;
    float verticalHeight = 0;
    float horizontalTop = 0;
    float horizontalWidth = 0;
};
ScrollBarPlaces PlaceScrollBars(float viewportWidth, float viewportHeight, float verticalBarWidth,
                                float horizontalBarHeight);

} // namespace notice_layout
