#include "reports/property/VacantRoomData.h"

#include "platform/db/Db.h"
#include "reports/frame/ReportSql.h"
#include "reports/frame/ReportWorkTable.h"

namespace reports {

std::vector<VacantRoom> VacantRooms(Db& db, const std::vector<qint64>& buildings)
{
    const KeyTable keys(db, QStringLiteral("kf_buildings"), buildings);
    const QString sql =
        "SELECT b.管理处, (" + BuildingAddressSql("b") + "||COALESCE(r.室,'')||COALESCE(r.字,'')) AS DZ, "
        "k.ZH_ID, k.姓名, r.房屋性质 FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID "
        "LEFT JOIN (SELECT S_ID, ZH_ID, 姓名 FROM 业主表 WHERE 说明 = '新进户' "
        "AND (进户日期 IS NULL OR 开始收费日期 IS NULL)) k ON k.S_ID = r.S_ID "
        "WHERE " + keys.in("b.L_ID") +
        " AND NOT EXISTS (SELECT 1 FROM 业主表 y WHERE y.S_ID = r.S_ID AND y.说明 = '新进户' "
        "AND y.进户日期 IS NOT NULL AND y.开始收费日期 IS NOT NULL) "
        "ORDER BY " + NullsFirst({"b.管理处"}) + ", " + BuildingOrderSql("b") + ", b.L_ID, " + RoomOrderSql("r") +
        ", r.S_ID, k.ZH_ID";
    std::vector<VacantRoom> rooms;
    for (const Row& r : db.query(sql, keys.params()))
        rooms.push_back({r.text("管理处"), r.text("DZ"), r.value("ZH_ID"), r.text("姓名"), r.value("房屋性质")});
    return rooms;
}

QString VacantKind(const VacantRoom& room)
{
    return room.householdId.isNull() && room.nature.isNull() ? QStringLiteral("空置房") : QStringLiteral("未办理进户");
}

} // namespace reports
