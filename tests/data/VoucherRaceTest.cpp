/*
 * Checks voucher numbering and voucher state changes while eight processes work on one database.
 * The worker test is both the program a copy runs and, without its environment variable, a skipped
 * test. The parent tests prepare data, start the copies through race(), and judge the result from
 * the lines they print and from the tables afterwards. A copy connects, says "ready", blocks until
 * it reads "go", and prints one line per attempted change, so the line format binds both sides.
 */
#include "DbFixture.h"
#include "TestCopies.h"

#include "data/vouchers/VoucherData.h"

#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <iostream>
#include <random>

namespace {

using namespace data::vouchers;

constexpr int kRaceVouchers = 40;

} // namespace

// The copy's part: TESMARO_VOUCHER_WORKER holds "add ROUNDS SEED", "submit SEED" or "void SEED";
// skipped otherwise.
TEST(VoucherRaceWorker, Run)
{
    // Splitting an unset variable gives a list holding one empty string, which is what the skip
    // below tests for.
    const QStringList mode = qEnvironmentVariable("TESMARO_VOUCHER_WORKER").split(' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by VoucherRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_VOUCHER_DB"), 30);
    db->setLockWait(60);
    // Said after the connection is open, so connecting takes no part in the race.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    // The seed is the last word: "add 100 103" seeds with 103, "void 2" with 2.
    std::mt19937 random(mode.value(mode[0] == QLatin1String("add") ? 2 : 1).toUInt());
    if (mode[0] == QLatin1String("add")) {
        const int rounds = mode.value(1).toInt();
        for (int i = 0; i < rounds; ++i) {
            VoucherRecord v;
            // Kinds and months are mixed on purpose, yet the parent expects one serial run from 1
            // to 800 over all of them.
            v.kind = random() % 2 ? VoucherKind::Income : VoucherKind::Transfer;
            v.deptCode = QStringLiteral("D1");
            v.date = QDate(2016, 1 + int(random() % 4), 10);
            v.paymentMethod = QStringLiteral("现金");
            v.amount = Money::fromInteger(1);
            // One transaction per voucher, reported after its commit, so each "added" line stands
            // for a stored voucher.
            Transaction t(*db);
            const AddedVoucher a = AddVoucher(*db, v);
            t.commit();
            SayToParent(QStringLiteral("added %1 %2").arg(a.number).arg(a.serial));
        }
        return;
    }
    const bool voiding = mode[0] == QLatin1String("void");
    std::vector<qint64> ids;
    for (const Row& r : db->query(QStringLiteral("SELECT ID FROM 收入凭证 ORDER BY ID"))) ids.push_back(r.toLongLong(QStringLiteral("ID")));
    // Every copy goes through the same vouchers, but in an order set by its own seed.
    std::shuffle(ids.begin(), ids.end(), random);
    for (qint64 id : ids) {
        // A voucher another copy got to first is an expected "refused", not a failure of this
        // copy.
        const VoucherChange c = voiding ? VoidVoucher(*db, id, QDate(2016, 6, 15)) : SubmitVoucher(*db, id, QDate(2016, 6, 15));
        SayToParent(QStringLiteral("%1 %2 %3").arg(voiding ? "void" : "submit").arg(id).arg(c == VoucherChange::Done ? "done" : "refused"));
    }
}

namespace {

class VoucherRaceTest : public DbFixture {
protected:
    // Starts the copies, lets them go at once and collects their lines.
    std::vector<QString> race(const QStringList& modes)
    {
        return RaceTestCopies("VoucherRaceWorker.Run", "TESMARO_VOUCHER_DB", connectionString(), "TESMARO_VOUCHER_WORKER", modes);
    }
};

TEST_F(VoucherRaceTest, EightCopiesAddingGiveDistinctNumbersAndSerialsWithoutGaps)
{
    QStringList modes;
    for (int i = 0; i < 8; ++i) modes << QStringLiteral("add 100 %1").arg(100 + i);
    const std::vector<QString> lines = race(modes);
    QSet<QString> numbers;
    QSet<int> serials;
    for (const QString& line : lines) {
        const QStringList w = line.split(' ');
        ASSERT_EQ(w.value(0), "added") << line.toStdString();
        numbers.insert(w.value(1));
        serials.insert(w.value(2).toInt());
        // The last six digits of the number are the serial, which holds for serials up to 999999.
        EXPECT_EQ(w.value(1).right(6).toInt(), w.value(2).toInt());
    }
    EXPECT_EQ(lines.size(), 800u);
    EXPECT_EQ(numbers.size(), 800);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 凭证编号) FROM 收入凭证").toInt(), 800);
    EXPECT_EQ(db().scalar("SELECT MIN(流水号) FROM 收入凭证").toInt(), 1);
    // Minimum 1, maximum 800 and 800 distinct values together leave no room for a gap.
    EXPECT_EQ(db().scalar("SELECT MAX(流水号) FROM 收入凭证").toInt(), 800);
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT 流水号) FROM 收入凭证").toInt(), 800);
}

TEST_F(VoucherRaceTest, SubmittingAndVoidingAtOnceLeaveEachVoucherInOneStateWithItsLinks)
{
    std::vector<AddedVoucher> added;
    {
        // Committed before the race, since the copies read through their own connections.
        Transaction t(db());
        for (int i = 0; i < kRaceVouchers; ++i) {
            VoucherRecord v;
            v.deptCode = "D1";
            v.date = QDate(2016, 6, 1);
            v.paymentMethod = "现金";
            added.push_back(AddVoucher(db(), v));
            // The loop index becomes 票据编号, and both link columns start out pointing at the
            // voucher.
            exec("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号, 税额凭证编号) VALUES ('B', ?, ?, ?)",
                 {QString::number(i), added.back().number, added.back().number});
        }
        t.commit();
    }
    const std::vector<QString> lines =
        race({"submit 1", "void 2", "submit 3", "void 4", "submit 5", "void 6", "submit 7", "void 8"});
    std::map<qint64, int> done;
    for (const QString& line : lines)
        if (line.endsWith("done")) ++done[line.section(' ', 1, 1).toLongLong()];
    for (const AddedVoucher& a : added) {
        SCOPED_TRACE(a.number.toStdString());
        // operator[] yields 0 for a voucher no copy changed, so this catches a missing change as
        // well as a double one.
        EXPECT_EQ(done[a.id], 1);
        const auto row = db().queryOne("SELECT 交审日期, 作废日期 FROM 收入凭证 WHERE ID = ?", {a.id});
        const bool submitted = !row->isNull("交审日期"), voided = !row->isNull("作废日期");
        EXPECT_NE(submitted, voided);
        // The position in the vector gives back the loop index used as 票据编号; a must stay a
        // reference into added for that.
        const auto links = db().queryOne("SELECT 收款凭证编号, 税额凭证编号 FROM 票据 WHERE 票据编号 = ?",
                                         {QString::number(&a - added.data())});
        // Voiding clears both links and submitting keeps both, so each must be null exactly when
        // the voucher is voided.
        EXPECT_EQ(links->isNull("收款凭证编号"), voided);
        EXPECT_EQ(links->isNull("税额凭证编号"), voided);
    }
}

} // namespace
