/*
 * Reads rooms with their current household and reduces each to one state. DashboardRooms serves a
 * whole office and RoomStatusOf a single room; both join only households whose 说明 is 新进户 and hand
 * the row to OccupancyOf, so each query must select the columns it reads. RoomStateOf then picks
 * the state from those flags.
 */
#include "register/estate/EstateRooms.h"

#include "platform/Money.h"
#include "platform/db/Db.h"
#include "register/RegisterData.h"
#include "shell/Globals.h"

const std::array<QString, 5> kRoomStateNames = {"空置房", "未入住", "装修中", "已入住", "出租"};

namespace {

const QString kEstateCurrentHousehold = QStringLiteral("新进户");

bool estateFilled(const Row& row, const QString& column)
{
    return !row.text(column).isEmpty();
}

} // namespace

// The order of the tests is the priority: a leased room under renovation shows as Renovating, and
// a leased one without a move-in date as NotMovedIn.
RoomState RoomStateOf(const RoomOccupancy& room)
{
    if (!room.hasNature) return RoomState::Vacant;
    if (!room.hasHousehold || !room.movedIn) return RoomState::NotMovedIn;
    if (room.renovating) return RoomState::Renovating;
    if (room.leased) return RoomState::Leased;
    return RoomState::Occupied;
}

RoomOccupancy OccupancyOf(const Row& row)
{
    RoomOccupancy o;
    o.hasNature = estateFilled(row, "房屋性质");
    // The outer join leaves ZH_ID null when the room has no current household.
    o.hasHousehold = !row.isNull("ZH_ID");
    o.movedIn = estateFilled(row, "进户日期");
    // Renovation lasts from a filled start date until an end date is entered.
    o.renovating = estateFilled(row, "装修日期") && !estateFilled(row, "装修结束日期");
    o.leased = row.toBool("出租");
    return o;
}

std::vector<DashboardRoom> DashboardRooms(const QString& officeCode)
{
    // Sorting by length before text puts "2" ahead of "10", which plain text order would reverse.
    // The outer joins keep buildings without rooms and rooms without a household.
    const QString sql = QStringLiteral(
        "SELECT l.地址1, l.字1, l.地址2, l.字2, l.地址3, l.字3, l.地址4, l.字4, l.L_ID, l.楼宇管家, l.联系电话, s.室, s.字, s.S_ID, s.房屋性质, "
        "h.ZH_ID, h.进户日期, h.装修日期, h.装修结束日期, h.出租 "
        "FROM 楼表 l LEFT JOIN 室表 s ON s.L_ID = l.L_ID "
        "LEFT JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = ? "
        "WHERE l.管理处 = ? "
        "ORDER BY length(COALESCE(l.地址1, '')), COALESCE(l.地址1, ''), length(COALESCE(l.地址2, '')), "
        "COALESCE(l.地址2, ''), length(COALESCE(l.地址3, '')), COALESCE(l.地址3, ''), "
        "length(COALESCE(l.地址4, '')), COALESCE(l.地址4, ''), length(COALESCE(s.室, '')), COALESCE(s.室, ''), "
        "s.S_ID, h.ZH_ID");
    std::vector<DashboardRoom> rooms;
    for (const Row& r : db().query(sql, {kEstateCurrentHousehold, officeCode})) {
        DashboardRoom room;
        room.L_ID = r.toLongLong("L_ID");
        room.address = HouseNumberName(r);
        room.steward = r.text("楼宇管家");
        room.phone = r.text("联系电话");
        room.roomText = r.text("室") + r.text("字");
        // Stays empty for a building without rooms, which lets the grid tell such a row from a
        // real room.
        if (!r.isNull("S_ID")) room.roomId = r.toLongLong("S_ID");
        room.householdId = r.toLongLong("ZH_ID");
        room.occupancy = OccupancyOf(r);
        rooms.push_back(std::move(room));
    }
    return rooms;
}

std::optional<RoomStatus> RoomStatusOf(qint64 roomId)
{
    const auto row = db().queryOne("SELECT s.室, s.字, s.房屋性质, h.ZH_ID, h.进户日期, h.装修日期, h.装修结束日期, h.出租 "
                                   "FROM 室表 s LEFT JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = ? "
                                   "WHERE s.S_ID = ? ORDER BY h.ZH_ID",
                                   {kEstateCurrentHousehold, roomId});
    // Only an unknown room gives no result; a room without a household still has a row.
    if (!row) return std::nullopt;
    return RoomStatus{row->text("室") + row->text("字"), row->toLongLong("ZH_ID"), OccupancyOf(*row)};
}

bool HouseholdExists(qint64 householdId)
{
    return db().queryOne("SELECT ZH_ID FROM 业主表 WHERE ZH_ID = ?", {householdId}).has_value();
}

QString RatioText(qint64 part, qint64 whole, int decimals)
{
    if (whole == 0) return {};
    // Halves round away from zero: 1 of 8 with two decimals is 0.125 and becomes 0.13.
    return Decimal(part).dividedBy(whole, decimals, Rounding::HalfAwayFromZero).toString();
}

QString ShareText(qint64 part, qint64 whole)
{
    // Scaling before the division keeps two decimals of the percentage: 2 of 3 is 200 / 3, giving
    // "66.67%". A zero whole yields empty text, which must not turn into a bare "%".
    const QString text = RatioText(part * 100, whole, 2);
    return text.isEmpty() ? text : text + "%";
}
