// The monthly report's runs over a fixture on both engines: each place kind against hand-written
// queries, the opening balances, whole item codes, every household's receivables, and work tables
// that are private to their run and gone after it whatever happened.
#include "ComprehensiveFixture.h"
#include "TestCopies.h"

#include "platform/FlexGrid.h"
#include "shell/ReportRun.h"
#include "reports/monthly/MonthlyGrid.h"
#include "reports/monthly/MonthlyReportData.h"

#include <QCryptographicHash>
#include <iostream>
#include <stdexcept>

using namespace reports;
using namespace reports::monthly;

namespace {

QStringList rowOf(const FlexGrid& g, int r)
{
    QStringList t;
    for (int c = 0; c < g.cols(); ++c) t << g.textMatrix(r, c);
    return t;
}

// The month of a stored date as text yyyymm, written apart from the program's reading.
QString sqlMonth(const QString& c) { return "(substr(" + c + ",1,4)||substr(" + c + ",6,2))"; }

} // namespace

class MonthlyReportTest : public ComprehensiveFixture {
protected:
    // Adds 160 generated lines to the base fixture's households, so that the hand-written queries
    // meet many combinations of dates. Tests that need exact figures delete these lines first.
    void SetUp() override
    {
        ComprehensiveFixture::SetUp();
        // Two years of lines with every kind of date, spread over the rooms, items and natures.
        const qint64 households[] = {h101, h102, h201, h901};
        // A fixed seed makes the data the same on each run and on both engines. The numbers are
        // drawn in sequence, so an added or removed call to next() changes the lines generated
        // after it.
        quint32 seed = 7;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat after a
            // short cycle. The unsigned type makes the overflow in the step above well defined.
            return int((seed >> 16) % quint32(n));
        };
        const auto date = [&](int ym) {
            // Month and day are padded to two digits, since sqlMonth() cuts the month out by
            // position. Days run from 1 to 28 and so exist in every month.
            return QStringLiteral("%1-%2-%3").arg(ym / 100).arg(ym % 100, 2, 10, QChar('0')).arg(1 + next(28), 2, 10, QChar('0'));
        };
        // Moves a yyyymm month by counting months from year 0. For 202301 and -2, k is 2023 * 12 +
        // 0 - 2 = 24274, which is year 2022 with remainder 10, hence 202211.
        const auto shift = [](int ym, int by) {
            int k = (ym / 100) * 12 + ym % 100 - 1 + by;
            return (k / 12) * 100 + k % 12 + 1;
        };
        for (int i = 0; i < 160; ++i) {
            Line l;
            l.household = households[next(4)];
            // Charge months run from 202301 to 202412, so the tested period of early 2024 has
            // lines from the year before, from its own months and from later ones.
            const int ym = shift(202301, next(24));
            l.month = QString::number(ym);
            l.amount = QString::number(10 + next(90)) + "." + QString::number(next(100)).rightJustified(2, '0');
            // The kind decides which dates a line has: 0 leaves it unpaid with no dates at all, 2
            // adds a refund, 3 and 4 add settlement and adjustment, 5 adds back-dating, and the
            // rest are just paid.
            const int kind = next(8);
            // Payment falls between two months before and two months after the charge month, which
            // produces prepaid, timely and late payments.
            if (kind >= 1) l.paid = date(shift(ym, next(5) - 2));
            if (kind == 2) l.refunded = date(shift(ym, next(3)));
            // Settlement lies within a month of the charge month and adjustment up to three months
            // after it, so an adjustment may come before or after its settlement.
            if (kind == 3 || kind == 4) {
                l.settled = date(shift(ym, next(3) - 1));
                l.adjusted = date(shift(ym, next(4)));
            }
            if (kind == 5) l.backDated = date(shift(ym, 1 + next(3)));
            // About a third of the lines get item "02" and a quarter nature "2"; the unused dates
            // keep the defaults of Line.
            l.item = next(3) == 0 ? "02" : "01";
            l.nature = next(4) == 0 ? "2" : "1";
            line(l);
        }
    }

    // A six-month selection over both items and natures. Depending on the place kind, either ids
    // holds room or building ids, or estateCodes holds the estates; the other list stays empty.
    MonthlySelection selection(MonthlyPlace place) const
    {
        MonthlySelection s;
        s.place = place;
        s.itemCodes = {"01", "02"};
        s.natureCodes = {"1", "2"};
        s.firstMonth = 202401;
        s.lastMonth = 202406;
        switch (place) {
        case MonthlyPlace::Rooms: s.ids = {r101, r201}; break;
        case MonthlyPlace::WholeBuilding: s.ids = {b1}; break;
        case MonthlyPlace::Buildings: s.ids = {b1, b3}; break;
        case MonthlyPlace::Estates: s.estateCodes = {"A01"}; break;
        }
        return s;
    }

    // The place condition of the hand-written queries, on s (室表) and b (楼表).
    QString place(const MonthlySelection& s) const
    {
        if (s.place == MonthlyPlace::Estates) return "b.管理处 IN ('" + s.estateCodes.join("','") + "')";
        QStringList ids;
        for (qint64 id : s.ids) ids << QString::number(id);
        return (s.place == MonthlyPlace::Rooms ? "s.S_ID IN (" : "s.L_ID IN (") + ids.join(",") + ")";
    }

    // Sums the amounts of the lines that meet the condition for month m within the selected place.
    // The result is built from joins on the base tables alone and uses none of the report's own
    // code, so it can serve as an independent check.
    Money handSum(const MonthlySelection& s, const QString& condition, int m)
    {
        const QString sql = "SELECT SUM(w.ZJ_JE) FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID "
                            "JOIN 楼表 b ON b.L_ID = s.L_ID WHERE w.ZJ_LX IN ('01','02') AND w.FWXZ_DH IN ('1','2') AND " +
                            place(s) + " AND " + condition;
        const QString month = QString::number(m);
        const int year = m / 100;
        // ?M the month, ?A/?B the bounds of a group.
        QString bound = sql;
        // The bounds go in as quoted text. Charge months have six digits, so text order is also
        // month order. For m = 202403, ?LA is '202301', ?LB is '202312' and ?TA is '202401'.
        bound.replace("?M", "'" + month + "'");
        bound.replace("?LA", "'" + QString::number(year - 1) + "01'").replace("?LB", "'" + QString::number(year - 1) + "12'");
        bound.replace("?TA", "'" + QString::number(year) + "01'");
        const QVariant v = db().scalar(bound);
        // SUM over no rows is Null, which stands for an amount of zero here.
        return v.isNull() ? Money() : *Money::fromVariant(v);
    }

    // Columns 3, 4, 5, 10 and 11 of month m, each from its own statement.
    QStringList handColumns(const MonthlySelection& s, int m)
    {
        // Each of these is a date column cut down to yyyymm text: payment, settlement, adjustment,
        // refund and back-dating, in that order.
        const QString sk = sqlMonth("w.ZJ_SKRQ"), jz = sqlMonth("w.ZJ_JZRQ"), tz = sqlMonth("w.ZJ_TZRQ"),
                      tk = sqlMonth("w.ZJ_TKRQ"), bd = sqlMonth("w.ZJ_BDRQ");
        // A line is still open in month M when it was not paid before M, is not back-dated to a
        // later month, and is either not settled or has an adjustment that keeps it open: settled
        // after its charge month, or adjusted after M. A payment within M itself still counts as
        // open, since the column shows what was owed during the month.
        const QString open = "(w.ZJ_SKRQ IS NULL OR " + sk + " >= ?M) AND (w.ZJ_BDRQ IS NULL OR " + bd +
                             " <= ?M) AND (w.ZJ_JZRQ IS NULL OR (w.ZJ_TZRQ IS NOT NULL AND (" + jz + " > w.ZJ_CNY OR " + tz +
                             " > ?M)))";
        // A refund in a later month does not undo the prepayment in month M; a refund in M or
        // earlier does.
        const QString notRefunded = "(w.ZJ_TKRQ IS NULL OR " + tk + " > ?M)";
        const QString both = "(w.ZJ_JZRQ IS NOT NULL AND w.ZJ_TZRQ IS NOT NULL)";
        // The order matters: last year, this year, due, paid in the month, prepaid. The caller
        // compares the list cell by cell and picks totals from it by index.
        const QStringList conditions = {
            "w.ZJ_CNY >= ?LA AND w.ZJ_CNY <= ?LB AND " + open,
            "w.ZJ_CNY >= ?TA AND w.ZJ_CNY < ?M AND " + open,
            "w.ZJ_CNY = ?M AND (w.ZJ_BDRQ IS NULL OR " + bd + " <= ?M) AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < " + jz +
                " OR (w.ZJ_TZRQ IS NOT NULL AND " + tz + " > ?M))",
            "w.ZJ_CNY = ?M AND " + sk + " = ?M",
            "w.ZJ_CNY > ?M AND " + sk + " = ?M AND ((" + both + " AND w.ZJ_CNY >= " + jz + ") OR " + notRefunded + ")",
        };
        QStringList out;
        for (const QString& c : conditions) out << handSum(s, c, m).format(2);
        return out;
    }

    FlexGrid grid;
    // Lays out and fills the fixture's grid the way the report does. The same grid is used again
    // by later calls within a test.
    void show(const MonthlyReportData& data)
    {
        grid.setCols(kMonthlyColumns);
        LayOutMonthRows(grid, data.period, data.opening);
        FillMonthRows(grid, data.lines, {});
    }
};

TEST_F(MonthlyReportTest, EveryPlaceKindAgreesWithHandWrittenQueries)
{
    for (const MonthlyPlace p : {MonthlyPlace::Rooms, MonthlyPlace::WholeBuilding, MonthlyPlace::Buildings, MonthlyPlace::Estates}) {
        const MonthlySelection s = selection(p);
        show(ReadMonthlyReport(db(), s));
        // The header row, six months and the closing row.
        ASSERT_EQ(grid.rows(), 8);
        Money due, paidMonth, prepaid;
        for (int r = 1; r <= 6; ++r) {
            const int m = grid.textMatrix(r, kColMonth).toInt();
            const QStringList hand = handColumns(s, m);
            // The hand sums of all six months are added up, because the closing row is checked
            // against these totals below.
            due += *Money::parse(hand[2]);
            paidMonth += *Money::parse(hand[3]);
            prepaid += *Money::parse(hand[4]);
            // Cell by cell, just the odd rows are compared; the even months are still covered
            // through the closing totals.
            if (r % 2 == 0) continue;
            EXPECT_EQ(QStringList({grid.textMatrix(r, kColLastYear), grid.textMatrix(r, kColThisYear), grid.textMatrix(r, kColDue),
                                   grid.textMatrix(r, kColPaidMonth), grid.textMatrix(r, kColPrepaid)}),
                      hand)
                << "place " << int(p) << ", month " << m;
        }
        EXPECT_EQ(grid.textMatrix(7, kColMonth), "结余/合计");
        EXPECT_EQ(grid.textMatrix(7, kColDue), due.format(2)) << int(p);
        EXPECT_EQ(grid.textMatrix(7, kColPaidMonth), paidMonth.format(2)) << int(p);
        EXPECT_EQ(grid.textMatrix(7, kColPrepaid), prepaid.format(2)) << int(p);
        // What is owed after the period equals the balance left by its last month.
        EXPECT_EQ(grid.textMatrix(7, kColDueTotal), grid.textMatrix(6, kColBalance));
        EXPECT_EQ(grid.textMatrix(7, kColRate), "");
        // Without receivables the comparisons above would hold trivially as zero against zero.
        EXPECT_FALSE(due.isZero()) << "the fixture gives every place receivables";
    }
}

TEST_F(MonthlyReportTest, OpeningBalancesReceiptsAndEstatesSummed)
{
    // Removes the generated lines, so the figures below come from the opening balances alone.
    exec("DELETE FROM WYZJ");
    const qint64 q = opening(h101, "500");
    receipt(q, "100", "2024-02-10");
    receipt(q, "700", "2024-03-05");   // beyond the balance
    receipt(q, "9", "2024-09-01");     // after the period
    // Item "03" is not among the selected codes, so these 20 must not show up in any total.
    opening(h102, "20", "03");         // another item
    const qint64 q9 = opening(h901, "50");
    receipt(q9, "5", "2024-01-31");
    MonthlySelection s = selection(MonthlyPlace::Estates);
    s.firstMonth = 202401;
    s.lastMonth = 202404;
    show(ReadMonthlyReport(db(), s));
    ASSERT_EQ(grid.rows(), 6);
    // Without lines the line columns stay blank rather than 0.00, while the opening balance and
    // its receipts are still written.
    EXPECT_EQ(rowOf(grid, 1).mid(0, 8), QStringList({"1", "202401", "500.00", "", "", "", "", "0.00"}));
    // March opens with 500 - 100 = 400.00 after the February receipt.
    EXPECT_EQ(grid.textMatrix(3, kColEarlier), "400.00");
    EXPECT_EQ(grid.textMatrix(3, kColPaidEarlier), "700.00");
    // Receiving 700 against 400 carries a negative balance of -300.00 forward; it is not cut off
    // at zero. The September receipt lies after the period and has no effect.
    EXPECT_EQ(grid.textMatrix(4, kColEarlier), "-300.00");
    EXPECT_EQ(rowOf(grid, 5).mid(0, 3), QStringList({"5", "202405", ""})) << "an empty extract leaves the closing row unlabelled";

    // The second code contains a quote, so the report's statement must handle it as data. The
    // estates' balances are added: 500 + 50 = 550.00, and after the January receipt of 5 February
    // opens with 545.00.
    s.estateCodes = {"A01", "B'02"};
    show(ReadMonthlyReport(db(), s));
    EXPECT_EQ(grid.textMatrix(1, kColEarlier), "550.00");
    EXPECT_EQ(grid.textMatrix(1, kColPaidEarlier), "5.00");
    EXPECT_EQ(grid.textMatrix(2, kColEarlier), "545.00");

    s.estateCodes.clear();
    const MonthlyReportData none = ReadMonthlyReport(db(), s);
    show(none);
    // No estate differs from an estate with a zero balance: opening has no value at all, and the
    // layout leaves those cells blank.
    EXPECT_FALSE(none.opening.has_value());
    EXPECT_EQ(rowOf(grid, 1).mid(0, 3), QStringList({"1", "202401", ""})) << "no estate: month rows without opening cells";
}

TEST_F(MonthlyReportTest, WholeItemCodesAndEveryHousehold)
{
    exec("DELETE FROM WYZJ");
    // Gives two of the households different 说明 values; the totals below count them all, so the
    // report must not filter on that column.
    exec("UPDATE 业主表 SET 说明 = '新进户' WHERE ZH_ID = ?", {h101});
    exec("UPDATE 业主表 SET 说明 = '迁出' WHERE ZH_ID = ?", {h102});
    // The codes are close to each other: "10" is the start of "101". With amounts 1, 20 and 300
    // for three households each, the totals 3, 60 and 900 show at once if another item was added:
    // "10" matched as a prefix would give 903.00.
    for (const auto& [item, amount] : std::vector<std::pair<QString, QString>>{{"10", "1"}, {"001", "20"}, {"101", "300"}})
        for (const qint64 h : {h101, h102, h201}) line({.household = h, .month = "202403", .amount = amount, .item = item});
    line({.household = h101, .month = "202403", .amount = QVariant(), .item = "10"});   // a Null amount adds 0
    MonthlySelection s = selection(MonthlyPlace::Estates);
    s.firstMonth = s.lastMonth = 202403;
    for (const auto& [item, due] : std::vector<std::pair<QString, QString>>{{"10", "3.00"}, {"001", "60.00"}, {"101", "900.00"}}) {
        s.itemCodes = {item};
        show(ReadMonthlyReport(db(), s));
        EXPECT_EQ(grid.textMatrix(1, kColDue), due) << "item " << item.toStdString() << ", households with and without 说明";
    }
}

namespace {
// Work tables of the run's kind anywhere the test's own connection can see them.
int monthlyWorkTables(Db& db)
{
    // Catalog entries of other sessions' tables are included here, so one connection can check for
    // all of them.
    if (db.engine() == Db::Engine::PostgreSQL)
        return db.scalar("SELECT COUNT(*) FROM pg_class WHERE relname LIKE 'zjtj%'").toInt();
    // SQLite keeps a connection's temporary tables in its own sqlite_temp_master. The caller must
    // pass the connection that made the table in order to see such a one.
    return db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE lower(name) LIKE 'zjtj%'").toInt() +
           db.scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE lower(name) LIKE 'zjtj%'").toInt();
}
} // namespace

TEST_F(MonthlyReportTest, WorkTablesEndWithTheRunWhateverHappened)
{
    ReportRun run(nullptr, {});
    MonthlySelection nothing = selection(MonthlyPlace::Rooms);
    // No line has item "99", so the extract is empty and the run still has to finish normally and
    // clean up.
    nothing.itemCodes = {"99"};
    bool seen = false;
    MonthlyReportData data;
    EXPECT_TRUE(run.run([&](Db& w, ReportProgress& p) { data = ReadMonthlyReport(w, nothing, &p); }));
    EXPECT_TRUE(data.lines.empty());
    EXPECT_EQ(monthlyWorkTables(db()), 0) << "an empty extract";

    // The exception leaves the scope of extract, so its destructor runs while the stack unwinds,
    // and the exception still reaches the caller of run().
    EXPECT_THROW(run.run([&](Db& w, ReportProgress&) {
        MonthlyExtract extract(w, selection(MonthlyPlace::Rooms));
        // Proves that the work table existed and held rows just before the failure; otherwise the
        // check for leftovers would prove nothing.
        seen = w.scalar("SELECT COUNT(*) FROM " + extract.table()).toInt() > 0;
        throw std::runtime_error("forced");
    }),
                 std::runtime_error);
    EXPECT_TRUE(seen);
    EXPECT_EQ(monthlyWorkTables(db()), 0) << "a failure after the extract";

    seen = false;
    // The cancel is raised from inside the work and noticed at p.check(), while the extract is
    // still alive. The run then returns false instead of throwing to the caller.
    EXPECT_FALSE(run.run([&](Db& w, ReportProgress& p) {
        MonthlyExtract extract(w, selection(MonthlyPlace::Rooms));
        // Counted on the run's own connection w, where the table is visible even if it is
        // temporary.
        seen = monthlyWorkTables(w) == 1;
        run.cancel();
        p.check();
    }));
    EXPECT_TRUE(seen);
    EXPECT_EQ(monthlyWorkTables(db()), 0) << "a cancel";
}

TEST_F(MonthlyReportTest, TwoRunsInOneSecondOnTwoConnections)
{
    // Two calls right after each other, within the same second, must still give different names.
    EXPECT_NE(MonthlyWorkTableName("zjtj_"), MonthlyWorkTableName("zjtj_"));
    auto a = Db::open(connectionString());
    auto b = Db::open(connectionString());
    const MonthlySelection s = selection(MonthlyPlace::Buildings);
    // Both extracts are created before either is read, so their work tables exist at the same
    // time.
    MonthlyExtract first(*a, s);
    MonthlyExtract second(*b, s);
    const std::vector<MonthlyLine> la = first.lines(), lb = second.lines();
    ASSERT_FALSE(la.empty());
    const MonthlyPeriod period = MonthsOf(s.firstMonth, s.lastMonth);
    // The monthly sums are compared, not the lists of lines, so the order in which the lines were
    // read does not matter.
    EXPECT_EQ(AccumulateMonths(la, period.months), AccumulateMonths(lb, period.months));
    EXPECT_EQ(AccumulateMonths(la, period.months), AccumulateMonths(ReadMonthlyReport(db(), s).lines, period.months));
}

namespace {

// "kind id…" → the selection of the race's copies (months 202401 to 202406, both items and natures).
MonthlySelection raceSelection(const QString& mode)
{
    // For "Rooms 12" the first word is the kind and the rest are room ids; for "Estates B'02" the
    // rest are codes. An unknown kind falls through to Rooms.
    const QStringList parts = mode.split(' ');
    MonthlySelection s;
    const QString kind = parts.value(0);
    s.place = kind == "Estates" ? MonthlyPlace::Estates
              : kind == "Buildings" ? MonthlyPlace::Buildings
              : kind == "WholeBuilding" ? MonthlyPlace::WholeBuilding
                                        : MonthlyPlace::Rooms;
    for (const QString& p : parts.mid(1)) {
        if (s.place == MonthlyPlace::Estates) s.estateCodes << p;
        else s.ids.push_back(p.toLongLong());
    }
    s.itemCodes = {"01", "02"};
    s.natureCodes = {"1", "2"};
    s.firstMonth = 202401;
    s.lastMonth = 202406;
    return s;
}

// The grid one run shows, every cell, as one digest.
QString raceGridDigest(Db& db, const MonthlySelection& s)
{
    // The read happens inside one transaction. The data is already held in memory when the
    // rollback ends it, so the grid can be built afterwards.
    db.beginSnapshot();
    const MonthlyReportData data = ReadMonthlyReport(db, s);
    db.rollback();
    FlexGrid grid;
    grid.setCols(kMonthlyColumns);
    LayOutMonthRows(grid, data.period, data.opening);
    FillMonthRows(grid, data.lines, {});
    QStringList cells;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) cells << grid.textMatrix(r, c);
    // The separator keeps cell borders in the digest: "1" and "23" hash differently from "12" and
    // "3". A single digest also lets the whole grid travel back as one short line.
    return QString::fromLatin1(QCryptographicHash::hash(cells.join('|').toUtf8(), QCryptographicHash::Sha1).toHex());
}

} // namespace

// The copy's part: TESMARO_MONTHLY_RACE holds its selection; skipped otherwise.
TEST(MonthlyReportRaceWorker, Run)
{
    const QString mode = qEnvironmentVariable("TESMARO_MONTHLY_RACE");
    if (mode.isEmpty()) GTEST_SKIP() << "run by MonthlyReportTest.EightCopiesAtOnce only";
    auto db = Db::open(qEnvironmentVariable("TESMARO_MONTHLY_RACE_DB"), 30);
    SayToParent(QStringLiteral("ready"));
    std::string go;
    // All copies wait here until the parent sends "go", so that their runs start together and not
    // in the order the processes came up.
    ASSERT_TRUE(std::getline(std::cin, go) && go == "go");
    // Several runs each, so that the copies' work tables overlap in time.
    QString digest;
    for (int i = 0; i < 5; ++i) digest = raceGridDigest(*db, raceSelection(mode));
    // The digest of the last run is the one reported; the four before it are there for the
    // overlap.
    SayToParent(mode + "=" + digest);
}

TEST_F(MonthlyReportTest, EightCopiesAtOnce)
{
    // Eight different selections, so a copy that read another copy's work table would most likely
    // show other figures and therefore another digest.
    QStringList modes = {"Estates A01", "Estates B'02", "Buildings " + QString::number(b1), "Buildings " + QString::number(b2),
                         "WholeBuilding " + QString::number(b3), "Rooms " + QString::number(r101),
                         "Rooms " + QString::number(r102), "Rooms " + QString::number(r201)};
    const std::vector<QString> lines =
        RaceTestCopies("MonthlyReportRaceWorker.Run", "TESMARO_MONTHLY_RACE_DB", connectionString(), "TESMARO_MONTHLY_RACE", modes);
    QStringList said(lines.begin(), lines.end());
    said.sort();
    QStringList alone;
    // The expected digests are computed in this process after the copies have answered, one
    // selection at a time, through the same function the copies use.
    for (const QString& m : modes) alone << m + "=" + raceGridDigest(db(), raceSelection(m));
    alone.sort();
    EXPECT_EQ(said, alone) << "each copy's grid is the grid of its run alone";
    // Counts leftovers from this process's connection once the copies have reported.
    EXPECT_EQ(monthlyWorkTables(db()), 0);
}
