// A floating panel inside a window: a title row with a close picture, dragged with the mouse
// anywhere on it, shown over the window's other controls.
#pragma once
#include "platform/ClickLabel.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPoint>

class DragPanel : public QFrame {
public:
    DragPanel(const QString& title, QWidget* parent);

    ClickLabel* closePicture() const { return close_; }
    // Centred across the window, 90 twips above its middle, shown in front.
    void placeAndShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ClickLabel* close_;
    bool dragging_ = false;
    QPoint start_;
};
