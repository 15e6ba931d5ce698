#include "platform/canvas/PainterCanvas.h"

#include "platform/canvas/CanvasUnits.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

double PainterCanvas::dots(double twips) const { return twips / TwipsPerDot(resolution()); }
QPointF PainterCanvas::dots(const QPointF& twips) const { return QPointF(dots(twips.x()), dots(twips.y())); }

QPen PainterCanvas::qpen(const CanvasPen& pen)
{
    Qt::PenStyle style = Qt::SolidLine;
    switch (pen.style) {
    case draw_style::Dash: style = Qt::DashLine; break;
    case draw_style::Dot: style = Qt::DotLine; break;
    case draw_style::DashDot: style = Qt::DashDotLine; break;
    case draw_style::DashDotDot: style = Qt::DashDotDotLine; break;
    case draw_style::Invisible: style = Qt::NoPen; break;
    default: break;
    }
    // A pen wider than one dot draws solid, as Windows printers draw it; layouts rely on that.
    if (pen.width > 1 && style != Qt::NoPen) style = Qt::SolidLine;
    const Qt::PenCapStyle cap = style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap;
    return QPen(pen.color, pen.width, style, cap, Qt::RoundJoin);
}

void PainterCanvas::drawText(const QPointF& topLeft, const QString& line, const CanvasFont& font, const QColor& color)
{
    paint([&](QPainter& p) {
        const QFont f = font.qfont();
        p.setFont(f);
        p.setPen(color);
        const QFontMetricsF fm(f, p.device());
        p.drawText(dots(topLeft) + QPointF(0, fm.ascent()), line);
    });
}

void PainterCanvas::drawLine(const QPointF& from, const QPointF& to, const CanvasPen& pen)
{
    paint([&](QPainter& p) {
        p.setPen(qpen(pen));
        p.drawLine(dots(from), dots(to));
    });
}

void PainterCanvas::drawBox(const QRectF& box, const CanvasPen& pen, std::optional<QColor> fill)
{
    paint([&](QPainter& p) {
        p.setPen(qpen(pen));
        p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
        p.drawRect(QRectF(dots(box.topLeft()), dots(box.bottomRight())));
    });
}

void PainterCanvas::drawEllipse(const QPointF& centre, double rx, double ry, const CanvasPen& pen,
                                std::optional<QColor> fill)
{
    paint([&](QPainter& p) {
        p.setPen(qpen(pen));
        p.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
        p.drawEllipse(dots(centre), dots(rx), dots(ry));
    });
}

void PainterCanvas::drawPoint(const QPointF& at, const CanvasPen& pen)
{
    paint([&](QPainter& p) {
        p.setPen(qpen(pen));
        p.drawPoint(dots(at));
    });
}

void PainterCanvas::drawPicture(const QRectF& target, const QImage& picture, const QRectF& sourcePixels)
{
    paint([&](QPainter& p) { p.drawImage(QRectF(dots(target.topLeft()), dots(target.bottomRight())), picture, sourcePixels); });
}
