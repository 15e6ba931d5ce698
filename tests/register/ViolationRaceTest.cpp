// Eight workstations at once, each a copy of this test program with its own connection, saving
// and finishing one open violation.
#include "DbFixture.h"
#include "TestCopies.h"

#include "register/renovation/ViolationData.h"

#include <iostream>
#include <map>
#include <string>

namespace violation_race {

using namespace violations;

// The copy's part: TESMARO_VIOLATION_WORKER holds "save VIOLATION N" or "finish VIOLATION N";
// skipped otherwise.
TEST(ViolationRaceWorker, Run)
{
    // For example "save 12 3" gives the action, the violation's ID and the copy's number. An unset
    // variable splits into one empty text and skips the test.
    const QStringList mode = qEnvironmentVariable("TESMARO_VIOLATION_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by ViolationRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_VIOLATION_DB"), 30);
    db->setLockWait(60);
    // The connection is open before ready is sent, and go is awaited before any write, so the time
    // a copy takes to connect does not spread the writes out.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    const qint64 id = mode.value(1).toLongLong();
    const QString n = mode.value(2);
    try {
        if (mode[0] == QLatin1String("save")) {
            const ViolationRecord r{"2026-03-10", "报告" + n, "性质" + n, "情况" + n, {}, "处置" + n, "意见" + n, "处理" + n};
            SayToParent(SaveViolation(*db, id, r) ? QStringLiteral("saved") : QStringLiteral("refused"));
        } else {
            // The number goes into each value and ends the date, so copy 4 finishes on 2026-03-14
            // and the stored row tells who finished it.
            const bool finished = FinishViolation(*db, id, "2026-03-1" + n.right(1), "结束意见" + n, "结束人" + n);
            SayToParent(finished ? "finished " + n : QStringLiteral("refused"));
        }
    } catch (const std::exception& e) {
        // simplified() turns line breaks into blanks, since the parent reads one line for each
        // copy.
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

class ViolationRaceTest : public DbFixture {};

TEST_F(ViolationRaceTest, SavesAndFinishesLeaveItFinishedOnceWithTheFinishersHandling)
{
    const qint64 id = AddViolation(db(), 3, 7, {"2026-03-10", "张敏", "私拆承重墙", "发现", {}, "停工", {}, {}});
    std::vector<QString> modes;
    // Odd numbers save and even numbers finish, four copies of each.
    for (int i = 1; i <= 8; ++i) modes.push_back(QStringLiteral("%1 %2 %3").arg(i % 2 ? "save" : "finish").arg(id).arg(i));
    std::map<QString, int> outcomes;
    QString finisher;
    for (const QString& line : RaceTestCopies("ViolationRaceWorker.Run", {{"TESMARO_VIOLATION_DB", connectionString()}},
                                              "TESMARO_VIOLATION_WORKER", modes)) {
        // The first word is the outcome, so "finished 4" counts as finished and leaves 4 as the
        // finisher.
        ++outcomes[line.section(' ', 0, 0)];
        if (line.startsWith("finished")) finisher = line.section(' ', 1);
    }
    EXPECT_EQ(outcomes["failed"], 0);
    EXPECT_EQ(outcomes["finished"], 1);
    EXPECT_EQ(outcomes["saved"] + outcomes["refused"] + outcomes["finished"], 8);
    const std::optional<Violation> v = ViolationById(db(), id);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->state, "处理结束");
    // A save that got through after the finish would have left its own 意见 and 处理 texts here.
    EXPECT_EQ(v->fields.opinion, "结束意见" + finisher);
    EXPECT_EQ(v->fields.handler, "结束人" + finisher);
    EXPECT_EQ(v->finishedOn, "2026-03-1" + finisher);
}

} // namespace violation_race
