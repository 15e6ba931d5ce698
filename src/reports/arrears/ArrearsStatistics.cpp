#include "reports/arrears/ArrearsStatistics.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports::arrears {

namespace {

// The counted receivables grouped per household and item. Columns that follow from the household
// (its office, its room's area) are grouped by only where the caller needs them: each one throws
// the engines' estimate of the groups far off, and PostgreSQL then plans as for ten times the rows.
ReportStatement bucketsPerHousehold(const BucketQuery& b, const QString& extraColumns, const QString& extraGroup)
{
    ReportStatement q;
    q.add("SELECT w.ZH_ID AS ZH_ID, w.ZJ_LX AS ZJ_LX" + extraColumns + ", ");
    q.add(b.buckets);
    q.add(" FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE ");
    q.add(b.where);
    q.add(" AND ");
    q.add(b.households);
    q.add(" GROUP BY w.ZH_ID, w.ZJ_LX" + extraGroup);
    return q;
}

// The owed test with the chosen offices and items.
BucketQuery owedQuery(const ArrearsCutoff& c, const KeyTable& offices, const KeyTable& items)
{
    BucketQuery b{SqlOwedAt(c), SqlBucketSums(c), BucketHouseholds(offices)};
    b.where.sql += " AND " + offices.in("b.管理处") + " AND " + items.in("w.ZJ_LX");
    b.where.params += offices.params();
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
    q.add(bucketsPerHousehold(b, QString(), QString()));
    q.add("), " + kRankedStandards + " SELECT b.管理处, g.ZJ_LX, g.ZH_ID, o.姓名, " + BuildingAddressSql("b") +
          "||COALESCE(s.室,'')||COALESCE(s.字,''), cur.JE, o.开始收费日期, g.JinE1, g.JinE2, g.JinE3, g.JinE4 FROM g "
          "JOIN 业主表 o ON o.ZH_ID = g.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
          "LEFT JOIN cur ON cur.ZH_ID = g.ZH_ID AND cur.DH = g.ZJ_LX AND cur.n = 1 ORDER BY " +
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
    q.add("SELECT t.管理处, t.ZJ_LX, COUNT(t.ZH_ID), SUM(t.面积), SUM(t.JinE1), SUM(t.JinE2), SUM(t.JinE3), SUM(t.JinE4) FROM (");
    q.add(bucketsPerHousehold(b, ", b.管理处 AS 管理处, " + MoneyRawSql("s.建筑面积") + " AS 面积", ", b.管理处, s.建筑面积"));
    q.add(") t GROUP BY t.管理处, t.ZJ_LX ORDER BY " + CodeOrderSql("t.管理处") + ", t.ZJ_LX");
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
