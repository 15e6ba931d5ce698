// On PostgreSQL a read that locks its rows is read to its end however soon it is given up. A row
// failing on the way fails its transaction: the next statement in it, and its commit, throw that
// row's own error, not the server's word that the transaction has failed.
#include "DbFixture.h"

#include <functional>
#include <optional>

class PgLockingReadTest : public DbFixture {};

namespace {
// Whether `action` threw the read's failure: the state named in its text, never the aborted transaction's.
std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& e) {
        return (e.description() + " " + e.engineText()).toStdString();
    }
    return "nothing thrown";
}
} // namespace

TEST_F(PgLockingReadTest, OnPostgresALockingReadGivenUpKeepsItsFailureForItsTransaction)
{
    if (!onPostgres()) GTEST_SKIP() << "SQLite locks no rows a read and stops a read given up where it is";
    constexpr int kRows = 20000;
    // Read in the order written: row 15000 divides by zero.
    exec("CREATE TABLE locked (i INTEGER PRIMARY KEY, d INTEGER)");
    exec("INSERT INTO locked SELECT i, CASE WHEN i = 15000 THEN 0 ELSE 1 END FROM generate_series(1, ?) i", {kRows});
    auto other = Db::open(connectionString());
    auto mine = Db::open(connectionString());
    mine->setLockWait(1);

    const struct {
        const char* sql;
        bool rowHeldElsewhere;   // another connection holds row 18000 throughout
        const char* state;
    } reads[] = {
        {"SELECT i, 1 / d FROM locked FOR UPDATE", false, "22012"},
        {"SELECT i FROM locked FOR UPDATE", true, "55P03"},
    };
    enum class Then { NextStatement, Commit, StatementWhileOpen };
    for (const auto& read : reads) {
        std::optional<Transaction> holding;
        if (read.rowHeldElsewhere) {
            holding.emplace(*other);
            other->query("SELECT i FROM locked WHERE i = 18000 FOR UPDATE");
        }
        for (const Then then : {Then::NextStatement, Then::Commit, Then::StatementWhileOpen}) {
            SCOPED_TRACE(std::string(read.sql) + " then " + std::to_string(int(then)));
            {
                Transaction write(*mine);
                mine->exec("UPDATE locked SET d = d WHERE i = 1");
                std::optional<ResultReader> r(mine->read(read.sql));
                ASSERT_TRUE(r->next());
                if (then == Then::StatementWhileOpen) {
                    // The rest is kept for the reader, which then meets the failure too.
                    const std::string thrown = failureOf([&] { mine->scalar("SELECT count(*) FROM locked"); });
                    EXPECT_NE(thrown.find(read.state), std::string::npos) << thrown;
                    int rows = 1;
                    const std::string met = failureOf([&] { while (r->next()) ++rows; });
                    EXPECT_NE(met.find(read.state), std::string::npos) << met;
                    EXPECT_GT(rows, 1);
                }
                r.reset();   // given up
                const std::string thrown = failureOf([&] {
                    if (then == Then::Commit) write.commit();
                    else mine->scalar("SELECT count(*) FROM locked");
                });
                EXPECT_NE(thrown.find(read.state), std::string::npos) << thrown;
                EXPECT_EQ(thrown.find("25P02"), std::string::npos) << thrown;
                // A commit after the failure keeps failing: it would only have rolled back.
                if (then == Then::NextStatement) {
                    EXPECT_NE(failureOf([&] { write.commit(); }).find(read.state), std::string::npos);
                }
            }
            // Rolled back, the connection goes on with nothing left of the failure.
            EXPECT_EQ(mine->scalar("SELECT count(*) FROM locked").toInt(), kRows);
            Transaction next(*mine);
            EXPECT_EQ(mine->exec("UPDATE locked SET d = d WHERE i = 2"), 1);
            next.commit();
        }
    }

    // Outside a transaction the failure ends the statement alone: nothing is kept for the next.
    {
        ResultReader r = mine->read(reads[0].sql);
        ASSERT_TRUE(r.next());
    }
    EXPECT_EQ(mine->scalar("SELECT count(*) FROM locked").toInt(), kRows);
}
