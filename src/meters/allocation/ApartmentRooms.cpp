/*
 * Reads the rooms that an allocation is divided over, and the area sums per segment, each with one
 * statement. The two queries share roomsBuildingCondition for their building filter. Parameters
 * are positional, so every value is appended to the list in the order in which its question mark
 * stands in the finished text.
 */
#include "meters/allocation/ApartmentRooms.h"

#include "data/register/BuildingData.h"
#include "platform/db/Db.h"

#include <QStringList>

namespace allocation {

namespace {

// "L_ID IN (…)" for any number of ids in one statement, the ids bound as one text.
QString roomsBuildingCondition(Db& db, const std::vector<qint64>& ids, QVariantList& params)
{
    // The ids 3 and 5 are bound as "[3,5]" for json_each on SQLite and as "3,5" for
    // string_to_array otherwise. There is one question mark however many ids there are, so a long
    // choice can't run into a limit on bound parameters.
    QStringList list;
    for (qint64 id : ids) list << QString::number(id);
    if (db.engine() == Db::Engine::SQLite) {
        params << u'[' + list.join(u',') + u']';
        return QStringLiteral("L.L_ID IN (SELECT value FROM json_each(?))");
    }
    params << list.join(u',');
    return QStringLiteral("L.L_ID IN (SELECT CAST(x AS BIGINT) FROM unnest(string_to_array(CAST(? AS TEXT), ',')) AS x)");
}

} // namespace

std::vector<ApartmentRoom> ApartmentRooms(Db& db, const RoomSelection& selection)
{
    QVariantList params;
    QString where;
    // A set office wins: buildings and nature are then ignored.
    if (!selection.office.isEmpty()) {
        where = QStringLiteral("L.管理处 = ? AND S.房屋性质 IN (SELECT FWXZ_DH FROM FWXZK)");
        params << selection.office;
    } else {
        if (selection.buildingIds.empty()) return {};
        where = roomsBuildingCondition(db, selection.buildingIds, params) + QStringLiteral(" AND S.房屋性质 = ?");
        // Appended after the id list, because its question mark follows the building condition.
        params << selection.nature;
    }
    // Tests for Null alone; a room whose 段 is empty text passes.
    if (selection.segmentedOnly) where += QStringLiteral(" AND S.段 IS NOT NULL");
    if (selection.fromFloor) {
        where += QStringLiteral(" AND S.层次 >= ?");
        // A room without a 层次 fails the comparison and is left out too.
        params << *selection.fromFloor;
    }
    // The test for '新进户' stands in the join and not in WHERE, where it would drop the rooms
    // without a current household. Sorting by length before text puts "2" ahead of "10". The ids
    // at the end settle ties, so equal addresses and room numbers still come in a fixed order.
    const QString sql = QStringLiteral(
        "SELECT L.地址1, L.字1, L.地址2, L.字2, L.地址3, L.字3, L.地址4, L.字4, S.建筑面积, S.段, S.S_ID, S.室, S.字 AS 室字, "
        "S.房屋性质, X.FWXZ_XZ, Y.ZH_ID, Y.姓名 FROM 楼表 L INNER JOIN 室表 S ON S.L_ID = L.L_ID "
        "LEFT JOIN FWXZK X ON X.FWXZ_DH = S.房屋性质 "
        "LEFT JOIN 业主表 Y ON Y.S_ID = S.S_ID AND Y.说明 = '新进户' WHERE %1 ORDER BY "
        "length(COALESCE(L.地址1, '')), COALESCE(L.地址1, ''), length(COALESCE(L.地址2, '')), COALESCE(L.地址2, ''), "
        "length(COALESCE(L.地址3, '')), COALESCE(L.地址3, ''), length(COALESCE(L.地址4, '')), COALESCE(L.地址4, ''), "
        "L.L_ID, length(COALESCE(S.室, '')), COALESCE(S.室, ''), S.S_ID, Y.ZH_ID").arg(where);
    std::vector<ApartmentRoom> out;
    ResultReader r = db.read(sql, params);
    while (r.next()) {
        const Row row = r.row();
        ApartmentRoom room;
        room.label = data::registry::HouseNumberName(row) + u' ' + row.text("室") + row.text("室字");
        room.householdName = row.text("姓名");
        room.area = Decimal::fromVariant(row.value("建筑面积"));
        room.segment = row.text("段");
        room.nature = row.text("房屋性质");
        room.natureName = row.text("FWXZ_XZ");
        room.roomId = row.toLongLong("S_ID");
        // Null when the left join found no household; the id then stays unset and is not read as
        // 0.
        if (!row.isNull("ZH_ID")) room.householdId = row.toLongLong("ZH_ID");
        out.push_back(std::move(room));
    }
    return out;
}

std::vector<SegmentArea> SegmentAreas(Db& db, const std::vector<qint64>& buildingIds, const QString& nature)
{
    if (buildingIds.empty()) return {};
    QVariantList params;
    const QString where = roomsBuildingCondition(db, buildingIds, params);
    params << nature;
    std::vector<SegmentArea> out;
    // Households are not joined here, since a room with two of them would add its area twice. A
    // segment whose areas are all Null has a Null sum, which becomes 0.
    for (const Row& r : db.query(QStringLiteral("SELECT S.段, SUM(S.建筑面积) AS 面积 FROM 室表 S INNER JOIN 楼表 L ON L.L_ID = S.L_ID "
                                                "WHERE %1 AND S.房屋性质 = ? AND S.段 IS NOT NULL GROUP BY S.段")
                                     .arg(where),
                                 params))
        out.push_back({r.text("段"), Decimal::fromVariant(r.value("面积")).value_or(Decimal())});
    return out;
}

} // namespace allocation
