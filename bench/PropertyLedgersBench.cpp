// The property and occupancy ledgers against their statements written by hand and sent bare
// through the engine's client library (each prepared once) into plain structs, on one office of
// 1,000 buildings and 30,000 rooms with 60,000 house-nature changes, 90,000 household changes and
// 30,000 households: (1) "全部" of every building at a date against one grouped statement summed
// in ten-thousandths; (2) the vacant-room list of every building against the same select; (3) the
// household ledger's work-table fill and read (printed on a recording canvas) against CREATE
// TABLE … AS SELECT, a plain read and the same drawing; (4) the room ledger's tree with one
// building's rooms against the two selects. Same rows, indexes, connection and durability; best
// of five after a warm-up. Prints times, ratios and statements, and exits 1 when one takes more
// than kLimit times its baseline, its statements grow with the buildings or ours and bare differ
// in rooms, rows or nodes.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Messages.h"
#include "platform/canvas/RecordingCanvas.h"
#include "reports/property/HouseholdLedgerData.h"
#include "reports/property/PropertySummaryData.h"
#include "reports/property/VacantRoomData.h"
#include "reports/property/frm楼室台帐.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <optional>
#include <map>

using namespace reports;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
const QDate kAt(2024, 6, 30);

struct Data {
    QString office;
    std::vector<qint64> buildings;
};

Data createData(Db& db)
{
    EstateBenchShape shape;
    shape.offices = 1;
    shape.buildingsPerOffice = 1000;
    shape.householdsPerBuilding = 30;
    shape.items = 1;
    GenerateEstateBenchData(db, shape);
    Data d;
    d.office = db.scalar("SELECT max(GYD_DH) FROM 设置管理处").toString();
    Transaction t(db);
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('02', '商铺') ON CONFLICT DO NOTHING");
    db.exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('03', '车位') ON CONFLICT DO NOTHING");
    std::vector<QVariantList> natures, changes;
    for (const Row& r : db.query("SELECT r.S_ID, h.ZH_ID FROM 室表 r JOIN 业主表 h ON h.S_ID = r.S_ID ORDER BY r.S_ID")) {
        const qint64 s = r.toLongLong("S_ID");
        const qint64 h = r.toLongLong("ZH_ID");
        natures.push_back({s, "2020-01-01", "01"});
        natures.push_back({s, s % 3 ? "2023-05-01 18:00:00" : "2025-01-01", s % 2 ? "02" : "03"});
        changes.push_back({s, h, "前户", "新进户", "2019-01-01", "2019-01-01"});
        changes.push_back({s, h, "前户", "迁出", "2022-01-01", QVariant()});
        changes.push_back({s, h, "业户", "新进户", s % 4 ? "2022-02-01" : "2024-08-01", "2022-02-01"});
    }
    db.insertRows("WYXZ_GG", {"S_ID", "GG_GGRQ", "FWXZ_DH"}, natures);
    db.insertRows("业主信息变更", {"S_ID", "ZH_ID", "姓名", "说明", "变更日期", "进户日期"}, changes);
    // Nine households in ten have moved in fully.
    db.exec("UPDATE 业主表 SET 进户日期 = '2022-02-01' WHERE ZH_ID % 10 <> 0");
    db.exec("UPDATE 室表 SET 合同单位 = '物业公司' || (S_ID % 5)");
    t.commit();
    for (const Row& r : db.query("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID", {d.office}))
        d.buildings.push_back(r.toLongLong("L_ID"));
    db.exec("ANALYZE");
    return d;
}

// The ledgers' statements written by hand: a building's address and its order, a room's order.
const QString kAddress = QStringLiteral("(COALESCE(b.地址1,'')||COALESCE(b.字1,'')||COALESCE(b.地址2,'')||COALESCE(b.字2,'')"
                                        "||COALESCE(b.地址3,'')||COALESCE(b.字3,'')||COALESCE(b.地址4,'')||COALESCE(b.字4,''))");
const QString kBuildingOrder = QStringLiteral(
    "length(b.地址1) NULLS FIRST, b.地址1 NULLS FIRST, length(b.地址2) NULLS FIRST, b.地址2 NULLS FIRST, "
    "length(b.地址3) NULLS FIRST, b.地址3 NULLS FIRST, length(b.地址4) NULLS FIRST, b.地址4 NULLS FIRST, b.L_ID");
const QString kRoomOrder = QStringLiteral("length(r.室) NULLS FIRST, r.室 NULLS FIRST");

// Sent bare through the engine's client library, each prepared once.
void prepareBare(BareStatements& bare)
{
    const QString sum = QStringLiteral("SUM(CAST(ROUND((%1) * 10000) AS BIGINT))");
    bare.prepare("summary",
                 "SELECT d.nature, COUNT(*), SUM(d.occ), " + sum.arg("d.area") + ", " + sum.arg("CASE WHEN d.occ = 1 THEN d.area END")
                     + ", " + sum.arg("d.usable") + ", " + sum.arg("d.parking")
                     + " FROM (SELECT r.建筑面积 AS area, r.S_symj AS usable, r.车位面积 AS parking, COALESCE((SELECT g.FWXZ_DH "
                       "FROM WYXZ_GG g WHERE g.S_ID = r.S_ID AND g.GG_GGRQ <= ? ORDER BY g.GG_GGRQ DESC, g.GG_ID DESC LIMIT 1), "
                       "r.房屋性质) AS nature, CASE WHEN EXISTS (SELECT 1 FROM 业主信息变更 n WHERE n.S_ID = r.S_ID "
                       "AND n.说明 = '新进户' AND n.进户日期 <= ? AND n.变更日期 = (SELECT MAX(c.变更日期) FROM 业主信息变更 c "
                       "WHERE c.S_ID = r.S_ID AND c.说明 IN ('新进户', '迁出') AND c.变更日期 <= ?)) THEN 1 ELSE 0 END AS occ "
                       "FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID WHERE b.管理处 = ?) d GROUP BY d.nature");
    bare.prepare("vacant", "SELECT b.管理处, (" + kAddress + "||COALESCE(r.室,'')||COALESCE(r.字,'')) AS DZ, k.ZH_ID, k.姓名, "
                           "r.房屋性质 FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID LEFT JOIN (SELECT S_ID, ZH_ID, 姓名 FROM 业主表 "
                           "WHERE 说明 = '新进户' AND (进户日期 IS NULL OR 开始收费日期 IS NULL)) k ON k.S_ID = r.S_ID "
                           "WHERE b.管理处 = ? AND NOT EXISTS (SELECT 1 FROM 业主表 y WHERE y.S_ID = r.S_ID AND y.说明 = '新进户' "
                           "AND y.进户日期 IS NOT NULL AND y.开始收费日期 IS NOT NULL) ORDER BY "
                               + kBuildingOrder + ", " + kRoomOrder);
    bare.prepare("tree buildings", "SELECT b.L_ID, " + kAddress + " AS DZ FROM 楼表 b WHERE b.管理处 = ? ORDER BY " + kBuildingOrder);
    bare.prepare("tree rooms", "SELECT r.S_ID, r.室 FROM 室表 r WHERE r.L_ID = ? ORDER BY " + kRoomOrder);
}

// (1) bare: the nature at the date and the occupancy, grouped, the rooms and the four areas summed
// in ten-thousandths.
struct BareFigures {
    qint64 rooms, occupied, area, occupiedArea, usable, parking;
};
std::map<QString, BareFigures> summaryBare(BareStatements& bare, const QString& office)
{
    const QString day = kAt.toString("yyyy-MM-dd");
    std::map<QString, BareFigures> out;
    bare.run("summary", {day + " 23:59:59", day, day, office}, [&](const BareRow& r) {
        out[r.string(0)] = {r.integer(1), r.integer(2), r.integer(3), r.integer(4), r.integer(5), r.integer(6)};
    });
    return out;
}

struct BareVacant {
    QString office, address, name;
    std::optional<qint64> household;
    QString nature;
};
std::vector<BareVacant> vacantBare(BareStatements& bare, const QString& office)
{
    std::vector<BareVacant> rows;
    bare.run("vacant", {office}, [&](const BareRow& r) {
        rows.push_back({r.string(0), r.string(1), r.string(3), r.isNull(2) ? std::nullopt : std::optional(r.integer(2)),
                        r.string(4)});
    });
    return rows;
}

// (3) bare: the table made by CREATE TABLE … AS SELECT, read back and drawn cell by cell.
int ledgerBare(BareStatements& bare, const QString& office)
{
    QString literal = office;
    literal.replace(u'\'', QStringLiteral("''"));
    bare.exec("DROP TABLE IF EXISTS bare台帐");
    bare.exec(("CREATE TEMPORARY TABLE bare台帐 AS SELECT (" + kAddress
               + " || r.室 || '室') AS DZ, y.姓名, COALESCE(n.FWXZ_XZ, '') AS FWXZ_XZ, y.进户日期, y.联系方式, y.开始收费日期, "
                 "r.建筑面积 FROM 业主表 y JOIN 室表 r ON r.S_ID = y.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID LEFT JOIN FWXZK n "
                 "ON n.FWXZ_DH = r.房屋性质 WHERE y.说明 = '新进户' AND b.管理处 = '"
               + literal + "' ORDER BY " + kBuildingOrder + ", " + kRoomOrder)
                  .toUtf8()
                  .constData());
    RecordingCanvas canvas;
    canvas.setFontSize(10);
    int rows = 0;
    double y = 0;
    bare.query("SELECT DZ, 姓名, FWXZ_XZ, 进户日期, 联系方式, 开始收费日期, 建筑面积 FROM bare台帐", {}, [&](const BareRow& r) {
        double x = 0;
        for (int c = 0; c < 7; ++c) {
            const QString text = c == 6 ? Money::fromRaw(r.units(c)).toString() : r.string(c);
            x += canvas.TextWidth(text);
            canvas.setCurrentX(x);
            canvas.setCurrentY(y);
            canvas.Print(text);
        }
        y += 200;
        ++rows;
    });
    canvas.EndDoc();
    bare.exec("DROP TABLE bare台帐");
    return rows;
}

// (4) bare: the office's buildings, then the first building's rooms; the nodes they make.
struct BareNode {
    qint64 id;
    QString text;
};
size_t treeBare(BareStatements& bare, const QString& office, qint64 building)
{
    std::vector<BareNode> buildings, rooms;
    bare.run("tree buildings", {office}, [&](const BareRow& r) { buildings.push_back({r.integer(0), r.string(1)}); });
    bare.run("tree rooms", {building}, [&](const BareRow& r) { rooms.push_back({r.integer(0), r.string(1)}); });
    return buildings.size() + rooms.size();
}

// Whether ours and bare agree on a count.
bool SameCount(const char* what, qint64 ours, qint64 bare)
{
    if (ours != bare) std::printf("%s: ours %lld, bare %lld\n", what, static_cast<long long>(ours), static_cast<long long>(bare));
    return ours == bare;
}

// Statements that do not grow with the buildings: as many for fewer of them.
bool SameStatements(const char* what, qint64 all, qint64 fewer)
{
    std::printf("%-40s %9lld statements (all buildings: %lld)\n", what, static_cast<long long>(fewer),
                static_cast<long long>(all));
    return fewer == all;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        const Data data = createData(db());
        db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        RegisterHouseholdLedgerLayouts();
        MessageScript quiet;
        QStringList natureCodes{"01", "02", "03"};

        // (1) "全部" of every building.
        qint64 summaryStatements = 0;
        std::vector<QStringList> rows;
        const double summary = BestMilliseconds(kRounds, [&] {
            summaryStatements = StatementsOf(db(), [&] {
                rows = SummaryGridRows(PropertySummaryFigures(db(), data.buildings, kAt), natureCodes, SummaryLayout::All);
            });
        });
        BareStatements bare(db());
        prepareBare(bare);
        std::map<QString, BareFigures> figures;
        ok &= ReportRatio("(1) 全部, 1,000 buildings", summary,
                          BestMilliseconds(kRounds, [&] { figures = summaryBare(bare, data.office); }), kLimit);
        ok &= ReportStatements("(1) 全部", summaryStatements, 3);
        // The same work over 600 of the buildings sends as many statements.
        const std::vector<qint64> part(data.buildings.begin(), data.buildings.begin() + 600);
        ok &= SameStatements("(1) 全部 over 600 buildings", summaryStatements, StatementsOf(db(), [&] {
                                 PropertySummaryFigures(db(), part, kAt);
                             }));
        std::printf("    rooms %s\n", qPrintable(rows.back().value(0)));
        qint64 bareRooms = 0;
        for (const auto& [nature, f] : figures) bareRooms += f.rooms;
        ok &= SameCount("(1) rooms", rows.back().value(0).toLongLong(), bareRooms);

        // (2) The vacant-room list.
        qint64 vacantStatements = 0;
        size_t vacant = 0;
        const double vacantOurs = BestMilliseconds(kRounds, [&] {
            vacantStatements = StatementsOf(db(), [&] { vacant = VacantRooms(db(), data.buildings).size(); });
        });
        size_t vacantBareRows = 0;
        ok &= ReportRatio("(2) vacant rooms, 1,000 buildings", vacantOurs,
                          BestMilliseconds(kRounds, [&] { vacantBareRows = vacantBare(bare, data.office).size(); }), kLimit);
        ok &= ReportStatements("(2) vacant rooms", vacantStatements, 8);
        ok &= SameStatements("(2) vacant rooms over 600 buildings", vacantStatements,
                             StatementsOf(db(), [&] { VacantRooms(db(), part); }));
        std::printf("    %zu rows\n", vacant);
        ok &= SameCount("(2) vacant rows", qint64(vacant), qint64(vacantBareRows));

        // (3) The household ledger's work table, filled and read.
        LedgerPrint print;
        print.buildings = data.buildings;
        print.connectText = ReportConnectText();
        qint64 ledgerStatements = 0;
        int printed = 0;
        const double ledger = BestMilliseconds(kRounds, [&] {
            RecordingCanvas canvas;
            ledgerStatements = StatementsOf(db(), [&] { printed = PrintLedger(db(), print, canvas); });
        });
        int printedBare = 0;
        ok &= ReportRatio("(3) household ledger, 30,000 rows", ledger,
                          BestMilliseconds(kRounds, [&] { printedBare = ledgerBare(bare, data.office); }), kLimit);
        ok &= ReportStatements("(3) household ledger", ledgerStatements, 14);
        {
            LedgerPrint smaller = print;
            smaller.buildings = part;
            RecordingCanvas canvas;
            ok &= SameStatements("(3) household ledger over 600 buildings", ledgerStatements,
                                 StatementsOf(db(), [&] { PrintLedger(db(), smaller, canvas); }));
        }
        std::printf("    %d rows printed\n", printed);
        ok &= SameCount("(3) rows printed", printed, printedBare);

        // (4) The room ledger's tree: the office's buildings, then one building's rooms.
        frm楼室台帐 window;
        int office = -1;
        for (int i = 0; i < window.Combo1->ListCount(); ++i)
            if (window.Combo1->List(i).startsWith(data.office + ' ')) office = i;
        if (office < 0) return 2;
        window.Combo1->setListIndex(office);
        qint64 treeStatements = 0;
        const double tree = BestMilliseconds(kRounds, [&] {
            treeStatements = StatementsOf(db(), [&] {
                window.Combo1_Click();
                window.TreeView1_NodeClick(window.TreeView1->nodes()[1]);
            });
        });
        size_t bareNodes = 0;
        ok &= ReportRatio("(4) tree and one building's rooms", tree,
                          BestMilliseconds(kRounds, [&] { bareNodes = treeBare(bare, data.office, data.buildings.front()); }),
                          kLimit);
        ok &= ReportStatements("(4) tree", treeStatements, 3);
        std::printf("    %d nodes\n", int(window.TreeView1->nodes().size()));
        // The tree's root besides a node per building and room.
        ok &= SameCount("(4) nodes", qint64(window.TreeView1->nodes().size()), qint64(bareNodes) + 1);
    }
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
