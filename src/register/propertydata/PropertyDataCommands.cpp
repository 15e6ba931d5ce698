/*
 * Deletes a room, or totals a building's room areas, each inside one Transaction committed only
 * after the last write, so an early return or a throw leaves the batch uncommitted.
 */
#include "register/propertydata/PropertyDataCommands.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "register/NatureHistoryData.h"
#include "register/RoomStandardsData.h"
#include "register/changes/HouseholdChangeData.h"

RoomDeletion DeleteRoom(Db& db, qint64 roomId, bool withLinkedRows)
{
    Transaction batch(db);
    if (data::registry::RoomHasHouseholds(db, roomId)) return RoomDeletion::HasHouseholds;
    if (withLinkedRows) {
        DeleteNatureHistoryOfRoom(db, roomId);
        DeleteStandardsOfRoom(db, roomId);
        DeleteChangesOfRoom(db, roomId);
    }
    // The room row goes last: if it is already gone, the return skips the commit and the linked
    // deletes above are not kept.
    if (!data::registry::DeleteRoomRow(db, roomId)) return RoomDeletion::Gone;
    batch.commit();
    return RoomDeletion::Deleted;
}

data::registry::AreaSums TotalAreasOfBuilding(Db& db, qint64 buildingId)
{
    Transaction batch(db);
    const data::registry::AreaSums sums = data::registry::AreaSumsOfBuilding(db, buildingId);
    if (!data::registry::SetBuildingAreas(db, buildingId, sums))
        throw DbError(DbError::kStatementFailure, QStringLiteral("该楼已不存在"));
    batch.commit();
    return sums;
}
