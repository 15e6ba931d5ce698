/*
 * Turns mouse actions in the notice layout designer into changes to the page's elements. A press
 * records the grab point and whether a drag has begun; later moves take the distance from that
 * point, in millimetres, and apply it to an element, a line handle or a panel. Lines take a route
 * of their own: pressPage finds the line under the pointer and moveLineHandle then reshapes it.
 * Presses and moves share state_, so a move without a preceding press changes nothing.
 */
#include "receivables/layout/DesignerMouse.h"

#include "receivables/layout/NoticeLayoutGeometry.h"

#include <algorithm>

namespace notice_layout {

// Gives the top-left corners that centre a handle on the line's start, middle and end. For a line
// from (10,10) to (30,20) and a 2 by 2 handle these are (9,9), (19,14) and (29,19).
std::array<QPointF, 3> LineHandlePositions(const LayoutElement& line, QSizeF handle)
{
    const float halfW = float(handle.width()) / 2.f;
    const float halfH = float(handle.height()) / 2.f;
    const auto at = [&](float x, float y) { return QPointF(x - halfW, y - halfH); };
    return {at(line.left, line.top), at((line.left + line.x2) / 2.f, (line.top + line.y2) / 2.f),
            at(line.x2, line.y2)};
}

void ReshapeLine(LayoutElement& line, int which, QPointF centre)
{
    const float cx = float(centre.x());
    const float cy = float(centre.y());
    switch (which) {
    case 0:
        line.left = cx;
        line.top = cy;
        break;
    // The middle handle shifts the line without changing its length or slope. Moving the centre of
    // (10,10)-(30,20) to (25,25) uses half extents 10 and 5 and gives (15,20)-(35,30).
    case 1: {
        const float hx = (line.x2 - line.left) / 2.f;
        const float hy = (line.y2 - line.top) / 2.f;
        line.left = cx - hx;
        line.top = cy - hy;
        line.x2 = cx + hx;
        line.y2 = cy + hy;
        break;
    }
    case 2:
        line.x2 = cx;
        line.y2 = cy;
        break;
    }
}

// The grab point is not advanced during a drag, so the position passed in must be relative to the
// thing being moved; with page positions the distance would be added again on every move.
QPointF DesignerMouse::dragDelta(QPointF twips) const
{
    return {TwipsToMillimetres(float(twips.x())) - state_.grabX, TwipsToMillimetres(float(twips.y())) - state_.grabY};
}

void DesignerMouse::pressGrip(QPointF twips)
{
    state_.dragging = true;
    state_.grabX = TwipsToMillimetres(float(twips.x()));
    state_.grabY = TwipsToMillimetres(float(twips.y()));
}

DesignerMouse::Press DesignerMouse::pressElement(const ElementKey& key, Qt::MouseButton button, bool modifier,
                                                     QPointF twips)
{
    Press press;
    if (!page_.element(key)) return press;
    // A data field becomes current on any press, even one with the modifier, which leaves current
    // alone for other kinds.
    if (key.kind == ElementKind::DataField) page_.current = key;

    if (key.kind == ElementKind::Barcode) {
        // A barcode drags on any press and never joins the selection.
        pressGrip(twips);
        page_.current = key;
        press.frame = true;
        if (button == Qt::RightButton) press.menu = Press::Menu::Element;
        return press;
    }
    if (button == Qt::RightButton) {
        const auto& selected = page_.selection();
        // A right click inside the selection asks for the alignment menu, and one outside it for
        // the element's own menu.
        const bool inSelection = std::find(selected.begin(), selected.end(), key) != selected.end();
        page_.current = key;
        press.menu = inSelection ? Press::Menu::Alignment : Press::Menu::Element;
        return press;
    }
    if (modifier) {
        page_.select(key);
        // A press that selects must not drag, so moves following it are ignored.
        state_.dragging = false;
        press.border = true;
        return press;
    }
    pressGrip(twips);
    page_.current = key;
    press.frame = true;
    return press;
}

bool DesignerMouse::moveElement(const ElementKey& key, QPointF twips)
{
    LayoutElement* dragged = state_.dragging ? page_.element(key) : nullptr;
    if (!dragged) return false;
    const QPointF d = dragDelta(twips);
    const float dx = float(d.x());
    const float dy = float(d.y());
    dragged->left += dx;
    dragged->top += dy;
    if (key.kind == ElementKind::Barcode) return true;
    for (const ElementKey& other : page_.selection()) {
        // The dragged element has already moved; without this skip it would move twice when it is
        // part of the selection.
        if (other == key) continue;
        if (LayoutElement* e = page_.element(other)) {
            e->left += dx;
            e->top += dy;
        }
    }
    return true;
}

bool DesignerMouse::pressPage(Qt::MouseButton button, QPointF mm)
{
    if (button == Qt::RightButton) return false;
    // A miss clears only the hit flag. The line picked earlier stays until clickPage drops it, so
    // the press has to come before the click.
    state_.lineHit = false;
    const QList<int> lines = page_.indices(ElementKind::LineElement);
    std::vector<LineSegment> segments;
    for (int index : lines) {
        const LayoutElement* l = page_.element({ElementKind::LineElement, index});
        segments.push_back({l->left, l->top, l->x2, l->y2});
    }
    const auto hit = FirstLineHit(segments, float(mm.x()), float(mm.y()));
    if (!hit) return false;
    state_.pointLine = lines.at(qsizetype(*hit));
    state_.lineHit = true;
    return true;
}

void DesignerMouse::clickPage()
{
    if (!state_.lineHit) state_.pointLine.reset();
    page_.clearSelection();
}

std::optional<std::array<QPointF, 3>> DesignerMouse::moveLineHandle(int which, QPointF handleTopLeft, QSizeF handle,
                                                                      QPointF twips)
{
    LayoutElement* line =
        state_.dragging && state_.pointLine ? page_.element({ElementKind::LineElement, *state_.pointLine}) : nullptr;
    if (!line) return std::nullopt;
    const QPointF d = dragDelta(twips);
    const float left = float(handleTopLeft.x()) + float(d.x());
    const float top = float(handleTopLeft.y()) + float(d.y());
    // ReshapeLine expects the handle's centre, hence the added half size: corner (29,19) moved by
    // (1,2) with a 2 by 2 handle gives (31,22).
    ReshapeLine(*line, which,
                QPointF(left + float(handle.width()) / 2.f, top + float(handle.height()) / 2.f));
    // All three positions are returned because moving one end also moves the middle handle.
    return LineHandlePositions(*line, handle);
}

// Computes the panel's new corner and changes neither page nor state; placing the panel is left to
// the caller.
std::optional<QPointF> DesignerMouse::movePanel(QPointF panelTopLeft, QPointF twips) const
{
    if (!state_.dragging) return std::nullopt;
    const QPointF d = dragDelta(twips);
    return QPointF(float(panelTopLeft.x()) + float(d.x()), float(panelTopLeft.y()) + float(d.y()));
}

} // namespace notice_layout
