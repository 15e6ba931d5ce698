// Eight workstations on one office: four run the collection status, both assessment statistics and
// the refund listing while four post collections there. Every run ends, and each run's summary
// rows equal the sums of its own rows and an independent sum read in the same snapshot.
#include "DbFixture.h"
#include "TestCopies.h"

#include "data/receivables/ReceivablePayment.h"
#include "reports/collection_status/AssessmentData.h"
#include "reports/collection_status/CollectionStatusData.h"
#include "reports/collection_status/RefundListingData.h"

#include <QScopeGuard>
#include <iostream>
#include <string>

using namespace reports;

namespace {

// Checks that reports stay consistent while other processes write. The parent test seeds one
// office, then starts copies of the worker test, whose mode comes from an environment variable. A
// copy reports ready, waits for "go", and answers with one line: readers run checkStatistics in
// four rounds, posters pay their share of the open rows. The parent then requires "ok" from the
// readers and compares the posters' counts with the rows that were open at the start.
constexpr int kStatusHouseholds = 40;
// Serves both as the number of poster copies and as the divisor that splits the rows, so the two
// cannot drift apart and leave rows unpaid.
constexpr int kStatusPosters = 4;

// Reads a grid cell back as money: "1,234.50" loses its comma first, and text that does not parse,
// such as an empty cell, counts as zero.
Money shownMoney(const QString& text) { return Money::parse(QString(text).remove(u',')).value_or(Money()); }

// An independent sum over the office's rows in the run's own snapshot.
Money independentSum(Db& db, const QString& condition, const QVariantList& params = {})
{
    // The condition is appended as SQL text, so it must be a complete predicate on the aliases w,
    // h, r and b. SUM over no rows is Null, which becomes zero here.
    return Money::fromVariant(db.scalar("SELECT SUM(w.ZJ_JE) FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
                                        "JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                                        "WHERE b.管理处 = '10' AND w.ZJ_LX IN ('01', '02') AND " + condition,
                                        params))
        .value_or(Money());
}

// One round of the three statistics in one snapshot; empty when every check holds.
QString checkStatistics(Db& db)
{
    // The reports and the sums they are compared with must see the same committed rows. Without
    // the snapshot, a batch committed between two reads would look like a wrong total.
    db.beginSnapshot();
    // Ends the snapshot on the early returns too, so the next round can begin a new one.
    const auto done = qScopeGuard([&] { db.rollback(); });

    CollectionStatusQuery status;
    for (const Row& r : db.query("SELECT L_ID FROM 楼表 WHERE 管理处 = '10'")) status.buildings << r.text("L_ID");
    status.items = {"01", "02"};
    status.year = "2024";
    status.period = 2;
    const StatusGrid grid = CollectionStatus(ReadCollectionStatus(db, status), status);
    const int columns = int(grid.rows.front().size());
    Money due, collected;
    // The last four rows are summaries and stay out of the sum. Writing i + 4 < size avoids the
    // unsigned wrap of size - 4 on a short grid.
    for (size_t i = 0; i + 4 < grid.rows.size(); ++i) {
        // The last two columns hold the amount due and the amount collected.
        due += shownMoney(grid.rows[i][columns - 2]);
        collected += shownMoney(grid.rows[i][columns - 1]);
    }
    const QStringList& byAmount = grid.rows[grid.rows.size() - 4];
    if (shownMoney(byAmount[columns - 2]) != due || shownMoney(byAmount[columns - 1]) != collected)
        return "status totals " + byAmount.join(u'|');
    // This report goes by the month charged, while the actual collections below go by the date
    // paid.
    if (collected != independentSum(db, "w.ZJ_SKRQ IS NOT NULL AND w.ZJ_CNY BETWEEN '202401' AND '202412'"))
        return "status collected " + collected.format(2);

    const AssessmentQuery assessment{"D1", {"01", "02"}, {}, "2024", 12};
    const std::vector<QStringList> actual =
        ActualCollections(ReadActualCollections(db, assessment), {{"01", "物业费"}, {"02", "停车费"}});
    Money itemTotal;
    // The last row is the total. In each row before it, columns 2 to 5 must add up to column 1.
    for (size_t i = 0; i + 1 < actual.size(); ++i) {
        Money bands;
        for (int c = 2; c <= 5; ++c) bands += shownMoney(actual[i][c]);
        if (bands != shownMoney(actual[i][1])) return "actual row " + actual[i].join(u'|');
        itemTotal += shownMoney(actual[i][1]);
    }
    if (shownMoney(actual.back()[1]) != itemTotal) return "actual total " + actual.back().join(u'|');
    if (itemTotal != independentSum(db, "w.ZJ_SKRQ >= '2024-01-01' AND w.ZJ_SKRQ < '2025-01-01'"))
        return "actual collected " + itemTotal.format(2);

    const std::vector<QStringList> advance =
        AdvanceCollections(ReadAdvanceCollections(db, assessment), "2024", 12, 12);
    // Rows 1 to 12 must add up to row 13 in each of the fourteen columns. This report is checked
    // only against itself, with no independent sum.
    for (int c = 0; c < 14; ++c) {
        Money column;
        for (size_t r = 1; r <= 12; ++r) column += shownMoney(advance[r][c]);
        if (shownMoney(advance[13][c]) != column) return "advance column " + QString::number(c + 1);
    }

    RefundListingQuery refunds{"10", {}, QDate(2024, 1, 1), QDate(2024, 12, 31)};
    const std::vector<QStringList> listed = RefundListing(ReadRefundListing(db, refunds), {});
    Money refunded;
    for (size_t i = 0; i + 1 < listed.size(); ++i) refunded += shownMoney(listed[i][8]);
    // The listing's total must match both its own rows and the database. The query takes
    // 2024-12-31 as its last day, which the SQL expresses as before 2025-01-01.
    if (shownMoney(listed.back()[8]) != refunded ||
        refunded != independentSum(db, "w.ZJ_TKRQ >= '2024-01-01' AND w.ZJ_TKRQ < '2025-01-01'"))
        return "refund total " + listed.back().join(u'|');
    return {};
}

// Pays the poster's share of the open rows, eight a transaction.
int postCollections(Db& db, int poster)
{
    std::vector<qint64> open;
    // The remainder of the id gives each row to exactly one poster: id 10 goes to poster 2. No two
    // posters pay the same row, though they write to the same table.
    for (const Row& r : db.query("SELECT ZJ_ID FROM WYZJ WHERE ZJ_SKRQ IS NULL AND ZJ_TKRQ IS NULL ORDER BY ZJ_ID"))
        if (r.toLongLong("ZJ_ID") % kStatusPosters == poster) open.push_back(r.toLongLong("ZJ_ID"));
    int paid = 0;
    for (size_t i = 0; i < open.size(); i += 8) {
        std::vector<data::receivables::ReceivablePayment> batch;
        for (size_t k = i; k < std::min(open.size(), i + 8); ++k) {
            data::receivables::ReceivablePayment p;
            p.id = open[k];
            p.amount = Money::fromVariant(db.scalar("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?", {open[k]})).value_or(Money());
            // Spreads the payments over the year: k = 0 is paid in January, k = 13 in February.
            // All dates stay within 2024, the year the statistics read.
            p.paidAt = QStringLiteral("2024-%1-15 10:00:00").arg(int(k % 12) + 1, 2, 10, QChar('0'));
            p.paymentMethod = QStringLiteral("现金");
            p.updated = *p.paidAt;
            batch.push_back(p);
        }
        Transaction t(db);
        // An empty result means that the whole batch was accepted. Only then is it counted, so a
        // refused batch leaves the parent's total short.
        if (data::receivables::PayReceivables(db, batch).empty()) paid += int(batch.size());
        t.commit();
    }
    return paid;
}

} // namespace

// The copy's part: TESMARO_STATUS_RACE holds "read N" or "post N"; skipped otherwise.
TEST(CollectionStatusRaceWorker, Run)
{
    const QStringList mode = qEnvironmentVariable("TESMARO_STATUS_RACE").split(u' ');
    if (mode.value(0).isEmpty()) GTEST_SKIP() << "run by CollectionStatusRaceTest only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_STATUS_RACE_DB"), 30);
    db->setLockWait(60);
    // Sent once the connection is open; the copy then blocks on its input, so the work does not
    // begin before the parent says so.
    SayToParent(QStringLiteral("ready"));
    std::string go;
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    try {
        if (mode[0] == QLatin1String("post")) {
            SayToParent(QStringLiteral("posted %1").arg(postCollections(*db, mode.value(1).toInt())));
            return;
        }
        // Each round takes a new snapshot, so later rounds can see more of the posted batches.
        for (int round = 0; round < 4; ++round) {
            const QString fault = checkStatistics(*db);
            if (!fault.isEmpty()) {
                SayToParent("bad " + fault);
                return;
            }
        }
        SayToParent(QStringLiteral("ok"));
    } catch (const std::exception& e) {
        // simplified() folds line breaks into spaces, which keeps the error to the single line the
        // parent expects from a copy.
        SayToParent(QStringLiteral("failed ") + QString::fromUtf8(e.what()).simplified());
    }
}

using CollectionStatusRaceTest = DbFixture;

TEST_F(CollectionStatusRaceTest, StatisticsRunWhileCollectionsArePosted)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号苑', 0, 'D1')");
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业')");
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('02', '停车费', '物业')");
    const qint64 building = db().insert("INSERT INTO 楼表 (管理处, 路, 号) VALUES ('10', '长江路', '1')", {}, "L_ID");
    int rows = 0;
    for (int h = 1; h <= kStatusHouseholds; ++h) {
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {building, QString::number(h)}, "S_ID");
        const qint64 zh = db().insert("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '某', '新进户')", {room}, "ZH_ID");
        for (int m = 1; m <= 12; ++m)
            for (const char* item : {"01", "02"}) {
                ++rows;
                // Of the 960 rows, every third is paid and every seventeenth refunded. Row 17 is
                // refunded only, row 51 is both.
                const bool paid = rows % 3 == 0, refunded = rows % 17 == 0;
                // A refunded row gets a payment date as well, so it never counts as open. That
                // leaves 960 - 320 - 56 + 18 = 602 rows for the posters.
                exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ) VALUES (?, ?, ?, ?, ?, ?)",
                     {zh, item, QString("2024%1").arg(m, 2, 10, QChar('0')), QString(item) == "01" ? "10.00" : "3.33",
                      paid || refunded ? QVariant("2024-03-05 10:00:00") : QVariant(),
                      refunded ? QVariant("2024-06-10") : QVariant()});
            }
    }
    // Counted before the copies start, as the posters change it.
    const int open = db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL").toInt();
    QStringList modes;
    // Alternates readers and posters, four of each, which makes the eight lines expected below.
    for (int i = 0; i < kStatusPosters; ++i) modes << "read" << QString("post %1").arg(i);
    const std::vector<QString> lines = RaceTestCopies("CollectionStatusRaceWorker.Run", "TESMARO_STATUS_RACE_DB",
                                                      connectionString(), "TESMARO_STATUS_RACE", modes);
    ASSERT_EQ(lines.size(), 8u);
    int posted = 0;
    for (const QString& line : lines) {
        // Skips the seven characters of "posted ". Any other reply must be "ok", so a "bad" or
        // "failed" line shows its reason in the test output.
        if (line.startsWith("posted ")) posted += line.mid(7).toInt();
        else EXPECT_EQ(line, "ok");
    }
    // Fewer would mean a refused batch, more a row paid twice. The query after it confirms in the
    // table that nothing stayed open.
    EXPECT_EQ(posted, open);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM WYZJ WHERE ZJ_SKRQ IS NULL").toInt(), 0);
}
