#include "receivables/layout/NoticeLayoutGeometry.h"

#include <algorithm>
#include <cmath>

namespace notice_layout {

namespace {
bool geometryBetween(float value, float a, float b) { return value >= std::min(a, b) && value <= std::max(a, b); }
} // namespace

int SmallestFreeIndex(const QList<int>& held)
{
    for (int i = 1; i <= held.size(); ++i)
        if (!held.contains(i)) return i;
    return int(held.size()) + 1;
}

QPointF CentredPosition(float pageWidth, float pageHeight, float width, float height)
{
    return {(pageWidth - width) / 2.f, (pageHeight - height) / 2.f};
}

std::array<QPointF, 8> FrameHandlePositions(const Box& e, float w, float h)
{
    const float right = e.left + e.width;
    const float bottom = e.top + e.height;
    const float middleX = e.left + e.width / 2.f - w / 2.f;
    const float middleY = e.top + e.height / 2.f - h / 2.f;
    return {QPointF(e.left - w, e.top - h), QPointF(right, e.top - h), QPointF(e.left - w, bottom),
            QPointF(right, bottom),         QPointF(middleX, e.top - h), QPointF(right, middleY),
            QPointF(e.left - w, middleY),   QPointF(middleX, bottom)};
}

bool LineHit(const LineSegment& l, float x, float y)
{
    if (l.x1 == l.x2) return std::fabs(x - l.x1) <= 1.f && geometryBetween(y, l.y1, l.y2);
    if (!geometryBetween(x, l.x1, l.x2)) return false;
    if (l.y1 == l.y2) return std::fabs(y - l.y1) <= 1.f;
    const float slope = (l.y2 - l.y1) / (l.x2 - l.x1);
    const float distance = std::fabs(y - slope * (x - l.x1) - l.y1);
    return distance <= 1.414f;
}

std::optional<size_t> FirstLineHit(const std::vector<LineSegment>& lines, float x, float y)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (LineHit(lines[i], x, y)) return i;
    return std::nullopt;
}

} // namespace notice_layout
