// Presses and drags on the designer's page: elements with the selection, barcodes, lines and their
// handles, panels, and elements that are gone.
#include "receivables/layout/DesignerMouse.h"

#include <gtest/gtest.h>

using namespace notice_layout;

namespace {
LayoutElement pointerBox(ElementKind kind, float left, float top)
{
    LayoutElement e;
    e.kind = kind;
    e.caption = "x";
    e.left = left;
    e.top = top;
    e.width = 10;
    e.height = 4;
    return e;
}

LayoutElement pointerLine(float x1, float y1, float x2, float y2)
{
    LayoutElement l;
    l.kind = ElementKind::LineElement;
    l.left = x1;
    l.top = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

// Twips inside an element for a point given in millimetres.
QPointF pointerTwips(double x, double y) { return {x * 56.69, y * 56.69}; }

// A page with the interaction state a screen keeps.
struct MouseDesk {
    LayoutPage page;
    bool dragging = false;
    float grabX = 0;
    float grabY = 0;
    bool lineHit = false;
    std::optional<int> pointLine;
    DesignerMouse mouse{page, {dragging, grabX, grabY, lineHit, pointLine}};
};

void mouseExpectAt(LayoutPage& page, const ElementKey& key, float left, float top)
{
    const LayoutElement* e = page.element(key);
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->left, left, 1e-4) << e->caption.toStdString();
    EXPECT_NEAR(e->top, top, 1e-4);
}
} // namespace

TEST(DesignerMouse, PlainPressDragsTheElementAndTheSelectionOnce)
{
    MouseDesk desk;
    LayoutPage& page = desk.page;
    DesignerMouse& pointer = desk.mouse;
    const ElementKey a = page.add(pointerBox(ElementKind::OfficeItem, 10, 10));
    const ElementKey b = page.add(pointerBox(ElementKind::FreeText, 30, 20));
    const ElementKey loose = page.add(pointerBox(ElementKind::Total, 50, 50));

    EXPECT_FALSE(pointer.moveElement(a, pointerTwips(5, 5))); // no drag armed

    // Modifier presses select without dragging; a second one lists nothing twice.
    for (const ElementKey& key : {a, b, a}) {
        const auto press = pointer.pressElement(key, Qt::LeftButton, true, pointerTwips(1, 1));
        EXPECT_TRUE(press.border);
        EXPECT_FALSE(press.frame);
        EXPECT_FALSE(desk.dragging);
    }
    EXPECT_EQ(page.selection(), std::vector<ElementKey>({a, b}));
    EXPECT_FALSE(page.current); // only a field element becomes current on a modifier press

    // A plain press on a selected element grabs it; moves carry every selected element along.
    const auto press = pointer.pressElement(a, Qt::LeftButton, false, pointerTwips(2, 1));
    EXPECT_TRUE(press.frame);
    EXPECT_EQ(page.current, a);
    EXPECT_TRUE(pointer.moveElement(a, pointerTwips(5, 4))); // 3 mm right, 3 mm down
    mouseExpectAt(page, a, 13, 13);
    mouseExpectAt(page, b, 33, 23);
    mouseExpectAt(page, loose, 50, 50);
    // The pointer is now again at the grab point inside the moved element.
    EXPECT_TRUE(pointer.moveElement(a, pointerTwips(2, -1)));
    mouseExpectAt(page, a, 13, 11);
    mouseExpectAt(page, b, 33, 21);

    pointer.release();
    EXPECT_FALSE(pointer.moveElement(a, pointerTwips(9, 9)));
    mouseExpectAt(page, a, 13, 11);

    // An unselected element drags the selection along too; positions are neither snapped nor held
    // on the page.
    pointer.pressElement(loose, Qt::LeftButton, false, pointerTwips(0, 0));
    pointer.moveElement(loose, pointerTwips(-60.5, 0));
    mouseExpectAt(page, loose, -10.5f, 50);
    mouseExpectAt(page, a, -47.5f, 11);
    mouseExpectAt(page, b, -27.5f, 21);
}

TEST(DesignerMouse, ABarcodeDragsAloneOnAnyPress)
{
    MouseDesk desk;
    LayoutPage& page = desk.page;
    DesignerMouse& pointer = desk.mouse;
    const ElementKey label = page.add(pointerBox(ElementKind::DataField, 10, 10));
    const ElementKey bar = page.add(pointerBox(ElementKind::Barcode, 40, 40));
    pointer.pressElement(label, Qt::LeftButton, true, {});

    const auto modified = pointer.pressElement(bar, Qt::LeftButton, true, pointerTwips(0, 0));
    EXPECT_FALSE(modified.border); // modifiers do nothing to a barcode
    EXPECT_EQ(page.selection(), std::vector<ElementKey>({label}));
    pointer.moveElement(bar, pointerTwips(4, 2));
    mouseExpectAt(page, bar, 44, 42);
    mouseExpectAt(page, label, 10, 10);

    const auto right = pointer.pressElement(bar, Qt::RightButton, false, pointerTwips(1, 1));
    EXPECT_EQ(right.menu, DesignerMouse::Press::Menu::Element);
    EXPECT_TRUE(right.frame);
    EXPECT_TRUE(desk.dragging); // armed until a menu command ends it
    EXPECT_EQ(page.current, bar);
}

TEST(DesignerMouse, RightPressesOpenTheMenuOfTheElement)
{
    MouseDesk desk;
    LayoutPage& page = desk.page;
    DesignerMouse& pointer = desk.mouse;
    const ElementKey field = page.add(pointerBox(ElementKind::DataField, 0, 0));
    const ElementKey text = page.add(pointerBox(ElementKind::FreeText, 0, 0));
    pointer.pressElement(text, Qt::LeftButton, true, {});

    using Menu = DesignerMouse::Press::Menu;
    const std::vector<std::pair<ElementKey, Menu>> cases = {{field, Menu::Element}, {text, Menu::Alignment}};
    for (const auto& [key, menu] : cases) {
        const auto press = pointer.pressElement(key, Qt::RightButton, false, {});
        EXPECT_EQ(press.menu, menu);
        EXPECT_FALSE(press.frame);
        EXPECT_FALSE(desk.dragging);
        EXPECT_EQ(page.current, key);
    }
}

TEST(DesignerMouse, PagePressesChooseTheFirstLineWithinReach)
{
    MouseDesk desk;
    LayoutPage& page = desk.page;
    DesignerMouse& pointer = desk.mouse;
    const ElementKey slanted = page.add(pointerLine(0, 0, 40, 40));
    const ElementKey upper = page.add(pointerLine(10, 30, 90, 30));
    const ElementKey lower = page.add(pointerLine(10, 30.5f, 90, 30.5f));
    const ElementKey box = page.add(pointerBox(ElementKind::FreeText, 0, 0));
    pointer.pressElement(box, Qt::LeftButton, true, {});

    struct Case {
        QPointF at;
        std::optional<int> chosen;
    };
    const Case cases[] = {
        {{50, 31}, upper.index},     // 1 mm below a horizontal line
        {{50, 29}, upper.index},     // 1 mm above
        {{50, 30.4}, upper.index},   // both in reach: the first listed
        {{50, 31.5}, lower.index},
        {{90, 30}, upper.index},     // its end point
        {{20, 18.6}, slanted.index}, // 1.4 mm above a slanted line
        {{20, 18.5}, {}},       // 1.5 mm above
        {{95, 30}, {}},         // beyond the extent
    };
    for (const Case& c : cases) {
        desk.pointLine.reset();
        EXPECT_EQ(pointer.pressPage(Qt::LeftButton, c.at), c.chosen.has_value()) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(desk.lineHit, c.chosen.has_value());
        EXPECT_EQ(desk.pointLine, c.chosen) << c.at.x() << "," << c.at.y();
    }

    // A click after a hit keeps the line's handles; after a miss it drops them. Either empties the
    // selection.
    pointer.pressPage(Qt::LeftButton, {50, 30});
    pointer.clickPage();
    EXPECT_EQ(desk.pointLine, upper.index);
    EXPECT_TRUE(page.selection().empty());
    pointer.pressPage(Qt::RightButton, {0, 90}); // a right press tests nothing
    EXPECT_TRUE(desk.lineHit);
    pointer.pressPage(Qt::LeftButton, {0, 90});
    pointer.clickPage();
    EXPECT_FALSE(desk.pointLine);
}

TEST(DesignerMouse, LineHandlesReshapeTheChosenLine)
{
    MouseDesk desk;
    LayoutPage& page = desk.page;
    DesignerMouse& pointer = desk.mouse;
    const QSizeF handle(1.32, 1.32);
    const ElementKey key = page.add(pointerLine(10, 10, 30, 20));
    desk.pointLine = key.index;

    const auto placed = LineHandlePositions(*page.element(key), handle);
    EXPECT_NEAR(placed[0].x(), 9.34, 1e-5);
    EXPECT_NEAR(placed[1].x(), 19.34, 1e-5);
    EXPECT_NEAR(placed[1].y(), 14.34, 1e-5);
    EXPECT_NEAR(placed[2].y(), 19.34, 1e-5);

    EXPECT_FALSE(pointer.moveLineHandle(1, placed[1], handle, pointerTwips(5, 10))); // not pressed

    // The midpoint moved so that its centre lies at (25, 25): the line keeps length and direction.
    pointer.pressGrip(pointerTwips(0, 0));
    const auto moved = pointer.moveLineHandle(1, placed[1], handle, pointerTwips(5, 10));
    ASSERT_TRUE(moved);
    const LayoutElement* l = page.element(key);
    EXPECT_NEAR(l->left, 15, 1e-4);
    EXPECT_NEAR(l->top, 20, 1e-4);
    EXPECT_NEAR(l->x2, 35, 1e-4);
    EXPECT_NEAR(l->y2, 30, 1e-4);
    EXPECT_NEAR((*moved)[2].x(), 34.34, 1e-4);

    // An end handle moves its end only; the midpoint handle follows.
    const auto end = pointer.moveLineHandle(2, (*moved)[2], handle, pointerTwips(-5, 0));
    ASSERT_TRUE(end);
    EXPECT_NEAR(l->x2, 30, 1e-4);
    EXPECT_NEAR(l->y2, 30, 1e-4);
    EXPECT_NEAR(l->left, 15, 1e-4);
    EXPECT_NEAR((*end)[1].x(), 22.5 - 0.66, 1e-4);
    pointer.moveLineHandle(0, (*end)[0], handle, pointerTwips(0, -20));
    EXPECT_NEAR(l->top, 0, 1e-4);
    EXPECT_NEAR(l->x2, 30, 1e-4);
}

TEST(DesignerMouse, RemovedOrReloadedElementsAreNeverTouched)
{
    MouseDesk desk;
    LayoutPage& page = desk.page;
    DesignerMouse& pointer = desk.mouse;
    const QSizeF handle(1.32, 1.32);
    const ElementKey line = page.add(pointerLine(10, 10, 30, 10));
    const ElementKey gone = page.add(pointerBox(ElementKind::FreeText, 5, 5));
    const ElementKey kept = page.add(pointerBox(ElementKind::FreeText, 20, 20));
    pointer.pressElement(gone, Qt::LeftButton, true, {});
    pointer.pressElement(kept, Qt::LeftButton, true, {});
    pointer.pressPage(Qt::LeftButton, {20, 10});
    pointer.pressElement(gone, Qt::LeftButton, false, {});

    page.remove(gone);
    EXPECT_FALSE(pointer.moveElement(gone, pointerTwips(3, 3)));
    mouseExpectAt(page, kept, 20, 20);
    const auto press = pointer.pressElement(gone, Qt::RightButton, false, {});
    EXPECT_EQ(press.menu, DesignerMouse::Press::Menu::None);
    EXPECT_FALSE(page.current);

    page.remove(line);
    pointer.pressGrip({});
    EXPECT_FALSE(pointer.moveLineHandle(0, {}, handle, pointerTwips(1, 1)));

    // A reload empties the selection: a new element of a reused number drags alone.
    pointer.pressElement(kept, Qt::LeftButton, true, {});
    page.load(ParseLayout(JoinLines({"文字0,4,-1,5.0,5.0,0,0,宋体,9,文字1"})).records, "2026-01-01",
              [](const LayoutElement&) { return 10.f; });
    EXPECT_TRUE(page.selection().empty());
    const ElementKey fresh{ElementKind::FreeText, 1};
    pointer.pressElement(fresh, Qt::LeftButton, false, {});
    EXPECT_TRUE(pointer.moveElement(fresh, pointerTwips(1, 0)));
    mouseExpectAt(page, fresh, 6, 5);
}

TEST(DesignerMouse, PanelsFollowThePointerWithoutBounds)
{
    MouseDesk desk;
    DesignerMouse& pointer = desk.mouse;
    EXPECT_FALSE(pointer.movePanel({42, 1}, pointerTwips(3, 3)));
    pointer.pressGrip(pointerTwips(2, 1));
    const auto moved = pointer.movePanel({42, 1}, pointerTwips(4, -1));
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->x(), 44, 1e-4);
    EXPECT_NEAR(moved->y(), -1, 1e-4);
    pointer.release();
    EXPECT_FALSE(pointer.movePanel(*moved, pointerTwips(9, 9)));
}
