// Room and building copies of the older register editor: what each copy writes, and that a copy
// lands whole or not at all.
#include "PropertyDataFixture.h"

#include "platform/NumberedError.h"
#include "register/propertydata/RoomCopying.h"
#include "register/propertydata/RoomDetailData.h"

namespace {

// Checks copies in two stages: SimpleCopyOrders or FloorCopyOrders turns source rooms into orders,
// and CopyRooms writes them and returns the new ids. CopyBuilding handles a building row together
// with its rooms in one call. The results are read back from the room, facility, history and
// household tables, as a copy may touch all of them. This fixed time is passed to the copies, so
// stored timestamps can be compared as exact text.
const QDateTime kNow(QDate(2024, 3, 15), QTime(9, 30, 5));

// Room 101 has a nature, a type, a number and two facilities, while room 102 has almost nothing.
// Copying both shows what happens to each optional part when it is present and when it is missing.
class PropertyDataCopyTest : public PropertyDataFixture {
protected:
    void SetUp() override
    {
        PropertyDataFixture::SetUp();
        building_ = addBuilding("01", "幸福路", "12", "号");
        room101_ = addRoom(building_, "101", "36.5", "A");
        exec("UPDATE 室表 SET 层次 = 1, 房屋性质 = '01', S_CYBH = 'C-1', 房型 = '两房' WHERE S_ID = ?", {room101_});
        AddRoomDetail(db(), {0, room101_, "厨房", "6", "朝南"});
        AddRoomDetail(db(), {0, room101_, "阳台", "", ""});
        room102_ = addRoom(building_, "102", "40");   // no nature, no details
    }
    // Without defaults no household rows are written. The tests rely on the returned ids standing
    // in the order of the orders, so made[0] belongs to the first source room.
    std::vector<qint64> copy(const std::vector<RoomCopyOrder>& orders,
                             const std::optional<TakeoverDefaults>& defaults = std::nullopt)
    {
        return CopyRooms(db(), orders, kNow, defaults);
    }
    // Reads all columns, so one added by a test is found too. The result is dereferenced
    // unchecked, so the id must belong to an existing room.
    Row room(qint64 id) { return *db().queryOne("SELECT * FROM 室表 WHERE S_ID = ?", {id}); }

    qint64 building_ = 0;
    qint64 room101_ = 0;
    qint64 room102_ = 0;
};

TEST_F(PropertyDataCopyTest, SimpleCopyMarksTheNumberAndCopiesEveryOtherColumnAndTheFacilities)
{
    exec("ALTER TABLE 室表 ADD COLUMN 备用 VARCHAR(20)");   // a column added later copies too
    exec("UPDATE 室表 SET 备用 = '后加', 结束日期 = '2023-12-31' WHERE S_ID = ?", {room101_});
    // With false the nature is dropped: the copy has NULL in 房屋性质 and no row goes into WYXZ_GG.
    const std::vector<qint64> made = copy(SimpleCopyOrders(db(), {room101_}, false));
    ASSERT_EQ(made.size(), 1u);
    const Row r = room(made[0]);
    // The asterisk goes before the number only; the letter in 字 is copied unchanged.
    EXPECT_EQ(r.text("室"), "*101");
    EXPECT_EQ(r.text("字"), "A");
    EXPECT_EQ(r.toLongLong("L_ID"), building_);
    EXPECT_EQ(r.text("S_CYBH"), "C-1");
    EXPECT_EQ(r.text("房型"), "两房");
    EXPECT_EQ(r.value("建筑面积").toDouble(), 36.5);
    EXPECT_EQ(r.value("层次").toDouble(), 1.0);
    EXPECT_EQ(r.text("备用"), "后加");
    EXPECT_EQ(r.text("结束日期"), "2023-12-31");
    EXPECT_TRUE(r.isNull("房屋性质"));
    EXPECT_EQ(count("WYXZ_GG"), 0);
    const std::vector<RoomDetail> details = RoomDetailsOf(db(), made[0]);
    // The entries are indexed next, so a wrong count has to stop the test here.
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].name, "厨房");
    EXPECT_EQ(details[0].size, "6");
    EXPECT_EQ(details[0].remark, "朝南");
    EXPECT_EQ(details[1].name, "阳台");
    EXPECT_EQ(RoomDetailsOf(db(), room101_).size(), 2u);   // the source keeps its own
    EXPECT_EQ(count("业主表"), 0);                         // no households without defaults
}

TEST_F(PropertyDataCopyTest, KeptNatureWritesAHistoryRowOnlyForASourceWithANature)
{
    // Both rooms ask to keep their nature, but only 101 has one. Two copies therefore give a
    // single history row, which belongs to made[0].
    const std::vector<qint64> made = copy(SimpleCopyOrders(db(), {room101_, room102_}, true));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(room(made[0]).text("房屋性质"), "01");
    EXPECT_TRUE(room(made[1]).isNull("房屋性质"));
    const auto history = db().query("SELECT S_ID, GG_GGRQ, GG_SM, FWXZ_DH FROM WYXZ_GG");
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].toLongLong("S_ID"), made[0]);
    EXPECT_EQ(history[0].text("GG_GGRQ"), "2024-03-15 09:30:05");
    EXPECT_EQ(history[0].text("GG_SM"), "复制");
    EXPECT_EQ(history[0].text("FWXZ_DH"), "01");
    EXPECT_TRUE(RoomDetailsOf(db(), made[1]).empty());
}

TEST_F(PropertyDataCopyTest, FloorCopyNumbersRoomsFromTheFloorAndTheKeptCharacters)
{
    struct Case {
        QString first, last, kept;
        QStringList rooms;
    };
    // The new number is the floor followed by the last N characters of "101". N = 2 on floor 2
    // gives "2" + "01" = "201", N = 0 gives the floor alone, and N = 5 exceeds the length, so all
    // of "101" follows. 2.5 rounds to 2 and 3.5 to 4, which again takes the whole number. A first
    // floor above the last one yields no orders and no error.
    const Case cases[] = {
        {"2", "4", "2", {"201", "301", "401"}},
        {"3", "3", "0", {"3"}},
        {"3", "3", "5", {"3101"}},
        {"3", "3", "2.5", {"301"}},   // halves go to the even neighbour
        {"3", "3", "3.5", {"3101"}},
        {"3", "3", "abc", {"3"}},     // no number counts as 0
        {"5", "3", "2", {}},
    };
    for (const Case& c : cases) {
        const FloorRange range = ReadFloorRange(c.first, c.last, c.kept);
        QStringList rooms;
        for (const RoomCopyOrder& o : FloorCopyOrders(db(), {room101_}, range, false)) {
            rooms << o.copy.room;
            // Taking one character works because every floor in the table has one digit; a case
            // with floor 10 would need another comparison.
            EXPECT_EQ(o.copy.floor, o.copy.room.left(1)) << c.first.toStdString();
        }
        EXPECT_EQ(rooms, c.rooms) << c.first.toStdString() << "-" << c.last.toStdString() << " N=" << c.kept.toStdString();
    }
}

TEST_F(PropertyDataCopyTest, BadBoxesStopTheFloorCopyWithTheConversionError)
{
    struct Case {
        QString first, last, kept;
        long number;
    };
    // An empty or non-numeric floor raises 13, and a negative count of kept characters raises 5.
    // Text in the third box is no error, as the "abc" case above shows.
    const Case cases[] = {{"", "3", "2", 13}, {"1", "三", "2", 13}, {"1", "3", "-1", 5}};
    for (const Case& c : cases) {
        try {
            ReadFloorRange(c.first, c.last, c.kept);
            // Reached only if nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << c.first.toStdString() << "/" << c.last.toStdString();
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.number(), c.number);
        }
    }
}

TEST_F(PropertyDataCopyTest, FloorCopyAddsDuplicatesAndGivesEachNewRoomItsDefaultHousehold)
{
    TakeoverDefaults defaults{0, "01", "待定业主", "03"};
    // Floors 1 to 5 with two kept characters give 101, 201, 301, 401 and 501. The orders drop the
    // source's nature, yet the rooms end up with "03": the defaults supply it.
    const std::vector<qint64> made = copy(FloorCopyOrders(db(), {room101_}, ReadFloorRange("1", "5", "2"), false), defaults);
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(count("室表", "室 = '101'"), 2);   // the copy onto floor 1 beside the sample
    EXPECT_EQ(count("业主表"), 5);
    for (qint64 id : made) {
        EXPECT_EQ(count("业主表", "S_ID = ?", {id}), 1);
        EXPECT_EQ(room(id).text("房屋性质"), "03");
    }
    EXPECT_EQ(count("业主表", "S_ID = ?", {room101_}), 0);
}

TEST_F(PropertyDataCopyTest, AFailingTenthRoomLeavesNoRowOfTheCopy)
{
    const qint64 source = addBuilding("01", "幸福路", "14");
    // These rooms must be stored before the trigger exists, as it would refuse '1001' here as
    // well.
    exec("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1000'), (?, '1001')", {source, source});
    if (onPostgres()) {
        // RETURN NEW is needed for the other rooms: a PostgreSQL BEFORE row trigger that returns
        // NULL silently skips the insert. SQLite puts the condition into the WHEN clause instead.
        exec("CREATE FUNCTION refuse_room() RETURNS trigger AS $$ BEGIN "
             "IF NEW.室 = '1001' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_room BEFORE INSERT ON 室表 FOR EACH ROW EXECUTE FUNCTION refuse_room()");
    } else {
        exec("CREATE TRIGGER refuse_room BEFORE INSERT ON 室表 WHEN NEW.室 = '1001' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const int rooms = count("室表");
    // Floors 1 to 10 give 101 to 901 and then 1001, so the trigger lets nine rooms through before
    // it refuses the tenth. Kept nature and defaults are both asked for, so that history and
    // household rows are at stake as well.
    EXPECT_ANY_THROW(copy(FloorCopyOrders(db(), {room101_}, ReadFloorRange("1", "10", "2"), true),
                          TakeoverDefaults{0, "01", "待定业主", "03"}));
    EXPECT_EQ(count("室表"), rooms);
    // The two facilities of room 101 from SetUp, and none from the nine rooms before the failure.
    EXPECT_EQ(count("室详细"), 2);
    EXPECT_EQ(count("WYXZ_GG"), 0);
    EXPECT_EQ(count("业主表"), 0);
    EXPECT_EQ(count("业主信息变更"), 0);

    const int buildings = count("楼表");
    // One refused room takes the new building row with it, so no building is left behind without
    // some of its rooms.
    EXPECT_ANY_THROW(CopyBuilding(db(), source, {"", {}, "01", "1001", false}, kNow));
    EXPECT_EQ(count("楼表"), buildings);
    EXPECT_EQ(count("室表"), rooms);
}

TEST_F(PropertyDataCopyTest, BuildingCopyTakesTheStoredRowTheTypedAddressAndEveryRoom)
{
    // Fills columns that the copy carries over, such as 验收, the areas, 开始日期 and 备注, beside 地址1_ENG
    // and 结构, which end up NULL in the copy. The checks below tell the two groups apart.
    exec("UPDATE 楼表 SET 楼编号 = 'B1', 验收 = '合格', 层数 = 6, 建筑面积 = 76.5, L_Symj = 60, 开始日期 = '2020-01-02', "
         "备注 = '旧楼', 地址1_ENG = 'Happy Rd', 结构 = '砖混' WHERE L_ID = ?",
         {building_});
    exec("UPDATE 室表 SET 结束日期 = '2023-12-31' WHERE S_ID = ?", {room102_});
    // The eight boxes alternate between 地址 and 字, so "14" lands in 地址2 and "号" in 字2. Empty boxes
    // are stored as NULL and not as empty text. The final true keeps the rooms' nature.
    BuildingCopy order{"B2", {"幸福路", "", "14", "号", "", "", "", ""}, "01", "1001", true};
    const qint64 first = CopyBuilding(db(), building_, order, kNow);
    // A repeated address is accepted and gives a second building with its own id and rooms.
    const qint64 second = CopyBuilding(db(), building_, order, kNow);   // the same address twice
    EXPECT_NE(first, second);
    for (qint64 id : {first, second}) {
        const Row b = *db().queryOne("SELECT * FROM 楼表 WHERE L_ID = ?", {id});
        EXPECT_EQ(b.text("管理处"), "01");
        EXPECT_EQ(b.text("楼编号"), "B2");
        EXPECT_EQ(b.text("地址1"), "幸福路");
        EXPECT_TRUE(b.isNull("字1"));
        EXPECT_EQ(b.text("地址2"), "14");
        EXPECT_EQ(b.text("字2"), "号");
        EXPECT_TRUE(b.isNull("地址3"));
        EXPECT_TRUE(b.isNull("地址1_ENG"));
        EXPECT_TRUE(b.isNull("结构"));
        EXPECT_EQ(b.text("验收"), "合格");
        // The source's stored total is taken over as it stands; 76.5 is also what its rooms add up
        // to, 36.5 + 40.
        EXPECT_EQ(b.value("建筑面积").toDouble(), 76.5);
        EXPECT_EQ(b.text("开始日期"), "2020-01-02");
        EXPECT_EQ(b.text("备注"), "旧楼");
        EXPECT_EQ(b.text("CZY_ID"), "1001");
        EXPECT_EQ(b.text("Updatedate"), "2024-03-15 09:30:05");
        // Sorted so that index 0 is 101 and index 1 is 102. Unlike in a simple room copy, the
        // numbers get no asterisk.
        const auto rooms = db().query("SELECT S_ID, 室, 房屋性质, 结束日期 FROM 室表 WHERE L_ID = ? ORDER BY 室", {id});
        ASSERT_EQ(rooms.size(), 2u);
        EXPECT_EQ(rooms[0].text("室"), "101");
        EXPECT_EQ(rooms[0].text("房屋性质"), "01");
        EXPECT_EQ(RoomDetailsOf(db(), rooms[0].toLongLong("S_ID")).size(), 2u);
        EXPECT_TRUE(rooms[1].isNull("房屋性质"));
        EXPECT_EQ(rooms[1].text("结束日期"), "2023-12-31");
    }
    EXPECT_EQ(count("WYXZ_GG"), 2);   // one per copy of the room with a nature
    EXPECT_EQ(count("业主表"), 0);
    EXPECT_EQ(count("室表", "L_ID = ?", {building_}), 2);
}

TEST_F(PropertyDataCopyTest, BuildingCopyOfABuildingWithoutRoomsAndEmptyBoxes)
{
    const qint64 empty = addBuilding("01", "空楼", "1");
    // An empty address list counts like eight empty boxes. The office comes from the order, "02",
    // and not from the source building in "01".
    const qint64 made = CopyBuilding(db(), empty, {"", {}, "02", "1001", true}, kNow);
    const Row b = *db().queryOne("SELECT * FROM 楼表 WHERE L_ID = ?", {made});
    EXPECT_EQ(b.text("管理处"), "02");
    for (const char* c : {"楼编号", "地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"})
        EXPECT_TRUE(b.isNull(c)) << c;
    EXPECT_EQ(count("室表", "L_ID = ?", {made}), 0);
}

} // namespace
