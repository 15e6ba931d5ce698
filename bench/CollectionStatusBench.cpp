// The collection status, the assessment and the refund listing against the same aggregations sent
// bare through the engine's client library: 20 offices of 1,500 households (30,000), 36 months of
// 3 items (3,240,000 receivables), 85 % paid (a tenth of them ahead), 2 % refunded, some settled;
// 12 departments, one of them with five offices. Best of five, times (1) the collection status of
// an office for "全年", (2) both assessment tabs for the five offices' department, (3) a year's
// refund listing of an office, each against one bare GROUP BY (or select) per statement, its sums
// in ten-thousandths read into Money. Prints times, ratios and statements; exits 1 when a ratio
// exceeds kLimit or a run sends more statements than its fixed few. On SQLite, and on PostgreSQL
// too when TESMARO_BENCH_PG holds a connection string to a server (a database of its own is made
// and dropped). A first argument names the file the generated SQLite database is kept in between
// runs; each run works on a copy.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "CollectionStatusBenchData.h"
#include "EstateBenchData.h"
#include "platform/Money.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "reports/collection_status/AssessmentData.h"
#include "reports/collection_status/CollectionStatusData.h"
#include "reports/collection_status/RefundListingData.h"
#include "shell/SchemaScripts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

using namespace reports;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;

const QString kOfficeRows = QStringLiteral(" FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID JOIN 业主表 h ON h.S_ID = r.S_ID "
                                           "JOIN WYZJ w ON w.ZH_ID = h.ZH_ID ");

// A grouped row of a bare statement: its key columns' texts and its sums.
struct BareSums {
    QString key;
    std::vector<Money> sums;
};

// Sums of an amount in ten-thousandths, exact whatever the column's storage.
QString rawSum(const QString& amount) { return "SUM(CAST(ROUND((" + amount + ") * 10000) AS BIGINT))"; }

// The bare statement read whole: `keys` columns as text, the `sums` after them as money sums.
qint64 bareSums(BareStatements& bare, const QString& sql, const QVariantList& params, int keys, int sums)
{
    std::vector<BareSums> rows;
    bare.query(sql, params, [&](const BareRow& r) {
        BareSums& row = rows.emplace_back();
        for (int k = 0; k < keys; ++k) row.key += r.string(k) + u'|';
        row.sums.reserve(size_t(sums));
        for (int c = keys; c < keys + sums; ++c) row.sums.push_back(Money::fromRaw(r.integer(c)));
    });
    if (rows.empty()) throw std::runtime_error("bare statement found nothing");
    return qint64(rows.size());
}

bool runBench(Db& db, const char* engine)
{
    std::printf("%s: %lld receivables, %lld households\n", engine,
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()),
                static_cast<long long>(db.scalar("SELECT COUNT(*) FROM 业主表").toLongLong()));
    bool ok = true;
    const QStringList items{"001", "002", "003"};
    BareStatements bare(db);

    CollectionStatusQuery status;
    for (const Row& r : db.query("SELECT L_ID FROM 楼表 WHERE 管理处 = '01' ORDER BY L_ID")) status.buildings << r.text("L_ID");
    status.items = items;
    status.year = "2001";
    status.period = 2;
    std::printf("status statement: SELECT households; SELECT ZH_ID, ZJ_CNY, due, collected, paid rows, latest GROUP BY ZH_ID, ZJ_CNY\n");
    const auto statusBare = [&] {
        QVariantList params;
        for (const QString& b : status.buildings) params << b.toLongLong();
        params << "200101" << "200112";
        for (const QString& i : items) params << i;
        bareSums(bare, "SELECT w.ZH_ID, w.ZJ_CNY, " + rawSum("w.ZJ_JE") + ", " +
                           rawSum("CASE WHEN w.ZJ_SKRQ IS NOT NULL THEN w.ZJ_JE END") + kOfficeRows +
                           "WHERE r.L_ID IN (" + QStringList(status.buildings.size(), "?").join(",") +
                           ") AND w.ZJ_CNY BETWEEN ? AND ? AND w.ZJ_LX IN (?, ?, ?) GROUP BY w.ZH_ID, w.ZJ_CNY",
                 params, 2, 2);
    };
    size_t statusRows = 0;
    ok &= ReportRatio("collection status of an office, 全年",
                      BestMilliseconds(kRounds, [&] { statusRows = CollectionStatus(ReadCollectionStatus(db, status), status).rows.size(); }),
                      BestMilliseconds(kRounds, statusBare), kLimit);
    ok &= ReportStatements("collection status", StatementsOf(db, [&] { ReadCollectionStatus(db, status); }), 3);

    const AssessmentQuery assessment{"D01", items, {}, "2002", 12};
    const QString department = " JOIN 设置管理处 o ON o.GYD_DH = b.管理处 WHERE o.对应部门代号 = ? AND w.ZJ_LX IN (?, ?, ?) ";
    const auto assessmentBare = [&] {
        const QVariantList dept{"D01", "001", "002", "003"};
        bareSums(bare, "SELECT w.ZJ_LX, CASE WHEN w.ZJ_CNY < '200201' THEN 2 WHEN w.ZJ_CNY <= '200212' THEN 3 ELSE 5 END, " +
                           rawSum("w.ZJ_JE") + kOfficeRows + department +
                           "AND w.ZJ_SKRQ >= '2002-01-01' AND w.ZJ_SKRQ < '2003-01-01' GROUP BY 1, 2",
                 dept, 2, 1);
        bareSums(bare, "SELECT CASE WHEN w.ZJ_SKRQ < '2002-01-01' THEN 0 ELSE CAST(substr(w.ZJ_SKRQ, 6, 2) AS INTEGER) END, w.ZJ_CNY, " +
                           rawSum("w.ZJ_JE") + kOfficeRows + department +
                           "AND w.ZJ_SKRQ < '2003-01-01' AND w.ZJ_CNY >= '200201' GROUP BY 1, 2",
                 dept, 2, 1);
    };
    const auto assessmentRun = [&] {
        ActualCollections(ReadActualCollections(db, assessment), {{"001", "项目1"}, {"002", "项目2"}, {"003", "项目3"}});
        AdvanceCollections(ReadAdvanceCollections(db, assessment), "2002", 12, 12);
    };
    ok &= ReportRatio("both assessment tabs, department of five",
                      BestMilliseconds(kRounds, assessmentRun), BestMilliseconds(kRounds, assessmentBare), kLimit);
    ok &= ReportStatements("both assessment tabs", StatementsOf(db, assessmentRun), 4);

    const RefundListingQuery refunds{"01", {}, QDate(2002, 1, 1), QDate(2002, 12, 31)};
    size_t refundRows = 0;
    const auto refundsBare = [&] {
        bareSums(bare, "SELECT w.ZJ_ID, " + rawSum("w.ZJ_JE") + kOfficeRows +
                           "WHERE b.管理处 = ? AND w.ZJ_TKRQ >= ? AND w.ZJ_TKRQ < ? GROUP BY w.ZJ_ID",
                 {"01", "2002-01-01", "2003-01-01"}, 1, 1);
    };
    ok &= ReportRatio("a year's refunds of an office",
                      BestMilliseconds(kRounds, [&] { refundRows = RefundListing(ReadRefundListing(db, refunds), {}).size(); }),
                      BestMilliseconds(kRounds, refundsBare), kLimit);
    ok &= ReportStatements("refund listing", StatementsOf(db, [&] { ReadRefundListing(db, refunds); }), 2);
    std::printf("status rows %zu, refund rows %zu\n", statusRows, refundRows);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    double generatedMs = 0;
    bool ok = true;
    {
        std::unique_ptr<Db> db = OpenCachedBenchCopy(args.size() > 1 ? args[1] : QString(), dir.path(),
                                                     collection_status_bench::Generate, generatedMs);
        std::printf("generated in %.0f ms\n", generatedMs);
        ok &= runBench(*db, "SQLite");
    }
    const QString server = qEnvironmentVariable("TESMARO_BENCH_PG");
    if (!server.isEmpty()) {
        const QString name = QStringLiteral("tesmaro_status_bench_%1").arg(QCoreApplication::applicationPid());
        auto admin = Db::open(server);
        admin->exec("CREATE DATABASE " + name);
        {
            ConnectionString cs = ConnectionString::parse(server);
            cs.set("Initial Catalog", name);
            auto db = Db::open(cs.toString(), 30);
            upgradeSchema(*db, shellSchemaScripts());
            collection_status_bench::Generate(*db);
            ok &= runBench(*db, "PostgreSQL");
        }
        admin->exec("DROP DATABASE " + name);
    }
    return ok ? 0 : 1;
}
