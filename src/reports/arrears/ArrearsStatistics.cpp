#include "reports/arrears/ArrearsStatistics.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports::arrears {

namespace {

// The counted receivables summed per household and item from WYZJ alone, before any join: grouped
// on those two keys the engines estimate the groups right. A column that follows from the
// household grouped by as well, or the household's joins beside the offices' household list,
// threw PostgreSQL's estimate far off (ten times the groups, or a tenth of the rows), and it then
// planned for the wrong size. Callers join what they show onto the summed rows.
ReportStatement bucketsPerHousehold(const BucketQuery& b)
{
    ReportStatement q;
    q.add("SELECT w.ZH_ID AS ZH_ID, w.ZJ_LX AS ZJ_LX, ");
    q.add(b.buckets);
    q.add(" FROM WYZJ w WHERE ");
    q.add(b.where);
    q.add(" AND ");
    q.add(b.households);
    q.add(" GROUP BY w.ZH_ID, w.ZJ_LX");
    return q;
}

// The summed rows g with their households' rooms and buildings.
const QString kSummedHouseholds =
    " FROM g JOIN 业主表 o ON o.ZH_ID = g.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID";

// The owed test with the chosen items; the offices choose the households.
BucketQuery owedQuery(const ArrearsCutoff& c, const KeyTable& offices, const KeyTable& items)
{
    BucketQuery b{SqlOwedAt(c), SqlBucketSums(c), BucketHouseholds(offices)};
    b.where.sql += " AND " + items.in("w.ZJ_LX");
    b.where.params += items.params();
    return b;
}

Buckets bucketsAt(const ResultReader& r, int first)
{
    Buckets b;
    for (int i = 0; i < 4; ++i) b[size_t(i)] = MoneyFromSum(r.value(first + i));
    return b;
}

// The current rows (Histroy 0) of the households and items of g, ranked: 1 is the row that holds
// over the others, the latest start (an empty start before every date), of one start the higher ID.
// Ranked in one pass rather than looked up once per row.
const QString kRankedStandards =
    "cur AS (SELECT d.ZH_ID AS ZH_ID, d.DH AS DH, " + MoneyRawSql("d.JE") + " AS JE, ROW_NUMBER() OVER (PARTITION BY d.ZH_ID, d.DH "
    "ORDER BY CASE WHEN d.StDate IS NULL THEN 0 ELSE 1 END DESC, d.StDate DESC, d.ID DESC) AS n "
    "FROM WYDJ d JOIN g ON g.ZH_ID = d.ZH_ID AND g.ZJ_LX = d.DH WHERE d.Histroy = 0)";

} // namespace

SqlCondition BucketHouseholds(const KeyTable& offices)
{
    return HouseholdOfOffices("w.ZH_ID", {offices.in("hb.管理处"), offices.params()});
}

Money BucketsTotal(const Buckets& buckets)
{
    Money sum;
    for (const Money& m : buckets) sum += m;
    return sum;
}

std::vector<HouseholdBucketRow> HouseholdBucketRows(Db& db, const BucketQuery& b)
{
    // Sums first, then names, addresses and standards joined onto the summed rows only.
    ReportStatement q;
    q.add("WITH g AS (");
    q.add(bucketsPerHousehold(b));
    q.add("), " + kRankedStandards + " SELECT b.管理处, g.ZJ_LX, g.ZH_ID, o.姓名, " + BuildingAddressSql("b") +
          "||COALESCE(s.室,'')||COALESCE(s.字,''), cur.JE, o.开始收费日期, g.JinE1, g.JinE2, g.JinE3, g.JinE4" + kSummedHouseholds +
          " LEFT JOIN cur ON cur.ZH_ID = g.ZH_ID AND cur.DH = g.ZJ_LX AND cur.n = 1 ORDER BY " +
          CodeOrderSql("b.管理处") + ", " + BuildingOrderSql("b") + ", " + RoomOrderSql("s") + ", g.ZH_ID, g.ZJ_LX");
    std::vector<HouseholdBucketRow> rows;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        HouseholdBucketRow row;
        row.buckets = bucketsAt(r, 7);
        if (std::all_of(row.buckets.begin(), row.buckets.end(), [](const Money& m) { return m == Money(); })) continue;
        row.office = r.text(0);
        row.item = r.text(1);
        row.householdId = r.value(2).toLongLong();
        row.name = r.text(3);
        row.address = r.text(4);
        row.standard = MoneyFromRaw(r.value(5));
        row.chargingStart = r.text(6);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<EstateBucketRow> EstateBucketRows(Db& db, const BucketQuery& b, bool skipZeroTotal)
{
    ReportStatement q;
    // Summed per household first, then the few summed rows take their office and area: one row per
    // household and item, so each room's area counts once.
    q.add("WITH g AS (");
    q.add(bucketsPerHousehold(b));
    q.add(") SELECT b.管理处, g.ZJ_LX, COUNT(g.ZH_ID), SUM(" + MoneyRawSql("s.建筑面积") +
          "), SUM(g.JinE1), SUM(g.JinE2), SUM(g.JinE3), SUM(g.JinE4)" + kSummedHouseholds + " GROUP BY b.管理处, g.ZJ_LX ORDER BY " +
          CodeOrderSql("b.管理处") + ", g.ZJ_LX");
    std::vector<EstateBucketRow> rows;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        EstateBucketRow row;
        row.buckets = bucketsAt(r, 4);
        if (skipZeroTotal && BucketsTotal(row.buckets) == Money()) continue;
        row.office = r.text(0);
        row.item = r.text(1);
        row.households = r.value(2).toInt();
        row.area = r.value(3).isNull() ? Decimal::fromScaled(0, 2) : Decimal::fromScaled(r.value(3).toLongLong(), 4);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<HouseholdArrearsRow> HouseholdArrears(Db& db, const ArrearsSelection& s)
{
    const KeyTable offices(db, "arrears_offices", s.officeCodes);
    const KeyTable items(db, "arrears_items", s.itemCodes);
    return HouseholdBucketRows(db, owedQuery(ArrearsCutoff(s.cutoff), offices, items));
}

std::vector<EstateArrearsRow> EstateArrears(Db& db, const ArrearsSelection& s)
{
    const KeyTable offices(db, "arrears_offices", s.officeCodes);
    const KeyTable items(db, "arrears_items", s.itemCodes);
    return EstateBucketRows(db, owedQuery(ArrearsCutoff(s.cutoff), offices, items), true);
}

} // namespace reports::arrears
