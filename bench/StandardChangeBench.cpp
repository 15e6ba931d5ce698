// The standard-change request screen against the same statements on the same rows sent bare
// through the engine's client library (the sqlite3 C API, each prepared once) into plain structs: one office of
// 1,000 buildings of 30 rooms with current households, room and household standards of item 001
// and grades; a request of 5,000 lines. Times (1) the household tree, (2) 按单价列表 over 5,000
// ticked rooms, (3) 显示清单 of the 5,000 lines, (4) saving 5,000 new lines and (5) processing them,
// each against the same statements sent bare (4 and 5 in one transaction). Prints times, ratios
// and statements; exits 1 when a ratio or a statement count passes its limit.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "charges/standard_changes/ChangeRequestData.h"
#include "charges/standard_changes/frm日常收费标准调整签报.h"
#include "data/register/BuildingData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "platform/db/Locks.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds one office in a temporary database, then runs each step of the request screen and its
// data calls beside hand-written statements that do the same work. The main function drives the
// real form and the save and process calls; prepareBare and the functions after it are the bare
// side, working on the same tables. The steps build on each other: the tree is filled before rooms
// are ticked, and a request is saved before it is listed, approved and processed. A missed limit
// is remembered while later steps still run, but a wrong row count ends the run at once.
constexpr int kRounds = 5;
constexpr int kLines = 5000;
// The limit is the screen's time divided by the bare time: at 6, a bare read of 10 ms allows the
// screen 60 ms.
constexpr double kReadLimit = 6;
constexpr double kWriteLimit = 2;

void createData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 1000;
    shape.householdsPerBuilding = 30;
    shape.items = 1;
    shape.standardsPerHousehold = 1;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    db.exec("INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_TZRQ, TZ_JE, TZ_sszj, Histroy) "
            "SELECT S_ID, '001', '2020-01-01', 100, 100, 0 FROM 室表");
    db.exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 金额) VALUES ('01', 'A1', '一级', '001', 1.25)");
    db.exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 金额) VALUES ('01', 'A2', '二级', '001', 1.5)");
    // Even household ids get A1 and odd ones A2, so the tree's join on the grade finds a match for
    // each standard.
    db.exec("UPDATE WYDJ SET 分等标准 = CASE WHEN ZH_ID % 2 = 0 THEN 'A1' ELSE 'A2' END");
    t.commit();
}

// The amounts are set by hand, with no calculation run. They must stay equal to the texts saveBare
// writes, or the two sides would store different lines.
RequestToSave newRequest()
{
    RequestToSave r;
    r.office = "01";
    r.itemCode = "001";
    r.title = "调价";
    r.reason = "测试";
    r.precision = "金额：角 去分";
    r.calculation = QStringLiteral("建筑面积×单价");
    r.effectiveDate = QDate(2026, 1, 1);
    for (qint64 room = 1; room <= kLines; ++room) {
        LineToSave l;
        l.roomId = room;
        l.unitPrice = Decimal::parse(u"1.25");
        l.oldAmount = Money::fromInteger(100);
        // Raw money counts ten-thousandths: 1106000 is 110.6000 and 106000 is 10.6000, so the old
        // 100 plus the difference gives the new amount.
        l.newAmount = Money::fromRaw(1106000);
        l.difference = Money::fromRaw(106000);
        l.gradeCode = "A1";
        r.lines.push_back(l);
    }
    r.userName = "张敏";
    r.deptCode = "D1";
    r.deptCategory = "01";
    r.today = QDate(2025, 12, 1);
    return r;
}

// Sorting by length before text puts numbers in counting order: "9" comes before "10", which plain
// text order would reverse. COALESCE sorts a null part as an empty one. The text ends in a comma,
// so at least one more column must follow it.
const char* const kAddressOrder =
    "ORDER BY length(COALESCE(b.地址1, '')), COALESCE(b.地址1, ''), length(COALESCE(b.地址2, '')), COALESCE(b.地址2, ''), "
    "length(COALESCE(b.地址3, '')), COALESCE(b.地址3, ''), length(COALESCE(b.地址4, '')), COALESCE(b.地址4, ''), ";

// A read row: its two ids, then every further column as text.
struct BareRead {
    qint64 a = 0, b = 0;
    std::vector<QString> texts;
};

// Every row of the prepared statement read forward into plain values.
size_t readBare(BareStatements& bare, const std::string& name, const QVariantList& values, int columns)
{
    // The rows are kept, not just counted, so the bare time includes copying the values out of the
    // engine.
    std::vector<BareRead> rows;
    bare.run(name, values, [&](const BareRow& r) {
        BareRead& row = rows.emplace_back();
        row.a = r.integer(0);
        row.b = r.integer(1);
        // The column count includes the two ids, so it must be at least 2; below that the size
        // would wrap to a huge number.
        row.texts.reserve(size_t(columns - 2));
        for (int c = 2; c < columns; ++c) row.texts.push_back(r.string(c));
    });
    return rows.size();
}

// The "rooms" statement has exactly this many marks in its IN list, so kLines has to be a multiple
// of it: 5,000 lines make 10 full slices.
constexpr int kRoomSlice = 500;

// Shared by "lines" and "processed", which differ only in the order they append. The first value
// is the household's 说明, the second the request number. The inner min picks one household, so a
// room with two matching ones still gives one row per line. processBare reads columns 1, 5, 6 and
// 13 by position, so a column put in before them would shift what it reads.
const QString kLinesSql = QStringLiteral(
    "SELECT d.ID, d.S_ID, d.分等标准, d.单价, d.原金额, d.新金额, d.差额, b.地址1, b.字1, b.地址2, b.字2, r.室, r.字, "
    "h.ZH_ID, h.姓名 FROM 日常收费标准调整签报明细 d LEFT JOIN 室表 r ON r.S_ID = d.S_ID "
    "LEFT JOIN 楼表 b ON b.L_ID = r.L_ID LEFT JOIN 业主表 h ON h.ZH_ID = (SELECT min(c.ZH_ID) FROM 业主表 c "
    "WHERE c.S_ID = d.S_ID AND c.说明 = ?) WHERE d.签报编号 = ? ");

// Preparing happens here, outside the timed rounds. Values bind in the order of the question marks
// in the text, so the callers' lists must follow that order.
void prepareBare(BareStatements& bare)
{
    bare.prepare("grades", "SELECT ID, 管理处, 代号, 名称, 金额 FROM 分等收费标准 WHERE 管理处 = ? AND 对应项目编号 = ? ORDER BY 代号");
    // The tests on h and w stand in the join conditions and not in WHERE, so a building without
    // rooms or a room without a matching household still yields a row.
    bare.prepare("tree",
                 QStringLiteral("SELECT b.L_ID, r.S_ID, r.室, h.姓名, g.金额, b.地址1, b.字1, b.地址2, b.字2, r.字, h.ZH_ID, "
                                "r.建筑面积, w.ID, w.StDate, w.JE FROM 楼表 b LEFT JOIN 室表 r ON r.L_ID = b.L_ID "
                                "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID AND h.说明 = ? "
                                "LEFT JOIN WYDJ w ON w.ZH_ID = h.ZH_ID AND w.Histroy = 0 AND w.DH = ? "
                                "LEFT JOIN 分等收费标准 g ON g.代号 = w.分等标准 WHERE b.管理处 = ? ") +
                     kAddressOrder + "b.L_ID, length(COALESCE(r.室, '')), COALESCE(r.室, ''), r.S_ID, h.ZH_ID, w.ID");
    // The mark for TZ_LX comes before the IN list, so the item code is bound first and the 500
    // room ids after it.
    bare.prepare("rooms", QStringLiteral("SELECT r.S_ID, h.ZH_ID, r.室, h.姓名, t.TZ_JE, b.地址1, b.字1, b.地址2, b.字2, r.字, "
                                         "r.建筑面积 FROM 室表 r LEFT JOIN 楼表 b ON b.L_ID = r.L_ID "
                                         "LEFT JOIN WYZJ_TZ t ON t.S_ID = r.S_ID AND t.TZ_LX = ? AND t.Histroy = 0 "
                                         "LEFT JOIN 业主表 h ON h.S_ID = r.S_ID WHERE r.S_ID IN (%1) ORDER BY r.S_ID, h.ZH_ID, t.TZ_ID")
                              .arg(QStringList(kRoomSlice, QStringLiteral("?")).join(u',')));
    bare.prepare("lines", kLinesSql + kAddressOrder + "length(COALESCE(r.室, '')), COALESCE(r.室, ''), d.ID");
    bare.prepare("request", "INSERT INTO 签报情况表 (文号字, 管理处, 签报类型, 拟稿日期, 收费项目, 拟稿人, 部门编号, 精度, 计算方式, 调整日期, "
                            "签报事由, 签报标题) VALUES (?, '01', '收费标准调整', '2025-12-01', '001', '张敏', '01', '金额：角 去分', "
                            "'建筑面积×单价', '2026-01-01', '测试', '调价') RETURNING ID");
    bare.prepare("line", "INSERT INTO 日常收费标准调整签报明细 (签报编号, S_ID, 分等标准, 单价, 原金额, 新金额, 差额) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING ID");
    // Matches only a request that is approved and not yet processed; a second run changes no row
    // until 数据修改日期 is cleared.
    bare.prepare("done", "UPDATE 签报情况表 SET 数据修改日期 = ?, 处理人 = ? WHERE ID = ? AND 同意修改 = 1 "
                         "AND COALESCE(数据修改日期, '') = ''");
    bare.prepare("processed", kLinesSql + "ORDER BY d.ID");
    bare.prepare("room old", "UPDATE WYZJ_TZ SET Histroy = 1 WHERE S_ID = ? AND TZ_LX = ? AND Histroy = 0");
    bare.prepare("household old", "UPDATE WYDJ SET Histroy = 1 WHERE ZH_ID = ? AND DH = ? AND Histroy = 0");
    bare.prepare("room new", "INSERT INTO WYZJ_TZ (S_ID, WENHAO, TZ_TZRQ, TZ_JE, TZ_LX, TZ_BZJETZS, Histroy, TZ_sszj, 分等标准) "
                             "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?) RETURNING TZ_ID");
    bare.prepare("household new", "INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, BZ, Histroy, WenHao, 分等标准) "
                                  "VALUES (?, ?, ?, ?, ?, 0, ?, ?)");
}

void treeBare(BareStatements& bare)
{
    readBare(bare, "grades", {"01", "001"}, 5);
    readBare(bare, "tree", {QStringLiteral("新进户"), "001", "01"}, 15);
}

// The first run asks for rooms 1 to 500, the tenth for 4501 to 5000.
void roomsBare(BareStatements& bare)
{
    for (qint64 first = 1; first <= kLines; first += kRoomSlice) {
        QVariantList values{"001"};
        for (qint64 room = first; room < first + kRoomSlice; ++room) values << room;
        readBare(bare, "rooms", values, 11);
    }
}

size_t linesBare(BareStatements& bare, const QString& number)
{
    return readBare(bare, "lines", {QStringLiteral("新进户"), number}, 15);
}

void saveBare(BareStatements& bare, int round)
{
    // The round is part of the number ("B-1", "B-2"), which keeps each round's lines apart.
    const QString number = QStringLiteral("B-%1").arg(round);
    bare.begin();
    bare.runReturning("request", {number});
    for (qint64 room = 1; room <= kLines; ++room)
        bare.runReturning("line", {number, room, "A1", "1.250000", "100.0000", "110.6000", "10.6000"});
    bare.commit();
}

// The id and the number must belong to the same request: the first picks the row to mark as done,
// the second the lines to apply.
void processBare(BareStatements& bare, qint64 id, const QString& number)
{
    bare.begin();
    bare.run("done", {"2025-12-05", "张敏", id});
    struct Line {
        qint64 room = 0, household = 0;
        QString amount, difference;
    };
    // The lines are all read into memory first, so no SELECT is still stepping while the updates
    // run.
    std::vector<Line> lines;
    bare.run("processed", {QStringLiteral("新进户"), number},
             [&](const BareRow& r) { lines.push_back({r.integer(1), r.integer(13), r.string(5), r.string(6)}); });
    // Old rows must become history before the new ones go in. Both updates look for Histroy = 0,
    // so run afterwards they would catch the new rows too and leave the room and household without
    // a current standard.
    for (const Line& l : lines) {
        bare.run("room old", {l.room, "001"});
        bare.run("household old", {l.household, "001"});
        bare.runReturning("room new", {l.room, number, "2026-01-01", l.amount, "001", l.difference, l.amount, "A1"});
        bare.run("household new", {l.household, "2026-01-01", "001", l.amount, l.amount, number, "A1"});
    }
    bare.commit();
}

// One shown message is enough for false, so an error the screen reports in a message cannot pass
// as a fast run.
bool quietOrSay(const MessageScript& quiet)
{
    if (quiet.shown().empty()) return true;
    std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        // At the end of this block the screen, the statements and the session are destroyed,
        // before dir removes the database file.
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        createData(db());
        // Moves the log left by the inserts into the database file and empties it, so the timed
        // reads need not search a long log.
        db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        MessageScript quiet;

        frm日常收费标准调整签报 w;
        w.Command1_Click();
        // (1) The tree of 30,000 rooms.
        const auto fill = [&] {
            // Going to -1 first makes the step to 0 a change of selection in every round.
            w.Combo1->setListIndex(-1);
            w.Combo1->setListIndex(0);
        };
        const double tree = BestMilliseconds(kRounds, fill);
        BareStatements bare(db());
        prepareBare(bare);
        const double treeBareMs = BestMilliseconds(kRounds, [&] { treeBare(bare); });
        // The &= operator evaluates its right side even when ok is already false, so one missed
        // limit does not hide the later results.
        ok &= ReportRatio("(1) household tree (30,000 rooms)", tree, treeBareMs, kReadLimit);
        // 30,000 rooms at 500 a statement make 60, plus one: 61. A statement per room would be far
        // above that.
        ok &= ReportStatements("(1) household tree", StatementsOf(db(), fill), 30000 / 500 + 1);
        // 1,000 building nodes plus 30,000 room nodes. The ticking below needs the full tree.
        if (w.TreeView1->nodeCount() != 31000) {
            std::printf("the tree holds %d nodes, not 31,000\n", w.TreeView1->nodeCount());
            return 1;
        }

        // (2) 按单价列表 over the first 5,000 rooms.
        int ticked = 0;
        for (TreeNode* node : w.TreeView1->nodes())
            if (node->key().startsWith('@') && ticked < kLines) {
                node->setChecked(true);
                ++ticked;
            }
        const auto list = [&] {
            // Cuts the grid back to its heading row, so each round lists into an empty grid. The
            // check below counts that heading too, hence kLines + 1.
            w.MSFlexGrid3->setRows(1);
            w.按单价列表(*Decimal::parse(u"1.25"));
        };
        const double listed = BestMilliseconds(kRounds, list);
        const double listedBare = BestMilliseconds(kRounds, [&] { roomsBare(bare); });
        ok &= ReportRatio("(2) 按单价列表 (5,000 rooms)", listed, listedBare, kReadLimit);
        ok &= ReportStatements("(2) 按单价列表", StatementsOf(db(), list), kLines / 500 + 1);
        if (w.MSFlexGrid3->rows() != kLines + 1) {
            std::printf("the list holds %d lines, not %d\n", w.MSFlexGrid3->rows() - 1, kLines);
            return 1;
        }

        // (4) Saving 5,000 new lines.
        RequestToSave request = newRequest();
        SaveAnswer saved;
        const auto save = [&] { saved = SaveRequest(db(), request); };
        const double saving = BestMilliseconds(kRounds, save);
        int bareRound = 0;
        const double savingBare = BestMilliseconds(kRounds, [&] { saveBare(bare, ++bareRound); });
        ok &= ReportRatio("(4) saving 5,000 new lines", saving, savingBare, kWriteLimit);
        // One insert per line and six statements for the rest: 5,006.
        ok &= ReportStatements("(4) saving", StatementsOf(db(), save), kLines + 6);

        // (3) 显示清单 of the last saved request.
        const QString number = saved.request->number;
        const auto show = [&] { w.显示清单(number); };
        const double shown = BestMilliseconds(kRounds, show);
        size_t bareShown = 0;
        const double shownBare = BestMilliseconds(kRounds, [&] { bareShown = linesBare(bare, number); });
        ok &= ReportRatio("(3) 显示清单 (5,000 lines)", shown, shownBare, kReadLimit);
        ok &= ReportStatements("(3) 显示清单", StatementsOf(db(), show), kLines / 500 + 1);
        if (bareShown != size_t(kLines)) {
            std::printf("the bare list of the request holds %zu lines, not %d\n", bareShown, kLines);
            return 1;
        }

        // (5) Processing the 5,000 lines, the request approved again before each round.
        const qint64 id = saved.request->id;
        // The "done" statement asks for 同意修改 = 1, so approval is given once here and reopen has
        // only the processing date to clear.
        db().exec("UPDATE 签报情况表 SET 提交日期 = '2025-12-02', 审批日期 = '2025-12-02', 同意修改 = 1 WHERE ID = ?", {id});
        const auto reopen = [&] { db().exec("UPDATE 签报情况表 SET 数据修改日期 = NULL WHERE ID = ?", {id}); };
        const double processing =
            BestMillisecondsAfter(kRounds, reopen, [&] { ProcessRequest(db(), id, "张敏", QDate(2025, 12, 5)); });
        const double processingBare = BestMillisecondsAfter(kRounds, reopen, [&] { processBare(bare, id, number); });
        ok &= ReportRatio("(5) processing 5,000 lines", processing, processingBare, kWriteLimit);
        // The bare rounds leave the request marked as processed, so it is opened once more for the
        // counting run.
        reopen();
        // The room locks are counted apart: what locking the request's rooms alone sends.
        std::vector<qint64> rooms;
        for (qint64 room = 1; room <= kLines; ++room) rooms.push_back(room);
        const qint64 lockStatements = StatementsOf(db(), [&] {
            Transaction t(db());
            locks::LockRowsForWrite(db(), "室表", "S_ID", rooms);
        });
        // Each line takes two updates and two inserts, as in processBare, which with six more
        // makes a limit of 20,006.
        ok &= ReportStatements("(5) processing, room locks aside",
                               StatementsOf(db(), [&] { ProcessRequest(db(), id, "张敏", QDate(2025, 12, 5)); }) -
                                   lockStatements,
                               4 * kLines + 6);
        ok &= quietOrSay(quiet);
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
