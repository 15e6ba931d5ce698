// The receivable amount correction screen against the same statements on the same rows sent bare
// through the engine's client library (the sqlite3 C API, prepared once) into plain structs: one
// office of 1,000 buildings of 30 rooms with households, 600,000 receivables of item 001,
// household 1 holding 5,000 of them (half paid). Times (1) 显示单据 of household 1, (2) 全部修正
// over its listed rows against one bare UPDATE … WHERE ZJ_ID IN (…) with the open test in one
// transaction, (3) the office tree. Prints times, ratios and statements; exits 1 when a limit is
// passed.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "receivables/adjustments/frm临时租金单据修正.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
// Keep this even: createData marks half of these rows as paid, and main expects exactly kOwnRows /
// 2 corrected rows, 2,500 here.
constexpr int kOwnRows = 5000;
constexpr double kReadLimit = 6;
constexpr double kWriteLimit = 3;

// Loads the estate, then marks the even ZJ_ID rows of household 1 as received. With ids that run
// without gaps this leaves 2,500 of its 5,000 rows open, the split that main checks after the
// correction.
void createData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 1000;
    shape.householdsPerBuilding = 30;
    shape.items = 1;
    shape.receivableMonths = 20;
    // Gives household 1 its own month count in place of the general 20, so the list under test is
    // long while the others stay short.
    shape.receivableMonthsOf = {{1, kOwnRows}};
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-01-05 10:00:00', 收款方式 = '现金' WHERE ZH_ID = 1 AND ZJ_ID % 2 = 0");
    t.commit();
}

// listBare fills this by position, so the members must keep the column order of the "list"
// statement, from ZJ_ID at 0 to w.FWXZ_DH at 14. Swapping two strings would still compile.
struct BareListed {
    qint64 id = 0;
    QString month, number, amount, paidAt, capitals, method, voucher, nature, mark, settledOn, adjustedOn, refundedOn,
        backDatedOn, natureCode;
};

// Holds one joined row of the "tree" statement, so building and room values repeat for each
// household of the same room. address[k] and word[k] pair up: k = 0 holds 地址1 and 字1.
struct BareTreeRow {
    qint64 building = 0;
    QString address[4], word[4];
    qint64 room = 0;
    QString roomNumber, roomWord;
    qint64 household = 0;
    QString name, state, natureCode, nature;
};

// Prepares both reads ahead of the timed rounds, so the bare times cover binding, stepping and
// copying but not parsing the SQL.
void prepareBare(BareStatements& bare)
{
    // The left join keeps receivables whose FWXZ_DH has no match in FWXZK. ZJ_ID settles the order
    // of rows that share a month.
    bare.prepare("list",
                 "SELECT w.ZJ_ID, w.ZJ_CNY, w.ZJ_HM, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_DX, w.收款方式, w.凭证号码, f.FWXZ_XZ, w.ZJ_BZ, "
                 "w.ZJ_JZRQ, w.ZJ_TZRQ, w.ZJ_TKRQ, w.ZJ_BDRQ, w.FWXZ_DH FROM WYZJ w LEFT JOIN FWXZK f ON w.FWXZ_DH = f.FWXZ_DH "
                 "WHERE w.ZH_ID = ? AND w.ZJ_LX = ? ORDER BY w.ZJ_CNY, w.ZJ_ID");
    // Sorting by length before text puts "2" ahead of "10", which plain text order would reverse,
    // and COALESCE lets a null part sort like an empty one. The left joins keep rooms without a
    // household; within a room the latest 进户日期 comes first.
    bare.prepare("tree",
                 "SELECT L.L_ID, L.地址1, L.地址2, L.地址3, L.地址4, L.字1, L.字2, L.字3, L.字4, S.S_ID, S.室, S.字, Z.ZH_ID, "
                 "Z.姓名, Z.说明, F.FWXZ_DH, F.FWXZ_XZ FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
                 "LEFT JOIN 业主表 Z ON Z.S_ID = S.S_ID LEFT JOIN FWXZK F ON F.FWXZ_DH = S.房屋性质 WHERE L.管理处 = ? "
                 "ORDER BY length(COALESCE(L.地址1, '')), COALESCE(L.地址1, ''), length(COALESCE(L.地址2, '')), "
                 "COALESCE(L.地址2, ''), length(COALESCE(L.地址3, '')), COALESCE(L.地址3, ''), length(COALESCE(L.地址4, '')), "
                 "COALESCE(L.地址4, ''), L.L_ID, length(COALESCE(S.室, '')), COALESCE(S.室, ''), S.S_ID, "
                 "COALESCE(Z.进户日期, '') DESC, Z.ZH_ID DESC");
}

// Copies each row into a struct, so the bare side also pays for building strings, and returns the
// row count for main to check.
size_t listBare(BareStatements& bare)
{
    std::vector<BareListed> rows;
    bare.run("list", {1, "001"}, [&](const BareRow& r) {
        rows.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), r.string(6), r.string(7),
                        r.string(8), r.string(9), r.string(10), r.string(11), r.string(12), r.string(13), r.string(14)});
    });
    return rows.size();
}

// One statement over the listed ids, with the open test.
void prepareCorrectBare(BareStatements& bare, size_t ids)
{
    // A bound parameter stands for one value, so the IN list needs one placeholder per id. With
    // 5,000 ids the statement takes 5,002 parameters, and every later run must bind that same
    // number.
    bare.prepare("correct", QStringLiteral("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ? WHERE ZJ_ID IN (%1) AND ZJ_SKRQ IS NULL "
                                           "AND 发票号码 IS NULL AND ZJ_JZRQ IS NULL")
                                .arg(QStringList(qsizetype(ids), QStringLiteral("?")).join(u',')));
}

void correctBare(BareStatements& bare, const std::vector<qint64>& ids)
{
    // The binding order follows the SQL text: amount, amount in words, then the ids. The update
    // does not test the old amount, so each round writes the same open rows again and does equal
    // work.
    QVariantList values{"12.5000", "壹拾贰元伍角"};
    for (qint64 id : ids) values << id;
    bare.begin();
    bare.run("correct", values);
    bare.commit();
}

size_t treeBare(BareStatements& bare)
{
    std::vector<BareTreeRow> rows;
    bare.run("tree", {"01"}, [&](const BareRow& r) {
        BareTreeRow& t = rows.emplace_back();
        t.building = r.integer(0);
        // The four parts sit in two runs of columns: k = 0 reads columns 1 and 5, k = 3 reads
        // columns 4 and 8. The room columns therefore start at 9.
        for (int k = 0; k < 4; ++k) {
            t.address[k] = r.string(1 + k);
            t.word[k] = r.string(5 + k);
        }
        t.room = r.integer(9);
        t.roomNumber = r.string(10);
        t.roomWord = r.string(11);
        t.household = r.integer(12);
        t.name = r.string(13);
        t.state = r.string(14);
        t.natureCode = r.string(15);
        t.nature = r.string(16);
    });
    return rows.size();
}

} // namespace

// Runs the three comparisons in turn on one database and one screen. A missed limit only clears
// ok, so the later figures are still printed, while a wrong row count returns at once because its
// ratio would compare unequal work. Exit code 2 means the database could not be opened.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        if (!OpenBenchSession(dir.filePath("bench.db"))) return 2;
        createData(db());
        // Moves the loaded data from the write-ahead log into the database file and empties the
        // log, so the timed reads do not have to go through it.
        db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        // Gathers the texts of messages raised while the screen runs; the loop at the end goes
        // through them.
        MessageScript quiet;

        frm临时租金单据修正 w;
        // Picks the entry that starts with 001, the same item that listBare binds, so both sides
        // list the same receivables.
        w.Combo3->setListIndex(w.Combo3->findText("001", Qt::MatchStartsWith));

        // (1) The household's 5,000 rows.
        const auto show = [&] { w.显示单据(1); };
        const double shown = BestMilliseconds(kRounds, show);
        BareStatements bare(db());
        prepareBare(bare);
        size_t bareListed = 0;
        const double shownBare = BestMilliseconds(kRounds, [&] { bareListed = listBare(bare); });
        // &= evaluates its right side even when ok is already false, so every report is printed.
        ok &= ReportRatio("(1) 显示单据 (5,000 rows)", shown, shownBare, kReadLimit);
        ok &= ReportStatements("(1) 显示单据", StatementsOf(db(), show), 2);
        // The grid's row count includes the heading row, hence 5,001 for 5,000 receivables.
        if (w.Grid1->rows() != kOwnRows + 1) {
            std::printf("the list holds %d rows, not %d\n", w.Grid1->rows() - 1, kOwnRows);
            return 1;
        }
        if (bareListed != size_t(kOwnRows)) {
            std::printf("the bare list holds %zu rows, not %d\n", bareListed, kOwnRows);
            return 1;
        }

        // (2) 全部修正 over the listed rows, the paid half named as left (no household is chosen, so
        // it ends at "请选择住户").
        w.Text1->setText("12.5");
        std::vector<qint64> ids;
        // Row 0 is the heading. The ids cover paid and open rows alike, leaving the bare statement
        // to do its own open test over all 5,000.
        for (int r = 1; r < w.Grid1->rows(); ++r) ids.push_back(w.Grid1->rowData(r));
        const auto correct = [&] { w.SSCommand4_Click(); };
        const double corrected = BestMilliseconds(kRounds, correct);
        // Has to wait until the ids are known, as their number shapes the SQL, and stays outside
        // the timed rounds.
        prepareCorrectBare(bare, ids.size());
        const double correctedBare = BestMilliseconds(kRounds, [&] { correctBare(bare, ids); });
        ok &= ReportRatio("(2) 全部修正 (5,000 rows)", corrected, correctedBare, kWriteLimit);
        // One statement for each 500 rows plus a fixed part: 5000 / 500 + 3 + 1 = 14.
        ok &= ReportStatements("(2) 全部修正", StatementsOf(db(), correct), kOwnRows / 500 + 3 + 1);
        // More than 2,500 would mean that paid rows were changed, fewer that open rows were
        // missed.
        const int written = db().scalar("SELECT count(*) FROM WYZJ WHERE ZH_ID = 1 AND ZJ_JE = 12.5").toInt();
        if (written != kOwnRows / 2) {
            std::printf("%d rows corrected, not %d\n", written, kOwnRows / 2);
            return 1;
        }

        // (3) The office tree of 30,000 rooms.
        const auto tree = [&] {
            // Clearing the choice first makes the index really change in every round; choosing 0
            // again while it is already 0 would be no change to react to.
            w.Combo6->setListIndex(-1);
            w.Combo6->setListIndex(0);
        };
        const double built = BestMilliseconds(kRounds, tree);
        size_t bareRooms = 0;
        const double builtBare = BestMilliseconds(kRounds, [&] { bareRooms = treeBare(bare); });
        ok &= ReportRatio("(3) the tree (30,000 rooms)", built, builtBare, kReadLimit);
        ok &= ReportStatements("(3) the tree", StatementsOf(db(), tree), 2);
        // 61,000 matches 1,000 buildings, 30,000 rooms and 30,000 households. As the tree has been
        // filled several times by now, the count also shows that each fill replaced the one
        // before.
        if (w.TreeView1->nodeCount() != 61000) {
            std::printf("the tree holds %d nodes, not 61,000\n", w.TreeView1->nodeCount());
            return 1;
        }
        if (bareRooms != 30000) {
            std::printf("the bare tree read %zu rows, not 30,000\n", bareRooms);
            return 1;
        }
        // Goes through all the messages without stopping, so each unexpected one is printed before
        // the run is marked as failed.
        for (const QString& text : quiet.texts())
            // The paid half is named as left; no household is chosen for the listing after it.
            if (text != "请选择住户" && !text.startsWith("下列应收款已收款、开票或结账，未修正：")) {
                std::printf("unexpected message: %s\n", qPrintable(text));
                ok = false;
            }
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
