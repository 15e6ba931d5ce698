// The adjustment screens' reads and writes against bare Db statements on the same rows: a WYZJ of
// 600,000 rows (10,000 households, five items, twelve months at their standards; every tenth
// household off its standard in one month), one household with 5,000 rows of one item and a
// parking registration with 1,200 lines. Prints times, ratios and statements; exits 1 when a
// ratio or a statement count passes its limit.
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "data/receivables/ReceivableAdjustment.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace data::receivables;

namespace {

constexpr int kRounds = 5;
constexpr qint64 kBigHousehold = 10001;
constexpr qint64 kRegistration = 77;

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
    db.exec(numbers.arg(1200) + "INSERT INTO WYZJ (ZH_ID, DJ_ID, ZJ_LX, ZJ_CNY, ZJ_JE) SELECT 0, "
                                + QString::number(kRegistration)
                                + ", '001', CAST(1800 + (i - 1) / 12 AS TEXT) || substr('0' || ((i - 1) % 12 + 1), -2), "
                                  "150 FROM n");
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
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    createData(*db);
    bool ok = true;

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

    // (5) The parking batch date over a registration's 1,200 lines.
    const QString registration = "A.DJ_ID = " + QString::number(kRegistration);
    std::vector<ReceivableState> lines;
    auto rereadLines = [&] { lines = statesOf(*db, registration); };
    const BatchRules parking{std::nullopt, true};
    const double parkingDates = bestMilliseconds(rereadLines, [&] {
        SetPaymentDates(*db, lines, QStringLiteral("2024-05-0") + QString::number(1 + round++ % 9), parking);
    });
    const double parkingBare = bestMilliseconds(rereadLines, [&] {
        db->exec("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID IN (" + idList(lines) + ")", {QStringLiteral("2024-05-03")});
    });
    ok &= report("parking date batch (1,200 lines)", parkingDates, parkingBare, 3);
    rereadLines();
    ok &= reportCount("parking date batch",
                      statements(*db, [&] { SetPaymentDates(*db, lines, QStringLiteral("2024-06-01"), parking); }),
                      lines.size() / 100);

    std::printf(ok ? "ok\n" : "FAILED\n");
    return ok ? 0 : 1;
}
