// The arrears and prepayment statistics through their screens, offscreen with the grids filled,
// against one bare GROUP BY of the same joins and conditions, written out by hand and sent bare
// through the engine's client library (prepared once), read into plain structs with Money:
// 10 estates of 30,000 households, two items over 36 months (2,160,000 receivables), a third
// unpaid, the rest paid over the period, some adjusted and some back-generated; a tenth of the
// households paid 12 to 30 months ahead; 20,000 owned parking spaces with 36 months each. Times the
// household and estate arrears and prepayments of every estate and both items at a cut-off, the
// yearly collections over a year of collection days and the detail of its largest cell, the
// yearly arrears for households and for parking and the detail of the largest office's total.
// Every screen's totals row must show the bare results' totals.
// Each screen and its GROUP BY run in alternated pairs, judged on the median of the pairs' ratios.
// Prints times, ratios and statements; exits 1 when a ratio exceeds kLimit, a total differs or a
// report sends statements that grow with its rows. The database is generated once into the file
// named on the command line and copied for each run; without a file it is generated into the run's
// folder.
// With "postgres <connection> <connection>" the estate arrears alone on PostgreSQL, on databases
// of 5,000 and 20,000 households (each filled first when empty, then vacuumed): the screen against
// the bare GROUP BY at each size, and the screen's growth from 5,000 to 20,000 within kGrowthSlack
// times the bare GROUP BY's own growth, both sizes timed in the same rounds.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "PeakMemory.h"
#include "ArrearsReportsBenchData.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "reports/arrears/ArrearsStatistics.h"
#include "reports/arrears/YearlyArrears.h"
#include "reports/arrears/YearlyCollections.h"
#include "reports/arrears/frm项目欠费年度汇总.h"
#include "reports/prepayment/PrepaymentStatistics.h"
#include "reports/prepayment/frm项目溢收汇总统计.h"
#include "reports/prepayment/frm项目溢收统计.h"
#include "reports/arrears/frm项目实收年度汇总统计.h"
#include "reports/arrears/frm项目欠费汇总统计.h"
#include "reports/arrears/frm项目欠费统计.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr double kLimit = 1.5;
// Alternated pairs of the screen and its bare GROUP BY, judged on the median of their ratios.
constexpr int kPairs = 5;
// Rounds on PostgreSQL, each a pair at either size; four times the households may take this many
// times the bare GROUP BY's own growth.
constexpr int kPgRounds = 7;
constexpr double kGrowthSlack = 1.2;
constexpr int kPgHouseholds[] = {5000, 20000};
constexpr qint64 kStatements = 10;
const QDate kCutoff(2002, 6, 30);

const QString kBenchJoins = QStringLiteral(" FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID "
                                           "JOIN 楼表 b ON b.L_ID = s.L_ID ");
// The owed test and the buckets of the cut-off, written out by hand.
const QString kOwed = QStringLiteral("w.ZJ_CNY <= '200206' AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2002-07-01') AND "
                                     "(w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= '2002-07-01') AND (w.ZJ_BDRQ IS NULL OR w.ZJ_BDRQ < '2002-06-30')");
const QString kBuckets = QStringLiteral("SUM(CASE WHEN w.ZJ_CNY < '200001' THEN w.ZJ_JE ELSE 0 END), "
                                        "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200001' AND '200012' THEN w.ZJ_JE ELSE 0 END), "
                                        "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200101' AND '200112' THEN w.ZJ_JE ELSE 0 END), "
                                        "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200201' AND '200212' THEN w.ZJ_JE ELSE 0 END)");

struct BareGroup {
    QString office, item;
    qint64 household = 0;
    Money b1, b2, b3, b4;
};

// A SUM of the engine's REAL amounts, rounded to ten-thousandths.

BareGroup bucketsOf(const BareRow& r)
{
    return {r.string(0), r.string(1), r.integer(2), r.money(3), r.money(4), r.money(5), r.money(6)};
}

// Runs a prepared statement into groups; none is an error, since the data always has some.
std::vector<BareGroup> bareGroups(BareStatements& bare, const std::string& name, const QVariantList& values,
                                  const std::function<BareGroup(const BareRow&)>& of, const char* none)
{
    std::vector<BareGroup> out;
    bare.run(name, values, [&](const BareRow& r) { out.push_back(of(r)); });
    if (out.empty()) throw std::runtime_error(none);
    return out;
}

std::vector<BareGroup> bareHouseholds(BareStatements& bare) { return bareGroups(bare, "households", {}, bucketsOf, "no households owe"); }

std::vector<BareGroup> bareEstates(BareStatements& bare) { return bareGroups(bare, "estates", {}, bucketsOf, "no estate owes"); }

BareGroup yearOf(const BareRow& r) { return {r.string(0), r.string(1), 0, r.money(2)}; }

std::vector<BareGroup> bareYears(BareStatements& bare) { return bareGroups(bare, "years", {}, yearOf, "nothing collected"); }

std::vector<BareGroup> bareDetail(BareStatements& bare, const QString& office, const QString& year)
{
    return bareGroups(bare, "detail", {office, year}, [](const BareRow& r) { return BareGroup{r.string(0), r.string(4), 0, r.money(6)}; },
                      "no detail");
}

// The prepaid test and its buckets at the cut-off, written out by hand.
const QString kPrepaid = QStringLiteral("w.ZJ_CNY > '200206' AND w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ < '2002-07-01' AND "
                                        "(w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= '2002-07-01')");
const QString kPrepaidBuckets = QStringLiteral("SUM(CASE WHEN w.ZJ_CNY <= '200212' THEN w.ZJ_JE ELSE 0 END), "
                                               "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200301' AND '200312' THEN w.ZJ_JE ELSE 0 END), "
                                               "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200401' AND '200412' THEN w.ZJ_JE ELSE 0 END), "
                                               "SUM(CASE WHEN w.ZJ_CNY > '200412' THEN w.ZJ_JE ELSE 0 END)");

// Every office code bound, as the reports choose them all.
QString officeMarks(const QStringList& offices) { return QStringList(offices.size(), "?").join(", "); }
QVariantList officeValues(const QStringList& offices)
{
    QVariantList values;
    for (const QString& o : offices) values << o;
    return values;
}

QString barePrepaidSql(bool perHousehold, const QStringList& offices)
{
    return "SELECT b.管理处, w.ZJ_LX, " + QString(perHousehold ? "w.ZH_ID" : "COUNT(DISTINCT w.ZH_ID)") + ", " + kPrepaidBuckets +
           kBenchJoins + "WHERE " + kPrepaid + " AND w.ZJ_LX IN ('001', '002') AND b.管理处 IN (" + officeMarks(offices) +
           ") GROUP BY b.管理处, w.ZJ_LX" + (perHousehold ? ", w.ZH_ID" : "");
}

std::vector<BareGroup> barePrepaid(BareStatements& bare, bool perHousehold, const QStringList& offices)
{
    return bareGroups(bare, perHousehold ? "prepaid households" : "prepaid estates", officeValues(offices), bucketsOf,
                      "nothing prepaid");
}

const QString kParkingJoins = QStringLiteral(" FROM 车库名 k JOIN 车位说明表 p ON k.管理处 = p.管理处 AND k.车库编号 = p.车库编号 "
                                             "JOIN 车位产权 c ON c.车位ID = p.ID JOIN WYZJ w ON w.CW_ID = c.ID ");
QString openAt(const QString& month, const QString& nextDay)
{
    return "w.ZJ_CNY <= '" + month + "' AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '" + nextDay +
           "') AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL";
}

QString bareYearlyArrearsSql(bool parking, const QStringList& offices)
{
    const QString where = parking ? openAt("202612", "2027-01-01") : openAt("200206", "2002-07-01");
    const QString office = parking ? "p.管理处" : "b.管理处";
    return "SELECT " + office + ", substr(w.ZJ_CNY,1,4), SUM(w.ZJ_JE)" + (parking ? kParkingJoins : kBenchJoins) + "WHERE " + where +
           (parking ? " AND w.ZJ_LX = '002'" : " AND w.ZJ_LX IN ('001', '002')") + " AND " + office + " IN (" + officeMarks(offices) +
           ") GROUP BY " + office + ", substr(w.ZJ_CNY,1,4)";
}

std::vector<BareGroup> bareYearlyArrears(BareStatements& bare, bool parking, const QStringList& offices)
{
    return bareGroups(bare, parking ? "yearly parking" : "yearly households", officeValues(offices), yearOf, "nothing owed");
}

std::vector<BareGroup> bareArrearsDetail(BareStatements& bare, const QString& office)
{
    return bareGroups(bare, "arrears detail", {office},
                      [](const BareRow& r) { return BareGroup{r.string(0), r.string(5), 0, r.money(7)}; }, "no arrears detail");
}

// The statements above, each prepared once on the connection.
void prepareBare(BareStatements& bare, const QStringList& offices)
{
    bare.prepare("households", "SELECT b.管理处, w.ZJ_LX, w.ZH_ID, " + kBuckets + kBenchJoins + "WHERE " + kOwed +
                                   " GROUP BY b.管理处, w.ZJ_LX, w.ZH_ID");
    bare.prepare("estates", "SELECT b.管理处, w.ZJ_LX, COUNT(DISTINCT w.ZH_ID), " + kBuckets + kBenchJoins + "WHERE " + kOwed +
                                " GROUP BY b.管理处, w.ZJ_LX");
    bare.prepare("years", "SELECT b.管理处, substr(w.ZJ_CNY,1,4), SUM(w.ZJ_JE)" + kBenchJoins +
                              "WHERE w.ZJ_SKRQ >= '2001-01-01' AND w.ZJ_SKRQ < '2002-01-01' GROUP BY b.管理处, substr(w.ZJ_CNY,1,4)");
    bare.prepare("detail", "SELECT b.地址1, b.地址2, s.室, o.姓名, w.ZJ_CNY, w.ZJ_SKRQ, SUM(w.ZJ_JE)" + kBenchJoins +
                               "WHERE b.管理处 = ? AND substr(w.ZJ_CNY,1,4) = ? AND w.ZJ_SKRQ >= '2001-01-01' AND w.ZJ_SKRQ < '2002-01-01' "
                               "GROUP BY b.地址1, b.地址2, s.室, o.姓名, w.ZJ_CNY, w.ZJ_SKRQ, w.票据入库单编号, w.发票号码");
    bare.prepare("prepaid households", barePrepaidSql(true, offices));
    bare.prepare("prepaid estates", barePrepaidSql(false, offices));
    bare.prepare("yearly households", bareYearlyArrearsSql(false, offices));
    bare.prepare("yearly parking", bareYearlyArrearsSql(true, offices));
    bare.prepare("arrears detail", "SELECT b.地址1, b.地址2, s.室, o.姓名, s.建筑面积, MIN(w.ZJ_CNY), MAX(w.ZJ_CNY), SUM(w.ZJ_JE)" +
                                       kBenchJoins + "WHERE b.管理处 = ? AND w.ZJ_LX IN ('001', '002') AND " +
                                       openAt("200206", "2002-07-01") +
                                       " GROUP BY b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4, s.室, o.姓名, s.建筑面积");
}

template <class Screen>
void chooseAll(Screen& s)
{
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.Check2->setChecked(true);
    s.Check2_Click();
}

// The column whose header reads `header`.
int columnHeaded(const FlexGrid& g, const QString& header)
{
    for (int c = 0; c < g.cols(); ++c)
        if (g.textMatrix(0, c).trimmed() == header) return c;
    throw std::runtime_error("no column " + header.toStdString());
}

Money bareTotal(const std::vector<BareGroup>& groups)
{
    Money sum;
    for (const BareGroup& g : groups) sum += g.b1 + g.b2 + g.b3 + g.b4;
    return sum;
}

qint64 bareHouseholdCount(const std::vector<BareGroup>& groups)
{
    qint64 n = 0;
    for (const BareGroup& g : groups) n += g.household;
    return n;
}

// The text the screen's totals row (its last row) shows in `column` against the bare results'
// amount or count; the bench's amounts are whole cents, so the cells' shown sums are exact.
bool sameTotal(const char* what, const FlexGrid& g, int column, const QString& bare)
{
    const QString shown = g.rows() > 1 ? g.textMatrix(g.rows() - 1, column) : QString();
    const bool same = shown == bare;
    std::printf("%-40s total %s, bare %s%s\n", what, qPrintable(shown), qPrintable(bare), same ? "" : "  FAIL: the totals differ");
    return same;
}
bool sameTotal(const char* what, const FlexGrid& g, int column, const std::vector<BareGroup>& bare)
{
    return sameTotal(what, g, column, bareTotal(bare).format(2));
}

// Household and estate grids: the total amount's column; the estate grid's households after it.
constexpr int kHouseholdTotalColumn = 11;
constexpr int kEstateTotalColumn = 7;
constexpr int kEstateHouseholdsColumn = 8;

bool sameEstateTotals(const char* what, const FlexGrid& g, const std::vector<BareGroup>& bare)
{
    return sameTotal(what, g, kEstateTotalColumn, bare) &
           sameTotal(what, g, kEstateHouseholdsColumn, QString::number(bareHouseholdCount(bare)));
}

// One size of the PostgreSQL estate: the screen, whose runs connect there, the bare GROUP BY on a
// connection of its own, and the times of their pairs.
struct PgEstate {
    int households = 0;
    std::unique_ptr<Db> db;
    std::unique_ptr<BareStatements> bare;
    std::unique_ptr<frm项目欠费汇总统计> screen;
    reports::arrears::ArrearsSelection all{kCutoff, {}, {"001", "002"}};
    std::vector<BareGroup> bareRows;
    AlternatedPairs pairs;
};

// Fills the database when empty and settles it as autovacuum leaves a live one: the generator's
// updates leave a dead row for every row paid, and an unvacuumed table both slows the planner's
// look at its indexes' ends and starts autovacuum in the middle of the rounds.
bool preparePostgres(PgEstate& e, const QString& connection)
{
    gConnectionString = connection;
    if (!OpenConnection()) return false;
    e.db = Db::open(connection, 30);
    Db& db = *e.db;
    if (db.scalar("SELECT COUNT(*) FROM 业主表").toLongLong() == 0) {
        const double ms = MillisecondsOf([&] { GenerateArrearsBenchData(db, ArrearsBenchShapeOf(e.households)); });
        std::printf("generated in %.0f ms\n", ms);
    }
    const double settled = MillisecondsOf([&] { db.exec("VACUUM (ANALYZE)"); });
    std::printf("PostgreSQL: households %lld, receivables %lld, vacuumed in %.0f ms\n",
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM 业主表").toLongLong()),
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), settled);
    for (const Row& r : db.query("SELECT GYD_DH FROM 设置管理处")) e.all.officeCodes << r.text("GYD_DH");
    e.bare = std::make_unique<BareStatements>(db);
    prepareBare(*e.bare, e.all.officeCodes);
    // The screen loads its lists from the session's connection, and its runs connect to its own.
    e.screen = std::make_unique<frm项目欠费汇总统计>();
    e.screen->run().setConnectionString(connection);
    chooseAll(*e.screen);
    e.screen->DTPicker1->setDate(kCutoff);
    return true;
}

// The estate arrears at 5,000 and 20,000 households, each round a pair of the screen and the bare
// GROUP BY at each size in turn: each size judged on the median of its pairs' ratios, the growth
// on the rounds' own.
int runPostgres(const QStringList& connections)
{
    Session session;
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    std::vector<PgEstate> sizes(size_t(connections.size()));
    for (size_t i = 0; i < sizes.size(); ++i) {
        sizes[i].households = kPgHouseholds[i];
        if (!preparePostgres(sizes[i], connections[int(i)])) return 2;
    }
    ResetPeakMemory();
    for (int round = 0; round < kPgRounds; ++round)
        for (PgEstate& e : sizes) e.pairs.time([&] { e.screen->Command1_Click(); }, [&] { e.bareRows = bareEstates(*e.bare); });
    std::printf("peak memory of the runs %lld kB\n", static_cast<long long>(PeakMemoryKb()));
    bool ok = true;
    for (PgEstate& e : sizes) {
        std::printf("%d households:\n", e.households);
        ok &= ReportPairs("estate arrears (screen)", e.pairs.medians(), kLimit);
        ok &= sameEstateTotals("estate arrears", *e.screen->MSFlexGrid1, e.bareRows);
        ok &= ReportStatements("estate arrears", StatementsOf(*e.db, [&] { reports::arrears::EstateArrears(*e.db, e.all); }), kStatements);
    }
    ok &= ReportPairedGrowth("estate arrears, 5,000 to 20,000 households", sizes[0].pairs, sizes[1].pairs, kGrowthSlack);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "postgres") == 0) return runPostgres({QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3])});
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    QTemporaryDir dir;
    double generated = -1;
    // The kept database copied into the folder, then opened as the workstation's connection.
    OpenCachedBenchCopy(cache, dir.path(), generate, generated).reset();
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    Db& db = ::db();
    std::printf("households %lld, receivables %lld",
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM 业主表").toLongLong()),
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()));
    if (generated >= 0) std::printf(", generated in %.0f ms", generated);
    std::printf("\n");
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    bool ok = true;

    reports::arrears::ArrearsSelection all{kCutoff, {}, {"001", "002"}};
    for (const Row& r : db.query("SELECT GYD_DH FROM 设置管理处")) all.officeCodes << r.text("GYD_DH");
    BareStatements bare(db);
    prepareBare(bare, all.officeCodes);

    {
        frm项目欠费统计 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
                std::vector<BareGroup> rows;
        ok &= ReportPairs("household arrears (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); }, [&] { rows = bareHouseholds(bare); }), kLimit);
        ok &= sameTotal("household arrears", *screen.MSFlexGrid1, kHouseholdTotalColumn, rows);
        std::printf("household arrears grid rows %d\n", screen.MSFlexGrid1->rows());
        ok &= ReportStatements("household arrears", StatementsOf(db, [&] { reports::arrears::HouseholdArrears(db, all); }), kStatements);
    }
    {
        frm项目欠费汇总统计 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
                std::vector<BareGroup> rows;
        ok &= ReportPairs("estate arrears (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); }, [&] { rows = bareEstates(bare); }), kLimit);
        ok &= sameEstateTotals("estate arrears", *screen.MSFlexGrid1, rows);
        std::printf("estate arrears grid rows %d\n", screen.MSFlexGrid1->rows());
        ok &= ReportStatements("estate arrears", StatementsOf(db, [&] { reports::arrears::EstateArrears(db, all); }), kStatements);
    }
    {
        frm项目实收年度汇总统计 screen;
        screen.Check1->setChecked(true);
        screen.Check1_Click();
        screen.Check2->setChecked(true);
        screen.Check2_Click();
        screen.DTPicker1->setDate(QDate(2001, 1, 1));
        screen.DTPicker2->setDate(QDate(2001, 12, 31));
                std::vector<BareGroup> years;
        ok &= ReportPairs("yearly collections (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); }, [&] { years = bareYears(bare); }), kLimit);
        ok &= sameTotal("yearly collections", *screen.MSFlexGrid1, screen.MSFlexGrid1->cols() - 1, years);
        const reports::arrears::CollectionSelection sel{all.officeCodes, all.itemCodes, {}, QDate(2001, 1, 1), QDate(2001, 12, 31)};
        ok &= ReportStatements("yearly collections", StatementsOf(db, [&] { reports::arrears::YearlyCollections(db, sel); }), kStatements);

        // The largest year cell.
        FlexGrid& g = *screen.MSFlexGrid1;
        int bestRow = 1, bestCol = 2;
        Money largest;
        for (int r = 1; r < g.rows() - 1; ++r)
            for (int c = 2; c < g.cols() - 1; ++c)
                if (const auto m = Money::parse(g.textMatrix(r, c)); m && *m > largest) {
                    largest = *m;
                    bestRow = r;
                    bestCol = c;
                }
        g.setRow(bestRow);
        g.setCol(bestCol);
        const QString office = g.textMatrix(bestRow, 1).section(' ', 0, 0);
        const QString year = g.textMatrix(0, bestCol).left(4);
                std::vector<BareGroup> lines;
        ok &= ReportPairs("largest cell's detail (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command4_Click(); },
                                        [&] { lines = bareDetail(bare, office, year); }),
                          kLimit);
        ok &= sameTotal("largest cell's detail", *screen.MSFlexGrid2, columnHeaded(*screen.MSFlexGrid2, "实收金额"), lines);
        std::printf("detail lines %d for %s %s\n", screen.MSFlexGrid2->rows() - 2, qPrintable(office), qPrintable(year));
        ok &= ReportStatements("largest cell's detail",
                               StatementsOf(db, [&] { reports::arrears::YearlyCollectionDetail(db, sel, office, year.toInt()); }), kStatements);
    }
    {
        frm项目溢收统计 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
                std::vector<BareGroup> rows;
        ok &= ReportPairs("household prepayments (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); },
                                        [&] { rows = barePrepaid(bare, true, all.officeCodes); }),
                          kLimit);
        ok &= sameTotal("household prepayments", *screen.MSFlexGrid1, kHouseholdTotalColumn, rows);
        std::printf("household prepayments grid rows %d\n", screen.MSFlexGrid1->rows());
        ok &= ReportStatements("household prepayments",
                               StatementsOf(db, [&] { reports::prepayment::HouseholdPrepayments(db, all); }), kStatements);
    }
    {
        frm项目溢收汇总统计 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
                std::vector<BareGroup> rows;
        ok &= ReportPairs("estate prepayments (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); },
                                        [&] { rows = barePrepaid(bare, false, all.officeCodes); }),
                          kLimit);
        ok &= sameEstateTotals("estate prepayments", *screen.MSFlexGrid1, rows);
        std::printf("estate prepayments grid rows %d\n", screen.MSFlexGrid1->rows());
        ok &= ReportStatements("estate prepayments",
                               StatementsOf(db, [&] { reports::prepayment::EstatePrepayments(db, all); }), kStatements);
    }
    {
        // The yearly run is one read inside a snapshot (its BEGIN and ROLLBACK count too).
        constexpr qint64 kYearlyStatements = 4;
        frm项目欠费年度汇总 screen;
        chooseAll(screen);
        screen.DTPicker1->setDate(kCutoff);
        screen.DTPicker2->setDate(kCutoff);
                std::vector<BareGroup> years;
        ok &= ReportPairs("yearly arrears, households (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); },
                                        [&] { years = bareYearlyArrears(bare, false, all.officeCodes); }),
                          kLimit);
        ok &= sameTotal("yearly arrears, households", *screen.MSFlexGrid1, screen.MSFlexGrid1->cols() - 1, years);
        reports::arrears::YearlyArrearsSelection sel{all.officeCodes, all.itemCodes, {}, "200206", kCutoff, false};
        ok &= ReportStatements("yearly arrears, households",
                               StatementsOf(db, [&] { reports::arrears::YearlyArrears(db, sel); }), kYearlyStatements);

        // The largest office's total cell.
        FlexGrid& g = *screen.MSFlexGrid1;
        int bestRow = 1;
        Money largest;
        for (int r = 1; r < g.rows() - 1; ++r)
            if (const auto m = Money::parse(g.textMatrix(r, g.cols() - 1)); m && *m > largest) {
                largest = *m;
                bestRow = r;
            }
        g.setRow(bestRow);
        g.setCol(g.cols() - 1);
        const QString office = g.textMatrix(bestRow, 1).section(' ', 0, 0);
                std::vector<BareGroup> lines;
        ok &= ReportPairs("largest office's arrears (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command4_Click(); },
                                        [&] { lines = bareArrearsDetail(bare, office); }),
                          kLimit);
        ok &= sameTotal("largest office's arrears", *screen.MSFlexGrid2, columnHeaded(*screen.MSFlexGrid2, "欠费金额"), lines);
        std::printf("arrears detail lines %d for %s\n", screen.MSFlexGrid2->rows() - 2, qPrintable(office));
        ok &= ReportStatements("largest office's arrears",
                               StatementsOf(db, [&] { reports::arrears::YearlyArrearsDetail(db, sel, office, std::nullopt); }), kStatements);

        screen.Check3->setChecked(true);
        screen.Check3_Click();
        screen.Check2->setChecked(true);
        screen.Check2_Click();
        screen.DTPicker1->setDate(QDate(2026, 12, 31));
        screen.DTPicker2->setDate(QDate(2026, 12, 31));
                std::vector<BareGroup> spaceYears;
        ok &= ReportPairs("yearly arrears, parking (screen)",
                          MedianOfPairs(kPairs, [&] { screen.Command1_Click(); },
                                        [&] { spaceYears = bareYearlyArrears(bare, true, all.officeCodes); }),
                          kLimit);
        ok &= sameTotal("yearly arrears, parking", g, g.cols() - 1, spaceYears);
        std::printf("parking grid rows %d, columns %d\n", g.rows(), g.cols());
        reports::arrears::YearlyArrearsSelection spaces{all.officeCodes, all.itemCodes, {}, "202612", QDate(2026, 12, 31), true};
        ok &= ReportStatements("yearly arrears, parking",
                               StatementsOf(db, [&] { reports::arrears::YearlyArrears(db, spaces); }), kYearlyStatements);
    }
    std::printf("(the machine is shared with other work: ratios measured under load are pessimistic)\n");
    return ok ? 0 : 1;
}
