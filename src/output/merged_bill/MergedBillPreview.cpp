/*
 * Keeps the preview drawing in an image that painting merely copies to the widget, while clicks
 * and area resizes go out through callbacks that may be unset.
 */
#include "output/merged_bill/MergedBillPreview.h"

#include <QPainter>
#include <cmath>

page_view::PageAxis PlacePicture(double inner, double picture)
{
    return page_view::PlacePageOnAxis(inner, picture);
}

MergedBillPicture::MergedBillPicture(QWidget* parent) : QWidget(parent), canvas_(QSize(1, 1))
{
    canvas_.setScaleMode(ScaleUnit::Millimeters);
    setCursor(Qt::CrossCursor);
}

void MergedBillPicture::setSizeMm(double width, double height)
{
    widthMm_ = width;
    heightMm_ = height;
    // The image is kept at 1 mm or more even when the widget itself is given a zero size.
    canvas_.setPaperSizeMm(std::max(width, 1.0), std::max(height, 1.0));
    canvas_.Cls();
    resize(mmToPixels(width), mmToPixels(height));
    update();
}

void MergedBillPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.image());
}

void MergedBillPicture::mousePressEvent(QMouseEvent*)
{
    if (onClick) onClick();
}

void MergedBillArea::resizeEvent(QResizeEvent*)
{
    if (onResize) onResize();
}
