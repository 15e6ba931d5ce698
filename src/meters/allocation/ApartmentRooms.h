// The apartment rooms an allocation shares over: the rooms of the chosen buildings of the office's
// apartment house nature, each with its current household ("新进户"; a room with two gives two rows,
// a room with none one row without), ordered by building address, then room.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace allocation {

struct ApartmentRoom {
    QString label;                          // the building's address, a blank, 室 and 字
    QString householdName;                  // 姓名; empty without a household
    std::optional<Decimal> area;            // 建筑面积
    QString segment;                        // 段
    QString nature;                         // 房屋性质
    QString natureName;                     // FWXZK.FWXZ_XZ; empty when unknown
    qint64 roomId = 0;                      // S_ID
    std::optional<qint64> householdId;      // ZH_ID
};

struct RoomSelection {
    std::vector<qint64> buildingIds;        // L_ID
    QString nature;                         // 房屋性质
    bool segmentedOnly = false;             // only rooms whose 段 is not Null (elevator)
    std::optional<qint64> fromFloor;        // only rooms whose 层次 is at least this (pump)
    // Set: every room of the office whose nature FWXZK knows (estate), buildings and nature unused.
    QString office{};
};
std::vector<ApartmentRoom> ApartmentRooms(Db& db, const RoomSelection& selection);

// The summed 建筑面积 of the chosen buildings' rooms of the nature per 段 (段 not Null), each room
// once, in the order read.
struct SegmentArea {
    QString segment;
    Decimal area;
};
std::vector<SegmentArea> SegmentAreas(Db& db, const std::vector<qint64>& buildingIds, const QString& nature);

} // namespace allocation
