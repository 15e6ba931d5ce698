// The rooms of the estate dashboard: the occupancy state that colours a room's cell, the colours
// of the legend, and the office's rooms with their current households as the dashboard reads them.
#pragma once
#include "platform/Twips.h"
#include "platform/db/Row.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

enum class RoomState { Vacant = 0, NotMovedIn = 1, Renovating = 2, Occupied = 3, Leased = 4 };

// The legend in swatch order: "空置房", "未入住", "装修中", "已入住", "出租".
extern const std::array<QString, 5> kRoomStateNames;
inline constexpr std::array<VbColor, 5> kRoomStateColours = {
    vbRgb(255, 255, 255), vbRgb(249, 252, 124), vbRgb(255, 224, 192), vbRgb(224, 254, 222), vbRgb(209, 207, 254)};
inline constexpr VbColor kHouseNumberHeaderColour = vbRgb(186, 189, 174);
inline VbColor ColourOf(RoomState state) { return kRoomStateColours[size_t(state)]; }

// What the state of a room rests on; only the emptiness of the dates counts.
struct RoomOccupancy {
    bool hasNature = false;         // 房屋性质 is set
    bool hasHousehold = false;      // a current household (说明 "新进户")
    bool movedIn = false;           // its 进户日期 is set
    bool renovating = false;        // 装修日期 set and 装修结束日期 empty
    bool leased = false;            // 出租 true (empty counts as false)
};
// A room without house nature is vacant whatever its household; then not moved in, renovating
// (before leased), leased, occupied.
RoomState RoomStateOf(const RoomOccupancy& room);
// From a row holding 房屋性质, ZH_ID, 进户日期, 装修日期, 装修结束日期 and 出租.
RoomOccupancy OccupancyOf(const Row& row);

// One room of the office, or a house number without rooms (no roomId).
struct DashboardRoom {
    qint64 L_ID = 0;
    QString address;     // the house number's display address
    QString steward;     // 楼宇管家
    QString phone;       // 联系电话
    QString roomText;    // 室 followed by 字
    std::optional<qint64> roomId;
    qint64 householdId = 0;   // 0 without a current household
    RoomOccupancy occupancy;
};
// Every house number of the office with its rooms and their current households, by address and room.
std::vector<DashboardRoom> DashboardRooms(const QString& officeCode);

// A room read again after a dialog: its text and state with its current household.
struct RoomStatus {
    QString roomText;
    qint64 householdId = 0;
    RoomOccupancy occupancy;
};
std::optional<RoomStatus> RoomStatusOf(qint64 roomId);
bool HouseholdExists(qint64 householdId);

// part ÷ whole rounded half away from zero to `decimals` places, as text; empty when whole is 0.
QString RatioText(qint64 part, qint64 whole, int decimals);
// part ÷ whole as a percentage with two decimals ("37.50%"); empty when whole is 0.
QString ShareText(qint64 part, qint64 whole);
