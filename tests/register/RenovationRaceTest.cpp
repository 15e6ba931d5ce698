// Eight workstations at once, each a copy of this test program with its own connection:
// registering one household, refunding one line, issuing receipts under one prefix and book.
#include "DbFixture.h"
#include "TestCopies.h"

#include "register/renovation/RenovationData.h"

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace renovation_race {

using namespace renovation;

// The copy's part: TESMARO_RENOVATION_WORKER holds "register HOUSEHOLD", "refund LINE",
// "auto REGISTRATION" or "hand REGISTRATION NUMBER"; skipped otherwise.
TEST(RenovationRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_RENOVATION_WORKER").split(' ');
    // Splitting an unset variable still gives one empty entry, so a normal run of the test program
    // ends here.
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by RenovationRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_RENOVATION_DB"), 30);
    db->setLockWait(60);
    // Reports ready only once the connection is open, then blocks until "go" arrives, so the time
    // taken to connect does not spread out the starts. If the input ends or says anything else,
    // the copy stops before it touches the data.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    // The second word is the ID of the household, charge line or registration, depending on the
    // mode.
    const qint64 key = mode.value(1).toLongLong();
    try {
        if (mode[0] == QLatin1String("register")) {
            RenovationRecord r;
            r.householdId = key;
            r.ownerPhone = r.startDate = r.contractor = r.manager = r.managerPhone = QStringLiteral("x");
            SayToParent(RegisterRenovation(*db, r, QStringLiteral("2026-03-05")) ? QStringLiteral("registered") : QStringLiteral("refused"));
        } else if (mode[0] == QLatin1String("refund")) {
            RenovationRefund f;
            f.lineId = key;
            f.amount = Money::fromInteger(100);
            f.refundDate = f.today = QStringLiteral("2026-03-05");
            f.deptCode = QStringLiteral("D1");
            f.year = QStringLiteral("2026");
            const RefundOutcome out = RefundRenovationLine(*db, f);
            // Every status other than Refunded is reported as refused; the parent cannot tell an
            // already refunded line from a missing one.
            SayToParent(out.status == RefundOutcome::Status::Refunded ? "refunded " + out.voucherNumber : QStringLiteral("refused"));
        } else {
            const bool automatic = mode[0] == QLatin1String("auto");
            // In auto mode there is no third word, so value(2) gives an empty number and posting
            // chooses one under ZX. In hand mode it names the blank in book B1.
            RenovationReceipt r{key, automatic ? ReceiptWay::Automatic : ReceiptWay::HandWritten, automatic ? "ZX" : "B1",
                                mode.value(2), "D1", "好家装修", "张敏", "2026-03-05", {}};
            r.lines = {{"装修押金", "2241", Decimal(1), Money::fromInteger(10), Money::fromInteger(10), "t", "301", false},
                       {"装修管理费", "5190", Decimal(1), Money::fromInteger(5), Money::fromInteger(5), "t", "302", false}};
            const auto posted = PostRenovationReceipt(*db, r);
            SayToParent(posted ? "issued " + posted->book + ' ' + posted->number : QStringLiteral("taken"));
        }
    } catch (const std::exception& e) {
        // An exception becomes a line of its own for the parent to count. simplified() folds line
        // breaks, so a longer message still arrives as one line.
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

class RenovationRaceTest : public DbFixture {
protected:
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // Runs the copies and returns their lines.
    std::vector<QString> raceRun(const std::vector<QString>& modes)
    {
        return RaceTestCopies("RenovationRaceWorker.Run", {{"TESMARO_RENOVATION_DB", connectionString()}},
                              "TESMARO_RENOVATION_WORKER", modes);
    }
};

TEST_F(RenovationRaceTest, EightRegistrationsOfOneHouseholdLeaveOneOpen)
{
    const qint64 zh = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (1, '新进户', '张三')", {}, "ZH_ID");
    std::map<QString, int> outcomes;
    // Whole lines serve as keys, so a copy that failed would add a key of its own and leave the
    // two expected counts short of eight.
    for (const QString& line : raceRun(std::vector<QString>(8, "register " + QString::number(zh)))) ++outcomes[line];
    EXPECT_EQ(outcomes["registered"], 1);
    EXPECT_EQ(outcomes["refused"], 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修登记 WHERE 完工日期 IS NULL"), 1);
}

TEST_F(RenovationRaceTest, EightRefundsOfOneLineMakeOneVoucher)
{
    const qint64 line = db().insert("INSERT INTO 装修收款 (装修ID, 收费项目, 金额, 处理结束) VALUES (1, '装修押金', 100, 0)", {});
    std::map<QString, int> outcomes;
    // Only the first word is counted, because a successful line also carries the voucher number.
    for (const QString& l : raceRun(std::vector<QString>(8, "refund " + QString::number(line)))) ++outcomes[l.section(' ', 0, 0)];
    EXPECT_EQ(outcomes["refunded"], 1);
    EXPECT_EQ(outcomes["refused"], 7);
    // The seven losers must leave no traces: one voucher, one detail row and one attachment in
    // total.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单表"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销单明细"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM 报销附件"), 1);
}

TEST_F(RenovationRaceTest, EightIssuesUnderOnePrefixAndBookNeverShareANumber)
{
    exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001'), ('B1', '0002')");
    // Seeds the serial 41, so the four automatic receipts must take 42 to 45 between them.
    exec("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('ZX', '00000041', 41)");
    std::vector<QString> modes;
    for (int i = 0; i < 4; ++i) modes.push_back("auto 1");
    // Each blank is requested by two copies, of which one can win. That makes two issued and two
    // taken, and with the four automatic receipts six issued in all.
    for (const char* n : {"0001", "0001", "0002", "0002"}) modes.push_back(QStringLiteral("hand 1 ") + n);
    std::map<QString, int> outcomes;
    std::set<QString> numbers;
    for (const QString& line : raceRun(modes)) {
        ++outcomes[line.section(' ', 0, 0)];
        // insert() reports false for a book and number seen before, so two copies given the same
        // receipt fail here.
        if (line.startsWith("issued")) { EXPECT_TRUE(numbers.insert(line.section(' ', 1)).second) << line.toStdString(); }
    }
    EXPECT_EQ(outcomes["failed"], 0);
    EXPECT_EQ(outcomes["issued"], 6);
    EXPECT_EQ(outcomes["taken"], 2);
    EXPECT_EQ(numbers, (std::set<QString>{"ZX 00000042", "ZX 00000043", "ZX 00000044", "ZX 00000045", "B1 0001", "B1 0002"}));
    // Every receipt its two lines and two charge rows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据开票数据"), 12);
    // Six issued receipts with two lines each make 12; a refused copy that had written its lines
    // would raise the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 装修收款"), 12);
    // The seeded ZX row has no issuer, so only the six receipts issued by the copies are counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM 票据 WHERE 开票人 IS NOT NULL"), 6);
    // The total of 12 could also come from uneven receipts, such as three lines on one and one on
    // another; this requires exactly two on each.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT 票据ID FROM 票据开票数据 GROUP BY 票据ID HAVING COUNT(*) = 2) t"), 6);
}

} // namespace renovation_race
