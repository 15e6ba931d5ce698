// The batches that change a room's standards (WYZJ_TZ) and its household's (WYDJ) together.
#pragma once
#include "data/charges/HouseholdStandardData.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Db;

// Supersedes the current rows of the room and item, and those of the item of the room's current
// household, in one transaction. Rows already superseded stay as they are.
void SupersedeStandards(Db& db, qint64 roomId, const QString& itemCode);

// Copies the room's current rows into new current household rows starting on `start`, with
// BZ = JE = the room amount and the link to the room row, in one transaction: all land or none.
// Returns the new rows in the room's order, empty when the room has no current row.
std::vector<data::charges::HouseholdStandardRow> CopyRoomStandards(Db& db, qint64 householdId, qint64 roomId,
                                                                   const QDate& start);

struct StartDateMove {
    qint64 standardId = 0;                  // WYDJ.ID
    std::optional<qint64> roomStandardId;   // WYZJ_TZ.TZ_ID moved along; none for an empty link
    QDate date;
};
// Sets StDate of every household row, then TZ_TZRQ of every linked room row, in one transaction.
// Throws DbError, writing nothing, when a date is not valid.
void MoveStartDates(Db& db, const std::vector<StartDateMove>& moves);
