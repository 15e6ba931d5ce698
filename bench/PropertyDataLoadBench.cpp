// The older register editor's main window against the same statements sent bare through the
// engine's client library (prepared once), rows copied into plain structs and each new cell text
// measured once in the window's font: ten offices of 500 buildings and one of 2,000, one building
// of 3,000 rooms. Times (1) the office refresh of the large office (its first building's rooms
// included) and (2) the room list of the large building. Prints times, ratios and statements;
// exits 1 above ratio kLimit, when the refresh sends more than four statements or the room list
// more than one.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/GridHelpers.h"
#include "platform/Messages.h"
#include "register/propertydata/Frm产业信息管理.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
constexpr int kLargeRooms = 3000;

struct Data {
    QString largeOffice;
    qint64 largeBuilding = 0;
};

Data createData(Db& db)
{
    EstateBenchShape small;
    small.offices = 10;
    small.buildingsPerOffice = 500;
    small.householdsPerBuilding = 4;
    small.items = 1;
    GenerateEstateBenchData(db, small);
    EstateBenchShape large = small;
    large.offices = 1;
    large.buildingsPerOffice = 2000;
    GenerateEstateBenchData(db, large);

    Data d;
    d.largeOffice = db.scalar("SELECT max(GYD_DH) FROM 设置管理处").toString();
    Transaction t(db);
    // The office's last building by address gets the large room list.
    d.largeBuilding = db.scalar("SELECT L_ID FROM 楼表 WHERE 管理处 = ? AND 地址2 = '2000'", {d.largeOffice}).toLongLong();
    std::vector<QVariantList> rooms;
    for (int r = 0; r < kLargeRooms; ++r)
        rooms.push_back({d.largeBuilding, QString::number(1000 + r), QStringLiteral("CY%1").arg(r), r / 20 + 1,
                         QStringLiteral("两室一厅"), QStringLiteral("88.5"), QStringLiteral("72.25"), QStringLiteral("0")});
    db.insertRows("室表", {"L_ID", "室", "S_CYBH", "层次", "房型", "建筑面积", "S_symj", "车位面积"}, rooms);
    t.commit();
    db.exec("ANALYZE");
    return d;
}

struct BareBuilding {
    qint64 id;
    QString texts[11];
};
struct BareRoom {
    qint64 id;
    QString texts[8];
};

// Each text of a new row measured once, as the window widens its columns.
double measureRow(const TextMeasure& measure, const QString* texts, int count)
{
    double widest = 0;
    for (int i = 0; i < count; ++i) widest = std::max(widest, measure(texts[i]));
    return widest;
}

// A stored four-decimal number as the window shows it ("88.5", "0"), from ten-thousandths.
QString bareNumber(const BareRow& r, int column)
{
    if (r.isNull(column)) return {};
    const qint64 units = std::llround(r.real(column) * 10000);
    const qint64 whole = std::abs(units) / 10000, fraction = std::abs(units) % 10000;
    QString text = (units < 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (fraction == 0) return text;
    QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(u'0')) digits.chop(1);
    return text + u'.' + digits;
}

// The window's statements written by hand, prepared once on the engine.
void prepareBare(BareStatements& bare)
{
    bare.prepare("rooms", "SELECT S_ID, 室, 字, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积 FROM 室表 WHERE L_ID = ? "
                          "ORDER BY length(COALESCE(室, '')), COALESCE(室, ''), S_ID");
    bare.prepare("defaults", "SELECT ID, GYD_DH, 姓名, FWXZDH FROM 产业接管默认数据 WHERE GYD_DH = ?");
    bare.prepare("lock", "SELECT 锁定 FROM 房产信息编辑设定 WHERE 管理处 = ? ORDER BY 日期 DESC LIMIT 1");
    bare.prepare("buildings",
                 "SELECT L_ID, 楼编号, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4, 楼宇属性, 开始日期, 验收, 层数, 建筑面积, "
                 "L_Symj, L_车位面积, 备注 FROM 楼表 WHERE 管理处 = ? ORDER BY length(COALESCE(地址1, '')), COALESCE(地址1, ''), "
                 "length(COALESCE(地址2, '')), COALESCE(地址2, ''), length(COALESCE(地址3, '')), COALESCE(地址3, ''), "
                 "length(COALESCE(地址4, '')), COALESCE(地址4, ''), L_ID");
}

std::vector<BareRoom> roomsBare(BareStatements& bare, const TextMeasure& measure, qint64 building)
{
    std::vector<BareRoom> rooms;
    bare.run("rooms", {building}, [&](const BareRow& r) {
        BareRoom room{r.integer(0), {QString::number(rooms.size() + 1), r.string(1) + r.string(2), r.string(3), bareNumber(r, 4),
                                     r.string(5), bareNumber(r, 6), bareNumber(r, 7), bareNumber(r, 8)}};
        measureRow(measure, room.texts, 8);
        rooms.push_back(std::move(room));
    });
    return rooms;
}

struct BareDefaults {
    qint64 id;
    QString office, name, nature;
};

// The buildings listed and the first one's rooms.
std::pair<size_t, size_t> refreshBare(BareStatements& bare, const TextMeasure& measure, const QString& office)
{
    std::vector<BareDefaults> defaults;
    bare.run("defaults", {office},
             [&](const BareRow& r) { defaults.push_back({r.integer(0), r.string(1), r.string(2), r.string(3)}); });
    std::optional<bool> locked;
    bare.run("lock", {office}, [&](const BareRow& r) { locked = !r.isNull(0) && r.integer(0) != 0; });
    std::vector<BareBuilding> buildings;
    bare.run("buildings", {office}, [&](const BareRow& r) {
        QString address;
        for (int c = 2; c <= 9; ++c) address += r.string(c);
        BareBuilding b{r.integer(0), {QString::number(buildings.size() + 1), r.string(1), address, r.string(10), r.string(11),
                                      r.string(12), bareNumber(r, 13), bareNumber(r, 14), bareNumber(r, 15), bareNumber(r, 16),
                                      r.string(17)}};
        measureRow(measure, b.texts, 11);
        buildings.push_back(std::move(b));
    });
    if (buildings.empty()) throw std::runtime_error("bare refresh");
    return {buildings.size(), roomsBare(bare, measure, buildings.front().id).size()};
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
        MessageScript quiet;

        Frm产业信息管理 window;
        const TextMeasure measure = windowTextMeasure(window);
        int office = -1;
        for (int i = 0; i < window.Combo1->ListCount(); ++i)
            if (window.Combo1->List(i).startsWith(data.largeOffice + ' ')) office = i;
        if (office < 0) return 2;
        window.Combo1->setListIndex(office);

        // (1) The large office's refresh.
        qint64 refreshStatements = 0;
        const double refreshed =
            BestMilliseconds(kRounds, [&] { refreshStatements = StatementsOf(db(), [&] { window.Combo1_Click(); }); });
        BareStatements bare(db());
        prepareBare(bare);
        std::pair<size_t, size_t> bareListed;
        ok &= ReportRatio("(1) refresh of an office of 2,000 buildings", refreshed,
                          BestMilliseconds(kRounds, [&] { bareListed = refreshBare(bare, measure, data.largeOffice); }), kLimit);
        ok &= ReportStatements("(1) refresh", refreshStatements, 5);
        if (window.BuildingCount() != 2000 || bareListed.first != 2000 || int(bareListed.second) != window.RoomCount()) {
            std::printf("the window lists %d buildings and %d rooms, bare %zu and %zu\n", window.BuildingCount(),
                        window.RoomCount(), bareListed.first, bareListed.second);
            return 1;
        }

        // (2) The large building's rooms.
        qint64 roomStatements = 0;
        const double listed = BestMilliseconds(
            kRounds, [&] { roomStatements = StatementsOf(db(), [&] { window.ShiShuJu(data.largeBuilding); }); });
        size_t bareRooms = 0;
        ok &= ReportRatio("(2) ShiShuJu of 3,000 rooms", listed,
                          BestMilliseconds(kRounds, [&] { bareRooms = roomsBare(bare, measure, data.largeBuilding).size(); }),
                          kLimit);
        ok &= ReportStatements("(2) ShiShuJu", roomStatements, 2);
        const int stored = db().scalar("SELECT count(*) FROM 室表 WHERE L_ID = ?", {data.largeBuilding}).toInt();
        if (stored < kLargeRooms || window.RoomCount() != stored || int(bareRooms) != stored) {
            std::printf("the window lists %d rooms\n", window.RoomCount());
            return 1;
        }
    }
    return ok ? 0 : 1;
}
