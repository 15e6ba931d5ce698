/*
 * Sums the money collected in a day range per payer into four buckets by receivable month, and
 * turns bucket totals into chart bars. The bucket limits come from one helper, which both the
 * single-month test and the SQL use. The SQL does the summing and drops payers whose buckets are
 * all zero, so the C++ side only assembles addresses and copies sums.
 */
#include "reports/summaries/CollectionAnalysis.h"

#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports {

namespace {
// The bounds of the buckets: Y01, YM and Y12 of the end day.
struct AnalysisBounds {
    // Fixed-width "yyyymm" texts, so comparing them as text follows time.
    QString first, end, last;
};
// An end day of 2024-05-20 gives 202401, 202405 and 202412.
AnalysisBounds analysisBoundsOf(const QDate& end)
{
    const QString year = end.toString("yyyy");
    return {year + "01", end.toString("yyyyMM"), year + "12"};
}
} // namespace

// For an end day in May 2024: 202312 is an earlier year, 202405 the current year, 202406 the rest
// of the year and 202501 a later year. The limits must stay equal to those in bucketSql.
int AnalysisBucketOf(const QString& yyyymm, const QDate& end)
{
    // Tested first, because text that is not a month would otherwise still sort into some bucket.
    if (MonthIndex(yyyymm) < 0) return -1;
    const AnalysisBounds b = analysisBoundsOf(end);
    if (yyyymm < b.first) return kEarlierYears;
    if (yyyymm <= b.end) return kCurrentYear;
    if (yyyymm <= b.last) return kRestOfYear;
    return kLaterYears;
}

std::vector<AnalysisRow> CollectionAnalysisRows(Db& db, const AnalysisSelection& s)
{
    const KeyTable buildings(db, "rpt_analysis_buildings", s.buildingIds);
    const KeyTable items(db, "rpt_analysis_items", s.itemCodes);
    const AnalysisBounds b = analysisBoundsOf(s.to);
    const QString amount = MoneyRawSql("w.ZJ_JE");
    // In lease mode a household with two leases gives two rows, one for each lease.
    const QString payer = s.leaseMode ? "z.ZL_ID" : "o.ZH_ID";
    QStringList parts;
    for (int i = 1; i <= 4; ++i) parts << QString("l.地址%1").arg(i) << QString("l.字%1").arg(i);
    // The four ranges join without gap or overlap. For an end day in December, end equals last and
    // the third bucket stays empty.
    const QString bucketSql[4] = {"w.ZJ_CNY < ?", "w.ZJ_CNY >= ? AND w.ZJ_CNY <= ?", "w.ZJ_CNY > ? AND w.ZJ_CNY <= ?",
                                  "w.ZJ_CNY > ?"};
    const QVariantList bucketParams[4] = {{b.first}, {b.first, b.end}, {b.end, b.last}, {b.last}};
    // The sum expressions appear twice, in the select list and in HAVING, so their values have to
    // be bound twice as well.
    ReportStatement sums, nonZero;
    for (int k = 0; k < 4; ++k) {
        const QString sum = "SUM(CASE WHEN " + bucketSql[k] + " THEN " + amount + " ELSE 0 END)";
        sums.add(", " + sum, bucketParams[k]);
        // Each bucket is tested alone: +50 in one and -50 in another keeps the payer, although the
        // total is zero.
        nonZero.add((k ? " OR " : "") + sum + " <> 0", bucketParams[k]);
    }
    ReportStatement q;
    // The bucket values come first in the statement, so sums must be added before the building,
    // day and item conditions.
    q.add("SELECT " + parts.join(", ") + ", r.室, r.字, o.姓名").add(sums);
    q.add(" FROM 楼表 l JOIN 室表 r ON r.L_ID = l.L_ID JOIN 业主表 o ON o.S_ID = r.S_ID");
    if (s.leaseMode) q.add(" JOIN 租赁户表 z ON z.ZH_ID = o.ZH_ID JOIN WYZJ w ON w.ZL_ID = z.租赁ID");
    else q.add(" JOIN WYZJ w ON w.ZH_ID = o.ZH_ID");
    q.add(" WHERE " + buildings.in("r.L_ID"), buildings.params());
    q.add(" AND ").add(DayInRange("w.ZJ_SKRQ", s.from, s.to));
    q.add(" AND " + items.in("w.ZJ_LX"), items.params());
    if (s.receiptOnly) q.add(" AND w.发票号码 IS NOT NULL");
    // Grouping by the payer's id keeps payers of the same name in one room apart.
    q.add(" GROUP BY " + payer + ", " + parts.join(", ") + ", r.S_ID, r.室, r.字, o.姓名");
    q.add(" HAVING ").add(nonZero);
    q.add(" ORDER BY " + BuildingOrderSql("l") + ", " + RoomOrderSql("r") + ", " + payer);

    std::vector<AnalysisRow> rows;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        AnalysisRow row;
        // Columns 0 to 7 are four pairs of address part and suffix. A null part is skipped with
        // its suffix; room, name and sums follow at 8, 10 and 11.
        for (int i = 0; i < 8; i += 2)
            if (!r.value(i).isNull()) row.address += r.text(i) + r.text(i + 1);
        if (!r.value(8).isNull()) row.address += r.text(8) + r.text(9);
        row.address += "[" + r.text(10) + "]";
        for (int k = 0; k < 4; ++k) row.buckets[size_t(k)] = MoneyFromSum(r.value(11 + k));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::array<ChartBar, 4> AnalysisChart(const std::array<Money, 4>& totals)
{
    Money grand;
    for (const Money& m : totals) grand += m;
    std::array<ChartBar, 4> bars;
    for (size_t k = 0; k < 4; ++k) {
        ChartBar& bar = bars[k];
        // A zero or negative total has no meaningful shares: the bars stay flat and the labels
        // empty. The test also prevents a division by zero.
        if (grand.raw() > 0) {
            // A share of 0.25 gives 0.25 * 1830 + 0.5, so height 458, top 2250 - 458 = 1792 and
            // the label "25.00%".
            const double share = double(totals[k].raw()) / double(grand.raw());
            // A negative bucket under a positive total draws a flat bar and still shows its share.
            bar.height = share > 0 ? int(share * kChartFullHeight + 0.5) : 30;
            bar.top = kChartBaseline - (share > 0 ? bar.height : 0);
            bar.label = QString::number(share * 100, 'f', 2) + "%";
        } else {
            bar.height = 30;
            bar.top = kChartBaseline;
        }
    }
    return bars;
}

} // namespace reports
