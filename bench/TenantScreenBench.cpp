// The tenant screen on an office of 1,000 buildings of 40 rooms, 38,000 tenants with 30 equipment
// rows each and 50 configurations of 30 items, against the same statements sent bare through the
// engine's client library (each prepared once) with the rows read into plain structs. Times (1) choosing the office, (2) a building's first
// click, (3) a tenant's card with its equipment list and the equipment panel, (4) a save of 30 new
// and 30 edited rows. Prints times, ratios and statements; exits 1 when a ratio exceeds 4 or when
// (2) or (3) send a statement per room or row.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Fills a temporary database with one office, drives the real tenant form through four actions and
// times each beside hand-written statements. createData numbers rooms and tenants in a fixed
// pattern and main works out the ids of one building's first room and tenant from it, so the two
// must change together. The bare functions run the statements prepareBare has named and read the
// rows into the structs below. The actions build on each other on one screen: the office fills the
// building tree, the building click adds its rooms, a room shows its tenant, and that tenant's
// equipment is edited and saved.
constexpr double kLimit = 4.0;
constexpr int kRounds = 5;
constexpr int kBuildings = 1000;
constexpr int kRoomsPerBuilding = 40;
constexpr int kTenantsPerBuilding = 38;
constexpr int kItemsPerTenant = 30;
constexpr int kConfigurations = 50;
constexpr int kItemsPerConfiguration = 30;

// Rows are gathered in memory and then written table by table, buildings before rooms before
// tenants before equipment, so a row's parent is in place when it arrives. Ids run on across
// buildings: building b has rooms (b - 1) * 40 + 1 to b * 40.
void createData(Db& db)
{
    Transaction t(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '公租房管理处', 0, 'D1')");
    std::vector<QVariantList> buildings, rooms, tenants, items, configurations, configurationItems;
    qint64 room = 0, tenant = 0;
    for (int b = 1; b <= kBuildings; ++b) {
        buildings.push_back({b, QStringLiteral("01"), QStringLiteral("公租路"), QString::number(b), QStringLiteral("号")});
        for (int r = 1; r <= kRoomsPerBuilding; ++r) {
            // Room 1 gets number 101, room 4 gets 200 and room 40 gets 1100, so no number repeats
            // within a building.
            rooms.push_back({++room, b, QString::number(100 * (r / 4 + 1) + r % 4), QStringLiteral("45.5")});
            // Rooms 39 and 40 of each building get no tenant, so the room lists also meet empty
            // rooms.
            if (r > kTenantsPerBuilding) continue;
            // A braced list is evaluated from left to right, so the name uses the number that
            // ++tenant has just produced.
            tenants.push_back({++tenant, room, QStringLiteral("新进户"), QStringLiteral("租户%1").arg(tenant),
                               QStringLiteral("2025-01-01"), QStringLiteral("2025-01-02")});
            // Of a tenant's 30 rows the first 20 are 标配 and the last 10 租赁; the five at i = 0, 7,
            // 14, 21 and 28 have an end date.
            for (int i = 0; i < kItemsPerTenant; ++i)
                items.push_back({tenant, QStringLiteral("类别%1").arg(i % 5), QStringLiteral("物品%1").arg(i), QStringLiteral("1"),
                                 i < 20 ? QStringLiteral("标配") : QStringLiteral("租赁"), QStringLiteral("2025-01-02"),
                                 i % 7 == 0 ? QVariant(QStringLiteral("2025-06-01")) : QVariant()});
        }
    }
    for (int c = 1; c <= kConfigurations; ++c) {
        // Padding to three digits, P001 to P050, makes text order equal to number order. The save
        // step in main looks for tree keys starting with this P.
        const QString code = QStringLiteral("P%1").arg(c, 3, 10, QLatin1Char('0'));
        // Odd sets are 标配 and even ones 租赁, 25 of each.
        configurations.push_back({code, QStringLiteral("配置%1").arg(c), QStringLiteral("一房"),
                                  c % 2 ? QStringLiteral("标配") : QStringLiteral("租赁"), QStringLiteral("01")});
        for (int i = 0; i < kItemsPerConfiguration; ++i)
            configurationItems.push_back({code, QStringLiteral("类别%1").arg(i % 5), QStringLiteral("物品%1").arg(i),
                                          QStringLiteral("型号"), QStringLiteral("件"), QStringLiteral("1")});
    }
    db.insertRows("楼表", {"L_ID", "管理处", "地址1", "地址2", "字2"}, buildings);
    db.insertRows("室表", {"S_ID", "L_ID", "室", "建筑面积"}, rooms);
    db.insertRows("业主表", {"ZH_ID", "S_ID", "说明", "姓名", "进户日期", "入住验收日期"}, tenants);
    db.insertRows("业主套内设备清单", {"ZH_ID", "类别", "名称", "数量", "形式", "开始日期", "终止日期"}, items);
    db.insertRows("公租房套内配套设备表", {"配套编号", "配套名称", "对应房型", "形式", "管理处"}, configurations);
    db.insertRows("公租房套内配套设备详细表", {"配套编号", "类别", "名称", "规格型号", "单位", "数量"}, configurationItems);
    t.commit();
    // Gives SQLite's query planner statistics on the filled tables, which is why it comes after
    // the inserts.
    db.exec("ANALYZE");
}

// chooseOfficeBare uses it for configurations too; their key is a text code, so the id is 0 and
// the code goes into the name.
struct BareBuilding {
    qint64 id;
    QString name;
};
// The household is 0 when the room has no tenant.
struct BareRoom {
    qint64 id;
    QString number;
    QString area;
    qint64 household;
};
struct BareItem {
    qint64 id;
    QString texts[14];
};

// The tenant card's columns of 业主表, readings last but the flags.
const char* const kCardColumns =
    "S_ID, 说明, 退户日期, 姓名, 固定电话, 移动电话, 身份证, 购房日期, 交房日期, 进户日期, 开始收费日期, 工作单位, 户籍所在地, "
    "入住验收情况, 入住验收日期, 入住验收人, 入住验收单编号, 退租验收日期, 退租验收情况, 退租验收单编号, 退租验收人, 备注, "
    "入住平段, 入住谷段, 入住水表, 入住燃气表, 退租平段, 退租谷段, 退租水表, 退租燃气表, 入住承租人签字, 短信, 退租承租人签字";
// These three counts must match the order of kCardColumns: column 0 is the room, 1 to 21 are
// texts, 22 to 29 readings and 30 to 32 flags. A column added to the list needs its count raised,
// or the later groups are read from the wrong place.
constexpr int kCardTexts = 21;     // after S_ID
constexpr int kCardReadings = 8;
constexpr int kCardFlags = 3;

struct BareTenant {
    qint64 room = 0;
    QString texts[kCardTexts];
    QString readings[kCardReadings];
    bool flags[kCardFlags] = {};
};

// A stored four-decimal reading as plain text ("12.5"), from ten-thousandths; empty for null.
QString bareReading(const BareRow& r, int column)
{
    // An empty text keeps a missing reading apart from a stored zero, which comes out as "0".
    if (r.isNull(column)) return {};
    // Rounded and not cut off, because many decimals have no exact double and may lie just below
    // their value. 12.5 becomes 125000.
    const qint64 units = std::llround(r.real(column) * 10000);
    // The sign is written on its own because the whole part can lose it: -0.25 is -2500 units,
    // whose whole part is 0.
    QString text = (units < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(units) / 10000);
    if (const qint64 fraction = std::abs(units) % 10000) {
        // The padding keeps leading zeros: 3.05 leaves a fraction of 500, padded to "0500" and
        // trimmed to "05". The fraction is not zero here, so the trimming stops before the text is
        // empty.
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0')) digits.chop(1);
        text += u'.' + digits;
    }
    return text;
}

// Sizes the prepared insert, the values bound to it and the items ticked on the screen. The 30 in
// the loop of prepare and in the LIMIT of the id query are literals and do not follow a change
// here.
constexpr int kSavedRows = 30;
const char* const kInsertedColumns = "ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 备注, 产权人, 维修单位";

// The screen's statements written by hand, sent bare through the engine's client library.
void prepareBare(BareStatements& bare)
{
    // Each address part is ordered by length and then by text, so "9" comes before "10"; L_ID
    // settles ties.
    bare.prepare("buildings", "SELECT L_ID, COALESCE(地址1, '') || COALESCE(字1, '') || COALESCE(地址2, '') || COALESCE(字2, '') "
                              "|| COALESCE(地址3, '') || COALESCE(字3, '') || COALESCE(地址4, '') || COALESCE(字4, '') "
                              "FROM 楼表 WHERE 管理处 = ? ORDER BY length(COALESCE(地址1, '')), COALESCE(地址1, ''), "
                              "length(COALESCE(地址2, '')), COALESCE(地址2, ''), length(COALESCE(地址3, '')), "
                              "COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID");
    bare.prepare("configurations", "SELECT 配套编号, 配套名称, 对应房型, 形式 FROM 公租房套内配套设备表 WHERE 管理处 = ? "
                                   "AND 终止日期 IS NULL ORDER BY 配套编号");
    bare.prepare("configuration items",
                 "SELECT d.ID, d.配套编号, d.类别, d.名称, d.规格型号, d.单位, d.数量, d.形式, d.产权人, d.维修单位, d.备注 "
                 "FROM 公租房套内配套设备详细表 d JOIN 公租房套内配套设备表 p ON p.配套编号 = d.配套编号 "
                 "WHERE p.形式 = ? AND p.管理处 = ? AND p.终止日期 IS NULL ORDER BY d.配套编号, d.ID");
    // The inner query gives null for a room without a matching tenant and the lowest id where
    // there are several, so each room yields exactly one row.
    bare.prepare("rooms", "SELECT S_ID, 室, 字, 建筑面积, (SELECT min(h.ZH_ID) FROM 业主表 h WHERE h.S_ID = 室表.S_ID AND "
                          "h.说明 = ?) FROM 室表 WHERE L_ID = ? ORDER BY length(COALESCE(室, '')), COALESCE(室, ''), S_ID");
    bare.prepare("tenant", QStringLiteral("SELECT %1 FROM 业主表 WHERE ZH_ID = ?").arg(kCardColumns));
    bare.prepare("equipment", "SELECT ID, ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 终止日期, 验收人, 使用人, "
                              "产权人, 维修单位, 维修次数, 备注 FROM 业主套内设备清单 WHERE ZH_ID = ? ORDER BY COALESCE(形式, ''), "
                              "COALESCE(类别, ''), COALESCE(名称, ''), COALESCE(开始日期, ''), ID");
    QStringList rows;
    // Twelve marks, one for each name in kInsertedColumns; 30 such groups take 360 values in a
    // single statement.
    for (int i = 0; i < kSavedRows; ++i) rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bare.prepare("insert", QStringLiteral("INSERT INTO 业主套内设备清单 (%1) VALUES %2 RETURNING ID").arg(kInsertedColumns, rows.join(", ")));
    // Asking for ZH_ID besides ID keeps an update from changing another tenant's row.
    bare.prepare("update", "UPDATE 业主套内设备清单 SET 数量 = ?, 备注 = ?, 编号 = ? WHERE ID = ? AND ZH_ID = ?");
}

// With the rows of createData this reads 1,000 buildings, 50 configurations and 25 * 30 = 750
// items of the 租赁 sets, so it returns 1,800.
size_t chooseOfficeBare(BareStatements& bare)
{
    std::vector<BareBuilding> buildings;
    bare.run("buildings", {QStringLiteral("01")}, [&](const BareRow& b) { buildings.push_back({b.integer(0), b.string(1)}); });
    std::vector<BareBuilding> configurations;
    bare.run("configurations", {QStringLiteral("01")}, [&](const BareRow& c) {
        configurations.push_back({0, c.string(0) + c.string(1) + c.string(2) + c.string(3)});
    });
    bare.run("configuration items", {QStringLiteral("租赁"), QStringLiteral("01")},
             [&](const BareRow& i) { configurations.push_back({i.integer(0), i.string(3)}); });
    return buildings.size() + configurations.size();
}

// One statement brings all 40 rooms with their tenants, the measure for a screen that must not ask
// room by room.
size_t buildingBare(BareStatements& bare, qint64 building)
{
    std::vector<BareRoom> rooms;
    bare.run("rooms", {QStringLiteral("新进户"), building}, [&](const BareRow& r) {
        rooms.push_back({r.integer(0), r.string(1) + r.string(2), r.string(3), r.isNull(4) ? 0 : r.integer(4)});
    });
    return rooms.size();
}

// Returns 61 for a tenant with 30 equipment rows: two passes of 30 and the card itself. An unknown
// household leaves the optional empty and adds nothing.
size_t cardBare(BareStatements& bare, qint64 household)
{
    std::vector<BareItem> items;
    std::optional<BareTenant> tenant;
    bare.run("tenant", {household}, [&](const BareRow& r) {
        BareTenant t;
        t.room = r.integer(0);
        for (int c = 0; c < kCardTexts; ++c) t.texts[c] = r.string(1 + c);
        for (int c = 0; c < kCardReadings; ++c) t.readings[c] = bareReading(r, 1 + kCardTexts + c);
        for (int c = 0; c < kCardFlags; ++c) t.flags[c] = r.integer(1 + kCardTexts + kCardReadings + c) != 0;
        tenant = std::move(t);
    });
    // The card's list and the equipment panel each read the flat's rows.
    for (int pass = 0; pass < 2; ++pass) {
        bare.run("equipment", {household}, [&](const BareRow& r) {
            BareItem item{r.integer(0), {}};
            for (int c = 0; c < 14; ++c) item.texts[c] = r.string(c + 2);
            items.push_back(item);
        });
    }
    return items.size() + (tenant ? 1 : 0);
}

// The new rows' ids.
std::vector<qint64> saveBare(BareStatements& bare, qint64 household, const std::vector<qint64>& edited)
{
    // A null that still carries the string type, bound wherever the new or edited row has no
    // value.
    const QVariant none{QMetaType(QMetaType::QString)};
    QVariantList values;
    // Each turn appends twelve values in the order of kInsertedColumns; one too few would shift
    // every value after it into the wrong column.
    for (int i = 0; i < kSavedRows; ++i)
        values << household << QStringLiteral("家具") << none << QStringLiteral("新物品%1").arg(i) << none << none
               << QStringLiteral("1") << QStringLiteral("租赁") << QStringLiteral("2026-03-05") << none << none << none;
    std::vector<qint64> ids;
    // The insert and the updates share one transaction, so a round pays for one commit and not for
    // 31.
    bare.begin();
    bare.run("insert", values, [&](const BareRow& r) { ids.push_back(r.integer(0)); });
    for (qint64 id : edited) bare.run("update", {QStringLiteral("2"), QStringLiteral("改"), none, id, household});
    bare.commit();
    return ids;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    // The new variable's name hides the function db() even within its own initializer, so the
    // function is called with the :: prefix.
    Db* const db = &::db();
    createData(*db);
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    std::printf("buildings %d, rooms %d, tenants %d, equipment rows %lld\n", kBuildings, kBuildings * kRoomsPerBuilding,
                kBuildings * kTenantsPerBuilding,
                static_cast<long long>(db->scalar("SELECT count(*) FROM 业主套内设备清单").toLongLong()));
    bool ok = true;

    // Comes after createData, so the tables exist and the statistics are stored when the
    // statements are prepared.
    BareStatements bare(*db);
    prepareBare(bare);
    frm公租房租户信息管理 screen;
    screen.Combo1->setListIndex(0);
    // C++ does not fix which of the two timing arguments runs first, so neither side may rely on
    // what the other leaves behind. The same holds for the later ratios.
    ok &= ReportRatio("(1) choosing the office", BestMilliseconds(kRounds, [&] { screen.Combo1_Click(); }),
                      BestMilliseconds(kRounds, [&] { chooseOfficeBare(bare); }), kLimit);

    const qint64 buildingId = 500;
    const QString buildingKey = "ID" + QString::number(buildingId);
    // Takes the room nodes off the building, so that the next click meets it as a first click
    // does. Removing child 0 until none is left needs no index into a shrinking list.
    const auto reopen = [&] {
        TreeNode* b = screen.TreeView1->findNode(buildingKey);
        while (b->children() > 0) screen.TreeView1->removeNode(b->childNode(0));
    };
    const auto clickBuilding = [&] { screen.TreeView1_NodeClick(screen.TreeView1->findNode(buildingKey)); };
    ok &= ReportRatio("(2) a building's first click", BestMillisecondsAfter(kRounds, reopen, clickBuilding),
                      BestMilliseconds(kRounds, [&] { buildingBare(bare, buildingId); }), kLimit);
    // The timed rounds leave the building filled, so it is emptied once more for the count. The
    // counted click then leaves the rooms in the tree, where card finds its node.
    reopen();
    // A statement per room would mean 40 besides the one that lists the rooms, which passes this
    // limit.
    ok &= ReportStatements("(2) statements", StatementsOf(*db, clickBuilding), kRoomsPerBuilding);

    // Follows the numbering in createData: 499 * 40 + 1 = 19961 and 499 * 38 + 1 = 18963, the
    // first room of building 500 and its tenant.
    const qint64 roomId = (buildingId - 1) * kRoomsPerBuilding + 1;
    const qint64 household = (buildingId - 1) * kTenantsPerBuilding + 1;
    const auto card = [&] {
        // Room keys are the id followed by S, here 19961S, while building keys are ID followed by
        // the number, here ID500.
        TreeNode* room = screen.TreeView1->findNode(QString::number(roomId) + 'S');
        screen.TreeView1->setSelectedNode(room);
        screen.TreeView1_NodeClick(room);
        screen.Command10_Click();
    };
    ok &= ReportRatio("(3) a tenant's card and equipment panel", BestMilliseconds(kRounds, card),
                      BestMilliseconds(kRounds, [&] { cardBare(bare, household); }), kLimit);
    // The same reasoning with the tenant's 30 equipment rows: one statement for each, besides
    // those that read the card and the list, would go over.
    ok &= ReportStatements("(3) statements", StatementsOf(*db, card), kItemsPerTenant);

    // Thirty stored rows edited through the cell editor and thirty rented items added, saved; the
    // panel is filled again before each round. The tenant is shown uninspected, so its cells edit.
    db->exec("UPDATE 业主表 SET 入住验收日期 = NULL WHERE ZH_ID = ?", {household});
    // Shows the tenant again, so that the screen works from the cleared inspection date and not
    // from the card read before the update.
    card();
    FlexGrid& grid = *screen.MSFlexGrid2;
    TreeNode* rentalSet = nullptr;
    for (TreeNode* n : screen.TreeView3->nodes())
        if (n->key().startsWith('P') && n->children() >= kSavedRows) {
            rentalSet = n;
            break;
        }
    if (!rentalSet) {
        std::printf("no rental set of %d items\n", kSavedRows);
        return 1;
    }
    // Ticked once, outside prepare, so the rounds rely on the ticks staying set.
    for (int i = 0; i < kSavedRows; ++i) rentalSet->childNode(i)->setChecked(true);
    // The click handler takes no cell, so row and column are set first. Qt sends textEdited for a
    // user's typing but not for setText, so the signal is emitted by hand to stand for the typing.
    const auto typeInto = [&](int row, int col, const QString& text) {
        grid.setRow(row);
        grid.setCol(col);
        screen.MSFlexGrid2_Click();
        Q_EMIT screen.Text3->textEdited(text);
    };
    // Refills the panel, edits rows 1 to 30 and then adds the ticked items, so each timed save has
    // the same work waiting. The texts 2 and 改 are those the bare updates write.
    const auto prepare = [&] {
        screen.Command10_Click();
        for (int r = 1; r <= 30; ++r) {
            typeInto(r, 6, QStringLiteral("2"));
            typeInto(r, 10, QStringLiteral("改"));
        }
        screen.Command20_Click();
    };
    // Read before the first save, so these are the 30 rows createData stored, and every bare round
    // updates the same ones.
    std::vector<qint64> edited;
    for (const Row& r : db->query("SELECT ID FROM 业主套内设备清单 WHERE ZH_ID = ? ORDER BY ID LIMIT 30", {household}))
        edited.push_back(r.toLongLong("ID"));
    const auto storedRows = [&] { return db->scalar("SELECT count(*) FROM 业主套内设备清单 WHERE ZH_ID = ?", {household}).toLongLong(); };
    const qint64 before = storedRows();
    size_t bareSaved = 0;
    ok &= ReportRatio("(4) saving 30 new and 30 edited rows", BestMillisecondsAfter(kRounds, prepare, [&] { screen.Command6_Click(); }),
                      BestMilliseconds(kRounds, [&] { bareSaved = saveBare(bare, household, edited).size(); }), kLimit);
    const qint64 added = storedRows() - before - qint64(bareSaved);
    if (added <= 0 || added % kSavedRows != 0) {
        std::printf("the screen's saves added %lld rows\n", static_cast<long long>(added));
        ok = false;
    }
    // The insert returns one id per stored row, so any other count means that the last bare round
    // did not write its 30 rows.
    if (bareSaved != kSavedRows) {
        std::printf("the bare save added %zu rows\n", bareSaved);
        ok = false;
    }
    // Checked after the last action, so a message from any of the four fails the run even when the
    // times are good.
    if (!quiet.shown().empty()) {
        std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
        ok = false;
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
