// Eight workstations filling one work-table name at once each read only their own rows, and a
// killed one leaves no table behind.
#include "DbFixture.h"

#include "TestCopies.h"
#include "reports/frame/ReportWorkTable.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>
#include <iostream>

using namespace reports;

namespace {
constexpr int kKeysPerCopy = 700;   // over the bound-key limit: the keys go into a work table

QStringList keysOf(const QString& copy)
{
    QStringList keys;
    for (int i = 0; i < kKeysPerCopy; ++i) keys << copy + "-" + QString::number(i);
    return keys;
}

// The work tables of that name anywhere on the server (PostgreSQL), or in the main schema (SQLite).
int tablesNamed(Db& db, const QString& name)
{
    if (db.engine() == Db::Engine::PostgreSQL)
        return db.scalar("SELECT COUNT(*) FROM pg_class WHERE relname = ?", {name}).toInt();
    return db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = ?", {name}).toInt();
}
} // namespace

// The copy's part: TESMARO_RWT_WORKER holds "fill NAME" or "stall"; skipped otherwise.
TEST(ReportWorkTableRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_RWT_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by ReportWorkTableRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_RWT_DB"), 30);
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    const QString copy = mode.value(1, "stall");
    if (mode[0] == QLatin1String("stall")) {
        // Outside a transaction, so that the table is there for everyone to see until the kill.
        KeyTable keys(*db, "rpt_race_keys", keysOf(copy));
        SayToParent(QStringLiteral("inside"));
        QThread::sleep(600);
    }
    db->beginSnapshot();
    KeyTable keys(*db, "rpt_race_keys", keysOf(copy));
    const int all = db->scalar("SELECT COUNT(*) FROM rpt_race_keys").toInt();
    const int mine = db->scalar("SELECT COUNT(*) FROM rpt_race_keys WHERE K LIKE ?", {copy + "-%"}).toInt();
    SayToParent(QStringLiteral("%1 %2 %3").arg(copy).arg(all).arg(mine));
    db->rollback();
}

class ReportWorkTableRaceTest : public DbFixture {};

TEST_F(ReportWorkTableRaceTest, EachCopySeesOnlyItsRowsAndAKilledOneLeavesNothing)
{
    {
        std::vector<std::unique_ptr<QProcess>> stalled;
        const auto stop = qScopeGuard([&] { KillTestCopies(stalled); });
        stalled.push_back(StartTestCopy("ReportWorkTableRaceWorker.Run",
                                        {{"TESMARO_RWT_DB", connectionString()}, {"TESMARO_RWT_WORKER", "stall"}}));
        const QDeadlineTimer deadline(120 * 1000);
        ASSERT_EQ(NextCopyLine(*stalled[0], deadline), "ready");
        stalled[0]->write("go\n");
        stalled[0]->waitForBytesWritten(5000);
        ASSERT_EQ(NextCopyLine(*stalled[0], deadline), "inside");
        if (onPostgres()) { EXPECT_EQ(tablesNamed(db(), "rpt_race_keys"), 1) << "the stalled copy's table exists"; }
        stalled[0]->kill();
        stalled[0]->waitForFinished(30000);
    }
    // The server ends the killed copy's session on its own time: wait for it, not for a clock.
    for (int i = 0; i < 600 && tablesNamed(db(), "rpt_race_keys") > 0; ++i) QThread::msleep(100);
    EXPECT_EQ(tablesNamed(db(), "rpt_race_keys"), 0);

    QStringList modes;
    for (int i = 1; i <= 8; ++i) modes << QString("fill C%1").arg(i);
    const std::vector<QString> lines =
        RaceTestCopies("ReportWorkTableRaceWorker.Run", "TESMARO_RWT_DB", connectionString(), "TESMARO_RWT_WORKER", modes);
    QStringList said(lines.begin(), lines.end());
    said.sort();
    QStringList expected;
    for (int i = 1; i <= 8; ++i) expected << QString("C%1 %2 %2").arg(i).arg(kKeysPerCopy);
    EXPECT_EQ(said, expected);
    EXPECT_EQ(tablesNamed(db(), "rpt_race_keys"), 0);
}
