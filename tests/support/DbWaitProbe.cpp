#include "DbWaitProbe.h"

#include "platform/db/Db.h"
#include "platform/db/DbWait.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>

DbWaitSeen ProbeDbWait(QWidget& window, const QString& connectionString, const QString& table,
                       const std::function<void()>& action)
{
    window.show();
    window.activateWindow();
    QElapsedTimer activating;
    activating.start();
    while (QApplication::activeWindow() != &window && activating.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    auto other = Db::open(connectionString);
    auto held = std::make_unique<Transaction>(*other);
    // SQLite's write transaction holds the one write lock from its start; on PostgreSQL the table's
    // lock stops its writers.
    if (other->engine() == Db::Engine::PostgreSQL) other->exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table));
    DbWaitSeen seen;
    QTimer::singleShot(1200, &window, [&] {
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == DbWaitText() && label->isVisible()) {
                seen.visible = true;
                const QRect shown(label->mapTo(&window, QPoint(0, 0)), label->size());
                seen.inside = window.rect().contains(shown);
            }
    });
    QTimer::singleShot(1500, &window, [&] { held->commit(); });
    action();
    held.reset();
    return seen;
}
