/*
 * Reads the two sides of the monthly report, opening balances and receivables, each limited by the
 * same kind of place, item and nature conditions. ReadMonthlyReport sets the order: the months
 * come first because the opening cells are worked out per month, then the balances, then the
 * extract, which is filled by its constructor and read back afterwards. Months are yyyymm numbers
 * in C++, while the SQL groups by the first seven characters of the date texts.
 */
#include "reports/monthly/MonthlyReportData.h"

#include "platform/db/Db.h"
#include "shell/ReportRun.h"
#include "reports/frame/ReportSql.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <atomic>

namespace reports::monthly {

// Steps through the months as plain numbers; adding 88 turns a month 13 into January, as 202313 +
// 88 = 202401. From 202311 to 202401 the rows are 202311, 202312 and 202401, and the closing month
// is 202402. The second test is needed when the period ends in December, where the loop stops at
// 202313.
MonthlyPeriod MonthsOf(int firstMonth, int lastMonth)
{
    MonthlyPeriod p;
    int m = firstMonth;
    while (m <= lastMonth) {
        if (m % 100 == 13) m += 88;
        p.months.push_back(m);
        ++m;
    }
    if (m % 100 == 13) m += 88;
    p.closingMonth = m;
    return p;
}

// The counter parts runs of one process that start in the same second; the process number parts
// programs running side by side.
QString MonthlyWorkTableName(const QString& prefix)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1%2_%3_%4")
        .arg(prefix, QDateTime::currentDateTime().toString("yyyyMMddHHmmss"))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

namespace {

// The place, item and nature conditions of one side (receivables or opening balances).
struct MonthlyConditions {
    MonthlyConditions(Db& db, const MonthlySelection& s, const QString& prefix)
        : items(db, prefix + "_items", s.itemCodes), natures(db, prefix + "_natures", s.natureCodes),
          ids(db, prefix + "_ids", s.ids), estates(db, prefix + "_estates", s.estateCodes)
    {
    }
    // Each condition is added together with its parameters, so that values and placeholders stay
    // in the same order. The texts rely on the alias s for the rooms and, for estates, on the
    // alias b that placeJoin brings in.
    ReportStatement where(const MonthlySelection& s, const QString& itemColumn, const QString& natureColumn) const
    {
        ReportStatement q;
        q.add(" WHERE " + items.in(itemColumn), items.params());
        q.add(" AND " + natures.in(natureColumn), natures.params());
        switch (s.place) {
        case MonthlyPlace::Rooms: q.add(" AND " + ids.in("s.S_ID"), ids.params()); break;
        case MonthlyPlace::WholeBuilding:
        case MonthlyPlace::Buildings: q.add(" AND " + ids.in("s.L_ID"), ids.params()); break;
        case MonthlyPlace::Estates: q.add(" AND " + estates.in("b.管理处"), estates.params()); break;
        }
        return q;
    }
    KeyTable items, natures, ids, estates;
};

// Only the estate condition reads the buildings, so the other places do without the join.
QString placeJoin(const MonthlySelection& s)
{
    return s.place == MonthlyPlace::Estates ? QStringLiteral(" JOIN 楼表 b ON b.L_ID = s.L_ID") : QString();
}

// "yyyy-MM" of a stored date, the text a month groups by.
QString monthTextSql(const QString& column) { return "substr(" + column + ",1,7)"; }

} // namespace

MonthlyExtract::MonthlyExtract(Db& db, const MonthlySelection& s) : db_(db)
{
    const MonthlyConditions c(db, s, "zjtj_k");
    // The selected receivables grouped by charge month and the months of their five dates, the
    // amounts summed exactly: the figures of every line, in far fewer rows.
    table_ = std::make_unique<ReportWorkTable>(
        db, MonthlyWorkTableName("zjtj_"),
        WorkTableColumns{"ZJ_CNY VARCHAR(6), SKM VARCHAR(7), JZM VARCHAR(7), TZM VARCHAR(7), TKM VARCHAR(7), "
                         "BDM VARCHAR(7), JE BIGINT"});
    // The same expressions serve the SELECT and the GROUP BY, and their order must match the
    // column list of the INSERT.
    QStringList keys = {"w.ZJ_CNY"};
    for (const char* d : {"w.ZJ_SKRQ", "w.ZJ_JZRQ", "w.ZJ_TZRQ", "w.ZJ_TKRQ", "w.ZJ_BDRQ"}) keys << monthTextSql(QString::fromUtf8(d));
    ReportStatement q;
    // Every household's receivables: the household's 说明 does not limit the extract.
    q.add("INSERT INTO " + table() + " (ZJ_CNY, SKM, JZM, TZM, TKM, BDM, JE) SELECT " + keys.join(", ") + ", " +
          MoneySumSql("w.ZJ_JE") +
          " FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID" + placeJoin(s));
    q.add(c.where(s, "w.ZJ_LX", "w.FWXZ_DH"));
    q.add(" GROUP BY " + keys.join(", "));
    db.exec(q.sql, q.params);
}

MonthlyExtract::~MonthlyExtract() = default;

const QString& MonthlyExtract::table() const { return table_->name(); }

std::vector<MonthlyLine> MonthlyExtract::lines()
{
    // The columns are read by position below, so a change to this list must be followed there.
    ResultReader r = db_.read("SELECT ZJ_CNY, SKM, JZM, TZM, TKM, BDM, JE FROM " + table());
    std::vector<MonthlyLine> lines;
    while (r.next()) {
        MonthlyLine l;
        l.chargeMonth = ChargeMonthNumber(r.text(0));
        l.paid = DateMonth(r.text(1));
        l.settled = DateMonth(r.text(2));
        l.adjusted = DateMonth(r.text(3));
        l.refunded = DateMonth(r.text(4));
        l.backDated = DateMonth(r.text(5));
        l.amount = MoneyFromSum(r.value(6));
        lines.push_back(l);
    }
    return lines;
}

// Works from one total and the receipts per month. With 1000 in all, 200 received in 202312 and
// 300 in 202401, the row 202401 shows 800 owed and 300 received, and the row 202402 shows 500
// owed.
std::vector<OpeningCells> OpeningBalancesByMonth(Db& db, const MonthlySelection& s, const MonthlyPeriod& period)
{
    const MonthlyConditions c(db, s, "qczj_k");
    const QString from = " FROM WYZQ q JOIN 业主表 o ON o.ZH_ID = q.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID" + placeJoin(s);
    ReportStatement total;
    // Summed without the receipts table, since joining it would count a balance once for each of
    // its receipts.
    total.add("SELECT " + MoneySumSql("q.QC_yszj") + " AS HJ" + from);
    total.add(c.where(s, "q.QC_lx", "q.FWXZ_DH"));
    const Money owed = MoneyFromSum(db.scalar(total.sql, total.params));

    // Receipts up to the end of the period, by receipt month.
    const int closing = period.closingMonth;
    // The first day of the closing month is an exclusive bound: for 202402 it is "2024-02-01".
    // There is no lower bound, because receipts before the period also reduce what is owed.
    const QString end = QStringLiteral("%1-%2-01").arg(closing / 100, 4, 10, QChar('0')).arg(closing % 100, 2, 10, QChar('0'));
    ReportStatement receipts;
    receipts.add("SELECT " + monthTextSql("z.SZ_szrq") + " AS YM, " + MoneySumSql("z.SZ_Je") + " AS HJ" + from +
                 " JOIN WYSZ z ON z.QC_ID = q.QC_ID");
    receipts.add(c.where(s, "q.QC_lx", "q.FWXZ_DH"));
    receipts.add(" AND z.SZ_szrq < ? GROUP BY " + monthTextSql("z.SZ_szrq"), {end});
    std::vector<std::pair<int, Money>> byMonth;
    for (const Row& r : db.query(receipts.sql, receipts.params))
        if (const auto m = DateMonth(r.text("YM"))) byMonth.emplace_back(*m, MoneyFromSum(r.value("HJ")));

    std::vector<OpeningCells> cells;
    cells.reserve(period.months.size());
    for (const int m : period.months) {
        OpeningCells cell;
        cell.owed = owed;
        for (const auto& [month, amount] : byMonth) {
            if (month < m) cell.owed -= amount;
            else if (month == m) cell.received += amount;
        }
        cells.push_back(cell);
    }
    return cells;
}

MonthlyReportData ReadMonthlyReport(Db& db, const MonthlySelection& s, ReportProgress* progress)
{
    MonthlyReportData data;
    const qint64 before = db.statementsSent();
    data.period = MonthsOf(s.firstMonth, s.lastMonth);
    // Returns before any query, so opening stays unset, which differs from opening cells of zero.
    if (s.place == MonthlyPlace::Estates && s.estateCodes.isEmpty()) return data;
    if (progress) progress->step(QStringLiteral("正在统计期初余额"));
    data.opening = OpeningBalancesByMonth(db, s, data.period);
    if (progress) progress->step(QStringLiteral("正在提取应收数据"));
    MonthlyExtract extract(db, s);
    if (progress) progress->check();
    data.lines = extract.lines();
    if (progress) progress->rows(qint64(data.lines.size()));
    // Taken while the extract still exists, so statements sent when it ends are not counted.
    data.statements = db.statementsSent() - before;
    return data;
}

} // namespace reports::monthly
