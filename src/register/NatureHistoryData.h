// The house natures (FWXZK), each room's dated nature history (WYXZ_GG) and the room's current
// nature as the house-nature screen reads and writes them.
#pragma once
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

struct HouseNature {
    QString code;   // FWXZ_DH
    QString name;   // FWXZ_XZ, empty when null
};
// Every nature by FWXZ_DH.
std::vector<HouseNature> HouseNatures();

struct RoomWithNature {
    qint64 S_ID = 0;
    QString room;                       // 室 followed by 字
    std::optional<QString> natureName;  // FWXZ_XZ of the room's 房屋性质; none when FWXZK has no such code
};
// The rooms of a building, retired ones too, by the length of 室, then 室.
std::vector<RoomWithNature> RoomsWithNature(qint64 buildingId);

// One history row; null texts read as empty.
struct NatureChange {
    qint64 GG_ID = 0;
    QString date;        // GG_GGRQ as stored
    QString documentNo;  // WENHAO
    QString natureCode;  // FWXZ_DH
    QString remark;      // GG_SM
};
// The room's history by ascending GG_GGRQ.
std::vector<NatureChange> NatureHistoryOfRoom(qint64 roomId);

// Writes a change of a room's nature: into the row `existingId` when it still exists, otherwise
// into a new row of the room. Empty document number and remark are stored as NULL. Returns the
// GG_ID of the row written.
qint64 SaveNatureChange(std::optional<qint64> existingId, qint64 roomId, const QDate& date,
                        const QString& documentNo, const QString& natureCode, const QString& remark);
void DeleteNatureChange(qint64 changeId);

// Sets 室表.房屋性质 of the room.
void SetRoomNature(qint64 roomId, const QString& natureCode);

// The ZH_ID of a household of the room whose 说明 is set and is not "迁出" (the lowest such
// ZH_ID), or none.
std::optional<qint64> HouseholdNotMovedOut(qint64 roomId);
