// The bulk application of a standard configuration on an office of 500 buildings of 40 rooms and
// 19,000 tenants with 30 equipment rows each (a third rented or ended), with a standard
// configuration of 30 items, against the same statements sent bare through the engine's client
// library (the sqlite3 C API, each prepared once) with the rows read into plain structs. Times (1) listing the office's buildings and rooms for ticking, (2) "确定引用"
// on all 19,000 ticked rooms. Prints times, ratios and statements; exits 1 when a ratio exceeds 3,
// when (1) sends over three statements or (2) one per 100 households.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
// 500 buildings of 40 rooms make 20,000 rooms; 38 tenants in each building make 19,000 households,
// and 30 rows for each of them 570,000 equipment rows. Two rooms per building stay empty.
constexpr int kBuildings = 500;
constexpr int kRoomsPerBuilding = 40;
constexpr int kTenantsPerBuilding = 38;
constexpr int kItemsPerTenant = 30;
constexpr int kConfigurationItems = 30;

// Both the column list and the binding order of the bare insert: applyBare puts the household id
// in front of eleven values, which must follow this order from 类别 on. 终止日期 is absent, so the
// insert sets no end date.
const QStringList kColumns = {"ZH_ID", "类别", "编号", "名称", "规格型号", "单位", "数量", "形式", "开始日期", "备注", "产权人", "维修单位"};

void createData(Db& db)
{
    Transaction t(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '公租房管理处', 0, 'D1')");
    std::vector<QVariantList> buildings, rooms, tenants, items, configurationItems;
    // Both counters run on across buildings, so ids never repeat: room 1 of building 2 is room 41
    // and its tenant 39.
    qint64 room = 0, tenant = 0;
    for (int b = 1; b <= kBuildings; ++b) {
        buildings.push_back({b, QStringLiteral("01"), QStringLiteral("公租路"), QString::number(b), QStringLiteral("号")});
        for (int r = 1; r <= kRoomsPerBuilding; ++r) {
            // Integer division gives the hundreds: r = 3 becomes 103, r = 4 becomes 200 and r = 40
            // becomes 1100, so numbers of three and four digits occur and the sort by length first
            // has something to do.
            rooms.push_back({++room, b, QString::number(100 * (r / 4 + 1) + r % 4), QStringLiteral("45.5")});
            if (r > kTenantsPerBuilding) continue;
            tenants.push_back({++tenant, room, QStringLiteral("新进户"), QStringLiteral("租户%1").arg(tenant)});
            for (int i = 0; i < kItemsPerTenant; ++i) {
                // Of every three rows one is standard and in use, one rented, one standard but
                // ended. Only the first kind meets the delete condition of the bulk application,
                // so 10 of a household's 30 rows go and 20 must survive.
                const bool rented = i % 3 == 1;
                const bool ended = i % 3 == 2;
                items.push_back({tenant, QStringLiteral("类别%1").arg(i % 5), QStringLiteral("物品%1").arg(i), QStringLiteral("1"),
                                 rented ? QStringLiteral("租赁") : QStringLiteral("标配"), QStringLiteral("2025-01-02"),
                                 ended ? QVariant(QStringLiteral("2025-06-01")) : QVariant()});
            }
        }
    }
    for (int i = 0; i < kConfigurationItems; ++i)
        configurationItems.push_back({QStringLiteral("01-0001"), QStringLiteral("类别%1").arg(i % 5), QStringLiteral("标配物品%1").arg(i),
                                      QStringLiteral("型号"), QStringLiteral("件"), QStringLiteral("1")});
    db.insertRows("楼表", {"L_ID", "管理处", "地址1", "地址2", "字2"}, buildings);
    db.insertRows("室表", {"S_ID", "L_ID", "室", "建筑面积"}, rooms);
    db.insertRows("业主表", {"ZH_ID", "S_ID", "说明", "姓名"}, tenants);
    db.insertRows("业主套内设备清单", {"ZH_ID", "类别", "名称", "数量", "形式", "开始日期", "终止日期"}, items);
    // 01-0001 ties this row to the detail rows and to the tree key P01-0001 that main selects;
    // change all three together.
    db.exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处, 流水号) "
            "VALUES ('01-0001', '一房标配', '一房', '标配', '01', 1)");
    db.insertRows("公租房套内配套设备详细表", {"配套编号", "类别", "名称", "规格型号", "单位", "数量"}, configurationItems);
    t.commit();
    db.exec("ANALYZE");
}

struct BareNode {
    qint64 id;
    QString text;
    qint64 household;
};

void prepareBare(BareStatements& bare)
{
    // Sorting by length before text puts 9 ahead of 10 although both are stored as text. COALESCE
    // is needed because || with a null part makes the whole address null.
    bare.prepare("buildings",
                 "SELECT L_ID, COALESCE(地址1, '') || COALESCE(字1, '') || COALESCE(地址2, '') || COALESCE(字2, '') "
                 "|| COALESCE(地址3, '') || COALESCE(字3, '') || COALESCE(地址4, '') || COALESCE(字4, '') "
                 "FROM 楼表 WHERE 管理处 = ? ORDER BY length(COALESCE(地址1, '')), COALESCE(地址1, ''), "
                 "length(COALESCE(地址2, '')), COALESCE(地址2, ''), length(COALESCE(地址3, '')), "
                 "COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID");
    // The status is bound first, the office second. Taking min(ZH_ID) in a subquery keeps one row
    // per room, with a null household for an empty one, where a plain join could drop or repeat
    // rooms.
    bare.prepare("rooms", "SELECT 室表.S_ID, 室表.室, 室表.字, 室表.建筑面积, (SELECT min(h.ZH_ID) FROM 业主表 h WHERE h.S_ID = "
                          "室表.S_ID AND h.说明 = ?) FROM 室表 JOIN 楼表 ON 楼表.L_ID = 室表.L_ID WHERE 楼表.管理处 = ? "
                          "ORDER BY 室表.L_ID, length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID");
    // json_each unpacks one bound text such as [1,2,3], so a single prepared statement serves
    // household lists of different lengths.
    bare.prepare("clear", "DELETE FROM 业主套内设备清单 WHERE 形式 = ? AND 终止日期 IS NULL "
                          "AND ZH_ID IN (SELECT value FROM json_each(?))");
    bare.prepare("item", "INSERT INTO 业主套内设备清单 (" + kColumns.join(", ") + ") VALUES ("
                             + QStringList(kColumns.size(), QStringLiteral("?")).join(", ") + ")");
}

size_t roomTreeBare(BareStatements& bare)
{
    std::vector<BareNode> nodes;
    bare.run("buildings", {QStringLiteral("01")}, [&](const BareRow& b) { nodes.push_back({b.integer(0), b.string(1), 0}); });
    bare.run("rooms", {QStringLiteral("新进户"), QStringLiteral("01")},
             [&](const BareRow& r) { nodes.push_back({r.integer(0), r.string(1) + r.string(2), r.integer(4)}); });
    return nodes.size();
}

// The households' standard rows that are still in use removed, then the configuration's rows
// inserted one at a time for each household, in one transaction.
void applyBare(BareStatements& bare, const std::vector<qint64>& households, const std::vector<QVariantList>& configuration)
{
    QJsonArray ids;
    for (qint64 h : households) ids.append(h);
    const QString list = QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact));
    // One transaction spans the delete and the 570,000 inserts, so there is one commit to pay for.
    // The delete has to come first: the new rows are 标配 without an end date and would match it.
    bare.begin();
    bare.run("clear", {QStringLiteral("标配"), list});
    for (qint64 h : households)
        for (const QVariantList& item : configuration) bare.run("item", QVariantList{h} + item);
    bare.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared ahead of the session and the screen, so the directory outlives both.
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    Db* const db = &::db();
    createData(*db);
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    bool ok = true;

    BareStatements bare(*db);
    prepareBare(bare);
    frm公租房租户信息管理 screen;
    screen.Combo1->setListIndex(0);
    size_t bareNodes = 0;
    ok &= ReportRatio("(1) the room tree (500 buildings)", BestMilliseconds(kRounds, [&] { screen.批量楼列表(); }),
                      BestMilliseconds(kRounds, [&] { bareNodes = roomTreeBare(bare); }), kLimit);
    // 500 × (1 + 40) = 20,500 nodes; a shorter read would make the bare time look too good.
    if (bareNodes != size_t(kBuildings * (1 + kRoomsPerBuilding))) {
        std::printf("the bare tree read %zu rows, not %d\n", bareNodes, kBuildings * (1 + kRoomsPerBuilding));
        ok = false;
    }
    ok &= ReportStatements("(1) statements", StatementsOf(*db, [&] { screen.批量楼列表(); }), 4);

    screen.Command16_Click();
    screen.TreeView4->setSelectedNode(screen.TreeView4->findNode("P01-0001"));
    screen.Command25_Click();
    for (TreeNode* node : screen.TreeView5->nodes()) node->setChecked(true);
    std::vector<qint64> households;
    for (const Row& r : db->query("SELECT ZH_ID FROM 业主表 WHERE 说明 = '新进户' ORDER BY ZH_ID")) households.push_back(r.toLongLong("ZH_ID"));
    std::vector<QVariantList> configuration;
    for (int i = 0; i < kConfigurationItems; ++i)
        configuration.push_back({QStringLiteral("类别%1").arg(i % 5), QVariant(), QStringLiteral("标配物品%1").arg(i), QStringLiteral("型号"),
                                 QStringLiteral("件"), QStringLiteral("1"), QStringLiteral("标配"), QStringLiteral("2026-03-05"),
                                 QVariant(), QVariant(), QVariant()});
    // Counted before timing: this first application replaces 10 rows per household by 30, while
    // later ones find and replace all 30, so the timed rounds do equal work.
    const qint64 statements = StatementsOf(*db, [&] { screen.Command28_Click(); });
    const auto equipment = [&] { return db->scalar("SELECT count(*) FROM 业主套内设备清单").toLongLong(); };
    const double applied = BestMilliseconds(kRounds, [&] { screen.Command28_Click(); });
    const qint64 oursLeft = equipment();
    const double appliedBare = BestMilliseconds(kRounds, [&] { applyBare(bare, households, configuration); });
    ok &= ReportRatio("(2) 确定引用 on 19,000 rooms", applied, appliedBare, kLimit);
    // Each household should end with 20 + 30 = 50 rows, 950,000 in all, whichever side ran last; a
    // differing count shows that the two did not do the same work.
    if (equipment() != oursLeft) {
        std::printf("equipment rows: %lld after ours, %lld after bare\n", static_cast<long long>(oursLeft),
                    static_cast<long long>(equipment()));
        ok = false;
    }
    ok &= ReportStatements("(2) statements", statements, qint64(households.size()) / 100);
    // One copy of the success text is built per message shown, so a single other text breaks the
    // equality.
    if (quiet.texts().join('|') != QStringList(quiet.shown().size(), "批量引用标准配置保存成功!").join('|')) {
        std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
        ok = false;
    }
    std::printf("equipment rows %lld\n", static_cast<long long>(equipment()));
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
