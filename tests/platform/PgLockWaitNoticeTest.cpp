// On PostgreSQL the notice that another workstation may be writing comes only while the server
// says the statement waits for a lock; a long statement of the program's own shows the hourglass
// alone. Asking takes one more connection, shared by the statements of a connection and gone
// with it.
#include "DbFixture.h"
#include "platform/db/DbWait.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <optional>

class PgLockWaitNoticeTest : public DbFixture {
protected:
    int probeConnections()
    {
        return db().scalar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                           "AND application_name = 'tesmaro lock probe'").toInt();
    }
};

TEST_F(PgLockWaitNoticeTest, OnPostgresTheNoticeComesOnlyWhileAStatementWaitsForALock)
{
    if (!onPostgres()) GTEST_SKIP() << "on SQLite only a lock keeps a statement waiting";
    exec("CREATE TABLE waited (id INTEGER PRIMARY KEY, v INTEGER)");
    exec("INSERT INTO waited VALUES (1, 0)");
    auto other = Db::open(connectionString());
    auto mine = Db::open(connectionString());
    mine->setLockWait(10);
    QMainWindow window;
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        const char* sql;
        bool locked;   // another connection holds the row until the window has been looked at
        bool inTransaction;
    } cases[] = {
        {"SELECT pg_sleep(1.6)", false, false},
        {"SELECT pg_sleep(1.6)", false, true},
        {"UPDATE waited SET v = v + 1 WHERE id = 1", true, false},
        {"SELECT v FROM waited WHERE id = 1 FOR UPDATE", true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.sql);
        std::optional<Transaction> held;
        if (k.locked) {
            held.emplace(*other);
            other->exec("UPDATE waited SET v = v WHERE id = 1");
        }
        std::optional<Transaction> inside;
        if (k.inTransaction) inside.emplace(*mine);
        int cursor = -1;
        QString notice;
        int probes = -1;
        QTimer::singleShot(1000, &window, [&] {
            if (const QCursor* shown = QApplication::overrideCursor()) cursor = shown->shape();
            if (const auto* label = window.findChild<QLabel*>("DbWaitNotice"); label && label->isVisible()) notice = label->text();
            probes = probeConnections();
            if (held) held->commit();
        });
        EXPECT_EQ(mine->query(k.sql).size(), size_t(k.sql[0] == 'S' ? 1 : 0));
        EXPECT_EQ(cursor, int(Qt::WaitCursor)) << "no hourglass while it took long";
        EXPECT_EQ(notice, k.locked ? DbWaitText() : QString());
        EXPECT_EQ(probes, 1) << "one connection asks for all statements of a connection";
        inside.reset();
        QTest::qWait(300);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(window.findChild<QLabel*>("DbWaitNotice"), nullptr);
    }
    EXPECT_EQ(db().scalar("SELECT v FROM waited").toInt(), 1);

    // The asking connection goes with the connection it asked for.
    mine.reset();
    for (int i = 0; i < 50 && probeConnections() > 0; ++i) QTest::qWait(100);
    EXPECT_EQ(probeConnections(), 0);
}
