/*
 * Races voucher saves and voids between processes, not threads: the test program is started again
 * as several copies that each run only the worker test. A copy reads its part and the database
 * from environment variables, reports "ready", waits for "go" on its input and then writes one
 * line per result. The parent fills the database first, collects those lines and afterwards
 * compares them with the stored rows. The checks hold for any interleaving, so they test relations
 * between tables and not a fixed number of vouchers.
 */
#include "IncomeGatheringFixture.h"
#include "TestCopies.h"

#include "collection/income_vouchers/IncomeVoucherSave.h"
#include "collection/income_vouchers/TransferGathering.h"

#include <QScopeGuard>
#include <QThread>
#include <iostream>
#include <random>

namespace {

using namespace data::vouchers;

constexpr int kRaceReceipts = 200;
constexpr int kRaceReceivables = 120;

// Copies differ in the user alone; department, cut-off date and method are the same, so their
// gatherings compete for the same receipts.
IncomeGatheringRequest raceCash(const QString& user)
{
    IncomeGatheringRequest r;
    r.deptCode = "D1";
    r.cutOff = QDate(2016, 6, 15);
    r.methods = QStringList{"现金"};
    r.methodName = "现金";
    r.userId = user;
    return r;
}

} // namespace

// The copy's part: TESMARO_VSAVE_WORKER holds "income ROUNDS SEED", "void ROUNDS SEED",
// "transfer ROUNDS SEED" or "stall"; skipped otherwise.
TEST(VoucherSaveRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_VSAVE_WORKER").split(' ');
    // In an ordinary run the variable is unset, splitting it yields one empty word, and the test
    // skips itself.
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by VoucherSaveRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_VSAVE_DB"), 30);
    db->setLockWait(60);
    SayToParent(QStringLiteral("ready"));
    std::string go;
    // Holds the copy until the parent gives the word, so the time spent starting up and connecting
    // does not spread the copies apart.
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    const QString kind = mode[0];
    if (kind == QLatin1String("stall")) {
        const IncomeGathering g = GatherIncomeVoucher(*db, raceCash("stall"));
        // The hook runs inside the save. Its sleep of 600 s outlasts the parent's deadline of 120
        // s, so the save is still unfinished when the copy is killed.
        SetIncomeVoucherSaveHook([](Db&) {
            SayToParent(QStringLiteral("inside"));
            QThread::sleep(600);
        });
        SaveIncomeVoucher(*db, g, {"D1", QDate(2016, 6, 15), "现金", "停"});
        return;
    }
    const int rounds = mode.value(1).toInt();
    // The seed fixes this copy's sequence of random numbers, though not how the copies interleave.
    // For saves the same word also makes the user name, so "income 6 3" gathers as u3.
    std::mt19937 random(mode.value(2).toUInt());
    for (int i = 0; i < rounds; ++i) {
        try {
            if (kind == QLatin1String("income")) {
                // Each gathers the receipts free at the time; many overlap.
                const IncomeGathering g = GatherIncomeVoucher(*db, raceCash(QStringLiteral("u%1").arg(mode.value(2))));
                // Nothing free at this moment uses up the round without a report; a later round
                // may find receipts that a void has released.
                if (g.receipts.empty()) continue;
                // Gathering and saving are separate steps, so another copy may take a receipt in
                // between; the save then returns without a voucher and the round counts as
                // refused.
                const auto r = SaveIncomeVoucher(*db, g, {"D1", QDate(2016, 6, 15), "现金", "甲"});
                SayToParent(r.saved ? "saved " + r.saved->number : QStringLiteral("refused"));
            } else if (kind == QLatin1String("transfer")) {
                const TransferGathering g = GatherTransferVoucher(*db, {"D1", QDate(2016, 3, 10), QStringLiteral("t%1").arg(mode.value(2))});
                if (g.receivables.empty()) continue;
                const auto r = SaveTransferVoucher(*db, g, {"D1", "乙"});
                SayToParent(r.saved ? "saved " + r.saved->number : QStringLiteral("refused"));
            } else {
                // Lists the vouchers still valid and picks one. Another copy can void it before
                // this one does, which is reported as "late" and is no error.
                std::vector<qint64> open;
                for (const Row& row : db->query(QStringLiteral("SELECT ID FROM 收入凭证 WHERE 作废日期 IS NULL")))
                    open.push_back(row.toLongLong(QStringLiteral("ID")));
                if (open.empty()) continue;
                const qint64 id = open[random() % open.size()];
                SayToParent(VoidVoucher(*db, id, QDate(2016, 6, 15)) == VoucherChange::Done ? QStringLiteral("voided") : QStringLiteral("late"));
            }
        } catch (const std::exception& e) {
            // A deadlock victim or a lock wait that ran out: its transaction left nothing.
            SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
        }
    }
}

namespace {

class VoucherSaveRaceTest : public IncomeGatheringFixture {
protected:
    // The reports of all copies come back in one list, so a test counts the "saved " lines without
    // knowing who wrote them.
    std::vector<QString> race(const QStringList& modes)
    {
        return RaceTestCopies("VoucherSaveRaceWorker.Run", "TESMARO_VSAVE_DB", connectionString(), "TESMARO_VSAVE_WORKER", modes, 280);
    }
};

TEST_F(VoucherSaveRaceTest, ConcurrentSavesAndVoidsBookEachReceiptInOneValidVoucher)
{
    for (int i = 1; i <= kRaceReceipts; ++i) {
        const qint64 r = receipt("B1", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), "106", "6");
        otherLine(r, "106", "6");
    }
    // A stalled save killed inside its transaction leaves nothing.
    {
        std::vector<std::unique_ptr<QProcess>> stalled;
        // A failed ASSERT returns from the test at once; the guard still ends the copy, which
        // would otherwise sleep on with its transaction open.
        const auto stop = qScopeGuard([&] { KillTestCopies(stalled); });
        stalled.push_back(StartTestCopy("VoucherSaveRaceWorker.Run", {{"TESMARO_VSAVE_DB", connectionString()}, {"TESMARO_VSAVE_WORKER", "stall"}}));
        const QDeadlineTimer deadline(120 * 1000);
        ASSERT_EQ(NextCopyLine(*stalled[0], deadline), "ready");
        stalled[0]->write("go\n");
        stalled[0]->waitForBytesWritten(5000);
        // Killing before this line arrives could hit the copy before its save had begun, and the
        // check below would prove nothing.
        ASSERT_EQ(NextCopyLine(*stalled[0], deadline), "inside");
        // The copy gets no chance to clean up, so undoing the half-made save is left to the
        // database. Waiting for its exit comes before the counts.
        stalled[0]->kill();
        stalled[0]->waitForFinished(30000);
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NOT NULL OR 税额凭证编号 IS NOT NULL").toInt(), 0);

    // Six copies save up to 6 times each and two void up to 8 times each, so at most 36 vouchers
    // arise.
    const std::vector<QString> lines =
        race({"income 6 1", "income 6 2", "income 6 3", "income 6 4", "income 6 5", "income 6 6", "void 8 7", "void 8 8"});
    // A void sets a date and keeps the row, so the unfiltered count of vouchers must equal the
    // reported saves, voided ones included.
    int saved = 0;
    for (const QString& l : lines) saved += l.startsWith("saved ");
    EXPECT_GT(saved, 0);
    // Refused and failed saves stored nothing.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), saved);
    // Every link of a receipt names one voucher, and that voucher is valid.
    for (const Row& r : db().query("SELECT 收款凭证编号, 税额凭证编号 FROM 票据")) {
        // Both links are set and cleared together. An empty one is a free receipt, so a void has
        // to clear the links or the check for a valid voucher fails.
        EXPECT_EQ(r.text(0), r.text(1));
        if (r.text(0).isEmpty()) continue;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证 WHERE 凭证编号 = ? AND 作废日期 IS NULL", {r.text(0)}).toInt(), 1);
    }
    // Each valid voucher credits exactly the receipts it links.
    for (const Row& v : db().query("SELECT ID, 凭证编号, 金额 FROM 收入凭证 WHERE 作废日期 IS NULL")) {
        // SUM over no rows is Null and becomes zero here. With receipts of 106 each, a voucher for
        // three must show 318.00 in its lines, its linked receipts and its own amount.
        const Money credits = Money::fromVariant(db().scalar("SELECT SUM(贷方金额) FROM 收入凭证明细 WHERE 凭证ID = ?", {v.value(0)})).value_or(Money());
        const Money linked = Money::fromVariant(db().scalar("SELECT SUM(金额) FROM 票据 WHERE 收款凭证编号 = ?", {v.value(1)})).value_or(Money());
        EXPECT_EQ(credits, linked) << v.text(1).toStdString();
        EXPECT_EQ(Money::fromVariant(v.value(2)).value_or(Money()), credits);
    }
}

TEST_F(VoucherSaveRaceTest, ConcurrentTransfersMarkEachReceivableOnce)
{
    // These rows connect the receivables to department D1 and give their fee an account, from
    // office and fee item down to building, room and household.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('01', '一处', 'D1')");
    exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('I1', '物业费收入')");
    exec("INSERT INTO SETUPSFXM (DH, XM, 对应科目) VALUES ('01', '物业费', 'I1')");
    const qint64 building = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '阳光路')", {}, "L_ID");
    const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {building}, "S_ID");
    const qint64 household = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '甲', '新进户')", {room}, "ZH_ID");
    // Amounts run from 10 to 129, 8340 in total, with dates alternating between 2015 and 2016, all
    // before the gathering date of 2016-03-10.
    std::vector<QVariantList> rows;
    for (int i = 0; i < kRaceReceivables; ++i)
        rows.push_back({household, "01", "201603", i % 2 ? "2016-01-05" : "2015-11-05", QString::number(10 + i)});
    db().insertRows("WYZJ", {"ZH_ID", "ZJ_LX", "ZJ_CNY", "ZJ_SKRQ", "ZJ_JE"}, rows);
    const std::vector<QString> lines = race({"transfer 4 1", "transfer 4 2", "transfer 4 3", "transfer 4 4", "transfer 4 5", "transfer 4 6",
                                             "transfer 4 7", "transfer 4 8"});
    int saved = 0;
    for (const QString& l : lines) saved += l.startsWith("saved ");
    EXPECT_GE(saved, 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 收入凭证").toInt(), saved);
    // No receivable may stay unmarked, even though some copies are refused or fail.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 IS NULL").toInt(), 0);
    // Credit and debit must both equal the sum marked with the voucher's number. A receivable
    // taken by two saves keeps one number, so the other voucher would exceed its marked sum.
    for (const Row& v : db().query("SELECT 凭证编号, 金额, 借方金额 FROM 收入凭证")) {
        const Money marked = Money::fromVariant(db().scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 凭证号码 = ?", {v.value(0)})).value_or(Money());
        EXPECT_EQ(Money::fromVariant(v.value(1)).value_or(Money()), marked) << v.text(0).toStdString();
        EXPECT_EQ(Money::fromVariant(v.value(2)).value_or(Money()), marked) << v.text(0).toStdString();
    }
}

} // namespace
