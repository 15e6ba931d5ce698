// The household meter link screen's two trees on a large office: 20 master meters of 500
// sub-meters, 200 buildings of 50 rooms with their current households, 10,000 current links.
// Times building the meter tree with its link marks and the household tree through the screen,
// against the same rows read into plain structs, sent bare through the engine's client library.
// Prints both times, their ratio and the statements the screen sent; exits 1 when the ratio
// exceeds kLimit or the statements reach one per 100 nodes.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "meters/frm业户对应表具设置.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Two readers of one temporary SQLite database are timed in turn: readBare sets the baseline, then
// the screen's own click handler and household loader do the real work. Both use the connection
// behind db(), so main has to set gConnectionString, open the connection and create the data
// before it times either. The timed lambdas hand their counts back through captured variables. The
// exit code joins the time ratio, the statement count and whether any message was recorded while
// the screen worked.
constexpr int kMasters = 20;
constexpr int kSubsPerMaster = 500;
constexpr int kBuildings = 200;
constexpr int kRoomsPerBuilding = 50;
constexpr double kLimit = 3.0;
constexpr int kRounds = 5;

void createData(Db& db)
{
    // The office count keeps its default. The inserts below and the queries in readBare all name
    // office 01, so the generated estate has to include that office.
    EstateBenchShape shape;
    shape.buildingsPerOffice = kBuildings;
    shape.householdsPerBuilding = kRoomsPerBuilding;
    shape.items = 0;
    GenerateEstateBenchData(db, shape);
    // About 20,000 single-row inserts follow. Inside one transaction SQLite commits them once
    // instead of once per row.
    Transaction batch(db);
    db.exec("INSERT INTO 表具类型列表 (表具类型) VALUES ('电表')");
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0001', '总表', 0, 1, '电表')");
    db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('0002', '分户', 1, 2, '电表')");
    // The estate's households are 1 … kBuildings * kRoomsPerBuilding.
    const int households = kBuildings * kRoomsPerBuilding;
    // Runs on across all master meters without a reset, so sub-meters of different masters get
    // different households.
    int next = 0;
    for (int m = 1; m <= kMasters; ++m) {
        // Fixed widths keep text order equal to numeric order, which matters because the meters
        // are sorted by number: master 7 is Z007 and its twelfth sub-meter Z007-0012. This holds
        // up to 999 masters and 9,999 sub-meters each.
        const QString master = QStringLiteral("Z%1").arg(m, 3, 10, QChar('0'));
        db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 器具名称, 属性, 状态) VALUES (?, '01', '电表', 1, '总表', '0001', 1)",
                {master});
        for (int s = 1; s <= kSubsPerMaster; ++s) {
            const QString sub = QStringLiteral("%1-%2").arg(master).arg(s, 4, 10, QChar('0'));
            db.exec("INSERT INTO 电表设置 (电表编号, 管理处, 种类, 类型, 对应总表, 属性, 状态) VALUES (?, '01', '电表', 2, ?, '0002', 1)",
                    {sub, master});
            // The first link goes to household 1 (0 % 10,000 + 1) and the last to household
            // 10,000, so each has exactly one meter; with more sub-meters the count would wrap to
            // 1. No end date is written, and the bare query takes a null or empty one as a current
            // link.
            db.exec("INSERT INTO 单元表具设置 (ZH_ID, 表具编号, 表具种类, 表具属性编号, 起始年月) VALUES (?, ?, '电表', '0002', '202601')",
                    {next++ % households + 1, sub});
        }
    }
    batch.commit();
}

struct BareMeter {
    QString number, name, parent, road, house, room, householdName, state;
    int level = 0, inUse = 0;
    qint64 household = 0;
};
struct BareRoom {
    qint64 room = 0, building = 0, household = 0;
    QString number, word, name;
};

// The same rows the screen reads, sent bare through the engine's client library into plain structs.
std::size_t readBare(Db& db)
{
    BareStatements bare(db);
    std::vector<BareMeter> meters;
    // The left join keeps the 20 masters, which have no link, so 20 + 10,000 = 10,020 rows come
    // back. A meter with two current links would appear twice. The office is bound twice, once for
    // the links and once for the meters.
    bare.query("SELECT m.电表编号, m.器具名称, m.类型, m.对应总表, m.状态, cur.ZH_ID, cur.室, cur.姓名, cur.说明, cur.地址1, cur.地址2 "
               "FROM 电表设置 m LEFT JOIN (SELECT l.设置ID, l.表具编号, l.ZH_ID, r.室, h.姓名, h.说明, b.地址1, b.地址2 "
               "FROM 单元表具设置 l JOIN 业主表 h ON h.ZH_ID = l.ZH_ID JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
               "WHERE (l.终止日期 IS NULL OR l.终止日期 = '') AND b.管理处 = ?) cur ON cur.表具编号 = m.电表编号 "
               "WHERE m.管理处 = ? AND m.种类 = ? ORDER BY m.类型, m.电表编号, cur.设置ID",
               {"01", "01", "电表"}, [&](const BareRow& q) {
                   // Columns are taken by position and in a different order from the SELECT list,
                   // so a change to that list must be matched by these indices.
                   meters.push_back({q.string(0), q.string(1), q.string(3), q.string(9), q.string(10), q.string(6), q.string(7),
                                     q.string(8), int(q.integer(2)), int(q.integer(4)), q.integer(5)});
               });
    std::vector<std::pair<qint64, QString>> buildings;
    // Sorting by length before text puts number 9 ahead of 10.
    bare.query("SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? ORDER BY "
               "length(COALESCE(地址1, '')), COALESCE(地址1, ''), length(COALESCE(地址2, '')), COALESCE(地址2, ''), "
               "length(COALESCE(地址3, '')), COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID",
               {"01"}, [&](const BareRow& b) { buildings.emplace_back(b.integer(0), b.string(1) + b.string(3)); });
    std::vector<BareRoom> rooms;
    // The 新进户 test stands in the ON clause, so a room without a current household still yields a
    // row; in the WHERE clause it would drop such rooms.
    bare.query("SELECT r.S_ID, r.L_ID, r.室, r.字, h.ZH_ID, h.姓名 FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID "
               "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID AND h.说明 = '新进户' WHERE b.管理处 = ? "
               "ORDER BY r.L_ID, length(COALESCE(r.室, '')), COALESCE(r.室, ''), r.S_ID, h.ZH_ID",
               {"01"}, [&](const BareRow& r) {
                   rooms.push_back({r.integer(0), r.integer(1), r.integer(4), r.string(2), r.string(3), r.string(5)});
               });
    return meters.size() + buildings.size() + rooms.size();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    setUserSettingsFile(dir.filePath("user.ini"));
    setProgramFolders(dir.path(), dir.path());
    // Declared ahead of the screen so that it is in place while the screen is built and outlives
    // it.
    MessageScript quiet;
    Session session;
    gConnectionString = "Provider=SQLite;Data Source=" + dir.filePath("bench.db");
    Db::open(gConnectionString, 30, true);
    // Exit code 2 marks a failed connection, apart from the 1 of a missed limit.
    if (!OpenConnection()) return 2;
    createData(db());
    currentUser().gProjectAuditRight = true;

    std::size_t bareRows = 0;
    const double bare = BestMilliseconds(kRounds, [&] { bareRows = readBare(db()); });

    frm业户对应表具设置 screen;
    // The choice is made once, outside the timing; each round then calls Combo2_Click itself.
    screen.Combo2->setListIndex(0);
    int nodes = 0;
    qint64 statements = 0;
    // Both trees are rebuilt in each round. The node and statement counts are overwritten each
    // time, so those printed and checked are the last round's.
    const double built = BestMilliseconds(kRounds, [&] {
        const qint64 before = db().statementsSent();
        screen.Combo2_Click();
        screen.LoadHouseholdTree("01");
        statements = db().statementsSent() - before;
        nodes = screen.TreeView1->nodeCount() + screen.TreeView2->nodeCount();
    });
    const double ratio = built / bare;
    std::printf("rows read bare: %zu, tree nodes: %d\n", bareRows, nodes);
    std::printf("bare read: %.1f ms, screen trees: %.1f ms, ratio %.2f (limit %.1f)\n", bare, built, ratio, kLimit);
    std::printf("statements sent by the screen: %lld (limit: fewer than one per 100 nodes, %d)\n",
                static_cast<long long>(statements), nodes / 100);
    // Multiplying avoids the rounding of nodes / 100: with 20,220 nodes, 202 statements pass
    // (20,200) and 203 fail. Empty trees fail even with no statements, since 0 < 0 is false.
    const bool ok = ratio <= kLimit && statements * 100 < nodes && !quiet.shown().size();
    if (!quiet.shown().empty()) std::printf("message shown: %s\n", qPrintable(quiet.texts().join(" | ")));
    return ok ? 0 : 1;
}
