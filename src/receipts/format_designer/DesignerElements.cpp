/*
 * Puts the parts of a receipt page on screen as Qt widgets and hands their pointer events on to
 * whoever filled in the handler members. Labels and handles keep their place in millimetres, and
 * the setters work out the pixel geometry from it, so the millimetre values lead and the geometry
 * follows. Writing left, top, width or height directly moves nothing until a setter next places
 * the widget. Lines are not widgets: the page view paints them from a vector it only points to, so
 * a change there shows after an update() of the view.
 */
#include "receipts/format_designer/DesignerElements.h"

#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/TextMeasure.h"
#include "receipts/custom/ReceiptPage.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace designer {

namespace {

// Qt reports no button on a move event, so the MouseMove handlers get 0 even while a button is
// held; a drag has to be remembered from MouseDown.
int designerButton(const QMouseEvent& e)
{
    switch (e.button()) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

PageLabel::PageLabel(QWidget* page, bool dataField) : QLabel(page), dataField_(dataField)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    restyle();
}

void PageLabel::restyle()
{
    const QString colours = dataField_ ? QStringLiteral("color: rgb(0,0,255); background: rgb(210,234,236);")
                                       : QStringLiteral("color: palette(window-text); background: palette(window);");
    setStyleSheet(QStringLiteral("QLabel { %1 border: %2; padding: 0px; }").arg(colours, border_ ? QStringLiteral("1px solid black") : QStringLiteral("none")));
}

void PageLabel::setBordered(bool on)
{
    if (border_ == on) return;
    border_ = on;
    restyle();
}

void PageLabel::setWords(const QString& words)
{
    setText(words);
    if (!dataField_) autoSize();
}

void PageLabel::setCanvasFont(const CanvasFont& f)
{
    font = f;
    // Sized in screen pixels at 96 dots per inch, as the text is measured.
    QFont q = f.qfont();
    // 9 points at 96 dots per inch give 9 × 96 / 72 = 12 pixels. The floor of 1 is there because
    // Qt refuses a pixel size of 0.
    q.setPixelSize(std::max(1, int(std::lround(f.size * kScreenDpi / kPointsPerInch))));
    q.setBold(f.bold);
    setFont(q);
    if (!dataField_) autoSize();
}

void PageLabel::autoSize()
{
    width = twipsToMm(ScreenTextWidthTwips(QLabel::font(), text()));
    // An empty text is measured as a space, so an emptied label keeps the height of one line.
    height = twipsToMm(ScreenTextHeightTwips(QLabel::font(), text().isEmpty() ? QStringLiteral(" ") : text()));
    placeOnPage();
}

void PageLabel::fitHeight()
{
    height = twipsToMm(ScreenTextHeightTwips(QLabel::font(), QStringLiteral("字")));
    placeOnPage();
}

void PageLabel::setPlace(double leftMm, double topMm)
{
    left = leftMm;
    top = topMm;
    placeOnPage();
}

void PageLabel::setWidthMm(double mm)
{
    width = mm;
    placeOnPage();
}

void PageLabel::copyLookFrom(const PageLabel& other)
{
    // The font goes first: on a fixed text it triggers autoSize, which would overwrite a width and
    // height copied earlier.
    setCanvasFont(other.font);
    left = other.left;
    top = other.top;
    width = other.width;
    height = other.height;
    setText(other.text());
    placeOnPage();
}

void PageLabel::placeOnPage()
{
    setGeometry(mmToPixels(left), mmToPixels(top), std::max(1, mmToPixels(width)), std::max(1, mmToPixels(height)));
}

void PageLabel::mousePressEvent(QMouseEvent* e)
{
    if (MouseDown) MouseDown(designerButton(*e), pixelsToTwips(e->position().x()), pixelsToTwips(e->position().y()));
}

void PageLabel::mouseMoveEvent(QMouseEvent* e)
{
    if (MouseMove) MouseMove(designerButton(*e), pixelsToTwips(e->position().x()), pixelsToTwips(e->position().y()));
}

void PageLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (MouseUp) MouseUp(designerButton(*e), pixelsToTwips(e->position().x()), pixelsToTwips(e->position().y()));
}

// Qt's own handler would treat the second press as a mousePressEvent. Overriding it means a double
// click does not send a second MouseDown.
void PageLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    if (DblClick) DblClick();
}

LineHandle::LineHandle(QWidget* page) : QWidget(page)
{
    setPlace(0, 0);
}

void LineHandle::setPlace(double leftMm, double topMm)
{
    left = leftMm;
    top = topMm;
    setGeometry(mmToPixels(left), mmToPixels(top), std::max(2, mmToPixels(kHandleSide)), std::max(2, mmToPixels(kHandleSide)));
}

void LineHandle::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, 128));
}

void LineHandle::mousePressEvent(QMouseEvent* e)
{
    if (MouseDown) MouseDown(designerButton(*e), pixelsToMm(e->position().x()), pixelsToMm(e->position().y()));
}

void LineHandle::mouseMoveEvent(QMouseEvent* e)
{
    if (MouseMove) MouseMove(designerButton(*e), pixelsToMm(e->position().x()), pixelsToMm(e->position().y()));
}

void LineHandle::mouseReleaseEvent(QMouseEvent* e)
{
    if (MouseUp) MouseUp(designerButton(*e), pixelsToMm(e->position().x()), pixelsToMm(e->position().y()));
}

DesignerPageView::DesignerPageView(QWidget* area) : QWidget(area)
{
    setAutoFillBackground(true);
}

void DesignerPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, background_);
    if (!lines) return;
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = palette().color(QPalette::WindowText);
    for (size_t i = 1; i < lines->size(); ++i) {
        const PageLine& l = (*lines)[i];
        // The line width is in screen pixels, unlike the end points, which are scaled from
        // millimetres.
        p.setPen(QPen(ink, std::max(1, l.width)));
        p.drawLine(QPointF(l.x1, l.y1) * kScreenPixelsPerMm, QPointF(l.x2, l.y2) * kScreenPixelsPerMm);
    }
}

void DesignerPageView::mousePressEvent(QMouseEvent*)
{
    // Labels and handles accept their own presses, so those do not travel up to the page and set
    // this off.
    if (Click) Click();
}

} // namespace designer
