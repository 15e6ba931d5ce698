// Copies of rooms and buildings for the older register editor, each copy in one transaction.
#pragma once
#include "data/register/BuildingData.h"
#include "data/register/RoomData.h"
#include "register/propertydata/TakeoverDefaultsData.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class Db;

// The automatic copy's boxes read as numbers: the floors from first to last and the kept
// characters of the room number, each rounded half to even. A floor box that is no number throws
// NumberedError 13, a negative count of characters NumberedError 5.
struct FloorRange {
    int first = 0;
    int last = 0;
    int kept = 0;
};
FloorRange ReadFloorRange(const QString& firstFloor, const QString& lastFloor, const QString& keptCharacters);
// The floor as text followed by the last `kept` characters of the sample's number.
QString FloorRoomNumber(int floor, const QString& sampleRoom, int kept);

struct RoomCopyOrder {
    qint64 sourceRoomId = 0;
    data::registry::RoomCopy copy;
};
// One "*"-marked copy of each picked room; throws when a room no longer exists.
std::vector<RoomCopyOrder> SimpleCopyOrders(Db& db, const std::vector<qint64>& pickedRooms, bool keepNature);
// For each floor, each picked room onto that floor; none when the first floor is above the last.
std::vector<RoomCopyOrder> FloorCopyOrders(Db& db, const std::vector<qint64>& pickedRooms, const FloorRange& floors,
                                           bool keepNature);

// Makes the copies in one transaction: each room, its nature-history row ("复制", at `now`) when
// its nature is kept and set, its parts and facilities and, when given, the takeover defaults.
// Returns the new S_IDs in order; a failure throws and writes nothing.
std::vector<qint64> CopyRooms(Db& db, const std::vector<RoomCopyOrder>& orders, const QDateTime& now,
                              const std::optional<TakeoverDefaults>& defaults);

// A new building from the source building's stored row with the typed address and number, in
// the given office, with a copy of every room of the source (by the length of 室, then 室), their
// facilities and, when asked, their natures with history rows; no households. One transaction;
// returns the new L_ID.
struct BuildingCopy {
    QString buildingNo;                  // 楼编号
    std::array<QString, 8> addressParts; // 地址1, 字1, … 地址4, 字4
    QString office;                      // 管理处
    QString operatorId;                  // CZY_ID
    bool keepNature = false;
};
qint64 CopyBuilding(Db& db, qint64 sourceBuildingId, const BuildingCopy& copy, const QDateTime& now);
