// Eight workstations at once, each a copy of this test program with its own connection: eight new
// requests of one department saved together get eight numbers; eight presses of "处理" and "作废"
// on one approved request apply it once or void it with no standard changed.
#include "ChangeRequestFixture.h"
#include "TestCopies.h"

#include "charges/standard_changes/HouseholdStandardChanges.h"
#include "data/charges/HouseholdStandardData.h"
#include "data/receivables/AdjustmentData.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <iostream>
#include <set>
#include <string>

// The copy's part: TESMARO_CHANGE_REQUEST_WORKER holds "save ROOM", "process ID", "void ID",
// "adjust STANDARD ROOM HOUSEHOLD" (an increase of a standard of 80 shown from 2023-01-01) or
// "carry RECORD ROOM" (a new room record of item 01 carried into the household);
// skipped otherwise.
TEST(ChangeRequestRaceWorker, Run)
{
    // An unset variable gives an empty string, and splitting that gives one empty entry, so a
    // plain run of the test program skips here before any database is opened.
    const QStringList mode = qEnvironmentVariable("TESMARO_CHANGE_REQUEST_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by ChangeRequestRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_CHANGE_REQUEST_DB"), 30);
    db->setLockWait(60);
    // Said after the connection is open and its lock wait set, so the time a copy needs to start
    // up stays out of the race.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    // The copy blocks here until the parent has heard from all eight. If the parent's end of the
    // pipe closes first, getline fails and the assertion leaves the test with nothing written.
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    // The second word is a room, request, standard or room record key, depending on the mode.
    const qint64 key = mode.value(1).toLongLong();
    const QDate today(2024, 3, 20);
    try {
        if (mode[0] == QLatin1String("save")) {
            // The id stays unset, which makes this a new request that needs a number of its own.
            RequestToSave r;
            r.office = "07";
            r.itemCode = "01";
            r.title = "调价";
            r.reason = "并发";
            r.effectiveDate = QDate(2024, 4, 1);
            r.userName = "张敏";
            r.deptCode = "03";
            r.deptCategory = "01";
            r.today = today;
            LineToSave l;
            l.roomId = key;
            l.newAmount = Money::fromInteger(10);
            l.difference = Money::fromInteger(10);
            r.lines = {l};
            const SaveAnswer a = SaveRequest(*db, r);
            SayToParent(a.done ? "saved " + a.request->number : QStringLiteral("refused"));
        } else if (mode[0] == QLatin1String("adjust")) {
            HouseholdAdjustment a;
            a.standardId = key;
            a.shownDate = "2023-01-01";
            // What the workstation had on its screen: 80 from 2023-01-01, the row the test stores.
            // A copy that comes after another change still sends these old values and is expected
            // to be refused.
            a.shownStandard = a.shownAmount = Money::fromInteger(80);
            a.roomId = mode.value(2).toLongLong();
            a.householdId = mode.value(3).toLongLong();
            a.adjustmentKind = "增加";
            a.entry = {QDate(2024, 5, 1), Money::fromInteger(90), Money::fromInteger(90), "", 2, ""};
            SayToParent(AdjustHouseholdStandard(*db, a).done ? QStringLiteral("adjusted") : QStringLiteral("refused"));
        } else if (mode[0] == QLatin1String("carry")) {
            data::charges::RoomRecordCarry c;
            c.roomRecordId = key;
            c.roomId = mode.value(2).toLongLong();
            c.itemCode = "01";
            c.isNew = true;
            c.date = QDate(2024, 6, 1);
            c.standardAmount = c.amount = Money::fromInteger(95);
            c.today = today;
            const auto answer = data::charges::CarryRoomRecord(*db, c);
            SayToParent(answer.outcome == data::charges::CarryOutcome::Added ? QStringLiteral("carried")
                                                                             : QStringLiteral("refused"));
        } else {
            // A mode that is none of the others ends up as a void, so a mistyped mode would void
            // the request whose key it carries.
            const RequestAnswer a = mode[0] == QLatin1String("process") ? ProcessRequest(*db, key, "张敏", today)
                                                                        : VoidRequest(*db, key, "李四", today);
            // The answer is built from the mode: "process" gives "processed" and "void" gives
            // "voided", the words the tests count by.
            SayToParent(a.done ? mode[0] + "ed" : QStringLiteral("refused"));
        }
    } catch (const std::exception& e) {
        // The parent reads line by line, so line breaks inside the error text are folded into
        // spaces and the whole failure stays one line starting with "failed".
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

namespace {

using ChangeRequestRaceTest = ChangeRequestFixture;

// Runs the eight copies and returns their lines.
std::vector<QString> raceRun(const QString& connection, const std::vector<QString>& modes)
{
    std::vector<std::unique_ptr<QProcess>> copies;
    // Declared after the vector it refers to, so it runs before the vector is destroyed, also on
    // the early return below.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (const QString& mode : modes)
        copies.push_back(StartTestCopy("ChangeRequestRaceWorker.Run",
                                       {{"TESMARO_CHANGE_REQUEST_DB", connection}, {"TESMARO_CHANGE_REQUEST_WORKER", mode}}));
    // One limit of four minutes shared by all the waits below, not four minutes for each copy.
    const QDeadlineTimer deadline(240 * 1000);
    std::vector<QString> lines;
    // No copy gets its "go" before all have answered "ready"; otherwise the first could finish
    // before the last had connected. A copy that does not get ready ends the run with no lines,
    // and the counts in the tests then fail too.
    for (auto& c : copies) {
        const QString ready = NextCopyLine(*c, deadline);
        EXPECT_EQ(ready, "ready") << c->readAllStandardError().toStdString();
        if (ready != "ready") return lines;
    }
    for (auto& c : copies) {
        c->write("go\n");
        // No event loop runs here, so the bytes are pushed out by waiting for them.
        c->waitForBytesWritten(int(deadline.remainingTime()));
        c->closeWriteChannel();
    }
    for (auto& c : copies) {
        // Copies are read one after another, so the lines come in starting order and say nothing
        // about who won. An empty line ends a copy's output.
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline))
            lines.push_back(line);
        // waitForFinished returns false for a process that has already ended, hence the look at
        // the state first.
        EXPECT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
    }
    return lines;
}

TEST_F(ChangeRequestRaceTest, EightNewRequestsSavedAtOnceGetEightNumbers)
{
    const std::vector<QString> lines = raceRun(connectionString(), std::vector<QString>(8, "save " + QString::number(roomId)));
    std::set<QString> numbers;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith("saved ")) << line.toStdString();
        // Takes all after the first space: "saved 2024-03-000008" gives "2024-03-000008". The set
        // drops duplicates, so its size shows whether two copies got the same number.
        numbers.insert(line.section(' ', 1));
    }
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_EQ(count("签报情况表"), 8);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 8);
    // The numbers are zero-padded to one length, so the last as text is also the highest. Eight
    // different numbers ending in 8 leave no gap.
    EXPECT_EQ(*numbers.rbegin(), "2024-03-000008");
}

TEST_F(ChangeRequestRaceTest, EightPressesProcessOnceOrVoidWithNoStandardChanged)
{
    // Before the race there is one room row (101) and two household rows (101 and 102), the counts
    // that the voided branch expects to find again.
    addRoomStandard(roomId, "01", "80");
    addStandard(householdId, "01", "2023-01-01", "80");
    addStandard(household2, "01", "2023-01-01", "50");
    const SaveAnswer saved = approvedRequest({line(roomId, "80", "100", "20"), line(room2, "50", "60", "10"),
                                              line(room3, "0", "5", "5")});
    const QString id = QString::number(saved.request->id);
    std::vector<QString> modes(6, "process " + id);
    // Gives three process, one void, three process, one void, so a void starts among the process
    // presses and not just after them.
    modes.insert(modes.begin() + 3, "void " + id);
    modes.push_back("void " + id);
    std::map<QString, int> outcomes;
    // Counts by first word, so "failed" with its error text is still counted as "failed".
    for (const QString& line : raceRun(connectionString(), modes)) ++outcomes[line.section(' ', 0, 0)];
    EXPECT_EQ(outcomes["failed"], 0);
    // Either kind may win, as the system decides which copy runs first. What must hold is one
    // winner and seven refusals, none of them an error.
    EXPECT_EQ(outcomes["processed"] + outcomes["voided"], 1);
    EXPECT_EQ(outcomes["refused"], 7);

    const auto state = DeriveState(*RequestById(db(), saved.request->id));
    const int current = db().scalar("SELECT count(*) FROM WYZJ_TZ WHERE Histroy = 0").toInt();
    const int currentHouseholds = db().scalar("SELECT count(*) FROM WYDJ WHERE Histroy = 0").toInt();
    if (outcomes["processed"] == 1) {
        EXPECT_EQ(state, RequestState::Processed);
        // Rooms 101, 102 and 103 each have one current row carrying the request's number. Room 103
        // has no household, so the household table gets two.
        EXPECT_EQ(current, 3);
        EXPECT_EQ(currentHouseholds, 2);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ_TZ WHERE WENHAO = ?", {saved.request->number}).toInt(), 3);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE WenHao = ?", {saved.request->number}).toInt(), 2);
    } else {
        EXPECT_EQ(state, RequestState::Voided);
        EXPECT_EQ(count("WYZJ_TZ"), 1);
        EXPECT_EQ(current, 1);
        EXPECT_EQ(count("WYDJ"), 2);
        EXPECT_EQ(currentHouseholds, 2);
    }
}

TEST_F(ChangeRequestRaceTest, AdjustmentsProcessingAndCarryingLeaveOneCurrentStandard)
{
    addRoomStandard(roomId, "01", "80");
    const qint64 standard = addStandard(householdId, "01", "2023-01-01", "80");
    // Both requests are approved before the race and concern the same room, so their processing
    // competes for one household's standard.
    const SaveAnswer first = approvedRequest({line(roomId, "80", "100", "20")});
    const SaveAnswer second = approvedRequest({line(roomId, "80", "110", "30")});
    // Each call stores a further room record and returns its key, so the two carrying copies work
    // on different records.
    const auto record = [&] {
        data::receivables::RoomAdjustment r;
        r.roomId = roomId;
        r.itemCode = "01";
        r.date = "2024-06-01";
        r.amount = r.chargedAmount = Money::fromInteger(95);
        r.note = "新增";
        return QString::number(data::receivables::AddRoomRecord(db(), r));
    };
    const QString room = QString::number(roomId), household = QString::number(householdId);
    std::vector<QString> modes(4, "adjust " + QString::number(standard) + ' ' + room + ' ' + household);
    modes.push_back("process " + QString::number(first.request->id));
    modes.push_back("carry " + record() + ' ' + room);
    modes.push_back("process " + QString::number(second.request->id));
    modes.push_back("carry " + record() + ' ' + room);
    std::map<QString, int> outcomes;
    for (const QString& l : raceRun(connectionString(), modes)) ++outcomes[l.section(' ', 0, 0)];
    EXPECT_EQ(outcomes["failed"], 0);
    // All four adjustments start from the same shown 80, so one at most can fit. None does when a
    // processing or a carry has replaced that standard first.
    EXPECT_LE(outcomes["adjusted"], 1);
    EXPECT_EQ(outcomes["processed"], 2);
    EXPECT_EQ(outcomes["carried"], 2);
    // A NULL in Histroy counts as current too, so a row left without the mark would be caught.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ? AND DH = '01' AND (Histroy = 0 OR Histroy IS NULL)",
                          {householdId})
                  .toInt(),
              1);
    // The first row, the adjustment if one was done, two from processing and two from carrying: 5
    // or 6 rows, so no change overwrote another's row.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYDJ WHERE ZH_ID = ?", {householdId}).toInt(),
              1 + outcomes["adjusted"] + 2 + 2);
}

} // namespace
