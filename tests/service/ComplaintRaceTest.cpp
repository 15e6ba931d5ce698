// Eight workstations at once, each a copy of this test program with its own connection, store
// 200 new complaints each: every complaint gets a number of its own.
#include "ServiceFixture.h"
#include "ServiceRace.h"
#include "TestCopies.h"

#include "service/complaints/ComplaintData.h"


// The copy's part: TESMARO_COMPLAINT_RACE_ROUNDS complaints stored one after the other, each
// number said to the parent; skipped otherwise.
TEST(ComplaintRaceWorker, Run)
{
    const int rounds = qEnvironmentVariableIntValue("TESMARO_COMPLAINT_RACE_ROUNDS");
    if (rounds <= 0) GTEST_SKIP() << "run by ComplaintRaceTest only";
    auto db = OpenRaceConnection("TESMARO_COMPLAINT_RACE_DB");
    ASSERT_TRUE(ReadyAndWaitForGo());
    service::ComplaintRecord r;
    r.deptCode = QStringLiteral("D1");
    r.deptName = QStringLiteral("一处");
    r.complainant = QStringLiteral("并发");
    r.content = QStringLiteral("楼道灯不亮");
    r.category = QStringLiteral("服务态度");
    r.channel = QStringLiteral("来电");
    StoreAndSay(rounds, [&] { return service::InsertComplaint(*db, r).number; });
}

namespace {

using ComplaintRaceTest = ServiceFixture;

TEST_F(ComplaintRaceTest, EightWorkstationsStoringTwoHundredComplaintsEachGetDistinctNumbers)
{
    // Eight copies, each told to store 200.
    const std::vector<QString> lines =
        RaceTestCopies("ComplaintRaceWorker.Run", "TESMARO_COMPLAINT_RACE_DB", connectionString(),
                       "TESMARO_COMPLAINT_RACE_ROUNDS", QStringList(8, "200"), 280);
    ExpectDistinctNumbersStored(lines, db(), "投诉信息", "投诉编号", 1600);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT 流水号) FROM 投诉信息").toInt(), 1600);
}

} // namespace
