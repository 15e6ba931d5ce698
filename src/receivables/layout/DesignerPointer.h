// What the pointer does to the designer's page: presses that make an element current, add it to
// the selection or start a drag; drags of elements (with the selection), lines' handles and the
// floating panels; and presses on the empty page that choose a line. The screen shows the result
// (frame, borders, menus, handles); all arithmetic is in single-precision millimetres, pointer
// positions inside an element, handle or panel arrive in twips.
#pragma once
#include "receivables/layout/LayoutPage.h"

#include <QPointF>
#include <QSizeF>
#include <array>
#include <optional>

namespace notice_layout {

inline constexpr float kTwipsPerMillimetre = 56.69f;
inline float TwipsToMillimetres(float twips) { return twips / kTwipsPerMillimetre; }

// Top-left corners of the three line handles (start, midpoint, end), each centred on its point.
std::array<QPointF, 3> LineHandlePositions(const LayoutElement& line, QSizeF handle);

// Moves a line after its handle `which` (0 start, 1 midpoint, 2 end) was dragged to have its centre
// at `centre`: an end follows the handle; the midpoint moves the whole line, keeping its length and
// direction.
void ReshapeLine(LayoutElement& line, int which, QPointF centre);

class DesignerPointer {
public:
    explicit DesignerPointer(LayoutPage& page) : page_(page) {}

    // One flag and one grab point serve every drag, so at most one is under way.
    bool dragging = false;
    float grabX = 0;
    float grabY = 0;
    // The last left press on the page reached a line.
    bool lineHit = false;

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
    void release() { dragging = false; }

    // A press on the empty page at `mm`. A left or middle press chooses the first line, in list
    // order, within reach (page.chosenLine); a right press changes nothing. True when a line was hit.
    bool pressPage(Qt::MouseButton button, QPointF mm);
    // A click on the empty page after its press: the selection is emptied. The line handles stay
    // only when the press hit a line (lineHit).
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
};

} // namespace notice_layout
