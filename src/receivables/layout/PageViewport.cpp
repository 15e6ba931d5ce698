#include "receivables/layout/PageViewport.h"

#include <cmath>

namespace notice_layout {

PageAxis PlacePageOnAxis(float viewportExtent, float pageExtent)
{
    if (viewportExtent - 7.f >= pageExtent) return {(viewportExtent - pageExtent) / 2.f, false, 0};
    // The range is a whole number of millimetres, halves to even.
    return {0.f, true, int(std::nearbyint(pageExtent - viewportExtent + 7.f))};
}

ScrollBarPlaces PlaceScrollBars(float viewportWidth, float viewportHeight, float verticalBarWidth,
                                float horizontalBarHeight)
{
    return {viewportWidth - verticalBarWidth, viewportHeight - 5.f, viewportHeight - horizontalBarHeight,
            viewportWidth - 5.f};
}

} // namespace notice_layout
