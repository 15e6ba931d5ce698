// The comprehensive monthly report's accumulation with opening balances, without and with VAT
// columns, against one bare GROUP BY per data query over the same joins, window and indexes, summing
// ZJ_JE (and 收入 with VAT) per key into Money, on
// 10 estates of 100 buildings, 30,000 households × 36 months (1,080,000 lines with 收入 and mixed
// payment, refund, settlement and back-dating dates, a tenth without 收入), 20,000 opening balances with 40,000 receipts
// and 5,000 rented and 2,000 owned spaces with 36 months each. Groupings: estates of all estates,
// buildings of one estate, parking spaces with owners and tenants. Best of five after a warm-up;
// prints times, ratios and statements, and exits 1 when a ratio exceeds kLimit or the statements
// of a run exceed a fixed number. Then the same for the one-pass statistics of both variants, and,
// through the report window offscreen, the whole run of the estate grouping of all estates (rows
// filled) and the drill-down of the largest estate's [2] cell, each against a bare read of the same
// rows into plain structs with Money totals.
#include "BenchMonths.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ComprehensiveReportWindow.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/comprehensive/OnePassStatistics.h"
#include "reports/frame/ReportSql.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace reports::comprehensive;

namespace {

constexpr int kRounds = 5;
constexpr double kLimit = 3.0;
constexpr qint64 kStatementsPerRun = 4;
constexpr qint64 kDrillStatements = 2;   // the lines, the opening-balance lines

void generate(Db& db)
{
    EstateBenchShape shape;
    shape.offices = 10;
    shape.buildingsPerOffice = 100;
    shape.householdsPerBuilding = 30;
    shape.items = 2;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    AddBenchLines(db, "ZH_ID", "SELECT ZH_ID AS id FROM 业主表", "001");
    db.exec("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH) SELECT ZH_ID, '001', 500 + ZH_ID % 7, '01' FROM 业主表 "
            "WHERE ZH_ID % 3 <> 0 ORDER BY ZH_ID LIMIT 20000");
    db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) SELECT QC_ID, 50, '2025-12-10' FROM WYZQ");
    db.exec("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) SELECT QC_ID, 30, " + BenchDateSql("24 + QC_ID % 12", "10") + " FROM WYZQ");
    db.exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) SELECT 'G1', '地下车库', GYD_DH FROM 设置管理处");
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
            "INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名, 牌照号) SELECT o.GYD_DH, 'G1', "
            "CAST(n.i AS VARCHAR(10)), '租户', '沪A' || CAST(n.i AS VARCHAR(10)) FROM n "
            "JOIN (SELECT GYD_DH, ROW_NUMBER() OVER (ORDER BY GYD_DH) - 1 AS r FROM 设置管理处) o ON o.r = n.i % 10");
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) SELECT o.GYD_DH, 'G1', 'P' || CAST(n.i AS VARCHAR(10)) FROM n "
            "JOIN (SELECT GYD_DH, ROW_NUMBER() OVER (ORDER BY GYD_DH) - 1 AS r FROM 设置管理处) o ON o.r = n.i % 10");
    db.exec("INSERT INTO 车位产权 (车位ID, 产权人) SELECT ID, '产权人' FROM 车位说明表");
    AddBenchLines(db, "DJ_ID", "SELECT 登记ID AS id FROM 车位申请登记表", "002");
    AddBenchLines(db, "CW_ID", "SELECT ID AS id FROM 车位产权", "002");
    db.exec("UPDATE WYZJ SET 收入 = NULL WHERE ZJ_ID % 10 = 0");   // a tenth without a net amount
    t.commit();
    db.exec("ANALYZE");
}

// The bare baseline: per data query, one GROUP BY of the key summing ZJ_JE (and 收入 for the
// report with VAT), read into Money.
qint64 bare(Db& db, const ComprehensiveSelection& s, bool withNet)
{
    qint64 keys = 0;
    const QString net = withNet ? ", " + reports::MoneySumSql("WYZJ.收入") : QString();
    for (const ReportQuery& q : ComprehensiveDataQueries(s).accumulated(s)) {
        QHash<QString, std::pair<Money, Money>> sums;
        ResultReader r = db.read("SELECT " + q.key + ", " + reports::MoneySumSql("WYZJ.ZJ_JE") + net + " " + q.body +
                                     " GROUP BY " + q.key,
                                 q.params);
        while (r.next()) {
            auto& [gross, netSum] = sums[r.text(0)];
            gross += reports::MoneyFromSum(r.value(1));
            if (withNet) netSum += reports::MoneyFromSum(r.value(2));
        }
        keys += sums.size();
    }
    return keys;
}

// A report row read bare: key, label and the sums of its lines.
struct BareRow {
    QString key, label;
    Money gross, net;
};

// The bare read of the window's rows: the listed rows, then per data query one GROUP BY of the
// key summing ZJ_JE and 收入, into plain structs.
std::vector<BareRow> bareRows(Db& db, const ComprehensiveSelection& s)
{
    std::vector<BareRow> rows;
    QHash<QString, size_t> index;
    const ReportQuery listed = *ComprehensiveRowQuery(s);
    for (const Row& r : db.query(listed.sql, listed.params)) {
        index.insert(r.text(0), rows.size());
        rows.push_back({r.text(0), r.text(1), {}, {}});
    }
    for (const ReportQuery& q : ComprehensiveDataQueries(s).accumulated(s)) {
        ResultReader r = db.read("SELECT " + q.key + ", " + reports::MoneySumSql("WYZJ.ZJ_JE") + ", " +
                                     reports::MoneySumSql("WYZJ.收入") + " " + q.body + " GROUP BY " + q.key,
                                 q.params);
        while (r.next()) {
            auto it = index.constFind(r.text(0));
            if (it == index.constEnd()) {
                it = index.insert(r.text(0), rows.size());
                rows.push_back({r.text(0), QString(), {}, {}});
            }
            rows[*it].gross += reports::MoneyFromSum(r.value(1));
            rows[*it].net += reports::MoneyFromSum(r.value(2));
        }
    }
    return rows;
}

// A detail line read bare.
struct BareLine {
    QString month, item;
    Money amount;
    std::array<QString, 5> dates;
};

// What a drilled cell selects, bare: the condition on the line (its "?"s bound by `params`), the
// amount it counts, and whether opening balances received from January through M join it.
struct BareCell {
    int column;
    QString condition;
    std::function<QVariantList(const ComprehensiveSelection&)> params;
    QString amount;
    bool openingYear = false;
};

QString benchMonthOf(const QString& date) { return "substr(" + date + ",1,4)||substr(" + date + ",6,2)"; }

// [2] of either report: charged in M, the whole amount. [28] of the report with VAT: charged and
// paid from January through M, the amount without tax, with the opening receipts of the year.
const BareCell kBareMonthCell{2, "WYZJ.ZJ_CNY = ?", [](const ComprehensiveSelection& s) { return QVariantList{s.month}; },
                              "WYZJ.ZJ_JE"};
const BareCell kBareBookCell{28,
                             "WYZJ.ZJ_CNY >= ? AND WYZJ.ZJ_CNY <= ? AND " + benchMonthOf("WYZJ.ZJ_SKRQ") + " >= ? AND " +
                                 benchMonthOf("WYZJ.ZJ_SKRQ") + " <= ?",
                             [](const ComprehensiveSelection& s) {
                                 const QString j = s.month.left(4) + "01";
                                 return QVariantList{j, s.month, j, s.month};
                             },
                             "WYZJ.收入", true};

// The bare read of the lines behind an estate's cell (its chosen items and natures) into plain
// structs, with their total; for an opening column also the year's receipts per opening balance.
Money bareEstateLines(Db& db, const ComprehensiveSelection& s, const QString& estate, const BareCell& cell, size_t& count)
{
    QVariantList params{estate};
    params << cell.params(s);
    QStringList items, natures;
    for (const ChargeItemChoice& i : s.items) {
        items << "?";
        params << i.code;
    }
    for (const QString& n : s.natureCodes) {
        natures << "?";
        params << n;
    }
    std::vector<BareLine> lines;
    Money total;
    ResultReader r = db.read("SELECT WYZJ.ZJ_CNY, WYZJ.ZJ_LX, " + cell.amount + ", WYZJ.ZJ_SKRQ, WYZJ.ZJ_JZRQ, WYZJ.ZJ_TZRQ, "
                             "WYZJ.ZJ_BDRQ, WYZJ.ZJ_TKRQ FROM WYZJ INNER JOIN 业主表 h ON WYZJ.ZH_ID = h.ZH_ID "
                             "INNER JOIN 室表 s ON s.S_ID = h.S_ID INNER JOIN 楼表 b ON s.L_ID = b.L_ID "
                             "WHERE b.管理处 = ? AND " + cell.condition + " AND WYZJ.ZJ_LX IN (" + items.join(", ") +
                                 ") AND WYZJ.FWXZ_DH IN (" + natures.join(", ") + ") ORDER BY b.L_ID, s.S_ID, WYZJ.ZJ_ID",
                             params);
    while (r.next()) {
        BareLine l{r.text(0), r.text(1), Money::fromVariant(r.value(2)).value_or(Money()), {}};
        for (int d = 0; d < 5; ++d) l.dates[size_t(d)] = r.text(3 + d);
        total += l.amount;
        lines.push_back(std::move(l));
    }
    if (cell.openingYear) {
        QVariantList opening{estate, s.month.left(4) + "01", s.month};
        for (const ChargeItemChoice& i : s.items) opening << i.code;
        for (const QString& n : s.natureCodes) opening << n;
        ResultReader o = db.read("SELECT z.QC_ID, z.QC_LX, " + reports::MoneySumSql("r.SZ_je") +
                                     " FROM WYZQ z INNER JOIN 业主表 h ON h.ZH_ID = z.ZH_ID INNER JOIN 室表 s ON "
                                     "s.S_ID = h.S_ID INNER JOIN 楼表 b ON b.L_ID = s.L_ID INNER JOIN WYSZ r ON "
                                     "r.QC_ID = z.QC_ID WHERE b.管理处 = ? AND " + benchMonthOf("r.SZ_szrq") + " >= ? AND " +
                                     benchMonthOf("r.SZ_szrq") + " <= ? AND z.QC_LX IN (" + items.join(", ") +
                                     ") AND z.FWXZ_DH IN (" + natures.join(", ") + ") GROUP BY z.QC_ID, z.QC_LX",
                                 opening);
        while (o.next()) {
            BareLine l{QStringLiteral("期初"), o.text(1), reports::MoneyFromSum(o.value(2)), {}};
            total += l.amount;
            lines.push_back(std::move(l));
        }
    }
    count = lines.size();
    return total;
}

// The report window of the variant with the estate grouping of all estates, item 001, nature 01
// and the month chosen on its panel.
void chooseAllEstates(ComprehensiveReportWindow& w, const QString& month)
{
    ComprehensiveSelectionPanel& p = *w.Panel;
    ComprehensiveSelectionPanel::setOption(p.Option3[0], true);
    p.Check3->setChecked(true);
    p.Check3_Click();
    ComprehensiveSelectionPanel::setOption(p.Option1[0], true);
    ComprehensiveSelectionPanel::setOption(p.Option6[0], true);
    if (TreeNode* item = p.TreeView2->findNode("X001")) item->setChecked(true);
    for (int i = 0; i < p.List1->ListCount(); ++i) p.List1->setSelected(i, EntryCode(p.List1->List(i)) == "01");
    w.Text1->setText(month);
}

// The whole run through the window (rows filled into its grid) against the bare read of the same
// rows; the statements are the window's own and those of the report's run on its worker connection.
bool windowRunStep(Db& bench, ComprehensiveReportWindow& w, const ReportVariant& v, const char* variantName)
{
    const QString name = QString("%1, window run of all estates").arg(variantName);
    const auto ours = [&] { w.Command1_Click(); };
    ours();
    if (!w.report()) {
        std::printf("%s: the window made no report\n", qPrintable(name));
        return false;
    }
    const ComprehensiveSelection s = w.report()->selection;
    size_t rows = 0;
    const auto base = [&] { rows = bareRows(bench, s).size(); };
    base();
    QueryCancel cancel;
    const qint64 statements = StatementsOf(db(), ours) +
                              StatementsOf(bench, [&] { RunComprehensiveReport(bench, s, v, nullptr, cancel); });
    const double oursMs = BestMilliseconds(kRounds, ours);
    const double bareMs = BestMilliseconds(kRounds, base);
    std::printf("%s: %d grid rows, %zu rows bare\n", qPrintable(name), w.MSFlexGrid1->rows(), rows);
    bool ok = ReportRatio(qPrintable(name), oursMs, bareMs, kLimit);
    return ReportStatements(qPrintable(name), statements, kStatementsPerRun + 1) && ok;
}

// The drill-down of the largest estate's cell of the column through the window (lines listed in
// its detail grid) against the bare read of the same lines; run after windowRunStep.
bool drillDownStep(Db& bench, ComprehensiveReportWindow& w, const char* variantName, const BareCell& cell)
{
    const int column = cell.column;
    const QString name = QString("%1, drill-down of the largest [%2]").arg(variantName).arg(column);
    FlexGrid& g = *w.MSFlexGrid1;
    int largest = -1;
    Money most;
    for (int r = 3; r < g.rows() - 1; ++r)
        if (const auto m = Money::parse(g.textMatrix(r, column)); m && (largest < 0 || *m > most)) {
            most = *m;
            largest = r;
        }
    if (largest < 0 || !w.report()) {
        std::printf("%s: no estate row\n", qPrintable(name));
        return false;
    }
    const QString estate = g.textMatrix(largest, g.cols() - 1);
    g.setRow(largest);
    g.setCol(column);
    w.MSFlexGrid1_Click();
    const auto ours = [&] { w.Command10_Click(); };
    ours();
    size_t lines = 0;
    Money total;
    const ComprehensiveSelection s = w.report()->selection;
    const auto base = [&] { total = bareEstateLines(bench, s, estate, cell, lines); };
    base();
    const qint64 statements = StatementsOf(db(), ours);
    const double oursMs = BestMilliseconds(kRounds, ours);
    const double bareMs = BestMilliseconds(kRounds, base);
    std::printf("%s: estate %s, %d detail rows, %zu lines bare totalling %s (cell %s)\n", qPrintable(name),
                qPrintable(estate), w.MSFlexGrid2->rows(), lines, qPrintable(total.toString()),
                qPrintable(most.toString()));
    bool ok = ReportRatio(qPrintable(name), oursMs, bareMs, kLimit);
    return ReportStatements(qPrintable(name), statements, kDrillStatements + 1) && ok;
}

// The one-pass statistics (统计) of both variants over the estate grouping of all estates and the
// building grouping of one estate, each against the same bare GROUP BY.
bool onePassSteps(Db& db, const ComprehensiveSelection& estates, const ComprehensiveSelection& buildings)
{
    bool ok = true;
    const std::pair<const char*, const ComprehensiveSelection*> runs[]{{"estates, all estates", &estates},
                                                                       {"buildings of one estate", &buildings}};
    const std::pair<const char*, const ReportVariant*> variants[]{{"B", &VariantB()}, {"C with VAT", &VariantC()}};
    for (const auto& [variantName, v] : variants)
        for (const auto& [runName, s] : runs) {
            const QString name = QString("统计 %1, %2").arg(variantName, runName);
            const ReportQuery query = *ComprehensiveDataQueries(*s).main;
            const StatsMonth month(s->month);
            QueryCancel cancel;
            int rows = 0;
            qint64 keys = 0;
            const auto ours = [&] { rows = RunOnePassStatistics(db, query, *v, month, nullptr, cancel).count(); };
            const auto base = [&] { keys = bare(db, *s, v == &VariantC()); };
            ours();
            base();
            const qint64 statements = StatementsOf(db, ours);
            const double oursMs = BestMilliseconds(kRounds, ours);
            const double bareMs = BestMilliseconds(kRounds, base);
            std::printf("%s: %d rows, %lld keys bare\n", qPrintable(name), rows, static_cast<long long>(keys));
            ok = ReportRatio(qPrintable(name), oursMs, bareMs, kLimit) && ok;
            ok = ReportStatements(qPrintable(name), statements, 2) && ok;
        }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    double generatedMs = 0;
    std::unique_ptr<Db> db = OpenCachedBenchCopy(args.size() > 1 ? args[1] : QString(), dir.path(), generate, generatedMs);
    std::printf("comprehensive report: %lld lines, generated in %.0f ms\n",
                static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), generatedMs);

    ComprehensiveSelection estates;
    estates.daily = DailyGrouping::Estates;
    for (const Row& r : db->query("SELECT GYD_DH FROM 设置管理处 ORDER BY GYD_DH")) estates.estateCodes << r.text(0);
    estates.items = {{"001", "项目1"}};
    estates.natureCodes = {"01"};
    estates.month = "202606";

    ComprehensiveSelection buildings = estates;
    buildings.daily = DailyGrouping::Buildings;
    buildings.estateCodes = {estates.estateCodes.first()};
    for (const Row& r : db->query("SELECT L_ID FROM 楼表 WHERE 管理处 = ?", {buildings.estateCodes.first()}))
        buildings.buildingRoomIds.push_back(r.value(0).toLongLong());

    ComprehensiveSelection spaces = estates;
    spaces.kind = ChargeKind::Parking;
    spaces.parking = ParkingGrouping::Spaces;
    spaces.payers = ParkingPayers::OwnersAndTenants;
    spaces.items = {{"002", "项目2"}};
    spaces.garageCodes = {"G1"};

    bool ok = true;
    const std::pair<const char*, const ComprehensiveSelection*> runs[]{
        {"estates, all estates", &estates}, {"buildings of one estate", &buildings}, {"parking spaces, owners and tenants", &spaces}};
    const std::pair<const char*, const ReportVariant*> variants[]{{"B", &VariantB()}, {"C with VAT", &VariantC()}};
    for (const auto& [variantName, v] : variants)
        for (const auto& [runName, s] : runs) {
            const QString name = QString("%1, %2").arg(variantName, runName);
            QueryCancel cancel;
            int rows = 0;
            qint64 keys = 0;
            const bool withNet = v == &VariantC();
            const auto ours = [&] { rows = RunComprehensiveReport(*db, *s, *v, nullptr, cancel).rows.count(); };
            const auto base = [&] { keys = bare(*db, *s, withNet); };
            ours();
            base();
            const qint64 statements = StatementsOf(*db, ours);
            const double oursMs = BestMilliseconds(kRounds, ours);
            const double bareMs = BestMilliseconds(kRounds, base);
            std::printf("%s: %d rows, %lld keys bare\n", qPrintable(name), rows, static_cast<long long>(keys));
            ok = ReportRatio(qPrintable(name), oursMs, bareMs, kLimit) && ok;
            ok = ReportStatements(qPrintable(name), statements, kStatementsPerRun + 1) && ok;
        }
    ok = onePassSteps(*db, estates, buildings) && ok;

    // The window on the program's own connection to the same database.
    Session session;
    if (!OpenBenchSession(QDir(dir.path()).filePath("bench.db"))) return 2;
    setProgramFolders(dir.path(), dir.path());
    currentUser().gProjectAuditRight = true;
    MessageScript quiet;
    {
        ComprehensiveReportWindow w(VariantB());
        chooseAllEstates(w, estates.month);
        ok = windowRunStep(*db, w, VariantB(), "B") && ok;
        ok = drillDownStep(*db, w, "B", kBareMonthCell) && ok;
    }
    {
        ComprehensiveReportWindow w(VariantC());
        chooseAllEstates(w, estates.month);
        ok = windowRunStep(*db, w, VariantC(), "C with VAT") && ok;
        ok = drillDownStep(*db, w, "C with VAT", kBareBookCell) && ok;
    }
    std::printf("(the machine is shared with other work: ratios measured under load are pessimistic)\n");
    return ok ? 0 : 1;
}
