// Statements prepared once per PostgreSQL connection: reused, bounded, forgotten with a lost
// connection or a changed table, and their failures told apart as unprepared ones are.
#include "DbFixture.h"
#include "DbDriver.h"

#include "platform/db/NativeHandle.h"
#include "platform/db/PgNative.h"

#include <libpq-fe.h>

namespace {

class PgStatementsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "statements are prepared on PostgreSQL only";
        exec("CREATE TABLE prepared_probe (k INTEGER PRIMARY KEY, t VARCHAR(20))");
    }

    static PGconn* connection(Db& on) { return NativeHandle<PGconn>(DbDriver::handle(on), {"PGconn*", "pg_conn*"}); }
    // What the server holds, asked without values so that the question is not prepared itself.
    int preparedOnServer() { return db().scalar("SELECT count(*) FROM pg_prepared_statements").toInt(); }
};

TEST_F(PgStatementsTest, ASecondRunPreparesTheTextAndLaterRunsReuseIt)
{
    const QString insert = QStringLiteral("INSERT INTO prepared_probe (k, t) VALUES (?, ?)");
    exec(insert, {1, QStringLiteral("一")});
    EXPECT_EQ(PgPreparedCount(connection(db())), 0) << "a text run once stays unnamed";
    for (int k = 2; k <= 5; ++k) exec(insert, {k, QString::number(k)});
    EXPECT_EQ(PgPreparedCount(connection(db())), 1);
    EXPECT_EQ(preparedOnServer(), 1);
    const QString read = QStringLiteral("SELECT t FROM prepared_probe WHERE k = ?");
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(db().scalar(read, {k}).toString(), k == 1 ? QStringLiteral("一") : QString::number(k));
    EXPECT_EQ(PgPreparedCount(connection(db())), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM prepared_probe WHERE t IS NOT NULL AND k > ?", {0}).toInt(), 5);
}

TEST_F(PgStatementsTest, TheCacheKeepsItsBoundOnTheServerToo)
{
    for (int n = 0; n < kPgPreparedPerConnection + 20; ++n)
        for (int run = 0; run < 2; ++run)
            db().scalar(QStringLiteral("SELECT ? + %1").arg(n), {run});
    EXPECT_EQ(PgPreparedCount(connection(db())), kPgPreparedPerConnection);
    EXPECT_EQ(preparedOnServer(), kPgPreparedPerConnection);
    // The most recent stay; the oldest went and runs again.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ? + %1").arg(kPgPreparedPerConnection + 19), {1}).toInt(),
              kPgPreparedPerConnection + 20);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ? + 0"), {7}).toInt(), 7);
}

TEST_F(PgStatementsTest, ALostConnectionForgetsItsStatementsAndANewOnePreparesAgain)
{
    const QString read = QStringLiteral("SELECT count(*) FROM prepared_probe WHERE k > ?");
    for (int run = 0; run < 3; ++run) db().scalar(read, {run});
    PGconn* lost = connection(db());
    ASSERT_EQ(PgPreparedCount(lost), 1);
    // Ended from elsewhere, as after a network failure: the next run is of the prepared statement.
    auto other = Db::open(connectionString());
    other->scalar("SELECT pg_terminate_backend(?)", {db().scalar("SELECT pg_backend_pid()")});
    try {
        db().scalar(read, {0});
        FAIL() << "the server ended the session";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.description().toStdString();
    }
    EXPECT_EQ(PgPreparedCount(lost), 0);
    ReopenConnection();
    for (int run = 0; run < 3; ++run) EXPECT_EQ(db().scalar(read, {run}).toInt(), 0);
    EXPECT_EQ(preparedOnServer(), 1);
}

TEST_F(PgStatementsTest, AChangedTableDropsThePreparedQueries)
{
    const QString read = QStringLiteral("SELECT * FROM prepared_probe WHERE k = ?");
    exec("INSERT INTO prepared_probe (k, t) VALUES (1, 'a')");
    for (int run = 0; run < 3; ++run) db().query(read, {1});
    {
        // Inside a transaction a refused query would fail it: this connection's own change drops
        // its statements first.
        Transaction change(db());
        exec("ALTER TABLE prepared_probe ADD COLUMN u INTEGER");
        EXPECT_EQ(db().query(read, {1}).front().count(), 3);
        change.commit();
    }

    // Another connection's change: outside a transaction the query runs again unprepared.
    for (int run = 0; run < 3; ++run) db().query(read, {1});
    auto other = Db::open(connectionString());
    other->exec("ALTER TABLE prepared_probe ADD COLUMN v INTEGER");
    EXPECT_EQ(db().query(read, {1}).front().count(), 4);
}

// Another workstation's schema upgrade changes the table between runs inside transactions: each
// refused statement fails its transaction, and the server keeps it until the connection can take
// a DEALLOCATE again. What the server holds never passes the bound, and this side counts it.
TEST_F(PgStatementsTest, TheBoundHoldsWhileAnotherConnectionChangesTheTableInsideTransactions)
{
    const QString read = QStringLiteral("SELECT * FROM prepared_probe WHERE k > ?");
    auto other = Db::open(connectionString());
    int refused = 0;
    // A round that prepares the text and a round refused in turn, so that more are refused than the bound.
    for (int round = 0; round < 2 * kPgPreparedPerConnection + 40; ++round) {
        try {
            Transaction reading(db());
            for (int run = 0; run < 3; ++run) db().query(read, {run});
            reading.commit();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("0A000")) << e.what();
            ++refused;
        }
        other->exec(round % 2 ? QStringLiteral("ALTER TABLE prepared_probe DROP COLUMN u")
                              : QStringLiteral("ALTER TABLE prepared_probe ADD COLUMN u INTEGER"));
        const int onServer = preparedOnServer();
        ASSERT_LE(onServer, kPgPreparedPerConnection) << "round " << round;
        ASSERT_EQ(onServer, PgPreparedCount(connection(db()))) << "round " << round;
    }
    EXPECT_GT(refused, kPgPreparedPerConnection) << "the table's changes did not reach the prepared statement";
    EXPECT_LE(preparedOnServer(), 2);
}

TEST_F(PgStatementsTest, PreparedStatementsFailAsUnpreparedOnesDo)
{
    const QString insert = QStringLiteral("INSERT INTO prepared_probe (k, t) VALUES (?, ?)");
    for (int k = 1; k <= 3; ++k) exec(insert, {k, QStringLiteral("x")});
    ASSERT_EQ(PgPreparedCount(connection(db())), 1);
    try {
        exec(insert, {1, QStringLiteral("again")});
        FAIL() << "a second row of one key";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.uniqueViolation()) << e.description().toStdString();
    }

    // A row another connection holds: the wait ends as a lock wait, not as a failed statement.
    auto holder = Db::open(connectionString());
    Transaction holding(*holder);
    holder->exec("UPDATE prepared_probe SET t = 'held' WHERE k = 2");
    db().setLockWait(1);
    const QString update = QStringLiteral("UPDATE prepared_probe SET t = ? WHERE k = ?");
    for (int k : {1, 3}) exec(update, {QStringLiteral("y"), k});
    ASSERT_EQ(PgPreparedCount(connection(db())), 2);
    try {
        exec(update, {QStringLiteral("y"), 2});
        FAIL() << "the row is held";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.lockWait()) << e.description().toStdString();
        EXPECT_FALSE(e.connectionLost());
    }
    EXPECT_EQ(PgPreparedCount(connection(db())), 2) << "a refused run keeps its statement";
}

} // namespace
