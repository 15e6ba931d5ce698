// A picture box as a canvas: one image per page, kept after drawing (a persistent
// picture), for on-screen previews. The image's size follows the paper; the whole image is
// printable. A new size applies from the next page or Cls on.
#pragma once
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/PainterCanvas.h"

#include <QList>

class ImageCanvas : public PainterCanvas {
public:
    explicit ImageCanvas(const QSize& pixels, double dpi = kScreenDpi, const QColor& backColor = Qt::white);

    // Clears to the back colour: one blank page, the position at (0, 0).
    void Cls();
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c) { backColor_ = c; }

    // The page in hand, and every page of the document so far.
    const QImage& image() const { return pages_.last(); }
    const QList<QImage>& pages() const { return pages_; }

    QString DeviceName() const override { return QString(); }
    double resolution() const override { return dpi_; }

protected:
    const QPaintDevice* measureDevice() const override;
    void beginPage(bool first) override;
    void endDocument() override {}
    void abortDocument() override;
    void paint(const std::function<void(QPainter&)>& step) override;

private:
    QImage blankPage() const;

    double dpi_;
    QColor backColor_;
    QList<QImage> pages_;
};
