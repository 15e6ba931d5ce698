// The room grid of the estate dashboard: one header row per house number and room rows of one
// cell per room, coloured by the room's state, with what each room cell stands for.
#pragma once
#include "register/estate/EstateRooms.h"

#include <QString>
#include <vector>

class FlexGrid;

inline constexpr int kEstateRoomCellTwips = 700;
inline constexpr int kEstateHeaderRowTwips = 300;
inline constexpr int kEstateRoomRowTwips = 650;

// The columns a grid of this width holds: (width − 200) ÷ 700, the remainder dropped.
int EstateColumnCount(int gridWidthTwips);
// The address, ten blanks, "楼宇管家:" with the steward, ten blanks, "联系电话:" with the phone.
QString HouseNumberHeader(const QString& address, const QString& steward, const QString& phone);

// What each grid cell stands for, at index row × column count + column; only room cells hold
// meaningful entries.
struct EstateCells {
    std::vector<qint64> roomId;
    std::vector<QString> address;
    std::vector<qint64> householdId;

    void reset() { roomId.assign(1, 0); address.assign(1, QString()); householdId.assign(1, 0); }
    void growTo(size_t index);
};

// Appends the office's house numbers and rooms to an empty grid with its column count set.
void FillEstateGrid(FlexGrid& grid, const std::vector<DashboardRoom>& rooms, EstateCells& cells);
