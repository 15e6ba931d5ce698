// Room and building deletes and the area totals of the older register editor.
#include "PropertyDataFixture.h"

#include "data/register/BuildingData.h"
#include "register/propertydata/PropertyDataCommands.h"
#include "register/propertydata/RoomDetailData.h"

using data::registry::BuildingDeletion;
using data::registry::DeleteBuilding;
using data::registry::TotalAreasOfOffice;

namespace {

// Runs the delete and area-total functions directly against the fixture's database and reads the
// tables back afterwards, since a returned outcome does not show which rows went. The tests start
// from one building in office "01" with one room of area 10. A second connection plays another
// workstation, so that rows can appear after a screen was filled. The failure test installs a
// trigger that refuses updates of 楼表, then looks for changed totals or leftover work tables.
class PropertyDataCommandsTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        building_ = addBuilding("01", "幸福路", "12");
        room_ = addRoom(building_, "101", "10");
    }
    // Writes one row into each of the three tables that linkedRows counts, so that count is 3
    // afterwards. The facility goes into 室详细, which linkedRows leaves out because a room delete
    // keeps it either way.
    void addLinkedRows(qint64 roomId)
    {
        exec("INSERT INTO WYXZ_GG (S_ID, FWXZ_DH) VALUES (?, '01')", {roomId});
        exec("INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_JE) VALUES (?, '01', 5)", {roomId});
        exec("INSERT INTO 业主信息变更 (S_ID, 说明) VALUES (?, '产业接管默认')", {roomId});
        AddRoomDetail(db(), {0, roomId, "厨房", "6", ""});
    }
    int linkedRows(qint64 roomId)
    {
        return count("WYXZ_GG", "S_ID = ?", {roomId}) + count("WYZJ_TZ", "S_ID = ?", {roomId})
               + count("业主信息变更", "S_ID = ?", {roomId});
    }
    QVariant area(qint64 buildingId, const QString& column)
    {
        return db().scalar("SELECT " + column + " FROM 楼表 WHERE L_ID = ?", {buildingId});
    }
    // PostgreSQL lists temporary tables in information_schema.tables as well. SQLite keeps them in
    // a catalogue of their own, so both catalogues are added up there; otherwise a leftover
    // temporary table would go unseen.
    int workTables()
    {
        if (onPostgres())
            return db().scalar("SELECT count(*) FROM information_schema.tables WHERE table_name LIKE '计算总面积%'").toInt();
        return db().scalar("SELECT (SELECT count(*) FROM sqlite_master WHERE name LIKE '计算总面积%') + "
                           "(SELECT count(*) FROM sqlite_temp_master WHERE name LIKE '计算总面积%')").toInt();
    }

    qint64 building_ = 0;
    qint64 room_ = 0;
};

TEST_F(PropertyDataCommandsTest, RoomDeleteTakesTheLinkedRowsOnlyWhenAskedAndKeepsTheFacilities)
{
    struct Case {
        bool withLinkedRows;
        int linkedLeft;
    };
    // Of the three linked rows, 0 remain when their removal was asked for and 3 when it was not.
    // The facility row stays at 1 in both cases.
    for (const Case c : {Case{true, 0}, Case{false, 3}}) {
        const qint64 roomId = addRoom(building_, "201");
        addLinkedRows(roomId);
        EXPECT_EQ(DeleteRoom(db(), roomId, c.withLinkedRows), RoomDeletion::Deleted);
        EXPECT_EQ(count("室表", "S_ID = ?", {roomId}), 0);
        EXPECT_EQ(linkedRows(roomId), c.linkedLeft);
        EXPECT_EQ(count("室详细", "S_ID = ?", {roomId}), 1);
    }
    // An id without a row is reported as Gone, distinct from Deleted, and does not throw.
    EXPECT_EQ(DeleteRoom(db(), 999999, true), RoomDeletion::Gone);
    EXPECT_EQ(count("室表", "S_ID = ?", {room_}), 1);   // the other room stays
}

TEST_F(PropertyDataCommandsTest, AnyHouseholdEverEnteredRefusesTheRoomDelete)
{
    // The existence of a household row refuses the delete, whatever its text says: moved out,
    // empty or the takeover default.
    for (const char* state : {"迁出", "", "产业接管默认"}) {
        const qint64 roomId = addRoom(building_, "301");
        addLinkedRows(roomId);
        // Entered by another workstation after the question was asked.
        auto other = Db::open(connectionString(), 30);
        other->exec("INSERT INTO 业主表 (S_ID, 说明) VALUES (?, ?)", {roomId, QString::fromUtf8(state)});
        // Removal of the linked rows is requested here, so the count of 3 below shows that a
        // refused delete leaves them in place too.
        EXPECT_EQ(DeleteRoom(db(), roomId, true), RoomDeletion::HasHouseholds) << state;
        EXPECT_EQ(count("室表", "S_ID = ?", {roomId}), 1);
        EXPECT_EQ(linkedRows(roomId), 3);
    }
}

TEST_F(PropertyDataCommandsTest, ABuildingIsDeletedOnlyOnceItsLastRoomIsGone)
{
    // A room added by another workstation after the grid was filled still refuses the delete.
    const qint64 empty = addBuilding("01", "空楼", "1");
    auto other = Db::open(connectionString(), 30);
    // The generated key is kept because this room has to be deleted by id before its building can
    // go.
    const qint64 late = other->insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {empty}, "S_ID");
    EXPECT_EQ(DeleteBuilding(db(), empty), BuildingDeletion::HasRooms);
    EXPECT_EQ(DeleteBuilding(db(), building_), BuildingDeletion::HasRooms);
    EXPECT_EQ(count("楼表"), 2);
    // These are assertions because the building deletes below can only succeed once both rooms are
    // gone.
    ASSERT_EQ(DeleteRoom(db(), room_, true), RoomDeletion::Deleted);
    ASSERT_EQ(DeleteRoom(db(), late, true), RoomDeletion::Deleted);
    EXPECT_EQ(DeleteBuilding(db(), building_), BuildingDeletion::Deleted);
    EXPECT_EQ(DeleteBuilding(db(), empty), BuildingDeletion::Deleted);
    EXPECT_EQ(count("楼表"), 0);
}

TEST_F(PropertyDataCommandsTest, BothTotalsSumTheStoredAreasExactly)
{
    // NULL areas are skipped by the sums: 10.00 + 20.50 = 30.5 for building area and 1.1 + 2.2 =
    // 3.3 for parking, while three times 33.3333 gives 99.9999. In binary floating point 1.1 + 2.2
    // comes out slightly above 3.3, so the text comparison would notice inexact adding.
    exec("UPDATE 室表 SET 建筑面积 = 10.00, S_symj = 33.3333, 车位面积 = NULL WHERE S_ID = ?", {room_});
    exec("INSERT INTO 室表 (L_ID, 室, 建筑面积, S_symj, 车位面积) VALUES (?, '102', 20.50, 33.3333, 1.1), "
         "(?, '103', NULL, 33.3333, 2.2)",
         {building_, building_});
    const qint64 noRooms = addBuilding("01", "空楼", "1");
    // The 7s are markers: they show whether a total really overwrites the columns of a building
    // without rooms.
    exec("UPDATE 楼表 SET 建筑面积 = 7, L_Symj = 7, L_车位面积 = 7 WHERE L_ID = ?", {noRooms});
    const qint64 elsewhere = addBuilding("02", "别处", "1");
    addRoom(elsewhere, "1", "50");
    // Its only room has area 50, so a stored 9 would turn into 50 if the run for office "01"
    // reached this building.
    exec("UPDATE 楼表 SET 建筑面积 = 9 WHERE L_ID = ?", {elsewhere});

    const data::registry::AreaSums sums = TotalAreasOfBuilding(db(), building_);
    EXPECT_EQ(sums.buildingArea, "30.5");
    EXPECT_EQ(sums.livingArea, "99.9999");
    EXPECT_EQ(sums.parkingArea, "3.3");
    // A building without rooms gets 0 from the single-building total, also in the stored row. The
    // office total further down stores NULL for the same building.
    const data::registry::AreaSums none = TotalAreasOfBuilding(db(), noRooms);
    EXPECT_EQ(none.buildingArea, "0");
    EXPECT_EQ(area(noRooms, "L_车位面积").toDouble(), 0.0);
    EXPECT_ANY_THROW(TotalAreasOfBuilding(db(), 999999));

    // Emptied so that the two values checked below must come from the office run and not from the
    // earlier single total.
    exec("UPDATE 楼表 SET 建筑面积 = NULL, L_Symj = NULL WHERE L_ID = ?", {building_});
    TotalAreasOfOffice(db(), "01");
    EXPECT_EQ(area(building_, "建筑面积").toString().toDouble(), 30.5);
    // The comparison is made inside the database. If the stored value differed, no row would match
    // and the scalar would not convert to 99.9999.
    EXPECT_EQ(db().scalar("SELECT L_Symj FROM 楼表 WHERE L_ID = ? AND L_Symj = 99.9999", {building_}).toDouble(), 99.9999);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 楼表 WHERE L_ID = ? AND L_车位面积 = 3.3", {building_}).toInt(), 1);
    for (const char* c : {"建筑面积", "L_Symj", "L_车位面积"}) EXPECT_TRUE(area(noRooms, c).isNull()) << c;
    EXPECT_EQ(area(elsewhere, "建筑面积").toDouble(), 9.0);   // another office is untouched
    EXPECT_EQ(workTables(), 0);
}

TEST_F(PropertyDataCommandsTest, AFailedOfficeTotalChangesNothingAndLeavesNoTable)
{
    // The room's area is 10, so a total that slipped through would replace this 7 with 10.
    exec("UPDATE 楼表 SET 建筑面积 = 7 WHERE L_ID = ?", {building_});
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_area() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_area BEFORE UPDATE ON 楼表 FOR EACH ROW EXECUTE FUNCTION refuse_area()");
    } else {
        // ABORT undoes only the failing statement in SQLite; a work table created before it
        // disappears only if the command cleans up or rolls back.
        exec("CREATE TRIGGER refuse_area BEFORE UPDATE ON 楼表 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_ANY_THROW(TotalAreasOfOffice(db(), "01"));
    EXPECT_EQ(area(building_, "建筑面积").toDouble(), 7.0);
    EXPECT_EQ(workTables(), 0);
    EXPECT_ANY_THROW(TotalAreasOfBuilding(db(), building_));
    EXPECT_EQ(area(building_, "建筑面积").toDouble(), 7.0);
}

} // namespace
