// The collection summaries against the same statements written out by hand and sent bare through
// the engine's client library (each prepared once), read into plain structs: one office of 100
// buildings and 3,000 households, five items over 24 months (360,000 receivables), a third of them
// paid, some of them ahead. Times the arrears at a cut-off (cut-off-month mode) and the
// prepayments against one bare GROUP BY household and item with COUNT and SUM over the same
// conditions, the analysis of a year per household against one bare GROUP BY household with the
// four CASE sums, and a line's detail against its bare SELECT. Prints times, ratios and
// statements; exits 1 when a ratio exceeds kLimit or a run sends more than a few statements.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "reports/summaries/ArrearsData.h"
#include "reports/summaries/CollectionAnalysis.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

using namespace reports;

namespace {

constexpr double kLimit = 3.0;
constexpr int kRounds = 5;
constexpr qint64 kStatements = 5;

// One placeholder per value, so marks(3) gives "?, ?, ?" and marks(0) an empty string. The values
// themselves are bound when the statement runs, so its text depends on list sizes alone.
QString marks(size_t n)
{
    QStringList m;
    for (size_t i = 0; i < n; ++i) m << QStringLiteral("?");
    return m.join(", ");
}

// Inner joins from building down to receivable, so a receivable without a matching household drops
// out. The conditions below rely on the aliases b, s, o and w, and the blanks at both ends let it
// be concatenated directly.
const QString kJoin = QStringLiteral(" FROM 楼表 b JOIN 室表 s ON s.L_ID = b.L_ID JOIN 业主表 o ON o.S_ID = s.S_ID "
                                     "JOIN WYZJ w ON w.ZH_ID = o.ZH_ID ");

// A SUM of the engine's REAL amounts, rounded to ten-thousandths.

struct BareLine {
    qint64 household;
    QString item;
    qint64 count;
    Money sum;
};

// Placeholders come in a fixed order: those of `where`, then the buildings, then the items.
// bareGroups binds in that order, so both must get lists of the same sizes.
void prepareGroups(BareStatements& bare, const std::string& name, const QString& where, const std::vector<qint64>& buildings,
                   const QStringList& items)
{
    bare.prepare(name, "SELECT w.ZH_ID, w.ZJ_LX, COUNT(*), SUM(w.ZJ_JE)" + kJoin + "WHERE " + where + " AND b.L_ID IN (" +
                           marks(buildings.size()) + ") AND w.ZJ_LX IN (" + marks(size_t(items.size())) + ") GROUP BY w.ZH_ID, w.ZJ_LX");
}

// `params` is taken by value because the buildings and items are appended to the caller's fixed
// values. An empty result throws, so a condition that matches nothing can't pass as a very fast
// bare run.
std::vector<BareLine> bareGroups(BareStatements& bare, const std::string& name, QVariantList params,
                                 const std::vector<qint64>& buildings, const QStringList& items)
{
    for (qint64 b : buildings) params << b;
    for (const QString& i : items) params << i;
    std::vector<BareLine> out;
    bare.run(name, params, [&](const BareRow& r) { out.push_back({r.integer(0), r.string(1), r.integer(2), r.money(3)}); });
    if (out.empty()) throw std::runtime_error("no groups");
    return out;
}

// The sums follow the order of the four CASE columns of the "analysis" statement, which is read by
// position.
struct BarePayer {
    qint64 household;
    Money before, year, after, ahead;
};

struct BareMonth {
    QString month;
    Money amount;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    auto db = OpenBenchDatabase(dir.path());
    EstateBenchShape shape;
    shape.offices = 1;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 30;
    shape.items = 5;
    shape.receivableMonths = 24;
    GenerateEstateBenchData(*db, shape);
    // Pays all receivables of the households whose ZH_ID divides by 3 on one day before the 30
    // June cut-off. Their months after 200006 thus become payments ahead for the prepayment run.
    db->exec("UPDATE WYZJ SET ZJ_SKRQ = '2000-06-15 10:00:00', 发票号码 = 'F' WHERE ZH_ID % 3 = 0");
    db->exec("UPDATE WYZJ SET FWXZ_DH = '01'");
    // Runs after the updates, so the planner's statistics describe the data as it will be queried.
    db->exec("ANALYZE");
    const QString office = db->scalar("SELECT MIN(管理处) FROM 楼表").toString();
    std::vector<qint64> buildings;
    for (const Row& r : db->query("SELECT L_ID FROM 楼表 WHERE 管理处 = ?", {office})) buildings.push_back(r.value(0).toLongLong());
    QStringList items;
    for (const Row& r : db->query("SELECT DH FROM SETUPSFXM")) items << r.text("DH");
    std::printf("buildings %zu, households %lld, receivables %lld, items %lld\n", buildings.size(),
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM 业主表").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), static_cast<long long>(items.size()));

    ArrearsSelection arrears;
    arrears.officeCode = office;
    arrears.statMonth = "200112";
    arrears.cutoff = QDate(2000, 6, 30);
    arrears.buildingIds = buildings;
    arrears.itemCodes = items;
    // Month and settlement date are compared as yyyymm text: a ZJ_JZRQ of 2001-03-15 becomes
    // 200103, so month 200102 still counts and 200103 no longer does. A payment made after the
    // cut-off leaves the receivable in arrears.
    const QString arrearsWhere = "b.管理处 = ? AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?) AND w.ZJ_CNY <= ? AND "
                                 "(w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < substr(w.ZJ_JZRQ,1,4)||substr(w.ZJ_JZRQ,6,2))";
    // Payment dates may carry a time of day, so the 30 June cut-off is expressed as the first day
    // after it; compared with "2000-06-30", a payment at 10:00 that day would sort as later. The
    // office stands first, which the detail below relies on.
    const QVariantList arrearsParams{office, "2000-07-01", "200112"};

    PrepaymentSelection prepaid;
    prepaid.statMonth = "200006";
    prepaid.cutoff = QDate(2000, 6, 30);
    prepaid.buildingIds = buildings;
    prepaid.itemCodes = items;
    const QString settled = "substr(w.ZJ_JZRQ,1,4)||substr(w.ZJ_JZRQ,6,2)";
    // Paid by the cut-off, and one of three cases: a later month that is not both settled and
    // already refunded; a settled month up to 200006 with ZJ_TZRQ set and no refund; or a refund
    // after the cut-off. Paid on 2000-06-15 with no other dates, month 200009 qualifies by the
    // first case, while 200005 meets none.
    const QString prepaidWhere = "w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ < ? AND ((w.ZJ_CNY > ? AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < " +
                                 settled + " OR w.ZJ_TKRQ IS NULL OR w.ZJ_TKRQ >= ?)) OR (w.ZJ_CNY <= ? AND w.ZJ_JZRQ IS NOT NULL AND "
                                 "w.ZJ_CNY >= " + settled + " AND w.ZJ_TZRQ IS NOT NULL AND w.ZJ_TKRQ IS NULL) OR w.ZJ_TKRQ >= ?)";
    const QVariantList prepaidParams{"2000-07-01", "200006", "2000-07-01", "200006", "2000-07-01"};

    AnalysisSelection analysis;
    analysis.buildingIds = buildings;
    analysis.itemCodes = items;
    analysis.receiptOnly = false;
    analysis.from = QDate(2000, 1, 1);
    analysis.to = QDate(2000, 12, 31);
    // Preparing here, outside the timed lambdas, keeps that cost out of the bare times.
    BareStatements bare(*db);
    prepareGroups(bare, "arrears", arrearsWhere, buildings, items);
    prepareGroups(bare, "prepaid", prepaidWhere, buildings, items);
    // ELSE 0 makes a band without receivables sum to zero instead of NULL.
    bare.prepare("analysis", "SELECT o.ZH_ID, SUM(CASE WHEN w.ZJ_CNY < ? THEN w.ZJ_JE ELSE 0 END), "
                             "SUM(CASE WHEN w.ZJ_CNY >= ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END), "
                             "SUM(CASE WHEN w.ZJ_CNY > ? AND w.ZJ_CNY <= ? THEN w.ZJ_JE ELSE 0 END), "
                             "SUM(CASE WHEN w.ZJ_CNY > ? THEN w.ZJ_JE ELSE 0 END)" + kJoin +
                                 "WHERE w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND s.L_ID IN (" + marks(buildings.size()) +
                                 ") AND w.ZJ_LX IN (" + marks(size_t(items.size())) + ") GROUP BY o.ZH_ID");
    const auto analysisBare = [&] {
        // Six month bounds for the CASE columns, then the payment range with an exclusive end. The
        // third band asks for months above 200012 and up to 200012, so `after` is zero here and
        // later months fall into `ahead`.
        QVariantList params{"200001", "200001", "200012", "200012", "200012", "200012", "2000-01-01", "2001-01-01"};
        for (qint64 b : buildings) params << b;
        for (const QString& i : items) params << i;
        std::vector<BarePayer> payers;
        bare.run("analysis", params, [&](const BareRow& r) {
            payers.push_back({r.integer(0), r.money(1), r.money(2), r.money(3), r.money(4)});
        });
        if (payers.empty()) throw std::runtime_error("no payers");
    };

    bool ok = true;
    SummaryResult lines;
    // `&=` does not short-circuit, so a failed ratio still lets the remaining comparisons run and
    // print. `lines` keeps the last round's result for the detail below.
    ok &= ReportRatio("arrears at a cut-off", BestMilliseconds(kRounds, [&] { lines = ArrearsRows(*db, arrears); }),
                      BestMilliseconds(kRounds, [&] { bareGroups(bare, "arrears", arrearsParams, buildings, items); }), kLimit);
    // Statements are counted in a separate run, outside the timing.
    ok &= ReportStatements("arrears at a cut-off", StatementsOf(*db, [&] { ArrearsRows(*db, arrears); }), kStatements);
    ok &= ReportRatio("prepayments at a cut-off", BestMilliseconds(kRounds, [&] { PrepaymentRows(*db, prepaid); }),
                      BestMilliseconds(kRounds, [&] { bareGroups(bare, "prepaid", prepaidParams, buildings, items); }), kLimit);
    ok &= ReportStatements("prepayments at a cut-off", StatementsOf(*db, [&] { PrepaymentRows(*db, prepaid); }), kStatements);
    ok &= ReportRatio("analysis of a year per household", BestMilliseconds(kRounds, [&] { CollectionAnalysisRows(*db, analysis); }),
                      BestMilliseconds(kRounds, analysisBare), kLimit);
    ok &= ReportStatements("analysis of a year", StatementsOf(*db, [&] { CollectionAnalysisRows(*db, analysis); }), kStatements);

    // Takes a line from the middle of the arrears result; at() throws if that result is empty.
    const ArrearsLine& line = lines.lines.at(lines.lines.size() / 2);
    const LineKey key{line.householdId, line.itemCode};
    // A line's detail is one small read a click sends once: prepared with it, as the program must.
    const QString detailSql = "SELECT w.ZJ_CNY, w.ZJ_JE" + kJoin + "WHERE o.ZH_ID = ? AND w.ZJ_LX = ? AND "
                              "(w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?) AND w.ZJ_CNY <= ? AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < " +
                              settled + ") ORDER BY w.ZJ_CNY";
    // Uses query() on the SQL text, not a statement prepared beforehand, so each round includes
    // the preparation.
    const auto detailBare = [&] {
        QVariantList params{key.householdId, key.itemCode};
        // Drops the office, which the detail's condition doesn't use, leaving "2000-07-01" and
        // "200112" for the two placeholders after household and item.
        params += arrearsParams.mid(1);
        std::vector<BareMonth> months;
        bare.query(detailSql, params, [&](const BareRow& r) { months.push_back({r.string(0), r.money(1)}); });
        if (months.empty()) throw std::runtime_error("no detail");
    };
    ok &= ReportRatio("a line's detail", BestMilliseconds(kRounds, [&] { ArrearsDetailRows(*db, arrears, key); }),
                      BestMilliseconds(kRounds, detailBare), kLimit);
    ok &= ReportStatements("a line's detail", StatementsOf(*db, [&] { ArrearsDetailRows(*db, arrears, key); }), kStatements);
    std::printf("arrears lines %zu\n", lines.lines.size());
    return ok ? 0 : 1;
}
