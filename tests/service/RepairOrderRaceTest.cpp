// Eight workstations at once, each a copy of this test program with its own connection, store
// 200 new orders each: every order gets a number of its own.
#include "ServiceFixture.h"
#include "TestCopies.h"

#include "service/repairs/RepairOrderData.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <iostream>
#include <set>
#include <string>

// The copy's part: TESMARO_REPAIR_RACE_ROUNDS orders stored one after the other, each number
// said to the parent; skipped otherwise.
TEST(RepairOrderRaceWorker, Run)
{
    const int rounds = qEnvironmentVariableIntValue("TESMARO_REPAIR_RACE_ROUNDS");
    if (rounds <= 0) GTEST_SKIP() << "run by RepairOrderRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_REPAIR_RACE_DB"), 30);
    db->setLockWait(120);
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    service::RepairOrderRecord r;
    r.reporter = QStringLiteral("并发");
    r.content = QStringLiteral("漏水");
    r.source = QStringLiteral("业户报修");
    r.part = QStringLiteral("自用部位");
    try {
        for (int i = 0; i < rounds; ++i)
            SayToParent(QStringLiteral("stored ") + service::InsertRepairOrder(*db, "D1", "一处", "01", r).number);
    } catch (const std::exception& e) {
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

namespace {

using RepairOrderRaceTest = ServiceFixture;

TEST_F(RepairOrderRaceTest, EightWorkstationsStoringTwoHundredOrdersEachGetDistinctNumbers)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("RepairOrderRaceWorker.Run", {{"TESMARO_REPAIR_RACE_DB", connectionString()},
                                                                     {"TESMARO_REPAIR_RACE_ROUNDS", "200"}}));
    const QDeadlineTimer deadline(280 * 1000);
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    std::set<QString> numbers;
    int lines = 0;
    for (auto& c : copies)
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            ++lines;
            EXPECT_TRUE(line.startsWith("stored ")) << line.toStdString();
            numbers.insert(line.section(' ', 1));
        }
    EXPECT_EQ(lines, 1600);
    EXPECT_EQ(numbers.size(), 1600u);
    EXPECT_EQ(count("PG派工单"), 1600);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT 编号) FROM PG派工单").toInt(), 1600);
    EXPECT_EQ(*numbers.rbegin(), "00001600");
}

} // namespace
