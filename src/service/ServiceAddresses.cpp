/*
 * Reads the buildings of an office and the rooms of a building from the database, and formats
 * office entries and telephone numbers for display. The two room queries select the same columns
 * and share one row reader; they differ in how they join the household, which decides whether
 * vacant rooms appear and whether a room can repeat.
 */
#include "service/ServiceAddresses.h"

#include "data/reference/Offices.h"
#include "data/register/BuildingData.h"
#include "platform/db/Db.h"

namespace service {

std::vector<ServiceBuilding> BuildingsOfOffice(Db& db, const QString& officeCode)
{
    QString order;
    for (int part = 1; part <= 4; ++part) {
        const QString column = QStringLiteral("COALESCE(地址%1, '')").arg(part);
        // Adds two sort keys per address part, eight in all. COALESCE turns a Null part into an
        // empty text of length 0, so it sorts ahead of filled ones.
        order += (part > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("length(") + column + QStringLiteral("), ") + column;
    }
    std::vector<ServiceBuilding> buildings;
    for (const Row& r : db.query(QStringLiteral("SELECT L_ID, ") + data::registry::kHouseNumberNameColumns
                                     + QStringLiteral(" FROM 楼表 WHERE 管理处 = ? ORDER BY ") + order,
                                 {officeCode}))
        buildings.push_back({r.toLongLong(QStringLiteral("L_ID")), data::registry::HouseNumberName(r)});
    return buildings;
}

namespace {
// Reads by position, so both queries below must keep the same seven columns in the same order.
std::vector<ServiceRoom> readRooms(ResultReader& r)
{
    std::vector<ServiceRoom> rooms;
    while (r.next()) {
        ServiceRoom room;
        room.id = r.value(0).toLongLong();
        // A Null 室 leaves the label empty even if 字 has a value.
        if (!r.value(1).isNull()) room.label = r.text(1) + r.text(2);
        room.name = r.text(3);
        room.householdId = r.text(4);
        room.fixedPhone = r.text(5);
        room.mobilePhone = r.text(6);
        rooms.push_back(std::move(room));
    }
    return rooms;
}
} // namespace

std::vector<ServiceRoom> RoomsOfBuilding(Db& db, qint64 buildingId)
{
    // The subquery yields one ZH_ID per room, so a second current household does not repeat the
    // room. With none, MIN gives Null, the join matches nothing, and LEFT JOIN still keeps the
    // room.
    ResultReader r = db.read(
        QStringLiteral("SELECT s.S_ID, s.室, s.字, h.姓名, h.ZH_ID, h.固定电话, h.移动电话 FROM 室表 s "
                       "LEFT JOIN 业主表 h ON h.ZH_ID = (SELECT MIN(z.ZH_ID) FROM 业主表 z "
                       "WHERE z.S_ID = s.S_ID AND z.说明 = '新进户') "
                       "WHERE s.L_ID = ? ORDER BY length(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID"),
        {buildingId});
    return readRooms(r);
}

std::vector<ServiceRoom> CurrentHouseholdsOfBuilding(Db& db, qint64 buildingId)
{
    // The inner join drops rooms without a current household. ZH_ID as the last sort key fixes the
    // order of households sharing a room.
    ResultReader r = db.read(
        QStringLiteral("SELECT s.S_ID, s.室, s.字, h.姓名, h.ZH_ID, h.固定电话, h.移动电话 FROM 室表 s "
                       "INNER JOIN 业主表 h ON h.S_ID = s.S_ID AND h.说明 = '新进户' "
                       "WHERE s.L_ID = ? ORDER BY length(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, h.ZH_ID"),
        {buildingId});
    return readRooms(r);
}

QStringList DepartmentOfficeEntries(Db& db, const QString& deptCode)
{
    data::reference::OfficeQuery query;
    query.departments = QStringList{deptCode};
    QStringList entries;
    for (const data::reference::Office& office : data::reference::Offices(db, query)) entries << office.entry();
    return entries;
}

QString ServiceTelephone(const QString& fixedPhone, const QString& mobilePhone)
{
    // Trimming removes the two-space separator when one number is empty, and leaves an empty text
    // when both are.
    return (fixedPhone + QStringLiteral("  ") + mobilePhone).trimmed();
}

} // namespace service
