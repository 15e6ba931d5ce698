/*
 * Groups writes to the room standards and to the household standards so that both sides land in
 * one transaction. The single-row work is left to the data functions; what is added here is the
 * order of the steps and the transaction around them. Checks that can end a call early come before
 * the transaction opens, and the commit is the last write step, so a throw from a row change skips
 * it.
 */
#include "charges/HouseholdStandardBatches.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "register/RoomStandardsData.h"

void SupersedeStandards(Db& db, qint64 roomId, const QString& itemCode)
{
    Transaction batch(db);
    SupersedeRoomStandards(db, roomId, itemCode);
    data::charges::SupersedeStandardsOfRoomHousehold(db, roomId, itemCode);
    batch.commit();
}

std::vector<data::charges::HouseholdStandardRow> CopyRoomStandards(Db& db, qint64 householdId, qint64 roomId,
                                                                   const QDate& start)
{
    const std::vector<RoomStandardRow> roomRows = CurrentStandardsOfRoom(db, roomId);
    std::vector<data::charges::HouseholdStandardRow> out;
    // With nothing to copy, no transaction is opened.
    if (roomRows.empty()) return out;
    Transaction batch(db);
    for (const RoomStandardRow& room : roomRows) {
        data::charges::HouseholdStandardRow s;
        s.householdId = householdId;
        s.startDate = start;
        s.itemCode = room.itemCode;
        s.amount = room.amount;
        s.standardAmount = room.amount;
        s.roomStandardId = room.TZ_ID;
        s.itemName = room.itemName;
        s.accountName = room.accountName;
        s.accountCode = room.accountCode;
        // Only the id comes from the database. The other fields are filled by hand from the room
        // row, so those not set above keep their defaults, such as superseded = false.
        s.id = data::charges::InsertHouseholdStandard(db, householdId, start, room.itemCode, room.amount, room.TZ_ID);
        out.push_back(s);
    }
    batch.commit();
    return out;
}

void MoveStartDates(Db& db, const std::vector<StartDateMove>& moves)
{
    // Both engines would keep any text, so a date that is not one is refused before anything is written.
    for (const StartDateMove& m : moves)
        if (!m.date.isValid()) throw DbError(DbError::kStatementFailure, QStringLiteral("起始日期不是有效的日期"));
    Transaction batch(db);
    // Every date has passed the check by now, so the two loops need none of their own.
    for (const StartDateMove& m : moves) data::charges::SetStandardStartDate(db, m.standardId, m.date);
    for (const StartDateMove& m : moves)
        if (m.roomStandardId) MoveRoomStandardDate(db, *m.roomStandardId, m.date);
    batch.commit();
}
