/*
 * Turns picked rooms into copy orders and carries the orders out. SimpleCopyOrders and
 * FloorCopyOrders only read the source numbers and build the list; CopyRooms does the writing,
 * room by room, in one transaction. CopyBuilding saves a new building first, builds its own orders
 * that point at it, and passes them to CopyRooms. Failures leave as exceptions, before the commit.
 */
#include "register/propertydata/RoomCopying.h"

#include "platform/Money.h"
#include "platform/NumberedError.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "register/NatureHistoryData.h"
#include "register/propertydata/RoomDetailData.h"
#include "shell/WindowHelpers.h"

#include <cmath>

using data::registry::RoomCopy;

namespace {

const QString kCopyRemark = QStringLiteral("复制");

int roundHalfEven(double value)
{
    // rint rounds halves to the even neighbour in the default rounding mode.
    const double rounded = std::rint(value);
    // The range is checked before the cast, because converting a double outside int's range is
    // undefined in C++. Halves go to the even side: 2.5 gives 2 and 3.5 gives 4.
    if (rounded > 2147483647.0 || rounded < -2147483648.0) throw NumberedError(6, StandardErrorDescription(6));
    return int(rounded);
}

int floorNumber(const QString& text)
{
    const std::optional<DecimalDigits> number = DecimalDigits::parsePlain(text);
    // Text that parsePlain does not accept stops here with error 13, so a mistyped floor never
    // turns into floor 0.
    if (!number) throw NumberedError(13, StandardErrorDescription(13));
    return roundHalfEven(number->toDouble());
}

QString sourceRoomNumber(Db& db, qint64 roomId)
{
    const std::optional<data::registry::RoomGridRow> row = data::registry::RoomRowById(db, roomId);
    if (!row) throw DbError(DbError::kStatementFailure, QStringLiteral("源室已不存在"));
    // A null room number reads as empty, so a simple copy of such a room is numbered just "*".
    return row->room.value_or(QString());
}

// Writes the nature-history row of a copy that kept a nature.
void addCopyNatureHistory(Db& db, qint64 roomId, const QDateTime& now)
{
    // The nature is read back from the new room's own row, so the history records what the copy
    // really holds. The room must therefore exist before this runs.
    const QVariant nature = db.scalar("SELECT 房屋性质 FROM 室表 WHERE S_ID = ?", {roomId});
    if (nature.isNull() || nature.toString().isEmpty()) return;
    NatureHistoryRecord history;
    history.S_ID = roomId;
    history.date = now.date();
    history.time = now.time();
    history.natureCode = nature.toString();
    history.remark = kCopyRemark;
    AddNatureHistory(db, history);
}

} // namespace

FloorRange ReadFloorRange(const QString& firstFloor, const QString& lastFloor, const QString& keptCharacters)
{
    FloorRange range;
    range.first = floorNumber(firstFloor);
    range.last = floorNumber(lastFloor);
    // The count goes through vbVal, not floorNumber, so the floors' error 13 check does not apply
    // to this box.
    range.kept = roundHalfEven(vbVal(keptCharacters));
    if (range.kept < 0) throw NumberedError(5, StandardErrorDescription(5));
    return range;
}

QString FloorRoomNumber(int floor, const QString& sampleRoom, int kept)
{
    // Floor 5 with sample "301" and kept 2 gives "501"; floor 12 gives "1201". With kept 0 only
    // the floor remains, and a kept longer than the sample takes the whole sample.
    return QString::number(floor) + sampleRoom.right(kept);
}

std::vector<RoomCopyOrder> SimpleCopyOrders(Db& db, const std::vector<qint64>& pickedRooms, bool keepNature)
{
    std::vector<RoomCopyOrder> orders;
    for (qint64 roomId : pickedRooms) {
        RoomCopy copy;
        copy.room = "*" + sourceRoomNumber(db, roomId);
        copy.keepNature = keepNature;
        orders.push_back({roomId, copy});
    }
    return orders;
}

std::vector<RoomCopyOrder> FloorCopyOrders(Db& db, const std::vector<qint64>& pickedRooms, const FloorRange& floors,
                                           bool keepNature)
{
    // The source numbers are read once, before the floor loop, so a vanished room throws before
    // any order is built. numbers[i] belongs to pickedRooms[i].
    std::vector<QString> numbers;
    for (qint64 roomId : pickedRooms) numbers.push_back(sourceRoomNumber(db, roomId));
    std::vector<RoomCopyOrder> orders;
    // Both ends are included and the rooms vary fastest: floors 2 to 4 with two picked rooms give
    // six orders, both rooms of floor 2 first.
    for (int floor = floors.first; floor <= floors.last; ++floor) {
        for (size_t i = 0; i < pickedRooms.size(); ++i) {
            RoomCopy copy;
            copy.room = FloorRoomNumber(floor, numbers[i], floors.kept);
            copy.floor = QString::number(floor);
            copy.keepNature = keepNature;
            orders.push_back({pickedRooms[i], copy});
        }
    }
    return orders;
}

std::vector<qint64> CopyRooms(Db& db, const std::vector<RoomCopyOrder>& orders, const QDateTime& now,
                              const std::optional<TakeoverDefaults>& defaults)
{
    std::vector<qint64> made;
    Transaction batch(db);
    for (const RoomCopyOrder& order : orders) {
        const qint64 roomId = data::registry::CopyRoom(db, order.sourceRoomId, order.copy);
        // This comes after CopyRoom because it needs the new S_ID and reads the nature stored
        // under it.
        if (order.copy.keepNature) addCopyNatureHistory(db, roomId, now);
        CopyRoomDetails(db, order.sourceRoomId, roomId);
        // The defaults come last, so the nature they set is written after a kept one and its
        // history row.
        if (defaults) ApplyTakeoverDefaults(db, roomId, *defaults);
        made.push_back(roomId);
    }
    batch.commit();
    return made;
}

qint64 CopyBuilding(Db& db, qint64 sourceBuildingId, const BuildingCopy& copy, const QDateTime& now)
{
    Transaction batch(db);
    // The loaded source record serves as the template: whatever is not overwritten below goes into
    // the new building unchanged.
    std::optional<data::registry::BuildingRecord> building = data::registry::LoadBuilding(db, sourceBuildingId);
    if (!building) throw DbError(DbError::kStatementFailure, QStringLiteral("源楼已不存在"));
    building->office = copy.office;
    building->number = copy.buildingNo;
    // Each address takes two neighbouring entries, the part and then its 字: address index 1 reads
    // addressParts[2] and [3].
    for (size_t i = 0; i < building->addresses.size(); ++i)
        building->addresses[i] = {copy.addressParts[2 * i], copy.addressParts[2 * i + 1]};
    building->english = {};
    building->operatorId = copy.operatorId;
    building->updatedAt = now.toString("yyyy-MM-dd HH:mm:ss");
    // The id is passed as nullopt because the record is to become a new building; the returned key
    // is needed for the room orders.
    const std::optional<qint64> buildingId = data::registry::SaveBuilding(db, *building, std::nullopt);
    if (!buildingId) throw DbError(DbError::kStatementFailure, QStringLiteral("新楼没有返回主键"));
    std::vector<RoomCopyOrder> orders;
    for (const data::registry::RoomGridRow& room : data::registry::RoomRowsOfBuilding(db, sourceBuildingId)) {
        RoomCopy roomCopy;
        roomCopy.room = room.room.value_or(QString());
        roomCopy.keepNature = copy.keepNature;
        // This ties the copy to the new building; the number above is taken over as it is, without
        // the "*" of a simple copy.
        roomCopy.buildingId = *buildingId;
        orders.push_back({room.S_ID, roomCopy});
    }
    // Called while this function's batch is still open, so the building and its rooms are
    // committed together below. Passing nullopt means no takeover defaults and so no placeholder
    // households.
    CopyRooms(db, orders, now, std::nullopt);
    batch.commit();
    return *buildingId;
}
