// The change history's batches: a rename whose household update fails leaves no change row, and
// eight workstations entering a new household for one vacant room at once leave one household.
#include "HouseholdChangeFixture.h"
#include "TestCopies.h"

#include "register/changes/HouseholdChangeData.h"

#include <QScopeGuard>
#include <iostream>

// The copy's part: TESMARO_NEW_HOUSEHOLD_ROOM names the room; skipped otherwise.
TEST(NewHouseholdRaceWorker, Run)
{
    const QString room = qEnvironmentVariable("TESMARO_NEW_HOUSEHOLD_ROOM");
    if (room.isEmpty()) GTEST_SKIP() << "run by HouseholdChangeRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_NEW_HOUSEHOLD_DB"), 30);
    // Eight copies compete for the same room, so a copy has to wait for a lock. Giving up early
    // would answer "failed" and upset the expected list.
    db->setLockWait(60);
    // Connecting comes before "ready", and the copy then blocks on its input until told to go.
    // Start-up time therefore doesn't spread the attempts apart. If the parent closes the pipe
    // instead, getline fails and the copy ends.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    try {
        HouseholdChangeRecord e;
        e.documentNo = "R-1";
        e.changeDate = "2024-03-05";
        e.kind = "新进户";
        e.name = "并发";
        SayToParent(RecordNewHousehold(*db, room.toLongLong(), e) ? QStringLiteral("saved") : QStringLiteral("refused"));
    } catch (const std::exception& e) {
        // simplified() folds the error onto one line, because the parent reads a single line as
        // the answer.
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

using HouseholdChangeRaceTest = HouseholdChangeFixture;

TEST_F(HouseholdChangeRaceTest, EightNewHouseholdsForOneVacantRoomLeaveOne)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    // Set up before the first start, so the copies are also killed when an ASSERT below returns
    // early.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("NewHouseholdRaceWorker.Run", {{"TESMARO_NEW_HOUSEHOLD_DB", connectionString()},
                                                                      {"TESMARO_NEW_HOUSEHOLD_ROOM", QString::number(room102)}}));
    // One budget of 240 seconds shared by all the waits, not a fresh one per copy.
    const QDeadlineTimer deadline(240 * 1000);
    // All eight must have reported before the first "go" is written, or the early ones would
    // finish without competition.
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    QStringList answers;
    for (auto& c : copies) answers << NextCopyLine(*c, deadline);
    // Which copy wins is open; sorting puts "saved" behind the seven "refused" whatever the
    // finishing order.
    answers.sort();
    EXPECT_EQ(answers, QStringList({"refused", "refused", "refused", "refused", "refused", "refused", "refused", "saved"}));
    EXPECT_EQ(count("业主表", "S_ID = ? AND 说明 = '新进户'", {room102}), 1);
    // The seven refused copies must leave no history row either.
    EXPECT_EQ(count("业主信息变更", "S_ID = ?", {room102}), 1);
}

TEST_F(HouseholdChangeRaceTest, AFailedHouseholdUpdateLeavesNoChangeRow)
{
    // The trigger blocks updates of 业主表 but leaves inserts into 业主信息变更 possible, so the household
    // half alone makes the rename fail. PostgreSQL needs a separate function for this, while the
    // other dialect raises inside the trigger body.
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_rename BEFORE UPDATE ON 业主表 FOR EACH ROW EXECUTE FUNCTION refuse_update()");
    } else {
        exec("CREATE TRIGGER refuse_rename BEFORE UPDATE ON 业主表 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    HouseholdChangeRecord e;
    e.documentNo = "QB";
    e.changeDate = "2024-03-05";
    e.kind = "更名";
    e.name = "新名";
    EXPECT_THROW(RecordRename(db(), room101, household, e, RenameFromEntry(e, "1001", QDateTime(QDate(2024, 3, 5), QTime(9, 0)))), DbError);
    EXPECT_EQ(count("业主信息变更"), 0);
    EXPECT_EQ(db().scalar("SELECT 姓名 FROM 业主表 WHERE ZH_ID = ?", {household}).toString(), "王芳");
}
