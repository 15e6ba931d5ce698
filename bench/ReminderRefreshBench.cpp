// The reminder selection against the same statements sent bare through the engine's client
// library (each prepared once, the work table's fill once its table is made): an office of 1,000
// buildings and 30,000 households, each with three items over four months; "刷新" over the office
// and a work table of 5,000 households. Prints times, ratios and statements; exits 1 above a ratio
// of 3, when "刷新" sends more than two statements or when ours and bare differ in rows.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Messages.h"
#include "receivables/reminders/ReminderData.h"
#include "receivables/reminders/frm催缴通知单打印New.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace reminders;

namespace {

constexpr int kRounds = 3;

// Takes the address already joined by the SQL, so the C++ side has one string to copy per
// building.
struct BareBuilding {
    qint64 id = 0;
    QString address;
};
// The members are not in column order: household comes second here but is column 3 of the
// "arrears" statement. refreshBare reorders the columns as it fills the struct.
struct BareArrears {
    qint64 building = 0, household = 0;
    QString room, word, name;
    qint64 arrears = 0;     // ten-thousandths
};

// "刷新"'s two statements written by hand, sent bare through the engine's client library.
void prepareBare(BareStatements& bare)
{
    // Joining with || gives null as soon as one part is null, so each part is replaced by an empty
    // string first. Ordering by length before text puts "9" ahead of "10", and L_ID makes the
    // order definite for equal addresses.
    bare.prepare("buildings", "SELECT l.L_ID, COALESCE(l.地址1, '') || COALESCE(l.字1, '') || COALESCE(l.地址2, '') || "
                              "COALESCE(l.字2, '') || COALESCE(l.地址3, '') || COALESCE(l.字3, '') || COALESCE(l.地址4, '') || "
                              "COALESCE(l.字4, '') AS DZ FROM 楼表 l WHERE l.管理处 = ? ORDER BY length(l.地址1), l.地址1, "
                              "length(l.地址2), l.地址2, length(l.地址3), l.地址3, length(l.地址4), l.地址4, l.L_ID");
    // The inner joins leave out households with no open receivable up to the given month. Grouping
    // by ZH_ID keeps two households of one room apart, each with its own sum. The parameters are
    // the office, three items and the last month, in that order.
    bare.prepare("arrears", "SELECT s.L_ID, s.室, s.字, y.ZH_ID, y.姓名, SUM(w.ZJ_JE) AS 欠费合计 FROM 室表 s "
                            "JOIN 楼表 l ON l.L_ID = s.L_ID JOIN 业主表 y ON y.S_ID = s.S_ID JOIN WYZJ w ON w.ZH_ID = y.ZH_ID "
                            "WHERE l.管理处 = ? AND w.ZJ_LX IN (?, ?, ?) AND w.ZJ_SKRQ IS NULL AND w.ZJ_CNY <= ? "
                            "GROUP BY s.L_ID, s.室, s.字, y.ZH_ID, y.姓名 ORDER BY s.L_ID, length(s.室), s.室, y.ZH_ID");
}

// Runs both statements and returns buildings plus households in arrears. With the data of this
// bench that is 1,000 + 30,000 = 31,000, directly comparable with the screen's node count.
size_t refreshBare(BareStatements& bare)
{
    std::vector<BareBuilding> buildings;
    bare.run("buildings", {QStringLiteral("01")}, [&](const BareRow& b) { buildings.push_back({b.integer(0), b.string(1)}); });
    std::vector<BareArrears> arrears;
    bare.run("arrears",
             {QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("200012")},
             [&](const BareRow& a) {
                 // Columns 0, 3, 1, 2, 4 and 5 go to building, household, room, word, name and
                 // arrears. The sum is read in whole ten-thousandths, so 12.5 becomes 125000 and
                 // no floating-point value is stored.
                 arrears.push_back({a.integer(0), a.integer(3), a.string(1), a.string(2), a.string(4),
                                    a.units(5)});
             });
    return buildings.size() + arrears.size();
}

} // namespace

// Measures the refresh first and the work table second, on the same data. Wrong counts and missed
// limits only clear ok, so both parts are reported in one run; exit code 2 means the database
// could not be opened.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    // The :: is needed because the new local name hides the function of the same name within its
    // own initializer.
    Db& db = ::db();
    EstateBenchShape shape;
    shape.buildingsPerOffice = 1000;
    shape.householdsPerBuilding = 30;
    shape.items = 3;
    shape.receivableMonths = 4;
    GenerateEstateBenchData(db, shape);
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    bool ok = true;

    frm催缴通知单打印New screen;
    screen.Combo1->setListIndex(0);
    // Ticks the three items that refreshBare binds as 001, 002 and 003. Together with the month
    // set next, this makes both sides select the same receivables.
    for (const char* key : {"X001", "X002", "X003"}) screen.TreeView3->findNode(key)->setChecked(true);
    screen.Text1->setText("200012");
    const double refresh = BestMilliseconds(kRounds, [&] { screen.Command2_Click(); });
    BareStatements bare(db);
    prepareBare(bare);
    size_t bareNodes = 0;
    const double bareRefresh = BestMilliseconds(kRounds, [&] { bareNodes = refreshBare(bare); });
    ok &= ReportRatio("刷新 (1,000 buildings, 30,000 households)", refresh, bareRefresh, 3);
    // Clicks once more outside the timing to count statements. The figure passed is one above the
    // two that are allowed.
    ok &= ReportStatements("刷新", StatementsOf(db, [&] { screen.Command2_Click(); }), 3);
    // The screen has been refreshed several times by now, so 31,000 nodes also shows that nodes do
    // not pile up from one click to the next.
    if (screen.TreeView1->nodeCount() != 31000 || bareNodes != 31000) {
        std::printf("tree holds %d nodes, bare rows %zu, expected 31000\n", screen.TreeView1->nodeCount(), bareNodes);
        ok = false;
    }

    std::vector<qint64> households;
    // Ordering by ZH_ID makes the 5,000 chosen households the same on each run; a bare LIMIT would
    // promise no particular rows.
    for (const Row& r : db.query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID LIMIT 5000")) households.push_back(r.toLongLong("ZH_ID"));
    const QStringList items{"001", "002", "003"};
    int round = 0;
    QString table;
    // The first function clears up before a round and the second is the work to be timed. Nothing
    // is dropped before the first round, when table is still empty, and the last table stays for
    // the row count below.
    const double ours = BestMillisecondsAfter(
        kRounds, [&] { if (!table.isEmpty()) db.dropTableIfExists(table); },
        [&] { table = CreateReminderWorkTable(db, QDateTime(QDate(2026, 3, 15), QTime(10, 0, ++round)), "张敏", households, items, "200012"); });
    QStringList marks;
    // The values must follow the order of the placeholders in fill: month, three items, then the
    // households. That makes 4 + 5,000 = 5,004 parameters.
    QVariantList params{QStringLiteral("200012"), items[0], items[1], items[2]};
    for (qint64 h : households) {
        marks << "?";
        params << h;
    }
    const QString fill = "INSERT INTO 催缴通知bare SELECT * FROM WYZJ WHERE ZJ_SKRQ IS NULL AND ZJ_CNY <= ? AND ZJ_LX IN (?, ?, ?) "
                         "AND ZH_ID IN (" + marks.join(", ") + ")";
    const double bareTable = BestMillisecondsAfter(
        kRounds, [&] { bare.exec("DROP TABLE IF EXISTS 催缴通知bare"); },
        [&] {
            // The condition 1 = 0 selects nothing, so this makes an empty table with the columns
            // of WYZJ in the same order, which the SELECT * of the fill depends on.
            bare.exec("CREATE TABLE 催缴通知bare AS SELECT * FROM WYZJ WHERE 1 = 0");
            bare.query(fill, params);
        });
    ok &= ReportRatio("work table of 5,000 households", ours, bareTable, 3);
    // The table name is only known at run time, so it is quoted as an identifier.
    const qint64 ourRows = db.scalar("SELECT count(*) FROM \"" + table + "\"").toLongLong();
    const qint64 bareRows = db.scalar("SELECT count(*) FROM 催缴通知bare").toLongLong();
    // Zero is refused as well, because two empty tables would agree without showing anything.
    if (ourRows != bareRows || ourRows == 0) {
        std::printf("work table rows: ours %lld, bare %lld\n", static_cast<long long>(ourRows), static_cast<long long>(bareRows));
        ok = false;
    }
    return ok ? 0 : 1;
}
