/*
 * Builds and runs the SQL for the collection summary and for the detail behind one of its rows,
 * and turns the amounts read into display texts and sums. Receipt lines and, except in the
 * summary's department mode, three sources of receipt-less payments are combined with UNION. The
 * SQL text and its parameter list grow side by side, so values must be appended in the order of
 * their placeholders; the condition helpers append some of them and their callers the rest.
 * SummaryRows and DetailRows then map the result columns by position.
 */
#include "reports/collection_summary/CollectionSummaryData.h"

#include "data/reference/ListSql.h"
#include "platform/db/Amounts.h"
#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"

namespace reports {

using data::reference::Placeholders;

namespace {

// Dates are stored as text beginning "YYYY-MM-DD": a day range is a half-open text range, which
// the date indexes serve.
QString DayStart(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// The exclusive upper bound of a range. For an end date of 2024-02-29 it gives "2024-03-01", so a
// stored "2024-02-29 23:59:59" still sorts below it and counts.
QString DayAfter(const QDate& d) { return d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")); }

// Appends one value per placeholder, so the list must be the one whose size was given to
// Placeholders.
void AddList(QVariantList& params, const QStringList& values)
{
    for (const QString& v : values) params << v;
}

// The conditions every receipt-less payment meets: the range, the items, the methods, no receipt,
// not refunded (as a refunded receipt does not count).
QString PaymentConditions(const CollectionQuery& q, const QString& itemCondition, QVariantList& params)
{
    // Binds the two dates and nothing else. The placeholders in itemCondition and the method list
    // follow them in the text, so the caller must append the item values and then the methods
    // after this call.
    params << DayStart(q.start) << DayAfter(q.end);
    const QString sql = "w.ZJ_SKRQ >= ? AND w.ZJ_SKRQ < ? AND " + itemCondition +
        QStringLiteral(" AND w.收款方式 IN (%1) AND COALESCE(w.票据入库单编号, '') = '' AND COALESCE(w.发票号码, '') = ''"
                       " AND w.ZJ_TKRQ IS NULL")
            .arg(Placeholders(q.methods.size()));
    return sql;
}

// The receipts that count: collected in the range, neither refunded nor voided, not an internal
// receipt exchanged for a numbered tax invoice, not issued in exchange for another receipt.
QString ReceiptConditions(const CollectionQuery& q, QVariantList& params)
{
    // Unlike PaymentConditions, this binds its methods too, so a caller adds just the values of
    // what it writes after these conditions.
    params << DayStart(q.start) << DayAfter(q.end);
    AddList(params, q.methods);
    return QStringLiteral("p.收款日期 >= ? AND p.收款日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
                          "AND (p.内换日期 IS NULL OR p.内换票据编号 IS NULL) AND p.被换票票据编号 IS NULL "
                          "AND p.收款方式 IN (%1)")
        .arg(Placeholders(q.methods.size()));
}

// The receipts the detail lists: collected in the range, neither refunded nor voided, never an
// internal receipt exchanged for a tax invoice, and no number that a receipt of the office's
// department issued in exchange this calendar year carries, in whichever book.
QString DetailReceiptConditions(const CollectionQuery& q, const QString& office, QVariantList& params)
{
    // The exchange check uses the calendar year of the day the report runs, not the year of the
    // query's dates. Run in 2024, its bounds are "2024-01-01" and, exclusive, "2025-01-01".
    const int year = Today().year();
    params << DayStart(q.start) << DayAfter(q.end);
    AddList(params, q.methods);
    // These three serve the NOT EXISTS subquery, which stands after the method list in the text
    // and therefore binds after it.
    params << office << DayStart(QDate(year, 1, 1)) << DayStart(QDate(year + 1, 1, 1));
    return QStringLiteral("p.收款日期 >= ? AND p.收款日期 < ? AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
                          "AND p.内换日期 IS NULL AND p.收款方式 IN (%1) AND NOT EXISTS (SELECT 1 FROM 票据 e "
                          "INNER JOIN 设置管理处 es ON e.开票部门编号 = es.对应部门代号 WHERE es.GYD_DH = ? "
                          "AND e.被换票票据编号 IS NOT NULL AND e.票据编号 = p.票据编号 AND e.收款日期 >= ? "
                          "AND e.收款日期 < ?)")
        .arg(Placeholders(q.methods.size()));
}

// Joining text with NULL gives NULL in SQL, so each part falls back to an empty string. Otherwise
// one unfilled part would wipe out the whole address.
const QString kBuildingAddress = QStringLiteral(
    "COALESCE(b.地址1, '') || COALESCE(b.字1, '') || COALESCE(b.地址2, '') || COALESCE(b.字2, '') || "
    "COALESCE(b.地址3, '') || COALESCE(b.字3, '') || COALESCE(b.地址4, '') || COALESCE(b.字4, '')");

// A household's payments, joined building first: SQLite keeps the tables in this order, so an
// office's few buildings lead instead of a year of every office's payments of the items.
const QString kHouseholdPayments =
    QStringLiteral("FROM 楼表 b CROSS JOIN 室表 r CROSS JOIN 业主表 h CROSS JOIN WYZJ w");
// The cross joins carry no ON clause, so these links must go into the WHERE clause. Leaving them
// out would pair every building with every payment.
const QString kHouseholdLinks = QStringLiteral("b.L_ID = r.L_ID AND r.S_ID = h.S_ID AND h.ZH_ID = w.ZH_ID");

QString ParkingText(const QString& alias)
{
    // The separators belong to the optional parts: garage "A" with space "12" and no name gives
    // "A-12", and a garage alone gives "A" without a trailing dash.
    return QStringLiteral("COALESCE(%1.车库编号, '') || CASE WHEN %1.车位编号 IS NULL THEN '' ELSE '-' || %1.车位编号 END "
                          "|| CASE WHEN %1.车位名称 IS NULL THEN '' ELSE '-' || %1.车位名称 END")
        .arg(alias);
}

} // namespace

// Assembles one SELECT for receipt lines and, outside department mode, one for each receipt-less
// source. All of them share the same seven columns and the same grouping, which the UNION and the
// ORDER BY positions rely on.
Statement SummaryStatement(const QString& office, const QString& department, const CollectionQuery& q)
{
    const QString groups = QStringLiteral(" GROUP BY s.GYD_DH, s.GYD_Name, x.收费类别, x.DH, x.XM");
    const QString columns = QStringLiteral("SELECT s.GYD_DH, s.GYD_Name, x.收费类别, x.DH, x.XM, ");
    const QString items = Placeholders(q.items.size());
    QVariantList params;

    QString officeCondition;
    // The office condition opens the WHERE clause, so its values are bound before the others.
    // Office mode has two placeholders and binds the same office twice.
    switch (q.mode) {
    case SummaryMode::All: officeCondition = "s.GYD_DH = ?"; params << office; break;
    case SummaryMode::Department: officeCondition = "s.对应部门代号 = ? AND p.管理处 IS NULL"; params << department; break;
    case SummaryMode::Office: officeCondition = "s.GYD_DH = ? AND p.管理处 = ?"; params << office << office; break;
    }
    // SR is the amount less its tax, and a line without a tax value counts with its whole amount.
    // Lines of 106 with tax 6 and 50 with NULL tax give JE 156 and SR 150.
    QString sql = columns +
        "SUM(l.金额) AS JE, SUM(CASE WHEN l.税额 IS NULL THEN l.金额 ELSE l.金额 - l.税额 END) AS SR "
        "FROM 票据 p INNER JOIN 票据开票数据 l ON p.ID = l.票据ID "
        "INNER JOIN 设置管理处 s ON p.开票部门编号 = s.对应部门代号 "
        "INNER JOIN SETUPSFXM x ON l.收费项目代号 = x.DH WHERE " +
        officeCondition + " AND " + ReceiptConditions(q, params) + " AND l.收费项目代号 IN (" + items + ")" + groups;
    // The item list is the last condition of the receipt part, after everything ReceiptConditions
    // has bound.
    AddList(params, q.items);

    // Receivables paid without a receipt belong to the office of their building or parking.
    if (q.mode != SummaryMode::Department) {
        const QString itemCondition = "w.ZJ_LX IN (" + items + ")";
        const QString sums = QStringLiteral("SUM(w.ZJ_JE) AS JE, SUM(w.收入) AS SR ");
        // The two parking sources take just payments with no household (ZH_ID IS NULL), so a
        // payment that is linked to a household is not counted again through its parking record.
        const struct {
            QString from, officeColumn, extra;
        } sources[] = {
            {kHouseholdPayments + " CROSS JOIN 设置管理处 s CROSS JOIN SETUPSFXM x WHERE " + kHouseholdLinks +
                 " AND b.管理处 = s.GYD_DH AND w.ZJ_LX = x.DH",
             "b.管理处", QString()},
            {"FROM WYZJ w INNER JOIN 车位申请登记表 g ON w.DJ_ID = g.登记ID INNER JOIN 设置管理处 s ON g.管理处 = s.GYD_DH "
             "INNER JOIN SETUPSFXM x ON w.ZJ_LX = x.DH",
             "g.管理处", " AND w.ZH_ID IS NULL"},
            {"FROM WYZJ w INNER JOIN 车位说明表 c ON w.CW_ID = c.ID INNER JOIN SETUPSFXM x ON w.ZJ_LX = x.DH "
             "INNER JOIN 设置管理处 s ON c.管理处 = s.GYD_DH",
             "c.管理处", " AND w.ZH_ID IS NULL"},
        };
        for (const auto& source : sources) {
            // Binding order for each source: office, the two dates from PaymentConditions, items,
            // methods. This is the order of the placeholders in the text added below.
            params << office;
            // The household source already has a WHERE clause for its links and continues with
            // AND; the parking sources open theirs here. The test looks for " WHERE " with its
            // blanks, so a new source must keep that spelling.
            sql += " UNION " + columns + sums + source.from + (source.from.contains(" WHERE ") ? " AND " : " WHERE ") +
                source.officeColumn + " = ? AND " +
                PaymentConditions(q, itemCondition, params) + source.extra + groups;
            AddList(params, q.items);
            AddList(params, q.methods);
        }
    }
    // Category and item decide; office, amount and income only make ties repeatable.
    sql += " ORDER BY 3, 4, 1, 6, 7";
    return {sql, params};
}

std::vector<SummaryRow> SummaryRows(Db& db, const QString& office, const QString& department, const CollectionQuery& q)
{
    // With no items or no methods nothing can match, so the query is not sent and no IN list is
    // built from zero placeholders.
    if (q.items.isEmpty() || q.methods.isEmpty()) return {};
    const Statement statement = SummaryStatement(office, department, q);
    std::vector<SummaryRow> rows;
    // Positions 0 to 6 follow the SELECT list of SummaryStatement; a column moved there must move
    // here too.
    for (const Row& r : db.query(statement.sql, statement.params))
        rows.push_back({r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), OptionalAmount(r.value(5), "票据开票数据", "JE"),
                        OptionalAmount(r.value(6), "票据开票数据", "SR")});
    return rows;
}

Statement DetailStatement(const QString& office, const QString& item, const CollectionQuery& q)
{
    QVariantList params;
    // Bound first because the office test stands ahead of the receipt conditions in the text.
    params << office;
    QString sql =
        "SELECT p.入库单编号 AS 入库单编号, p.票据编号 AS 票据编号, "
        "CASE WHEN p.地址 IS NULL THEN '' ELSE p.地址 || ' ' || p.付款人 END AS 付款人, l.项目 AS 项目, l.摘要 AS 摘要, "
        "l.金额 AS 金额, CASE WHEN l.税额 IS NULL THEN l.金额 ELSE l.金额 - l.税额 END AS SR, p.收款日期 AS 收款日期, "
        "p.收款人 AS 收款人, p.开票人 AS 开票人, p.开票日期 AS 开票日期 "
        "FROM 票据 p INNER JOIN 票据开票数据 l ON p.ID = l.票据ID "
        "INNER JOIN 设置管理处 s ON p.开票部门编号 = s.对应部门代号 WHERE s.GYD_DH = ? AND " +
        DetailReceiptConditions(q, office, params) + " AND l.收费项目代号 = ?";
    // The item test closes the receipt part, so its value follows those bound by
    // DetailReceiptConditions.
    params << item;

    // Receipt-less payments, one row per payer, item, payment time and cashier.
    const QString grouped = QStringLiteral(
        " UNION SELECT '', '', t.付款人, t.XM, min(t.ZJ_CNY) || '-' || max(t.ZJ_CNY), sum(t.ZJ_JE), sum(t.收入), "
        "t.ZJ_SKRQ, t.收款人, '', '' FROM (SELECT %1 AS 付款人, %2 AS 分组, x.XM, w.ZJ_CNY, w.ZJ_JE, w.收入, "
        "w.ZJ_SKRQ, w.收款人 %3 %4 = ? AND ");
    // Within a group the ZJ_CNY values collapse to lowest and highest joined by a dash, so a group
    // with the single value v shows "v-v". Amounts and incomes are summed.
    const QString groupEnd = QStringLiteral(") t GROUP BY t.分组, t.付款人, t.XM, t.ZJ_SKRQ, t.收款人");
    // The payer is the text shown; the group is the key that keeps payers apart. The payer text
    // turns NULL when, say, the name is NULL, whereas the key replaces NULL by an empty string and
    // separates its parts with "|", so such rows still group by their other parts.
    const struct {
        QString payer, group, from, officeColumn, extra;
    } sources[] = {
        {kBuildingAddress + " || r.室 || '室' || ' ' || h.姓名",
         kBuildingAddress + " || '|' || COALESCE(r.室, '') || '|' || COALESCE(h.姓名, '')",
         kHouseholdPayments + " CROSS JOIN SETUPSFXM x WHERE " + kHouseholdLinks + " AND w.ZJ_LX = x.DH",
         "b.管理处", QString()},
        {ParkingText("g") + " || ' ' || g.车主姓名",
         "COALESCE(g.车主姓名, '') || '|' || COALESCE(g.车库编号, '') || '|' || COALESCE(g.车位编号, '') || '|' || "
         "COALESCE(g.车位名称, '')",
         "FROM WYZJ w INNER JOIN 车位申请登记表 g ON w.DJ_ID = g.登记ID INNER JOIN SETUPSFXM x ON w.ZJ_LX = x.DH",
         "g.管理处", " AND w.ZH_ID IS NULL"},
        {ParkingText("c") + " || ' ' || c.产权人",
         "COALESCE(c.产权人, '') || '|' || COALESCE(c.车库编号, '') || '|' || COALESCE(c.车位编号, '') || '|' || "
         "COALESCE(c.车位名称, '')",
         "FROM WYZJ w INNER JOIN 车位说明表 c ON w.CW_ID = c.ID INNER JOIN SETUPSFXM x ON w.ZJ_LX = x.DH",
         "c.管理处", " AND w.ZH_ID IS NULL"},
    };
    for (const auto& source : sources) {
        // Binding order for each source: office, the two dates from PaymentConditions, the one
        // item, methods.
        params << office;
        // All four texts go into one arg call, which replaces the markers in a single pass, so
        // nothing inside an inserted fragment is taken for a marker.
        sql += grouped.arg(source.payer, source.group,
                           source.from + (source.from.contains(" WHERE ") ? QStringLiteral(" AND") : QStringLiteral(" WHERE")),
                           source.officeColumn) +
            PaymentConditions(q, "w.ZJ_LX = ?", params) + source.extra + groupEnd;
        params << item;
        AddList(params, q.methods);
    }
    // Book, number and payer decide, Nulls first on both engines; the collection time only makes
    // ties repeatable.
    sql += " ORDER BY " + NullsFirst({"1", "2", "3"}) + ", 8";
    return {sql, params};
}

std::vector<DetailRow> DetailRows(Db& db, const QString& office, const QString& item, const CollectionQuery& q)
{
    // Without methods there is nothing to match, so the database is not asked.
    if (q.methods.isEmpty()) return {};
    const Statement statement = DetailStatement(office, item, q);
    std::vector<DetailRow> rows;
    for (const Row& r : db.query(statement.sql, statement.params)) {
        DetailRow d;
        // Positions 0 to 10 follow the column order that both halves of DetailStatement's UNION
        // share.
        d.book = r.text(0);
        d.number = r.text(1);
        d.payer = r.text(2);
        d.item = r.text(3);
        d.summary = r.text(4);
        d.amount = OptionalAmount(r.value(5), "票据开票数据", "金额");
        d.income = OptionalAmount(r.value(6), "票据开票数据", "SR");
        d.collected = r.text(7);
        d.cashier = r.text(8);
        d.issuer = r.text(9);
        d.issued = r.text(10);
        rows.push_back(d);
    }
    return rows;
}

namespace {

// The month number (year × 12 + month) of a "yyyymm" element, or none.
std::optional<int> MonthOf(const QString& element)
{
    if (element.size() != 6) return std::nullopt;
    for (QChar c : element)
        if (!c.isDigit()) return std::nullopt;
    const int year = element.left(4).toInt();
    const int month = element.mid(4).toInt();
    // Counting months through makes a year's end an ordinary step: "202312" gives 2023 × 12 + 12 =
    // 24288 and "202401" gives 24289. "202313" is no month and gives none.
    if (year < 1 || month < 1 || month > 12) return std::nullopt;
    return year * 12 + month;
}

} // namespace

QString CompactSummaryMonths(const QString& text)
{
    if (!text.contains(u',')) return text;
    QStringList elements = text.split(u',');
    // A text that ends in a comma splits into one empty element too many, which would otherwise
    // come back as an empty piece.
    if (text.endsWith(u',')) elements.removeLast();
    QStringList pieces;
    // The index moves inside the body, by one for an element that is no month and past the whole
    // run for a month.
    for (qsizetype i = 0; i < elements.size();) {
        const std::optional<int> first = MonthOf(elements[i]);
        if (!first) {
            pieces << elements[i++];
            continue;
        }
        qsizetype last = i;
        int lastMonth = *first;
        while (last + 1 < elements.size()) {
            const std::optional<int> next = MonthOf(elements[last + 1]);
            // A run ends at an element that is no month or is not exactly one month later. A
            // repeated month (difference 0) therefore starts a new run.
            if (!next || *next - lastMonth != 1) break;
            lastMonth = *next;
            ++last;
        }
        // "202311,202312,202401,202403" becomes "202311-202401" and "202403": a run of one month
        // keeps its plain form.
        pieces << (last == i ? elements[i] : elements[i] + u'-' + elements[last]);
        i = last + 1;
    }
    QString result;
    bool started = false;
    for (const QString& piece : pieces) {
        if (piece == result) continue;
        result = started ? result + u',' + piece : piece;
        started = true;
    }
    return result;
}

// Lets an office's sums flow into a grand total without rounding anything again.
void SummarySums::add(const SummarySums& other)
{
    amount += other.amount;
    tax += other.tax;
    income += other.income;
}

namespace {

// The number a shown two-decimal text stands for; empty is 0.
Money ShownValue(const QString& text) { return text.isEmpty() ? Money() : *Money::parse(text); }

} // namespace

// The tax is worked out from the shown texts, not the raw values, so the three figures of a line
// agree with each other. Amount 100.00 and income 94.34 give tax 5.66; with a Null income the
// amount is repeated as income and the tax is 0.00.
SummaryLine SummaryLineOf(const std::optional<Money>& amount, const std::optional<Money>& income, SummarySums& sums)
{
    SummaryLine line;
    line.amount = amount ? amount->format(2) : QString();
    line.income = income ? income->format(2) : line.amount;
    const Money tax = ShownValue(line.amount) - ShownValue(line.income);
    line.tax = tax.format(2);
    // A Null amount adds nothing here, although its line shows an empty text instead of 0.00.
    sums.amount += amount.value_or(Money());
    sums.tax += tax;
    sums.income += ShownValue(line.income);
    return line;
}

// Differs from SummaryLineOf in two ways: a Null income stays empty, so an amount of 100.00 shows
// tax 100.00, and the income sum adds the value as read instead of its two-decimal text.
SummaryLine DetailLineOf(const std::optional<Money>& amount, const std::optional<Money>& income, SummarySums& sums)
{
    SummaryLine line;
    line.amount = amount ? amount->format(2) : QString();
    line.income = income ? income->format(2) : QString();
    const Money tax = ShownValue(line.amount) - ShownValue(line.income);
    line.tax = tax.format(2);
    sums.amount += amount.value_or(Money());
    sums.tax += tax;
    sums.income += income.value_or(Money());
    return line;
}

} // namespace reports
