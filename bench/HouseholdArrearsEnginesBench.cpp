// The household arrears at a cut-off through the statistic the screen runs, against one bare
// GROUP BY of the same joins and conditions sent through the engine's own client library (the
// sqlite3 C API or libpq, prepared once) into plain structs: 10 estates of 3,000 households, two
// items over 36 months (2,160,000 receivables), two thirds paid. On SQLite (a copy of the database
// kept in the file named, generated there first when it is missing), or on PostgreSQL with
// "postgres <connection string>" of an empty database or one a run has filled. Exits 1 above kLimit.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "PeakMemory.h"
#include "platform/db/Schema.h"
#include "reports/arrears/ArrearsStatistics.h"
#include "shell/SchemaScripts.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double kLimit = 1.5;
constexpr int kRounds = 5;
const QDate kCutoff(2002, 6, 30);

struct BareHousehold {
    QString office, item;
    qint64 household = 0;
    Money b1, b2, b3, b4;
};

Money bareMoney(const BareRow& r, int column) { return r.isNull(column) ? Money() : Money::parse(r.string(column)).value_or(Money()); }

const QString kBareHouseholds = QStringLiteral(
    "SELECT b.管理处, w.ZJ_LX, w.ZH_ID, "
    "SUM(CASE WHEN w.ZJ_CNY < '200001' THEN w.ZJ_JE ELSE 0 END), "
    "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200001' AND '200012' THEN w.ZJ_JE ELSE 0 END), "
    "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200101' AND '200112' THEN w.ZJ_JE ELSE 0 END), "
    "SUM(CASE WHEN w.ZJ_CNY BETWEEN '200201' AND '200212' THEN w.ZJ_JE ELSE 0 END) "
    "FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
    "WHERE w.ZJ_CNY <= ? AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?) AND (w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= ?) "
    "AND (w.ZJ_BDRQ IS NULL OR w.ZJ_BDRQ < ?) AND w.ZJ_LX IN ('001', '002') "
    "GROUP BY b.管理处, w.ZJ_LX, w.ZH_ID");

std::vector<BareHousehold> bareHouseholds(BareStatements& bare)
{
    std::vector<BareHousehold> out;
    bare.run("households", {QStringLiteral("200206"), QStringLiteral("2002-07-01"), QStringLiteral("2002-07-01"),
                            QStringLiteral("2002-06-30")},
             [&](const BareRow& r) {
                 out.push_back({r.string(0), r.string(1), r.integer(2), bareMoney(r, 3), bareMoney(r, 4), bareMoney(r, 5),
                                bareMoney(r, 6)});
             });
    if (out.empty()) throw std::runtime_error("no households owe");
    return out;
}

void generate(Db& db)
{
    GenerateEstateBenchData(db, ArrearsBenchShape());
    Transaction t(db);
    // Two thirds paid, some before the cut-off and some after; one in 17 adjusted, one in 23 back-generated.
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = CASE WHEN ZJ_ID % 5 = 0 THEN '2002-09-15 10:00:00' ELSE '2001-03-15 10:00:00' END, "
            "票据入库单编号 = 'RK' WHERE ZJ_ID % 3 <> 0");
    db.exec("UPDATE WYZJ SET ZJ_TZRQ = '2002-03-01' WHERE ZJ_ID % 17 = 0");
    db.exec("UPDATE WYZJ SET ZJ_BDRQ = '2002-05-01' WHERE ZJ_ID % 23 = 0");
    db.exec("UPDATE WYZJ SET FWXZ_DH = '01'");
    t.commit();
    db.exec("ANALYZE");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const bool postgres = argc > 2 && qstrcmp(argv[1], "postgres") == 0;
    double generated = 0;
    std::unique_ptr<Db> db;
    if (postgres) {
        db = Db::open(QString::fromUtf8(argv[2]));
        upgradeSchema(*db, shellSchemaScripts());
        if (db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() == 0) generated = MillisecondsOf([&] { generate(*db); });
    } else {
        db = OpenCachedBenchCopy(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString(), dir.path(), generate, generated);
    }
    std::printf("household arrears on %s: %lld receivables, generated in %.0f ms\n", postgres ? "PostgreSQL" : "SQLite",
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), generated);

    reports::arrears::ArrearsSelection all{kCutoff, {}, {"001", "002"}};
    for (const Row& r : db->query("SELECT GYD_DH FROM 设置管理处")) all.officeCodes << r.text("GYD_DH");
    BareStatements bare(*db);
    bare.prepare("households", kBareHouseholds);

    BestTime ours, baseline;
    std::vector<reports::arrears::HouseholdArrearsRow> ourRows;
    std::vector<BareHousehold> bareRows;
    qint64 peak = 0;
    for (int i = 0; i < kRounds; ++i) {
        ourRows.clear();
        ResetPeakMemory();
        ours.time([&] { ourRows = reports::arrears::HouseholdArrears(*db, all); });
        peak = std::max(peak, PeakMemoryKb());
        baseline.time([&] { bareRows = bareHouseholds(bare); });
    }
    std::printf("peak memory of the statistic's run %lld kB\n", static_cast<long long>(peak));
    // Both sides sum the same rows: the same groups with the same bucket totals.
    reports::arrears::Buckets ourTotals, bareTotals;
    for (const auto& r : ourRows)
        for (size_t b = 0; b < 4; ++b) ourTotals[b] += r.buckets[b];
    for (const BareHousehold& r : bareRows)
        for (size_t b = 0; const Money& m : {r.b1, r.b2, r.b3, r.b4}) bareTotals[b++] += m;
    std::printf("rows: ours %zu, bare %zu; totals: ours %s, bare %s\n", ourRows.size(), bareRows.size(),
                qPrintable(reports::arrears::BucketsTotal(ourTotals).format(2)),
                qPrintable(reports::arrears::BucketsTotal(bareTotals).format(2)));
    const bool same = ourRows.size() == bareRows.size() && ourTotals == bareTotals;
    if (!same) std::printf("household arrears: the statistic and the bare GROUP BY disagree\n");
    const bool ok = ReportRatio("household arrears", ours.ms, baseline.ms, kLimit) && same;
    return ok ? 0 : 1;
}
