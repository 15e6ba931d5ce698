#include "receivables/layout/document_designer/DesignerEditing.h"

#include "platform/canvas/PageViewport.h"
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace notice_layout {

DesignerEditing::DesignerEditing(frm特殊单据格式设置& screen)
    : Mouse(screen.Page, {screen.Dragging, screen.GrabX, screen.GrabY, screen.LineHit, screen.PointLine}),
      s_(screen)
{
    buildMenus();
    installHooks();
}

DesignerEditing::~DesignerEditing()
{
    // The screen's objects outlive this during its destruction: they must no longer call here.
    s_.Hooks = DesignerHooks{};
    s_.List4->Click = nullptr;
}

void DesignerEditing::installHooks()
{
    DesignerHooks& h = s_.Hooks;
    h.elementDown = [this](const ElementKey& key, const DesignerPointer& p) { elementDown(key, p); };
    h.elementMove = [this](const ElementKey& key, const DesignerPointer& p) { elementMove(key, p); };
    h.elementUp = [this](const ElementKey& key, const DesignerPointer&) { elementUp(key); };
    h.elementMenu = [this](const ElementKey& key, const DesignerPointer& p) { elementMenu(key, p); };
    h.pageDown = [this](const DesignerPointer& p) { pageDown(p); };
    h.pageClick = [this](const DesignerPointer& p) { pageClick(p); };
    h.pointDown = [this](int, const DesignerPointer& p) { Mouse.pressGrip(p.twips); };
    h.pointMove = [this](int handle, const DesignerPointer& p) { pointMove(handle, p); };
    h.pointUp = [this](int, const DesignerPointer&) { Mouse.release(); };
    h.panelDown = [this](QWidget*, const DesignerPointer& p) { Mouse.pressGrip(p.twips); };
    h.panelMove = [this](QWidget* panel, const DesignerPointer& p) { panelMove(*panel, p); };
    h.panelUp = [this](QWidget*, const DesignerPointer&) { Mouse.release(); };
    h.viewportResized = [this] { viewportResized(); };
    h.pageResized = [this] { pageResized(); };
    h.verticalScroll = [this] { VScroll1_Change(); };

    s_.List4->Click = [this] { List4_Click(); };
    // A click on the entry already chosen shows its handles again.
    connect(s_.List4, &QListWidget::itemClicked, this, [this] { List4_Click(); });
    connect(s_.Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(s_.Text2, &QLineEdit::returnPressed, s_.Text2, &QWidget::hide);
    s_.Text2->installEventFilter(this);
}

bool DesignerEditing::eventFilter(QObject* watched, QEvent* event)
{
    // The caption editor selects its whole text on getting the focus, after the click that gave it.
    if (watched == s_.Text2 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, s_.Text2, [editor = s_.Text2] { editor->selectAll(); });
    return QObject::eventFilter(watched, event);
}

void DesignerEditing::syncCurrentList()
{
    if (s_.Page.current) s_.CurrentList = RegisterSlot(s_.Page.current->kind).value_or(-1);
}

void DesignerEditing::elementDown(const ElementKey& key, const DesignerPointer& p)
{
    const bool modifier = p.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const DesignerMouse::Press press = Mouse.pressElement(key, p.button, modifier, p.twips);
    syncCurrentList();
    ElementWidget* w = s_.elementWidget(key);
    if (press.border && w) w->setMarked(true);
    if (press.frame) {
        if (w) w->setCursor(Qt::SizeAllCursor);
        s_.FocusMov(key);
        s_.showFrame(true);
    }
    pendingMenu.reset();
    if (press.menu == DesignerMouse::Press::Menu::None) return;
    if (press.menu == DesignerMouse::Press::Menu::Element) prepareElementMenu(key.kind);
    pendingMenu = press.menu;
}

void DesignerEditing::elementMenu(const ElementKey& key, const DesignerPointer& p)
{
    // The menu key comes without a press: it acts as a right press first.
    if (!pendingMenu) elementDown(key, p);
    const auto menu = std::exchange(pendingMenu, std::nullopt);
    if (menu == DesignerMouse::Press::Menu::Element) 右键->popup(p.globalPos);
    else if (menu == DesignerMouse::Press::Menu::Alignment) 格式->popup(p.globalPos);
}

void DesignerEditing::elementMove(const ElementKey& key, const DesignerPointer& p)
{
    if (!Mouse.moveElement(key, p.twips)) return;
    s_.showElement(key);
    if (key.kind != ElementKind::Barcode)
        for (const ElementKey& other : s_.Page.selection())
            if (!(other == key)) s_.showElement(other);
    s_.FocusMov(key);
}

void DesignerEditing::elementUp(const ElementKey& key)
{
    Mouse.release();
    if (ElementWidget* w = s_.elementWidget(key)) w->unsetCursor();
}

void DesignerEditing::pageDown(const DesignerPointer& p)
{
    if (!Mouse.pressPage(p.button, p.mm())) return;
    {
        const QSignalBlocker quiet(s_.List4);
        for (int row = 0; row < s_.List4->ListCount(); ++row)
            if (s_.List4->ItemData(row).toInt() == *s_.PointLine) s_.List4->setListIndex(row);
    }
    List4_Click();
}

void DesignerEditing::pageClick(const DesignerPointer& p)
{
    // Only the left button clicks.
    if (p.button != Qt::LeftButton) return;
    const std::vector<ElementKey> selected = s_.Page.selection();
    Mouse.clickPage();
    if (!s_.PointLine) s_.showPoints(false);
    s_.showFrame(false);
    s_.Text2->hide();
    for (const ElementKey& key : selected)
        if (ElementWidget* w = s_.elementWidget(key)) w->setMarked(false);
}

void DesignerEditing::List4_Click()
{
    const int row = s_.List4->ListIndex();
    if (row < 0) return;
    const int index = s_.List4->ItemData(row).toInt();
    const LayoutElement* line = s_.Page.element({ElementKind::LineElement, index});
    if (!line) return;
    s_.PointLine = index;
    placePoints(*line);
    s_.showPoints(true);
    s_.PicLine->hide();
}

void DesignerEditing::placePoints(const LayoutElement& line)
{
    const float side = s_.handleWidth();
    pointPositions_ = LineHandlePositions(line, QSizeF(side, side));
    for (size_t i = 0; i < pointPositions_.size(); ++i)
        s_.placeOnPage(*s_.PicPoint[i], float(pointPositions_[i].x()), float(pointPositions_[i].y()));
}

void DesignerEditing::pointMove(int handle, const DesignerPointer& p)
{
    if (handle < 0 || handle > 2) return;
    const float side = s_.handleWidth();
    const auto moved = Mouse.moveLineHandle(handle, pointPositions_[size_t(handle)], QSizeF(side, side), p.twips);
    if (!moved) return;
    pointPositions_ = *moved;
    for (size_t i = 0; i < pointPositions_.size(); ++i)
        s_.placeOnPage(*s_.PicPoint[i], float(pointPositions_[i].x()), float(pointPositions_[i].y()));
    s_.showElement({ElementKind::LineElement, *s_.PointLine});
}

void DesignerEditing::panelMove(QWidget& panel, const DesignerPointer& p)
{
    if (const auto moved = Mouse.movePanel(s_.viewportPosition(panel), p.twips))
        s_.placeInViewport(panel, float(moved->x()), float(moved->y()));
}

void DesignerEditing::Text2_Change()
{
    if (!s_.Page.current) return;
    const ElementKey key = *s_.Page.current;
    LayoutElement* e = s_.Page.element(key);
    if (!e) return;
    e->caption = s_.Text2->text();
    s_.showElement(key);
    s_.Text2->resize(MmToPixels(e->width), s_.Text2->height());
    s_.FocusMov(key);
}

float DesignerEditing::viewportWidthMm() const { return PixelsToMm(s_.PicBOX->width()); }
float DesignerEditing::viewportHeightMm() const { return PixelsToMm(s_.PicBOX->height()); }

void DesignerEditing::viewportResized()
{
    const page_view::ScrollBarPlaces bars =
        page_view::PlaceScrollBars(viewportWidthMm(), viewportHeightMm(), PixelsToMm(s_.VScroll1->sizeHint().width()),
                                   PixelsToMm(s_.HScroll1->sizeHint().height()));
    s_.VScroll1->setGeometry(MmToPixels(bars.verticalLeft), 0, s_.VScroll1->sizeHint().width(),
                             MmToPixels(bars.verticalHeight));
    s_.HScroll1->setGeometry(0, MmToPixels(bars.horizontalTop), MmToPixels(bars.horizontalWidth),
                             s_.HScroll1->sizeHint().height());
    pageResized();
}

void DesignerEditing::pageResized()
{
    const page_view::PageAxis across = page_view::PlacePageOnAxis(viewportWidthMm(), s_.picPrint->widthMm());
    const page_view::PageAxis down = page_view::PlacePageOnAxis(viewportHeightMm(), s_.picPrint->heightMm());
    const std::pair<QScrollBar*, page_view::PageAxis> axes[] = {{s_.HScroll1, across}, {s_.VScroll1, down}};
    for (const auto& [bar, axis] : axes) {
        page_view::ShowAxisOnBar(*bar, axis, page_view::IdleBar::Hidden);
        if (axis.scrolls) bar->raise();
    }
    s_.setPagePosition(float(across.offset), float(down.offset));
}

void DesignerEditing::VScroll1_Change()
{
    s_.setPagePosition(float(s_.pagePosition().x()), float(page_view::ScrolledOffset(s_.VScroll1->value())));
}

} // namespace notice_layout
