// A room's save as the room editor does it: the room (data/register/RoomData) and, when it gets
// its first nature, the first row of its nature history, in one batch.
#pragma once
#include "data/register/RoomData.h"

#include <QString>
#include <optional>

class Db;

// A new room, dated now, in one batch with the first row of its nature history ("新增室数据输入")
// when it has a nature. Returns its S_ID. Empty texts are written as NULL.
qint64 InsertRoom(Db& db, const data::registry::RoomRecord& room, const QString& operatorId);

struct RoomSaved {
    bool natureGiven = false;   // the room had no nature and got the record's
};
// Writes the room's columns in one batch; a room still without a nature gets the record's as its
// first one, with a history row ("第一次输入"). The building and the date stay. Nothing when the
// room no longer exists.
std::optional<RoomSaved> SaveRoom(Db& db, qint64 roomId, const data::registry::RoomRecord& room,
                                  const QString& operatorId);
