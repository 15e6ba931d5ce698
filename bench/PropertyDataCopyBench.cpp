// The older register editor's automatic room copy and all-building area total against the same
// rows written bare through the engine's client library (the sqlite3 C API, each statement
// prepared once; same indexes, same durability): (1) 20 sample rooms of 5 facility rows each
// copied onto floors 1 to 50 in an office with takeover defaults (1,000 rooms, 5,000 facility
// rows, 1,000 households with their history rows) against the same inserts in one transaction;
// (2) the all-building total of an office of 1,000 buildings among ten offices, 60 rooms per
// building, against one update of that office's buildings from grouped sums. Prints times,
// ratios and statements; exits 1 when (1) exceeds kCopyLimit or sends kStatementsPerRoom or more
// statements per new room, (2) exceeds kTotalLimit, or either side leaves rows or totals wrong.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Messages.h"
#include "register/propertydata/RoomCopying.h"
#include "register/propertydata/RoomDetailData.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double kCopyLimit = 3.0;
constexpr double kTotalLimit = 2.0;
constexpr int kRounds = 5;
constexpr int kSamples = 20;
constexpr int kFacilities = 5;
constexpr int kFloors = 50;
constexpr qint64 kStatementsPerRoom = 12;

struct Data {
    QString office;          // the large office, with takeover defaults
    std::vector<qint64> samples;
};

Data createData(Db& db)
{
    EstateBenchShape small;
    small.offices = 9;
    small.buildingsPerOffice = 100;
    small.householdsPerBuilding = 60;
    small.items = 1;
    GenerateEstateBenchData(db, small);
    EstateBenchShape large = small;
    large.offices = 1;
    large.buildingsPerOffice = 1000;
    GenerateEstateBenchData(db, large);

    Data d;
    d.office = db.scalar("SELECT max(GYD_DH) FROM 设置管理处").toString();
    Transaction t(db);
    db.exec("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES (?, '待售', '01')", {d.office});
    const qint64 building = db.insert("INSERT INTO 楼表 (管理处, 地址1, 地址2, 字2) VALUES (?, '样板路', '1', '号')",
                                      {d.office}, "L_ID");
    for (int s = 0; s < kSamples; ++s) {
        const qint64 room = db.insert("INSERT INTO 室表 (L_ID, 室, 层次, 房型, 建筑面积, S_symj, 车位面积, 房屋性质) "
                                      "VALUES (?, ?, 1, '两室一厅', 88.5, 72.25, 0, '01')",
                                      {building, QStringLiteral("1%1").arg(s + 1, 2, 10, QChar('0'))}, "S_ID");
        d.samples.push_back(room);
        std::vector<QVariantList> facilities;
        for (int f = 0; f < kFacilities; ++f)
            facilities.push_back({room, QStringLiteral("设施%1").arg(f), QStringLiteral("%1平方米").arg(f + 5), QStringLiteral("朝南")});
        db.insertRows("室详细", {"S_ID", "名称", "大小", "备注"}, facilities);
    }
    t.commit();
    db.exec("ANALYZE");
    return d;
}

// The highest key of each table the copy writes, to remove a round's rows before the next.
struct Marks {
    qint64 room, detail, household, change, nature;
};
Marks marks(Db& db)
{
    auto top = [&](const char* table, const char* key) {
        return db.scalar(QStringLiteral("SELECT COALESCE(max(%1), 0) FROM %2").arg(key, table)).toLongLong();
    };
    return {top("室表", "S_ID"), top("室详细", "ID"), top("业主表", "ZH_ID"), top("业主信息变更", "ID"), top("WYXZ_GG", "GG_ID")};
}
void removeAfter(Db& db, const Marks& m)
{
    Transaction t(db);
    db.exec("DELETE FROM 室表 WHERE S_ID > ?", {m.room});
    db.exec("DELETE FROM 室详细 WHERE ID > ?", {m.detail});
    db.exec("DELETE FROM 业主表 WHERE ZH_ID > ?", {m.household});
    db.exec("DELETE FROM 业主信息变更 WHERE ID > ?", {m.change});
    db.exec("DELETE FROM WYXZ_GG WHERE GG_ID > ?", {m.nature});
    t.commit();
}

// The same rows, sent bare through the engine's client library, each statement prepared once and
// run per room: each room from its sample with the floor's number and the takeover nature, its
// facilities, the placeholder household with its change row, and the nature's history row.
void prepareCopyBare(BareStatements& bare)
{
    static const char* const kRoomColumns =
        "L_ID, 字, S_CYBH, 房型, 建筑面积, S_symj, 车位面积, 结束日期, 室_ENG, 字_ENG, 段, 分等收费标准, 开始日期, 合同单位";
    bare.prepare("room", QStringLiteral("INSERT INTO 室表 (室, 层次, 房屋性质, %1) SELECT ? || substr(室, -2), ?, '01', %1 "
                                        "FROM 室表 WHERE S_ID = ? RETURNING S_ID")
                             .arg(kRoomColumns));
    bare.prepare("details", "INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) SELECT ?, 名称, 大小, 备注 FROM 室详细 WHERE S_ID = ? ORDER BY ID");
    bare.prepare("household", "INSERT INTO 业主表 (姓名, S_ID) VALUES ('待售', ?)");
    bare.prepare("change", "INSERT INTO 业主信息变更 (S_ID, 姓名, 变更日期, 说明) VALUES (?, '待售', ?, '产业接管默认')");
    bare.prepare("nature", "INSERT INTO WYXZ_GG (S_ID, GG_GGRQ, FWXZ_DH, GG_SM) VALUES (?, ?, '01', '产业接管默认')");
}

std::vector<qint64> copyBare(BareStatements& bare, const Data& d)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    std::vector<qint64> made;
    bare.begin();
    for (int floor = 1; floor <= kFloors; ++floor) {
        for (qint64 sample : d.samples) {
            const qint64 room = bare.runReturning("room", {QString::number(floor), QString::number(floor), sample});
            bare.run("details", {room, sample});
            bare.run("household", {room});
            bare.run("change", {room, today});
            bare.run("nature", {room, today});
            made.push_back(room);
        }
    }
    bare.commit();
    return made;
}

void totalBare(BareStatements& bare, const QString& office)
{
    bare.run("total", {office});
}

// Whether the rows after the marks are the whole copy: a room per order, its facilities, its household.
bool wholeCopy(Db& db, const Marks& before, size_t made)
{
    const int expected = kSamples * kFloors;
    return int(made) == expected
           && db.scalar("SELECT count(*) FROM 室详细 WHERE ID > ?", {before.detail}).toInt() == expected * kFacilities
           && db.scalar("SELECT count(*) FROM 业主表 WHERE ZH_ID > ?", {before.household}).toInt() == expected
           && db.scalar("SELECT count(*) FROM 室表 WHERE S_ID > ? AND 房屋性质 = '01'", {before.room}).toInt() == expected
           && db.scalar("SELECT count(*) FROM WYXZ_GG WHERE GG_ID > ?", {before.nature}).toInt() == expected
           && db.scalar("SELECT count(*) FROM 业主信息变更 WHERE ID > ?", {before.change}).toInt() == expected;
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
        MessageScript quiet;
        const Marks before = marks(db());
        const TakeoverDefaults defaults{0, data.office, QStringLiteral("待售"), QStringLiteral("01")};

        // (1) The automatic copy.
        qint64 copyStatements = 0;
        std::vector<qint64> made;
        const double copied = BestMillisecondsAfter(kRounds, [&] { removeAfter(db(), before); }, [&] {
            copyStatements = StatementsOf(db(), [&] {
                const auto orders = FloorCopyOrders(db(), data.samples, ReadFloorRange("1", QString::number(kFloors), "2"), false);
                made = CopyRooms(db(), orders, QDateTime::currentDateTime(), defaults);
            });
        });
        const int expected = kSamples * kFloors;
        const bool whole = wholeCopy(db(), before, made.size());
        BareStatements bare(db());
        prepareCopyBare(bare);
        bare.prepare("total", "UPDATE 楼表 SET (建筑面积, L_Symj, L_车位面积) = (SELECT ROUND(SUM(COALESCE(r.建筑面积, 0)), 4), "
                              "ROUND(SUM(COALESCE(r.S_symj, 0)), 4), ROUND(SUM(COALESCE(r.车位面积, 0)), 4) FROM 室表 r "
                              "WHERE r.L_ID = 楼表.L_ID) WHERE 管理处 = ?");
        std::vector<qint64> madeBare;
        const double copiedBare =
            BestMillisecondsAfter(kRounds, [&] { removeAfter(db(), before); }, [&] { madeBare = copyBare(bare, data); });
        const bool wholeBare = wholeCopy(db(), before, madeBare.size());
        ok &= ReportRatio("(1) automatic copy of 1,000 rooms", copied, copiedBare, kCopyLimit);
        ok &= ReportStatements("(1) copy, statements per new room", copyStatements / expected, kStatementsPerRoom);
        if (!whole || !wholeBare) {
            std::printf("the %s copy did not write every row\n", whole ? "bare" : "program's");
            return 1;
        }
        removeAfter(db(), before);

        // (2) The all-building total of the large office.
        qint64 totalStatements = 0;
        const double totalled = BestMilliseconds(kRounds, [&] {
            totalStatements = StatementsOf(db(), [&] { data::registry::TotalAreasOfOffice(db(), data.office); });
        });
        const auto totalRight = [&] {
            return db().scalar("SELECT count(*) FROM 楼表 WHERE 管理处 = ? AND 建筑面积 = 5310", {data.office}).toInt() == 1000;
        };
        const bool ourTotalRight = totalRight();
        db().exec("UPDATE 楼表 SET 建筑面积 = 0 WHERE 管理处 = ?", {data.office});
        const double totalledBare = BestMilliseconds(kRounds, [&] { totalBare(bare, data.office); });
        ok &= ReportRatio("(2) area total of 1,000 buildings", totalled, totalledBare, kTotalLimit);
        std::printf("%-40s %9lld statements\n", "(2) total", static_cast<long long>(totalStatements));
        if (!ourTotalRight || !totalRight()) {
            std::printf("the %s total is wrong\n", ourTotalRight ? "bare" : "program's");
            return 1;
        }
    }
    return ok ? 0 : 1;
}
