// The parking adjustment screen against the bare work of the same rows: an office of 2,000
// households with 600,000 receivables and 50 car parks of 40 rented and 40 owned spaces each, half
// of them held by households. Times (1) both trees of the office against their five statements
// read by the data module alone, and counts the statements (five at most, whatever the number of
// car parks); (2) the batch payment date over 1,200 marked lines of one registration against one
// bare update of the same ids, and fails at one statement per 100 lines. Exits 1 when a ratio
// exceeds its limit or a count its bound.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "receivables/adjustments/ParkingSpaces.h"
#include "receivables/adjustments/frm停车应收帐款调整.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr double kTreesLimit = 6.0;
constexpr double kBatchLimit = 3.0;
constexpr int kRounds = 7;
constexpr int kMarkedLines = 1200;

qint64 statements(const std::function<void()>& run)
{
    const qint64 before = db().statementsSent();
    run();
    return db().statementsSent() - before;
}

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

bool report(const char* what, double load, double bare, double limit)
{
    const double ratio = load / std::max(bare, 0.001);
    std::printf("%-40s %9.1f ms  bare %9.1f ms  ratio %5.2f (limit %.1f)\n", what, load, bare, ratio, limit);
    return ratio <= limit;
}

bool reportCount(const char* what, qint64 count, qint64 bound)
{
    std::printf("%-40s %9lld statements (fewer than %lld)\n", what, static_cast<long long>(count),
                static_cast<long long>(bound + 1));
    return count <= bound;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bool ok = true;
    {
        Session session;
        ConnectionString cs;
        cs.set("Provider", "SQLite");
        cs.set("Data Source", dir.filePath("bench.db"));
        gConnectionString = cs.toString();
        Db::open(gConnectionString, 30, true);
        if (!OpenConnection()) return 2;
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
        const parking_adjust::TreeScope scope{"01", false, "2026-03-15"};
        const double treesBare = BestMilliseconds(kRounds, [&] {
            parking_adjust::RentedSpacesOfHouseholds(db(), scope);
            parking_adjust::OwnedSpacesOfHouseholds(db(), scope);
            parking_adjust::CarParksOfOffice(db(), scope.office);
            parking_adjust::RentedSpacesWithoutHousehold(db(), scope);
            parking_adjust::OwnedSpacesWithoutHousehold(db(), scope);
        });
        ok &= report("both trees (50 car parks)", trees, treesBare, kTreesLimit);
        ok &= reportCount("both trees", statements(fill), 5);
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
        for (int r = 1; r <= kMarkedLines; ++r) {
            w.MSFlexGrid1->setTextMatrix(r, 1, QStringLiteral("√"));
            ids << QString::number(w.MSFlexGrid1->rowData(r));
        }
        int day = 0;
        const auto apply = [&] {
            w.Text3->setText(QStringLiteral("2026/03/%1").arg(++day % 28 + 1, 2, 10, QLatin1Char('0')));
            w.Command1_Click();
        };
        const double dates = BestMilliseconds(kRounds, apply);
        const qint64 batchStatements = statements(apply);
        const QString bareUpdate = QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID IN (%1)").arg(ids.join(','));
        const double datesBare = BestMilliseconds(kRounds, [&] {
            QSqlQuery q(db().handle());
            q.prepare(bareUpdate);
            q.addBindValue(QStringLiteral("2026-03-%1").arg(++day % 28 + 1, 2, 10, QLatin1Char('0')));
            q.exec();
        });
        ok &= report("batch date (1,200 lines)", dates, datesBare, kBatchLimit);
        ok &= reportCount("batch date", batchStatements, kMarkedLines / 100 - 1);
        if (!quiet.shown().empty()) {
            std::printf("unexpected message: %s\n", qPrintable(quiet.texts().join('|')));
            ok = false;
        }
    }
    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
