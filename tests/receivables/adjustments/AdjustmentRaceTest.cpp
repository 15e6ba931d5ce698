// Front-desk postings and adjustment edits at once on the same receivables, each workstation a copy
// of this test program with its own connection: four copies pay open rows on receipts, four
// re-amount, save, delete and date the rows they listed a moment before. Whatever interleaving
// happens, no row is paid twice, a paid row keeps the amount its posting selected, and no row a
// receipt paid is gone.
#include "DbFixture.h"
#include "TestCopies.h"
#include "TestReceivableRows.h"

#include "data/receivables/ReceivableAdjustment.h"
#include "data/receivables/ReceivableData.h"
#include "data/receivables/ReceivablePayment.h"
#include "platform/db/Db.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <iostream>
#include <map>
#include <random>
#include <string>

using namespace data::receivables;

namespace {

constexpr int kRaceOwners = 20;
constexpr int kRaceRowsEach = 12;
const QString kRacePaidAt = QStringLiteral("2026-03-10 09:00:00");

// The rows of owner `n` (0 …): a household, or a rented or an owned parking space.
QString raceOwnerCondition(bool parking, int n)
{
    if (!parking) return QStringLiteral("ZH_ID = %1").arg(n + 1);
    return n % 2 ? QStringLiteral("CW_ID = %1").arg(n + 1) : QStringLiteral("DJ_ID = %1").arg(n + 1);
}

// The owner's open rows as a screen lists them, oldest first.
std::vector<ReceivableState> raceOpenRows(Db& db, bool parking, int owner)
{
    std::vector<ReceivableState> rows;
    for (const Row& r : db.query(QStringLiteral("SELECT %1 FROM WYZJ WHERE %2 AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL "
                                                "AND ZJ_JZRQ IS NULL ORDER BY ZJ_ID")
                                     .arg(ReceivableStateColumns("WYZJ"), raceOwnerCondition(parking, owner))))
        rows.push_back(ReceivableStateFromRow(r));
    return rows;
}

void racePause(std::mt19937& random) { QThread::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random)); }

// Pays up to three of the owner's first open rows on a receipt of its own.
QString racePost(Db& db, bool parking, int owner, const QString& receipt, std::mt19937& random)
{
    const std::vector<ReceivableState> open = raceOpenRows(db, parking, owner);
    if (open.empty()) return QStringLiteral("none");
    racePause(random);
    const int take = std::uniform_int_distribution<int>(1, std::min(3, int(open.size())))(random);
    std::vector<ReceivablePayment> payments;
    QStringList paid;
    for (int i = 0; i < take; ++i) {
        const ReceivableState& s = open[size_t(i)];
        ReceivablePayment p;
        p.id = s.id;
        p.amount = s.amount.value_or(Money());
        p.paidAt = kRacePaidAt;
        p.paymentMethod = QStringLiteral("现金");
        p.payee = QStringLiteral("张敏");
        p.invoiceNumber = receipt;
        p.receiptIntake = QStringLiteral("R1");
        p.updated = kRacePaidAt;
        p.income = p.amount;
        payments.push_back(p);
        paid << QStringLiteral("%1:%2").arg(s.id).arg(p.amount.format(4));
    }
    Transaction t(db);
    if (!PayReceivables(db, payments).empty()) return QStringLiteral("taken");
    IssueReceiptOfReceivables(db, QStringLiteral("R1"), receipt);
    t.commit();
    return QStringLiteral("posted %1 %2").arg(receipt, paid.join(','));
}

// One edit of rows of the owner listed a moment before.
QString raceEdit(Db& db, bool parking, int owner, std::mt19937& random)
{
    const std::vector<ReceivableState> open = raceOpenRows(db, parking, owner);
    if (open.empty()) return QStringLiteral("none");
    racePause(random);
    // The rows the postings take first.
    std::vector<ReceivableState> marked;
    for (size_t i = 0; i < open.size() && i < 4; ++i)
        if (random() % 2) marked.push_back(open[i]);
    if (marked.empty()) marked.push_back(open.front());
    const ReceivableState& one = marked.front();
    const Money amount = Money::fromRaw(std::uniform_int_distribution<qint64>(1, 5000000)(random));
    AdjustmentOutcome out;
    const int what = int(random() % 4);
    if (what == 0) {
        out = parking ? SetPaymentDates(db, marked, random() % 2 ? QString() : QStringLiteral("2026-03-11"), {})
                      : SetAmounts(db, marked, amount, {});
    } else if (what == 1) {
        out = DeleteReceivable(db, one, parking ? DeleteGuards{std::nullopt, false, true} : DeleteGuards{"D1", true, false});
    } else {
        ReceivablePanel p;
        p.month = one.month;
        p.typeAmount(amount.format(4));
        p.nature = QStringLiteral("01");
        if (what == 3) p.paidAt = QStringLiteral("2026-03-12");   // paid without a receipt
        out = SaveReceivable(db, one, p, parking ? PayeeColumn::UserName : PayeeColumn::UserId,
                             {QStringLiteral("1002"), QStringLiteral("王"), QDate(2026, 3, 15)});
    }
    switch (out.kind) {
    case AdjustmentOutcome::Done: return QStringLiteral("done");
    case AdjustmentOutcome::Changed: return QStringLiteral("changed");
    case AdjustmentOutcome::Refused: return QStringLiteral("refused");
    default: return QStringLiteral("failed");
    }
}

// Corrects the amount of every row of the household listed a moment before, paid ones included:
// only the rows still open take it.
QString raceCorrect(Db& db, int owner, std::mt19937& random)
{
    std::vector<qint64> ids;
    for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID FROM WYZJ WHERE %1 ORDER BY ZJ_ID").arg(raceOwnerCondition(false, owner))))
        ids.push_back(r.toLongLong("ZJ_ID"));
    racePause(random);
    const Money amount = Money::fromRaw(std::uniform_int_distribution<qint64>(1, 5000000)(random));
    return QStringLiteral("corrected %1").arg(CorrectAmounts(db, ids, amount).size());
}

} // namespace

// The copy's part: TESMARO_ADJUSTMENT_WORKER holds "post|edit|correct household|parking ROUNDS SEED";
// skipped otherwise.
TEST(AdjustmentRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_ADJUSTMENT_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by AdjustmentRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_ADJUSTMENT_DB"), 30);
    db->setLockWait(60);
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const bool post = mode[0] == QLatin1String("post");
    const bool parking = mode.value(1) == QLatin1String("parking");
    const int rounds = mode.value(2).toInt();
    const unsigned seed = mode.value(3).toUInt();
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    std::mt19937 random(seed);
    for (int i = 0; i < rounds; ++i) {
        const int owner = std::uniform_int_distribution<int>(0, kRaceOwners - 1)(random);
        SayToParent(post ? racePost(*db, parking, owner, QStringLiteral("%1-%2").arg(seed).arg(i), random)
                    : mode[0] == QLatin1String("correct") ? raceCorrect(*db, owner, random)
                                                          : raceEdit(*db, parking, owner, random));
    }
}

namespace {

class AdjustmentRaceTest : public DbFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Four copies post, four run `otherMode`; then every posted row must be as its posting left it.
    void race(bool parking, const QString& otherMode);
};

TEST_P(AdjustmentRaceTest, PostingsAndEditsAtOnceNeverBothLandOnARow) { race(GetParam(), QStringLiteral("edit")); }

class AmountCorrectionRaceTest : public AdjustmentRaceTest {};

TEST_F(AmountCorrectionRaceTest, PostingsAndCorrectionsLeaveEveryPaidRowAtItsSelectedAmount)
{
    race(false, QStringLiteral("correct"));
}

void AdjustmentRaceTest::race(bool parking, const QString& otherMode)
{
    {
        Transaction t(db());
        for (int n = 0; n < kRaceOwners; ++n) {
            const QString owner = raceOwnerCondition(parking, n).section(' ', 0, 0);
            for (int m = 1; m <= kRaceRowsEach; ++m)
                exec(QStringLiteral("INSERT INTO WYZJ (%1, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (?, '001', ?, ?)").arg(owner),
                     {n + 1, QStringLiteral("2026%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("%1.3333").arg(10 + m)});
        }
        t.commit();
    }
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    const QString kind = parking ? QStringLiteral("parking") : QStringLiteral("household");
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("AdjustmentRaceWorker.Run",
                                       {{"TESMARO_ADJUSTMENT_DB", connectionString()},
                                        {"TESMARO_ADJUSTMENT_WORKER",
                                         QStringLiteral("%1 %2 40 %3").arg(i < 4 ? QStringLiteral("post") : otherMode, kind).arg(9100 + i)}}));
    const QDeadlineTimer deadline(240 * 1000);
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }

    std::map<QString, int> outcomes;
    std::map<qint64, std::pair<QString, QString>> paid;   // id → receipt, amount selected
    for (auto& c : copies) {
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            const QStringList words = line.split(' ');
            ++outcomes[words[0]];
            if (words[0] != "posted") continue;
            for (const QString& item : words.value(2).split(',')) {
                const qint64 id = item.section(':', 0, 0).toLongLong();
                EXPECT_FALSE(paid.count(id)) << "receivable " << id << " paid twice";
                paid[id] = {words[1], item.section(':', 1)};
            }
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0)
            << CopyOutput(*c);
    }
    for (const auto& [outcome, count] : outcomes) RecordProperty(outcome.toStdString(), count);
    EXPECT_GT(outcomes["posted"], 10);
    EXPECT_EQ(outcomes["failed"], 0);

    // Every posted row is there, paid as its posting paid it and of the amount it selected.
    for (const auto& [id, posting] : paid) {
        const auto row = db().queryOne("SELECT ZJ_JE, 收入, ZJ_SKRQ, 发票号码, 收款人 FROM WYZJ WHERE ZJ_ID = ?", {id});
        ASSERT_TRUE(row) << "receivable " << id << " of receipt " << posting.first.toStdString() << " is gone";
        const Money selected = *Money::parse(posting.second);
        EXPECT_EQ(Money::fromVariant(row->value("ZJ_JE")), selected) << id;
        EXPECT_EQ(Money::fromVariant(row->value("收入")), selected) << id;
        EXPECT_EQ(row->text("发票号码"), posting.first) << id;
        EXPECT_EQ(row->text("ZJ_SKRQ"), kRacePaidAt) << id;
        EXPECT_EQ(row->text("收款人"), "张敏") << id;
    }
    // No other row carries a receipt.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 IS NOT NULL").toInt(), int(paid.size()));
}

INSTANTIATE_TEST_SUITE_P(HouseholdsAndSpaces, AdjustmentRaceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ParkingSpaces" : "Households"; });

} // namespace
