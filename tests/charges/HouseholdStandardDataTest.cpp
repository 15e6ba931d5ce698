/*
 * Runs the household charge-standard functions against a database: looking up the row in force for
 * a month, listing, superseding, copying from the room and moving start dates. Household rows sit
 * in WYDJ and room rows in WYZJ_TZ, joined by TZ_ID. The tests seed rows through the fixture's
 * helpers, call a function, then check what it returns or read the raw columns back with SQL. A
 * replaced row stays in its table with Histroy set to 1, so past months can still be priced.
 * Operations that write several rows are also made to fail halfway, to show that nothing of them
 * remains.
 */
#include "ChargesFixture.h"

#include "charges/HouseholdStandardBatches.h"
#include "register/RoomStandardsData.h"

using HouseholdStandardDataTest = ChargesFixture;

TEST_F(HouseholdStandardDataTest, AmountInForceFollowsTheLatestStartNotAfterTheMonth)
{
    // The superseded flag plays no part in choosing by month: this row is already marked, yet it
    // supplies 100.00 for 202301 to 202305, until the June row takes over.
    addStandard(householdId, "01", "2023-01-15", "100", 1);
    addStandard(householdId, "01", "2023-06-01", "120", 0);
    // A cancellation: added already superseded, with amount 0.
    addStandard(householdId, "01", "2023-09-01", "0", 1);
    // Another item of the same household and another household do not count.
    addStandard(householdId, "02", "2022-01-01", "7");
    addStandard(addHousehold(addRoom("102", "50"), "赵六"), "01", "2020-01-01", "999");

    // A start inside the month counts for that whole month, so 2023-01-15 already gives 100.00 in
    // 202301. The last row runs on without an end, which is why the cancellation of September 2023
    // still yields 0.00 in 203001.
    const struct {
        const char* month;
        const char* amount;
    } cases[] = {{"202212", "0.00"}, {"202301", "100.00"}, {"202305", "100.00"}, {"202306", "120.00"},
                 {"202308", "120.00"}, {"202309", "0.00"},  {"203001", "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(data::charges::AmountInForce(db(), householdId, "01", c.month).toString(), c.amount) << c.month;
    // AmountInForce gives 0.00 both before the first row and after a cancellation. StandardInForce
    // tells them apart: it is empty for 202212, but for 202310 it returns the cancelling row.
    EXPECT_FALSE(data::charges::StandardInForce(db(), householdId, "01", "202212"));
    const auto june = data::charges::StandardInForce(db(), householdId, "01", "202306");
    ASSERT_TRUE(june);
    EXPECT_EQ(june->startDate, QDate(2023, 6, 1));
    EXPECT_FALSE(june->superseded);
    EXPECT_EQ(june->itemName, "物业费");
    EXPECT_TRUE(data::charges::StandardInForce(db(), householdId, "01", "202310")->superseded);
}

TEST_F(HouseholdStandardDataTest, OfTwoRowsStartingOnOneDateTheLaterInsertedIsInForce)
{
    addStandard(householdId, "01", "2023-03-01", "50");
    // Both this row and the next start on 2023-03-20, so the date cannot decide between them and
    // the higher ID wins. The 50 row drops out earlier because a later start also falls in March.
    const qint64 later = addStandard(householdId, "01", "2023-03-20", "60");
    const qint64 sameDay = addStandard(householdId, "01", "2023-03-20", "70");
    ASSERT_GT(sameDay, later);
    EXPECT_EQ(data::charges::StandardInForce(db(), householdId, "01", "202303")->id, sameDay);
    EXPECT_EQ(data::charges::AmountInForce(db(), householdId, "01", "202303").toString(), "70.00");
}

TEST_F(HouseholdStandardDataTest, ListsTellCurrentFromSupersededAndReadEmptyValues)
{
    // Just four columns are named here, so the flag, the debit mark and the room link keep
    // whatever the table gives them. The row must still read as current, with no bank debit and no
    // room link.
    exec("INSERT INTO WYDJ (ZH_ID, DH, StDate, JE) VALUES (?, '02', '2023-02-01', 5)", {householdId});
    addStandard(householdId, "01", "2023-06-01", "120");
    addStandard(householdId, "01", "2023-01-15", "100", 1);
    addStandard(householdId, "01", "2023-03-01", "110", QVariant());   // an empty Histroy
    addStandard(householdId, "99", "2023-01-01", "1");                 // not in the catalogue

    const auto current = data::charges::CurrentStandardsOfHousehold(db(), householdId);
    // The March row with the empty Histroy is absent from this list, although the full list below
    // shows it without the superseded star. The row of item 99 appears in neither.
    ASSERT_EQ(current.size(), 2u);
    EXPECT_EQ(current[0].itemCode, "01");
    EXPECT_EQ(current[0].accountName, "物业管理费收入");
    EXPECT_EQ(current[1].itemCode, "02");
    EXPECT_TRUE(current[1].accountCode.isEmpty());   // an item without an account is still listed
    EXPECT_FALSE(current[1].bankDebit);
    EXPECT_FALSE(current[1].roomStandardId);

    const auto all = data::charges::AllStandardsOfHousehold(db(), householdId);
    QStringList starts;
    // The star stands for superseded. Rows are expected by item code first and by start date
    // within an item, so the February row of item 02 comes after the June row of item 01.
    for (const auto& s : all) starts << s.startDate.toString("yyyyMMdd") + (s.superseded ? "*" : "");
    EXPECT_EQ(starts, QStringList({"20230115*", "20230301", "20230601", "20230201"}));

    // 银行划转 empty reads as not collected; any row of the item counts, superseded or not.
    exec("UPDATE WYDJ SET 银行划转 = NULL");
    EXPECT_FALSE(data::charges::CollectedByBankDebit(db(), householdId, "01"));
    data::charges::SetBankDebit(db(), all[0].id, true);
    EXPECT_TRUE(data::charges::CollectedByBankDebit(db(), householdId, "01"));
    EXPECT_FALSE(data::charges::CollectedByBankDebit(db(), householdId, "02"));
}

TEST_F(HouseholdStandardDataTest, SupersedeMarksTheRoomsAndItsCurrentHouseholdsRowsOfTheItem)
{
    // This household belongs to the same room but has moved out; its row must keep Histroy 0 when
    // the room's item is superseded.
    const qint64 movedOut = addHousehold(roomId, "旧户", "迁出");
    const qint64 roomA = addRoomStandard(roomId, "01", "100");
    const qint64 roomB = addRoomStandard(roomId, "01", "110");
    const qint64 roomOther = addRoomStandard(roomId, "02", "5");
    const qint64 mine = addStandard(householdId, "01", "2023-01-01", "100");
    const qint64 mineOther = addStandard(householdId, "02", "2023-01-01", "5");
    const qint64 old = addStandard(movedOut, "01", "2020-01-01", "90");

    SupersedeStandards(db(), roomId, "01");
    // toInt() turns an empty Histroy into 0, so an expected 0 means "not marked" and does not
    // prove that a 0 is stored.
    auto history = [&](const QString& table, const QString& key, qint64 id) {
        return db().scalar("SELECT Histroy FROM " + table + " WHERE " + key + " = ?", {id}).toInt();
    };
    EXPECT_EQ(history("WYZJ_TZ", "TZ_ID", roomA), 1);
    EXPECT_EQ(history("WYZJ_TZ", "TZ_ID", roomB), 1);
    EXPECT_EQ(history("WYZJ_TZ", "TZ_ID", roomOther), 0);
    EXPECT_EQ(history("WYDJ", "ID", mine), 1);
    EXPECT_EQ(history("WYDJ", "ID", mineOther), 0);
    EXPECT_EQ(history("WYDJ", "ID", old), 0);
    EXPECT_EQ(AdjustmentRecordOfRoom(db(), roomId, "01").size(), 2u);
}

TEST_F(HouseholdStandardDataTest, CopyFromTheRoomTakesEveryCurrentRoomRowInOneBatch)
{
    const qint64 a = addRoomStandard(roomId, "01", "100");
    const qint64 b = addRoomStandard(roomId, "01", "15.5");
    addRoomStandard(roomId, "02", "9", 1);
    const auto copied = CopyRoomStandards(db(), householdId, roomId, QDate(2024, 3, 1));
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].roomStandardId, a);
    EXPECT_EQ(copied[1].roomStandardId, b);
    const auto rows = db().query("SELECT StDate, BZ, JE, TZ_ID, Histroy FROM WYDJ WHERE ZH_ID = ? ORDER BY ID", {householdId});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text("StDate"), "2024-03-01");
    EXPECT_EQ(Money::fromVariant(rows[1].value("BZ"))->toString(), "15.50");
    EXPECT_EQ(Money::fromVariant(rows[1].value("JE"))->toString(), "15.50");
    // Each copy keeps the ID of the room row it came from. MoveStartDates is later handed that
    // link to move both rows together.
    EXPECT_EQ(rows[1].toLongLong("TZ_ID"), b);
    EXPECT_EQ(rows[1].toInt("Histroy"), 0);
    EXPECT_TRUE(CopyRoomStandards(db(), householdId, addRoom("102", "1"), QDate(2024, 3, 1)).empty());

    // A failure part-way copies nothing.
    exec("DELETE FROM WYDJ");
    // The table has to be emptied before this call, because the two rows of one household would
    // already break a unique index on ZH_ID. With the index in place the first copied row fits and
    // the second is refused, so a count of 0 shows that the first was rolled back.
    refuseDuplicates("WYDJ", "ZH_ID");
    EXPECT_THROW(CopyRoomStandards(db(), householdId, roomId, QDate(2024, 3, 1)), DbError);
    EXPECT_EQ(count("WYDJ"), 0);
}

TEST_F(HouseholdStandardDataTest, AmountsAreStoredAtTheTwoDecimalsOfTheColumns)
{
    // Halves round away from zero on both sides: 12.345 becomes 12.35 and -12.345 becomes -12.35,
    // while 12.3449 falls to 12.34. Formatting with four decimals would expose a third decimal
    // left in the column.
    const struct {
        const char* room;
        const char* stored;
    } cases[] = {{"12.345", "12.3500"}, {"12.3449", "12.3400"}, {"-12.345", "-12.3500"}, {"0.005", "0.0100"}};
    for (const auto& c : cases) {
        // Both tables are cleared on every pass, since a room row left over would be copied again
        // and queryOne could then read the amount of an earlier case.
        exec("DELETE FROM WYZJ_TZ");
        exec("DELETE FROM WYDJ");
        addRoomStandard(roomId, "01", c.room);
        CopyRoomStandards(db(), householdId, roomId, QDate(2024, 3, 1));
        const auto row = db().queryOne("SELECT JE, BZ FROM WYDJ WHERE ZH_ID = ?", {householdId});
        ASSERT_TRUE(row);
        EXPECT_EQ(Money::fromVariant(row->value("JE"))->format(4), c.stored) << c.room;
        EXPECT_EQ(Money::fromVariant(row->value("BZ"))->format(4), c.stored) << c.room;
    }
}

TEST_F(HouseholdStandardDataTest, MovingStartDatesMovesLinkedRoomRowsOrNothing)
{
    const qint64 room = addRoomStandard(roomId, "01", "100");
    const qint64 linked = addStandard(householdId, "01", "2023-01-01", "100", 0, room);
    const qint64 unlinked = addStandard(householdId, "02", "2023-01-01", "5");
    MoveStartDates(db(), {{linked, room, QDate(2024, 5, 6)}, {unlinked, std::nullopt, QDate(2024, 7, 8)}});
    EXPECT_EQ(db().scalar("SELECT StDate FROM WYDJ WHERE ID = ?", {linked}).toString(), "2024-05-06");
    EXPECT_EQ(db().scalar("SELECT StDate FROM WYDJ WHERE ID = ?", {unlinked}).toString(), "2024-07-08");
    EXPECT_EQ(db().scalar("SELECT TZ_TZRQ FROM WYZJ_TZ WHERE TZ_ID = ?", {room}).toString(), "2024-05-06");

    // The first move is valid and the second carries a null date. The first must be undone as
    // well, in the household row and in the linked room row.
    EXPECT_THROW(MoveStartDates(db(), {{linked, room, QDate(2025, 1, 1)}, {unlinked, std::nullopt, QDate()}}), DbError);
    EXPECT_EQ(db().scalar("SELECT StDate FROM WYDJ WHERE ID = ?", {linked}).toString(), "2024-05-06");
    EXPECT_EQ(db().scalar("SELECT TZ_TZRQ FROM WYZJ_TZ WHERE TZ_ID = ?", {room}).toString(), "2024-05-06");
}
