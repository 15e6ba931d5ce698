#include "platform/db/DbWait.h"

#include <QApplication>
#include <algorithm>
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace {

// A statement that returns sooner shows nothing.
constexpr auto kDbWaitShownAfter = std::chrono::milliseconds(500);
// How often the program, back from the statement, checks whether to take the notice away.
constexpr int kDbWaitEndCheckMs = 100;

struct DbWaitState {
    bool shown = false;      // the hourglass is up and the ender runs
    bool waiting = false;    // inside DbStillWaiting's event processing
    QPointer<QLabel> notice;
    QTimer* ender = nullptr;   // owned by the application
};

// Never destroyed: no static destructor touches Qt.
DbWaitState& dbWaitState()
{
    static DbWaitState* state = new DbWaitState;
    return *state;
}

// The window the user is in; right after a message box or another dialog closed there may be
// none for a while, and the wait is told on the main window meanwhile.
QWidget* dbWaitWindow()
{
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
    return nullptr;
}

// The notice lies over the window the user is in, a dialog as well as the main window, above its
// status bar: a status-bar message would sit behind the panels of a screen that has them. Null
// while there is no window to show it on.
QLabel* dbWaitNotice()
{
    QWidget* window = dbWaitWindow();
    if (!window) return nullptr;
    auto* notice = new QLabel(DbWaitText(), window);
    notice->setObjectName(QStringLiteral("DbWaitNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setMargin(8);
    notice->setAutoFillBackground(true);
    notice->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; color: black; border: 1px solid #a08000; }"));
    notice->adjustSize();
    int bottom = window->height();
    if (auto* bar = window->findChild<QStatusBar*>(); bar && bar->isVisible()) bottom = bar->mapTo(window, QPoint(0, 0)).y();
    notice->move(std::max(0, (window->width() - notice->width()) / 2), std::max(0, bottom - notice->height() - 8));
    notice->show();
    notice->raise();
    if (notice->isVisible()) return notice;
    delete notice;
    return nullptr;
}

void dbWaitEnd()
{
    DbWaitState& s = dbWaitState();
    // A timer firing inside the wait's own event processing: the statement still waits.
    if (s.waiting || !s.shown) return;
    s.shown = false;
    s.ender->stop();
    QApplication::restoreOverrideCursor();
    if (s.notice) s.notice->deleteLater();
    s.notice = nullptr;
}

void dbWaitShow(bool forLock)
{
    DbWaitState& s = dbWaitState();
    if (!s.shown) {
        s.shown = true;
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        if (!s.ender) {
            s.ender = new QTimer(qApp);
            QObject::connect(s.ender, &QTimer::timeout, qApp, dbWaitEnd);
        }
        s.ender->start(kDbWaitEndCheckMs);
    }
    // A statement busy with its own work says nothing of other workstations.
    if (!forLock) {
        if (s.notice) s.notice->deleteLater();
        s.notice = nullptr;
        return;
    }
    // Tried again at each poll until it is seen: its window may have gone, or none was there yet.
    if (!s.notice || !s.notice->isVisible()) {
        if (s.notice) s.notice->deleteLater();
        s.notice = dbWaitNotice();
    }
}

} // namespace

QString DbWaitText() { return QStringLiteral("正在等待数据库（其他工作站可能正在写入），请稍候……"); }

bool DbWaitShowsNow(std::chrono::steady_clock::time_point since)
{
    // Windows belong to the program's own thread: a report's worker waits without a word (its
    // screen shows its progress). A tool without windows (a bench, a command) waits without one too.
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) return false;
    return std::chrono::steady_clock::now() - since >= kDbWaitShownAfter;
}

void DbStillWaiting(std::chrono::steady_clock::time_point since, bool forLock)
{
    if (!DbWaitShowsNow(since)) return;
    DbWaitState& s = dbWaitState();
    dbWaitShow(forLock);
    // Paints and the window system's events; clicks and keys wait for the statement.
    const bool outer = !s.waiting;
    s.waiting = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (outer) s.waiting = false;
}
