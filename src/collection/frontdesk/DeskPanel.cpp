/*
 * Draws the front desk's panels and makes plain labels act as buttons. A DeskPanel paints its band
 * beneath the frame and the title label. DeskClosePicture supplies a pixmap for a close label, and
 * WatchDeskPicture attaches an event filter that turns mouse presses and releases on a label into
 * callbacks.
 */
#include "collection/frontdesk/DeskPanel.h"

#include "collection/frontdesk/DeskLayout.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The band keeps its own size whatever the panel's width. It is painted each time: a picture
// kept in a static would outlive the application object.
void paintDeskBand(QPainter& painter, QPoint at)
{
    const QRect band(at, QSize(twipsToPixels(10725), twipsToPixels(420)));
    QLinearGradient gradient(0, band.top(), 0, band.top() + band.height());
    gradient.setColorAt(0, QColor(214, 234, 250));
    gradient.setColorAt(1, QColor(163, 203, 236));
    painter.fillRect(band, gradient);
}

// Lives as long as the picture, which is its parent, so callbacks must not use anything that is
// gone before the picture is.
class DeskPictureMouse : public QObject {
public:
    DeskPictureMouse(QLabel* picture, std::function<void()> click, std::function<void()> down, std::function<void()> up)
        : QObject(picture), click_(std::move(click)), down_(std::move(down)), up_(std::move(up))
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* picture = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            if (down_) down_();
            return true;   // keeps the release coming to the picture
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // `up` runs for every release, even one outside the picture, so a pressed look can be
            // undone; `click` follows only if the release is inside. The picture must survive
            // `up`, since its rectangle is read next.
            if (up_) up_();
            if (picture->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) && click_) click_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_, down_, up_;
};

} // namespace

DeskPanel::DeskPanel(QWidget* parent, const QString& name, const QString& title) : QFrame(parent)
{
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The border comes from the same constant the layout subtracts when it sizes the lists inside
    // the panels.
    setLineWidth(twipsToPixels(kDeskPanelBorder));
    setAutoFillBackground(true);
    title_ = new QLabel(title, this);
    title_->move(twipsToPixels(kDeskPanelBorder + 120), twipsToPixels(kDeskPanelBorder + 30));
    title_->adjustSize();
    hide();
}

void DeskPanel::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before QFrame::paintEvent opens its own, as a widget takes only
        // one active painter at a time; hence the inner block.
        QPainter painter(this);
        paintDeskBand(painter, contentsRect().topLeft());
    }
    QFrame::paintEvent(event);
}

QPixmap DeskClosePicture()
{
    QPixmap p(twipsToPixels(465), twipsToPixels(255));
    p.fill(QColor(220, 40, 40));
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    // Half the shorter side less a margin of 4 pixels: a height of 17 gives 17 / 2 - 4 = 4.
    const int arm = std::min(p.width(), p.height()) / 2 - 4;
    const QPointF c(p.width() / 2.0, p.height() / 2.0);
    painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
    painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
    return p;
}

void WatchDeskPicture(QLabel* picture, std::function<void()> click, std::function<void()> down, std::function<void()> up)
{
    // The picture owns the filter. A second watch on the same picture would get the press and
    // release first and keep them from the earlier one.
    new DeskPictureMouse(picture, std::move(click), std::move(down), std::move(up));
}
