/*
 * Reads a department's collections as grouped sums and lays them out as text cells for two grids.
 * The two readers share one validity check and one FROM and WHERE part, and return nothing for an
 * unusable query. The two builders need no database; they place each sum by its band or month and
 * form totals from the cell texts, so the totals agree with what is displayed.
 */
#include "reports/collection_status/AssessmentData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"

#include <QHash>
#include <QRegularExpression>

namespace reports {

using data::reference::Placeholders;

namespace {

// Serves both as the SQL result for later months and as the column header it is matched against,
// so both must keep using this constant.
const QString kLaterYears = QStringLiteral("以后年度");

bool Valid(const AssessmentQuery& q)
{
    // Items must not be empty because they fill an IN list, and the year must have four digits
    // because months and days are compared as text.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    return !q.items.isEmpty() && fourDigits.match(q.year).hasMatch() && q.month >= 1 && q.month <= 12;
}

// Zero-padded to a fixed width, so text order is time order: year 2024 and month 3 give "202403".
QString Month(const QString& year, int month) { return year + QString::number(month).rightJustified(2, u'0'); }
QString FirstDay(const QString& year, int month)
{
    // Callers pass the statistic month plus one as an exclusive end, so December asks for month
    // 13: 2024 gives "2025-01-01".
    if (month > 12) return QString::number(year.toInt() + 1) + "-01-01";
    return year + "-" + QString::number(month).rightJustified(2, u'0') + "-01";
}

// The receivable rows of the department's estates, items and methods.
ReportStatement Source(const AssessmentQuery& q)
{
    // Starts at FROM, so the caller adds its SELECT list first. Values are bound by position,
    // hence text and parameters must be added in the same order.
    ReportStatement s;
    s.add(" FROM WYZJ w INNER JOIN 业主表 h ON w.ZH_ID = h.ZH_ID INNER JOIN 室表 r ON h.S_ID = r.S_ID"
          " INNER JOIN 楼表 b ON r.L_ID = b.L_ID INNER JOIN 设置管理处 o ON b.管理处 = o.GYD_DH WHERE o.对应部门代号 = ?",
          {q.department});
    QVariantList items, methods;
    for (const QString& i : q.items) items << i;
    for (const QString& m : q.methods) methods << m;
    s.add(" AND w.ZJ_LX IN (" + Placeholders(q.items.size()) + ")", items);
    if (!q.methods.isEmpty()) s.add(" AND w.收款方式 IN (" + Placeholders(q.methods.size()) + ")", methods);
    return s;
}

// Adds the rounded texts: 1.004 and 1.004, both shown as 1.00, make 2.00 and not 2.008.
void AddShown(QString& total, const QString& cell) { total = (ShownAmount(total) + ShownAmount(cell)).format(2); }

} // namespace

std::vector<ActualCollection> ReadActualCollections(Db& db, const AssessmentQuery& q)
{
    std::vector<ActualCollection> out;
    if (!Valid(q)) return out;
    ReportStatement s;
    // The first matching case wins, and its number is the ReceivableBand value. For 2024 and month
    // 3, 202312 gives 2, 202403 gives 3, 202404 gives 4 and 202501 gives 5; a Null month also
    // falls to 5.
    s.add("SELECT w.ZJ_LX AS DH, CASE WHEN w.ZJ_CNY < ? THEN 2 WHEN w.ZJ_CNY <= ? THEN 3 WHEN w.ZJ_CNY <= ? THEN 4 ELSE 5 END AS band, " +
              MoneySumSql("w.ZJ_JE") + " AS 金额",
          {Month(q.year, 1), Month(q.year, q.month), Month(q.year, 12)});
    s.add(Source(q));
    // The end day is exclusive, so payments at any time on the month's last day count.
    s.add(" AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? GROUP BY w.ZJ_LX, band", {FirstDay(q.year, 1), FirstDay(q.year, q.month + 1)});
    for (const Row& r : db.query(s.sql, s.params))
        out.push_back({r.text("DH"), ReceivableBand(r.toInt("band")), MoneyFromSum(r.value("金额"))});
    return out;
}

std::vector<AdvanceCollection> ReadAdvanceCollections(Db& db, const AssessmentQuery& q)
{
    std::vector<AdvanceCollection> out;
    if (!Valid(q)) return out;
    // Holds one placeholder, so each SELECT using it must bind the year's December at that place.
    // Grouping by column number avoids repeating the expression and its value.
    const QString receivable = "CASE WHEN w.ZJ_CNY > ? THEN '" + kLaterYears + "' ELSE w.ZJ_CNY END";
    const QString sum = MoneySumSql("w.ZJ_JE") + " AS 金额";

    // Before the year: every month of the year and later years.
    ReportStatement before;
    before.add("SELECT " + receivable + " AS 年月, " + sum, {Month(q.year, 12)});
    before.add(Source(q));
    before.add(" AND w.ZJ_SKRQ < ? AND w.ZJ_CNY >= ? GROUP BY 1", {FirstDay(q.year, 1), Month(q.year, 1)});
    for (const Row& r : db.query(before.sql, before.params))
        out.push_back({0, r.text("年月"), MoneyFromSum(r.value("金额"))});

    // Each payment month up to the statistic month: the receivable months after it.
    ReportStatement within;
    // Characters 6 and 7 of the stored date are the month: "2024-03-15" gives 3.
    within.add("SELECT CAST(substr(w.ZJ_SKRQ, 6, 2) AS INTEGER) AS 月, " + receivable + " AS 年月, " + sum, {Month(q.year, 12)});
    within.add(Source(q));
    // Strictly later months only: a payment in March 2024 for 202403 is no advance, one for 202404
    // is.
    within.add(" AND w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND w.ZJ_CNY > (substr(w.ZJ_SKRQ, 1, 4) || substr(w.ZJ_SKRQ, 6, 2))"
               " GROUP BY 1, 2",
               {FirstDay(q.year, 1), FirstDay(q.year, q.month + 1)});
    for (const Row& r : db.query(within.sql, within.params))
        out.push_back({r.toInt("月"), r.text("年月"), MoneyFromSum(r.value("金额"))});
    return out;
}

std::vector<QStringList> ActualCollections(const std::vector<ActualCollection>& data, const std::vector<AssessmentItem>& items)
{
    std::vector<QStringList> rows;
    QHash<QString, int> rowOf;
    for (const AssessmentItem& item : items) {
        // If two items share a code, both get a row but the later one receives the amounts.
        rowOf.insert(item.code, int(rows.size()));
        rows.push_back(QStringList{item.text, {}, {}, {}, {}, {}});
    }
    for (const ActualCollection& c : data) {
        const auto found = rowOf.constFind(c.item);
        if (found == rowOf.constEnd()) continue;
        QStringList& row = rows[size_t(*found)];
        // The band's number is the column itself. The cell is set, not added to, which relies on
        // one entry per item and band as the grouped read delivers.
        row[int(c.band)] = c.amount.format(2);
        AddShown(row[1], row[int(c.band)]);
    }
    QStringList total{QStringLiteral("合计"), {}, {}, {}, {}, {}};
    for (int c = 1; c < 6; ++c) {
        total[c] = Money().format(2);
        for (const QStringList& row : rows) AddShown(total[c], row[c]);
    }
    rows.push_back(total);
    return rows;
}

// Row 0 holds payments before the year, rows 1 to 12 the payment months and row 13 the totals;
// columns 0 to 11 are receivable months, 12 later years and 13 the row total.
std::vector<QStringList> AdvanceCollections(const std::vector<AdvanceCollection>& data, const QString& year, int month,
                                            int openingMonth)
{
    // 14 rows (grid rows 2 to 15) of 14 cells (grid columns 1 to 14).
    std::vector<QStringList> rows(14, QStringList(14));
    QStringList headers;
    for (int m = 1; m <= 12; ++m) headers << Month(year, m);
    headers << kLaterYears;
    // With statistic month 3, rows 0 to 3 are computed; the later ones stay blank instead of
    // showing zeros.
    const auto computed = [&](int paymentMonth) { return paymentMonth == 0 || paymentMonth <= std::max(month, 1); };
    for (int p = 0; p <= 12; ++p)
        if (computed(p)) rows[size_t(p)][12] = rows[size_t(p)][13] = Money().format(2);
    for (const AdvanceCollection& c : data) {
        const int column = int(headers.indexOf(c.receivableMonth));
        if (column < 0 || c.paymentMonth < 0 || c.paymentMonth > 12 || !computed(c.paymentMonth)) continue;
        QStringList& row = rows[size_t(c.paymentMonth)];
        row[column] = c.amount.format(2);
        // Later years map to 0 and so pass for an opening month of 0 or more. With opening month
        // 5, row 0 shows June's amount but its total takes only January to May and later years.
        const int headerMonth = column == 12 ? 0 : column + 1;
        if (c.paymentMonth > 0 || openingMonth >= headerMonth) AddShown(row[13], row[column]);
    }
    QStringList& total = rows[13];
    for (int c = 0; c < 14; ++c) {
        total[c] = Money().format(2);
        // Starts at 1, so payments before the year do not enter the totals row.
        for (int p = 1; p <= 12; ++p) AddShown(total[c], rows[size_t(p)][c]);
    }
    return rows;
}

} // namespace reports
