/*
 * Turns the rooms of the chosen buildings into the texts and bar sizes of a summary by house
 * nature. PropertySummaryFigures groups and sums in the database, SummaryByRow places the groups
 * on fixed rows, and SummaryGridRows formats these and adds a totals row. Row shares and rates
 * come from the exact values, but the totals row comes from the rounded texts above it. The bar
 * functions work apart from the grid, and nothing is kept between calls.
 */
#include "reports/property/PropertySummaryData.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"

#include <cmath>
#include <map>

namespace reports {

namespace {

// Grouping key: a Null nature sorts apart from every code.
using NatureKey = std::pair<bool, QString>;

Decimal AreaSum(const QVariant& v)
{
    return Decimal(MoneyFromSum(v));
}

Decimal CountOf(const QVariant& v)
{
    return Decimal(v.toLongLong());
}

} // namespace

std::vector<NatureFigures> PropertySummaryFigures(Db& db, const std::vector<qint64>& buildings, const QDate& date)
{
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    const QString dayEnd = day + QStringLiteral(" 23:59:59");
    std::map<NatureKey, NatureFigures> groups;
    ForEachIdSlice(db, buildings, [&](const QString& idList, const QVariantList& bound) {
        // The inner SELECT gives one row per room, so the joins and lookups can't multiply areas.
        // A room without a history row, or whose chosen row has a Null code, falls back to its own
        // 房屋性质. EXISTS counts a room once however many "新进户" rows share the latest change date,
        // and such a row wins over a "迁出" of the same date. Without a change up to the date, MAX
        // is Null and the room is unoccupied.
        const QString sql = QStringLiteral(
            "SELECT d.nature, COUNT(*) AS rooms, SUM(d.occ) AS occupied, %1 AS area, %2 AS occarea, %3 AS usable, "
            "%4 AS parking FROM ("
            "SELECT r.建筑面积 AS area, r.S_symj AS usable, r.车位面积 AS parking, "
            "COALESCE((SELECT g.FWXZ_DH FROM WYXZ_GG g WHERE g.S_ID = r.S_ID AND g.GG_GGRQ <= ? "
            "ORDER BY g.GG_GGRQ DESC, g.GG_ID DESC LIMIT 1), r.房屋性质) AS nature, "
            "CASE WHEN EXISTS (SELECT 1 FROM 业主信息变更 n WHERE n.S_ID = r.S_ID AND n.说明 = '新进户' "
            "AND n.进户日期 <= ? AND n.变更日期 = (SELECT MAX(c.变更日期) FROM 业主信息变更 c WHERE c.S_ID = r.S_ID "
            "AND c.说明 IN ('新进户', '迁出') AND c.变更日期 <= ?)) THEN 1 ELSE 0 END AS occ "
            "FROM 室表 r JOIN 楼表 b ON b.L_ID = r.L_ID WHERE r.L_ID IN (%5)) d GROUP BY d.nature")
                                  .arg(MoneySumSql(QStringLiteral("d.area")),
                                       MoneySumSql(QStringLiteral("CASE WHEN d.occ = 1 THEN d.area END")),
                                       MoneySumSql(QStringLiteral("d.usable")), MoneySumSql(QStringLiteral("d.parking")),
                                       idList);
        // In the order of the question marks: nature history, move-in, change, then the ids. A
        // nature row stamped 10:00 on the chosen day still counts, as its limit is 23:59:59; a
        // change stamped 10:00 counts from the next day on.
        QVariantList params{dayEnd, day, day};
        params += bound;
        for (const Row& row : db.query(sql, params)) {
            const QVariant n = row.value(QStringLiteral("nature"));
            const NatureKey key{!n.isNull(), n.isNull() ? QString() : n.toString()};
            // A nature can turn up in several id slices, so its figures add up here: 3 rooms from
            // one slice and 4 from another make 7.
            NatureFigures& f = groups[key];
            if (key.first) f.nature = key.second;
            f.rooms = f.rooms.plus(CountOf(row.value(QStringLiteral("rooms"))));
            f.occupiedRooms = f.occupiedRooms.plus(CountOf(row.value(QStringLiteral("occupied"))));
            f.area = f.area.plus(AreaSum(row.value(QStringLiteral("area"))));
            f.occupiedArea = f.occupiedArea.plus(AreaSum(row.value(QStringLiteral("occarea"))));
            f.usableArea = f.usableArea.plus(AreaSum(row.value(QStringLiteral("usable"))));
            f.parkingArea = f.parkingArea.plus(AreaSum(row.value(QStringLiteral("parking"))));
        }
    });
    std::vector<NatureFigures> out;
    out.reserve(groups.size());
    for (auto& [key, f] : groups) out.push_back(f);
    return out;
}

SummaryColumns SummaryByRow(const std::vector<NatureFigures>& figures, const QStringList& natureCodes,
                            SummaryMeasure measure)
{
    // The extra last row takes the rooms without a nature. With codes "1" and "2", nature "2" goes
    // to index 1, no nature to index 2, and "9" gives -1.
    const size_t rows = size_t(natureCodes.size()) + 1;
    SummaryColumns c;
    c.values.assign(rows, Decimal());
    c.occupied.assign(rows, Decimal());
    c.usable.assign(rows, Decimal());
    c.parking.assign(rows, Decimal());
    const bool area = measure == SummaryMeasure::Area;
    for (const NatureFigures& f : figures) {
        const Decimal value = area ? f.area : f.rooms;
        // Added before the row is looked up, so with unlisted codes the row shares come to less
        // than 100%.
        c.total = c.total.plus(value);
        // A code without a nature row enters the total only.
        const qsizetype at = f.nature ? natureCodes.indexOf(*f.nature) : natureCodes.size();
        if (at < 0) continue;
        const size_t i = size_t(at);
        c.values[i] = c.values[i].plus(value);
        c.occupied[i] = c.occupied[i].plus(area ? f.occupiedArea : f.occupiedRooms);
        if (area) {
            c.usable[i] = c.usable[i].plus(f.usableArea);
            c.parking[i] = c.parking[i].plus(f.parkingArea);
        }
    }
    return c;
}

QString ShareText(const Decimal& part, const Decimal& whole)
{
    if (whole.isZero()) return {};
    // Multiplying at the part's own scale loses no digits, so the only rounding is in the
    // division: 2 of 3 gives 200 ÷ 3, "66.67%".
    return part.times(100, part.scale(), Rounding::HalfAwayFromZero)
               .dividedBy(whole, 2, Rounding::HalfAwayFromZero)
               .toString()
        + u'%';
}

QString TwoDecimals(const Decimal& value)
{
    return value.rescaled(2, Rounding::HalfAwayFromZero).toString();
}

QString TotalsRateText(const Decimal& occupied, const Decimal& total)
{
    if (total.isZero()) return {};
    return occupied.times(100, occupied.scale(), Rounding::HalfAwayFromZero)
        .dividedBy(total, 2, Rounding::HalfAwayFromZero)
        .toString();
}

QString ShownSumText(const QStringList& texts)
{
    Decimal sum;
    // Adds what the reader sees, not the exact values: two areas of 0.005 each show as "0.01" and
    // total 0.02, though their exact sum is 0.01.
    for (const QString& t : texts) sum = sum.plus(Decimal(ShownAmount(t)));
    return sum.toPlainString();
}

namespace {

// Four columns of one measure: value, share, occupied, rate; and the totals' four.
void AppendMeasure(std::vector<QStringList>& rows, const SummaryColumns& c, bool area)
{
    const auto text = [area](const Decimal& v) { return area ? TwoDecimals(v) : v.toPlainString(); };
    QStringList shownValues, shownOccupied;
    // rows must hold one entry more than c.values, the last being the totals row. Cells are only
    // appended, so each row needs the same number of them, blank ones included, to keep the
    // columns in line.
    for (size_t i = 0; i < c.values.size(); ++i) {
        const QString value = text(c.values[i]);
        const QString occupied = text(c.occupied[i]);
        shownValues << value;
        shownOccupied << occupied;
        rows[i] << value << ShareText(c.values[i], c.total) << occupied
                << (c.total.isZero() || c.values[i].isZero() ? QString() : ShareText(c.occupied[i], c.values[i]));
    }
    const QString total = ShownSumText(shownValues);
    const QString occupied = ShownSumText(shownOccupied);
    // The blank cell holds the share column's place. The rate uses the shown totals, which leave
    // out unlisted codes, unlike c.total.
    rows.back() << total << QString() << occupied
                << TotalsRateText(Decimal(ShownAmount(occupied)), Decimal(ShownAmount(total)));
}

} // namespace

std::vector<QStringList> SummaryGridRows(const std::vector<NatureFigures>& figures, const QStringList& natureCodes,
                                         SummaryLayout layout)
{
    // The natures, the undetermined row and the totals row.
    std::vector<QStringList> rows(size_t(natureCodes.size()) + 2);
    // Rooms go first, which puts them in columns 2-5 and the area in 6-9 when both are shown;
    // alone, either measure starts at column 2.
    if (layout != SummaryLayout::Area)
        AppendMeasure(rows, SummaryByRow(figures, natureCodes, SummaryMeasure::Rooms), false);
    if (layout != SummaryLayout::Rooms) {
        const SummaryColumns c = SummaryByRow(figures, natureCodes, SummaryMeasure::Area);
        AppendMeasure(rows, c, true);
        if (layout == SummaryLayout::Area) {
            QStringList usable, parking;
            for (size_t i = 0; i < c.usable.size(); ++i) {
                usable << TwoDecimals(c.usable[i]);
                parking << TwoDecimals(c.parking[i]);
                rows[i] << usable.back() << parking.back();
            }
            rows.back() << ShownSumText(usable) << ShownSumText(parking);
        }
    }
    return rows;
}

BarRect BarGeometry(int k, int m)
{
    // m must be at least 1. The width is rounded before the lefts are worked out, so the gaps stay
    // at exactly 20: for m = 4 the width is 6260 ÷ 4 = 1565 and bar 2 starts at 240 + 1585 = 1825.
    const int width = int(std::lround((6340.0 - 20.0 * m) / m));
    return {240 + (k - 1) * (width + 20), width};
}

int BarHeight(const Decimal& value, const Decimal& total)
{
    if (total.isZero()) return 0;
    // Dividing to scale 0 makes the mantissa the whole number itself: 1 of 3 gives 2280 ÷ 3 = 760
    // twips.
    return int(value.times(kChartHeight, value.scale(), Rounding::HalfAwayFromZero)
                   .dividedBy(total, 0, Rounding::HalfAwayFromZero)
                   .mantissa());
}

} // namespace reports
