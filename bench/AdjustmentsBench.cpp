// The adjustment screens' reads and writes against bare Db statements on the same rows: a WYZJ of
// 600,000 rows (10,000 households, five items, twelve months at their standards; every tenth
// household off its standard in one month) and one household with 5,000 rows of one item. Prints times, ratios and statements; exits 1 when a
// ratio or a statement count passes its limit.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "data/receivables/ReceivableAdjustment.h"
#include "platform/Messages.h"
#include "platform/db/ConnectionString.h"
#include "receivables/adjustments/frm应收帐调整.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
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

// 显示单据's query read bare into plain structs.
struct BareListRow {
    qint64 id = 0;
    QString month, number, amount, paidAt, capitals, method, nature, mark;
};
size_t readListBare(Db& db, qint64 household)
{
    ResultReader r = db.read(
        "SELECT A.ZJ_ID, A.ZJ_CNY, A.ZJ_HM, A.ZJ_JE, A.ZJ_SKRQ, A.ZJ_DX, A.收款方式, F.FWXZ_XZ, A.ZJ_BZ, A.发票号码, "
        "A.票据入库单编号, A.ZJ_JZRQ, A.ZJ_TZRQ, A.HBDJHM, A.凭证号码, A.FWXZ_DH, A.ZJ_TKRQ, A.ZJ_BDRQ, P.车库名, P.车位编号, "
        "P.牌照号 FROM WYZJ A LEFT JOIN FWXZK F ON F.FWXZ_DH = A.FWXZ_DH "
        "LEFT JOIN (SELECT D.登记ID, K.车库名, D.车位编号, D.牌照号 FROM 车位申请登记表 D "
        "INNER JOIN 车库名 K ON K.管理处 = D.管理处 AND K.车库编号 = D.车库编号) P ON P.登记ID = A.DJ_ID "
        "WHERE A.ZH_ID = ? AND A.ZJ_LX = ? ORDER BY COALESCE(A.ZJ_CNY, ''), COALESCE(A.ZJ_SKRQ, '') DESC, A.ZJ_ID",
        {household, QStringLiteral("001")});
    std::vector<BareListRow> rows;
    while (r.next())
        rows.push_back({r.value(0).toLongLong(), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6),
                        r.text(7), r.text(8)});
    return rows.size();
}

// The best of the rounds, each after its untimed preparation.
double bestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRounds; ++i) {
        prepare();
        best = std::min(best, BestMilliseconds(1, run));
    }
    return best;
}

qint64 statements(Db& db, const std::function<void()>& run)
{
    const qint64 before = db.statementsSent();
    run();
    return db.statementsSent() - before;
}

bool report(const char* what, double ours, double bare, double limit)
{
    const double ratio = ours / std::max(bare, 0.001);
    std::printf("%-40s %9.1f ms  bare %9.1f ms  ratio %5.2f (limit %.1f)\n", what, ours, bare, ratio, limit);
    return ratio <= limit;
}

bool reportCount(const char* what, qint64 count, qint64 limit)
{
    std::printf("%-40s %9lld statements (limit below %lld)\n", what, static_cast<long long>(count),
                static_cast<long long>(limit));
    return count < limit;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Session session;
    ConnectionString cs;
    cs.set("Provider", "SQLite");
    cs.set("Data Source", dir.filePath("bench.db"));
    gConnectionString = cs.toString();
    Db::open(gConnectionString, 30, true);
    if (!OpenConnection()) return 2;
    Db* const db = &::db();
    createData(*db);
    currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    bool ok = true;

    // (1) The household's 5,000 rows of one item listed, against its query read into structs.
    {
        frm应收帐调整 screen;
        screen.Combo6->setListIndex(0);
        screen.Combo3->setListIndex(0);
        const double list = bestMilliseconds([] {}, [&] { screen.显示单据(kBigHousehold); });
        const double bare = bestMilliseconds([] {}, [&] { readListBare(*db, kBigHousehold); });
        ok &= report("listing (5,000 rows)", list, bare, 6);
        ok &= reportCount("listing", statements(*db, [&] { screen.显示单据(kBigHousehold); }), 3);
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
        db->exec("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = ? WHERE ZJ_ID IN (" + idList(marked) + ")",
                 {QStringLiteral("91.00"), QStringLiteral("玖拾壹元整")});
    });
    ok &= report("amount batch (5,000 rows)", amounts, amountsBare, 3);
    reread();
    ok &= reportCount("amount batch", statements(*db, [&] { SetAmounts(*db, marked, Money::fromInteger(92), {}); }),
                      marked.size() / 100);

    auto dates = [&] {
        SetPaymentDates(*db, marked, QStringLiteral("2024-05-03"), {});
        reread();
        SetPaymentDates(*db, marked, QString(), {});
    };
    const double dateBatch = bestMilliseconds(reread, dates);
    const double dateBare = bestMilliseconds(reread, [&] {
        db->exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-05-03' WHERE ZJ_ID IN (" + idList(marked) + ")");
        db->exec("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款人 = NULL, 收款方式 = NULL WHERE ZJ_ID IN (" + idList(marked) + ")");
    });
    ok &= report("date batch set and clear (5,000 rows)", dateBatch, dateBare, 3);
    reread();
    ok &= reportCount("date batch set", statements(*db, [&] { SetPaymentDates(*db, marked, QStringLiteral("2024-05-03"), {}); }),
                      marked.size() / 100);
    reread();
    SetPaymentDates(*db, marked, QString(), {});

    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
