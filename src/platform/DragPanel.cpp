#include "platform/DragPanel.h"

#include "platform/Twips.h"

#include <QHBoxLayout>

DragPanel::DragPanel(const QString& title, QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    close_ = new ClickLabel(QStringLiteral("×"), this);
    close_->setAlignment(Qt::AlignCenter);
    close_->setMinimumWidth(close_->fontMetrics().horizontalAdvance(QStringLiteral("××")));
    auto* caption = new QLabel(title, this);
    caption->setObjectName("caption");
    auto* head = new QHBoxLayout;
    head->addWidget(caption, 1);
    head->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(head);
    hide();
}

void DragPanel::placeAndShow()
{
    adjustSize();
    const QWidget* window = parentWidget();
    move(std::max(0, (window->width() - width()) / 2),
         std::max(0, (window->height() - height()) / 2 - twipsToPixels(90)));
    show();
    raise();
}

void DragPanel::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    start_ = event->position().toPoint();
}

void DragPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) move(pos() + event->position().toPoint() - start_);
}

void DragPanel::mouseReleaseEvent(QMouseEvent* event) { dragging_ = false; }
