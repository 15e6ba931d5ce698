// Eight workstations at the move-in receivables of ten households, each a copy of this test
// program with its own connection: four store and delete the rows as the pricing window does, four
// post them at the front desk. Whatever the interleaving, a posted row keeps the amount it was
// posted with and is never deleted; and of eight workstations adding one list code, one succeeds.
#include "ReceivablesFixture.h"
#include "TestCopies.h"

#include "charges/movein_charges/MoveInListData.h"
#include "data/receivables/MoveInReceivables.h"
#include "data/receivables/ReceivablePayment.h"

#include <QScopeGuard>
#include <QThread>
#include <iostream>
#include <map>
#include <random>
#include <string>

using namespace data::receivables;

namespace {

void moveInPause(std::mt19937& random) { QThread::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random)); }

// One round of a pricing window: the household's rows read, the open ones raised by one and a new
// row added, stored; now and then an open row deleted.
QString storeRound(Db& db, qint64 household, std::mt19937& random)
{
    std::vector<MoveInReceivableRow> rows;
    for (const MoveInReceivable& m : MoveInReceivablesOf(db, household))
        if (!m.paid()) rows.push_back({m.id, m.item, std::nullopt, std::nullopt, m.amount.value_or(Money()) + Money::fromInteger(1), "收据"});
    rows.push_back({0, QStringLiteral("401"), std::nullopt, std::nullopt, Money::fromInteger(10), "收据"});
    moveInPause(random);
    if (!rows.empty() && random() % 3 == 0 && rows.front().id != 0)
        return DeleteMoveInReceivable(db, rows.front().id) ? QStringLiteral("deleted") : QStringLiteral("refused");
    return StoreMoveInReceivables(db, household, QStringLiteral("202603"), rows).taken.empty() ? QStringLiteral("stored")
                                                                                                : QStringLiteral("refused");
}

// One round of the front desk: the household's open rows read, then posted as read.
QString payRound(Db& db, qint64 household, std::mt19937& random)
{
    std::vector<ReceivablePayment> payments;
    for (const MoveInReceivable& m : MoveInReceivablesOf(db, household))
        if (!m.paid() && m.invoiceNumber.isEmpty()) {
            ReceivablePayment& pay = payments.emplace_back();
            pay.id = m.id;
            pay.amount = m.amount.value_or(Money());
            pay.paidAt = QStringLiteral("2026-03-15 10:00:00");
        }
    if (payments.empty()) return QStringLiteral("none");
    payments.resize(1 + random() % payments.size());
    moveInPause(random);
    Transaction t(db);
    if (!PayReceivables(db, payments).empty()) return QStringLiteral("refused");
    t.commit();
    QStringList paid;
    for (const ReceivablePayment& p : payments) paid << QStringLiteral("%1=%2").arg(p.id).arg(p.amount.toString());
    return QStringLiteral("paid ") + paid.join(' ');
}

} // namespace

// The copy's part: TESMARO_MOVEIN_WORKER holds "ROLE ROUNDS SEED"; skipped otherwise.
TEST(MoveInRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_MOVEIN_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by MoveInRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_MOVEIN_DB"), 30);
    db->setLockWait(60);
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    std::vector<qint64> households;
    for (const Row& r : db->query(QStringLiteral("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID"))) households.push_back(r.toLongLong("ZH_ID"));
    const bool payer = mode[0] == "pay";
    const int rounds = mode.value(1).toInt();
    std::mt19937 random(mode.value(2).toUInt());
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    SayToParent(movein::AddMoveInList(*db, {0, QStringLiteral("01"), QStringLiteral("RACE"), QStringLiteral("并发")})
                    ? QStringLiteral("list")
                    : QStringLiteral("nolist"));
    for (int i = 0; i < rounds; ++i) {
        const qint64 household = households[random() % households.size()];
        try {
            SayToParent(payer ? payRound(*db, household, random) : storeRound(*db, household, random));
        } catch (const std::exception& e) {
            SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
        }
    }
}

class MoveInRaceTest : public ReceivablesFixture {};

TEST_F(MoveInRaceTest, EightWorkstationsStoringDeletingAndPostingMoveInRows)
{
    exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('5201', '进户收费收入')");
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 对应科目) VALUES ('401', '装修管理费', '进户收费', '5201')");
    {
        Transaction t(db());
        for (int n = 0; n < 10; ++n) {
            const qint64 household = addHousehold(QString::number(101 + n), QStringLiteral("户%1").arg(n));
            for (int k = 0; k < 2; ++k)
                exec("INSERT INTO WYZJ (ZH_ID, ZJ_CNY, ZJ_LX, ZJ_JE) VALUES (?, '202601', '401', ?)", {household, 100 + k});
        }
        t.commit();
    }
    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i)
        copies.push_back(StartTestCopy("MoveInRaceWorker.Run",
                                       {{"TESMARO_MOVEIN_DB", connectionString()},
                                        {"TESMARO_MOVEIN_WORKER", QStringLiteral("%1 12 %2").arg(i < 4 ? "store" : "pay").arg(5100 + i)}}));
    const QDeadlineTimer deadline(240 * 1000);
    for (auto& c : copies)
        ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    std::map<QString, int> outcomes;
    std::map<qint64, QString> paid;   // ZJ_ID → amount posted
    for (auto& c : copies) {
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            ++outcomes[line.section(' ', 0, 0)];
            EXPECT_FALSE(line.startsWith("failed")) << line.toStdString();
            if (line.startsWith("paid "))
                for (const QString& p : line.mid(5).split(' ')) {
                    EXPECT_FALSE(paid.count(p.section('=', 0, 0).toLongLong())) << "posted twice: " << p.toStdString();
                    paid[p.section('=', 0, 0).toLongLong()] = p.section('=', 1);
                }
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0) << c->readAllStandardError().toStdString();
    }
    for (const auto& [outcome, count] : outcomes) RecordProperty(outcome.toStdString(), count);
    EXPECT_EQ(outcomes["list"], 1);
    EXPECT_EQ(outcomes["nolist"], 7);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 进户收费清单 WHERE 代号 = 'RACE'").toInt(), 1);
    EXPECT_GT(outcomes["stored"], 0);
    EXPECT_FALSE(paid.empty());

    // Every posted row is there, paid, with the amount it was posted with.
    for (const auto& [id, amount] : paid) {
        const auto row = db().queryOne("SELECT ZJ_JE, ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {id});
        ASSERT_TRUE(row) << "posted row " << id << " was deleted";
        EXPECT_FALSE(row->isNull("ZJ_SKRQ"));
        EXPECT_EQ(Money::fromVariant(row->value("ZJ_JE"))->toString(), amount) << "posted row " << id << " was changed";
    }
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL").toInt(), int(paid.size()));
}
