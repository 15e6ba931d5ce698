// A room (室表) as the room editor writes it; the one writer of 室表. The nature history that goes
// with a room's first nature is the register's: it calls these inside its own batch.
#pragma once
#include "data/register/BuildingData.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace data::registry {

struct RoomRecord {
    qint64 buildingId = 0;                 // L_ID, written by an insert only
    QString room;                          // 室
    QString word;                          // 字
    QString roomEnglish;                   // 室_ENG
    QString wordEnglish;                   // 字_ENG
    QString propertyNo;                    // S_CYBH
    // Numbers as plain decimal text.
    QString floor;                         // 层次
    QString roomType;                      // 房型
    QString buildingArea;                  // 建筑面积
    QString livingArea;                    // S_symj
    QString parkingArea;                   // 车位面积
    std::optional<QString> section;        // 段
    std::optional<QString> gradedStandard; // 分等收费标准
    std::optional<QString> nature;         // 房屋性质: an insert writes it; a save gives it to a room without one
};

// A new room, dated now, with the record's nature. Returns its S_ID. Empty texts are written as NULL.
qint64 InsertRoomRow(Db& db, const RoomRecord& room);
// Writes the room's columns but the building, the nature and the date. False when the room no
// longer exists.
bool UpdateRoomRow(Db& db, qint64 roomId, const RoomRecord& room);
// Gives a room still without a nature this one; false when it has one (or no longer exists).
bool GiveRoomFirstNature(Db& db, qint64 roomId, const QString& natureCode);
// Sets the room's current nature.
void SetRoomNature(Db& db, qint64 roomId, const QString& natureCode);

// The nine columns the older room entry writes; the others (室_ENG, 字_ENG, 段, 分等收费标准, the
// nature and the dates) are not its own and stay as they are.
struct RoomBasics {
    qint64 buildingId = 0;   // L_ID
    QString room;            // 室, stored as typed (empty stays empty)
    QString word;            // 字
    QString propertyNo;      // S_CYBH
    QString roomType;        // 房型
    // Numbers as plain decimal text.
    QString floor = QStringLiteral("0");          // 层次
    QString buildingArea = QStringLiteral("0");   // 建筑面积
    QString livingArea = QStringLiteral("0");     // S_symj
    QString parkingArea = QStringLiteral("0");    // 车位面积
};
// A new room with those columns; returns its S_ID.
qint64 InsertRoomBasics(Db& db, const RoomBasics& room);
// Writes the nine columns of the room; false when it no longer exists.
bool SaveRoomBasics(Db& db, qint64 roomId, const RoomBasics& room);

// A room as the older register editor lists it: stored values as text, null as empty, numbers in
// plain decimal form.
struct RoomGridRow {
    qint64 S_ID = 0;
    qint64 L_ID = 0;
    std::optional<QString> room;   // 室; none when null
    QString word;                  // 字
    QString propertyNo;            // S_CYBH
    QString floor;                 // 层次
    QString roomType;              // 房型
    QString buildingArea;          // 建筑面积
    QString livingArea;            // S_symj
    QString parkingArea;           // 车位面积
};
// The building's rooms by the length of 室, then 室 (nulls as empty), then S_ID; one statement.
std::vector<RoomGridRow> RoomRowsOfBuilding(Db& db, qint64 buildingId);
// One room as listed; nothing when it no longer exists.
std::optional<RoomGridRow> RoomRowById(Db& db, qint64 roomId);

// How a copy of a room differs from its source; every other column of 室表 but S_ID is the source's,
// including columns added to the table later.
struct RoomCopy {
    QString room;                       // 室
    std::optional<QString> floor;       // 层次 as plain decimal text; none keeps the source's
    bool keepNature = false;            // 房屋性质: the source's, or NULL
    std::optional<qint64> buildingId;   // L_ID; none keeps the source's
};
// Inserts the copy in one statement; returns its S_ID. Throws when the source no longer exists.
qint64 CopyRoom(Db& db, qint64 sourceRoomId, const RoomCopy& copy);

// Deletes the 室表 row alone; false when it was gone. Callers pair it with the linked rows.
bool DeleteRoomRow(Db& db, qint64 roomId);
// Whether any household (业主表 row, moved out or not) was ever entered for the room.
bool RoomHasHouseholds(Db& db, qint64 roomId);

// The sums of the building's rooms' areas, a NULL counting as 0, exact to four decimals ("0" for a
// building without rooms).
AreaSums AreaSumsOfBuilding(Db& db, qint64 buildingId);

} // namespace data::registry
