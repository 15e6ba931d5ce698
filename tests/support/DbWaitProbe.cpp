/*
 * Holds a write lock from a second connection while the caller's action tries to write, and
 * records whether the wait notice appears meanwhile. The timers run on the action's own thread, so
 * they fire only while the action, or a message box it opens, processes events. The look comes 300
 * ms before the release, while the lock still stands.
 */
#include "DbWaitProbe.h"

#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "platform/db/DbWait.h"
#include "platform/db/Transaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <optional>

DbWaitSeen ProbeDbWait(QWidget& window, const QString& connectionString, const QString& table,
                       const std::function<void()>& action, const QString& answer)
{
    // As the program shows it: a dialog modal, a screen in the main window.
    QMainWindow main;
    auto* dialog = qobject_cast<QDialog*>(&window);
    if (dialog) {
        dialog->setModal(true);
    } else {
        main.resize(window.size());
        main.setCentralWidget(&window);
    }
    QWidget& shownOn = dialog ? window : static_cast<QWidget&>(main);
    shownOn.show();
    shownOn.activateWindow();
    // Activation arrives through the event loop, so events are processed until then; after 3
    // seconds the probe goes on without it.
    QElapsedTimer activating;
    activating.start();
    while (QApplication::activeWindow() != &shownOn && activating.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    auto other = Db::open(connectionString);
    std::unique_ptr<Transaction> held;
    const auto hold = [&] {
        if (held) return;
        held = std::make_unique<Transaction>(*other);
        // SQLite's write transaction holds the one write lock from its start; on PostgreSQL the
        // table's lock stops its writers.
        if (other->engine() == Db::Engine::PostgreSQL) other->exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table));
    };
    bool released = false;
    const auto release = [&] {
        if (held && !released) held->commit();
        released = true;
    };
    DbWaitSeen seen;
    const auto look = [&] {
        for (const QLabel* label : shownOn.findChildren<QLabel*>())
            if (label->text() == DbWaitText() && label->isVisible()) {
                seen.visible = true;
                // The label may sit in nested widgets, so its corner is mapped to the shown window
                // first. A label 20 high at y 590 in a window 600 high ends at 609, past the last
                // row 599: not inside.
                const QRect shown(label->mapTo(&shownOn, QPoint(0, 0)), label->size());
                seen.inside = shownOn.rect().contains(shown);
            }
    };
    std::optional<RealMessageBoxes> realBoxes;
    QTimer closer;
    if (answer.isEmpty()) {
        hold();
        QTimer::singleShot(1200, &window, look);
        QTimer::singleShot(1500, &window, release);
    } else {
        realBoxes.emplace();
        // Each box is answered once it is up; the lock is taken as the answer is clicked.
        closer.setInterval(100);
        QObject::connect(&closer, &QTimer::timeout, &window, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            seen.boxes << box->text();
            QAbstractButton* chosen = box->defaultButton();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) chosen = button;
            if (!chosen) chosen = box->buttons().value(0);
            // The lock must be held before the click, which lets the action go on to its write. A
            // later box answered the same way is clicked without a second lock.
            if (chosen->text() == answer && !held) {
                hold();
                QTimer::singleShot(1000, &window, look);
                QTimer::singleShot(1300, &window, release);
            }
            chosen->click();
        });
        closer.start();
    }
    action();
    closer.stop();
    held.reset();
    if (!dialog) {
        // The main window deletes its central widget when destroyed, so the caller's window is
        // taken out and left without a parent.
        main.takeCentralWidget();
        window.setParent(nullptr);
    }
    return seen;
}
