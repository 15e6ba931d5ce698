/*
 * Lays rooms out row by row under a heading per building and records in EstateCells which room
 * each cell shows. A new heading starts whenever L_ID changes, so the rooms must arrive grouped by
 * building. Cell entries are found through the grid's column count, which must therefore stay the
 * same between filling and lookup.
 */
#include "register/estate/EstateGrid.h"

#include "platform/FlexGrid.h"

#include <cmath>

namespace {

const QString kEstateTenBlanks = QString(10, ' ');

int appendEstateRow(FlexGrid& grid, qint64 buildingId, int heightTwips)
{
    const int row = grid.rows();
    grid.setRows(row + 1);
    grid.setRowData(row, buildingId);
    grid.setRowHeight(row, heightTwips);
    return row;
}

void appendRoomRow(FlexGrid& grid, qint64 buildingId)
{
    const int row = appendEstateRow(grid, buildingId, kEstateRoomRowTwips);
    // Cells start in the vacant colour, so those behind a building's last room keep it.
    for (int c = 0; c < grid.cols(); ++c) grid.setCellBackColor(row, c, ColourOf(RoomState::Vacant));
}

} // namespace

int EstateColumnCount(int gridWidthTwips)
{
    // A width of 7300 gives 7100 / 700 = 10 columns; below 200 the result is 0 rather than
    // negative, and FillEstateGrid then adds nothing.
    return std::max(0, gridWidthTwips - 200) / kEstateRoomCellTwips;
}

QString HouseNumberHeader(const QString& address, const QString& steward, const QString& phone)
{
    return address + kEstateTenBlanks + "楼宇管家:" + steward + kEstateTenBlanks + "联系电话:" + phone;
}

void EstateCells::growTo(size_t index)
{
    // Never shrinks, and keeps the three lists equally long; new entries hold room ID 0 until a
    // room is written.
    if (index < roomId.size()) return;
    roomId.resize(index + 1, 0);
    address.resize(index + 1);
    householdId.resize(index + 1, 0);
}

void FillEstateGrid(FlexGrid& grid, const std::vector<DashboardRoom>& rooms, EstateCells& cells)
{
    const int columns = grid.cols();
    if (columns <= 0) return;
    qint64 building = 0;
    int column = 0;
    for (const DashboardRoom& room : rooms) {
        if (room.L_ID != building) {
            const int header = appendEstateRow(grid, room.L_ID, kEstateHeaderRowTwips);
            const QString text = HouseNumberHeader(room.address, room.steward, room.phone);
            for (int c = 0; c < columns; ++c) {
                // The text is repeated in every cell because row merging joins cells of equal
                // content into one band.
                grid.setTextMatrix(header, c, text);
                grid.setCellBackColor(header, c, kHouseNumberHeaderColour);
                grid.setCellAlignment(header, c, flex::AlignLeftCenter);
            }
            grid.setMergeRow(header, true);
            building = room.L_ID;
            appendRoomRow(grid, room.L_ID);
            column = 0;
        } else if (++column >= columns) {
            column = 0;
            appendRoomRow(grid, room.L_ID);
        }
        const int row = grid.rows() - 1;
        // With 10 columns, row 2 and column 3 give index 23.
        const size_t index = size_t(row) * size_t(columns) + size_t(column);
        cells.growTo(index);
        grid.setTextMatrix(row, column, room.roomText);
        // A building without rooms still gets its heading and one room row, but no cell entry.
        if (!room.roomId) continue;
        cells.roomId[index] = *room.roomId;
        cells.address[index] = room.address;
        cells.householdId[index] = room.householdId;
        if (!room.occupancy.hasNature) continue;
        grid.setCellBackColor(row, column, ColourOf(RoomStateOf(room.occupancy)));
    }
}
