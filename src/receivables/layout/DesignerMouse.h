// What the pointer does to the designer's page: presses that make an element current, add it to
// the selection or start a drag; drags of elements (with the selection), lines' handles and the
// floating panels; and presses on the empty page that choose a line. The screen shows the result
// (frame, borders, menus, handles); all arithmetic is in single-precision millimetres, pointer
// positions inside an element, handle or panel arrive in twips.
#pragma once
#include "receivables/layout/LayoutPage.h"
#include "receivables/layout/document_designer/DesignerWidgets.h"

#include <QPointF>
#include <QSizeF>
#include <array>
#include <optional>

namespace notice_layout {

inline float TwipsToMillimetres(float twips) { return twips / kDesignerTwipsPerMm; }

// Top-left corners of the three line handles (start, midpoint, end), each centred on its point.
std::array<QPointF, 3> LineHandlePositions(const LayoutElement& line, QSizeF handle);

// Moves a line after its handle `which` (0 start, 1 midpoint, 2 end) was dragged to have its centre
// at `centre`: an end follows the handle; the midpoint moves the whole line, keeping its length and
// direction.
void ReshapeLine(LayoutElement& line, int which, QPointF centre);

// The interaction state the screen keeps. One flag and one grab point serve every drag, so at most
// one is under way.
struct PointerState {
    bool& dragging;
    float& grabX;
    float& grabY;
    bool& lineHit;                 // the last left or middle press on the page reached a line
    std::optional<int>& pointLine; // the line the three line handles stand on
};

class DesignerMouse {
public:
    DesignerMouse(LayoutPage& page, const PointerState& state) : page_(page), state_(state) {}

    // What the screen shows after a press on an element.
    struct Press {
        enum class Menu { None, Element, Alignment };
        Menu menu = Menu::None;
        bool frame = false;  // place and show the selection frame around the element
        bool border = false; // the element joined the selection
    };
    // A press inside the element at `twips` from its top-left corner; `modifier` is Shift, Ctrl or
    // Alt held. Nothing happens for an element that no longer exists.
    Press pressElement(const ElementKey& key, Qt::MouseButton button, bool modifier, QPointF twips);
    // A move with the button held: the element moves by the pointer's movement, and every other
    // selected element with it (a barcode moves alone). False when nothing moved.
    bool moveElement(const ElementKey& key, QPointF twips);
    // A release on an element, a handle or a panel; a menu command ends a drag the same way.
    void release() { state_.dragging = false; }

    // A press on the empty page at `mm`. A left or middle press chooses the first line, in list
    // order, within reach (pointLine); a right press changes nothing. True when a line was hit.
    bool pressPage(Qt::MouseButton button, QPointF mm);
    // A click on the empty page after its press: the selection is emptied, and the line handles
    // are let go unless the press hit a line.
    void clickPage();

    // A press on a line handle or a floating panel at `twips` inside it.
    void pressGrip(QPointF twips);
    // A move over line handle `which`, whose top-left corner is at `handleTopLeft` and size
    // `handle`: the chosen line follows. The handles' new top-left corners, or nullopt when nothing
    // is dragged or the chosen line is gone.
    std::optional<std::array<QPointF, 3>> moveLineHandle(int which, QPointF handleTopLeft, QSizeF handle,
                                                         QPointF twips);
    // A move over a panel at `panelTopLeft` (viewport millimetres): its new top-left corner, or
    // nullopt when nothing is dragged. Panels are not held inside the viewport.
    std::optional<QPointF> movePanel(QPointF panelTopLeft, QPointF twips) const;

private:
    QPointF dragDelta(QPointF twips) const;

    LayoutPage& page_;
    PointerState state_;
};

} // namespace notice_layout
