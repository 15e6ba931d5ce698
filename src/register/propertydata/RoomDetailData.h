// The parts and facilities of a room (室详细); the one writer of 室详细.
#pragma once
#include <QString>
#include <optional>
#include <vector>

class Db;

struct RoomDetail {
    qint64 id = 0;      // ID
    qint64 roomId = 0;  // S_ID
    // Texts; an empty text is stored as NULL and NULL reads as empty.
    QString name;       // 名称
    QString size;       // 大小
    QString remark;     // 备注
};

// The room's rows in key order.
std::vector<RoomDetail> RoomDetailsOf(Db& db, qint64 roomId);
// Adds a row; returns its ID.
qint64 AddRoomDetail(Db& db, const RoomDetail& detail);
// Rewrites the row's room, name, size and remark; false when it no longer exists.
bool SaveRoomDetail(Db& db, const RoomDetail& detail);
void DeleteRoomDetail(Db& db, qint64 id);
// Copies the room's rows, every column but ID, to another room in one statement, in key order.
void CopyRoomDetails(Db& db, qint64 fromRoomId, qint64 toRoomId);
