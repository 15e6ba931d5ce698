/*
 * Reads what the energy charts show, leaving the summing to the database. EnergyShares and
 * YearOnYear build their statements around the same kReadingsJoin text, so the office, both months
 * and the kind are bound together in that order, followed by the values of whatever condition is
 * appended. EnergyMeterTree and MeterLevelsOf are separate reads of the meters themselves.
 */
#include "meters/charts/EnergyChartData.h"

#include "data/reference/ListSql.h"
#include "data/meters/MeterLinkData.h"
#include "data/register/BuildingData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

using data::reference::Placeholders;

namespace energy {

namespace {

// The readings of an office, kind and month range joined with their meters; `extra` adds
// conditions on the reading (r) or the meter (m). Binds office, from, to, kind in this order.
const char* const kReadingsJoin =
    " FROM 单元抄表信息 r JOIN 电表设置 m ON m.电表编号 = r.表具编号"
    " WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? AND r.表具种类 = ?";

Decimal sumOf(const QVariant& value, const QString& column)
{
    return Decimal(AmountOrZero(value, QStringLiteral("单元抄表信息"), column));
}

// Takes the list by value: EnergyShares extends the same scope for two statements, and neither may
// see the other's additions.
QVariantList withList(QVariantList params, const QStringList& values)
{
    for (const QString& v : values) params << v;
    return params;
}

} // namespace

QString TwoDigitMonth(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

// The outer join keeps meters without a household, once each with Link Null; a meter with two
// links comes back as two neighbouring rows, because the order is by level, number and link. The
// office code is bound twice, first for the buildings inside the join and then for the meters.
std::vector<MeterTreeRow> EnergyMeterTree(Db& db, const QString& officeCode, const QString& kind)
{
    // Read forward by column number: a large office has tens of thousands of meters and links,
    // and a row of each kept whole and looked up by column name cost as much as the reading.
    ResultReader r = db.read(
        "SELECT m.电表编号, m.器具名称, m.类型, m.对应总表, m.状态, a.属性 AS 属性名称, a.业户表, "
        "k.表具编号 AS 链接表具, k.室, k.姓名, k.说明, k.地址1, k.字1, k.地址2, k.字2, k.地址3, k.字3, k.地址4, k.字4 "
        "FROM 电表设置 m LEFT JOIN ("
        "  SELECT l.表具编号, l.设置ID, r.室, h.姓名, h.说明, "
        "         b.地址1, b.字1, b.地址2, b.字2, b.地址3, b.字3, b.地址4, b.字4 "
        "  FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID JOIN 业主表 h ON h.S_ID = r.S_ID "
        "  JOIN 单元表具设置 l ON l.ZH_ID = h.ZH_ID WHERE b.管理处 = ?) k ON k.表具编号 = m.电表编号 "
        "JOIN 表具属性设置 a ON a.编号 = m.属性 "
        "WHERE m.管理处 = ? AND m.种类 = ? ORDER BY m.类型, m.电表编号, k.设置ID",
        {officeCode, officeCode, kind});
    // The names stand for positions in the SELECT list and must follow its order. Building is
    // position 11, the first of the eight address columns, which run to 18.
    enum Column { Number, Name, Level, Master, State, AttributeName, HouseholdAttribute, Link, Room, Person, Remark, Building };
    const auto optionalText = [&r](int column) {
        const QVariant v = r.value(column);
        return v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
    };
    std::vector<MeterTreeRow> out;
    while (r.next()) {
        MeterTreeRow m;
        m.number = r.text(Number);
        m.name = optionalText(Name);
        m.level = r.value(Level).toInt();
        m.master = r.text(Master);
        m.inUse = r.value(State).toInt() != 0;
        m.attributeName = r.text(AttributeName);
        m.householdAttribute = VariantIsTrue(r.value(HouseholdAttribute));
        m.linked = !r.value(Link).isNull();
        if (m.linked) {
            QStringList building;
            for (int c = Building; c < Building + 8; ++c) building << r.text(c);
            m.householdLabel = data::meters::LinkedHouseholdLabel(data::registry::HouseNumberName(building), optionalText(Room),
                                                                  r.text(Person), r.text(Remark));
        }
        out.push_back(std::move(m));
    }
    return out;
}

std::vector<int> MeterLevelsOf(Db& db, const QString& officeCode, const QString& kind)
{
    std::vector<int> levels;
    for (const Row& r : db.query("SELECT DISTINCT 类型 FROM 电表设置 WHERE 种类 = ? AND 管理处 = ? AND 类型 IS NOT NULL "
                                 "ORDER BY 类型",
                                 {kind, officeCode}))
        levels.push_back(r.toInt("类型"));
    return levels;
}

EnergyShareResult EnergyShares(Db& db, const EnergyShareQuery& q)
{
    EnergyShareResult result;
    const QVariantList scope{q.officeCode, q.fromMonth, q.toMonth, q.kind};
    const QString in = "(" + Placeholders(q.meters.size()) + ")";
    if (q.withLoadLoss) {
        const auto row = db.queryOne(QStringLiteral("SELECT SUM(r.耗量) AS 平时, SUM(r.谷时耗量) AS 谷时") + kReadingsJoin +
                                         " AND r.表具编号 IN " + in,
                                     withList(scope, q.meters));
        // masterTotal stays unset unless the load loss is asked for, so a caller can tell that
        // case from a total of 0.
        result.masterTotal = row ? sumOf(row->value("平时"), "耗量").plus(sumOf(row->value("谷时"), "谷时耗量")) : Decimal();
    }
    // Here the chosen numbers are matched with 对应总表, so the readings summed are those of the
    // meters directly under them, not their own. The kind is bound twice, for the readings and,
    // last, for the attributes.
    const Rows rows = db.query(
        QStringLiteral("SELECT a.编号, a.属性, a.业户表, s.平时, s.谷时 FROM 表具属性设置 a JOIN ("
                       "SELECT m.属性, SUM(r.耗量) AS 平时, SUM(r.谷时耗量) AS 谷时") +
            kReadingsJoin + " AND m.对应总表 IN " + in +
            " GROUP BY m.属性) s ON s.属性 = a.编号 "
            "WHERE a.表具种类 = ? AND (s.平时 IS NOT NULL OR s.谷时 IS NOT NULL) ORDER BY a.编号",
        withList(scope, q.meters) << q.kind);
    result.attributes.reserve(rows.size());
    for (const Row& r : rows) {
        AttributeConsumption a;
        a.code = r.text("编号");
        a.name = r.text("属性");
        if (!r.isNull("业户表")) a.household = r.toBool("业户表");
        a.consumption = sumOf(r.value("平时"), "耗量").plus(sumOf(r.value("谷时"), "谷时耗量"));
        result.attributes.push_back(std::move(a));
    }
    return result;
}

YearOnYearYear YearOnYear(Db& db, const YearOnYearQuery& q)
{
    YearOnYearYear result;
    const QString from = q.year + TwoDigitMonth(q.monthFrom);
    const QString to = q.year + TwoDigitMonth(q.monthTo);
    // The sums per attribute and month of the level, grouped once: both statements read them.
    const auto monthly = [&](const QString& attributeCondition) {
        // COALESCE works on each reading: Null plus 5 is Null in SQL and SUM would pass over it,
        // whereas here it counts as 5.
        return QStringLiteral("SELECT m.属性, r.年月, SUM(COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)) AS 月耗量") +
               kReadingsJoin + " AND m.类型 = ?" + attributeCondition + " GROUP BY m.属性, r.年月";
    };
    const QVariantList scope{q.officeCode, from, to, q.kind, q.level};

    // Taken over all attributes of the level, so it does not change with the attributes picked and
    // is set even when none is.
    result.largest = sumOf(db.scalar("SELECT MAX(t.月耗量) FROM (" + monthly({}) + ") t", scope), "耗量");

    // The columns are cut to 1..12 so that m - 1 below stays inside the twelve months, while the
    // text bounds keep the numbers as given. Months 3 to 5 give YF03耗量 to YF05耗量 and fill
    // months[2] to months[4].
    const int first = std::max(1, q.monthFrom), last = std::min(12, q.monthTo);
    QString columns;
    QVariantList params;
    for (int m = first; m <= last; ++m) {
        // A chosen attribute without readings joins to a Null month, and ELSE 0 makes its sums 0.
        columns += QStringLiteral(", SUM(CASE WHEN y.年月 = ? THEN y.月耗量 ELSE 0 END) AS YF%1耗量").arg(TwoDigitMonth(m));
        params << q.year + TwoDigitMonth(m);
    }
    if (q.attributes.isEmpty()) return result;
    const QString codes = "(" + Placeholders(q.attributes.size()) + ")";
    // The values must follow the placeholders through the text: column months, scope, codes, kind,
    // codes again. Two months and two codes make 2 + 5 + 2 + 1 + 2 = 12 values.
    params = withList(params << scope, q.attributes) << q.kind;
    const Rows rows = db.query("SELECT a.编号, a.属性, a.业户表" + columns + " FROM 表具属性设置 a LEFT JOIN (" +
                                   monthly(" AND m.属性 IN " + codes) + ") y ON y.属性 = a.编号 WHERE a.表具种类 = ? AND a.编号 IN " +
                                   codes + " GROUP BY a.编号, a.属性, a.业户表 ORDER BY a.编号",
                               withList(params, q.attributes));
    result.rows.reserve(rows.size());
    for (const Row& r : rows) {
        YearOnYearAttribute a;
        a.code = r.text("编号");
        a.name = r.text("属性");
        a.household = r.toBool("业户表");
        for (int m = first; m <= last; ++m)
            a.months[size_t(m - 1)] = sumOf(r.value(QStringLiteral("YF%1耗量").arg(TwoDigitMonth(m))), "耗量");
        result.rows.push_back(std::move(a));
    }
    return result;
}

MonthOnMonthResult MonthOnMonth(Db& db, const MonthOnMonthQuery& query) { return YearOnYear(db, query); }

} // namespace energy
