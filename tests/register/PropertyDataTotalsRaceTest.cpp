// Eight workstations running the office area total at once, each for its own office: every total
// is right and no work table is left behind.
#include "DbFixture.h"
#include "TestCopies.h"

#include "data/register/BuildingData.h"

#include <iostream>
#include <string>

// The copy's part: TESMARO_AREA_WORKER holds the office to total; skipped otherwise.
TEST(PropertyDataTotalsRaceWorker, Run)
{
    const QString office = qEnvironmentVariable("TESMARO_AREA_WORKER");
    // In an ordinary run the variable is unset, and the skip keeps this test from blocking on
    // standard input.
    if (office.isEmpty()) GTEST_SKIP() << "run by PropertyDataTotalsRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_AREA_DB"), 30);
    db->setLockWait(60);
    SayToParent(QStringLiteral("ready"));
    // The database is already open when "ready" goes out, so the time spent connecting does not
    // spread the starts. End of input or any other line fails the test before a total is written.
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    try {
        data::registry::TotalAreasOfOffice(*db, office);
        SayToParent(QStringLiteral("done"));
    } catch (const std::exception& e) {
        // simplified() folds line breaks into spaces, so a failure stays one line and its reason
        // appears when the line is compared with "done".
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

using PropertyDataTotalsRaceTest = DbFixture;

TEST_F(PropertyDataTotalsRaceTest, EightOfficesTotalledAtOnce)
{
    QStringList offices;
    for (int i = 1; i <= 8; ++i) {
        const QString office = QStringLiteral("%1").arg(i, 2, 10, QChar('0'));
        offices << office;
        for (int b = 0; b < 2; ++b) {
            const qint64 building =
                db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES (?, ?)", {office, QString::number(b)}, "L_ID");
            // Areas differ by office, so a total mixed with another office's rooms shows up:
            // office 3 has 31, 32 and 33 in each building, 96 together.
            for (int r = 1; r <= 3; ++r)
                exec("INSERT INTO 室表 (L_ID, 室, 建筑面积, S_symj) VALUES (?, ?, ?, 33.3333)", {building, r, i * 10 + r});
        }
    }
    const std::vector<QString> lines = RaceTestCopies("PropertyDataTotalsRaceWorker.Run", "TESMARO_AREA_DB", connectionString(),
                                                      "TESMARO_AREA_WORKER", offices);
    ASSERT_EQ(lines.size(), 8u);
    for (const QString& line : lines) EXPECT_EQ(line, "done");
    // Both buildings of an office must carry the totals, hence the count of 2. For office 8 the
    // area is 81 + 82 + 83 = 246.
    for (int i = 1; i <= 8; ++i) {
        // Each building: (10i+1) + (10i+2) + (10i+3) and three times 33.3333.
        EXPECT_EQ(db().scalar("SELECT count(*) FROM 楼表 WHERE 管理处 = ? AND 建筑面积 = ? AND L_Symj = 99.9999",
                              {QStringLiteral("%1").arg(i, 2, 10, QChar('0')), i * 30 + 6})
                      .toInt(),
                  2)
            << i;
    }
    const QString tables = onPostgres()
                               ? "SELECT count(*) FROM information_schema.tables WHERE table_name LIKE '计算总面积%'"
                               : "SELECT count(*) FROM sqlite_master WHERE name LIKE '计算总面积%'";
    EXPECT_EQ(db().scalar(tables).toInt(), 0);
}
