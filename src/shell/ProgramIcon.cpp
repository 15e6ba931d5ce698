#include "shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// A white house with a door on the banner's blue.
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 72, 140));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    QPainterPath house;
    house.moveTo(s * 0.50, s * 0.16);
    house.lineTo(s * 0.86, s * 0.48);
    house.lineTo(s * 0.76, s * 0.48);
    house.lineTo(s * 0.76, s * 0.84);
    house.lineTo(s * 0.24, s * 0.84);
    house.lineTo(s * 0.24, s * 0.48);
    house.lineTo(s * 0.14, s * 0.48);
    house.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(house);
    p.setBrush(QColor(24, 72, 140));
    p.drawRect(QRectF(s * 0.43, s * 0.60, s * 0.14, s * 0.24));
    return pixmap;
}
} // namespace

QIcon ProgramIcon()
{
    // Drawn on each call: a static pixmap would outlive the application.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(drawIcon(size));
    return icon;
}
