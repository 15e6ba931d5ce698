// The preview's parts: the paper as a picture that keeps its drawing, the area that holds it
// with two scroll bars, and where the paper goes inside that area.
#pragma once
#include "platform/canvas/ImageCanvas.h"
#include "platform/canvas/PageViewport.h"

#include <QWidget>
#include <functional>

// One direction of the paper inside the area (millimetres): centred when the area is at least
// 7 mm larger, else at 0 with a scroll bar from 0 to paper - inner + 7 (halves to even).
page_view::PageAxis PlacePicture(double inner, double picture);

class MergedBillPicture : public QWidget {
public:
    explicit MergedBillPicture(QWidget* parent);
    // The paper's size in millimetres; the picture is cleared.
    void setSizeMm(double width, double height);
    double widthMm() const { return widthMm_; }
    double heightMm() const { return heightMm_; }
    ImageCanvas& canvas() { return canvas_; }
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    ImageCanvas canvas_;
    double widthMm_ = 0;
    double heightMm_ = 0;
};

class MergedBillArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent*) override;
};
