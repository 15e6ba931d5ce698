// Eight workstations on one office's allocations at once, each a copy of this test program with
// its own connection: four save records, two bill the same five records, two pay the households'
// open rows; once on the apartment elevator kind, once on the shop and estate kinds mixed. Numbers stay distinct, each record is billed once with every share landing exactly
// once, and no share is added to a row after it was paid.
#include "AllocationFixture.h"
#include "TestCopies.h"

#include "data/receivables/ReceivablePayment.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <iostream>
#include <map>
#include <random>
#include <set>

using namespace allocation;

namespace {

// Even, so the payers' split by ZH_ID parity can give both halves work.
constexpr int kAllocRaceHouseholds = 10;
const QString kAllocRaceMonth = QStringLiteral("202605");

// Processes cannot share a reference to a kind, so an index travels between them as text. Any
// index other than 1 or 2 means the elevator kind.
const AllocationKind& allocRaceKind(int k)
{
    return k == 1 ? ShopElevatorAllocation() : k == 2 ? EstateAllocation() : ElevatorAllocation();
}
// A record as the workers pass it: the kind's index, ":", its number.
QString allocRaceRecord(int k, const QString& number) { return QString::number(k) + u':' + number; }

// One line per household in the database, so every record touches the same receivables and the
// billing copies collide with the payers.
std::vector<AllocationLine> allocRaceLines(Db& db, int salt)
{
    std::vector<AllocationLine> out;
    for (const Row& r : db.query("SELECT Y.ZH_ID, Y.S_ID, S.室 FROM 业主表 Y JOIN 室表 S ON S.S_ID = Y.S_ID ORDER BY Y.ZH_ID")) {
        AllocationLine l;
        l.room = r.text("室");
        l.roomId = r.toLongLong("S_ID");
        l.householdId = r.toLongLong("ZH_ID");
        // Amounts vary by household and salt, which makes a share that is lost or added twice show
        // in the sums. ZH_ID 5 with salt 4 gives 9 % 7 = 2, hence raw 10200.
        l.amount = Money::fromRaw(10000 + 100 * ((r.toLongLong("ZH_ID") + salt) % 7));
        // All kinds bill under item 071, so shop and estate shares land in the same rows as
        // elevator shares, and the parent can sum a single ZJ_LX.
        l.item = "071 电梯电费";
        l.nature = "04";
        out.push_back(std::move(l));
    }
    return out;
}

AllocationHeader allocRaceHeader()
{
    AllocationHeader h;
    h.office = "01";
    h.month = kAllocRaceMonth;
    h.precision = "分";
    return h;
}

// Up to 3 milliseconds, so the copies do not run in lockstep.
void allocRacePause(std::mt19937& random) { QThread::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random)); }

} // namespace

// The copy's part: TESMARO_ALLOC_WORKER holds "ROLE SEED" (save, bill, pay); skipped otherwise.
TEST(AllocationRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_ALLOC_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by AllocationRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_ALLOC_DB"), 30);
    db->setLockWait(60);
    // Applies to SQLite alone: fewer disk syncs for the many small commits. It does not change how
    // transactions see each other.
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    std::mt19937 random(mode.value(1).toUInt());
    // Entries look like "1:NUMBER", separated by blanks; the kinds arrive separately, separated by
    // commas.
    const QStringList records = qEnvironmentVariable("TESMARO_ALLOC_RECORDS").split(' ');
    QList<int> kinds;
    for (const QString& k : qEnvironmentVariable("TESMARO_ALLOC_KINDS").split(',')) kinds << k.toInt();
    SayToParent(QStringLiteral("ready"));
    std::string go;
    // Blocks here until the parent has seen "ready" from all copies.
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    const QString role = mode[0];
    for (int round = 0; round < 5; ++round) {
        allocRacePause(random);
        try {
            if (role == "save") {
                // With several kinds each save picks one at random, so the savers meet on
                // different header tables as well as on the same one.
                const int k = kinds.value(int(random() % kinds.size()));
                SayToParent("saved " + allocRaceRecord(k, SaveAllocation(*db, allocRaceKind(k), allocRaceHeader(),
                                                                         allocRaceLines(*db, int(random() % 7)))));
            } else if (role == "bill") {
                // Round n bills record n. Both billing copies walk the five records in the same
                // order, so each record is claimed twice and one claim has to be refused.
                const QString record = records.value(round);
                const AllocationBilling b =
                    BillAllocation(*db, allocRaceKind(record.section(u':', 0, 0).toInt()), record.section(u':', 1), "04");
                // Losing the claim is a normal outcome; the parent counts the "billed" lines and
                // ignores "refused".
                SayToParent((b.kind == AllocationBilling::Done ? "billed " : "refused ") + record);
            } else {
                // Pays the open rows as read; refused when any changed meanwhile, then tried again.
                for (int attempt = 0; attempt < 20; ++attempt) {
                    // Built anew for each attempt, as amounts read earlier may be out of date.
                    std::vector<data::receivables::ReceivablePayment> pay;
                    // Rounds 0, 2 and 4 take households with an even ZH_ID, rounds 1 and 3 the odd
                    // ones. Both payers therefore go for the same rows in the same round, if their
                    // timing matches.
                    for (const Row& r : db->query("SELECT ZJ_ID, ZJ_JE FROM WYZJ WHERE ZJ_LX = '071' AND ZJ_SKRQ IS NULL "
                                                  "AND ZH_ID % 2 = ? ORDER BY ZJ_ID",
                                                  {round % 2})) {
                        data::receivables::ReceivablePayment& p = pay.emplace_back();
                        p.id = r.toLongLong("ZJ_ID");
                        p.amount = *Money::fromVariant(r.value("ZJ_JE"));
                        p.paidAt = QStringLiteral("2026-05-20 10:00:00");
                        p.paymentMethod = QStringLiteral("现金");
                        p.updated = QStringLiteral("2026-05-20 10:00:00");
                    }
                    // Begins after the read on purpose: a share may be billed into a row between
                    // the two, and PayReceivables has to notice from the amount passed in. A
                    // non-empty result means refused rows; the continue then drops the transaction
                    // without a commit, so no part of the batch is kept.
                    Transaction t(*db);
                    if (!data::receivables::PayReceivables(*db, pay).empty()) continue;
                    t.commit();
                    // Four decimal places let the parent compare the amount exactly, and printing
                    // after the commit keeps refused attempts out of the list.
                    for (const auto& p : pay) SayToParent(QStringLiteral("paid %1 %2").arg(p.id).arg(p.amount.format(4)));
                    break;
                }
            }
        } catch (const DbError& e) {
            // simplified() folds line breaks into blanks, because the parent reads one message per
            // line.
            SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
        }
    }
}

class AllocationRaceTest : public AllocationFixture {
protected:
    // The whole scenario for the given kind indexes: prepare, start, release, collect, then
    // compare the printed lines with the tables.
    void race(const QList<int>& kinds);
};

TEST_F(AllocationRaceTest, EightWorkstationsSavingBillingAndPaying) { race({0}); }

TEST_F(AllocationRaceTest, EightWorkstationsOnShopAndEstateRecords) { race({1, 2}); }

void AllocationRaceTest::race(const QList<int>& kinds)
{
    QStringList records;
    Money before;
    {
        // Rooms and open rows are committed before anything else connects.
        Transaction t(db());
        for (int n = 0; n < kAllocRaceHouseholds; ++n) {
            const qint64 room = addRoom(QStringLiteral("%1").arg(101 + n), 50, "1", 1, QStringLiteral("户%1").arg(n));
            // The ten rows start at 20 to 29, so before ends at 245.
            const Money open = Money::fromInteger(20 + n);
            db().exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '071', ?, ?)",
                      {householdOf(room), kAllocRaceMonth, open.toVariant()});
            before += open;
        }
        t.commit();
    }
    for (int i = 0; i < 5; ++i) {
        // Kinds take turns: {1, 2} gives the five records kinds 1, 2, 1, 2, 1.
        const int k = kinds[i % kinds.size()];
        records << allocRaceRecord(k, SaveAllocation(db(), allocRaceKind(k), allocRaceHeader(), allocRaceLines(db(), i)));
    }
    QStringList kindList;
    for (int k : kinds) kindList << QString::number(k);

    std::vector<std::unique_ptr<QProcess>> copies;
    // An ASSERT returns from the function at once; this guard then stops copies still running. It
    // is declared after copies so that it runs while the vector still exists.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    const char* roles[] = {"save", "save", "save", "save", "bill", "bill", "pay", "pay"};
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("AllocationRaceWorker.Run",
                                       {{"TESMARO_ALLOC_DB", connectionString()},
                                        {"TESMARO_ALLOC_RECORDS", records.join(' ')},
                                        {"TESMARO_ALLOC_KINDS", kindList.join(',')},
                                        {"TESMARO_ALLOC_WORKER", QStringLiteral("%1 %2").arg(roles[i]).arg(4100 + i)}}));
    // One limit of 240 seconds for the whole run, shared by every wait below, not granted to each
    // copy.
    const QDeadlineTimer deadline(240 * 1000);
    // All must be ready before the first "go" is written, or early copies would finish work
    // without competition.
    for (auto& c : copies)
        ASSERT_EQ(NextCopyLine(*c, deadline), "ready")
            << CopyOutput(*c);
    for (auto& c : copies) {
        c->write("go\n");
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    std::set<QString> saved;
    std::map<QString, int> billed;
    std::map<qint64, Money> paid;
    int saves = 0;
    for (auto& c : copies) {
        // An empty line means the copy has no more to say. The copies are drained one after the
        // other while the rest keep running.
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            EXPECT_FALSE(line.startsWith("failed")) << line.toStdString();
            if (line.startsWith("saved ")) {
                ++saves;
                saved.insert(line.section(' ', 1));
            } else if (line.startsWith("billed ")) {
                ++billed[line.section(' ', 1)];
            } else if (line.startsWith("paid ")) {
                // "paid 12 20.0000" gives id 12 and the amount 20.0000.
                paid[line.section(' ', 1, 1).toLongLong()] = *Money::parse(line.section(' ', 2));
            }
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0)
            << CopyOutput(*c);
    }
    // Four savers with five rounds each.
    EXPECT_EQ(saves, 20);
    EXPECT_EQ(saved.size(), 20u) << "every save its own number";
    int stored = 0;
    for (int k : kinds) {
        const AllocationKind& kind = allocRaceKind(k);
        stored += count(kind.headerTable);
        EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 流水号) FROM " + kind.headerTable).toInt(), count(kind.headerTable));
    }
    // The five records prepared above plus the 20 saved in the race.
    EXPECT_EQ(stored, 25);
    Money lines;
    for (const QString& r : records) {
        const AllocationKind& kind = allocRaceKind(r.section(u':', 0, 0).toInt());
        const QString number = r.section(u':', 1);
        // Exactly one of the two billing copies may have won the record.
        EXPECT_EQ(billed[r], 1) << r.toStdString();
        EXPECT_TRUE(ReadAllocation(db(), kind, number)->billed);
        // Each line was built with a household, so billing must have linked all of them to a
        // receivable.
        EXPECT_EQ(count(kind.detailTable, "记录编号 = ? AND ZJ_ID IS NULL", {number}), 0);
        // Every billed line landed once: the item's rows grew by exactly the billed lines.
        for (const AllocationLine& l : AllocationLines(db(), kind, number)) lines += l.amount;
    }
    Money rows;
    for (const Row& r : db().query("SELECT ZJ_JE FROM WYZJ WHERE ZJ_LX = '071'")) rows += *Money::fromVariant(r.value(0));
    // Records saved during the race are not among those billed, so their lines must not show up
    // here. A lost update or a share added twice would break the equation.
    EXPECT_EQ(rows, before + lines);
    // A paid row holds what was paid: no share reached it afterwards.
    EXPECT_FALSE(paid.empty());
    // Billing into a paid row would raise its amount above what the payer reported.
    for (const auto& [id, amount] : paid)
        EXPECT_EQ(*Money::fromVariant(db().scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {id})), amount) << id;
}
