// A room (室表) as the room editor writes it; the one writer of 室表.
#pragma once
#include <QString>
#include <optional>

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

// A new room, dated now, in one batch with the first row of its nature history ("新增室数据输入")
// when it has a nature. Returns its S_ID. Empty texts are written as NULL.
qint64 InsertRoom(const RoomRecord& room, const QString& operatorId);

struct RoomSaved {
    bool natureGiven = false;   // the room had no nature and got the record's
};
// Writes the room's columns in one batch; a room still without a nature gets the record's as its
// first one, with a history row ("第一次输入"). The building and the date stay. Nothing when the
// room no longer exists.
std::optional<RoomSaved> SaveRoom(qint64 roomId, const RoomRecord& room, const QString& operatorId);

// Sets the room's current nature.
void SetRoomNature(qint64 roomId, const QString& natureCode);
