// The adjustment screens' reads and writes against the same statements on the same rows sent bare
// through the engine's client library (the sqlite3 C API) into plain structs: a WYZJ of 600,000
// rows (10,000 households, five items, twelve months at their standards; every tenth household off
// its standard in one month) and one household with 5,000 rows of one item. Prints times, ratios
// and statements; exits 1 when a ratio or a statement count passes its limit.
#include "BareStatements.h"
#include "BenchTiming.h"
#include "BenchReport.h"
#include "EstateBenchData.h"
#include "data/receivables/ReceivableAdjustment.h"
#include "platform/Messages.h"
#include "receivables/adjustments/frm应收帐调整.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <functional>

using namespace data::receivables;

namespace {

constexpr int kRounds = 5;
constexpr qint64 kBigHousehold = 10001;

// Each household's receivables of the twelve months at its standards, which apply from 1999; the
// tenth households' first item is one yuan short in 200006.
void createData(Db& db)
{
    EstateBenchShape shape;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 101;   // 10,100 households: 10,001 holds the 5,000 rows
    shape.items = 5;
    shape.standardsPerHousehold = 5;
    shape.receivableMonths = 12;
    for (qint64 h = 10002; h <= 10100; ++h) shape.receivableMonthsOf[h] = 0;
    shape.receivableMonthsOf[kBigHousehold] = 0;
    GenerateEstateBenchData(db, shape);

    Transaction t(db);
    db.exec("UPDATE WYDJ SET StDate = '1999-01-01'");
    db.exec("UPDATE WYZJ SET ZJ_JE = (SELECT JE FROM WYDJ WHERE WYDJ.ZH_ID = WYZJ.ZH_ID AND WYDJ.DH = WYZJ.ZJ_LX)");
    db.exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE - 1 WHERE ZH_ID % 10 = 0 AND ZJ_CNY = '200006' AND ZJ_LX = '001'");
    const QString numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ";
    db.exec(numbers.arg(5000) + "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT "
                                + QString::number(kBigHousehold)
                                + ", '001', CAST(1600 + (i - 1) / 12 AS TEXT) || substr('0' || ((i - 1) % 12 + 1), -2), "
                                  "88.50 FROM n");
    t.commit();
}

std::vector<ReceivableState> statesOf(Db& db, const QString& where)
{
    std::vector<ReceivableState> states;
    for (const Row& r : db.query("SELECT " + ReceivableStateColumns("A") + " FROM WYZJ A WHERE " + where + " ORDER BY A.ZJ_ID"))
        states.push_back(ReceivableStateFromRow(r));
    return states;
}

QString idList(const std::vector<ReceivableState>& rows)
{
    QStringList ids;
    for (const ReceivableState& r : rows) ids << QString::number(r.id);
    return ids.join(u',');
}

// 显示单据's query written by hand and read bare into plain structs.
struct BareListRow {
    qint64 id = 0;
    QString month, number, amount, paidAt, capitals, method, nature, mark;
};
void prepareListBare(BareStatements& bare)
{
    bare.prepare("list",
                 "SELECT A.ZJ_ID, A.ZJ_CNY, A.ZJ_HM, A.ZJ_JE, A.ZJ_SKRQ, A.ZJ_DX, A.收款方式, F.FWXZ_XZ, A.ZJ_BZ, A.发票号码, "
                 "A.票据入库单编号, A.ZJ_JZRQ, A.ZJ_TZRQ, A.HBDJHM, A.凭证号码, A.FWXZ_DH, A.ZJ_TKRQ, A.ZJ_BDRQ, P.车库名, P.车位编号, "
                 "P.牌照号 FROM WYZJ A LEFT JOIN FWXZK F ON F.FWXZ_DH = A.FWXZ_DH "
                 "LEFT JOIN (SELECT D.登记ID, K.车库名, D.车位编号, D.牌照号 FROM 车位申请登记表 D "
                 "INNER JOIN 车库名 K ON K.管理处 = D.管理处 AND K.车库编号 = D.车库编号) P ON P.登记ID = A.DJ_ID "
                 "WHERE A.ZH_ID = ? AND A.ZJ_LX = ? ORDER BY COALESCE(A.ZJ_CNY, ''), COALESCE(A.ZJ_SKRQ, '') DESC, A.ZJ_ID");
}
size_t readListBare(BareStatements& bare, qint64 household)
{
    std::vector<BareListRow> rows;
    bare.run("list", {household, QStringLiteral("001")}, [&](const BareRow& r) {
        rows.push_back({r.integer(0), r.string(1), r.string(2), r.string(3), r.string(4), r.string(5), r.string(6),
                        r.string(7), r.string(8)});
    });
    return rows.size();
}

double bestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return BestMillisecondsAfter(kRounds, prepare, run);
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
    BareStatements bare(*db);
    prepareListBare(bare);
    bool ok = true;

    // (1) The household's 5,000 rows of one item listed, against its query read into structs.
    {
        frm应收帐调整 screen;
        screen.Combo6->setListIndex(0);
        screen.Combo3->setListIndex(0);
        const double list = bestMilliseconds([] {}, [&] { screen.显示单据(kBigHousehold); });
        const double listBare = bestMilliseconds([] {}, [&] { readListBare(bare, kBigHousehold); });
        ok &= ReportRatio("listing (5,000 rows)", list, listBare, 6);
        if (const size_t listed = readListBare(bare, kBigHousehold); listed != 5000) {
            std::printf("the bare listing read %zu rows, not 5000\n", listed);
            ok = false;
        }
        ok &= ReportStatements("listing", StatementsOf(*db, [&] { screen.显示单据(kBigHousehold); }), 3);
    }

    // (2) The amount batch over the household's 5,000 unpaid rows, then the date batch setting and
    // clearing their payment date, each against one bare update of the same ids.
    const QString big = "A.ZH_ID = " + QString::number(kBigHousehold);
    std::vector<ReceivableState> marked;
    int round = 0;
    auto reread = [&] { marked = statesOf(*db, big); };
    const double amounts = bestMilliseconds(reread, [&] {
        SetAmounts(*db, marked, Money::fromInteger(90 + ++round % 2), {});
    });
    const double amountsBare = bestMilliseconds(reread, [&] {
        bare.query("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ? WHERE ZJ_ID IN (" + idList(marked) + ")",
                   {QStringLiteral("91.00"), QStringLiteral("玖拾壹元整")});
    });
    ok &= ReportRatio("amount batch (5,000 rows)", amounts, amountsBare, 3);
    reread();
    ok &= ReportStatements("amount batch", StatementsOf(*db, [&] { SetAmounts(*db, marked, Money::fromInteger(92), {}); }),
                      marked.size() / 100);

    auto dates = [&] {
        SetPaymentDates(*db, marked, QStringLiteral("2024-05-03"), {});
        reread();
        SetPaymentDates(*db, marked, QString(), {});
    };
    const double dateBatch = bestMilliseconds(reread, dates);
    const double dateBare = bestMilliseconds(reread, [&] {
        bare.query("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-03' WHERE ZJ_ID IN (" + idList(marked) + ")");
        bare.query("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款人 = NULL, 收款方式 = NULL WHERE ZJ_ID IN (" + idList(marked) + ")");
    });
    ok &= ReportRatio("date batch set and clear (5,000 rows)", dateBatch, dateBare, 3);
    reread();
    ok &= ReportStatements("date batch set", StatementsOf(*db, [&] { SetPaymentDates(*db, marked, QStringLiteral("2024-05-03"), {}); }),
                      marked.size() / 100);
    reread();
    SetPaymentDates(*db, marked, QString(), {});

    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
