/*
 * Lists the buildings of an office and the rooms of a building or office, with or without the
 * current household. Each function runs one statement and turns its rows into entries through
 * shared helpers, which take a starting column. The select lists and the column numbers are
 * therefore tied: adding or moving a column means adjusting the positions read below it.
 */
#include "register/RegisterData.h"

#include "platform/db/Db.h"

// The lists below are read by position: a building's or an office's rooms are read at every click.

std::vector<BuildingEntry> BuildingsOfOffice(Db& db, const QString& officeCode, BuildingOrder order)
{
    // Nulls sort as empty text, so both engines give the same order.
    const QString byAddress = QString::fromUtf8(data::registry::kBuildingAddressOrder);
    // Lengths are compared before texts, so 弄 9 precedes 弄 10; L_ID gives buildings with equal
    // addresses a fixed order.
    const QString byStreet =
        "COALESCE(路, ''), length(COALESCE(弄, '')), COALESCE(弄, ''), length(COALESCE(支弄, '')), "
        "COALESCE(支弄, ''), length(COALESCE(号, '')), COALESCE(号, ''), L_ID";
    // Both placeholders are filled in one call with fixed SQL text, while the office code is
    // bound. The name columns start right after L_ID, hence position 1 in HouseNumberName.
    ResultReader r = db.read(QStringLiteral("SELECT L_ID, %1 FROM 楼表 WHERE 管理处 = ? ORDER BY %2")
                                 .arg(kHouseNumberNameColumns, order == BuildingOrder::ByAddress ? byAddress : byStreet),
                             {officeCode});
    std::vector<BuildingEntry> out;
    while (r.next()) out.push_back({r.value(0).toLongLong(), HouseNumberName(r, 1)});
    return out;
}

namespace {
// S_ID, 室, 字, 建筑面积 from `first` on.
RoomEntry registerRoomEntry(const ResultReader& r, int first)
{
    // With `first` 1, columns 1 to 4 are read and the area is column 4. An area that yields no
    // text is shown as "0".
    const QString area = PlainNumber(r.value(first + 3));
    return {r.value(first).toLongLong(), r.text(first + 1) + r.text(first + 2), area.isEmpty() ? QStringLiteral("0") : area};
}

std::optional<QString> optionalText(const ResultReader& r, int column)
{
    // Keeps a null apart from a stored empty text.
    return r.value(column).isNull() ? std::nullopt : std::optional<QString>(r.text(column));
}
} // namespace

std::vector<RoomWithHousehold> RoomsWithHouseholds(Db& db, qint64 buildingId)
{
    // The subselect picks one household before joining, so a room with several is not listed
    // several times. Its condition sits in the join, which keeps vacant rooms in the list. The 说明
    // parameter stands before the building in the statement and must be bound first.
    ResultReader r = db.read("SELECT 室表.S_ID, 室表.室, 室表.字, 室表.建筑面积, h.ZH_ID AS current_household, h.姓名, h.进户日期"
                             " FROM 室表 LEFT JOIN 业主表 h ON h.ZH_ID = (SELECT min(c.ZH_ID) FROM 业主表 c"
                             " WHERE c.S_ID = 室表.S_ID AND c.说明 = ?) WHERE 室表.L_ID = ?"
                             " ORDER BY length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID",
                             {QStringLiteral("新进户"), buildingId});
    // Column 4 is null for a room without a household and converts to 0.
    std::vector<RoomWithHousehold> out;
    while (r.next()) out.push_back({registerRoomEntry(r, 0), r.value(4).toLongLong(), optionalText(r, 5), optionalText(r, 6)});
    return out;
}

std::vector<std::pair<qint64, RoomWithHousehold>> RoomsWithHouseholdsOfOffice(Db& db, const QString& officeCode)
{
    // L_ID leads the select list, moving the room's columns to 1 to 4 and the household to 5. Name
    // and move-in date are not selected and keep their empty defaults.
    ResultReader r = db.read("SELECT 室表.L_ID, 室表.S_ID, 室表.室, 室表.字, 室表.建筑面积, (SELECT min(h.ZH_ID) FROM 业主表 h "
                             "WHERE h.S_ID = 室表.S_ID AND h.说明 = ?) AS current_household FROM 室表 "
                             "JOIN 楼表 ON 楼表.L_ID = 室表.L_ID WHERE 楼表.管理处 = ? "
                             "ORDER BY 室表.L_ID, length(COALESCE(室表.室, '')), COALESCE(室表.室, ''), 室表.S_ID",
                             {QStringLiteral("新进户"), officeCode});
    std::vector<std::pair<qint64, RoomWithHousehold>> out;
    while (r.next()) out.push_back({r.value(0).toLongLong(), {registerRoomEntry(r, 1), r.value(5).toLongLong()}});
    return out;
}

std::vector<RoomEntry> RoomsOfBuilding(Db& db, qint64 buildingId)
{
    // The sort terms match those of the two household lists; changing one alone would make the
    // same building's rooms appear in different orders.
    ResultReader r = db.read("SELECT S_ID, 室, 字, 建筑面积 FROM 室表 WHERE L_ID = ? "
                             "ORDER BY length(COALESCE(室, '')), COALESCE(室, ''), S_ID",
                             {buildingId});
    std::vector<RoomEntry> out;
    while (r.next()) out.push_back(registerRoomEntry(r, 0));
    return out;
}
