#include "platform/db/DbWait.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

namespace {

// A statement that returns sooner shows nothing.
constexpr auto kDbWaitShownAfter = std::chrono::milliseconds(500);
// How often the program, back from the statement, checks whether to take the notice away.
constexpr int kDbWaitEndCheckMs = 100;

struct DbWaitState {
    bool shown = false;
    bool waiting = false;   // inside DbStillWaiting's event processing
    QPointer<QStatusBar> bar;
    QPointer<QMainWindow> barMadeIn;   // a main window that had no status bar until the wait
    QTimer* ender = nullptr;   // owned by the application
};

// Never destroyed: no static destructor touches Qt.
DbWaitState& dbWaitState()
{
    static DbWaitState* state = new DbWaitState;
    return *state;
}

// The status bar of the screen the user is in: the nearest one around the focus (an MDI child's
// own), else the active window's; a main window without one gets one for the wait.
QStatusBar* dbWaitStatusBar(DbWaitState& s)
{
    QWidget* window = QApplication::activeWindow();
    if (!window) return nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (auto* bar = w->findChild<QStatusBar*>()) return bar;
    if (auto* bar = window->findChild<QStatusBar*>()) return bar;
    auto* main = qobject_cast<QMainWindow*>(window);
    if (!main) return nullptr;
    s.barMadeIn = main;
    return main->statusBar();
}

void dbWaitEnd()
{
    DbWaitState& s = dbWaitState();
    // A timer firing inside the wait's own event processing: the statement still waits.
    if (s.waiting || !s.shown) return;
    s.shown = false;
    s.ender->stop();
    QApplication::restoreOverrideCursor();
    if (s.bar && s.bar->currentMessage() == DbWaitText()) s.bar->clearMessage();
    if (s.barMadeIn) s.barMadeIn->setStatusBar(nullptr);
    s.bar = nullptr;
    s.barMadeIn = nullptr;
}

void dbWaitShow()
{
    DbWaitState& s = dbWaitState();
    s.shown = true;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    s.bar = dbWaitStatusBar(s);
    if (s.bar) s.bar->showMessage(DbWaitText());
    if (!s.ender) {
        s.ender = new QTimer(qApp);
        QObject::connect(s.ender, &QTimer::timeout, qApp, dbWaitEnd);
    }
    s.ender->start(kDbWaitEndCheckMs);
}

} // namespace

QString DbWaitText() { return QStringLiteral("正在等待数据库（其他工作站可能正在写入），请稍候……"); }

void DbStillWaiting(std::chrono::steady_clock::time_point since)
{
    if (!qApp || std::chrono::steady_clock::now() - since < kDbWaitShownAfter) return;
    DbWaitState& s = dbWaitState();
    if (!s.shown) dbWaitShow();
    // Paints and the window system's events; clicks and keys wait for the statement.
    const bool outer = !s.waiting;
    s.waiting = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (outer) s.waiting = false;
}
