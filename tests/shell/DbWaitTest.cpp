// A write waiting for another workstation's lock keeps the windows painted and says it waits: the
// hourglass and the notice over the window while it lasts, both gone after it, on either engine.
#include "DbFixture.h"
#include "platform/db/DbWait.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};
} // namespace

class DbWaitTest : public DbFixture {};

TEST_F(DbWaitTest, AWriteWaitingForAnotherWorkstationSaysSoAndKeepsPainting)
{
    exec("CREATE TABLE waited (id INTEGER PRIMARY KEY, v INTEGER)");
    exec("INSERT INTO waited VALUES (1, 0)");
    auto other = Db::open(connectionString());
    auto mine = Db::open(connectionString());
    mine->setLockWait(5);
    QMainWindow window;
    auto* canvas = new PaintCounter;
    window.setCentralWidget(canvas);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto held = std::make_unique<Transaction>(*other);
    other->exec("UPDATE waited SET v = 1 WHERE id = 1");
    int paintsBefore = 0, paintsDuring = 0;
    const QCursor* cursor = nullptr;
    QString message;
    QTimer::singleShot(700, canvas, [&] {
        paintsBefore = canvas->paints;
        canvas->update();
    });
    QTimer::singleShot(1200, canvas, [&] {
        paintsDuring = canvas->paints;
        cursor = QApplication::overrideCursor();
        if (const auto* notice = window.findChild<QLabel*>("DbWaitNotice"); notice && notice->isVisible()) message = notice->text();
        held->commit();   // the other workstation is done
    });
    mine->exec("UPDATE waited SET v = v + 10 WHERE id = 1");
    ASSERT_TRUE(cursor) << "no hourglass while it waited";
    EXPECT_EQ(cursor->shape(), Qt::WaitCursor);
    EXPECT_EQ(message, DbWaitText());
    EXPECT_GT(paintsDuring, paintsBefore) << "the window was not painted while it waited";
    EXPECT_EQ(mine->scalar("SELECT v FROM waited").toInt(), 11);

    // Back in an event loop, both go.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>("DbWaitNotice"), nullptr);

    // A statement that does not wait shows nothing.
    mine->exec("UPDATE waited SET v = 0 WHERE id = 1");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {
QStringList gWarnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) gWarnings << text;
}
} // namespace

// A report's worker waits on its own connection: no window, cursor or timer is touched from its
// thread (Qt allows none), and the statement ends as it would on the program's own thread.
TEST_F(DbWaitTest, AStatementWaitingOnAWorkerThreadLeavesTheWindowsAlone)
{
    exec("CREATE TABLE waited (id INTEGER PRIMARY KEY, v INTEGER)");
    exec("INSERT INTO waited VALUES (1, 0)");
    auto other = Db::open(connectionString());
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto held = std::make_unique<Transaction>(*other);
    other->exec("UPDATE waited SET v = 1 WHERE id = 1");
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    std::atomic<bool> done{false};
    std::string failure;
    std::thread worker([&] {
        try {
            auto mine = Db::open(connectionString());
            mine->setLockWait(5);
            mine->exec("UPDATE waited SET v = v + 10 WHERE id = 1");
        } catch (const std::exception& e) {
            failure = e.what();
        }
        done = true;
    });
    QTest::qWait(1200);
    const QCursor* cursor = QApplication::overrideCursor();
    const bool notice = window.findChild<QLabel*>("DbWaitNotice") != nullptr;
    const bool waitedMeanwhile = !done;
    held->commit();
    worker.join();
    QTest::qWait(200);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(waitedMeanwhile) << "the worker's statement did not wait for the lock";
    EXPECT_EQ(cursor, nullptr);
    EXPECT_FALSE(notice);
    EXPECT_TRUE(gWarnings.isEmpty()) << gWarnings.join("\n").toStdString();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(db().scalar("SELECT v FROM waited").toInt(), 11);
}
