// Eight workstations saving one office's takeover defaults at once leave one row.
#include "DbFixture.h"
#include "TestCopies.h"

#include "register/propertydata/TakeoverDefaultsData.h"

#include <iostream>
#include <string>

// The copy's part: TESMARO_TAKEOVER_WORKER holds the name to save for office 01; skipped otherwise.
TEST(TakeoverDefaultsRaceWorker, Run)
{
    const QString name = qEnvironmentVariable("TESMARO_TAKEOVER_WORKER");
    if (name.isEmpty()) GTEST_SKIP() << "run by TakeoverDefaultsRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_TAKEOVER_DB"), 30);
    db->setLockWait(60);
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    try {
        SayToParent("saved " + QString::number(SaveTakeoverDefaults(*db, "01", name, "01")));
    } catch (const std::exception& e) {
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

using TakeoverDefaultsRaceTest = DbFixture;

TEST_F(TakeoverDefaultsRaceTest, EightSavesForOneOfficeLeaveOneRow)
{
    QStringList names;
    for (int i = 1; i <= 8; ++i) names << QStringLiteral("业主%1").arg(i);
    const std::vector<QString> lines =
        RaceTestCopies("TakeoverDefaultsRaceWorker.Run", "TESMARO_TAKEOVER_DB", connectionString(), "TESMARO_TAKEOVER_WORKER", names);
    ASSERT_EQ(lines.size(), 8u);
    const auto row = db().queryOne("SELECT ID, 姓名 FROM 产业接管默认数据 WHERE GYD_DH = '01'");
    ASSERT_TRUE(row);
    for (const QString& line : lines) EXPECT_EQ(line, "saved " + row->text("ID"));   // every save wrote the one row
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 产业接管默认数据").toInt(), 1);
    EXPECT_TRUE(names.contains(row->text("姓名")));
}
