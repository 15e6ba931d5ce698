// The drawing of the canvases that paint through QPainter (printer, PDF, image): twips become
// device dots at the device's resolution; texts are placed by the top of their line box.
#pragma once
#include "platform/canvas/Canvas.h"

#include <functional>

class QPainter;
class QPen;

class PainterCanvas : public Canvas {
protected:
    // Runs a drawing step on the painter of the page in hand.
    virtual void paint(const std::function<void(QPainter&)>& step) = 0;

    void drawText(const QPointF& topLeft, const QString& line, const CanvasFont& font, const QColor& color) override;
    void drawLine(const QPointF& from, const QPointF& to, const CanvasPen& pen) override;
    void drawBox(const QRectF& box, const CanvasPen& pen, std::optional<QColor> fill) override;
    void drawEllipse(const QPointF& centre, double rx, double ry, const CanvasPen& pen, std::optional<QColor> fill) override;
    void drawPoint(const QPointF& at, const CanvasPen& pen) override;
    void drawPicture(const QRectF& target, const QImage& picture, const QRectF& sourcePixels) override;

private:
    double dots(double twips) const;
    QPointF dots(const QPointF& twips) const;
    static QPen qpen(const CanvasPen& pen);
};
