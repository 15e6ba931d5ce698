// Each room's dated nature history (WYXZ_GG); the one writer of WYXZ_GG.
#pragma once
#include <QDate>
#include <QTime>
#include <QString>
#include <optional>
#include <vector>

class Db;

struct RoomWithNature {
    qint64 S_ID = 0;
    QString room;                       // 室 followed by 字
    std::optional<QString> natureName;  // FWXZ_XZ of the room's 房屋性质; none when FWXZK has no such code
};
// The rooms of a building, retired ones too, by the length of 室, then 室.
std::vector<RoomWithNature> RoomsWithNature(Db& db, qint64 buildingId);

// One history row; null texts read as empty.
struct NatureChange {
    qint64 GG_ID = 0;
    QString date;        // GG_GGRQ as stored
    QString documentNo;  // WENHAO
    QString natureCode;  // FWXZ_DH
    QString remark;      // GG_SM
};
// The room's history by ascending GG_GGRQ.
std::vector<NatureChange> NatureHistoryOfRoom(Db& db, qint64 roomId);

// A history row as it is written; empty texts are stored as NULL.
struct NatureHistoryRecord {
    qint64 S_ID = 0;
    QDate date;            // GG_GGRQ
    QTime time;            // with the date in GG_GGRQ when valid
    QString documentNo;    // WENHAO
    QString natureCode;    // FWXZ_DH
    QString remark;        // GG_SM
    QString operatorId;    // CZY_DH
    QString updatedAt;     // UpdateDate, "YYYY-MM-DD HH:MM:SS"
};
// Inserts the row; returns its GG_ID.
qint64 AddNatureHistory(Db& db, const NatureHistoryRecord& entry);
// Writes a change of a room's nature: its date, document number, nature and remark into the row
// `existingId` when it still exists, otherwise the whole record as a new row. Returns the GG_ID
// of the row written.
qint64 SaveNatureChange(Db& db, std::optional<qint64> existingId, const NatureHistoryRecord& entry);
void DeleteNatureChange(Db& db, qint64 changeId);
// Every history row of the room.
void DeleteNatureHistoryOfRoom(Db& db, qint64 roomId);

// The ZH_ID of a household of the room whose 说明 is set and is not "迁出" (the lowest such
// ZH_ID), or none.
std::optional<qint64> HouseholdNotMovedOut(Db& db, qint64 roomId);
