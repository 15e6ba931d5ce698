// Eight workstations, each a copy of this test program with its own connection: four void and
// four reopen the same forty issued receipts at once, each working from what it listed before.
// Every receipt ends void or blank, never both, and its receivables are freed exactly once.
#include "ReceiptVoidingFixture.h"
#include "TestCopies.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QScopeGuard>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

constexpr int kVoidRaceReceipts = 40;

void voidRaceSay(const QString& line) { SayToParent(line); }

} // namespace

// The copy's part: TESMARO_VOIDRACE_WORKER holds "void SEED" or "reopen SEED"; skipped otherwise.
TEST(ReceiptVoidRaceWorker, Run)
{
    // An unset variable splits into one empty string, which is what makes an ordinary test run
    // skip this part.
    const QStringList mode = qEnvironmentVariable("TESMARO_VOIDRACE_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by ReceiptVoidRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_VOIDRACE_DB"), 30);
    db->setLockWait(60);
    struct Listed {
        qint64 id;
        QString number;
        data::receipts::ShownReceipt shown;
    };
    // The snapshot is taken before "ready", so by the time a receipt's turn comes another copy may
    // have changed it. Passing the old shown value along is what puts the stale case to the test.
    std::vector<Listed> listed;
    for (const Row& r : db->query(QStringLiteral("SELECT ID, 票据编号, %1 FROM 票据 WHERE 入库单编号 = 'B1' ORDER BY 票据编号")
                                      .arg(data::receipts::ShownReceiptSelectList())))
        listed.push_back({r.toLongLong("ID"), r.text("票据编号"), data::receipts::ShownReceiptOf(r)});
    // Each copy has its own seed and therefore its own order, repeatable from run to run, so the
    // copies meet at different receipts.
    std::shuffle(listed.begin(), listed.end(), std::mt19937(mode.value(1).toUInt()));
    voidRaceSay(QStringLiteral("ready"));
    std::string go;
    // Blocks until the parent has heard from all copies. A closed input fails the test instead of
    // starting early.
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    // Accepts any date, so this callback never causes a refusal.
    const auto open = [](const QDate&) { return true; };
    for (const Listed& l : listed) {
        const data::receipts::ReceiptChangeResult result =
            mode[0] == QLatin1String("void")
                ? data::receipts::VoidIssuedReceipt(*db, {QStringLiteral("B1"), l.number, l.shown, QDate(2024, 6, 1), QStringLiteral("无"),
                                                          QStringLiteral("李四")},
                                                    open)
                : data::receipts::ReopenReceipt(*db, l.id, l.shown, open);
        // Any other outcome is expected here, since most attempts lose: eight copies try each
        // receipt and one may succeed.
        if (result.outcome == data::receipts::ReceiptChange::Done)
            voidRaceSay(QStringLiteral("done %1 %2 %3").arg(mode[0], l.number).arg(result.receivablesFreed));
        else
            voidRaceSay(QStringLiteral("left %1").arg(l.number));
    }
}

namespace {

class ReceiptVoidRaceTest : public ReceiptVoidingFixture {
protected:
    std::unique_ptr<QProcess> startCopy(const QString& mode)
    {
        return StartTestCopy("ReceiptVoidRaceWorker.Run",
                             {{"TESMARO_VOIDRACE_DB", connectionString()}, {"TESMARO_VOIDRACE_WORKER", mode}});
    }
    static QString nextLine(QProcess& copy, const QDeadlineTimer& deadline) { return NextCopyLine(copy, deadline); }
};

TEST_F(ReceiptVoidRaceTest, FourVoidingAndFourReopeningLeaveEachReceiptVoidOrBlank)
{
    {
        Transaction t(db());
        // Numbers run from 0001 to 0040, and every fourth receipt is created with the flag set.
        for (int n = 1; n <= kVoidRaceReceipts; ++n) issuedReceipt(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), n % 4 == 0);
        // The copies use their own connections and would not see the receipts before this commit.
        t.commit();
    }
    // One deadline of 240 seconds shared by all waits below, not a fresh allowance for each.
    const QDeadlineTimer deadline(240 * 1000);
    std::vector<std::unique_ptr<QProcess>> copies;
    // Declared after copies, so it runs before the vector is destroyed and also when an ASSERT
    // leaves the test early.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    // Even i voids and odd i reopens, four of each, with seeds 500 to 507.
    for (int i = 0; i < 8; ++i) copies.push_back(startCopy(QStringLiteral("%1 %2").arg(i % 2 ? "reopen" : "void").arg(500 + i)));
    // Every copy must have listed its receipts before any may start; otherwise a late one would
    // list rows already changed.
    for (auto& c : copies) ASSERT_EQ(nextLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) c->write("go\n");
    for (auto& c : copies) {
        // The "go" must have left the buffer before the channel is closed.
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    std::map<QString, QString> doneBy;   // number → "void" or "reopen"
    for (auto& c : copies) {
        // An empty line marks the end of a copy's output.
        for (QString line = nextLine(*c, deadline); !line.isEmpty(); line = nextLine(*c, deadline)) {
            const QStringList words = line.split(' ');
            if (words[0] != "done") continue;
            EXPECT_FALSE(doneBy.count(words[2])) << "receipt " << words[2].toStdString() << " changed twice";
            doneBy[words[2]] = words[1];
            EXPECT_EQ(words[3], "2") << line.toStdString();
        }
        // waitForFinished returns false for a process that has already ended, so the state is
        // looked at first.
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0) << c->readAllStandardError().toStdString();
    }
    // Together with the check for repeats, this means each receipt was changed exactly once.
    EXPECT_EQ(int(doneBy.size()), kVoidRaceReceipts);
    for (const Row& r : db().query("SELECT 票据编号, 开票日期, 作废日期 FROM 票据 WHERE 入库单编号 = 'B1'")) {
        const QString number = r.text("票据编号");
        const int lines = count("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'B1' AND 票据编号 = ?", {number});
        const bool isVoid = !r.text("作废日期").isEmpty();
        const bool blank = r.text("开票日期").isEmpty();
        // Exactly one of the two must hold; both void and blank, or neither, fails.
        EXPECT_NE(isVoid, blank) << number.toStdString();
        EXPECT_EQ(lines, blank ? 0 : 2) << number.toStdString();
        EXPECT_EQ(doneBy[number], blank ? "reopen" : "void") << number.toStdString();
        EXPECT_EQ(pointing(number), 0) << number.toStdString();
        // Reopening leaves one row in 实际收款表 for the number, voiding leaves none.
        EXPECT_EQ(count("SELECT COUNT(*) FROM 实际收款表 WHERE 票据编号 = ?", {number}), blank ? 1 : 0) << number.toStdString();
    }
    // A voided receipt's receivables keep their cashier; a reopened one's lose it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM WYZJ WHERE 收款人 IS NULL"),
              2 * int(std::count_if(doneBy.begin(), doneBy.end(), [](const auto& d) { return d.second == "reopen"; })));
}

} // namespace
