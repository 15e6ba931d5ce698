// Report runs in a worker thread: results, errors, how a run says it ended, a refused second run,
// a cancel during a long statement, and work tables that stay private to the run and end with it.
#include "DbFixture.h"

#include "reports/frame/ReportRun.h"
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
