// The designer's drawing parts: the viewport, the page at true size, the element widgets, the small
// handles and the floating tool panels. They hold no layout data: the screen places them from its
// LayoutPage and they hand every pointer event to the screen's hooks.
#pragma once
#include "receivables/layout/LayoutPage.h"
#include "receivables/layout/NoticeLayoutGeometry.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <functional>
#include <vector>

class QBoxLayout;

namespace notice_layout {

// 1440 / 25.4 twips to the millimetre cut to two decimals, as the designer counts them (not
// platform/Twips.h's kTwipsPerMm).
inline constexpr float kDesignerTwipsPerMm = 56.69f;

// The look of a new element, and of a barcode whatever its file says.
inline const QString kTemplateFontName = QStringLiteral("宋体");
inline constexpr float kTemplateFontSize = 9;

// Page and viewport millimetres on the screen, through whole pixels.
int MmToPixels(float mm);
float PixelsToMm(int pixels);

// A pointer event as the designer's objects report it.
struct DesignerPointer {
    Qt::MouseButton button = Qt::NoButton; // the button pressed or released; none for a move
    Qt::MouseButtons buttons;              // the buttons held
    Qt::KeyboardModifiers modifiers;
    QPointF twips;                         // inside the object, from its top-left corner
    QPoint globalPos;                      // where a menu opens
    QPointF mm() const { return twips / double(kDesignerTwipsPerMm); }
};

// Where the designer's objects report to; an empty hook ignores the event.
struct DesignerHooks {
    // A label element or a barcode: press, move, release, and Qt's menu request (right press or
    // the menu key; a right press reaches elementDown first).
    std::function<void(const ElementKey&, const DesignerPointer&)> elementDown, elementMove, elementUp, elementMenu;
    // The empty page: a press, then a click when the release follows on the page.
    std::function<void(const DesignerPointer&)> pageDown, pageClick;
    // The line handles PicPoint(0..2).
    std::function<void(int, const DesignerPointer&)> pointDown, pointMove, pointUp;
    // A floating tool panel's own surface.
    std::function<void(QWidget*, const DesignerPointer&)> panelDown, panelMove, panelUp;
    // The viewport or the page changed size; the vertical scroll bar changed value.
    std::function<void()> viewportResized, pageResized, verticalScroll;
};

DesignerPointer PointerFrom(const QMouseEvent& event);

// The font an element shows in: its font name through the font substitution table.
QFont ElementFont(const LayoutElement& element);
// A print date's caption on the designer's page: today in the short date form.
QString TodayCaption();
// A label's automatic size in millimetres: its caption in its font on the screen.
QSizeF LabelSize(const LayoutElement& element);

// The viewport PicBOX.
class DesignerViewport : public QWidget {
public:
    explicit DesignerViewport(const DesignerHooks& hooks, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    const DesignerHooks& hooks_;
};

// The page picPrint: white paper, the grid when it is on, and the layout's lines.
class DesignerPage : public QWidget {
public:
    DesignerPage(const DesignerHooks& hooks, QWidget* parent);
    void setSizeMm(float width, float height);
    float widthMm() const { return widthMm_; }
    float heightMm() const { return heightMm_; }
    bool grid = true;
    std::function<std::vector<LineSegment>()> lines;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    const DesignerHooks& hooks_;
    float widthMm_ = 0;
    float heightMm_ = 0;
    bool pressed_ = false;
};

// A label element (kinds 1, 2, 4-8, 10) or a barcode box, one widget per element.
class ElementWidget : public QLabel {
public:
    ElementWidget(const ElementKey& key, const DesignerHooks& hooks, QWidget* page);
    const ElementKey key;
    // The selected mark: a single-line border.
    void setMarked(bool marked);
    bool marked() const { return marked_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;

private:
    const DesignerHooks& hooks_;
    bool marked_ = false;
};

// A small square handle: PicFocus(0..7) of the selection frame, PicPoint(0..2) of a line.
class HandleWidget : public QWidget {
public:
    // Line handles report to the point hooks with their number; frame handles take no presses.
    HandleWidget(int number, bool lineHandle, const DesignerHooks& hooks, QWidget* page);
    const int number;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    bool lineHandle_;
    const DesignerHooks& hooks_;
};

// A floating tool panel: a title strip with its title label (Label10) over the panel's controls.
class ToolPanel : public QFrame {
public:
    ToolPanel(const QString& title, QLabel* titleLabel, const DesignerHooks& hooks, QWidget* viewport);
    QLabel* title;
    QWidget* body; // the panel's controls go here
    // Sizes the panel to what its controls need.
    void fit();

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    const DesignerHooks& hooks_;
};

// Grid of the page's inner area: a line every 5 mm below the top edge and on each a tick every
// 10 mm from the left edge, none on the edges.
struct GridTick {
    float y = 0;
    std::vector<float> ticks;
};
std::vector<GridTick> PageGrid(float innerWidth, float innerHeight);

} // namespace notice_layout
