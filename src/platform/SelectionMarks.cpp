/*
 * Paints the two marks and keeps them as pixmaps on hidden labels that the parent widget owns.
 */
#include "platform/SelectionMarks.h"

#include "platform/FormBuilder.h"

#include <QLabel>
#include <QPainter>

QPixmap DrawSelectionMark(bool ticked)
{
    QPixmap mark(13, 12);
    mark.fill(Qt::white);
    QPainter p(&mark);
    p.setPen(QPen(Qt::black, 1));
    // A one-pixel pen reaches one pixel beyond the given size, so 12 by 11 outlines the full 13 by
    // 12 pixmap.
    p.drawRect(0, 0, 12, 11);
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(2.5, 6), QPointF(5, 8.5), QPointF(10.5, 2.5)}));
    }
    return mark;
}

void MakeSelectionMarkImages(QWidget* parent, QLabel*& image1, QLabel*& image2)
{
    image1 = named(new QLabel(parent), QStringLiteral("Image1"));
    image1->setPixmap(DrawSelectionMark(false));
    image1->hide();
    image2 = named(new QLabel(parent), QStringLiteral("Image2"));
    image2->setPixmap(DrawSelectionMark(true));
    image2->hide();
}
