/*
 * Builds the bar from permanent labels kept in panels_, whose order gives the panel numbers. A
 * click goes from the label through its pressed callback to PanelClick, and a one-second timer
 * rewrites date and time panels from clock_.
 */
#include "platform/StatusBar.h"

#include "platform/Twips.h"

#include <QLabel>
#include <QTimer>
#include <stdexcept>

namespace {

// A panel is at least as wide as its width and as its text: the status bar never cuts it short.
class PanelLabel : public QLabel {
public:
    PanelLabel(const QString& text, int minimumWidth, QWidget* parent) : QLabel(text, parent), width_(minimumWidth) {}
    std::function<void()> pressed;
    QSize minimumSizeHint() const override { return widened(QLabel::minimumSizeHint()); }
    QSize sizeHint() const override { return widened(QLabel::sizeHint()); }

protected:
    // Fires on the press, not the release, and for whichever mouse button.
    void mousePressEvent(QMouseEvent* event) override
    {
        QLabel::mousePressEvent(event);
        if (pressed) pressed();
    }

private:
    // The width is a floor in pixels: with 50 set, text needing 80 gets 80 and text needing 30
    // gets 50.
    QSize widened(QSize size) const { return {std::max(size.width(), width_), size.height()}; }
    int width_;
};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent), clock_([] { return QDateTime::currentDateTime(); })
{
    setSizeGripEnabled(false);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { refreshClock(); });
}

int StatusBar::addPanel(PanelStyle style, const QString& text, int widthTwips, bool stretch)
{
    auto* label = new PanelLabel(text, widthTwips > 0 ? twipsToPixels(widthTwips) : 0, this);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    addPermanentWidget(label, stretch ? 1 : 0);
    panels_.push_back({style, label});
    // The panel is already in panels_, so the count is its own number; it is copied now because
    // later panels raise the count.
    label->pressed = [this, panel = panelCount()] {
        if (PanelClick) PanelClick(panel);
    };
    // The timer stays stopped until a date or time panel exists.
    if (style != PanelStyle::Text) {
        refreshClock();
        timer_->start();
    }
    return panelCount();
}

const StatusBar::Panel& StatusBar::panelAt(int panel) const
{
    // Panel 1 lies at index 0; unchecked, panel 0 would wrap to a huge index.
    if (panel < 1 || panel > panelCount()) throw std::out_of_range("status bar panel");
    return panels_[size_t(panel - 1)];
}

QString StatusBar::panelText(int panel) const
{
    return panelAt(panel).label->text();
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    panelAt(panel).label->setText(text);
}

QLabel* StatusBar::panelLabel(int panel) const
{
    return panelAt(panel).label;
}

void StatusBar::setClock(std::function<QDateTime()> clock)
{
    clock_ = std::move(clock);
    refreshClock();
}

void StatusBar::refreshClock()
{
    // One reading serves all panels, so date and time agree even at midnight.
    const QDateTime now = clock_();
    for (const Panel& p : panels_) {
        if (p.style == PanelStyle::Date) p.label->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
        else if (p.style == PanelStyle::Time) p.label->setText(now.toString(QStringLiteral("HH:mm")));
    }
}
