// Report runs in a worker thread: results, errors, how a run says it ended, a refused second run,
// a cancel during a long statement, and work tables that stay private to the run and end with it.
#include "DbFixture.h"

#include "shell/ReportRun.h"
#include "reports/frame/ReportWorkTable.h"

#include <QPushButton>
#include <QCoreApplication>
#include <QTimer>

using namespace reports;

namespace {
// A statement that runs for minutes unless it is stopped.
const QString kLongStatement = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000000) "
                               "SELECT COUNT(*) FROM n";
} // namespace

class ReportRunTest : public DbFixture {
protected:
    QPushButton button{"统计"};
    QStringList shown;
    ReportRun run{&button, [this](const QString& t) { shown << t; }};
};

TEST_F(ReportRunTest, TheWorkReadsOnItsOwnConnectionAndItsWorkTablesEnd)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '甲', 0, 'D1')");
    QString seen;
    QString captionDuringRun;
    ASSERT_TRUE(run.run([&](Db& worker, ReportProgress& progress) {
        progress.step("读取管理处");
        ReportWorkTable table(worker, "rr_offices", "SELECT GYD_DH FROM 设置管理处");
        seen = worker.scalar("SELECT GYD_DH FROM rr_offices").toString();
        progress.rows(1);
        captionDuringRun = button.text();
    }));
    EXPECT_EQ(seen, "01");
    EXPECT_EQ(button.text(), "统计") << "the caption comes back";
    QCoreApplication::processEvents();
    EXPECT_EQ(captionDuringRun, "取消");
    EXPECT_FALSE(db().tableExists("rr_offices"));
}

// A run ends on its word for how it ended: nothing after a finished run, the failure or the
// cancel otherwise; with a place of its own for the end, the progress is cleared and the end goes
// there.
TEST_F(ReportRunTest, AFailureReachesTheCallerAndEveryRunSaysHowItEnded)
{
    EXPECT_THROW(run.run([](Db& worker, ReportProgress& progress) {
        progress.step("正在统计,稍等...");
        worker.query("SELECT nothing FROM 没有的表");
    }), DbError);
    EXPECT_FALSE(run.running());
    EXPECT_EQ(shown.last(), kReportRunFailed);
    EXPECT_TRUE(run.run([](Db&, ReportProgress&) {})) << "a failed run leaves the frame usable";
    EXPECT_EQ(shown.last(), "");
    EXPECT_FALSE(run.run([&](Db&, ReportProgress&) { run.cancel(); }));
    EXPECT_EQ(shown.last(), kReportRunCancelled);

    QStringList ends;
    ReportRun elsewhere{nullptr, [this](const QString& t) { shown << t; }, [&](const QString& t) { ends << t; }};
    shown.clear();
    EXPECT_TRUE(elsewhere.run([](Db&, ReportProgress& progress) { progress.step("一"); }));
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_THROW(elsewhere.run([](Db&, ReportProgress&) { throw std::runtime_error("断开"); }), std::runtime_error);
    EXPECT_EQ(ends, QStringList({kReportRunFailed}));
    EXPECT_EQ(shown.last(), "");
}

TEST_F(ReportRunTest, ACancelStopsALongStatement)
{
    bool secondRan = false;
    QTimer::singleShot(200, &button, [&] {
        // A second run while one is under way is refused; the button's click cancels.
        secondRan = run.run([](Db&, ReportProgress&) {});
        EXPECT_TRUE(run.cancelIfRunning());
    });
    bool finished = false;
    EXPECT_FALSE(run.run([&](Db& worker, ReportProgress&) {
        worker.scalar(kLongStatement);
        finished = true;
    }));
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(run.cancelIfRunning());
    EXPECT_EQ(button.text(), "统计");
}

TEST_F(ReportRunTest, ACancelBetweenStatementsEndsTheRun)
{
    int steps = 0;
    EXPECT_FALSE(run.run([&](Db&, ReportProgress& progress) {
        progress.step("一");
        ++steps;
        run.cancel();
        progress.step("二");
        ++steps;
    }));
    EXPECT_EQ(steps, 1);
}

TEST_F(ReportRunTest, TwoRunsFillingOneWorkTableNameSeeOnlyTheirRows)
{
    // Two connections at once, each with its own rows under the same name.
    std::unique_ptr<Db> other = Db::open(connectionString());
    ReportWorkTable mine(db(), "rr_same", "SELECT 1 AS k");
    ReportWorkTable theirs(*other, "rr_same", "SELECT 2 AS k UNION ALL SELECT 3");
    EXPECT_EQ(db().scalar("SELECT SUM(k) FROM rr_same").toInt(), 1);
    EXPECT_EQ(other->scalar("SELECT SUM(k) FROM rr_same").toInt(), 5);
}

// The worker's connection stays from one run to the next, each run seeing what was committed
// since the last; it is opened anew after a failed or cancelled run, once the shared connection
// was opened again, and for another target.
TEST_F(ReportRunTest, TheWorkerKeepsItsConnectionUntilSomethingChanges)
{
    auto reading = [&](qint64* offices = nullptr) {
        QString name;
        EXPECT_TRUE(run.run([&](Db& worker, ReportProgress&) {
            name = worker.connectionName();
            if (offices) *offices = worker.scalar("SELECT COUNT(*) FROM 设置管理处").toLongLong();
        }));
        return name;
    };
    qint64 before = -1, after = -1;
    const QString first = reading(&before);
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '甲', 0, 'D1')");
    EXPECT_EQ(reading(&after), first) << "kept between runs";
    EXPECT_EQ(after, before + 1) << "the kept connection's next snapshot sees the new office";

    const QString other = emptyDatabase("rr_other");
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a failed run", [&] { EXPECT_THROW(run.run([](Db& w, ReportProgress&) { w.query("SELECT nothing FROM 没有的表"); }), DbError); }},
        {"a cancelled run", [&] { EXPECT_FALSE(run.run([&](Db&, ReportProgress&) { run.cancel(); })); }},
        {"the shared connection opened again", [] { ASSERT_TRUE(OpenConnection()); }},
        {"another target", [&] { run.setConnectionString(other); }},
    };
    QString last = first;
    for (const Change& c : changes) {
        c.make();
        const QString now = reading();
        EXPECT_NE(now, last) << c.what;
        EXPECT_EQ(reading(), now) << c.what << ": kept again after";
        last = now;
    }
}

// A kept connection that the server ended between two runs is replaced at the next run's start,
// which then runs as any other.
TEST_F(ReportRunTest, AKeptConnectionTheServerEndedIsReplaced)
{
    if (!onPostgres()) GTEST_SKIP() << "a SQLite connection has no server to lose it";
    auto backend = [&] {
        qint64 pid = 0;
        EXPECT_TRUE(run.run([&](Db& worker, ReportProgress&) { pid = worker.scalar("SELECT pg_backend_pid()").toLongLong(); }));
        return pid;
    };
    const qint64 first = backend();
    ASSERT_EQ(backend(), first);
    // Waits (up to a minute) until the backend has gone.
    ASSERT_TRUE(db().scalar("SELECT pg_terminate_backend(CAST(? AS INTEGER), 60000)", {first}).toBool());
    const qint64 second = backend();
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
}
