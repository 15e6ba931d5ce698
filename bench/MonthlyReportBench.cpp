// The monthly report's three tabs against one bare GROUP BY over the same selection by charge
// month and the five date months, summing ZJ_JE into Money, plus the opening sums, on 20 estates
// of 100 buildings, 30,000 households × 36 months × 3 items (3,240,000 lines paid, prepaid,
// refunded, settled and adjusted, back-dated), 30,000 opening balances with 20,000 receipts. One
// building of the first estate holds 300 rooms. Runs: the estate tab over all estates for 36
// months, the building tab over the 100 buildings of one estate, the unit tab over the 300-room
// building. Best of five on SQLite; prints times, ratios and statements, and exits 1 when a ratio
// exceeds kLimit or a run's statements grow with the months or the rows selected.
#include "BenchMonths.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "reports/frame/ReportSql.h"
#include "reports/monthly/MonthlyGrid.h"
#include "reports/monthly/MonthlyReportData.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>

using namespace reports::monthly;

namespace {

constexpr int kRounds = 5;
constexpr double kLimit = 3.0;

void generateMonthlyBench(Db& db)
{
    EstateBenchShape shape;
    shape.offices = 20;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 15;
    shape.items = 3;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    // The rooms of the first estate's first 20 buildings gathered into its first: 300 rooms.
    const QString first = "(SELECT MIN(GYD_DH) FROM 设置管理处)";
    db.exec("UPDATE 室表 SET L_ID = (SELECT MIN(L_ID) FROM 楼表 WHERE 管理处 = " + first + ") WHERE L_ID IN "
            "(SELECT L_ID FROM 楼表 WHERE 管理处 = " + first + " ORDER BY L_ID LIMIT 20)");
    const QString v = "(o.ZH_ID + m.k + x.i)";
    db.exec("WITH RECURSIVE m(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM m WHERE k < 35), "
            "x(i, code) AS (SELECT 1, '001' UNION ALL SELECT 2, '002' UNION ALL SELECT 3, '003') "
            "INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, 收入, FWXZ_DH, ZJ_SKRQ, ZJ_TKRQ, ZJ_JZRQ, ZJ_TZRQ, ZJ_BDRQ) "
            "SELECT o.ZH_ID, x.code, " + BenchMonthSql("m.k") + ", 40 + (o.ZH_ID % 50) * 0.5 + x.i, 40, '01', "
            "CASE WHEN " + v + " % 6 IN (0, 1, 2) THEN " + BenchDateSql("m.k", "15") + " WHEN " + v + " % 6 = 3 AND m.k > 1 THEN " +
            BenchDateSql("m.k - 2", "20") + " WHEN " + v + " % 6 = 4 AND m.k < 30 THEN " + BenchDateSql("m.k + 3", "08") + " END, "
            "CASE WHEN " + v + " % 29 = 0 AND " + v + " % 6 = 3 THEN " + BenchDateSql("m.k - 1", "03") + " END, "
            "CASE WHEN o.ZH_ID % 89 = 0 AND m.k >= 26 THEN " + BenchDateSql("26", "28") + " END, "
            "CASE WHEN o.ZH_ID % 89 = 0 AND m.k >= 26 THEN " + BenchDateSql("27", "02") + " END, "
            "CASE WHEN " + v + " % 37 = 0 THEN " + BenchDateSql("m.k + 2", "05") + " END "
            "FROM 业主表 o CROSS JOIN m CROSS JOIN x");
    db.exec("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH) SELECT ZH_ID, '001', 300 + ZH_ID % 7, '01' FROM 业主表");
    db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) SELECT QC_ID, 40, " + BenchDateSql("QC_ID % 40", "10") +
            " FROM WYZQ WHERE QC_ID % 3 <> 0 ORDER BY QC_ID LIMIT 20000");
    t.commit();
    db.exec("ANALYZE");
}

// The bare baseline: the selection's lines grouped by charge month and date months, summed into
// Money, and the opening total and receipts by month, each one statement.
qint64 bareMonthly(Db& db, const MonthlySelection& s)
{
    QString place;
    QVariantList params = {"001", "002", "003", "01"};
    QString join = " JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID";
    QStringList marks;
    for (qint64 id : s.ids) {
        marks << "?";
        params << id;
    }
    for (const QString& code : s.estateCodes) {
        marks << "?";
        params << code;
    }
    if (s.place == MonthlyPlace::Estates) {
        join += " JOIN 楼表 b ON b.L_ID = s.L_ID";
        place = " AND b.管理处 IN (" + marks.join(",") + ")";
    } else {
        place = (s.place == MonthlyPlace::Rooms ? " AND s.S_ID IN (" : " AND s.L_ID IN (") + marks.join(",") + ")";
    }
    const QString keys = "w.ZJ_CNY, substr(w.ZJ_SKRQ,1,7), substr(w.ZJ_JZRQ,1,7), substr(w.ZJ_TZRQ,1,7), "
                         "substr(w.ZJ_TKRQ,1,7), substr(w.ZJ_BDRQ,1,7)";
    qint64 groups = 0;
    Money total;
    ResultReader r = db.read("SELECT " + keys + ", " + reports::MoneySumSql("w.ZJ_JE") + " FROM WYZJ w" + join +
                                 " WHERE w.ZJ_LX IN (?,?,?) AND w.FWXZ_DH IN (?)" + place + " GROUP BY " + keys,
                             params);
    while (r.next()) {
        total += reports::MoneyFromSum(r.value(6));
        ++groups;
    }
    QString openingJoin = join;
    openingJoin.replace("w.ZH_ID", "q.ZH_ID");
    QVariantList openingParams = params;
    openingParams.removeAt(2);
    openingParams.removeAt(1);
    total += reports::MoneyFromSum(db.scalar("SELECT " + reports::MoneySumSql("q.QC_yszj") + " FROM WYZQ q" + openingJoin +
                                                 " WHERE q.QC_LX IN (?) AND q.FWXZ_DH IN (?)" + place,
                                             openingParams));
    ResultReader receipts = db.read("SELECT substr(z.SZ_szrq,1,7), " + reports::MoneySumSql("z.SZ_Je") + " FROM WYZQ q" +
                                        openingJoin + " JOIN WYSZ z ON z.QC_ID = q.QC_ID WHERE q.QC_LX IN (?) AND q.FWXZ_DH IN (?)" +
                                        place + " GROUP BY substr(z.SZ_szrq,1,7)",
                                    openingParams);
    while (receipts.next()) total += reports::MoneyFromSum(receipts.value(1));
    return groups;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    double generatedMs = 0;
    std::unique_ptr<Db> db = OpenCachedBenchCopy(args.size() > 1 ? args[1] : QString(), dir.path(), generateMonthlyBench, generatedMs);
    std::printf("monthly report: %lld lines, %lld opening balances, generated in %.0f ms (machine shared: times are pessimistic)\n",
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()),
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZQ").toLongLong()), generatedMs);

    MonthlySelection estates;
    estates.place = MonthlyPlace::Estates;
    for (const Row& r : db->query("SELECT GYD_DH FROM 设置管理处 ORDER BY GYD_DH")) estates.estateCodes << r.text(0);
    // The opening balances are of item 001; the lines of all three.
    estates.itemCodes = {"001", "002", "003"};
    estates.natureCodes = {"01"};
    estates.firstMonth = 202401;
    estates.lastMonth = 202612;

    MonthlySelection buildings = estates;
    buildings.place = MonthlyPlace::Buildings;
    buildings.estateCodes.clear();
    for (const Row& r : db->query("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID", {estates.estateCodes.first()}))
        buildings.ids.push_back(r.value(0).toLongLong());

    MonthlySelection rooms = buildings;
    rooms.place = MonthlyPlace::Rooms;
    rooms.ids.clear();
    for (const Row& r : db->query("SELECT S_ID FROM 室表 WHERE L_ID = ? ORDER BY S_ID", {buildings.ids.front()}))
        rooms.ids.push_back(r.value(0).toLongLong());
    std::printf("unit tab over %d rooms, building tab over %d buildings\n", int(rooms.ids.size()), int(buildings.ids.size()));

    bool ok = true;
    const std::pair<const char*, const MonthlySelection*> runs[]{
        {"estate tab, all estates, 36 months", &estates}, {"building tab, 100 buildings", &buildings}, {"unit tab, 300 rooms", &rooms}};
    for (const auto& [name, s] : runs) {
        FlexGrid grid;
        grid.setCols(kMonthlyColumns);
        grid.setFormatString(MonthlyFormatString(2));
        qint64 groups = 0;
        const auto oursOf = [&](const MonthlySelection& sel) {
            const MonthlyReportData data = ReadMonthlyReport(*db, sel);
            LayOutMonthRows(grid, data.period, data.opening);
            FillMonthRows(grid, data.lines, {}, MonthlyWidening::EveryRow);
        };
        const auto ours = [&] { oursOf(*s); };
        const auto base = [&] { groups = bareMonthly(*db, *s); };
        ours();
        base();
        const qint64 statements = StatementsOf(*db, ours);
        MonthlySelection oneMonth = *s;
        oneMonth.lastMonth = oneMonth.firstMonth;
        const qint64 oneMonthStatements = StatementsOf(*db, [&] { oursOf(oneMonth); });
        const double oursMs = BestMilliseconds(kRounds, ours);
        const double bareMs = BestMilliseconds(kRounds, base);
        std::printf("%s: %d grid rows, %lld groups bare, closing 应收余额 %s\n", name, grid.rows(),
                    static_cast<long long>(groups), qPrintable(grid.textMatrix(grid.rows() - 1, kColBalance)));
        ok = ReportRatio(name, oursMs, bareMs, kLimit) && ok;
        std::printf("%-40s %9lld statements for 36 months, %lld for one\n", name, static_cast<long long>(statements),
                    static_cast<long long>(oneMonthStatements));
        if (statements != oneMonthStatements) ok = false;
    }
    // The statements do not grow with the rows selected either: the unit, building and estate
    // runs send the same number.
    qint64 counts[3];
    int i = 0;
    for (const auto& [name, s] : runs) counts[i++] = StatementsOf(*db, [&] { ReadMonthlyReport(*db, *s); });
    ok = ReportStatements("unit tab run", counts[2], counts[0] + 1) && ok;
    ok = ReportStatements("building tab run", counts[1], counts[0] + 1) && ok;
    return ok ? 0 : 1;
}
