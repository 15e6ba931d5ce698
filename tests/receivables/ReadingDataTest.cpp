/*
 * Checks that MakeReadingsBillableAgain sets 单据生成 back to 0 for exactly the readings whose 单据ID is
 * in the given list, and that it returns the number of rows changed.
 */
#include "ReceivablesFixture.h"

#include "data/meters/ReadingData.h"
#include "shell/Globals.h"

namespace {

using ReadingDataTest = ReceivablesFixture;

TEST_F(ReadingDataTest, OnlyTheReadingsOfTheGivenReceivablesBecomeBillableAgain)
{
    // More receivables than one statement binds, and readings of other receivables and none.
    std::vector<qint64> released;
    Transaction t(db());
    for (qint64 id = 1; id <= 2000; ++id) {
        exec("INSERT INTO 单元抄表信息 (ZH_ID, 年月, 单据ID, 单据生成) VALUES (1, '202601', ?, 1)", {id});
        // Releases the even ids, 1000 of 2000; odd ids and the reading without a receivable must
        // keep their 1.
        if (id % 2 == 0) released.push_back(id);
    }
    exec("INSERT INTO 单元抄表信息 (ZH_ID, 年月, 单据ID, 单据生成) VALUES (1, '202601', NULL, 1)");
    t.commit();

    EXPECT_EQ(data::meters::MakeReadingsBillableAgain(db(), released), 1000);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 单元抄表信息 WHERE 单据生成 = 0").toInt(), 1000);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 单元抄表信息 WHERE 单据生成 = 0 AND 单据ID % 2 = 1").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT 单据生成 FROM 单元抄表信息 WHERE 单据ID IS NULL").toInt(), 1);
    // An empty list must change nothing, not match every reading.
    EXPECT_EQ(data::meters::MakeReadingsBillableAgain(db(), {}), 0);
}

} // namespace
