// A label that acts when clicked, as the "编 辑" captions that open an editor.
#pragma once
#include <QLabel>
#include <QMouseEvent>
#include <functional>

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> Click;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Click) Click();
    }
};
