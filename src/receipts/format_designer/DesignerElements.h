// What sits on the designer's page: the page itself (its drawn background and the lines, which
// take no clicks), fixed texts and data fields as labels, and the two handles of a selected line.
// Every place and size is in page millimetres.
#pragma once
#include "platform/canvas/Canvas.h"

#include <QImage>
#include <QLabel>
#include <functional>
#include <vector>

namespace designer {

struct PageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
};

// A pointer event: the button, and the pointer's place from the element's top-left corner.
using PointerHandler = std::function<void(int button, double x, double y)>;

// A fixed text (sized to its words) or a data field (a box of a set width, its height fitted to
// its font when asked).
class PageLabel : public QLabel {
public:
    PageLabel(QWidget* page, bool dataField);

    double left = 0, top = 0, width = 0, height = 0;   // mm
    CanvasFont font;
    bool bordered() const { return border_; }
    void setBordered(bool on);

    // Words and font; a fixed text then takes the size of its words.
    void setWords(const QString& words);
    void setCanvasFont(const CanvasFont& f);
    // A data field's height follows one line of its font.
    void fitHeight();
    void setPlace(double leftMm, double topMm);
    void setWidthMm(double mm);
    void copyLookFrom(const PageLabel& other);

    // Pointer positions in twips.
    PointerHandler MouseDown, MouseMove, MouseUp;
    std::function<void()> DblClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void autoSize();
    void placeOnPage();
    void restyle();
    bool dataField_;
    bool border_ = false;
};

// A dark-blue square on a line's end point. Pointer positions in millimetres.
class LineHandle : public QWidget {
public:
    explicit LineHandle(QWidget* page);
    double left = 0, top = 0;   // mm
    void setPlace(double leftMm, double topMm);
    void centreOn(double x, double y) { setPlace(x - kHandleSide / 2, y - kHandleSide / 2); }
    double centreX() const { return left + kHandleSide / 2; }
    double centreY() const { return top + kHandleSide / 2; }
    static constexpr double kHandleSide = 1.5;

    PointerHandler MouseDown, MouseMove, MouseUp;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The page: its background picture and the lines over it; a click that reaches it is a click
// on the empty page.
class DesignerPageView : public QWidget {
public:
    explicit DesignerPageView(QWidget* area);
    double widthMm = 0, heightMm = 0;
    void setBackground(const QImage& image) { background_ = image; update(); }
    const QImage& background() const { return background_; }
    // Line 0 is the hidden template and never drawn.
    std::vector<PageLine>* lines = nullptr;
    std::function<void()> Click;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QImage background_;
};

} // namespace designer
