// The room delete and the single-building area total of the older register editor, each one
// transaction.
#pragma once
#include "data/register/RoomData.h"

class Db;

enum class RoomDeletion { Deleted, HasHouseholds, Gone };
// Deletes the room when no household was ever entered for it, the check made inside the
// transaction; with `withLinkedRows` its nature history, charge standards and household changes
// go too. Its parts and facilities (室详细) stay.
RoomDeletion DeleteRoom(Db& db, qint64 roomId, bool withLinkedRows);

// Sums the building's rooms' areas and writes them into the building, in one transaction; returns
// the sums written. Throws when the building no longer exists.
data::registry::AreaSums TotalAreasOfBuilding(Db& db, qint64 buildingId);
