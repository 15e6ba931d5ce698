// The dashboard's statistics panel: rooms per house nature, occupancy counts and the households
// and area per graded standard of one office, as the rows of its three tables.
#pragma once
#include "platform/Money.h"
#include "register/estate/EstateRooms.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct NatureCount {
    QString nature;   // FWXZ_XZ; empty for rooms without a known house nature
    qint64 rooms = 0;
};
std::vector<NatureCount> RoomsPerNature(const QString& officeCode);
// Name ("空置房" when empty), count and share of all rooms.
std::vector<QStringList> NatureTable(const std::vector<NatureCount>& counts);

// Every room of the office once per current household (a room without one counts once).
std::vector<RoomOccupancy> OccupancyOfOffice(const QString& officeCode);
// Five rows: label, count, share; renovating and leased are shares of the moved-in rooms.
std::vector<QStringList> OccupancyTable(const std::vector<RoomOccupancy>& rooms);

struct GradedGroup {
    Money amount;
    qint64 households = 0;
    std::optional<Money> area;   // Null when none of the group's rooms has an area
};
std::vector<GradedGroup> GradedGroupsOfOffice(const QString& officeCode);
// Amount, households, area, household share, area share; a group without area counts 0 in the total.
std::vector<QStringList> GradedTable(const std::vector<GradedGroup>& groups);

// The entries of the "更多统计" list.
extern const QStringList kMoreStatistics;
