// The daily collection reports against their statements written out by hand and sent bare through
// the engine's client library (each prepared once) into plain structs,
// on the receipt register's database (1,000,000 receipts of 40 departments over two years,
// 2,500,000 lines, 30,000 households in rooms of 300 buildings, 3,000,000 receivables, some paid
// without a receipt): (1) the daily collection report of
// one office for a month, rows and grid, against the same union with its GROUP BYs; (2) the
// receipt-issue detail of one office for a month; (3) the report by charge item of 3,000 rooms
// over a year against one GROUP BY of household, month and item. Same rows, indexes, connection
// and durability; best of five after a warm-up. Prints times, ratios and statements, and exits 1
// when a report takes more than kLimit times its baseline or its statements grow with its rows.
#include "BareStatements.h"
#include "BenchReport.h"
#include "BenchTiming.h"
#include "EstateBenchData.h"
#include "platform/FlexGrid.h"
#include "reports/daily/DailyCollection.h"
#include "reports/daily/DailyReportGrid.h"
#include "reports/daily/IssueDetail.h"
#include "reports/daily/ItemDaily.h"
#include "reports/frame/ReportSql.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

using namespace reports;

namespace {

// Timed runs for each side in timeBoth and for the rows-alone figures at the end; the fastest run
// counts.
constexpr int kRounds = 5;
constexpr double kLimit = 3.0;
// Must not exceed the register's households: main picks rooms at a step of households / kRooms,
// and a step of 0 would list room 1 over and over.
constexpr int kRooms = 3000;

// A fixed 180 per character, so a text of 5 characters measures 900. Column sizing then does the
// same work whatever fonts the machine has.
const TextMeasure kMeasure = [](const QString& t) { return 180.0 * t.size(); };

// Shared by both receipt baselines and filled by position, so the declaration order has to follow
// the SELECT lists. bareDaily fills the first six fields and leaves the others empty; bareIssue
// fills all eleven.
struct BareLine {
    QString book, number, payer, item;
    Money amount, tax;
    QString summary, issued, issuer, paid, method;
};

// The six row sets written out as literal statements, their values bound.
void prepareDaily(BareStatements& bare)
{
    // Holds one placeholder for the office. Each place the text is pasted into adds a parameter,
    // so the list in bareDaily must repeat the office at exactly those positions.
    const QString dept = "(SELECT 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?)";
    const QString items = "('001','002','003','004','005')";
    const QString methods = "('现金','转账')";
    // True when an exchanged receipt of the office, with both its exchange date and number set,
    // names p by book and number: p is then the receipt given for it.
    const QString internal = "EXISTS (SELECT 1 FROM 票据 x WHERE x.开票部门编号 IN " + dept +
                             " AND x.内换日期 IS NOT NULL AND x.内换票据编号 IS NOT NULL AND x.对应调换票据入库单 = p.入库单编号"
                             " AND x.内换票据编号 = p.票据编号)";
    // True when the office has a receipt under p's book and number that carries a 被换票票据编号.
    const QString replaced = "EXISTS (SELECT 1 FROM 票据 y WHERE y.开票部门编号 IN " + dept +
                             " AND y.被换票票据编号 IS NOT NULL AND y.入库单编号 = p.入库单编号 AND y.票据编号 = p.票据编号)";
    // Common part of the three receipt branches: %1 is the number shown, %2 the amount and %3 the
    // tax. Amounts become whole ten-thousandths in SQL (12.50 gives 125000), so they are added as
    // integers and compare exactly with Money.
    const QString receipts = "SELECT p.入库单编号, %1 AS 票据编号, p.付款人, d.项目, CAST(ROUND((%2)*10000) AS BIGINT) AS 金额, "
                             "CAST(ROUND((%3)*10000) AS BIGINT) AS 税额 FROM 票据 p JOIN 票据开票数据 d ON p.ID = d.票据ID "
                             "WHERE p.开票部门编号 IN " + dept + " AND p.退票日期 IS NULL AND p.作废日期 IS NULL AND d.收费项目代号 IN " + items;
    // The first branch takes receipts both issued and paid in the period, the next two those with
    // one of the dates outside it, the last payments without a receipt. A line of 106 with tax 6,
    // issued in February and paid in March, counts as 6 (预开) in February and 100 (预开收款) in March,
    // 106 in all. UNION ALL is needed because two equal receipt lines are both due; UNION would
    // merge them.
    const QString sql =
        receipts.arg("p.票据编号", "d.金额", "d.税额") + " AND p.收款日期 >= ? AND p.收款日期 < ? AND p.开票日期 >= ? AND p.开票日期 < ?"
        " AND (p.内换日期 IS NULL OR p.内换票据编号 IS NULL) AND NOT " + replaced + " AND p.收款方式 IN " + methods +
        " UNION ALL " + receipts.arg("p.票据编号 || '(预开)'", "d.税额", "d.税额") +
        " AND p.开票日期 >= ? AND p.开票日期 < ? AND (p.收款日期 IS NULL OR p.收款日期 < ? OR p.收款日期 >= ?) AND NOT " + internal +
        " AND NOT " + replaced +
        " UNION ALL " + receipts.arg("p.票据编号 || '(预开收款)'", "d.金额 - d.税额", "0") +
        " AND p.收款日期 >= ? AND p.收款日期 < ? AND (p.开票日期 < ? OR p.开票日期 >= ?) AND NOT " + internal + " AND NOT " + replaced +
        " AND p.收款方式 IN " + methods +
        " UNION ALL SELECT '', '不记录票据信息', o.姓名, f.XM, SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT)), "
        "SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT)) - SUM(CAST(ROUND(w.收入*10000) AS BIGINT)) FROM WYZJ w "
        "JOIN SETUPSFXM f ON w.ZJ_LX = f.DH JOIN 业主表 o ON w.ZH_ID = o.ZH_ID JOIN 室表 r ON o.S_ID = r.S_ID "
        "JOIN 楼表 b ON r.L_ID = b.L_ID WHERE b.管理处 = ? AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.ZJ_LX IN " + items +
        " AND w.收款方式 IN " + methods + " AND (w.票据入库单编号 IS NULL OR w.票据入库单编号 = '') AND (w.发票号码 IS NULL OR w.发票号码 = '')"
        " GROUP BY b.地址1, r.室, o.姓名, f.XM, w.ZJ_SKRQ, w.收款人, w.收款方式"
        " ORDER BY 1, 2, 3";
    bare.prepare("daily", sql);
}

// Takes the day after the period as its end because dates are compared as text: '2024-03-31
// 10:00:00' sorts after '2024-03-31', so an inclusive bound would lose the last day's payments.
Money bareDaily(BareStatements& bare, const QString& office, const QString& from, const QString& toExclusive,
                std::vector<BareLine>& rows)
{
    // One row of 6, two of 7 and one of 3 values, 23 in all, in the order of the placeholders in
    // the four branches. The second and third branches end with the office twice, for the internal
    // and replaced tests.
    const QVariantList params = {office, from, toExclusive, from, toExclusive, office,
                                 office, from, toExclusive, from, toExclusive, office, office,
                                 office, from, toExclusive, from, toExclusive, office, office,
                                 office, from, toExclusive};
    // main passes the same vector on each round and to bareIssue as well, so rows left from the
    // run before must go first.
    rows.clear();
    Money total;
    bare.run("daily", params, [&](const BareRow& r) {
        rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), Money::fromRaw(r.integer(4)), Money::fromRaw(r.integer(5))});
        total += rows.back().amount;
    });
    return total;
}

// The issue detail's three listings: the books of a kind, the self-numbered books, the receipts
// given in an internal exchange.
constexpr int kIssueQueries = 3;

// Registers the statements as "issue 0" to "issue 2", the names bareIssue builds again from the
// same index.
void prepareIssue(BareStatements& bare)
{
    const QString dept = "(SELECT 对应部门代号 FROM 设置管理处 WHERE GYD_DH = ?)";
    const QString internal = "EXISTS (SELECT 1 FROM 票据 x WHERE x.开票部门编号 IN " + dept +
                             " AND x.内换日期 IS NOT NULL AND x.内换票据编号 IS NOT NULL AND x.对应调换票据入库单 = p.入库单编号"
                             " AND x.内换票据编号 = p.票据编号)";
    const QString replaced = "EXISTS (SELECT 1 FROM 票据 y WHERE y.开票部门编号 IN " + dept +
                             " AND y.被换票票据编号 IS NOT NULL AND y.入库单编号 = p.入库单编号 AND y.票据编号 = p.票据编号)";
    // What differs between the listings: the number shown, the table that gives the kind, the
    // column tested for the kind, and the exchange conditions. The second listing excludes
    // receipts given in an exchange, while the third asks for them and also limits the payment
    // method.
    const struct { QString number, join, kind, exchange; } queries[kIssueQueries] = {
        {"p.票据编号", "JOIN 票据入库单 k ON p.入库单编号 = k.入库单编号 ", "k.票据类型编号", ""},
        {"p.票据编号", "JOIN 票据自定义格式 k ON p.入库单编号 = k.编号字 ", "k.编号字", " AND NOT " + internal + " AND NOT " + replaced},
        {"p.票据编号 || '(换票)'", "JOIN 票据入库单 k ON p.入库单编号 = k.入库单编号 ", "k.票据类型编号",
         " AND " + internal + " AND NOT " + replaced + " AND p.收款方式 IN ('现金','转账')"},
    };
    for (int i = 0; i < kIssueQueries; ++i) {
        const auto& q = queries[i];
        // The office and the two dates come first among the placeholders, and the exchange
        // conditions are appended after them. That order lets bareIssue use one list of values and
        // extend it at the end.
        const QString sql = "SELECT p.入库单编号, " + q.number + ", p.付款人, d.项目, CAST(ROUND(d.金额*10000) AS BIGINT), "
                            "CAST(ROUND(d.税额*10000) AS BIGINT), d.摘要, p.开票日期, p.开票人, p.收款日期, p.收款方式 FROM 票据 p JOIN 票据开票数据 d ON p.ID = d.票据ID " + q.join +
                            "JOIN SETUPSFXM f ON d.收费项目代号 = f.DH JOIN 设置管理处 s ON p.开票部门编号 = s.对应部门代号 "
                            "WHERE s.GYD_DH = ? AND p.开票日期 >= ? AND p.开票日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
                            "AND f.DH IN ('001','002','003','004','005') AND " + q.kind + " IN ('01','02')" + q.exchange +
                            " ORDER BY p.入库单编号, p.票据编号, p.付款人";
        bare.prepare("issue " + std::to_string(i), sql);
    }
}

// Appends the three listings to one vector. Rows are sorted within a listing, not across them, and
// the total runs over all three.
Money bareIssue(BareStatements& bare, const QString& office, const QString& from, const QString& toExclusive,
                std::vector<BareLine>& rows)
{
    rows.clear();
    Money total;
    for (int i = 0; i < kIssueQueries; ++i) {
        // The first listing has no exchange test; the others test both exchanges of the office.
        QVariantList values{office, from, toExclusive};
        if (i > 0) values << office << office;
        bare.run("issue " + std::to_string(i), values, [&](const BareRow& r) {
            rows.push_back({r.string(0), r.string(1), r.string(2), r.string(3), Money::fromRaw(r.integer(4)),
                            Money::fromRaw(r.integer(5)), r.string(6), r.string(7), r.string(8), r.string(9), r.string(10)});
            total += rows.back().amount;
        });
    }
    return total;
}

// One GROUP BY of household, month and item over the rooms bound; the cells summed into plain maps.
void prepareItemDaily(BareStatements& bare, size_t rooms)
{
    // The IN list is built for an exact number of rooms, so bareItemDaily must bind that many ids
    // plus two dates: 3,002 values for 3,000 rooms.
    bare.prepare("by item", "SELECT o.ZH_ID, w.ZJ_CNY, w.ZJ_LX, SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT)) FROM WYZJ w "
                            "JOIN 业主表 o ON w.ZH_ID = o.ZH_ID WHERE o.S_ID IN (" + QStringList(qsizetype(rooms), "?").join(',') + ") "
                            "AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.ZJ_LX IN ('001','002','003','004','005') "
                            "GROUP BY o.ZH_ID, w.ZJ_CNY, w.ZJ_LX ORDER BY o.ZH_ID");
}

Money bareItemDaily(BareStatements& bare, const std::vector<qint64>& rooms, std::map<qint64, std::map<QString, Money>>& cells)
{
    // Rooms go before the dates, as in the statement's text.
    QVariantList values;
    for (const qint64 r : rooms) values << r;
    // The end is exclusive, matching the selection's inclusive 2024-12-31 in main.
    values << QStringLiteral("2024-01-01") << QStringLiteral("2025-01-01");
    cells.clear();
    Money total;
    bare.run("by item", values, [&](const BareRow& r) {
        const Money m = Money::fromRaw(r.integer(3));
        // Month and item joined form the cell's key, such as "202403001" for item 001 in March
        // 2024.
        cells[r.integer(0)][r.string(1) + r.string(2)] += m;
        total += m;
    });
    return total;
}

// The register's households get rooms in buildings of 100 spread over the offices, and a tenth of
// their open receivables up to March 2024 are paid at the desk without a receipt, so the report's
// rows of payments without receipts read through the rooms as on an estate.
void addRoomsAndReceiptlessPayments(Db& db, const RegisterBenchShape& shape)
{
    // A database that already has rooms is left as it is, since a second pass would insert the
    // same ids again.
    if (db.scalar("SELECT COUNT(*) FROM 室表").toLongLong() > 0) return;
    Transaction t(db);
    std::vector<QVariantList> buildings, rooms;
    // Rounds up, so 30,000 households give 300 buildings and a remainder would still get one.
    // Offices take turns: with 40 departments, building 41 goes back to office 1.
    for (int b = 1; b <= (shape.households + 99) / 100; ++b)
        buildings.push_back({b, RegisterBenchOffice((b - 1) % shape.departments + 1), QStringLiteral("长寿路%1号").arg(b)});
    // The room id equals the household number, and a hundred rooms share a building. Household 250
    // gets building 3 and room 150.
    for (int h = 1; h <= shape.households; ++h) rooms.push_back({h, (h - 1) / 100 + 1, QString::number((h - 1) % 100 + 101)});
    db.insertRows(QStringLiteral("楼表"), {QStringLiteral("L_ID"), QStringLiteral("管理处"), QStringLiteral("地址1")}, buildings);
    db.insertRows(QStringLiteral("室表"), {QStringLiteral("S_ID"), QStringLiteral("L_ID"), QStringLiteral("室")}, rooms);
    // The day comes from the household id and stays within 01 to 28, padded to two digits so that
    // text order is date order. Household 30 pays on '2024-03-03 10:00:00'.
    db.exec("UPDATE WYZJ SET ZJ_SKRQ = '2024-03-' || substr('0' || (ZH_ID % 28 + 1), -2) || ' 10:00:00', 收款方式 = '现金', "
            "收款人 = '张敏' WHERE ZJ_SKRQ IS NULL AND 票据入库单编号 IS NULL AND ZH_ID % 10 = 0 AND ZJ_CNY <= '202403'");
    t.commit();
    // Refreshes the planner's statistics after the bulk changes, before either side is timed.
    db.exec("ANALYZE");
}

struct Timed {
    const char* name;
    double ms = 0, bareMs = 0;
};

// Runs each side once untimed, then takes the best of kRounds for each. The callables write into
// main's grids and totals, so after the return these hold the last round's results, ready for the
// checks.
Timed timeBoth(const char* name, const std::function<void()>& ours, const std::function<void()>& bare)
{
    ours();
    bare();
    return {name, BestMilliseconds(kRounds, ours), BestMilliseconds(kRounds, bare)};
}

// The caller owns the grid; main puts it in a unique_ptr straight away. The fixed row holds the
// headings.
FlexGrid* grid(const QString& format, int cols)
{
    auto* g = new FlexGrid;
    g->setCols(cols);
    g->setFixedRows(1);
    g->setFormatString(format);
    return g;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString cache = argc > 1 ? QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() : QString();
    const RegisterBenchShape shape = ReceiptRegisterBenchShape();
    // Declared before the database so that it is destroyed after it, when the files in the folder
    // are no longer open.
    QTemporaryDir work;
    // A value still negative after the call means no generation to report; otherwise it is
    // milliseconds.
    double generated = -1;
    auto db = OpenCachedBenchCopy(cache, work.path(), [&](Db& d) { GenerateReceiptRegisterBenchData(d, shape); }, generated);
    if (generated >= 0) std::printf("generated the database in %.0f s\n", generated / 1000);

    addRoomsAndReceiptlessPayments(*db, shape);
    const QString office = RegisterBenchOffice(3);
    bool ok = true;
    std::vector<Timed> timed;

    DailyReportSelection daily;
    daily.officeCode = office;
    daily.officeDeptCode = RegisterBenchDepartment(3);
    daily.from = QDate(2024, 3, 1);
    daily.to = QDate(2024, 3, 31);
    // These codes and the methods below repeat the literals in the bare statements. A change here
    // has to be made there too, or the totals stop matching.
    daily.itemCodes = {"001", "002", "003", "004", "005"};
    daily.methods = {"现金", "转账"};
    std::unique_ptr<FlexGrid> dailyGrid(grid(kDailyReportFormat, 16));
    BareStatements statements(*db);
    prepareDaily(statements);
    prepareIssue(statements);
    std::vector<BareLine> bare;
    Money ourDaily, bareDailyTotal;
    timed.push_back(timeBoth("(1) daily report, an office's month", [&] {
        const auto rows = DailyCollectionRows(*db, daily);
        FillDailyReportGrid(*dailyGrid, rows, kMeasure);
    }, [&] { bareDailyTotal = bareDaily(statements, office, "2024-03-01", "2024-04-01", bare); }));
    // Two grid rows are not data: the heading and the total at the bottom.
    std::printf("    %d grid rows, %zu bare rows, total %s\n", dailyGrid->rows() - 2, bare.size(), qPrintable(bareDailyTotal.format(2)));
    // Compares the total as displayed, to two decimals. The &= keeps an earlier failure while the
    // later steps still run and print.
    ok &= dailyGrid->textMatrix(dailyGrid->rows() - 1, 7) == bareDailyTotal.format(2);

    IssueSelection issue;
    issue.officeCode = office;
    issue.from = daily.from;
    issue.to = daily.to;
    issue.itemCodes = daily.itemCodes;
    issue.kindCodes = {"01", "02"};
    issue.methods = daily.methods;
    std::unique_ptr<FlexGrid> issueGrid(grid(kIssueDetailFormat, 13));
    Money bareIssueTotal;
    timed.push_back(timeBoth("(2) receipt-issue detail, a month", [&] {
        FillIssueDetailGrid(*issueGrid, IssueDetailRows(*db, issue));
    }, [&] { bareIssueTotal = bareIssue(statements, office, "2024-03-01", "2024-04-01", bare); }));
    std::printf("    %d grid rows, %zu bare rows\n", issueGrid->rows() - 2, bare.size());

    ItemDailySelection items;
    // With 30,000 households the step is 10, giving rooms 1, 11, 21 up to 29991, a tenth of each
    // building.
    for (int r = 0; r < kRooms; ++r) items.roomIds.push_back(qint64(r) * (shape.households / kRooms) + 1);
    items.from = QDate(2024, 1, 1);
    items.to = QDate(2024, 12, 31);
    items.itemCodes = daily.itemCodes;
    QString header = kItemDailyBaseHeader;
    // Adds one column per item to the base heading, in the order of itemCodes.
    for (const QString& c : items.itemCodes) header += "|>" + c;
    std::unique_ptr<FlexGrid> itemGrid(grid(header, 36));
    prepareItemDaily(statements, items.roomIds.size());
    std::map<qint64, std::map<QString, Money>> cells;
    Money bareItemTotal;
    timed.push_back(timeBoth("(3) by item, 3,000 rooms over a year", [&] {
        // The room's name is just its id as text, so naming rooms sends no statement and adds next
        // to nothing to the time.
        FillItemDailyGrid(*itemGrid, ItemDailyRows(*db, items), [](qint64 room) { return QString::number(room); }, kMeasure);
    }, [&] { bareItemTotal = bareItemDaily(statements, items.roomIds, cells); }));
    std::printf("    %d households, total %s (bare %s)\n", itemGrid->rows() - 2,
                qPrintable(itemGrid->textMatrix(itemGrid->rows() - 1, kTotalColumn)), qPrintable(bareItemTotal.format(2)));
    ok &= itemGrid->textMatrix(itemGrid->rows() - 1, kTotalColumn) == bareItemTotal.format(2);

    for (const Timed& t : timed) ok &= ReportRatio(t.name, t.ms, t.bareMs, kLimit);
    // Where the time goes: the rows alone, without the grid.
    std::printf("rows alone: (1) %.1f ms  (2) %.1f ms  (3) %.1f ms\n",
                BestMilliseconds(kRounds, [&] { DailyCollectionRows(*db, daily); }),
                BestMilliseconds(kRounds, [&] { IssueDetailRows(*db, issue); }),
                BestMilliseconds(kRounds, [&] { ItemDailyRows(*db, items); }));

    // Statements do not grow with rows: a day and a quarter, 1,000 rooms and 3,000 (both in a work table).
    DailyReportSelection day = daily;
    // One day, 1 March, against March to May below, both from the same office and items.
    day.to = day.from;
    DailyReportSelection quarter = daily;
    quarter.to = QDate(2024, 5, 31);
    const qint64 small = StatementsOf(*db, [&] { DailyCollectionRows(*db, day); });
    const qint64 large = StatementsOf(*db, [&] { DailyCollectionRows(*db, quarter); });
    // The quarter's limit is derived from the day's own count, so the test is on growth and not
    // just on an absolute number.
    ok &= ReportStatements("(1) statements, a day", small, 3) && ReportStatements("(1) statements, a quarter", large, small + 1);
    ItemDailySelection few = items;
    // Keeps the first 1,000 of the rooms, ids 1 to 9991, so the smaller run is a subset of the
    // larger.
    few.roomIds.resize(1000);
    const qint64 fewRooms = StatementsOf(*db, [&] { ItemDailyRows(*db, few); });
    const qint64 manyRooms = StatementsOf(*db, [&] { ItemDailyRows(*db, items); });
    ok &= ReportStatements("(3) statements, 1,000 rooms", fewRooms, 10) &&
          ReportStatements("(3) statements, 3,000 rooms", manyRooms, fewRooms + 1);
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
