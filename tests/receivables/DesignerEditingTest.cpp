// Mouse editing on the designer screen: drags through the element widgets, the element menus,
// lines and their handles, the caption editor and the page in the viewport.
#include "ReceivablesFixture.h"

#include "platform/FontChoiceDialog.h"
#include "platform/Paths.h"
#include "receivables/layout/document_designer/DesignerEditing.h"
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace notice_layout;

namespace {

class DesignerEditingTest : public ReceivablesFixture {
protected:
    void SetUp() override
    {
        ReceivablesFixture::SetUp();
        setProgramFolders(folder.path(), folder.path());
        screen = std::make_unique<frm特殊单据格式设置>();
        screen->Text1->setText("水费单");
    }
    void TearDown() override
    {
        screen.reset();
        setProgramFolders(QString(), QString());
        ReceivablesFixture::TearDown();
    }

    ElementKey addFromToolbar(const QString& key, float left, float top)
    {
        screen->toolbarButton(key)->trigger();
        const ElementKey added = *screen->Page.current;
        LayoutElement* e = screen->Page.element(added);
        e->left = left;
        e->top = top;
        screen->showElement(added);
        return added;
    }
    // A mouse event sent to a widget at a pixel position inside it.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, modifiers);
        QCoreApplication::sendEvent(w, &event);
    }
    static DesignerPointer rightPress()
    {
        DesignerPointer p;
        p.button = Qt::RightButton;
        return p;
    }
    static DesignerPointer pointerAt(double xMm, double yMm)
    {
        DesignerPointer p;
        p.button = Qt::LeftButton;
        p.twips = QPointF(xMm * 56.69, yMm * 56.69);
        return p;
    }

    QTemporaryDir folder;
    std::unique_ptr<frm特殊单据格式设置> screen;
};

TEST_F(DesignerEditingTest, PressesOnElementWidgetsSelectAndDragTheGroup)
{
    const ElementKey total = addFromToolbar("HJ", 10, 10);
    const ElementKey capitals = addFromToolbar("DX", 30, 40);
    const ElementKey date = addFromToolbar("DYRQ", 60, 70);
    screen->showFrame(false);

    ElementWidget* w = screen->elementWidget(total);
    mouse(screen->elementWidget(capitals), QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(screen->elementWidget(capitals)->marked());
    EXPECT_FALSE(screen->Dragging);
    EXPECT_TRUE(screen->PicFocus[0]->isHidden());

    mouse(w, QEvent::MouseButtonPress, {4, 3}, Qt::LeftButton);
    EXPECT_TRUE(screen->Dragging);
    EXPECT_EQ(screen->Page.current, total);
    EXPECT_EQ(screen->CurrentList, 5);
    EXPECT_FALSE(screen->PicFocus[0]->isHidden());
    mouse(w, QEvent::MouseMove, {19, 3 + 30}, Qt::LeftButton); // 15 and 30 pixels: 225 and 450 twips
    const float dx = 225 / 56.69f;
    const float dy = 450 / 56.69f;
    EXPECT_NEAR(screen->Page.element(total)->left, 10 + dx, 1e-4);
    EXPECT_NEAR(screen->Page.element(total)->top, 10 + dy, 1e-4);
    EXPECT_NEAR(screen->Page.element(capitals)->left, 30 + dx, 1e-4);
    EXPECT_NEAR(screen->Page.element(capitals)->top, 40 + dy, 1e-4);
    EXPECT_FLOAT_EQ(screen->Page.element(date)->left, 60);
    EXPECT_EQ(w->pos(), QPoint(MmToPixels(10 + dx), MmToPixels(10 + dy)));
    EXPECT_EQ(screen->elementWidget(capitals)->pos(), QPoint(MmToPixels(30 + dx), MmToPixels(40 + dy)));

    mouse(w, QEvent::MouseButtonRelease, {4, 3}, Qt::LeftButton);
    EXPECT_FALSE(screen->Dragging);
    mouse(w, QEvent::MouseMove, {40, 40}, Qt::LeftButton);
    EXPECT_NEAR(screen->Page.element(total)->left, 10 + dx, 1e-4);

    // A right click on the empty page changes nothing; a left click hides the frame and empties the
    // selection and its borders.
    mouse(screen->picPrint, QEvent::MouseButtonPress, {350, 350}, Qt::RightButton);
    mouse(screen->picPrint, QEvent::MouseButtonRelease, {350, 350}, Qt::RightButton);
    EXPECT_EQ(screen->Page.selection().size(), 1u);
    EXPECT_FALSE(screen->PicFocus[0]->isHidden());
    mouse(screen->picPrint, QEvent::MouseButtonPress, {350, 350}, Qt::LeftButton);
    mouse(screen->picPrint, QEvent::MouseButtonRelease, {350, 350}, Qt::LeftButton);
    EXPECT_TRUE(screen->Page.selection().empty());
    EXPECT_FALSE(screen->elementWidget(capitals)->marked());
    EXPECT_TRUE(screen->PicFocus[0]->isHidden());
    EXPECT_EQ(screen->Page.current, total);
}

TEST_F(DesignerEditingTest, ElementMenuFollowsTheKindAndItsCommandsActOnTheCurrentElement)
{
    DesignerEditing& editing = *screen->Editing;
    screen->List1->setListIndex(0);
    screen->Command2[0]->click(); // a field element, format panel open
    const ElementKey field = *screen->Page.current;
    screen->PicType->hide();
    screen->Page.element(field)->tag = "YYYY";
    screen->List3->setListIndex(0);
    screen->Command4[0]->click(); // an item column, charge-item panel open
    const ElementKey column = *screen->Page.current;
    screen->PicDyXm->hide();

    screen->Dragging = true;
    editing.elementDown(field, rightPress());
    EXPECT_EQ(editing.pendingMenu, DesignerMouse::Press::Menu::Element);
    EXPECT_EQ(screen->Page.current, field);
    EXPECT_FALSE(editing.编辑文字->isEnabled());
    EXPECT_TRUE(editing.设置类型->isEnabled());
    EXPECT_FALSE(editing.设置对应项目->isVisible());
    EXPECT_TRUE(editing.删除->isEnabled());
    editing.elementMenu(field, rightPress());
    EXPECT_TRUE(editing.右键->isVisible());
    editing.设置类型->trigger();
    editing.右键->hide();
    EXPECT_FALSE(screen->Dragging);
    EXPECT_EQ(screen->List5->ListIndex(), 1);
    EXPECT_FALSE(screen->PicType->isHidden());
    const LayoutElement* f = screen->Page.element(field);
    EXPECT_EQ(screen->viewportPosition(*screen->PicType),
              QPointF(PixelsToMm(MmToPixels(float(screen->pagePosition().x()) + f->left + f->width)),
                      PixelsToMm(MmToPixels(float(screen->pagePosition().y()) + f->top))));

    editing.elementDown(column, rightPress());
    EXPECT_TRUE(editing.设置对应项目->isVisible());
    EXPECT_TRUE(editing.设置对应项目->isEnabled());
    screen->List7->setListIndex(1);
    editing.设置对应项目->trigger(); // an unmapped column: no entry chosen
    EXPECT_EQ(screen->List7->ListIndex(), -1);
    screen->Page.element(column)->tag = screen->List7->ItemData(1).toString();
    editing.设置对应项目->trigger();
    EXPECT_EQ(screen->List7->ListIndex(), 1);

    // 设置字体: the frame follows the box of the new font.
    ModalScript bigger([](QWidget& window) {
        dynamic_cast<FontChoiceDialog&>(window).sizeBox->setValue(20);
        return int(QDialog::Accepted);
    });
    screen->Dragging = true;
    editing.设置字体->trigger();
    EXPECT_FALSE(screen->Dragging);
    const LayoutElement* c = screen->Page.element(column);
    EXPECT_FLOAT_EQ(c->fontSize, 20);
    EXPECT_EQ(screen->PicFocus[3]->pos(), QPoint(MmToPixels(c->left + c->width), MmToPixels(c->top + c->height)));

    // 删除 frees the number and forgets the element.
    screen->Page.select(column);
    editing.删除->trigger();
    EXPECT_FALSE(screen->Page.element(column));
    EXPECT_FALSE(screen->elementWidget(column));
    EXPECT_FALSE(screen->Page.current);
    EXPECT_TRUE(screen->Page.selection().empty());
    EXPECT_TRUE(screen->PicFocus[0]->isHidden());
    editing.删除->trigger(); // nothing current: nothing happens
    screen->Command4[0]->click();
    EXPECT_EQ(screen->Page.current->index, column.index);
}

TEST_F(DesignerEditingTest, AlignmentMenuMovesTheSelectionToTheCurrentElementsEdge)
{
    DesignerEditing& editing = *screen->Editing;
    const ElementKey wide = addFromToolbar("DX", 20, 50);
    const ElementKey narrow = addFromToolbar("HJ", 5, 5);
    const LayoutElement* ref = screen->Page.element(wide);
    const LayoutElement* other = screen->Page.element(narrow);

    editing.右对齐->trigger(); // nothing selected: nothing moves
    EXPECT_FLOAT_EQ(other->left, 5);

    DesignerPointer shifted = pointerAt(0, 0);
    shifted.modifiers = Qt::ShiftModifier;
    editing.elementDown(narrow, shifted);
    editing.elementDown(wide, shifted);
    editing.elementDown(wide, rightPress());
    EXPECT_EQ(editing.pendingMenu, DesignerMouse::Press::Menu::Alignment);
    editing.elementMenu(wide, rightPress());
    EXPECT_TRUE(editing.格式->isVisible());
    editing.格式->hide();

    screen->Dragging = true;
    editing.右对齐->trigger();
    EXPECT_FALSE(screen->Dragging);
    EXPECT_FLOAT_EQ(other->left, ref->left + ref->width - other->width);
    editing.下对齐->trigger();
    EXPECT_FLOAT_EQ(other->top, ref->top + ref->height - other->height);
    EXPECT_FLOAT_EQ(ref->left, 20);
    EXPECT_EQ(screen->elementWidget(narrow)->x(), MmToPixels(other->left));
    editing.相同水平距离->trigger();
    EXPECT_FLOAT_EQ(other->top, ref->top + ref->height - other->height);
}

TEST_F(DesignerEditingTest, PagePressesChooseLinesAndTheirHandlesReshapeThem)
{
    DesignerEditing& editing = *screen->Editing;
    screen->Command5[0]->click(); // 划线: chosen, handles shown, panel closed
    const ElementKey line{ElementKind::LineElement, 1};
    EXPECT_EQ(screen->PointLine, 1);
    EXPECT_FALSE(screen->PicPoint[1]->isHidden());
    EXPECT_TRUE(screen->PicLine->isHidden());
    LayoutElement* l = screen->Page.element(line);
    *l = LayoutElement{ElementKind::LineElement, {}, 10, 10, 0, 0, 30, 20, {}, 0, {}};

    // A miss lets the handles go at the click; a press within reach chooses the line again.
    editing.pageDown(pointerAt(50, 50));
    editing.pageClick(pointerAt(50, 50));
    EXPECT_FALSE(screen->PointLine);
    EXPECT_TRUE(screen->PicPoint[0]->isHidden());
    editing.pageDown(pointerAt(20, 16.3));
    editing.pageClick(pointerAt(20, 16.3));
    EXPECT_EQ(screen->PointLine, 1);
    EXPECT_EQ(screen->List4->ListIndex(), 0);
    EXPECT_FALSE(screen->PicPoint[0]->isHidden());

    // The midpoint handle dragged 5 mm right and 10 mm down moves the whole line.
    mouse(screen->PicPoint[1], QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton);
    editing.pointMove(1, pointerAt(5, 10));
    EXPECT_NEAR(l->left, 15, 1e-4);
    EXPECT_NEAR(l->top, 20, 1e-4);
    EXPECT_NEAR(l->x2, 35, 1e-4);
    EXPECT_NEAR(l->y2, 30, 1e-4);
    EXPECT_EQ(screen->PicPoint[2]->pos(),
              QPoint(MmToPixels(35 - screen->handleWidth() / 2), MmToPixels(30 - screen->handleWidth() / 2)));
    mouse(screen->PicPoint[1], QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton);
    EXPECT_FALSE(screen->Dragging);

    // A removed line is never reshaped.
    screen->Command5[1]->click();
    screen->Dragging = true;
    editing.pointMove(0, pointerAt(1, 1));
    EXPECT_FALSE(screen->Page.element(line));
}

TEST_F(DesignerEditingTest, CaptionEditorAndPanelDrag)
{
    screen->toolbarButton("Caption")->trigger();
    const ElementKey text = *screen->Page.current;
    EXPECT_FALSE(screen->Text2->isHidden());
    EXPECT_EQ(screen->Text2->selectedText(), "请输入文字");
    const float before = screen->Page.element(text)->width;
    screen->Text2->setText("应缴费用合计说明");
    EXPECT_EQ(screen->Page.element(text)->caption, "应缴费用合计说明");
    EXPECT_GT(screen->Page.element(text)->width, before);
    EXPECT_EQ(screen->Text2->width(), MmToPixels(screen->Page.element(text)->width));
    EXPECT_EQ(screen->PicFocus[1]->x(), MmToPixels(screen->Page.element(text)->left + screen->Page.element(text)->width));
    emit screen->Text2->returnPressed();
    EXPECT_TRUE(screen->Text2->isHidden());
    EXPECT_EQ(screen->Page.element(text)->caption, "应缴费用合计说明");

    screen->toolbarButton("Line")->trigger();
    const QPointF at = screen->viewportPosition(*screen->PicLine);
    mouse(screen->PicLine, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    mouse(screen->PicLine, QEvent::MouseMove, {-20, 40}, Qt::LeftButton);
    mouse(screen->PicLine, QEvent::MouseButtonRelease, {-20, 40}, Qt::LeftButton);
    EXPECT_EQ(screen->PicLine->pos(), QPoint(MmToPixels(float(at.x())) - 30, MmToPixels(float(at.y())) + 30));
    EXPECT_FALSE(screen->Dragging);
}

TEST_F(DesignerEditingTest, PageCentredInTheViewportOrScrolled)
{
    screen->PicBOX->resize(MmToPixels(150), MmToPixels(80));
    screen->Editing->viewportResized();
    const float width = PixelsToMm(MmToPixels(150));
    const float height = PixelsToMm(MmToPixels(80));
    EXPECT_FLOAT_EQ(float(screen->pagePosition().x()), (width - 100) / 2);
    EXPECT_FLOAT_EQ(float(screen->pagePosition().y()), 0);
    EXPECT_TRUE(screen->HScroll1->isHidden());
    EXPECT_FALSE(screen->VScroll1->isHidden());
    EXPECT_EQ(screen->VScroll1->maximum(), int(std::nearbyint(100 - height + 7)));
    EXPECT_EQ(screen->VScroll1->x() + screen->VScroll1->width(), screen->PicBOX->width());

    screen->VScroll1->setValue(12);
    EXPECT_FLOAT_EQ(float(screen->pagePosition().y()), -12);
    EXPECT_EQ(screen->picPrint->y(), -MmToPixels(12));
}

} // namespace
