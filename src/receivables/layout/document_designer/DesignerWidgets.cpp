/*
 * Converts between millimetres, twips and pixels, measures labels, paints the page and its
 * objects, and turns Qt events into calls on a shared DesignerHooks. A mouse event passes through
 * PointerFrom, which expresses its position in twips inside the receiving widget, and then through
 * designerCall to the matching hook. The widgets keep a reference to the hooks rather than a copy,
 * so a hook assigned after construction takes effect at the next event, and the hooks must stay
 * valid as long as events can arrive.
 */
#include "receivables/layout/document_designer/DesignerWidgets.h"

#include "platform/Clock.h"
#include "platform/Twips.h"
#include "platform/canvas/FontSubstitution.h"
#include "platform/canvas/TextMeasure.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace notice_layout {

// Rounds to whole pixels, so PixelsToMm(MmToPixels(mm)) can differ slightly from mm; keep the
// millimetre value when it must stay exact.
int MmToPixels(float mm) { return twipsToPixels(double(mm) * double(kDesignerTwipsPerMm)); }

float PixelsToMm(int pixels) { return float(pixelsToTwips(pixels) / double(kDesignerTwipsPerMm)); }

DesignerPointer PointerFrom(const QMouseEvent& event)
{
    DesignerPointer p;
    p.button = event.button();
    p.buttons = event.buttons();
    p.modifiers = event.modifiers();
    p.twips = QPointF(pixelsToTwips(event.position().x()), pixelsToTwips(event.position().y()));
    p.globalPos = event.globalPosition().toPoint();
    return p;
}

// A font size of zero or less is not applied, which leaves the family at Qt's default size.
QFont ElementFont(const LayoutElement& element)
{
    QFont font(InstalledFontFamily(element.fontName));
    if (element.fontSize > 0) font.setPointSizeF(element.fontSize);
    return font;
}

QString TodayCaption() { return Today().toString(QStringLiteral("yyyy-M-d")); }

// Measures in twips and divides by the designer's own factor: a caption 5669 twips wide comes out
// at 100 mm.
QSizeF LabelSize(const LayoutElement& element)
{
    const QFont font = ElementFont(element);
    return {ScreenTextWidthTwips(font, element.caption) / double(kDesignerTwipsPerMm),
            ScreenTextHeightTwips(font, element.caption) / double(kDesignerTwipsPerMm)};
}

namespace {
template <class Hook, class... Args>
void designerCall(const Hook& hook, Args&&... args)
{
    // Calling an empty std::function throws std::bad_function_call, so the test is what makes
    // unset hooks harmless.
    if (hook) hook(std::forward<Args>(args)...);
}
} // namespace

DesignerViewport::DesignerViewport(const DesignerHooks& hooks, QWidget* parent) : QWidget(parent), hooks_(hooks)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void DesignerViewport::resizeEvent(QResizeEvent*) { designerCall(hooks_.viewportResized); }

DesignerPage::DesignerPage(const DesignerHooks& hooks, QWidget* parent) : QWidget(parent), hooks_(hooks)
{
    // Qt no longer clears the background before a paint, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DesignerPage::setSizeMm(float width, float height)
{
    // The millimetres are stored before resize, because the resize event can run pageResized,
    // which may read the new size. They are also kept unrounded, unlike the widget's pixel size.
    widthMm_ = width;
    heightMm_ = height;
    resize(MmToPixels(width), MmToPixels(height));
}

// The strict comparisons keep rows and ticks off the far edges. For 100 by 100 mm this gives 19
// rows, at 5 to 95, each with 9 ticks, at 10 to 90. A width of 10 mm or less still gives rows, but
// without ticks.
std::vector<GridTick> PageGrid(float innerWidth, float innerHeight)
{
    std::vector<GridTick> rows;
    for (float y = 5; y < innerHeight; y += 5) {
        GridTick row{y, {}};
        for (float x = 10; x < innerWidth; x += 10) row.ticks.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

void DesignerPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    // Keeps fractions of a pixel, whereas child widgets are placed through MmToPixels on whole
    // pixels.
    const auto px = [](float mm) { return double(mm) * kDesignerTwipsPerMm / kTwipsPerPixel; };
    if (grid) {
        painter.setPen(palette().color(QPalette::Button).darker(115));
        for (const GridTick& row : PageGrid(widthMm_, heightMm_)) {
            painter.drawLine(QPointF(0, px(row.y)), QPointF(px(widthMm_), px(row.y)));
            // Each tick is 1 mm long, half a millimetre either side of its row.
            for (float x : row.ticks) painter.drawLine(QPointF(px(x), px(row.y - 0.5f)), QPointF(px(x), px(row.y + 0.5f)));
        }
    }
    // The layout's lines are fetched at each paint and drawn after the grid, so they lie over it.
    if (!lines) return;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    for (const LineSegment& l : lines()) painter.drawLine(QPointF(px(l.x1), px(l.y1)), QPointF(px(l.x2), px(l.y2)));
}

void DesignerPage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    designerCall(hooks_.pageDown, PointerFrom(*event));
}

void DesignerPage::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press even when the pointer has left it,
    // hence the test against rect(). The flag is cleared before the hook runs.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) designerCall(hooks_.pageClick, PointerFrom(*event));
}

void DesignerPage::resizeEvent(QResizeEvent*) { designerCall(hooks_.pageResized); }

ElementWidget::ElementWidget(const ElementKey& key, const DesignerHooks& hooks, QWidget* page)
    : QLabel(page), key(key), hooks_(hooks)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // LabelSize measures bare text, so any margin or indent would take room from the caption.
    setContentsMargins(0, 0, 0, 0);
    setMargin(0);
    setIndent(0);
}

void ElementWidget::setMarked(bool marked)
{
    if (marked_ == marked) return;
    marked_ = marked;
    update();
}

void ElementWidget::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (key.kind == ElementKind::Barcode) {
        // A barcode box shows bars; what it prints is the notice's own.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::WindowText));
        const int h = height() - 2;
        // Steps of 2, 3 and 4 pixels repeat while bar widths alternate between 1 and 2: the bars
        // start at x = 2, 4, 7, 11, 13 and so on.
        for (int x = 2, i = 0; x < width() - 2; x += (i % 3) + 2, ++i)
            painter.drawRect(x, 1, 1 + (i % 2), h);
    }
    if (!marked_) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is shrunk by one to keep them inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ElementWidget::mousePressEvent(QMouseEvent* event) { designerCall(hooks_.elementDown, key, PointerFrom(*event)); }

void ElementWidget::mouseMoveEvent(QMouseEvent* event) { designerCall(hooks_.elementMove, key, PointerFrom(*event)); }

void ElementWidget::mouseReleaseEvent(QMouseEvent* event) { designerCall(hooks_.elementUp, key, PointerFrom(*event)); }

void ElementWidget::contextMenuEvent(QContextMenuEvent* event)
{
    DesignerPointer p;
    // A menu request carries no button, so the right one is reported even when the menu key opened
    // it; buttons stays empty.
    p.button = Qt::RightButton;
    p.modifiers = event->modifiers();
    p.twips = QPointF(pixelsToTwips(event->pos().x()), pixelsToTwips(event->pos().y()));
    p.globalPos = event->globalPos();
    designerCall(hooks_.elementMenu, key, p);
}

HandleWidget::HandleWidget(int number, bool lineHandle, const DesignerHooks& hooks, QWidget* page)
    : QWidget(page), number(number), lineHandle_(lineHandle), hooks_(hooks)
{
    // The same 75 twips stand in handleWidth() of the form; change both together.
    const int side = twipsToPixels(75);
    resize(side, side);
    hide();
}

void HandleWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), lineHandle_ ? QColor(Qt::blue) : palette().color(QPalette::Highlight));
}

void HandleWidget::mousePressEvent(QMouseEvent* event)
{
    // A frame handle does nothing here, yet the event stays accepted, so the press does not pass
    // on to the page as pageDown.
    if (lineHandle_) designerCall(hooks_.pointDown, number, PointerFrom(*event));
}

void HandleWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (lineHandle_) designerCall(hooks_.pointMove, number, PointerFrom(*event));
}

void HandleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (lineHandle_) designerCall(hooks_.pointUp, number, PointerFrom(*event));
}

ToolPanel::ToolPanel(const QString& titleText, QLabel* titleLabel, const DesignerHooks& hooks, QWidget* viewport)
    : QFrame(viewport), title(titleLabel), body(new QWidget(this)), hooks_(hooks)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // The panel becomes the label's parent and so its owner; titleLabel must not be null.
    title->setParent(this);
    title->setText(titleText);
    title->setAutoFillBackground(true);
    title->setBackgroundRole(QPalette::Highlight);
    title->setForegroundRole(QPalette::HighlightedText);
    title->setAttribute(Qt::WA_NoMousePropagation); // the title does not drag the panel
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(title);
    layout->addWidget(body, 1);
    hide();
}

// Call it after the controls are laid out in body, since the size hint comes from them.
void ToolPanel::fit() { resize(sizeHint()); }

void ToolPanel::mousePressEvent(QMouseEvent* event) { designerCall(hooks_.panelDown, static_cast<QWidget*>(this), PointerFrom(*event)); }

void ToolPanel::mouseMoveEvent(QMouseEvent* event) { designerCall(hooks_.panelMove, static_cast<QWidget*>(this), PointerFrom(*event)); }

void ToolPanel::mouseReleaseEvent(QMouseEvent* event) { designerCall(hooks_.panelUp, static_cast<QWidget*>(this), PointerFrom(*event)); }

} // namespace notice_layout
