// Major-owner collections posted at once by eight workstations, each a copy of this test program
// with its own connection: automatic and proportional matchings over overlapping windows of one
// owner's list, on numbers of one book. A further copy is killed while it holds its transaction.
#include "DbFixture.h"
#include "TestCopies.h"

#include "collection/majorowner/AmountMatching.h"
#include "collection/majorowner/MajorOwnerCollection.h"
#include "collection/majorowner/MajorOwnerList.h"
#include "collection/posting/LineFigures.h"
#include "platform/db/Db.h"

#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <iostream>
#include <random>
#include <string>

namespace {

// The book outlasts the race: eight copies of 12 rounds use at most 96 of its 300 numbers. The
// owner starts with 30 times 6, so 180 receivables.
constexpr int kMorRooms = 30;
constexpr int kMorMonths = 6;
constexpr int kMorBookSize = 300;
const QString kMorBook = QStringLiteral("MB");
const QString kMorHeldBook = QStringLiteral("MH");

// A collection of a window of the owner's list as it is now, on one of the book's first free
// numbers; no payments when nothing is left to collect.
CollectionPosting morCollection(Db& db, std::mt19937& random, const QString& book)
{
    // Payments are filled in last, so each early return below hands back a posting without any,
    // and the worker takes an empty payment list as nothing to post.
    CollectionPosting p;
    const std::vector<major_owner::ListedReceivable> listed = major_owner::MajorOwnerReceivables(db, {"01", "01", {}, {}, {}});
    if (listed.empty()) return p;
    // The draw is capped at the list's length, which keeps the upper bound for the start from
    // going negative. With 5 rows listed and 9 drawn, the size is 5 and the start can only be 0.
    // On a long list the start is at most 20, so windows crowd into the first 32 rows and the
    // copies keep meeting on the same receivables.
    const int size = std::min<int>(int(listed.size()), std::uniform_int_distribution<int>(1, 12)(random));
    const int first = std::uniform_int_distribution<int>(0, std::min<int>(int(listed.size()) - size, 20))(random);
    std::vector<amount_matching::ListedRow> rows;
    Money total;
    for (int i = first; i < first + size; ++i) {
        const auto& l = listed[size_t(i)];
        rows.push_back({true, l.month, l.amount.value_or(Money()), l.parkingKey, l.householdId, l.houseNature, l.itemCode,
                        l.receivableId});
        total += rows.back().amount;
    }
    const bool automatic = random() % 2 == 0;
    // Automatic: part of the window; proportional: a little less or more than it.
    const int percent = automatic ? std::uniform_int_distribution<int>(30, 100)(random) : std::uniform_int_distribution<int>(80, 120)(random);
    // The percentage becomes a factor with two decimals and the receipt is rounded to whole cents.
    // Three rows of 21.3333 total 63.9999; at 50 percent that is 31.99995, so the receipt is
    // 32.00. The rows carry four decimals, so the matching has to absorb the difference.
    const Money receipt = total.times(Decimal::fromScaled(percent, 2), 2, Rounding::HalfAwayFromZero);
    const Decimal rate = Decimal::fromScaled(6, 2);
    const Money tax = receipt_lines::VatContained(receipt, rate);
    const amount_matching::MatchResult m = amount_matching::MatchReceipt(
        rows, automatic ? amount_matching::MatchMode::Automatic : amount_matching::MatchMode::Proportional, receipt, tax, rate);
    if (!m.ok()) return p;
    // Four candidates for eight copies make clashes certain when all of them read the same free
    // numbers. The read reserves nothing, so a number can be used by another copy before this
    // posting reaches it.
    const Rows free = db.query(QStringLiteral("SELECT 票据编号 FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL AND 作废日期 IS NULL"
                                              " ORDER BY 票据编号 LIMIT 4"),
                               {book});
    if (free.empty()) return p;
    p.receipt = CollectionPosting::Receipt::Book;
    p.bookNo = book;
    p.number = free[size_t(std::uniform_int_distribution<int>(0, int(free.size()) - 1)(random))].text(0);
    p.fill.deptCode = QStringLiteral("D1");
    p.fill.issueDate = QStringLiteral("2024-05-06");
    p.fill.payDate = QStringLiteral("2024-05-06");
    p.fill.issuer = QStringLiteral("张敏");
    p.fill.amount = receipt;
    p.fill.tax = tax;
    // A single line carries the full amount and tax, so the lines add up to the receipt's own
    // figures.
    data::receipts::ReceiptLine line;
    line.项目 = QStringLiteral("物业费");
    line.金额 = receipt;
    line.税额 = tax;
    line.非日常 = 0;
    p.fill.lines = {line};
    major_owner::AddMatchedRows(p, m.rows, {false, QStringLiteral("2024-05-06"), QStringLiteral("现金"), QStringLiteral("张敏"),
                                            QStringLiteral("2024-05-06 09:00:00")});
    return p;
}

// The ids are joined by commas without spaces because the parent splits a reported line at spaces
// first, then its fourth word at commas, as in "posted MB 0007 12,13".
QString morPaidIds(const CollectionPosting& p)
{
    QStringList ids;
    for (const auto& pay : p.payments) ids << QString::number(pay.id);
    return ids.join(u',');
}

} // namespace

// The copy's part: TESMARO_MAJOR_WORKER holds "post ROUNDS SEED" or "hold"; skipped otherwise.
TEST(MajorOwnerRaceWorker, Run)
{
    // In "post 12 5003" the second word is the number of rounds and the third the seed. The seed
    // is read before the mode is looked at, so "hold 0 99" carries an unused 0 to keep 99 in third
    // place.
    const QStringList mode = qEnvironmentVariable("TESMARO_MAJOR_WORKER").split(u' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by MajorOwnerRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_MAJOR_DB"), 30);
    db->setLockWait(60);
    // NORMAL makes SQLite sync to disk less often, which speeds up the many small commits. Killing
    // a process does not lose committed data under it; only a power or system failure could.
    if (db->engine() == Db::Engine::SQLite) db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    std::mt19937 random(mode.value(2).toUInt());
    if (mode[0] == QLatin1String("hold")) {
        CollectionPosting p = morCollection(*db, random, kMorHeldBook);
        // The hook must be set before posting, since it runs inside PostCollection. It reports the
        // number and ids, then never returns, so the transaction stays open until the parent kills
        // the process. The posting is captured by reference and outlives the call.
        SetPostingCommitHook([&](Db&) {
            SayToParent(QStringLiteral("holding %1 %2 %3").arg(p.bookNo, p.number, morPaidIds(p)));
            for (;;) QThread::sleep(1);   // until killed
        });
        PostCollection(*db, p);
        return;
    }
    // Connecting and setting up is done before this line, so slow process starts don't spread out
    // the race. The copy then blocks until the parent writes "go"; a closed input without it fails
    // the test.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    for (int i = 0, rounds = mode.value(1).toInt(); i < rounds; ++i) {
        const CollectionPosting p = morCollection(*db, random, kMorBook);
        // No payments can also mean a refused match or no free number, so the copy goes on to its
        // next round instead of stopping.
        if (p.payments.empty()) {
            SayToParent(QStringLiteral("none"));
            continue;
        }
        // The list and the number were read before this call and may be out of date by now. A lost
        // race is only reported, not retried: the next round reads both afresh and draws a new
        // window.
        const PostingOutcome outcome = PostCollection(*db, p);
        if (const auto* posted = std::get_if<Posted>(&outcome))
            SayToParent(QStringLiteral("posted %1 %2 %3").arg(posted->bookNo, posted->number, morPaidIds(p)));
        else if (std::holds_alternative<ReceivablesTaken>(outcome))
            SayToParent(QStringLiteral("receivables"));
        else
            SayToParent(QStringLiteral("receipt"));
    }
}

class MajorOwnerRaceTest : public DbFixture {
protected:
    std::unique_ptr<QProcess> startCopy(const QString& mode)
    {
        return StartTestCopy("MajorOwnerRaceWorker.Run", {{"TESMARO_MAJOR_DB", connectionString()}, {"TESMARO_MAJOR_WORKER", mode}});
    }
    // The owner's rooms of office 01 with their receivables, the book, and the held copy's book.
    void fillPool()
    {
        // One transaction covers the whole pool, and it has to be committed before a copy starts,
        // as the copies read it through connections of their own.
        Transaction t(db());
        exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('01', '物业费')");
        const qint64 building = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('01', '甲路')", {}, "L_ID");
        for (int r = 1; r <= kMorRooms; ++r) {
            const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, QString::number(100 + r)}, "S_ID");
            const qint64 household = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '大业主', '新进户')", {room}, "ZH_ID");
            // Room 8 gets 20 + 8 % 7, so 21.3333 for each month, and month 3 is stored as 202403.
            for (int m = 1; m <= kMorMonths; ++m)
                exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, GYD) VALUES (?, '01', ?, ?, '01')",
                     {household, QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("%1.3333").arg(20 + r % 7)});
        }
        // Numbers are padded to four digits, 7 as 0007, so that ordering them as text is also
        // ordering them by value.
        for (int n = 1; n <= kMorBookSize; ++n)
            exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)", {kMorBook, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))});
        // The held copy has a book with a single number, apart from the racers' book, so whatever
        // it left behind can be looked up by book alone. Its receivables still come from the
        // shared list.
        exec("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, '0001')", {kMorHeldBook});
        t.commit();
    }
};

TEST_F(MajorOwnerRaceTest, CopiesPostingOverlappingListsNeverPayARowTwiceOrUseANumberTwice)
{
    fillPool();
    const QDeadlineTimer deadline(240 * 1000);
    // The held copy is started first and its "holding" line awaited, so its transaction is already
    // open when the others begin.
    auto held = startCopy("hold 0 99");
    const QStringList holding = NextCopyLine(*held, deadline).split(u' ');
    ASSERT_EQ(holding.value(0), "holding") << held->readAllStandardError().toStdString();

    std::vector<std::unique_ptr<QProcess>> copies;
    // A failed ASSERT returns from the test at once; the guard then still ends the copies that
    // were started.
    const auto stopAll = qScopeGuard([&] { KillTestCopies(copies); });
    for (int i = 0; i < 8; ++i) copies.push_back(startCopy(QStringLiteral("post 12 %1").arg(5000 + i)));
    for (auto& c : copies) ASSERT_EQ(NextCopyLine(*c, deadline), "ready") << c->readAllStandardError().toStdString();
    for (auto& c : copies) {
        c->write("go\n");
        ASSERT_TRUE(c->waitForBytesWritten(int(deadline.remainingTime())));
        c->closeWriteChannel();
    }
    // The racers run for a moment against the open transaction before its owner is killed, so they
    // meet both its locks and their release.
    QThread::msleep(300);
    held->kill();
    ASSERT_TRUE(held->waitForFinished(10000));

    int posted = 0;
    QSet<QString> paid;
    QSet<QString> numbers;
    for (auto& c : copies) {
        // An empty line ends the reading; the exit checks after the loop then tell whether the
        // copy really finished well. Lines for lost or empty rounds are skipped.
        for (QString line = NextCopyLine(*c, deadline); !line.isEmpty(); line = NextCopyLine(*c, deadline)) {
            const QStringList words = line.split(u' ');
            if (words[0] != "posted") continue;
            ++posted;
            EXPECT_FALSE(numbers.contains(words[2])) << "number " << words[2].toStdString() << " twice";
            numbers.insert(words[2]);
            for (const QString& id : words.value(3).split(u',')) {
                EXPECT_FALSE(paid.contains(id)) << "receivable " << id.toStdString() << " paid twice";
                paid.insert(id);
            }
        }
        ASSERT_TRUE(c->state() == QProcess::NotRunning || c->waitForFinished(int(deadline.remainingTime())));
        EXPECT_TRUE(c->exitStatus() == QProcess::NormalExit && c->exitCode() == 0) << c->readAllStandardError().toStdString();
    }
    // Too few successful postings would let the checks for duplicates pass without a real race.
    EXPECT_GT(posted, 8);
    // Issued receipts are counted over both books, so a posting that was stored but not reported,
    // or reported but not stored, shows up here, as would a number issued by the killed copy.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL").toInt(), posted);
    // Each receipt's posted amounts (paid rows, split parts and corrections on it) make its 金额.
    for (const Row& r : db().query("SELECT 入库单编号, 票据编号, 金额 FROM 票据 WHERE 开票日期 IS NOT NULL")) {
        const auto onReceipt = Money::fromVariant(db().scalar("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?",
                                                              {r.value("入库单编号"), r.value("票据编号")}));
        EXPECT_EQ(onReceipt, Money::fromVariant(r.value("金额"))) << r.text("票据编号").toStdString();
    }
    // Remainders stay open; every paid row is on an issued receipt.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 备注 = '大业主收款处理调整应收账' AND 发票号码 IS NULL AND ZJ_SKRQ IS NOT NULL").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ w WHERE w.ZJ_SKRQ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM 票据 p WHERE"
                          " p.入库单编号 = w.票据入库单编号 AND p.票据编号 = w.发票号码 AND p.开票日期 IS NOT NULL)")
                  .toInt(),
              0);
    // The killed copy left nothing.
    EXPECT_TRUE(db().queryOne("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 开票日期 IS NULL", {kMorHeldBook}));
    // With its connection gone, the database has to roll the open transaction back: the number is
    // free again, and neither receivables nor invoice data refer to the held book.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ?", {kMorHeldBook}).toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = ?", {kMorHeldBook}).toInt(), 0);
}
