/*
 * Draws each page into its own image and keeps the finished images until the next document begins.
 * The list holds at least one page from construction on, which image() and paint() rely on.
 */
#include "platform/canvas/ImageCanvas.h"

#include "platform/canvas/TextMeasure.h"

#include <QPainter>
#include <cmath>

ImageCanvas::ImageCanvas(const QSize& pixels, double dpi, const QColor& backColor) : dpi_(dpi), backColor_(backColor)
{
    // Must come before blankPage, which takes its size from the paper: 200 pixels at 96 dpi become
    // 3000 twips and 200 pixels again.
    setPaperSizeTwips(pixels.width() * TwipsPerDot(dpi), pixels.height() * TwipsPerDot(dpi));
    pages_ = {blankPage()};
}

QImage ImageCanvas::blankPage() const
{
    const QSizeF twips = paperSizeTwips();
    const QSize pixels(int(std::lround(twips.width() / TwipsPerDot(dpi_))),
                       int(std::lround(twips.height() / TwipsPerDot(dpi_))));
    // At least one pixel each way, since a null image cannot be painted on.
    QImage page(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    const int dpm = int(std::lround(dpi_ / 0.0254));
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    page.fill(backColor_);
    return page;
}

void ImageCanvas::Cls()
{
    resetDocument();
    pages_ = {blankPage()};
}

const QPaintDevice* ImageCanvas::measureDevice() const { return MeasureDevice(dpi_); }

void ImageCanvas::beginPage(bool first)
{
    // Drops the blank placeholder or the previous document's pages.
    if (first) pages_.clear();
    pages_.append(blankPage());
}

void ImageCanvas::abortDocument() { pages_ = {blankPage()}; }

void ImageCanvas::paint(const std::function<void(QPainter&)>& step)
{
    QPainter p(&pages_.last());
    step(p);
}
