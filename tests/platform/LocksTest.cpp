// The named locks and counters: within one connection, and across real processes that each open
// their own connection to the same database, as workstations do.
#include "DbFixture.h"
#include "platform/db/Locks.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace {

// Adds a table of zeroed rows and a runner for worker processes to the database fixture. The
// workers get the connection string through an environment variable and talk to the test over
// their standard input and output.
class LocksTest : public DbFixture {
protected:
    // Ids run from 1 to count. The rows are committed before returning, because workers on their
    // own connections could not see them otherwise.
    void createProbeRows(int count)
    {
        exec("CREATE TABLE lock_probe (id BIGINT NOT NULL PRIMARY KEY, value BIGINT NOT NULL)");
        Transaction t(db());
        for (int id = 1; id <= count; ++id) exec("INSERT INTO lock_probe (id, value) VALUES (?, 0)", {id});
        t.commit();
    }

    // Starts `processes` workers in `mode`, lets them go at once and returns every line they
    // printed; a worker that fails, hangs or says nothing fails the test.
    std::vector<qint64> runWorkers(const QString& mode, int processes, int rounds)
    {
        constexpr int kSeconds = 120;
        // One deadline covers the start, the go signal and the finish of all workers, so a slow
        // phase eats into the time of the next and the limit does not multiply with the number of
        // processes.
        const QDeadlineTimer deadline(kSeconds * 1000);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESMARO_LOCKS_DB", connectionString());
        std::vector<std::unique_ptr<QProcess>> workers;
        // The early returns below destroy the QProcess objects, so the workers are killed and
        // waited for first, up to five seconds each.
        auto stopAll = [&] {
            for (auto& w : workers) {
                w->kill();
                w->waitForFinished(5000);
            }
        };
        for (int i = 0; i < processes; ++i) {
            workers.push_back(std::make_unique<QProcess>());
            workers.back()->setProcessEnvironment(env);
            workers.back()->start(TESMARO_LOCKS_WORKER, {mode, QString::number(rounds), QString::number(1000 + i)});
        }
        // Every worker has to report before any is told to go. Without this the first ones could
        // be done before the last had connected, and the locks would see little contention.
        for (auto& w : workers) {
            // waitForReadyRead may return with only part of a line, hence the loop until a whole
            // line is there.
            while (!w->canReadLine())
                if (!w->waitForReadyRead(int(deadline.remainingTime()))) {
                    const QString errors = QString::fromLocal8Bit(w->readAllStandardError());
                    stopAll();
                    ADD_FAILURE() << "a worker did not start: " << errors.toStdString();
                    return {};
                }
            EXPECT_EQ(w->readLine().trimmed(), "ready");
        }
        // Written out at once: a QProcess without an event loop sends its input only while waiting.
        for (auto& w : workers) w->write("go\n");
        for (auto& w : workers) {
            EXPECT_TRUE(w->waitForBytesWritten(int(deadline.remainingTime())));
            // Closing the channel gives the worker an end of input after its single line.
            w->closeWriteChannel();
        }
        std::vector<qint64> lines;
        for (auto& w : workers) {
            if (!w->waitForFinished(int(deadline.remainingTime()))) {
                stopAll();
                ADD_FAILURE() << mode.toStdString() << ": the workers did not finish within " << kSeconds << " s";
                return {};
            }
            EXPECT_TRUE(w->exitStatus() == QProcess::NormalExit && w->exitCode() == 0)
                << mode.toStdString() << ": " << QString::fromLocal8Bit(w->readAllStandardError()).toStdString();
            // Splitting leaves an empty piece after the last newline, which is skipped. A line
            // that is no number would come back as 0, since toLongLong returns that on failure.
            for (const QByteArray& line : w->readAllStandardOutput().split('\n'))
                if (!line.isEmpty()) lines.push_back(line.toLongLong());
        }
        return lines;
    }
};

std::vector<qint64> oneTo(qint64 n)
{
    std::vector<qint64> v(n);
    std::iota(v.begin(), v.end(), 1);
    return v;
}

TEST_F(LocksTest, ClaimsAcrossProcessesAreDistinctAndLeaveNoGap)
{
    std::vector<qint64> claimed = runWorkers("claim", 8, 500);
    // The lines arrive grouped by worker, so they are sorted first. 8 workers with 500 rounds each
    // must give exactly 1 to 4000: a duplicate, a gap or a missing line each breaks the equality.
    std::sort(claimed.begin(), claimed.end());
    EXPECT_EQ(claimed, oneTo(4000));
    // The stored value is the last number handed out, not the next one.
    EXPECT_EQ(db().scalar("SELECT value FROM named_counter WHERE name = 'probe'").toLongLong(), 4000);
}

TEST_F(LocksTest, OverlappingRowLocksAcrossProcessesNeitherDeadlockNorLoseWrites)
{
    createProbeRows(8);
    const std::vector<qint64> increments = runWorkers("increment", 8, 40);
    // With no output both maps could be empty and compare equal, so that case is ruled out first.
    ASSERT_FALSE(increments.empty());
    std::map<qint64, qint64> expected;
    // Each printed line is the id of a row that a worker raised by one, so the tally per id is
    // what the table must hold. A lost write would leave a row below its tally.
    for (const qint64 id : increments) ++expected[id];
    std::map<qint64, qint64> actual;
    // Rows still at 0 are left out because the tally has no entry for ids that were not drawn.
    for (const Row& r : db().query("SELECT id, value FROM lock_probe WHERE value <> 0")) actual[r.toLongLong("id")] = r.toLongLong("value");
    EXPECT_EQ(actual, expected);
}

TEST_F(LocksTest, NamedLockAcrossProcessesSerialisesHighestPlusOne)
{
    // The column has no unique constraint, so two workers that computed the same next number would
    // both be stored and show up as a duplicate.
    exec("CREATE TABLE lock_serial (serial BIGINT NOT NULL)");
    runWorkers("serial", 8, 40);
    std::vector<qint64> serials;
    for (const Row& r : db().query("SELECT serial FROM lock_serial ORDER BY serial")) serials.push_back(r.toLongLong("serial"));
    // 8 workers with 40 rounds each insert 320 rows; the numbers are read from the table rather
    // than from the workers' output.
    EXPECT_EQ(serials, oneTo(320));
}

TEST_F(LocksTest, RolledBackClaimGivesItsNumberBack)
{
    auto claim = [&](const QString& name) { return locks::ClaimCounter(db(), name); };
    {
        Transaction first(db());   // the counter's row itself is created and then rolled back
        EXPECT_EQ(claim("book"), 1);
    }
    {
        Transaction t(db());
        EXPECT_EQ(claim("book"), 1);
        EXPECT_EQ(claim("book"), 2);
        EXPECT_EQ(claim("other"), 1);
        t.commit();
    }
    {
        Transaction outer(db());
        EXPECT_EQ(claim("book"), 3);
        {
            // Ends without a commit, so only the claim made inside it is given back: 4 is handed
            // out again while the outer claim of 3 stands.
            Transaction inner(db());
            EXPECT_EQ(claim("book"), 4);
        }
        EXPECT_EQ(claim("book"), 4);
        outer.commit();
    }
    Transaction t(db());
    // The committed blocks left "book" at 4 and "other" at 1, so the two counters go on separately
    // with 5 and 2.
    EXPECT_EQ(claim("book"), 5);
    EXPECT_EQ(claim("other"), 2);
}

TEST_F(LocksTest, RefusesToLockOutsideATransaction)
{
    createProbeRows(3);
    // The transaction inside createProbeRows has ended by now, so none is open for these calls.
    EXPECT_THROW(locks::ClaimCounter(db(), "book"), std::logic_error);
    EXPECT_THROW(locks::LockNamed(db(), "book"), std::logic_error);
    const std::vector<qint64> ids = {1, 2};
    EXPECT_THROW(locks::LockRowsForWrite(db(), "lock_probe", "id", ids), std::logic_error);
    EXPECT_THROW(locks::LockRowsWhere(db(), "lock_probe", "id", "id", "value = ?", {0}), std::logic_error);
    // A refused claim must not leave a counter row behind either.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM named_counter").toInt(), 0);
}

TEST_F(LocksTest, RefusesUnsafeTableAndColumnNames)
{
    createProbeRows(3);
    Transaction t(db());
    // Names cannot be bound as parameters and end up in the statement text, so even forms that are
    // valid SQL, such as an alias, a schema prefix or quotes, are refused.
    const QStringList unsafe = {"", "lock_probe; DELETE FROM lock_probe", "lock_probe p", "public.lock_probe", "\"lock_probe\"",
                                "lock_probe--", "lock_probe)"};
    // Each name is tried once as the table and once as the column, for both locking calls.
    for (const QString& name : unsafe) {
        EXPECT_THROW(locks::LockRowsForWrite(db(), name, "id", {1}), std::invalid_argument) << name.toStdString();
        EXPECT_THROW(locks::LockRowsForWrite(db(), "lock_probe", name, {1}), std::invalid_argument) << name.toStdString();
        EXPECT_THROW(locks::LockRowsWhere(db(), name, "id", "id", "value = ?", {0}), std::invalid_argument) << name.toStdString();
        EXPECT_THROW(locks::LockRowsWhere(db(), "lock_probe", name, "id", "value = ?", {0}), std::invalid_argument)
            << name.toStdString();
    }
    t.commit();
    // All three rows must still be there, although one of the names carries a DELETE.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM lock_probe").toInt(), 3);
}

TEST_F(LocksTest, LockedRowsAreTheExistingOnesInAscendingOrder)
{
    // More ids than one statement takes, given shuffled, repeated and partly missing.
    exec("CREATE TABLE lock_probe (id BIGINT NOT NULL PRIMARY KEY, value BIGINT NOT NULL)");
    // Leaves out the multiples of 7, so 2143 of the 2500 ids exist.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
         "INSERT INTO lock_probe (id, value) SELECT i, 0 FROM n WHERE i % 7 <> 0");
    std::vector<qint64> asked = oneTo(2600);
    // The first three ids are repeats of existing rows and 2999 is missing, as are 2501 to 2600
    // from the line above.
    asked.insert(asked.end(), {5, 1500, 2500, 2999});
    // The fixed seed keeps the order the same from run to run.
    std::shuffle(asked.begin(), asked.end(), std::mt19937(7));
    std::vector<qint64> existing;
    for (qint64 id = 1; id <= 2500; ++id)
        if (id % 7 != 0) existing.push_back(id);

    Transaction t(db());
    EXPECT_EQ(locks::LockRowsForWrite(db(), "lock_probe", "id", asked), existing);
    EXPECT_TRUE(locks::LockRowsForWrite(db(), "lock_probe", "id", {}).empty());
    EXPECT_TRUE(locks::LockRowsForWrite(db(), "lock_probe", "id", {9000}).empty());
}

} // namespace
