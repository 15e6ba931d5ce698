// The comprehensive monthly report's accumulation with opening balances, without and with VAT
// columns, against the same rows written out by hand and read through the sqlite3 C API into plain
// structs: the grouping's listed rows, one GROUP BY of the key over the lines the report reads
// (its joins, items, natures and month window) summing ZJ_JE (and 收入 with VAT) into Money, and
// for daily groupings the opening balances with their receipts, on
// 10 estates of 100 buildings, 30,000 households × 36 months (1,080,000 lines with 收入 and mixed
// payment, refund, settlement and back-dating dates, a tenth without 收入), 20,000 opening balances with 40,000 receipts
// and 5,000 rented and 2,000 owned spaces with 36 months each. Groupings: estates of all estates,
// buildings of one estate, parking spaces with owners and tenants. Best of five after a warm-up;
// prints times, ratios and statements, and exits 1 when a ratio exceeds kLimit or the statements
// of a run exceed a fixed number. Then the same for the one-pass statistics of both variants, and,
// through the report window offscreen, the whole run of the estate grouping of all estates (rows
// filled) and the drill-down of the largest estate's [2] cell, each against a bare read of the same
// rows into plain structs with Money totals, the detail's total checked against the bare one. The
// one-pass statistics read the lines alone.
// With "sizes sqlite CACHE… | postgres CONNECTION…" (one for each of 1,000, 5,000 and 20,000
// households, the smallest sizes when fewer are given): reports B and C of every estate and item at each
// size, one line in 50 negative, on data in whole cents, with one line in 1,000 a tenth of a cent
// more, with one line in 1,000 half a cent more, and with the last line alone half a cent more
// (the half cents meeting sums of both signs in the same cells), against one GROUP BY of
// the estate that the engine runs, each column a CASE sum of the classifiers' tests written in SQL,
// through the engine's own client library; every accumulated cell compared (with half cents, to
// the lines read in the report's order, each addition rounded); times the medians of alternated
// pairs; each side's peak memory measured in a process of its own
// ("peak ours|bare B|C sqlite FILE | postgres CONNECTION").
#include "BareStatements.h"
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
#include "platform/db/Schema.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ComprehensiveReportWindow.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/comprehensive/LineNet.h"
#include "reports/comprehensive/OnePassStatistics.h"
#include "reports/frame/ReportSql.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/SchemaScripts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>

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

// The report's rows written out by hand and read bare (the sqlite3 C API into plain structs):
// the rows its grouping lists, then per key the sums of the lines it reads for the month (its
// joins, items, natures and month window) and, for the daily groupings, of the opening balances
// and their receipts before the year, in the month and in the year to the month.
struct BareKey {
    QString key, label;
    Money gross, net, opening, openingBefore, openingMonth, openingYear;
};

// The month "yyyymm" of a stored date; Null for an empty one.
QString bareMonthOf(const QString& date)
{
    return "(CASE WHEN length(" + date + ") >= 7 THEN substr(" + date + ",1,4)||substr(" + date + ",6,2) END)";
}

QString bareCents(const QString& amount) { return "SUM(CAST(ROUND(" + amount + " * 100) AS INTEGER))"; }
Money bareMoney(const BareRow& row, int column) { return Money::fromRaw(row.integer(column) * (Money::Scale / 100)); }

QString bareMarks(qsizetype count) { return QStringList(count, "?").join(", "); }

// The lines a month's report may count: charged this year to the month; charged later and paid
// by it; unpaid, or paid this year; adjusted, refunded or back-dated this year; and the settled
// lines its overpayment and settlement columns look at. Over WYZJ as w, with its values.
std::pair<QString, QVariantList> bareWindow(const QString& month)
{
    const QString y01 = month.left(4) + "01", m = month;
    const QString c = "w.ZJ_CNY", sk = bareMonthOf("w.ZJ_SKRQ"), jz = bareMonthOf("w.ZJ_JZRQ"), tz = bareMonthOf("w.ZJ_TZRQ"),
                  tk = bareMonthOf("w.ZJ_TKRQ"), bd = bareMonthOf("w.ZJ_BDRQ");
    const QString window = "((" + c + " >= ? AND " + c + " <= ?) OR (" + c + " > ? AND " + sk + " <= ?) OR " + sk + " IS NULL OR " +
                           sk + " >= ? OR " + tz + " >= ? OR " + tk + " >= ? OR (" + bd + " >= ? AND " + bd + " <= ?) OR (" + sk +
                           " IS NOT NULL AND " + jz + " IS NOT NULL AND " + tz + " IS NOT NULL AND (" + tk + " IS NULL OR " + tk +
                           " > ?) AND " + jz + " >= " + c + ") OR (" + jz + " IS NOT NULL AND " + tz + " IS NOT NULL AND " + tk +
                           " IS NULL AND " + jz + " < " + c + ") OR (" + bd + " IS NOT NULL AND " + jz + " IS NOT NULL AND " + sk +
                           " IS NOT NULL AND " + tk + " IS NULL))";
    return {window, QVariantList{y01, m, m, m, y01, y01, y01, y01, m, m}};
}

class BareReport {
public:
    enum Part { Lines = 1, Listed = 2, Openings = 4, Owners = 8 };

    BareReport(Db& db, const ComprehensiveSelection& s, int parts, bool withNet) : bare_(db), withNet_(withNet)
    {
        const QString y01 = s.month.left(4) + "01", m = s.month;
        QVariantList items, natures, estates, places;
        for (const ChargeItemChoice& i : s.items) items << i.code;
        for (const QString& n : s.natureCodes) natures << n;
        for (const QString& e : s.estateCodes) estates << e;
        QString key, listed, place, joins = " JOIN 业主表 h ON h.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID";
        if (s.kind == ChargeKind::Parking) {
            key = "r.登记ID";
            joins = " JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID";
            place = "r.管理处 IN (" + bareMarks(estates.size()) + ") AND r.车库编号 IN (" + bareMarks(s.garageCodes.size()) + ")";
            listed = "SELECT 登记ID, 车库编号 || ' ' || COALESCE(车位编号, '') FROM 车位申请登记表 WHERE " +
                     QString(place).replace("r.", "");
            places = estates;
            for (const QString& g : s.garageCodes) places << g;
        } else if (s.daily == DailyGrouping::Buildings) {
            key = "b.L_ID";
            place = "b.L_ID IN (" + bareMarks(qsizetype(s.buildingRoomIds.size())) + ")";
            listed = "SELECT L_ID, 地址1 || 字1 || 地址2 || 字2 FROM 楼表 WHERE L_ID IN (" + bareMarks(qsizetype(s.buildingRoomIds.size())) + ")";
            for (qint64 id : s.buildingRoomIds) places << id;
        } else {
            key = "b.管理处";
            place = "b.管理处 IN (" + bareMarks(estates.size()) + ")";
            listed = "SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE GYD_DH IN (" + bareMarks(estates.size()) + ")";
            places = estates;
        }
        const auto [window, windowValues] = bareWindow(s.month);
        const QString sums = bareCents("w.ZJ_JE") + (withNet ? ", " + bareCents("w.收入") : QString());
        const QString chosen = " AND w.ZJ_LX IN (" + bareMarks(items.size()) + ")" +
                               (s.kind == ChargeKind::Parking ? QString() : " AND w.FWXZ_DH IN (" + bareMarks(natures.size()) + ")");
        const QVariantList chosenValues = s.kind == ChargeKind::Parking ? items : items + natures;

        if (parts & Listed) add("listed", listed, places);
        if (parts & Lines)
            add("lines", "SELECT " + key + ", " + sums + " FROM WYZJ w" + joins + " WHERE " + place + chosen + " AND " + window +
                             " GROUP BY " + key,
                places + chosenValues + windowValues);
        if (parts & Owners) {
            const QString ownerPlace = "p.管理处 IN (" + bareMarks(estates.size()) + ") AND p.车库编号 IN (" + bareMarks(s.garageCodes.size()) + ")";
            add("owners", "SELECT 'P' || CAST(c.ID AS VARCHAR(20)), " + sums + " FROM 车库名 g JOIN 车位说明表 p ON p.管理处 = g.管理处"
                          " AND p.车库编号 = g.车库编号 JOIN 车位产权 c ON c.车位ID = p.ID JOIN WYZJ w ON w.CW_ID = c.ID WHERE " +
                              ownerPlace + chosen + " AND " + window + " GROUP BY c.ID",
                places + chosenValues + windowValues);
        }
        if (parts & Openings) {
            const QString from = " FROM WYZQ z JOIN 业主表 h ON h.ZH_ID = z.ZH_ID JOIN 室表 s ON s.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID";
            const QString which = " WHERE " + place + " AND z.QC_LX IN (" + bareMarks(items.size()) + ") AND z.FWXZ_DH IN (" +
                                  bareMarks(natures.size()) + ")";
            add("balances", "SELECT " + key + ", " + bareCents("z.QC_yszj") + from + which + " GROUP BY " + key, places + items + natures);
            const QString rm = bareMonthOf("r.SZ_szrq");
            add("receipts",
                "SELECT " + key + ", " + bareCents("CASE WHEN " + rm + " < ? THEN r.SZ_je END") + ", " +
                    bareCents("CASE WHEN " + rm + " = ? THEN r.SZ_je END") + ", " +
                    bareCents("CASE WHEN " + rm + " >= ? AND " + rm + " <= ? THEN r.SZ_je END") + from +
                    " JOIN WYSZ r ON r.QC_ID = z.QC_ID" + which + " GROUP BY " + key,
                QVariantList{y01, m, y01, m} + places + items + natures);
        }
    }

    std::vector<BareKey> run()
    {
        std::vector<BareKey> keys;
        QHash<QString, size_t> index;
        const auto of = [&](const QString& key) -> BareKey& {
            auto it = index.constFind(key);
            if (it == index.constEnd()) {
                it = index.insert(key, keys.size());
                keys.push_back({key, {}, {}, {}, {}, {}, {}, {}});
            }
            return keys[*it];
        };
        for (const auto& [name, values] : statements_)
            bare_.run(name, values, [&](const BareRow& row) {
                BareKey& k = of(row.string(0));
                if (name == "listed") k.label = row.string(1);
                else if (name == "balances") k.opening += bareMoney(row, 1);
                else if (name == "receipts") {
                    k.openingBefore += bareMoney(row, 1);
                    k.openingMonth += bareMoney(row, 2);
                    k.openingYear += bareMoney(row, 3);
                } else {
                    k.gross += bareMoney(row, 1);
                    if (withNet_) k.net += bareMoney(row, 2);
                }
            });
        return keys;
    }

private:
    void add(const std::string& name, const QString& sql, const QVariantList& values)
    {
        bare_.prepare(name, sql);
        statements_.emplace_back(name, values);
    }

    BareStatements bare_;
    bool withNet_;
    std::vector<std::pair<std::string, QVariantList>> statements_;
};

// What a report run reads: its listed rows and the lines of every data query it accumulates
// (tenants and owners for parking), with the opening balances of a daily grouping.
int bareReportParts(const ComprehensiveSelection& s)
{
    if (s.kind == ChargeKind::Parking) return BareReport::Listed | BareReport::Lines | BareReport::Owners;
    return BareReport::Listed | BareReport::Lines | BareReport::Openings;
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
    // A paid line whose amount (收入) is Null or 0 counts its ZJ_JE net of its item's rate at its estate.
    bool netOfRate = false;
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
                             "WYZJ.收入", true, true};

// The bare read of the lines behind an estate's cell (its chosen items and natures) into plain
// structs, with their total; for an opening column also the year's receipts per opening balance.
class BareEstateLines {
public:
    BareEstateLines(Db& db, const ComprehensiveSelection& s, const QString& estate, const BareCell& cell)
        : bare_(db), opening_(cell.openingYear), netOfRate_(cell.netOfRate)
    {
        QVariantList chosen;
        for (const ChargeItemChoice& i : s.items) chosen << i.code;
        for (const QString& n : s.natureCodes) chosen << n;
        const QString items = bareMarks(qsizetype(s.items.size())), natures = bareMarks(s.natureCodes.size());
        bare_.prepare("lines", "SELECT WYZJ.ZJ_CNY, WYZJ.ZJ_LX, " + cell.amount + ", WYZJ.ZJ_SKRQ, WYZJ.ZJ_JZRQ, WYZJ.ZJ_TZRQ, "
                               "WYZJ.ZJ_BDRQ, WYZJ.ZJ_TKRQ" + QString(netOfRate_ ? ", WYZJ.ZJ_JE, t.税率" : "") +
                               " FROM WYZJ INNER JOIN 业主表 h ON WYZJ.ZH_ID = h.ZH_ID "
                               "INNER JOIN 室表 s ON s.S_ID = h.S_ID INNER JOIN 楼表 b ON s.L_ID = b.L_ID " +
                               QString(netOfRate_ ? "LEFT JOIN 税控盘收费项目设置 t ON t.管理处 = b.管理处 AND t.DH = WYZJ.ZJ_LX " : "") +
                               "WHERE b.管理处 = ? AND " + cell.condition + " AND WYZJ.ZJ_LX IN (" + items +
                                   ") AND WYZJ.FWXZ_DH IN (" + natures + ") ORDER BY b.L_ID, s.S_ID, WYZJ.ZJ_ID");
        lineValues_ = QVariantList{estate} + cell.params(s) + chosen;
        if (!opening_) return;
        bare_.prepare("opening", "SELECT z.QC_ID, z.QC_LX, " + bareCents("r.SZ_je") +
                                     " FROM WYZQ z INNER JOIN 业主表 h ON h.ZH_ID = z.ZH_ID INNER JOIN 室表 s ON "
                                     "s.S_ID = h.S_ID INNER JOIN 楼表 b ON b.L_ID = s.L_ID INNER JOIN WYSZ r ON "
                                     "r.QC_ID = z.QC_ID WHERE b.管理处 = ? AND " + benchMonthOf("r.SZ_szrq") + " >= ? AND " +
                                     benchMonthOf("r.SZ_szrq") + " <= ? AND z.QC_LX IN (" + items +
                                     ") AND z.FWXZ_DH IN (" + natures + ") GROUP BY z.QC_ID, z.QC_LX");
        openingValues_ = QVariantList{estate, s.month.left(4) + "01", s.month} + chosen;
    }

    Money run(size_t& count)
    {
        std::vector<BareLine> lines;
        Money total;
        bare_.run("lines", lineValues_, [&](const BareRow& r) {
            BareLine l{r.string(0), r.string(1), Money::parse(r.string(2)).value_or(Money()), {}};
            for (int d = 0; d < 5; ++d) l.dates[size_t(d)] = r.string(3 + d);
            if (netOfRate_ && !l.dates[0].isEmpty() && l.amount.isZero()) {
                const Money amount = Money::parse(r.string(8)).value_or(Money());
                if (!amount.isZero()) l.amount = NetAtRate(amount, Money::parse(r.string(9)).value_or(Money()));
            }
            total += l.amount;
            lines.push_back(std::move(l));
        });
        if (opening_)
            bare_.run("opening", openingValues_, [&](const BareRow& r) {
                BareLine l{QStringLiteral("期初"), r.string(1), bareMoney(r, 2), {}};
                total += l.amount;
                lines.push_back(std::move(l));
            });
        count = lines.size();
        return total;
    }

private:
    BareStatements bare_;
    bool opening_, netOfRate_;
    QVariantList lineValues_, openingValues_;
};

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
    BareReport bare(bench, s, bareReportParts(s), true);
    const auto base = [&] { rows = bare.run().size(); };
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
    BareEstateLines bare(bench, s, estate, cell);
    const auto base = [&] { total = bare.run(lines); };
    base();
    const qint64 statements = StatementsOf(db(), ours);
    const double oursMs = BestMilliseconds(kRounds, ours);
    const double bareMs = BestMilliseconds(kRounds, base);
    // The detail lists lines by its column's own condition on months, while the cell also applies
    // the back-dating, settlement and refund tests: its total is held to the bare read, not the cell.
    const FlexGrid& detail = *w.MSFlexGrid2;
    const QString listed = detail.textMatrix(detail.rows() - 1, 4);
    std::printf("%s: estate %s, %d detail rows totalling %s, %zu lines bare totalling %s (cell %s)\n",
                qPrintable(name), qPrintable(estate), detail.rows(), qPrintable(listed), lines,
                qPrintable(total.toString()), qPrintable(most.toString()));
    bool ok = listed == total.toString();
    if (!ok) std::printf("%s: the detail's total is not the bare read's\n", qPrintable(name));
    ok = ReportRatio(qPrintable(name), oursMs, bareMs, kLimit) && ok;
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
            BareReport bare(db, *s, BareReport::Lines, v == &VariantC());
            const auto base = [&] { keys = qint64(bare.run().size()); };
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

// ---- Report C of all estates at 1,000, 5,000 and 20,000 households, on either engine ----

constexpr int kSizes[] = {1000, 5000, 20000};
// Alternated rounds at each size, the best of each side kept: the small sizes run more of them,
// since the growth is judged from their time and a short run moves most with the machine.
constexpr int kSizeRounds[] = {15, 7, 5};
constexpr double kSizeLimit = 1.5;
constexpr double kGrowthSlack = 1.3;     // our growth from 1k to 20k against the bare read's own
constexpr qint64 kMemoryGrowthKb = 15 * 1024;

// 10 estates of 10 buildings, five items over 36 months from 202401 (180 lines a household), a
// tenth without 收入, one in 50 negative (as a refund or a correction makes it), so that a cell's
// half cents meet sums of both signs.
void generateSize(Db& db, int households)
{
    EstateBenchShape shape;
    shape.offices = 10;
    shape.buildingsPerOffice = 10;
    shape.householdsPerBuilding = households / 100;
    shape.items = 5;
    GenerateEstateBenchData(db, shape);
    Transaction t(db);
    for (int i = 1; i <= shape.items; ++i)
        AddBenchLines(db, "ZH_ID", "SELECT ZH_ID AS id FROM 业主表", QString("%1").arg(i, 3, 10, QChar('0')));
    db.exec("UPDATE WYZJ SET 收入 = NULL WHERE ZJ_ID % 10 = 0");
    db.exec("UPDATE WYZJ SET ZJ_JE = -ZJ_JE, 收入 = -收入 WHERE ZJ_ID % 50 = 25");
    t.commit();
    db.exec("ANALYZE");
}

// The lines' fractions of a cent: none, a tenth of a cent on one line in 1,000, half a cent on
// one line in 1,000, or half a cent on the last line alone.
enum class SubCents { None, Tenth, Half, LastHalf };
constexpr SubCents kSubCents[] = {SubCents::None, SubCents::Tenth, SubCents::Half, SubCents::LastHalf};

const char* subCentsName(SubCents c)
{
    switch (c) {
    case SubCents::None: return "whole cents";
    case SubCents::Tenth: return "1/1000 +0.001";
    case SubCents::Half: return "1/1000 +0.005";
    case SubCents::LastHalf: return "last line +0.005";
    }
    return "";
}

bool halfCents(SubCents c) { return c == SubCents::Half || c == SubCents::LastHalf; }

void setSubCentLines(Db& db, SubCents c)
{
    // The amounts as generated (AddBenchLines), then the case's fractions.
    const QString ones = "ZJ_ID % 1000 = 7", last = "ZJ_ID = (SELECT MAX(ZJ_ID) FROM WYZJ)";
    db.exec("UPDATE WYZJ SET ZJ_JE = 100 + (ZH_ID % 50) * 0.5 WHERE " + ones + " OR " + last);
    if (c == SubCents::Tenth) db.exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE + 0.001 WHERE " + ones);
    if (c == SubCents::Half) db.exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE + 0.005 WHERE " + ones);
    if (c == SubCents::LastHalf) db.exec("UPDATE WYZJ SET ZJ_JE = ZJ_JE + 0.005 WHERE " + last);
}

// Reports B and C of every estate and item, nature 01, 202512.
ComprehensiveSelection allEstates(Db& db)
{
    ComprehensiveSelection s;
    s.daily = DailyGrouping::Estates;
    for (const Row& r : db.query("SELECT GYD_DH FROM 设置管理处 ORDER BY GYD_DH")) s.estateCodes << r.text(0);
    for (const Row& r : db.query("SELECT DH, XM FROM SETUPSFXM ORDER BY DH")) s.items.push_back({r.text(0), r.text(1)});
    s.natureCodes = {"01"};
    s.month = "202512";
    return s;
}

struct BareCells {
    QString estate;
    std::array<qint64, 35> cents{};
};

// An accumulated column of report C written out in SQL over a line of WYZJ w: it takes the line's
// amount of its kind (G gross, N net, T tax) where `plus` holds and its negation where `minus`
// holds. Dates are "YYYY-MM-DD" texts and charge months "yyyymm" texts, compared as texts.
struct BareColumn {
    int column;
    QString plus, minus;
    char kind;
};

// The columns for the month "yyyymm": the classifier tests of the charge month's band and of the
// line's dates, each two-valued (a Null date is no date).
std::vector<BareColumn> bareColumns(const QString& month)
{
    const QString year = month.left(4);
    const int monthOfYear = month.mid(4).toInt();
    const QString nextMonth = monthOfYear == 12 ? QString::number(year.toInt() + 1) + "-01"
                                                : year + "-" + QString::number(monthOfYear + 1).rightJustified(2, '0');
    const QString m = "'" + year + "-" + month.mid(4) + "'", next = "'" + nextMonth + "'", y01 = "'" + year + "-01'";
    const QString cm = "'" + month + "'", cy01 = "'" + year + "01'";
    const QString c = "w.ZJ_CNY", bd = "w.ZJ_BDRQ", jz = "w.ZJ_JZRQ", tz = "w.ZJ_TZRQ", sk = "w.ZJ_SKRQ", tk = "w.ZJ_TKRQ";
    const QString jm = "substr(w.ZJ_JZRQ, 1, 4) || substr(w.ZJ_JZRQ, 6, 2)";
    const auto inMonth = [&](const QString& d) { return "(" + d + " IS NOT NULL AND " + d + " >= " + m + " AND " + d + " < " + next + ")"; };
    const auto byMonth = [&](const QString& d) { return "(" + d + " IS NOT NULL AND " + d + " < " + next + ")"; };
    const auto thisYear = [&](const QString& d) { return "(" + d + " IS NOT NULL AND " + d + " >= " + y01 + " AND " + d + " < " + next + ")"; };
    const QString backDating = "(" + bd + " IS NULL OR " + bd + " < " + next + ")";
    const QString settlement = "((" + tz + " IS NULL AND " + jz + " IS NULL) OR (" + tz + " IS NOT NULL AND " + jz + " IS NOT NULL AND (" +
                               tz + " >= " + next + " OR " + jm + " > " + c + ")))";
    const QString refundAfter = "(" + tk + " IS NULL OR " + tk + " >= " + next + ")";
    const QString settledBy = "(" + tz + " IS NOT NULL AND " + jz + " IS NOT NULL AND " + tz + " < " + next + " AND " + c + " >= " + jm + ")";
    const QString dueThisMonth = backDating + " AND " + settlement;
    const QString oldDue = "(" + sk + " IS NULL OR " + sk + " >= " + y01 + ") AND " + backDating + " AND " + settlement;
    const QString paidInMonth = inMonth(sk), refundedInMonth = inMonth(tk), refundedThisYear = thisYear(tk);
    const QString paidThisYear = thisYear(sk);
    const QString thisMonthBand = c + " = " + cm + " AND ", earlierBand = c + " >= " + cy01 + " AND " + c + " < " + cm + " AND ",
                  toDateBand = c + " >= " + cy01 + " AND " + c + " <= " + cm + " AND ", beforeBand = c + " < " + cy01 + " AND ",
                  laterBand = c + " > " + cm + " AND ";
    return {
        {2, thisMonthBand + dueThisMonth, {}, 'G'},
        {3, earlierBand + inMonth(bd), earlierBand + backDating + " AND " + inMonth(tz) + " AND " + jz + " IS NOT NULL AND " + c + " >= " + jm, 'G'},
        {4, toDateBand + "(" + bd + " IS NULL OR (" + bd + " >= " + y01 + " AND " + bd + " < " + next + ")) AND " + settlement, {}, 'G'},
        {5, beforeBand + oldDue, {}, 'G'},
        {7, thisMonthBand + paidInMonth, {}, 'N'},
        {8, earlierBand + paidInMonth, earlierBand + refundedInMonth, 'G'},
        {9, beforeBand + paidInMonth, beforeBand + refundedInMonth, 'G'},
        {10, laterBand + paidInMonth, laterBand + refundedInMonth, 'G'},
        {11, thisMonthBand + paidInMonth, {}, 'T'},
        {13, thisMonthBand + "(" + sk + " IS NOT NULL AND " + sk + " < " + m + ") AND (" + tk + " IS NULL OR " + tk + " >= " + m + ") AND " + settlement, {}, 'G'},
        {14, laterBand + byMonth(sk) + " AND " + refundAfter + " AND " + settlement, {}, 'G'},
        {15, toDateBand + byMonth(sk) + " AND " + refundAfter, {}, 'N'},
        {16, toDateBand + byMonth(sk) + " AND " + refundAfter, {}, 'T'},
        {17, beforeBand + paidThisYear, beforeBand + paidThisYear + " AND " + refundedThisYear, 'G'},
        {18, beforeBand + "(" + sk + " IS NOT NULL AND " + sk + " < " + y01 + ") AND " + refundedThisYear, {}, 'N'},
        {28, paidThisYear, sk + " IS NOT NULL AND " + refundedThisYear, 'N'},
        {29, paidThisYear, sk + " IS NOT NULL AND " + refundedThisYear, 'T'},
        {31, byMonth(sk) + " AND " + settledBy + " AND " + refundAfter, {}, 'G'},
    };
}

// Report B's columns: report C's of the same classifiers, each the whole amount, without the tax.
std::vector<BareColumn> bareColumnsB(const QString& month)
{
    const std::map<int, int> fromC{{2, 2},  {3, 3},   {4, 4},   {5, 5},   {7, 7},   {8, 8},   {9, 9},  {10, 10},
                                   {13, 12}, {14, 13}, {15, 14}, {17, 15}, {18, 16}, {28, 24}, {31, 25}};
    std::vector<BareColumn> out;
    for (BareColumn c : bareColumns(month)) {
        const auto b = fromC.find(c.column);
        if (b == fromC.end()) continue;
        c.column = b->second;
        c.kind = 'G';
        out.push_back(c);
    }
    return out;
}

// A line's amount of the kind as ten-thousandths, from the gross G and net N of bareLines.
QString bareRaw(char kind) { return kind == 'G' ? "w.G" : kind == 'N' ? "w.N" : "(w.G - w.N)"; }

// Ten-thousandths in cents, half a cent away from zero.
QString bareRawCents(const QString& raw)
{
    return "(CASE WHEN " + raw + " >= 0 THEN (" + raw + " + 50) / 100 ELSE (" + raw + " - 50) / 100 END)";
}

// The report's accumulated cells of each estate, bare: one GROUP BY of the estate over the lines
// the report reads (its joins, items, nature and month window), each column a CASE sum of the
// lines' amounts in cents, each rounded as the report's additions round it. A line of half a cent
// rounds so only where the sum it meets has its sign: there the cells come from ordered(), the
// lines in the report's order, each addition rounded to cents, for comparison; times come from
// the GROUP BY still.
class BareSizeReport {
public:
    BareSizeReport(Db& db, const ComprehensiveSelection& s, const ReportVariant& v)
        : bare_(db), columns_(&v == &VariantB() ? bareColumnsB(s.month) : bareColumns(s.month))
    {
        QVariantList items;
        for (const ChargeItemChoice& i : s.items) items << i.code;
        QVariantList estates;
        for (const QString& e : s.estateCodes) estates << e;
        const auto [window, windowValues] = bareWindow(s.month);
        // Each line's amounts worked out once (neither engine merges this into the outer query): a
        // paid line without 收入 is net of its item's rate, which no estate here sets: its whole amount.
        const QString gross = "CAST(ROUND(w.ZJ_JE * 10000) AS BIGINT)";
        const QString net = "CASE WHEN w.ZJ_SKRQ IS NOT NULL AND COALESCE(w.收入, 0) = 0 AND w.ZJ_JE <> 0 THEN " + gross +
                            " ELSE CAST(ROUND(COALESCE(w.收入, 0) * 10000) AS BIGINT) END";
        const QString lines = " FROM (SELECT b.管理处, w.ZJ_ID, w.ZJ_CNY, w.ZJ_BDRQ, w.ZJ_JZRQ, w.ZJ_TZRQ, w.ZJ_SKRQ, w.ZJ_TKRQ, " +
                              gross + " AS G, " + net + " AS N FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID "
                              "JOIN 室表 s ON s.S_ID = h.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 IN (" +
                              bareMarks(estates.size()) + ") AND w.ZJ_LX IN (" + bareMarks(items.size()) +
                              ") AND w.FWXZ_DH IN (" + bareMarks(s.natureCodes.size()) + ") AND " + window +
                              (bare_.postgres() ? " OFFSET 0) w" : " LIMIT -1) w");
        QStringList sums, values;
        for (const BareColumn& c : columns_) {
            const QString cents = bareRawCents(bareRaw(c.kind));
            QString sum = "COALESCE(SUM(CASE WHEN " + c.plus + " THEN " + cents + " END), 0)";
            if (!c.minus.isEmpty()) sum += " - COALESCE(SUM(CASE WHEN " + c.minus + " THEN " + cents + " END), 0)";
            sums << sum;
            QString value = "CASE WHEN " + c.plus + " THEN " + bareRaw(c.kind) + " ELSE 0 END";
            if (!c.minus.isEmpty()) value += " - CASE WHEN " + c.minus + " THEN " + bareRaw(c.kind) + " ELSE 0 END";
            values << value;
        }
        bare_.prepare("cells", "SELECT w.管理处, " + sums.join(", ") + lines + " GROUP BY w.管理处");
        bare_.prepare("ordered", "SELECT w.管理处, " + values.join(", ") + lines + " ORDER BY w.ZJ_ID");
        values_ = estates + items;
        for (const QString& n : s.natureCodes) values_ << n;
        values_ += windowValues;
    }

    const std::vector<BareColumn>& columns() const { return columns_; }

    std::vector<BareCells> run()
    {
        std::vector<BareCells> out;
        bare_.run("cells", values_, [&](const BareRow& r) {
            BareCells cells{r.string(0), {}};
            for (size_t i = 0; i < columns_.size(); ++i) cells.cents[size_t(columns_[i].column)] = r.integer(int(i) + 1);
            out.push_back(std::move(cells));
        });
        return out;
    }

    std::vector<BareCells> ordered()
    {
        std::vector<BareCells> out;
        std::vector<std::array<qint64, 35>> raw;
        QHash<QString, size_t> at;
        bare_.stream("ordered", values_, [&](const BareRow& r) {
            const QString estate = r.string(0);
            auto found = at.constFind(estate);
            if (found == at.cend()) {
                found = at.insert(estate, out.size());
                out.push_back({estate, {}});
                raw.push_back({});
            }
            for (size_t i = 0; i < columns_.size(); ++i) {
                const qint64 v = r.integer(int(i) + 1);
                if (v == 0) continue;
                qint64& cell = raw[*found][size_t(columns_[i].column)];
                cell += v;
                cell = (cell >= 0 ? (cell + 50) / 100 : (cell - 50) / 100) * 100;
            }
        });
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t c = 0; c < out[i].cents.size(); ++c) out[i].cents[c] = raw[i][c] / 100;
        return out;
    }

private:
    BareStatements bare_;
    std::vector<BareColumn> columns_;
    QVariantList values_;
};

// Every accumulated cell of the report equals the bare one; the differences are printed.
bool sameCells(const ComprehensiveRows& rows, const std::vector<BareColumn>& columns, const std::vector<BareCells>& bare)
{
    int differences = 0;
    if (rows.count() != int(bare.size())) {
        std::printf("report: %d rows, %zu estates bare\n", rows.count(), bare.size());
        ++differences;
    }
    for (const BareCells& b : bare) {
        const int row = rows.find(b.estate);
        for (const BareColumn& c : columns) {
            const QString ours = row < 0 ? QString() : rows.text(row, c.column);
            const QString expected = Money::fromRaw(b.cents[size_t(c.column)] * (Money::Scale / 100)).toString();
            if (ours != expected && ++differences <= 10)
                std::printf("report: estate %s [%d]: report %s, bare %s\n", qPrintable(b.estate), c.column, qPrintable(ours),
                            qPrintable(expected));
        }
    }
    return differences == 0;
}

// The peak resident memory (kB) of a process of its own that opens `target` and runs one side once.
qint64 peakOfOneRun(const QStringList& target, const char* side, const QString& variant)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), QStringList{"peak", side, variant} + target);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::printf("peak of %s: the run failed: %s\n", side, p.readAllStandardError().constData());
        return -1;
    }
    return p.readAllStandardOutput().trimmed().toLongLong();
}

std::unique_ptr<Db> openTarget(const QStringList& target)
{
    if (target.value(0) == "postgres") return Db::open(target.value(1));
    return Db::open("Provider=SQLite;Data Source=" + target.value(1));
}

const ReportVariant& variantNamed(const QString& name) { return name == "B" ? VariantB() : VariantC(); }

// "peak ours|bare B|C sqlite FILE | postgres CONNECTION": one run of the side, then its peak memory.
int peakMain(const QStringList& args)
{
    std::unique_ptr<Db> db = openTarget(args.mid(2));
    const ComprehensiveSelection s = allEstates(*db);
    const ReportVariant& variant = variantNamed(args.value(1));
    if (args.value(0) == "ours") {
        QueryCancel cancel;
        RunComprehensiveReport(*db, s, variant, nullptr, cancel);
    } else {
        BareSizeReport bare(*db, s, variant);
        bare.run();
    }
    // VmHWM, the peak of this program's own memory: ru_maxrss would also count the parent's memory
    // that the process shared before its exec.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) std::printf("%lld\n", line.mid(6).trimmed().split(' ').first().toLongLong());
    return 0;
}

struct SizeFigures {
    double ours = 0, bare = 0;
    qint64 oursKb = 0, bareKb = 0;
};

// "sizes sqlite CACHE1000 CACHE5000 CACHE20000 | postgres CONN1000 CONN5000 CONN20000": reports B
// and C against their bare reads at each size, on data without and with lines of a tenth of a cent; each
// SQLite database generated once into its cache file and copied, each PostgreSQL one filled when
// empty.
int sizesMain(const QStringList& args)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);   // figures as they come, also into a file
    const bool postgres = args.value(0) == "postgres";
    const char* engine = postgres ? "PostgreSQL" : "SQLite";
    bool ok = true;
    std::map<std::pair<std::string, SubCents>, std::vector<SizeFigures>> figures;
    // The sizes given a database each, from the smallest.
    const size_t sizes = std::min(std::size(kSizes), size_t(std::max(qsizetype(0), args.size() - 1)));
    for (size_t i = 0; i < sizes; ++i) {
        const int households = kSizes[i];
        QTemporaryDir dir;
        double generatedMs = 0;
        std::unique_ptr<Db> db;
        QStringList target;
        if (postgres) {
            target = {"postgres", args.value(int(i) + 1)};
            db = openTarget(target);
            upgradeSchema(*db, shellSchemaScripts());
            if (db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong() == 0)
                generatedMs = MillisecondsOf([&] { generateSize(*db, households); });
        } else {
            db = OpenCachedBenchCopy(args.value(int(i) + 1), dir.path(), [&](Db& d) { generateSize(d, households); }, generatedMs);
            target = {"sqlite", QDir(dir.path()).filePath("bench.db")};
        }
        std::printf("reports B and C on %s, %d households: %lld lines, generated in %.0f ms\n", engine, households,
                    static_cast<long long>(db->scalar("SELECT COUNT(*) FROM WYZJ").toLongLong()), generatedMs);
        const ComprehensiveSelection s = allEstates(*db);
        for (const SubCents subCents : kSubCents)
        for (const char* variantName : {"B", "C"}) {
            if (variantName == std::string_view("B")) setSubCentLines(*db, subCents);
            const ReportVariant& variant = variantNamed(variantName);
            const QString name =
                QString("%1 %2, %3 households, %4").arg(variantName, engine).arg(households).arg(subCentsName(subCents));
            QueryCancel cancel;
            ComprehensiveRows rows;
            std::vector<BareCells> cells;
            BareSizeReport bare(*db, s, variant);
            const auto ours = [&] { rows = RunComprehensiveReport(*db, s, variant, nullptr, cancel).rows; };
            const auto base = [&] { cells = bare.run(); };
            ours();
            base();
            if (halfCents(subCents)) cells = bare.ordered();
            bool same = sameCells(rows, bare.columns(), cells);
            AlternatedPairs pairs;
            for (int round = 0; round < kSizeRounds[i]; ++round) pairs.time(ours, base);
            if (halfCents(subCents)) cells = bare.ordered();
            same = sameCells(rows, bare.columns(), cells) && same;
            if (!same) std::printf("%s: the report's cells are not the bare read's\n", qPrintable(name));
            SizeFigures f{pairs.oursMedian(), pairs.bareMedian(), peakOfOneRun(target, "ours", variantName),
                          peakOfOneRun(target, "bare", variantName)};
            ok = ReportRatio(qPrintable(name), f.ours, f.bare, kSizeLimit) && same && f.oursKb > 0 && ok;
            std::printf("%-40s peak %9lld kB  bare %9lld kB  (medians of %d alternated pairs)\n", qPrintable(name),
                        static_cast<long long>(f.oursKb), static_cast<long long>(f.bareKb), kSizeRounds[i]);
            figures[{variantName, subCents}].push_back(f);
        }
        setSubCentLines(*db, SubCents::None);
    }
    for (const auto& [variantAndData, f] : figures) {
        const auto& [variantName, subCents] = variantAndData;
        const char* data = subCentsName(subCents);
        const double ourGrowth = f.back().ours / std::max(f.front().ours, 0.001);
        const double bareGrowth = f.back().bare / std::max(f.front().bare, 0.001);
        const qint64 memory = f.back().oursKb - f.front().oursKb;
        std::printf("%s %s, %s: time 1k to 20k x%.2f, bare x%.2f (limit x%.2f); peak +%lld kB (limit %lld kB)\n",
                    variantName.c_str(), engine, data,
                    ourGrowth, bareGrowth, bareGrowth * kGrowthSlack, static_cast<long long>(memory),
                    static_cast<long long>(kMemoryGrowthKb));
        ok = ok && ourGrowth <= bareGrowth * kGrowthSlack && memory < kMemoryGrowthKb;
    }
    std::printf("(the machine is shared with other work: ratios measured under load are pessimistic)\n");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "peak") return peakMain(args.mid(2));
    if (args.value(1) == "sizes") return sizesMain(args.mid(2));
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
            BareReport bare(*db, *s, bareReportParts(*s), withNet);
            const auto base = [&] { keys = qint64(bare.run().size()); };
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
