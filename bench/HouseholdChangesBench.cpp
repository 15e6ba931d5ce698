// The household change screen and the reductions report against the same statements sent bare
// through the engine's client library (each prepared once), rows read into plain structs and amounts summed in Money: an office of 200
// buildings, one of them of 2,000 rooms with households, a room of that building with 500 change
// rows; 200,000 reductions of 50,000 households in 20 offices under 5,000 carried-out documents
// over five years. Times (1) opening the large building and the room's history on the screen and
// (2) "统计" over 10 offices, all kinds and one year, grid fill and subtotals included. Prints
// times, ratios and statements; exits 1 above ratio kLimit or when the building, the history or
// the run sends more than one statement.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/Money.h"
#include "register/changes/frm产权人变更处理.h"
#include "register/reductions/frm签报情况统计.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// Both measurements, the screen opening and the report run, are held to this one ratio of program
// time to bare time.
constexpr double kLimit = 6.0;
constexpr int kRounds = 5;
constexpr int kLargeRooms = 2000;
constexpr int kChanges = 500;
// 200,000 reductions over 5,000 documents give 40 to each document.
constexpr int kReductions = 200000;
constexpr int kDocuments = 5000;
// The list has a length of three built into other places: the documents take their kind by i % 3,
// and the bare reductions statement has exactly three placeholders for it. Adding a kind means
// changing both.
const QStringList kKinds = {QStringLiteral("困难减免"), QStringLiteral("空置减免"), QStringLiteral("政策减免")};

// The ids createData picks, which the bare statements bind and main turns into tree keys, so both
// sides open the same building and room.
struct Data {
    qint64 largeBuilding = 0;
    qint64 historyRoom = 0;
};

// Builds the data in one go and returns the ids to open. The households come to 2,000 in the first
// office, 19 × 25 × 97 = 46,075 in the others and 1,990 added to the large building, 50,065 in
// all, just enough for the 50,000 that the reductions are spread over.
Data createData(Db& db)
{
    EstateBenchShape first;
    first.offices = 1;
    first.buildingsPerOffice = 200;
    first.householdsPerBuilding = 10;
    first.items = 1;
    GenerateEstateBenchData(db, first);
    EstateBenchShape rest;
    rest.offices = 19;
    rest.buildingsPerOffice = 25;
    rest.householdsPerBuilding = 97;
    rest.items = 1;
    GenerateEstateBenchData(db, rest);

    Data d;
    Transaction t(db);
    d.largeBuilding = db.scalar("SELECT min(L_ID) FROM 楼表 WHERE 管理处 = '01'").toLongLong();
    // The highest ids are read once and counted up in memory, so rooms and households can be
    // inserted in bulk with their links already known.
    qint64 room = db.scalar("SELECT max(S_ID) FROM 室表").toLongLong();
    qint64 household = db.scalar("SELECT max(ZH_ID) FROM 业主表").toLongLong();
    std::vector<QVariantList> rooms, households, changes, documents, reductions, kinds;
    // Starts at 10 because the generator already gave this building ten households; the 1,990
    // added here bring it to kLargeRooms, which openBare and main both check. The padded numbers
    // run from 90010 to 91999, all of one length.
    for (int r = 10; r < kLargeRooms; ++r) {
        rooms.push_back({++room, d.largeBuilding, QStringLiteral("9%1").arg(r, 4, 10, QChar('0'))});
        households.push_back({++household, room, QStringLiteral("新进户"), QStringLiteral("业户%1").arg(household),
                              QStringLiteral("2020-01-01")});
    }
    db.insertRows("室表", {"S_ID", "L_ID", "室"}, rooms);
    db.insertRows("业主表", {"ZH_ID", "S_ID", "说明", "姓名", "进户日期"}, households);
    // The last room added lies in the large building, so its tree node can be found once that
    // building has been opened.
    d.historyRoom = room;
    // Dates lie 13 days apart, from 2000-01-01 to 2017-10-05 for i = 499, so no two rows tie in
    // the history's order by date.
    for (int i = 0; i < kChanges; ++i)
        changes.push_back({d.historyRoom, QStringLiteral("业户%1").arg(i), i % 3 == 0 ? QStringLiteral("新进户") : QStringLiteral("更名"),
                           QDate(2000, 1, 1).addDays(i * 13).toString("yyyy-MM-dd"), QStringLiteral("QB-%1").arg(i),
                           QStringLiteral("1390000%1").arg(i, 4, 10, QChar('0'))});
    db.insertRows("业主信息变更", {"S_ID", "姓名", "说明", "变更日期", "签报文号", "联系方式"}, changes);

    for (const QString& k : kKinds) kinds.push_back({QStringLiteral("减免性质"), k});
    db.insertRows("系统设置表", {"名称", "值"}, kinds);
    // 数据修改日期 must be filled: the bare reductions statement drops documents where it is null.
    for (int i = 0; i < kDocuments; ++i)
        documents.push_back({QStringLiteral("JM%1").arg(i, 5, 10, QChar('0')), QStringLiteral("减免"), QStringLiteral("物业费减免"),
                             kKinds[i % 3], QStringLiteral("2020-01-01")});
    db.insertRows("签报情况表", {"文号字", "签报类型", "类型详细", "签报性质", "数据修改日期"}, documents);
    std::vector<qint64> ids;
    for (const Row& r : db.query("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID")) ids.push_back(r.toLongLong("ZH_ID"));
    // Caps the spread at 50,000 households and keeps the index below within ids if there are
    // fewer.
    const qint64 households50k = std::min<qint64>(50000, qint64(ids.size()));
    // 7919 shares no factor with 50,000, so each run of 50,000 reductions reaches every household
    // once, in scattered order: i = 1 gives index 7919, i = 7 gives 55,433 - 50,000 = 5433. The
    // amounts agree with each other, as for i = 7: 107.3333 - 60 = 47.3333. The dates cycle
    // through 1,826 days, 2020-01-01 to 2024-12-30, so about a fifth fall in the reported year.
    for (int i = 0; i < kReductions; ++i)
        reductions.push_back({QStringLiteral("JM%1").arg(i % kDocuments, 5, 10, QChar('0')), ids[size_t((i * 7919LL) % households50k)],
                              QStringLiteral("物业管理费"), QStringLiteral("2024-01-01"), QStringLiteral("2024-06-30"),
                              QStringLiteral("%1.3333").arg(100 + i % 50), QStringLiteral("60"),
                              QStringLiteral("%1.3333").arg(40 + i % 50),
                              QDate(2020, 1, 1).addDays(i % 1826).toString("yyyy-MM-dd")});
    db.insertRows("签报减免信息", {"文号", "ZH_ID", "项目名称", "减免开始日期", "减免结束日期", "OLD应收金额", "应收金额", "减免金额", "减免日期"},
                  reductions);
    t.commit();
    // Runs after the commit so that the planner's statistics describe the full tables.
    db.exec("ANALYZE");
    return d;
}

struct BareRoom {
    qint64 id;
    QString room, word, name, moveIn;
    qint64 household;
};
struct BareChange {
    qint64 id;
    QString texts[12];
};

// The screen's and the report's statements, sent bare through the engine's client library.
void prepareBare(BareStatements& bare)
{
    // The subquery takes the lowest ZH_ID among a room's 新进户 households, so a room gives one row
    // however many it has, and the left join keeps rooms without one. Ordering by length before
    // text puts room 2 ahead of room 10.
    bare.prepare("rooms", "SELECT 室表.S_ID, 室表.室, 室表.字, h.ZH_ID, h.姓名, h.进户日期 FROM 室表 "
                          "LEFT JOIN 业主表 h ON h.ZH_ID = (SELECT min(c.ZH_ID) FROM 业主表 c WHERE c.S_ID = 室表.S_ID "
                          "AND c.说明 = '新进户') WHERE 室表.L_ID = ? ORDER BY length(室表.室), 室表.室");
    // The twelve columns after ID fill BareChange::texts in this order; a column added here needs
    // the array and the loop in openBare to grow with it.
    bare.prepare("history", "SELECT ID, 签报文号, 变更日期, 说明, 姓名, 购房日期, 进户日期, 开始收费日期, 联系方式, 工作单位, 身份证, "
                            "车牌号, 备注 FROM 业主信息变更 WHERE S_ID = ? ORDER BY 变更日期");
    // Columns 0 to 8 are texts and 9 to 11 amounts, the split reportBare reads by. COALESCE keeps
    // one null address part from turning the whole joined address null.
    bare.prepare("reductions",
                 "SELECT 设置管理处.GYD_Name, COALESCE(楼表.地址1, '') || COALESCE(楼表.字1, '') || COALESCE(楼表.地址2, '') || "
                 "COALESCE(楼表.字2, '') || COALESCE(楼表.地址3, '') || COALESCE(楼表.字3, '') || COALESCE(楼表.地址4, '') || "
                 "COALESCE(楼表.字4, '') || 室表.室 || '室 ' || 业主表.姓名, 签报减免信息.文号, 签报情况表.签报类型, 签报情况表.类型详细, "
                 "签报情况表.签报性质, 签报减免信息.项目名称, 签报减免信息.减免开始日期, 签报减免信息.减免结束日期, 签报减免信息.OLD应收金额, "
                 "签报减免信息.应收金额, 签报减免信息.减免金额 FROM 签报减免信息 INNER JOIN 业主表 ON 签报减免信息.ZH_ID = 业主表.ZH_ID "
                 "INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID "
                 "INNER JOIN 签报情况表 ON 签报减免信息.文号 = 签报情况表.文号字 INNER JOIN 设置管理处 ON 楼表.管理处 = 设置管理处.GYD_DH "
                 "WHERE 设置管理处.GYD_DH IN (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) AND 签报情况表.数据修改日期 IS NOT NULL "
                 "AND 签报减免信息.减免日期 BETWEEN ? AND ? AND (签报情况表.签报性质 IN (?, ?, ?)) "
                 "ORDER BY 设置管理处.GYD_DH, 签报减免信息.文号");
}

// Does the bare counterpart of both clicks on the screen. It throws when either count is off, so
// that a baseline over too few rows is never compared.
void openBare(BareStatements& bare, const Data& d)
{
    std::vector<BareRoom> rooms;
    bare.run("rooms", {d.largeBuilding}, [&](const BareRow& r) {
        rooms.push_back({r.integer(0), r.string(1), r.string(2), r.string(4), r.string(5), r.integer(3)});
    });
    std::vector<BareChange> changes;
    bare.run("history", {d.historyRoom}, [&](const BareRow& c) {
        BareChange change{c.integer(0), {}};
        for (int i = 0; i < 12; ++i) change.texts[i] = c.string(i + 1);
        changes.push_back(std::move(change));
    });
    if (rooms.size() != size_t(kLargeRooms) || changes.size() != size_t(kChanges)) throw std::runtime_error("bare open");
}

struct BareReduction {
    QString texts[9];
    Money amounts[3];
};

// The rows listed.
size_t reportBare(BareStatements& bare, const QStringList& offices)
{
    // Values bind by position: ten offices, the two dates, then the three kinds, 15 in all. The
    // caller must therefore pass exactly ten offices.
    QVariantList params;
    for (const QString& o : offices) params << o;
    params << QStringLiteral("2024-01-01") << QStringLiteral("2024-12-31");
    for (const QString& k : kKinds) params << k;
    std::vector<BareReduction> rows;
    Money sums[3];
    bare.run("reductions", params, [&](const BareRow& r) {
        BareReduction row;
        for (int i = 0; i < 9; ++i) row.texts[i] = r.string(i);
        for (int i = 0; i < 3; ++i) {
            row.amounts[i] = r.money(9 + i);
            sums[i] += row.amounts[i];
        }
        rows.push_back(std::move(row));
    });
    if (rows.empty()) throw std::runtime_error("bare report");
    return rows.size();
}

} // namespace

// Returns 2 when the session cannot be opened, 1 when a limit is exceeded or the screen shows the
// wrong counts, and 0 otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        // The inner block destroys the forms, the bare statements and the session before dir,
        // declared outside it, removes the database file.
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        const Data data = createData(db());
        // Moves what the load left in the write-ahead log into the database file and empties the
        // log, so the timed reads do not have to go through it.
        db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        MessageScript quiet;

        // (1) The large building's rooms, then the room's history.
        frm产权人变更处理 changes;
        // Tree keys put ID before a building's id and S after a room's: building 5 is ID5, room 5
        // is 5S.
        const QString buildingKey = "ID" + QString::number(data.largeBuilding);
        const QString roomKey = QString::number(data.historyRoom) + 'S';
        changes.Combo1->setListIndex(0);
        qint64 buildingStatements = 0, historyStatements = 0;
        // The office's building list is rebuilt untimed before each round, so the building has no rooms yet.
        const auto open = [&] {
            buildingStatements = StatementsOf(db(), [&] { changes.TreeView1->clickNode(changes.TreeView1->findNode(buildingKey)); });
            // The room's node is looked up only here, after the click above has filled the
            // building with its rooms. Each round overwrites both counts, so the last round's are
            // reported.
            historyStatements = StatementsOf(db(), [&] { changes.TreeView1->clickNode(changes.TreeView1->findNode(roomKey)); });
        };
        const double opened = BestMillisecondsAfter(kRounds, [&] { changes.Combo1_Click(); }, open);
        BareStatements bare(db());
        prepareBare(bare);
        // &= has no short circuit, so a missed limit still lets the later measurements run and
        // print.
        ok &= ReportRatio("(1) building of 2,000 rooms and a history of 500", opened,
                          BestMilliseconds(kRounds, [&] { openBare(bare, data); }), kLimit);
        ok &= ReportStatements("(1) building", buildingStatements, 2);
        ok &= ReportStatements("(1) history", historyStatements, 2);
        // The grid's heading row counts as a row, hence 501 for 500 changes. A wrong count ends
        // the run at once, since the times would then compare different work.
        if (changes.TreeView1->findNode(buildingKey)->children() != kLargeRooms || changes.Grid1->rows() != kChanges + 1) {
            std::printf("the screen shows %d rooms and %d changes\n", changes.TreeView1->findNode(buildingKey)->children(),
                        changes.Grid1->rows() - 1);
            return 1;
        }

        // (2) 统计 over 10 offices, every kind, one year.
        frm签报情况统计 report;
        QStringList offices;
        for (int i = 0; i < 10; ++i) {
            report.List1->item(i)->setCheckState(Qt::Checked);
            // The code is the item's text up to the first space; collecting it here makes the bare
            // statement read the same offices that are ticked.
            offices << report.List1->item(i)->text().section(' ', 0, 0);
        }
        report.Check2->setChecked(true);
        // Qt's setChecked does not emit clicked, so the handler is called directly.
        report.Check2_Click();
        // These two dates must match the ones written out in reportBare, or the two sides would
        // read different rows.
        report.DTPicker1->setDate(QDate(2024, 1, 1));
        report.DTPicker2->setDate(QDate(2024, 12, 31));
        qint64 runStatements = 0;
        const double run = BestMilliseconds(kRounds, [&] { runStatements = StatementsOf(db(), [&] { report.Command1_Click(); }); });
        size_t bareRows = 0;
        ok &= ReportRatio("(2) 统计 over 10 offices, one year", run,
                          BestMilliseconds(kRounds, [&] { bareRows = reportBare(bare, offices); }), kLimit);
        ok &= ReportStatements("(2) 统计", runStatements, 2);
        // The heading row is left out of the count. The two numbers are printed for reading only
        // and do not affect the exit code.
        std::printf("report lines %d, bare rows %zu\n", report.MSFlexGrid1->rows() - 1, bareRows);
    }
    return ok ? 0 : 1;
}
