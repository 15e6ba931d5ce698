// The parking adjustment screen against the bare work of the same rows: an office of 2,000
// households with 600,000 receivables and 50 car parks of 40 rented and 40 owned spaces each, half
// of them held by households. Times (1) both trees of the office against their five statements
// sent bare through the engine's client library (the sqlite3 C API), every row read forward, and counts the statements (five at most, whatever the number of
// car parks); (2) the batch payment date over 1,200 marked lines of one registration against one
// bare update of the same ids, and fails at one statement per 100 lines. Exits 1 when a ratio
// exceeds its limit or a count its bound.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "BenchReport.h"
#include "EstateBenchData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/Messages.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr double kTreesLimit = 6.0;
constexpr double kBatchLimit = 3.0;
constexpr int kRounds = 7;
constexpr int kMarkedLines = 1200;

// 2,000 households of office 01 with ten items of 30 months each; 50 car parks of 80 spaces, the
// first 40 rented and the others owned, every second one held by a household; and 1,200 rows of
// the parking item on the first registration (household 1).
void createData()
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 20;
    shape.items = 10;
    shape.receivableMonths = 30;
    GenerateEstateBenchData(db(), shape);

    const QString numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ";
    Transaction batch(db());
    db().exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('P1', '车位租金', '停车收费')");
    db().exec(numbers.arg(50) + "INSERT INTO 车库名 (车库编号, 车库名, 管理处) SELECT 'G' || (100 + i), '车库' || i, '01' FROM n");
    db().exec(numbers.arg(4000) + "INSERT INTO 车位说明表 (ID, 管理处, 车库编号, 车位编号, 车位名称) "
                                  "SELECT i, '01', 'G' || (100 + (i - 1) / 80 + 1), (i - 1) % 80 + 1, 'N' || ((i - 1) % 80 + 1) "
                                  "FROM n");
    db().exec(numbers.arg(4000) + "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, ZH_ID, 车主姓名, 牌照号) "
                                  "SELECT 管理处, 车库编号, 车位编号, CASE WHEN i % 2 = 1 THEN (i / 2) % 2000 + 1 END, "
                                  "'车主' || i, '沪A' || i FROM n INNER JOIN 车位说明表 ON 车位说明表.ID = i "
                                  "WHERE (i - 1) % 80 < 40 ORDER BY i");
    db().exec(numbers.arg(4000) + "INSERT INTO 车位产权 (车位ID, ZH_ID, 费用, 产权人, 车牌号) "
                                  "SELECT i, CASE WHEN i % 2 = 1 THEN (i / 2) % 2000 + 1 END, 100, '产权人' || i, '沪B' || i "
                                  "FROM n WHERE (i - 1) % 80 >= 40");
    db().exec(numbers.arg(kMarkedLines) + "INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) "
                                          "SELECT 1, 1, 'P1', CAST(190001 + (i - 1) / 12 * 100 + (i - 1) % 12 AS TEXT), 300 FROM n");
    batch.commit();
}

// The trees' five statements, prepared bare as "tree0" … "tree4" with their values and columns.
struct BareTree {
    QVariantList values;
    int columns = 0;
};
std::vector<BareTree> prepareTreesBare(BareStatements& bare, const QString& office, const QString& today)
{
    const QString order =
        "length(COALESCE(L.地址1, '')), COALESCE(L.地址1, ''), length(COALESCE(L.地址2, '')), COALESCE(L.地址2, ''), "
        "length(COALESCE(L.地址3, '')), COALESCE(L.地址3, ''), length(COALESCE(L.地址4, '')), COALESCE(L.地址4, ''), "
        "length(COALESCE(S.室, '')), COALESCE(S.室, '')";
    const QString household = "SELECT L.L_ID, L.地址1, L.字1, L.地址2, L.字2, L.地址3, L.字3, L.地址4, L.字4, S.S_ID, S.室, "
                              "Y.ZH_ID, Y.姓名, Y.说明, %1 FROM 楼表 L INNER JOIN 室表 S ON S.L_ID = L.L_ID "
                              "INNER JOIN 业主表 Y ON Y.S_ID = S.S_ID INNER JOIN (%2) X ON X.ZH_ID = Y.ZH_ID "
                              "WHERE L.管理处 = ? AND Y.说明 = '新进户' ORDER BY " + order + ", %3";
    const QString rented =
        "SELECT r.登记ID, r.ZH_ID, r.车库编号, g.车库名, r.车位编号, s.车位名称, r.停车证编号, r.车主姓名, r.牌照号 "
        "FROM 车位申请登记表 r INNER JOIN 车位说明表 s ON s.车位编号 = r.车位编号 AND s.车库编号 = r.车库编号 "
        "INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 WHERE g.管理处 = ? AND s.管理处 = ? "
        "AND (COALESCE(r.注销日期, '') = '' OR r.注销日期 > ?)";
    const QString owned = "SELECT p.ID, p.ZH_ID, s.车库编号, g.车库名, s.车位编号, s.车位名称 "
                          "FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID INNER JOIN 车库名 g ON g.车库编号 = s.车库编号 "
                          "WHERE g.管理处 = ? AND s.管理处 = ? AND p.ZH_ID IS NOT NULL AND p.ZH_ID <> 0";
    struct Statement {
        QString sql;
        QVariantList values;
        int columns;
    };
    const std::vector<Statement> statements = {
        {household.arg("X.登记ID, X.车库名, X.车位编号, X.车位名称, X.车主姓名", rented,
                       "COALESCE(Y.进户日期, '') DESC, X.登记ID"),
         {office, office, today, office}, 19},
        {household.arg("X.ID AS 产权ID, X.车库名, X.车位编号, X.车位名称", owned,
                       "COALESCE(Y.进户日期, ''), length(COALESCE(X.车库编号, '')), COALESCE(X.车库编号, ''), "
                       "length(COALESCE(X.车位编号, '')), COALESCE(X.车位编号, ''), COALESCE(X.车位名称, '') DESC, X.ID"),
         {office, office, office}, 18},
        {"SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY COALESCE(车库编号, ''), ID", {office}, 2},
        {"SELECT r.登记ID, r.车库编号, r.车位编号, s.车位名称, r.牌照号, r.车主姓名, r.结账日期 "
         "FROM 车位申请登记表 r INNER JOIN 车位说明表 s ON s.车位编号 = r.车位编号 AND s.车库编号 = r.车库编号 "
         "WHERE (r.ZH_ID IS NULL OR r.ZH_ID = 0) AND r.管理处 = ? AND s.管理处 = ? AND COALESCE(r.结账日期, '') = '' "
         "ORDER BY COALESCE(r.车库编号, ''), COALESCE(r.车位编号, ''), r.登记ID",
         {office, office}, 7},
        {"SELECT p.ID, s.车库编号, s.车位编号, s.车位名称, p.车牌号, p.产权人, p.结账日期 "
         "FROM 车位产权 p INNER JOIN 车位说明表 s ON s.ID = p.车位ID "
         "WHERE p.费用 IS NOT NULL AND p.费用 <> 0 AND s.管理处 = ? AND (p.ZH_ID IS NULL OR p.ZH_ID = 0) "
         "AND COALESCE(p.结账日期, '') = '' ORDER BY COALESCE(s.车库编号, ''), COALESCE(s.车位编号, ''), p.ID",
         {office}, 7},
    };
    std::vector<BareTree> trees;
    for (const Statement& st : statements) {
        bare.prepare("tree" + std::to_string(trees.size()), st.sql);
        trees.push_back({st.values, st.columns});
    }
    return trees;
}

// The trees read bare, every row forward and every column taken as text.
size_t readTreesBare(BareStatements& bare, const std::vector<BareTree>& trees)
{
    size_t cells = 0;
    for (size_t i = 0; i < trees.size(); ++i)
        bare.run("tree" + std::to_string(i), trees[i].values, [&](const BareRow& r) {
            for (int c = 0; c < trees[i].columns; ++c) cells += size_t(r.string(c).size());
        });
    return cells;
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
        createData();
        // The generated rows' log is written back before anything is timed.
        db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = true;
        MessageScript quiet;

        frm停车应收帐款调整 w;
        // (1) Both trees of the office.
        const auto fill = [&] {
            w.Combo6->setListIndex(-1);
            w.Combo6->setListIndex(0);
        };
        const double trees = BestMilliseconds(kRounds, fill);
        BareStatements bare(db());
        const std::vector<BareTree> bareTrees = prepareTreesBare(bare, "01", Today().toString("yyyy-MM-dd"));
        const double treesBare = BestMilliseconds(kRounds, [&] { readTreesBare(bare, bareTrees); });
        ok &= ReportRatio("both trees (50 car parks)", trees, treesBare, kTreesLimit);
        ok &= ReportStatements("both trees", StatementsOf(db(), fill), 6);
        if (!quiet.shown().empty()) {
            std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
            ok = false;
        }

        // (2) The batch payment date over 1,200 marked lines of registration 1.
        for (int i = 0; i < w.Combo3->ListCount(); ++i)
            if (w.Combo3->List(i).startsWith("P1 ")) w.Combo3->setListIndex(i);
        w.TreeView1->clickNode(w.TreeView1->findNode("1Z"));
        if (w.MSFlexGrid1->rows() != kMarkedLines + 1) {
            std::printf("the registration lists %d lines, not %d\n", w.MSFlexGrid1->rows() - 1, kMarkedLines);
            return 1;
        }
        QStringList ids;
        // Marked as the clerk marks them: a click on each line.
        for (int r = 1; r <= kMarkedLines; ++r) {
            w.MSFlexGrid1->setRow(r);
            w.MSFlexGrid1_Click();
            ids << QString::number(w.MSFlexGrid1->rowData(r));
        }
        int day = 0;
        const auto apply = [&] {
            w.Text3->setText(QStringLiteral("2026/03/%1").arg(++day % 28 + 1, 2, 10, QLatin1Char('0')));
            w.Command1_Click();
        };
        const double dates = BestMilliseconds(kRounds, apply);
        const qint64 batchStatements = StatementsOf(db(), apply);
        const int dated = db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_SKRQ IS NOT NULL AND ZJ_ID IN (%1)")
                                          .arg(ids.join(','))).toInt();
        if (dated != kMarkedLines) {
            std::printf("the batch dated %d lines, not %d\n", dated, kMarkedLines);
            ok = false;
        }
        bare.prepare("dates", QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID IN (%1)").arg(ids.join(',')));
        const double datesBare = BestMilliseconds(kRounds, [&] {
            bare.run("dates", {QStringLiteral("2026-03-%1").arg(++day % 28 + 1, 2, 10, QLatin1Char('0'))});
        });
        ok &= ReportRatio("batch date (1,200 lines)", dates, datesBare, kBatchLimit);
        ok &= ReportStatements("batch date", batchStatements, kMarkedLines / 100);
        if (!quiet.shown().empty()) {
            std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
            ok = false;
        }
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
