#include "platform/canvas/PageViewport.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace page_view {

PageAxis PlacePageOnAxis(double viewportExtent, double pageExtent, const AxisRule& rule)
{
    if (viewportExtent - rule.spare >= pageExtent) return {(viewportExtent - pageExtent) / 2, false, 0};
    const double range = pageExtent - viewportExtent + rule.slack;
    const int whole = int(rule.halvesToEven ? std::nearbyint(range) : std::lround(range));
    return {0, true, std::max(rule.least, whole)};
}

ScrollBarPlaces PlaceScrollBars(double viewportWidth, double viewportHeight, double verticalBarWidth,
                                double horizontalBarHeight)
{
    return {viewportWidth - verticalBarWidth, viewportHeight - 5, viewportHeight - horizontalBarHeight,
            viewportWidth - 5};
}

void ShowAxisOnBar(QScrollBar& bar, const PageAxis& axis, IdleBar idle)
{
    const QSignalBlocker quiet(&bar);
    bar.setRange(0, axis.scrollMax);
    bar.setValue(0);
    if (idle == IdleBar::Hidden)
        bar.setVisible(axis.scrolls);
    else
        bar.setEnabled(axis.scrolls);
}

} // namespace page_view
