// The energy charts on a large office: one office of one kind with 200 master meters of 100
// sub-meters each, 8 attributes, 10,000 household links and 60 months of readings (1,212,000
// rows, a third with an off-peak part). Times, through the screens offscreen with their grids and
// charts: the meter tree; the shares of all 200 masters over 12 months with the load loss; the
// year-on-year of level 2 for 8 attributes over 5 years of 12 months; the month-on-month of
// level 2 for 8 attributes over 12 months. Each against the same statements sent bare through the
// engine's client library into plain structs (the month-on-month against one GROUP BY attribute
// and month with the same joins and conditions). Best of three; on SQLite, and on PostgreSQL too
// when TESMARO_BENCH_PG holds a connection string to a server (a database of its own is made and
// dropped there). Exits 1 when a ratio exceeds 3, or the statements exceed 1 (tree), 2 (shares),
// 2 per year (year-on-year) or 2 (month-on-month), or a screen shows a message.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "meters/charts/frm能耗分析统计图表.h"
#include "meters/charts/frm能耗同比分析图表.h"
#include "meters/charts/frm能耗环比分析图表.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/ConnectionString.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QChart>
#include <QListWidgetItem>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMasters = 200;
constexpr int kSubsPerMaster = 100;
constexpr int kAttributes = 8;
// One link per household, given out in meter order: the sub-meters of masters 1 to 100 are linked
// and those of 101 to 200 are not, so the tree has both cases.
constexpr int kLinks = 10000;
constexpr int kFirstYear = 2021;
constexpr int kYears = 5;
constexpr double kLimit = 3.0;
constexpr int kRounds = 3;

// Pads to three digits, as in "Z007", and a sub-meter adds its own, as in "Z007-012". Text order
// then equals numeric order, which the ORDER BY on meter numbers relies on.
QString masterNumber(int m) { return QStringLiteral("Z%1").arg(m, 3, 10, QChar('0')); }
QString subNumber(int m, int s) { return masterNumber(m) + QStringLiteral("-%1").arg(s, 3, 10, QChar('0')); }
// Four digits, so attribute 3 is "0003". createData, the meters and the year-on-year parameters
// all take their codes from here.
QString attributeCode(int a) { return QStringLiteral("%1").arg(a, 4, 10, QChar('0')); }

void createData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 100;
    // Together with the 100 buildings this gives exactly kLinks households, so each link finds
    // one.
    shape.householdsPerBuilding = kLinks / 100;
    shape.items = 0;
    GenerateEstateBenchData(db, shape);
    // One transaction around more than a million inserts, which would be far slower if each batch
    // committed by itself.
    Transaction batch(db);
    db.exec("UPDATE 设置管理处 SET 商用物业 = 0");
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表')");
    std::vector<QVariantList> attributes, meters, links;
    for (int a = 1; a <= kAttributes; ++a)
        attributes.push_back({attributeCode(a), QStringLiteral("属性%1").arg(a), a % 2, a, QStringLiteral("电表")});
    db.insertRows("表具属性设置", {"编号", "属性", "业户表", "流水号", "表具种类"}, attributes);
    int link = 0;
    for (int m = 1; m <= kMasters; ++m) {
        // Type 1 is a master and has no 对应总表; the sub-meters below are type 2 and name their
        // master there. The bare queries select level 2 by this column.
        meters.push_back({masterNumber(m), "01", "电表", 1, QVariant(), "总表", attributeCode(1), 1, 1});
        for (int s = 1; s <= kSubsPerMaster; ++s) {
            // Attributes go round in turn, so sub-meter 9 has attribute 1 again. In a hundred
            // sub-meters, attributes 1 to 4 get 13 each and 5 to 8 get 12.
            meters.push_back({subNumber(m, s), "01", "电表", 2, masterNumber(m), QVariant(), attributeCode(1 + (s - 1) % kAttributes),
                              1, 1});
            // The running count is also the household id, from 1 to 10,000. The link repeats the
            // attribute given to the meter just above.
            if (link < kLinks) links.push_back({++link, subNumber(m, s), "电表", attributeCode(1 + (s - 1) % kAttributes)});
        }
    }
    db.insertRows("电表设置", {"电表编号", "管理处", "种类", "类型", "对应总表", "器具名称", "属性", "状态", "倍率"}, meters);
    db.insertRows("单元表具设置", {"ZH_ID", "表具编号", "表具种类", "表具属性编号"}, links);
    int row = 0;
    for (int y = kFirstYear; y < kFirstYear + kYears; ++y)
        for (int month = 1; month <= 12; ++month) {
            const QString ym = QStringLiteral("%1%2").arg(y).arg(month, 2, 10, QChar('0'));
            // Built and inserted month by month, so memory holds 20,200 readings at a time and not
            // all 1,212,000.
            std::vector<QVariantList> readings;
            readings.reserve(meters.size());
            for (const QVariantList& meter : meters) {
                // Runs on across meters and months, which makes the readings vary yet come out the
                // same on each run and on both engines.
                const int n = ++row;
                // Values lie between 10.0 and 106.9: row 98 gives 10 + 1 and the decimal 8,
                // "11.8". The off-peak part is set on each third row (row 99 gives 17) and is null
                // on the others, so the sums have to cope with nulls.
                const QString normal = QString::number(10 + n % 97) + "." + QString::number(n % 10);
                readings.push_back({"01", ym, "电表", meter[0], normal, n % 3 == 0 ? QVariant(QString::number(n % 41)) : QVariant()});
            }
            db.insertRows("单元抄表信息", {"管理处", "年月", "表具种类", "表具编号", "耗量", "谷时耗量"}, readings);
        }
    batch.commit();
    // A freshly loaded PostgreSQL table may have no planner statistics yet, and a plan chosen
    // without them would distort both sides of the comparison.
    if (db.engine() == Db::Engine::PostgreSQL) db.exec("ANALYZE");
}

// Placeholders for an IN list: 3 gives "?, ?, ?". The caller must bind the same number of values.
QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << "?";
    return m.join(", ");
}

struct BareTreeRow {
    QString number, name, master, attribute, road, word, room, person, state;
    int level = 0, inUse = 0, household = 0;
    bool linked = false;
};
// The left join keeps meters without a household, so the count covers masters and unlinked
// sub-meters too. Sorting by type first puts each master ahead of its sub-meters, the order in
// which a tree can be built in one pass.
std::size_t bareTree(Db& db)
{
    BareStatements bare(db);
    std::vector<BareTreeRow> rows;
    bare.query("SELECT m.电表编号, m.器具名称, m.类型, m.对应总表, m.状态, a.属性, a.业户表, k.表具编号, k.室, k.姓名, k.说明, "
               "k.地址1, k.字1 FROM 电表设置 m LEFT JOIN (SELECT l.表具编号, l.设置ID, r.室, h.姓名, h.说明, b.地址1, b.字1 "
               "FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID JOIN 业主表 h ON h.S_ID = r.S_ID "
               "JOIN 单元表具设置 l ON l.ZH_ID = h.ZH_ID WHERE b.管理处 = ?) k ON k.表具编号 = m.电表编号 "
               "JOIN 表具属性设置 a ON a.编号 = m.属性 WHERE m.管理处 = ? AND m.种类 = ? ORDER BY m.类型, m.电表编号, k.设置ID",
               {"01", "01", "电表"}, [&](const BareRow& q) {
                   // The braces fill the struct in its declaration order, which is not that of the
                   // SELECT, hence the jumping column indexes. Column 7 is null where no link was
                   // found, and that becomes the linked flag.
                   rows.push_back({q.string(0), q.string(1), q.string(3), q.string(5), q.string(11), q.string(12), q.string(8),
                                   q.string(9), q.string(10), int(q.integer(2)), int(q.integer(4)), int(q.integer(6)), !q.isNull(7)});
               });
    return rows.size();
}

struct BareSum {
    QString code, name;
    double normal = 0, offPeak = 0;
};
// Sends two statements: the masters' own consumption as one row, then their sub-meters'
// consumption by attribute. Returns the attribute rows plus one for the masters when they consumed
// anything, 9 with this data.
std::size_t bareShares(Db& db, const QStringList& masters, const QString& from, const QString& to)
{
    BareStatements bare(db);
    QVariantList params{"01", from, to, "电表"};
    for (const QString& m : masters) params << m;
    // Shared by both statements, so both start with the same four placeholders, followed by the
    // masters. One parameter list therefore serves the two.
    const QString join = " FROM 单元抄表信息 r JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = ? AND r.年月 >= ? "
                         "AND r.年月 <= ? AND r.表具种类 = ?";
    BareSum master;
    bare.query("SELECT SUM(r.耗量), SUM(r.谷时耗量)" + join + " AND r.表具编号 IN (" + marks(int(masters.size())) + ")", params,
               [&](const BareRow& total) { master = {{}, {}, total.real(0), total.real(1)}; });
    std::vector<BareSum> sums;
    // The first statement selects by the reading's own meter, this one by the master the meter
    // belongs to. The outer condition on the meter kind stands last in the text, so its value is
    // appended to the list at the end.
    bare.query("SELECT a.编号, a.属性, a.业户表, s.平时, s.谷时 FROM 表具属性设置 a JOIN (SELECT m.属性, SUM(r.耗量) AS 平时, "
               "SUM(r.谷时耗量) AS 谷时" + join + " AND m.对应总表 IN (" + marks(int(masters.size())) +
                   ") GROUP BY m.属性) s ON s.属性 = a.编号 WHERE a.表具种类 = ? AND (s.平时 IS NOT NULL OR s.谷时 IS NOT NULL) "
                   "ORDER BY a.编号",
               params << "电表", [&](const BareRow& q) { sums.push_back({q.string(0), q.string(1), q.real(3), q.real(4)}); });
    return sums.size() + (master.normal > 0 ? 1 : 0);
}

struct BareYearRow {
    QString code, name;
    std::vector<double> months;
};
// Sends two statements for each year, latest year first: the largest monthly sum of an attribute,
// then the rows with twelve month columns. With 8 attributes each year adds 9 to the result, 45
// for the five years.
std::size_t bareYearOnYear(Db& db, const QStringList& codes)
{
    BareStatements bare(db);
    std::size_t rows = 0;
    for (int y = kFirstYear + kYears - 1; y >= kFirstYear; --y) {
        const QString year = QString::number(y);
        // Without COALESCE a reading with no off-peak part would turn null in the addition and
        // drop out of the sum: 11.8 + null is null.
        const QString readings = "SELECT COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0) AS 总耗量, r.年月, m.属性 FROM 单元抄表信息 r "
                                 "JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? "
                                 "AND r.表具种类 = ? AND m.类型 = ?";
        const QVariantList scope{"01", year + "01", year + "12", "电表", 2};
        double max = 0;
        bare.query("SELECT MAX(t.MMM) FROM (SELECT SUM(y.总耗量) AS MMM FROM (" + readings + ") y GROUP BY y.属性, y.年月) t", scope,
                   [&](const BareRow& largest) { max = largest.real(0); });
        QString columns;
        QVariantList params;
        // The month columns stand ahead of the subquery in the text, so their twelve values are
        // bound first, then the five of the scope, the meter kind and the attribute codes: 26 for
        // 8 attributes.
        for (int m = 1; m <= 12; ++m) {
            columns += QStringLiteral(", SUM(CASE WHEN y.年月 = ? THEN y.总耗量 ELSE 0 END)");
            params << year + QStringLiteral("%1").arg(m, 2, 10, QChar('0'));
        }
        params << scope << "电表";
        for (const QString& c : codes) params << c;
        std::vector<BareYearRow> result;
        // The left join keeps an attribute that has no readings in the year; its months come out
        // as 0 through the ELSE branch.
        bare.query("SELECT a.编号, a.属性, a.业户表" + columns + " FROM 表具属性设置 a LEFT JOIN (" + readings +
                       ") y ON y.属性 = a.编号 WHERE a.表具种类 = ? AND a.编号 IN (" + marks(int(codes.size())) +
                       ") GROUP BY a.编号, a.属性, a.业户表 ORDER BY a.编号",
                   params, [&](const BareRow& q) {
                       BareYearRow row{q.string(0), q.string(1), {}};
                       row.months.reserve(12);
                       // The code, the name and 业户表 take columns 0 to 2, so January is column 3
                       // and December column 14.
                       for (int m = 0; m < 12; ++m) row.months.push_back(q.real(3 + m));
                       result.push_back(std::move(row));
                   });
        rows += result.size() + (max > 0 ? 1 : 0);
    }
    return rows;
}

struct BareMonthSum {
    QString code, month;
    double consumption = 0;
};
// The sums per attribute and month of the level, from which the axis and the rows both follow.
std::size_t bareMonthOnMonth(Db& db, const QString& year)
{
    BareStatements bare(db);
    std::vector<BareMonthSum> sums;
    double largest = 0;
    // One statement returns at most 96 sums, 8 attributes by 12 months. The largest is found while
    // reading them, which spares the second statement that the year-on-year sends for it.
    bare.query("SELECT m.属性, r.年月, SUM(COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)) FROM 单元抄表信息 r "
               "JOIN 电表设置 m ON m.电表编号 = r.表具编号 WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? "
               "AND r.表具种类 = ? AND m.类型 = ? GROUP BY m.属性, r.年月",
               {"01", year + "01", year + "12", "电表", 2}, [&](const BareRow& q) {
                   sums.push_back({q.string(0), q.string(1), q.real(2)});
                   largest = std::max(largest, sums.back().consumption);
               });
    return sums.size() + (largest > 0 ? 1 : 0);
}

// Picks the first entry that starts with the prefix and throws when there is none, so a missing
// choice stops the run and nothing is timed on an empty screen. The space in "01 " keeps an entry
// such as "010 ..." from matching.
void choose(ComboBox& box, const QString& prefix)
{
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.List(i).startsWith(prefix)) return box.setListIndex(i);
    throw std::runtime_error("no list entry " + prefix.toStdString());
}

// Runs the three steps on the program's connection; true when every limit holds.
bool runBench(const char* engine)
{
    std::printf("== %s\n", engine);
    // Collects the messages the screens show, so none waits for a click; they are examined once
    // all three screens have run.
    MessageScript quiet;
    bool ok = true;
    QStringList masters;
    for (int m = 1; m <= kMasters; ++m) masters << masterNumber(m);
    QStringList codes;
    for (int a = 1; a <= kAttributes; ++a) codes << attributeCode(a);
    const QString lastYear = QString::number(kFirstYear + kYears - 1);

    frm能耗分析统计图表 shares;
    choose(*shares.Combo1, "电表");
    qint64 statements = 0;
    std::size_t bareRows = 0;
    const double bareTreeMs = BestMilliseconds(kRounds, [&] { bareRows = bareTree(db()); });
    // Choosing the office is what loads the tree, so the choice itself is timed. Going back to -1
    // puts the box in the same state before each round, and the statement count kept is that of
    // the last round.
    const double treeMs = BestMilliseconds(kRounds, [&] { statements = StatementsOf(db(), [&] { choose(*shares.Combo2, "01 "); shares.Combo2->setListIndex(-1); }); });
    // The timed rounds end with no office chosen, so it is chosen again to have a tree for the
    // shares.
    choose(*shares.Combo2, "01 ");
    std::printf("tree: %zu rows bare, %d nodes\n", bareRows, shares.TreeView1->nodeCount());
    ok &= ReportRatio("meter tree", treeMs, bareTreeMs, kLimit);
    // The limits passed in this function are one above the counts named at the top: 2 for the
    // tree's single statement, 3 for two.
    ok &= ReportStatements("meter tree", statements, 2);

    // Ticks the first-level nodes, the masters, so the screen works on the same 200 numbers that
    // bareShares gets in its list.
    for (TreeNode* node : shares.TreeView1->nodes())
        if (shares.nodeLevel(node) == 1) node->setChecked(true);
    shares.Combo3->setCurrentIndex(shares.Combo3->findText(lastYear));
    // Positions 0 and 11 are January and December, the same range as the "01" and "12" given to
    // bareShares.
    shares.Combo4->setCurrentIndex(0);
    shares.Combo5->setCurrentIndex(11);
    shares.Check1->setChecked(true);
    const double bareSharesMs = BestMilliseconds(kRounds, [&] { bareShares(db(), masters, lastYear + "01", lastYear + "12"); });
    const double sharesMs = BestMilliseconds(kRounds, [&] { statements = StatementsOf(db(), [&] { shares.Command3_Click(); }); });
    std::printf("shares: %d grid rows\n", shares.MSFlexGrid1->rows() - 1);
    ok &= ReportRatio("shares of 200 masters, 12 months", sharesMs, bareSharesMs, kLimit);
    ok &= ReportStatements("shares", statements, 3);

    frm能耗同比分析图表 years;
    choose(*years.Combo1, "电表");
    choose(*years.Combo2, "01 ");
    // The second entry is level 2, the sub-meters, as in the baseline's condition on 类型.
    years.List3->setListIndex(1);
    years.Combo3->setEditText(lastYear);
    // The year is set as text, so the handler is called directly. It has to run before the lists
    // are ticked, so that the ticks fall on what the lists hold afterwards.
    years.Combo3_Click();
    for (int i = 0; i < years.List1->ListCount(); ++i) years.List1->setSelected(i, true);
    for (int i = 0; i < years.List2->ListCount(); ++i) years.List2->setSelected(i, true);
    years.Combo4->setEditText("01");
    years.Combo5->setEditText("12");
    const double bareYearsMs = BestMilliseconds(kRounds, [&] { bareYearOnYear(db(), codes); });
    const double yearsMs = BestMilliseconds(kRounds, [&] { statements = StatementsOf(db(), [&] { years.Command3_Click(); }); });
    std::printf("year-on-year: %d grid rows\n", years.MSFlexGrid1->rows() - 1);
    ok &= ReportRatio("year-on-year, 8 attributes, 5 years", yearsMs, bareYearsMs, kLimit);
    // Two statements a year over five years, so the limit passed is 11.
    ok &= ReportStatements("year-on-year", statements, 2 * kYears + 1);

    frm能耗环比分析图表 months;
    choose(*months.Combo1, "电表");
    choose(*months.Combo2, "01 ");
    months.List2->setListIndex(1);
    months.Combo3->setEditText(lastYear);
    for (int i = 0; i < months.List1->ListCount(); ++i) months.List1->setSelected(i, true);
    months.Combo4->setEditText("01");
    months.Combo5->setEditText("12");
    const double bareMonthsMs = BestMilliseconds(kRounds, [&] { bareMonthOnMonth(db(), lastYear); });
    const double monthsMs = BestMilliseconds(kRounds, [&] { statements = StatementsOf(db(), [&] { months.Command3_Click(); }); });
    std::printf("month-on-month: %d grid rows, %zu chart lines\n", months.MSFlexGrid1->rows() - 1,
                size_t(months.screenChart().series().size()));
    ok &= ReportRatio("month-on-month, 8 attributes, 12 months", monthsMs, bareMonthsMs, kLimit);
    ok &= ReportStatements("month-on-month", statements, 3);

    // A message means a screen refused or failed a step, and its time would then say nothing about
    // the report, so the run fails even with good ratios.
    if (!quiet.shown().empty()) {
        std::printf("message shown: %s\n", qPrintable(quiet.texts().join(" | ")));
        ok = false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Settings and program folders point into the temporary folder before a session or screen
    // exists, so the run neither reads nor changes the user's own.
    setUserSettingsFile(dir.filePath("user.ini"));
    setProgramFolders(dir.path(), dir.path());
    bool ok = true;
    {
        Session session;
        // Exit code 2 means that no database could be opened, as opposed to 1 for a missed limit.
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        currentUser().gProjectAuditRight = true;
        createData(db());
        ok &= runBench("SQLite");
    }
    const QString server = qEnvironmentVariable("TESMARO_BENCH_PG");
    if (!server.isEmpty()) {
        // The process id in the name keeps two runs on one server from using the same database.
        const QString name = QStringLiteral("tesmaro_energy_bench_%1").arg(QCoreApplication::applicationPid());
        // This connection stays on the server's own database, because PostgreSQL cannot drop a
        // database from a connection to it.
        auto admin = Db::open(server);
        admin->exec("CREATE DATABASE " + name);
        {
            // Lives in its own block so that it ends before the DROP DATABASE below, which
            // PostgreSQL refuses while another connection to that database is open.
            Session session;
            ConnectionString cs = ConnectionString::parse(server);
            // Only the database name is replaced; the server and login parts of the given string
            // stay as they are.
            cs.set("Initial Catalog", name);
            gConnectionString = cs.toString();
            if (!OpenConnection()) return 2;
            currentUser().gProjectAuditRight = true;
            createData(db());
            ok &= runBench("PostgreSQL");
        }
        admin->exec("DROP DATABASE " + name);
    }
    return ok ? 0 : 1;
}
