// The monthly report's three tabs against one bare GROUP BY over the same selection by charge
// month and the five date months, summing ZJ_JE into Money, plus the opening sums, written out by
// hand and sent bare through the engine's client library (prepared once), on 20 estates
// of 100 buildings, 30,000 households × 36 months × 3 items (3,240,000 lines paid, prepaid,
// refunded, settled and adjusted, back-dated), 30,000 opening balances with 20,000 receipts. One
// building of the first estate holds 300 rooms. Runs: the estate tab over all estates for 36
// months, the building tab over the 100 buildings of one estate, the unit tab over the 300-room
// building. Best of five on SQLite; prints times, ratios and statements, and exits 1 when a ratio
// exceeds kLimit or a run's statements grow with the months or the rows selected.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "MonthlyReportBenchData.h"
#include "platform/FlexGrid.h"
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

// The bare baseline, written out by hand and sent through the engine's client library: the
// selection's lines grouped by charge month and date months, summed into Money, and the opening
// total and receipts by month, each one statement prepared once.
QString bareSum(const QString& amount) { return "SUM(CAST(ROUND(" + amount + " * 10000) AS INTEGER))"; }

class BareMonthly {
public:
    BareMonthly(Db& db, const MonthlySelection& s) : bare_(db)
    {
        QString place;
        QString join = " JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID";
        QVariantList where;
        for (qint64 id : s.ids) where << id;
        for (const QString& code : s.estateCodes) where << code;
        const QString marks = QStringList(where.size(), "?").join(",");
        if (s.place == MonthlyPlace::Estates) {
            join += " JOIN 楼表 b ON b.L_ID = s.L_ID";
            place = " AND b.管理处 IN (" + marks + ")";
        } else {
            place = (s.place == MonthlyPlace::Rooms ? " AND s.S_ID IN (" : " AND s.L_ID IN (") + marks + ")";
        }
        lineValues_ = QVariantList{"001", "002", "003", "01"} + where;
        openingValues_ = QVariantList{"001", "01"} + where;
        const QString keys = "w.ZJ_CNY, substr(w.ZJ_SKRQ,1,7), substr(w.ZJ_JZRQ,1,7), substr(w.ZJ_TZRQ,1,7), "
                             "substr(w.ZJ_TKRQ,1,7), substr(w.ZJ_BDRQ,1,7)";
        bare_.prepare("lines", "SELECT " + keys + ", " + bareSum("w.ZJ_JE") + " FROM WYZJ w" + join +
                                   " WHERE w.ZJ_LX IN (?,?,?) AND w.FWXZ_DH IN (?)" + place + " GROUP BY " + keys);
        QString openingJoin = join;
        openingJoin.replace("w.ZH_ID", "q.ZH_ID");
        bare_.prepare("opening", "SELECT " + bareSum("q.QC_yszj") + " FROM WYZQ q" + openingJoin +
                                     " WHERE q.QC_LX IN (?) AND q.FWXZ_DH IN (?)" + place);
        bare_.prepare("receipts", "SELECT substr(z.SZ_szrq,1,7), " + bareSum("z.SZ_Je") + " FROM WYZQ q" + openingJoin +
                                      " JOIN WYSZ z ON z.QC_ID = q.QC_ID WHERE q.QC_LX IN (?) AND q.FWXZ_DH IN (?)" + place +
                                      " GROUP BY substr(z.SZ_szrq,1,7)");
    }

    // The groups of lines read.
    qint64 run()
    {
        qint64 groups = 0;
        Money total;
        bare_.run("lines", lineValues_, [&](const BareRow& r) {
            total += Money::fromRaw(r.integer(6));
            ++groups;
        });
        bare_.run("opening", openingValues_, [&](const BareRow& r) { total += Money::fromRaw(r.integer(0)); });
        bare_.run("receipts", openingValues_, [&](const BareRow& r) { total += Money::fromRaw(r.integer(1)); });
        return groups;
    }

private:
    BareStatements bare_;
    QVariantList lineValues_, openingValues_;
};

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
        BareMonthly bare(*db, *s);
        const auto oursOf = [&](const MonthlySelection& sel) {
            const MonthlyReportData data = ReadMonthlyReport(*db, sel);
            LayOutMonthRows(grid, data.period, data.opening);
            FillMonthRows(grid, data.lines, {}, MonthlyWidening::EveryRow);
        };
        const auto ours = [&] { oursOf(*s); };
        const auto base = [&] { groups = bare.run(); };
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
