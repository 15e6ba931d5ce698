/*
 * Builds and runs the SQL behind the arrears and prepayment lists. A summary groups receivables by
 * household and charge item in an inner select, and an outer select adds address, area and name
 * and sorts the lines. A detail lists the receivables one by one. Summary and detail go through
 * the same condition builder, so with the same selection they apply the same tests. Placeholders
 * are positional, so text and values must be added in the same order.
 */
#include "reports/summaries/ArrearsData.h"

#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports {

namespace {

// The day after the cut-off as ISO text: a stored time from then on is later than the cut-off day.
QString dayAfterCutoff(const QDate& d) { return d.addDays(1).toString("yyyy-MM-dd"); }
// The month "yyyymm" of a stored date.
QString storedMonthSql(const QString& column) { return "(substr(" + column + ",1,4)||substr(" + column + ",6,2))"; }

// The condition builders rely on the aliases b, s, o, w and x. These are inner joins, so a
// receivable whose charge item is missing from SETUPSFXM appears nowhere.
const QString kSummaryJoins = " FROM 楼表 b JOIN 室表 s ON s.L_ID = b.L_ID JOIN 业主表 o ON o.S_ID = s.S_ID "
                       "JOIN WYZJ w ON w.ZH_ID = o.ZH_ID JOIN SETUPSFXM x ON x.DH = w.ZJ_LX";
// A left join, so receivables without a parking registration stay in. 登记ID must be unique in this
// table, or one receivable would be counted and summed several times.
const QString kSummaryParking = " LEFT JOIN 车位申请登记表 p ON p.登记ID = w.DJ_ID";

// The unpaid, month, settlement, back-generation and nature conditions of the arrears; without a
// cut-off there is no unpaid condition.
void addArrearsConditions(ReportStatement& q, const ArrearsSelection& s, const KeyTable& natures)
{
    // For a cut-off of 2024-03-31 the bound is "2024-04-01": a payment stored as "2024-03-31
    // 18:20" sorts below it and counts as paid, one from 1 April still counts as owed. NULL needs
    // its own test because a comparison with NULL is never true.
    if (s.cutoff.isValid()) q.add(" AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?)", {dayAfterCutoff(s.cutoff)});
    // Months are fixed-width "yyyymm" text, so text order is also time order. Both ends of the
    // range are included.
    if (s.rangeMode) q.add(" AND w.ZJ_CNY >= ? AND w.ZJ_CNY <= ?", {s.rangeFrom, s.rangeTo});
    else q.add(" AND w.ZJ_CNY <= ?", {s.statMonth});
    // With ZJ_JZRQ on 2024-03-15 the stored month is "202403": a receivable for 202402 stays, one
    // for 202403 or later drops out.
    q.add(" AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < " + storedMonthSql("w.ZJ_JZRQ") + ")");
    // Compares with statMonth in range mode too, not with rangeTo.
    if (s.excludeBackGenerated) q.add(" AND (w.ZJ_BDRQ IS NULL OR " + storedMonthSql("w.ZJ_BDRQ") + " <= ?)", {s.statMonth});
    if (!s.natureCodes.isEmpty()) q.add(" AND " + natures.in("w.FWXZ_DH"), natures.params());
}

// Paid by the cut-off, and a later month not refunded by it (A), a settled and adjusted month not
// refunded (B), or refunded after the cut-off (C).
void addPrepaymentConditions(ReportStatement& q, const PrepaymentSelection& s, const KeyTable& natures)
{
    // The cut-off must be a valid date here; unlike in the arrears, the condition is always added.
    const QString after = dayAfterCutoff(s.cutoff);
    const QString settled = storedMonthSql("w.ZJ_JZRQ");
    q.add(" AND w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ < ?", {after});
    // Opens the bracket around alternatives A, B and C, which closes only after C, so the three
    // pieces must stay together. Example with statMonth 202403 and cut-off 2024-03-31: month
    // 202405, paid on 2024-03-20 and with no ZJ_JZRQ, passes through A.
    q.add(" AND ((w.ZJ_CNY > ? AND (w.ZJ_JZRQ IS NULL OR w.ZJ_CNY < " + settled +
              " OR w.ZJ_TKRQ IS NULL OR w.ZJ_TKRQ >= ?))",
          {s.statMonth, after});
    // Alternative B covers months up to statMonth. With ZJ_JZRQ in 2024-02, month 202403 qualifies
    // if ZJ_TZRQ is set and ZJ_TKRQ is empty; month 202401 does not.
    q.add(" OR (w.ZJ_CNY <= ? AND w.ZJ_JZRQ IS NOT NULL AND w.ZJ_CNY >= " + settled +
              " AND w.ZJ_TZRQ IS NOT NULL AND w.ZJ_TKRQ IS NULL)",
          {s.statMonth});
    // Alternative C takes any month, as the refund came only after the cut-off day.
    q.add(" OR w.ZJ_TKRQ >= ?)", {after});
    if (!s.natureCodes.isEmpty()) q.add(" AND " + natures.in("w.FWXZ_DH"), natures.params());
}

// Each household and item of the selection is one line: its receivables are grouped in the
// engine, the month list, count and exact sum come back with the line, and the parking label of its
// first month (a labelled row before an unlabelled one of the same month).
ReportStatement summaryGroupSelect(const Db& db)
{
    ReportStatement q;
    // The remark is found by MIN over text: "202401|0A-12" sorts before "202401|1", and both
    // before any "202402|…". The earliest month wins, and within it a row with a parking label.
    q.add("SELECT w.ZH_ID, w.ZJ_LX, " + TextListSql(db, "w.ZJ_CNY") + " AS 年月, COUNT(*) AS 笔数, " + MoneySumSql("w.ZJ_JE") +
          " AS 金额, MIN(w.ZJ_CNY||CASE WHEN p.车位编号 IS NOT NULL THEN '|0'||p.车库编号||'-'||p.车位编号 ELSE '|1' END) AS 说明" +
          kSummaryJoins + kSummaryParking);
    return q;
}

// Wraps the grouped select. GROUP BY is appended here, so callers add their conditions first and
// must not add grouping or ordering themselves.
ReportStatement summaryLineStatement(const ReportStatement& groups)
{
    ReportStatement q;
    q.add("SELECT " + RoomAddressSql("b", "s") + " AS 地址, " + MoneyRawSql("s.建筑面积") +
          ", o.姓名, g.ZH_ID, g.年月, g.ZJ_LX, x.XM, g.金额, g.笔数, g.说明 FROM (");
    // The inner values go in together with the inner text; the outer select has no placeholders of
    // its own.
    q.add(groups.sql + " GROUP BY w.ZH_ID, w.ZJ_LX", groups.params);
    q.add(") g JOIN 业主表 o ON o.ZH_ID = g.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
          "JOIN SETUPSFXM x ON x.DH = g.ZJ_LX ORDER BY " + BuildingOrderSql("b") + ", " + RoomOrderSql("s") + ", g.ZH_ID, g.ZJ_LX");
    return q;
}

// Reads columns by position, so the order must follow the select list of summaryLineStatement.
SummaryResult readSummaryLines(Db& db, const ReportStatement& groups)
{
    SummaryResult result;
    const ReportStatement q = summaryLineStatement(groups);
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        ArrearsLine line;
        line.address = r.text(0);
        // An area without a value leaves the text empty instead of showing zero.
        if (const auto area = MoneyFromRaw(r.value(1))) line.area = area->format(2);
        line.name = r.text(2);
        line.householdId = r.value(3).toLongLong();
        line.months = r.text(4).split(',');
        // Sorted here so that the ascending order promised by ArrearsLine does not depend on how
        // the engine joins the list.
        line.months.sort();
        line.itemCode = r.text(5);
        line.itemName = r.text(6);
        line.amount = MoneyFromSum(r.value(7));
        line.count = r.value(8).toInt();
        // "202401|0A-12" gives "0A-12" after the first bar and "A-12" without the marker;
        // "202401|1" gives an empty remark.
        line.remark = r.text(9).section('|', 1).mid(1);
        // Must precede the push_back, which moves line away.
        result.total += line.amount;
        result.lines.push_back(std::move(line));
    }
    return result;
}

// Positions 0 to 5 match the select list of detailRowSelect; change both together.
std::vector<ArrearsDetailRow> readDetailRows(Db& db, const ReportStatement& q)
{
    std::vector<ArrearsDetailRow> rows;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        ArrearsDetailRow row;
        row.address = r.text(0);
        row.name = r.text(1);
        row.month = r.text(2);
        row.itemName = r.text(3);
        row.amount = MoneyFromRaw(r.value(4));
        row.paidAt = r.text(5);
        rows.push_back(std::move(row));
    }
    return rows;
}

ReportStatement detailRowSelect()
{
    ReportStatement q;
    q.add("SELECT " + RoomAddressSql("b", "s") + ", o.姓名, w.ZJ_CNY, x.XM, " + MoneyRawSql("w.ZJ_JE") + ", w.ZJ_SKRQ" + kSummaryJoins);
    return q;
}

} // namespace

SummaryResult ArrearsRows(Db& db, const ArrearsSelection& s)
{
    const KeyTable buildings(db, "rpt_arrears_buildings", s.buildingIds);
    const KeyTable items(db, "rpt_arrears_items", s.itemCodes);
    const KeyTable natures(db, "rpt_arrears_natures", s.natureCodes);
    ReportStatement q = summaryGroupSelect(db);
    // Only this query filters by office. The other three rely on the building ids or on the
    // household.
    q.add(" WHERE b.管理处 = ?", {s.officeCode});
    q.add(" AND " + buildings.in("b.L_ID"), buildings.params());
    q.add(" AND " + items.in("w.ZJ_LX"), items.params());
    addArrearsConditions(q, s, natures);
    return readSummaryLines(db, q);
}

SummaryResult PrepaymentRows(Db& db, const PrepaymentSelection& s)
{
    const KeyTable buildings(db, "rpt_prepaid_buildings", s.buildingIds);
    const KeyTable items(db, "rpt_prepaid_items", s.itemCodes);
    const KeyTable natures(db, "rpt_prepaid_natures", s.natureCodes);
    ReportStatement q = summaryGroupSelect(db);
    q.add(" WHERE " + buildings.in("b.L_ID"), buildings.params());
    q.add(" AND " + items.in("w.ZJ_LX"), items.params());
    addPrepaymentConditions(q, s, natures);
    return readSummaryLines(db, q);
}

std::vector<ArrearsDetailRow> ArrearsDetailRows(Db& db, const ArrearsSelection& s, const std::optional<LineKey>& line)
{
    // A given line already fixes household and item, so the building and item lists are left empty
    // and their conditions are not added.
    const KeyTable buildings(db, "rpt_arrears_detail_buildings", line ? std::vector<qint64>{} : s.buildingIds);
    const KeyTable items(db, "rpt_arrears_detail_items", line ? QStringList() : s.itemCodes);
    const KeyTable natures(db, "rpt_arrears_detail_natures", s.natureCodes);
    ReportStatement q = detailRowSelect();
    if (line) q.add(" WHERE o.ZH_ID = ? AND w.ZJ_LX = ?", {line->householdId, line->itemCode});
    else q.add(" WHERE " + buildings.in("b.L_ID"), buildings.params()).add(" AND " + items.in("w.ZJ_LX"), items.params());
    addArrearsConditions(q, s, natures);
    // Households have to stay together because the total line lists several of them.
    q.add(" ORDER BY w.ZH_ID, w.ZJ_CNY, x.XM");
    return readDetailRows(db, q);
}

std::vector<ArrearsDetailRow> PrepaymentDetailRows(Db& db, const PrepaymentSelection& s, const LineKey& line)
{
    // Household and item always come from the line, so only the house natures need a key table.
    const KeyTable natures(db, "rpt_prepaid_detail_natures", s.natureCodes);
    ReportStatement q = detailRowSelect();
    q.add(" WHERE o.ZH_ID = ? AND w.ZJ_LX = ?", {line.householdId, line.itemCode});
    addPrepaymentConditions(q, s, natures);
    q.add(" ORDER BY w.ZJ_CNY");
    return readDetailRows(db, q);
}

} // namespace reports
