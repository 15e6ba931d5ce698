// Eight workstations granting the same ten offices to one employee at once store each pair once.
#include "GrantsFixture.h"
#include "ServiceRace.h"
#include "TestCopies.h"

#include "data/access/AccessGrantData.h"

namespace {

QStringList TenOffices()
{
    QStringList offices;
    for (int i = 0; i < 10; ++i) offices << QStringLiteral("R%1").arg(i);
    return offices;
}

} // namespace

// The copy's part: one add of the ten pairs, the number of rows it wrote said to the parent.
TEST(GrantRaceWorker, Run)
{
    if (qEnvironmentVariable("TESMARO_GRANT_RACE_MODE").isEmpty()) GTEST_SKIP() << "run by GrantRaceTest only";
    auto db = OpenRaceConnection("TESMARO_GRANT_RACE_DB");
    ASSERT_TRUE(ReadyAndWaitForGo());
    StoreAndSay(1, [&] { return QString::number(data::access::AddEstateGrants(*db, "1001", TenOffices(), "1002")); });
}

namespace {

using GrantRaceTest = GrantsFixture;

TEST_F(GrantRaceTest, EightWorkstationsAddingTheSameTenPairsLeaveTenRows)
{
    const std::vector<QString> lines = RaceTestCopies("GrantRaceWorker.Run", "TESMARO_GRANT_RACE_DB", connectionString(),
                                                      "TESMARO_GRANT_RACE_MODE", QStringList(8, "add"), 240);
    ASSERT_EQ(lines.size(), 8u);
    int written = 0;
    for (const QString& line : lines) {
        ASSERT_TRUE(line.startsWith("stored ")) << line.toStdString();
        written += line.section(u' ', 1).toInt();
    }
    EXPECT_EQ(written, 10);
    EXPECT_EQ(count("授权小区"), 10);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT 管理处代号) FROM 授权小区 WHERE 工号 = '1001'").toInt(), 10);
}

} // namespace
