// The tenant screen on an office of 1,000 buildings of 40 rooms, 38,000 tenants with 30 equipment
// rows each and 50 configurations of 30 items, against the same statements sent bare through Db
// with the rows read into plain structs. Times (1) choosing the office, (2) a building's first
// click, (3) a tenant's card with its equipment list and the equipment panel, (4) a save of 30 new
// and 30 edited rows. Prints times, ratios and statements; exits 1 when a ratio exceeds 4 or when
// (2) or (3) send a statement per room or row.
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kLimit = 4.0;
constexpr int kRounds = 5;
constexpr int kBuildings = 1000;
constexpr int kRoomsPerBuilding = 40;
constexpr int kTenantsPerBuilding = 38;
constexpr int kItemsPerTenant = 30;
constexpr int kConfigurations = 50;
constexpr int kItemsPerConfiguration = 30;

void createData(Db& db)
{
    Transaction t(db);
    db.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '公租房管理处', 0, 'D1')");
    std::vector<QVariantList> buildings, rooms, tenants, items, configurations, configurationItems;
    qint64 room = 0, tenant = 0;
    for (int b = 1; b <= kBuildings; ++b) {
        buildings.push_back({b, QStringLiteral("01"), QStringLiteral("公租路"), QString::number(b), QStringLiteral("号")});
        for (int r = 1; r <= kRoomsPerBuilding; ++r) {
            rooms.push_back({++room, b, QString::number(100 * (r / 4 + 1) + r % 4), QStringLiteral("45.5")});
            if (r > kTenantsPerBuilding) continue;
            tenants.push_back({++tenant, room, QStringLiteral("新进户"), QStringLiteral("租户%1").arg(tenant),
                               QStringLiteral("2025-01-01"), QStringLiteral("2025-01-02")});
            for (int i = 0; i < kItemsPerTenant; ++i)
                items.push_back({tenant, QStringLiteral("类别%1").arg(i % 5), QStringLiteral("物品%1").arg(i), QStringLiteral("1"),
                                 i < 20 ? QStringLiteral("标配") : QStringLiteral("租赁"), QStringLiteral("2025-01-02"),
                                 i % 7 == 0 ? QVariant(QStringLiteral("2025-06-01")) : QVariant()});
        }
    }
    for (int c = 1; c <= kConfigurations; ++c) {
        const QString code = QStringLiteral("P%1").arg(c, 3, 10, QLatin1Char('0'));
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
    db.exec("ANALYZE");
}

struct BareBuilding {
    qint64 id;
    QString name;
};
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

size_t chooseOfficeBare(Db& db)
{
    std::vector<BareBuilding> buildings;
    ResultReader b = db.read("SELECT L_ID, COALESCE(地址1, '') || COALESCE(字1, '') || COALESCE(地址2, '') || COALESCE(字2, '') "
                             "|| COALESCE(地址3, '') || COALESCE(字3, '') || COALESCE(地址4, '') || COALESCE(字4, '') "
                             "FROM 楼表 WHERE 管理处 = ? ORDER BY length(COALESCE(地址1, '')), COALESCE(地址1, ''), "
                             "length(COALESCE(地址2, '')), COALESCE(地址2, ''), length(COALESCE(地址3, '')), "
                             "COALESCE(地址3, ''), length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID",
                             {QStringLiteral("01")});
    while (b.next()) buildings.push_back({b.value(0).toLongLong(), b.text(1)});
    std::vector<BareBuilding> configurations;
    ResultReader c = db.read("SELECT 配套编号, 配套名称, 对应房型, 形式 FROM 公租房套内配套设备表 WHERE 管理处 = ? AND 终止日期 IS NULL "
                             "ORDER BY 配套编号", {QStringLiteral("01")});
    while (c.next()) configurations.push_back({0, c.text(0) + c.text(1) + c.text(2) + c.text(3)});
    ResultReader i = db.read("SELECT d.ID, d.配套编号, d.类别, d.名称, d.规格型号, d.单位, d.数量, d.形式, d.产权人, d.维修单位, d.备注 "
                             "FROM 公租房套内配套设备详细表 d JOIN 公租房套内配套设备表 p ON p.配套编号 = d.配套编号 "
                             "WHERE p.形式 = ? AND p.管理处 = ? AND p.终止日期 IS NULL ORDER BY d.配套编号, d.ID",
                             {QStringLiteral("租赁"), QStringLiteral("01")});
    while (i.next()) configurations.push_back({i.value(0).toLongLong(), i.text(3)});
    return buildings.size() + configurations.size();
}

size_t buildingBare(Db& db, qint64 building)
{
    std::vector<BareRoom> rooms;
    ResultReader r = db.read("SELECT S_ID, 室, 字, 建筑面积, (SELECT min(h.ZH_ID) FROM 业主表 h WHERE h.S_ID = 室表.S_ID AND "
                             "h.说明 = ?) FROM 室表 WHERE L_ID = ? ORDER BY length(COALESCE(室, '')), COALESCE(室, ''), S_ID",
                             {QStringLiteral("新进户"), building});
    while (r.next()) rooms.push_back({r.value(0).toLongLong(), r.text(1) + r.text(2), r.text(3), r.value(4).toLongLong()});
    return rooms.size();
}

size_t cardBare(Db& db, qint64 household)
{
    std::vector<BareItem> items;
    const auto row = db.queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {household});
    for (int pass = 0; pass < 2; ++pass) {
        ResultReader r = db.read("SELECT ID, ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 终止日期, 验收人, 使用人, "
                                 "产权人, 维修单位, 维修次数, 备注 FROM 业主套内设备清单 WHERE ZH_ID = ? ORDER BY COALESCE(形式, ''), "
                                 "COALESCE(类别, ''), COALESCE(名称, ''), COALESCE(开始日期, ''), ID",
                                 {household});
        while (r.next()) {
            BareItem item{r.value(0).toLongLong(), {}};
            for (int c = 0; c < 14; ++c) item.texts[c] = r.text(c + 2);
            items.push_back(item);
        }
    }
    return items.size() + (row ? 1 : 0);
}

void saveBare(Db& db, qint64 household, const std::vector<qint64>& edited)
{
    Transaction t(db);
    std::vector<QVariantList> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back({household, QStringLiteral("家具"), QVariant(), QStringLiteral("新物品%1").arg(i), QVariant(), QVariant(),
                        QStringLiteral("1"), QStringLiteral("租赁"), QStringLiteral("2026-03-05"), QVariant(), QVariant(), QVariant()});
    db.insertRowsReturning("业主套内设备清单", {"ZH_ID", "类别", "编号", "名称", "规格型号", "单位", "数量", "形式", "开始日期",
                                               "备注", "产权人", "维修单位"},
                           rows, "ID");
    for (qint64 id : edited)
        db.exec("UPDATE 业主套内设备清单 SET 数量 = ?, 备注 = ?, 编号 = ? WHERE ID = ? AND ZH_ID = ?",
                {QStringLiteral("2"), QStringLiteral("改"), QVariant(), id, household});
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
    Db* const db = &::db();
    createData(*db);
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    std::printf("buildings %d, rooms %d, tenants %d, equipment rows %lld\n", kBuildings, kBuildings * kRoomsPerBuilding,
                kBuildings * kTenantsPerBuilding,
                static_cast<long long>(db->scalar("SELECT count(*) FROM 业主套内设备清单").toLongLong()));
    bool ok = true;

    frm公租房租户信息管理 screen;
    screen.Combo1->setListIndex(0);
    ok &= ReportRatio("(1) choosing the office", BestMilliseconds(kRounds, [&] { screen.Combo1_Click(); }),
                      BestMilliseconds(kRounds, [&] { chooseOfficeBare(*db); }), kLimit);

    const qint64 buildingId = 500;
    const QString buildingKey = "ID" + QString::number(buildingId);
    const auto reopen = [&] {
        TreeNode* b = screen.TreeView1->findNode(buildingKey);
        while (b->children() > 0) screen.TreeView1->removeNode(b->childNode(0));
    };
    const auto clickBuilding = [&] { screen.TreeView1_NodeClick(screen.TreeView1->findNode(buildingKey)); };
    ok &= ReportRatio("(2) a building's first click", BestMillisecondsAfter(kRounds, reopen, clickBuilding),
                      BestMilliseconds(kRounds, [&] { buildingBare(*db, buildingId); }), kLimit);
    reopen();
    ok &= ReportStatements("(2) statements", StatementsOf(*db, clickBuilding), kRoomsPerBuilding);

    const qint64 roomId = (buildingId - 1) * kRoomsPerBuilding + 1;
    const qint64 household = (buildingId - 1) * kTenantsPerBuilding + 1;
    const auto card = [&] {
        TreeNode* room = screen.TreeView1->findNode(QString::number(roomId) + 'S');
        screen.TreeView1->setSelectedNode(room);
        screen.TreeView1_NodeClick(room);
        screen.Command10_Click();
    };
    ok &= ReportRatio("(3) a tenant's card and equipment panel", BestMilliseconds(kRounds, card),
                      BestMilliseconds(kRounds, [&] { cardBare(*db, household); }), kLimit);
    ok &= ReportStatements("(3) statements", StatementsOf(*db, card), kItemsPerTenant);

    // Thirty stored rows edited and thirty new rows, saved; the panel is filled again before each round.
    FlexGrid& grid = *screen.MSFlexGrid2;
    const auto prepare = [&] {
        screen.Command10_Click();
        for (int r = 1; r <= 30; ++r) {
            grid.setTextMatrix(r, 6, QStringLiteral("2"));
            grid.setTextMatrix(r, 10, QStringLiteral("改"));
            grid.setRowData(r, 1);
        }
        const int first = grid.rows();
        grid.setRows(first + 30);
        for (int r = first; r < first + 30; ++r) {
            grid.setTextMatrix(r, 1, QStringLiteral("家具"));
            grid.setTextMatrix(r, 3, QStringLiteral("新物品%1").arg(r));
            grid.setTextMatrix(r, 6, QStringLiteral("1"));
            grid.setTextMatrix(r, 7, QStringLiteral("租赁"));
            grid.setRowData(r, 0);
        }
    };
    std::vector<qint64> edited;
    for (const Row& r : db->query("SELECT ID FROM 业主套内设备清单 WHERE ZH_ID = ? ORDER BY ID LIMIT 30", {household}))
        edited.push_back(r.toLongLong("ID"));
    ok &= ReportRatio("(4) saving 30 new and 30 edited rows", BestMillisecondsAfter(kRounds, prepare, [&] { screen.Command6_Click(); }),
                      BestMilliseconds(kRounds, [&] { saveBare(*db, household, edited); }), kLimit);
    if (!quiet.shown().empty()) {
        std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
        ok = false;
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
