// Eight workstations at once, each a copy of this test program with its own connection, store
// 200 new orders each: every order gets a number of its own.
#include "ServiceFixture.h"
#include "ServiceRace.h"
#include "TestCopies.h"

#include "service/repairs/RepairOrderData.h"


// The copy's part: TESMARO_REPAIR_RACE_ROUNDS orders stored one after the other, each number
// said to the parent; skipped otherwise.
TEST(RepairOrderRaceWorker, Run)
{
    const int rounds = qEnvironmentVariableIntValue("TESMARO_REPAIR_RACE_ROUNDS");
    if (rounds <= 0) GTEST_SKIP() << "run by RepairOrderRaceTest only";
    auto db = OpenRaceConnection("TESMARO_REPAIR_RACE_DB");
    ASSERT_TRUE(ReadyAndWaitForGo());
    service::RepairOrderRecord r;
    r.reporter = QStringLiteral("并发");
    r.content = QStringLiteral("漏水");
    r.source = QStringLiteral("业户报修");
    r.part = QStringLiteral("自用部位");
    StoreAndSay(rounds, [&] { return service::InsertRepairOrder(*db, "D1", "一处", "01", r).number; });
}

namespace {

using RepairOrderRaceTest = ServiceFixture;

TEST_F(RepairOrderRaceTest, EightWorkstationsStoringTwoHundredOrdersEachGetDistinctNumbers)
{
    // Eight copies, each told to store 200.
    const std::vector<QString> lines =
        RaceTestCopies("RepairOrderRaceWorker.Run", "TESMARO_REPAIR_RACE_DB", connectionString(),
                       "TESMARO_REPAIR_RACE_ROUNDS", QStringList(8, "200"), 280);
    ExpectDistinctNumbersStored(lines, db(), "PG派工单", "编号", 1600);
}

} // namespace
