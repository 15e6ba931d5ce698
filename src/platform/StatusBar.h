// A status bar of panels counted from 1, as screens show the user, department, post, a mode and
// the date and time. Date and time panels keep themselves current.
#pragma once
#include <QDateTime>
#include <QStatusBar>
#include <functional>
#include <vector>

class QLabel;
class QTimer;

class StatusBar : public QStatusBar {
public:
    enum class PanelStyle { Text, Date, Time };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the right end and returns its number (1 for the first). A width of 0 sizes
    // the panel to its text; a stretching panel takes the room that is left.
    int addPanel(PanelStyle style = PanelStyle::Text, const QString& text = QString(), int widthTwips = 0,
                 bool stretch = false);
    int panelCount() const { return int(panels_.size()); }
    // A click on a panel, with its number.
    std::function<void(int panel)> PanelClick;

    // Throws std::out_of_range for a number outside 1 … panelCount().
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    QLabel* panelLabel(int panel) const;

    // The clock of the date and time panels (tests set a fixed one); refreshes them at once.
    void setClock(std::function<QDateTime()> clock);
    void refreshClock();

private:
    struct Panel {
        PanelStyle style;
        QLabel* label;
    };
    const Panel& panelAt(int panel) const;

    std::vector<Panel> panels_;
    std::function<QDateTime()> clock_;
    QTimer* timer_ = nullptr;
};
