/*
 * Combines the row functions of data::registry with the nature history, so that a room and the
 * first entry of its history are written in one transaction. The database is passed in and handed
 * on to each step, which keeps the steps on the same connection object.
 */
#include "register/RoomSaving.h"

#include "platform/Clock.h"
#include "platform/db/Transaction.h"
#include "register/NatureHistoryData.h"

namespace {

void addFirstNature(Db& db, qint64 roomId, const QString& natureCode, const QString& remark, const QString& operatorId)
{
    NatureHistoryRecord entry;
    entry.S_ID = roomId;
    entry.date = Today();
    entry.natureCode = natureCode;
    entry.remark = remark;
    entry.operatorId = operatorId;
    entry.updatedAt = Now().toString("yyyy-MM-dd HH:mm:ss");
    AddNatureHistory(db, entry);
}

} // namespace

qint64 InsertRoom(Db& db, const data::registry::RoomRecord& room, const QString& operatorId)
{
    Transaction batch(db);
    // The new id is needed by the history row below.
    const qint64 id = data::registry::InsertRoomRow(db, room);
    if (room.nature) addFirstNature(db, id, *room.nature, QStringLiteral("新增室数据输入"), operatorId);
    batch.commit();
    return id;
}

std::optional<RoomSaved> SaveRoom(Db& db, qint64 roomId, const data::registry::RoomRecord& room, const QString& operatorId)
{
    Transaction batch(db);
    // A room that is gone ends the save before any history is written or committed.
    if (!data::registry::UpdateRoomRow(db, roomId, room)) return std::nullopt;
    RoomSaved saved;
    // The history row depends on the result of this call, so a room that is not given the nature
    // gets no entry.
    if (room.nature && data::registry::GiveRoomFirstNature(db, roomId, *room.nature)) {
        addFirstNature(db, roomId, *room.nature, QStringLiteral("第一次输入"), operatorId);
        saved.natureGiven = true;
    }
    batch.commit();
    return saved;
}
