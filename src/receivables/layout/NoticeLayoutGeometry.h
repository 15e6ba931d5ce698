// Where the designer puts things on the page, in single-precision millimetres: new indices, the
// centring of a new element, the selection frame's handles and which line a press reaches.
#pragma once
#include <QList>
#include <QPointF>
#include <array>
#include <optional>
#include <vector>

namespace notice_layout {

// The smallest index from 1 up that no element of the kind holds; freed numbers are reused.
int SmallestFreeIndex(const QList<int>& held);

struct Box {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Top-left corner of an element of the size centred in the page's inner area.
QPointF CentredPosition(float pageWidth, float pageHeight, float width, float height);

// Top-left corners of the eight frame handles (each handleWidth by handleHeight) just outside the
// element: the four corners, then the middles of the top, right, left and bottom edges.
std::array<QPointF, 8> FrameHandlePositions(const Box& element, float handleWidth, float handleHeight);

struct LineSegment {
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
};
// A press at (x, y) reaches the line: within 1 mm of a horizontal or vertical line, or 1.414 mm
// measured vertically from a slanted one, inside the line's extent.
bool LineHit(const LineSegment& line, float x, float y);
// The first line, in list order, that the press reaches.
std::optional<size_t> FirstLineHit(const std::vector<LineSegment>& lines, float x, float y);

} // namespace notice_layout
