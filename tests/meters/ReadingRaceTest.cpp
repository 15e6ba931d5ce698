// Eight workstations reading one office's month at once, each a copy of this test program with its
// own connection: round after round each fills the household grid of one building or of all,
// types the month's readings, saves and bills. Whatever the interleaving, every link has one
// record, every billed reading one receivable of its amount, and every household one surcharge row
// per item holding the sum of its readings' surcharges.
#include "ReadingFixture.h"
#include "TestCopies.h"

#include "data/meters/ReadingBilling.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <iostream>
#include <map>
#include <random>
#include <string>

using namespace data::meters;

namespace {

constexpr int kRaceHouseholds = 24;
const QString kRaceMonth = QStringLiteral("202405");

// The readings a clerk types for the grid's rows: the same for every workstation, so every save
// of a link stores the same record and billing meets it as saved.
std::vector<ReadingBillRow> raceTyped(const std::vector<HouseholdMeterRow>& rows)
{
    std::vector<ReadingBillRow> out;
    for (const HouseholdMeterRow& h : rows) {
        ReadingRecord r;
        r.id = h.saved ? h.saved->id : 0;
        r.link = h.link;
        r.household = h.household;
        r.meter = h.meter;
        r.lastReading = h.previousReading();
        r.reading = r.lastReading.value_or(Decimal()).plus(Decimal(10 + h.link % 13));
        r.consumption = r.reading->minus(r.lastReading.value_or(Decimal()));
        r.readOn = QStringLiteral("2024-05-03");
        r.multiplier = h.multiplier().value_or(Decimal());
        r.price = h.unitPrice().value_or(Decimal());
        r.subsidy = h.subsidy();
        r.item = h.item;
        if (h.chargesSurcharge) {
            r.surchargeRate = h.linkSurchargeRate.value_or(Decimal()).rescaled(2, Rounding::HalfAwayFromZero);
            r.surchargeItem = h.linkSurchargeItem;
        }
        const ReadingChargeResult charge = ReadingCharge({r.multiplier, *r.consumption, r.price, Decimal(), Decimal(),
                                                          r.subsidy.value_or(Money()), r.surchargeRate.value_or(Decimal())},
                                                         2);
        r.amount = charge.amount;
        if (h.chargesSurcharge) r.surcharge = charge.surcharge;
        out.push_back({r, h.saved && h.saved->billed.value_or(0) == 1});
    }
    return out;
}

void racePause(std::mt19937& random) { QThread::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random)); }

// One round: the grid of one building or of all, typed, saved and billed.
QString raceRound(Db& db, const std::vector<qint64>& buildings, int round, std::mt19937& random)
{
    const ReadingScope scope{QStringLiteral("01"), QStringLiteral("电表"), kRaceMonth,
                             round % 3 == 2 ? 0 : buildings[size_t(round % 2)]};
    try {
        std::vector<ReadingBillRow> rows = raceTyped(HouseholdMeterRows(db, scope));
        racePause(random);
        std::vector<ReadingRecord> records;
        for (const auto& r : rows) records.push_back(r.cells);
        const std::vector<qint64> ids = SaveReadings(db, scope, records, QStringLiteral("抄表员"));
        for (size_t i = 0; i < rows.size(); ++i) rows[i].cells.id = ids[i];
        racePause(random);
        const BillingResult billed = BillReadings(db, scope, rows, {}, 7);
        if (billed.unsavedRow) return QStringLiteral("unsaved");
        return QStringLiteral("billed %1").arg(billed.billed);
    } catch (const DbError& e) {
        return QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified();
    }
}

} // namespace

// The copy's part: TESMARO_READING_WORKER holds "ROUNDS SEED"; skipped otherwise.
TEST(ReadingRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_READING_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by ReadingRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_READING_DB"), 30);
    db->setLockWait(60);
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    std::vector<qint64> buildings;
    for (const Row& r : db->query(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 管理处 = '01' ORDER BY L_ID")))
        buildings.push_back(r.value(0).toLongLong());
    const int rounds = mode[0].toInt();
    std::mt19937 random(mode.value(1).toUInt());
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    for (int i = 0; i < rounds; ++i) SayToParent(raceRound(*db, buildings, i + int(random() % 3), random));
}

class ReadingRaceTest : public ReadingFixture {};

TEST_F(ReadingRaceTest, EightWorkstationsSavingAndBillingOneMonth)
{
    std::vector<qint64> households;
    int links = 0;
    {
        Transaction t(db());
        for (int n = 0; n < kRaceHouseholds; ++n) {
            households.push_back(addHousehold(n % 2 ? south_ : north_, QString::number(n / 2 + 1), QStringLiteral("户%1").arg(n)));
            // Every third household has a second meter; every other link a surcharge.
            for (int k = 0; k < (n % 3 == 0 ? 2 : 1); ++k) {
                const QString meter = QStringLiteral("R%1-%2").arg(n).arg(k);
                addMeter(meter, 2, "M", {}, "0002");
                Link l;
                l.initial = 100 + n;
                l.subsidy = n % 4 == 0 ? QVariant("1.5") : QVariant();
                l.surcharge = ++links % 2 == 0;
                l.rate = "0.0375";
                addLink(households.back(), meter, l);
            }
        }
        t.commit();
    }

    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("ReadingRaceWorker.Run", {{"TESMARO_READING_DB", connectionString()},
                                                                 {"TESMARO_READING_WORKER", QStringLiteral("6 %1").arg(7300 + i)}}));
    const QDeadlineTimer deadline(240 * 1000);
    for (auto& c : copies)
        ASSERT_EQ(NextCopyLine(*c, deadline), "ready")
            << CopyOutput(*c);
    for (auto& c : copies) {
        c->write("go\n");
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    std::map<QString, int> outcomes;
    int billed = 0;
    for (auto& c : copies) {
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            ++outcomes[line.section(' ', 0, 0)];
            if (line.startsWith("billed")) billed += line.section(' ', 1).toInt();
            EXPECT_FALSE(line.startsWith("failed")) << line.toStdString();
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0)
            << CopyOutput(*c);
    }
    for (const auto& [outcome, count] : outcomes) RecordProperty(outcome.toStdString(), count);
    EXPECT_EQ(outcomes["billed"], 48) << "every round saved and billed what it typed";

    // One record per link, every one billed into a receivable of its own holding its amount.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元抄表信息").toInt(), links);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 设置ID) FROM 单元抄表信息 WHERE 年月 = ?", {kRaceMonth}).toInt(), links);
    EXPECT_EQ(billed, links) << "each reading billed by one round only";
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE ZJ_LX = '061'").toInt(), links);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 单元抄表信息 s JOIN WYZJ w ON w.ZJ_ID = s.单据ID AND w.ZJ_LX = '061' "
                          "AND w.ZH_ID = s.ZH_ID AND w.ZJ_JE = s.应收 WHERE s.单据生成 = 1")
                  .toInt(),
              links);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 单据ID) FROM 单元抄表信息").toInt(), links);

    // One surcharge row per household and item, the sum of its readings' surcharges.
    std::map<qint64, Money> expected;
    for (const Row& r : db().query("SELECT ZH_ID, 附加金额 FROM 单元抄表信息 WHERE 附加收费项目 = '062'"))
        expected[r.value(0).toLongLong()] += *Money::fromVariant(r.value(1));
    QStringList sums, rows;
    for (const auto& [household, sum] : expected) sums << QStringLiteral("%1:%2").arg(household).arg(sum.format(2));
    for (const Row& r : db().query("SELECT ZH_ID, ZJ_JE FROM WYZJ WHERE ZJ_LX = '062' ORDER BY ZH_ID, ZJ_ID"))
        rows << r.text(0) + ':' + Money::fromVariant(r.value(1))->format(2);
    EXPECT_FALSE(sums.isEmpty());
    EXPECT_EQ(rows.join(' ').toStdString(), sums.join(' ').toStdString());
}
