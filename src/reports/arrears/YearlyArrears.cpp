#include "reports/arrears/YearlyArrears.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports::arrears {

namespace {

const QString kArrearsHouseholdJoins = " FROM 楼表 b JOIN 室表 s ON s.L_ID = b.L_ID JOIN 业主表 o ON o.S_ID = s.S_ID "
                                       "JOIN WYZJ w ON w.ZH_ID = o.ZH_ID";
const QString kArrearsParkingJoins = " FROM 车库名 k JOIN 车位说明表 p ON k.管理处 = p.管理处 AND k.车库编号 = p.车库编号 "
                                     "JOIN 车位产权 c ON c.车位ID = p.ID JOIN WYZJ w ON w.CW_ID = c.ID";

QString arrearsOfficeColumn(const YearlyArrearsSelection& s) { return s.parking ? "p.管理处" : "b.管理处"; }
QString arrearsJoins(const YearlyArrearsSelection& s) { return s.parking ? kArrearsParkingJoins : kArrearsHouseholdJoins; }
QString arrearsWithOffice(const YearlyArrearsSelection& s)
{
    return arrearsJoins(s) + " JOIN 设置管理处 g ON g.GYD_DH = " + arrearsOfficeColumn(s);
}

// Unpaid at the end of the cut-off day: a payment stamp of the next day or later.
SqlCondition arrearsUnpaid(const QDate& date)
{
    return {"(w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= ?)", {date.addDays(1).toString("yyyy-MM-dd")}};
}
// Neither settled nor adjusted.
const QString kArrearsOpenTest = "w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL";
const QString kArrearsOpen = " AND " + kArrearsOpenTest;

// The items and natures chosen.
struct ArrearsLists {
    ArrearsLists(Db& db, const YearlyArrearsSelection& s)
        : items(db, "yearly_items", s.itemCodes), natures(db, "yearly_natures", s.natureCodes), chosenNatures(!s.natureCodes.isEmpty())
    {
    }
    void addTo(ReportStatement& q) const
    {
        q.add(" AND " + items.in("w.ZJ_LX"), items.params());
        if (chosenNatures) q.add(" AND " + natures.in("w.FWXZ_DH"), natures.params());
    }
    KeyTable items, natures;
    bool chosenNatures;
};

QString arrearsYear(int year) { return QString("%1").arg(year, 4, 10, QChar('0')); }

} // namespace

YearlySums YearlyArrears(Db& db, const YearlyArrearsSelection& s)
{
    const KeyTable offices(db, "yearly_offices", s.officeCodes);
    const ArrearsLists lists(db, s);
    // One pass over the range (months up to the cut-off, unpaid at the day): every row of it widens
    // the years, the open ones are summed; for parking the open rows alone are the range.
    ReportStatement q;
    q.add(arrearsJoins(s) + " WHERE ");
    q.add(offices.in(arrearsOfficeColumn(s)), offices.params());
    lists.addTo(q);
    q.add(" AND w.ZJ_CNY <= ? AND ", {s.month});
    q.add(arrearsUnpaid(s.date));
    if (s.parking) q.add(kArrearsOpen);
    return PivotYearlySums(db, {arrearsOfficeColumn(s), MoneySumSql("CASE WHEN " + kArrearsOpenTest + " THEN w.ZJ_JE ELSE 0 END"),
                                "SUM(CASE WHEN " + kArrearsOpenTest + " THEN 1 ELSE 0 END)", {q.sql, q.params}});
}

std::vector<YearlyArrearsLine> YearlyArrearsDetail(Db& db, const YearlyArrearsSelection& s, const QString& office,
                                                   std::optional<int> year)
{
    const ArrearsLists lists(db, s);
    ReportStatement q;
    if (s.parking) {
        q.add("SELECT CASE WHEN k.车库名 IS NULL OR p.车位编号 IS NULL OR p.车位名称 IS NULL THEN NULL "
              "ELSE '['||k.车库名||'] '||p.车位编号||'('||p.车位名称||')'||"
              "CASE WHEN c.车牌号 IS NULL OR c.车牌号 = '' THEN '' ELSE '|'||c.车牌号 END||' [产权人]' END, c.产权人, NULL");
    } else {
        // A room without 室 has no address.
        q.add("SELECT CASE WHEN s.室 IS NULL THEN NULL ELSE " + RoomAddressSql("b", "s") + " END, o.姓名, s.建筑面积");
    }
    q.add(", MIN(w.ZJ_CNY), MAX(w.ZJ_CNY), " + MoneySumSql("w.ZJ_JE") + arrearsWithOffice(s) + " WHERE " +
              arrearsOfficeColumn(s) + " = ?",
          {office});
    lists.addTo(q);
    if (year) {
        q.add(" AND substr(w.ZJ_CNY,1,4) = ?", {arrearsYear(*year)});
        // The cut-off year stops at the cut-off month; so does a later year (the month chosen since
        // the summary ran can be earlier than its years), where nothing is owed yet.
        if (arrearsYear(*year) >= s.month.left(4)) q.add(" AND w.ZJ_CNY <= ?", {s.month});
    } else {
        q.add(" AND w.ZJ_CNY <= ?", {s.month});
    }
    q.add(kArrearsOpen + " AND ");
    q.add(arrearsUnpaid(s.date));
    if (s.parking) {
        q.add(" GROUP BY c.ID, k.车库名, p.车位编号, p.车位名称, c.车牌号, c.产权人 ORDER BY " +
              NullsFirst({"k.车库名", "p.车位编号", "p.车位名称"}) + ", c.ID");
    } else {
        QStringList group;
        for (int i = 1; i <= 4; ++i) group << QString("b.地址%1").arg(i) << QString("b.字%1").arg(i);
        q.add(" GROUP BY " + group.join(", ") + ", s.室, o.姓名, s.建筑面积 ORDER BY " + BuildingOrderSql("b") + ", " +
              RoomOrderSql("s") + ", " + NullsFirst({"b.字1", "b.字2", "b.字3", "b.字4", "o.姓名", "s.建筑面积"}));
    }
    std::vector<YearlyArrearsLine> lines;
    ResultReader r = db.read(q.sql, q.params);
    while (r.next()) {
        YearlyArrearsLine line;
        if (!r.value(0).isNull()) line.address = r.text(0);
        if (s.parking)
            line.name = r.text(1).isEmpty() ? QString() : " " + r.text(1);
        else
            line.name = r.text(1);
        if (!r.value(2).isNull()) {
            if (const auto area = Decimal::fromVariant(r.value(2))) line.area = area->toPlainString();
        }
        line.firstMonth = r.text(3);
        line.lastMonth = r.text(4);
        line.amount = MoneyFromSum(r.value(5));
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace reports::arrears
