// Several workstations at once, each a copy of this test program with its own connection:
// eight confirm one order from one reply, eight generate orders from overlapping candidates.
#include "BankDebitFixture.h"
#include "TestCopies.h"

#include <QScopeGuard>
#include <QSet>
#include <iostream>
#include <string>

using namespace bankdebit;

namespace {

// Races separate processes: race() starts eight copies of the test program, and each runs
// BankDebitRaceWorker with its task in environment variables. A copy reads its lines or
// candidates, reports ready and waits on standard input, and once all are ready the parent sends
// go to each. The copies then confirm or create nearly at once and send back one answer, which the
// parent compares with the database. fillPool has to run before race(), because the copies read
// the data before they wait.
constexpr int kDebitRaceCopies = 8;
// The windows of four begin at indexes 0 to 7, so the last one covers 7 to 10 and twelve
// households fill them all.
constexpr int kDebitRaceHouseholds = 12;

// Called after the reading is done, which keeps start-up time out of the race. Closed input or
// another word ends the copy with code 3, so it does not wait for a parent that has gone, and the
// parent's exit code check notices.
void debitWaitForGo()
{
    SayToParent("ready");
    std::string go;
    if (!std::getline(std::cin, go) || go != "go") std::exit(3);
}

// The copy's part: TESMARO_DEBIT_WORKER holds "confirm ORDER USER" or "create FIRST USER"; skipped otherwise.
TEST(BankDebitRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_DEBIT_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by BankDebitRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_DEBIT_DB"), 30);
    // Eight copies queue for the same rows, so the wait is long enough that queuing is not
    // mistaken for a failure.
    db->setLockWait(60);
    if (mode[0] == QLatin1String("confirm")) {
        const qint64 order = mode[1].toLongLong();
        std::vector<LineResult> results;
        for (const DebitLine& l : LinesOfOrder(*db, order)) results.push_back({l.id, true, QString()});
        debitWaitForGo();
        // The user, U0 to U7, is stored as the confirmer and shows afterwards which copy won.
        const auto outcome = ConfirmDebitOrder(*db, order, results, {mode[2], mode[2], "2024-05-20 10:00:00", "2024-05-20"});
        SayToParent(std::holds_alternative<ConfirmedOrder>(outcome) ? "confirmed" : "stale");
        return;
    }
    // Candidates of a window of households, overlapping the next copies' windows.
    const int first = mode[1].toInt();
    NewDebitOrder o;
    o.office = "01";
    o.estateEntry = "01 阳光花园";
    o.month = "202405";
    o.firstMonth = "202401";
    o.lastMonth = "202405";
    o.itemCodes = {"101"};
    const auto details = IndexHouseholdDetails(BuildHouseholdDetails(HouseholdRoomsOfEstate(*db, "01")));
    CandidateLines all = BuildDebitLines(DebitCandidates(*db, "01", o.itemCodes, o.firstMonth, o.lastMonth), details);
    // With first = 3 the window is 3 to 6 and shares three households with the next copy's 4 to 7.
    // The second condition ends it early when there are fewer lines.
    for (int i = first; i < first + 4 && i < int(all.lines.size()); ++i) {
        o.lines.push_back(all.lines[size_t(i)]);
        o.total += all.lines[size_t(i)].total;
    }
    o.userId = mode[2];
    o.now = "2024-05-06 10:00:00";
    debitWaitForGo();
    const auto outcome = CreateDebitOrder(*db, o);
    if (const auto* created = std::get_if<CreatedOrder>(&outcome)) SayToParent("created " + QString::number(created->id));
    else SayToParent("taken");
}

class BankDebitRaceTest : public BankDebitFixture {
protected:
    void fillPool()
    {
        // The commit must come before race(), because the copies use their own connections and see
        // committed rows only.
        Transaction t(db());
        for (int h = 0; h < kDebitRaceHouseholds; ++h) {
            const qint64 id = household(QStringLiteral("户%1").arg(h), QStringLiteral("%1").arg(101 + h));
            receivable(id, "101", "202401", "60");
            receivable(id, "101", "202402", "61.5");
        }
        t.commit();
    }
    // Starts the copies, lets them go at once and returns each one's answer.
    QStringList race(const std::function<QString(int)>& modeOf)
    {
        std::vector<std::unique_ptr<QProcess>> copies;
        // Runs on the early return too, so no copy is left waiting for go. Declared after copies,
        // it acts before that vector is destroyed.
        const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
        // One limit of 180 seconds for the whole race, shared by all the waits below.
        const QDeadlineTimer deadline(180 * 1000);
        for (int i = 0; i < kDebitRaceCopies; ++i)
            copies.push_back(StartTestCopy("BankDebitRaceWorker.Run",
                                           {{"TESMARO_DEBIT_DB", connectionString()}, {"TESMARO_DEBIT_WORKER", modeOf(i)}}));
        // All copies must be ready before the first go is sent; otherwise an early one could
        // finish while others are still reading.
        for (auto& c : copies) {
            const QString line = NextCopyLine(*c, deadline);
            if (line != "ready") {
                ADD_FAILURE() << c->readAllStandardError().toStdString();
                return {};
            }
        }
        for (auto& c : copies) {
            c->write("go\n");
            c->waitForBytesWritten(int(deadline.remainingTime()));
            c->closeWriteChannel();
        }
        QStringList answers;
        // Read in starting order, so answers[i] belongs to copy i whichever finished first.
        for (auto& c : copies) {
            answers << NextCopyLine(*c, deadline);
            c->waitForFinished(int(deadline.remainingTime()));
            EXPECT_EQ(c->exitCode(), 0) << c->readAllStandardError().toStdString();
        }
        return answers;
    }
};

TEST_F(BankDebitRaceTest, EightConfirmingOneOrderLandOnce)
{
    fillPool();
    const qint64 order = create(newOrder("202405", {"101"})).id;
    exportOrder(order);
    const QStringList answers = race([&](int i) { return QStringLiteral("confirm %1 U%2").arg(order).arg(i); });
    // race() returns an empty list when a copy fails to start, so the size is checked before the
    // answers are counted.
    ASSERT_EQ(answers.size(), kDebitRaceCopies);
    EXPECT_EQ(answers.count("confirmed"), 1) << answers.join(',').toStdString();
    EXPECT_EQ(answers.count("stale"), kDebitRaceCopies - 1);
    const QString confirmer = value("SELECT 确认人 FROM 业主银行扣缴单 WHERE 扣缴ID = ?", {order}).toString();
    // Twelve households with two receivables each make 24, all under the one recorded confirmer; a
    // smaller count would mean that another copy had written payments too.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND 收款人ID = ?", {confirmer}).toInt(), 2 * kDebitRaceHouseholds);
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL").toInt(), 0);
}

TEST_F(BankDebitRaceTest, EightGeneratingFromOverlappingCandidatesNeverShareAReceivableOrANumber)
{
    fillPool();
    const QStringList answers = race([](int i) { return QStringLiteral("create %1 U%2").arg(i).arg(i); });
    ASSERT_EQ(answers.size(), kDebitRaceCopies);
    // These answers carry the order id, as in "created 5", so they are matched by part, while
    // "taken" is compared whole.
    const int created = int(answers.filter("created").size());
    // How many copies succeed depends on timing, since a window that loses one receivable is
    // refused as a whole. At least one must get through.
    EXPECT_GE(created, 1);
    EXPECT_EQ(created + answers.count("taken"), kDebitRaceCopies);
    EXPECT_EQ(value("SELECT count(*) FROM 业主银行扣缴单").toInt(), created);
    EXPECT_EQ(value("SELECT count(DISTINCT 扣缴单编号) FROM 业主银行扣缴单").toInt(), created);
    EXPECT_EQ(value("SELECT count(DISTINCT 流水号) FROM 业主银行扣缴单").toInt(), created);
    // Each receivable in at most one line, and held by the line that lists it.
    QSet<qint64> listed;
    for (const Row& r : db().query("SELECT 扣缴清单ID, ZJID FROM 业主银行扣缴单清单")) {
        const std::vector<qint64> ids = ParseIdList(r.text("ZJID")).value();
        for (qint64 id : ids) {
            EXPECT_FALSE(listed.contains(id)) << id;
            listed.insert(id);
            EXPECT_EQ(value("SELECT 扣缴清单ID FROM WYZJ WHERE ZJ_ID = ?", {id}).toLongLong(), r.toLongLong("扣缴清单ID"));
        }
    }
    // The reverse check: as many receivables are held as are listed, so a refused order has left
    // no hold behind.
    EXPECT_EQ(value("SELECT count(*) FROM WYZJ WHERE 扣缴清单ID IS NOT NULL").toInt(), listed.size());
}

} // namespace
