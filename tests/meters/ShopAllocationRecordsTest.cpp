// Shop allocation records: each kind numbers in its own table, keeps its lines, deletes only while
// unbilled and bills with its own remark word and the nature it is given.
#include "AllocationFixture.h"

#include "data/receivables/ReceivableData.h"
#include "meters/allocation/ShopAllocation.h"

namespace {

using namespace allocation;

// Tests write through SaveAllocation and read back through the allocation functions or plain SQL
// on the same database, so a check sees what was really stored.
class ShopAllocationRecordsTest : public AllocationFixture {
protected:
    // Builds the header from month and office, so a test names just what it varies; the defaults
    // give a record without lines for office 01. Returns the number the record was given.
    QString save(const AllocationKind& kind, const QString& month, const std::vector<AllocationLine>& lines = {},
                 const QString& office = "01")
    {
        return SaveAllocation(db(), kind, header(month, office), lines);
    }
};

// A number is prefix and office, then month, then a serial padded to eight digits. The serial runs
// on per table and office, across months.
TEST_F(ShopAllocationRecordsTest, NumbersPerShopTableAndOffice)
{
    const AllocationKind& dt = ShopElevatorAllocation();
    // The apartment elevator records share the prefix but not the count.
    EXPECT_EQ(SaveAllocation(db(), ElevatorAllocation(), header("202601"), {}), "DT01-202601-00000001");
    EXPECT_EQ(save(dt, "202601"), "DT01-202601-00000001");
    // Raises the stored serial while the number still ends in 00000001. The next save gives 6, so
    // the count follows 流水号 and not the number's text, and a new month does not restart it.
    exec("UPDATE 商铺电梯电费分摊记录 SET 流水号 = 5");
    EXPECT_EQ(save(dt, "202602"), "DT01-202602-00000006");
    EXPECT_EQ(save(ShopWaterAllocation(), "202602"), "SF01-202602-00000001");
    EXPECT_EQ(save(ShopLightingAllocation(), "202602"), "ZM01-202602-00000001");
    // Office 02 starts at 1 although office 01 has reached 6 in the same table.
    EXPECT_EQ(save(dt, "202602", {}, "02"), "DT02-202602-00000001");
    // A number taken without a serial is stepped over.
    exec("INSERT INTO 商铺电梯电费分摊记录 (编号, 管理处, 流水号, 年月) VALUES ('DT01-202603-00000007', '09', 0, '202603')");
    // Office 01 stands at 6, so 7 comes next; that full number is held by a row of office 09 with
    // serial 0, and the save moves on to 8 instead of clashing.
    EXPECT_EQ(save(dt, "202603"), "DT01-202603-00000008");
    exec("UPDATE 商铺电梯电费分摊记录 SET 流水号 = 99999999 WHERE 编号 = 'DT01-202603-00000008'");
    // Eight digits are a minimum width: 99999999 + 1 gives nine digits, neither cut nor wrapped.
    EXPECT_EQ(save(dt, "202603"), "DT01-202603-100000000");
    EXPECT_EQ(count("公寓电梯电费分摊记录"), 1);
}

TEST_F(ShopAllocationRecordsTest, KeepsLinesAndDeletesOnlyWhileUnbilled)
{
    const qint64 a = addRoom("101", 50, QVariant(), 1, "甲", "02");
    const qint64 b = addRoom("1001", QVariant(), QVariant(), 1, QString(), "02");
    AllocationLine lighting = line("1号楼 1001", b, std::nullopt, "0.00", "073 照明电费");
    // Area and household stay empty to show that they come back as no value rather than 0.
    lighting.area.reset();
    lighting.consumption = dec("33.3333333333333");
    // Saved with 1001 ahead of 101, so the order read below cannot be the order of insertion.
    const QString number = save(ShopLightingAllocation(), "202605",
                                {lighting, line("1号楼 101", a, householdOf(a), "12.30", "073 照明电费")});
    const auto lines = AllocationLines(db(), ShopLightingAllocation(), number);
    ASSERT_EQ(lines.size(), 2u);
    // Five characters before six, whatever the letters.
    EXPECT_EQ(lines[0].room, "1号楼 101");
    EXPECT_EQ(lines[1].room, "1号楼 1001");
    EXPECT_EQ(lines[1].consumption.toPlainString(), "33.3333333333333");
    EXPECT_FALSE(lines[1].area);
    EXPECT_FALSE(lines[1].householdId);
    // The kind picks the table: the lighting number finds nothing among the water lines.
    EXPECT_TRUE(AllocationLines(db(), ShopWaterAllocation(), number).empty());

    const QString water = save(ShopWaterAllocation(), "202605", {line("1号楼 101", a, householdOf(a), "1.00", "072 水泵电费")});
    // Another kind's number or an empty one removes nothing.
    EXPECT_EQ(DeleteAllocation(db(), ShopElevatorAllocation(), water), AllocationDeleted::Missing);
    EXPECT_EQ(DeleteAllocation(db(), ShopWaterAllocation(), QString()), AllocationDeleted::Missing);
    // Billing has to come before the next delete, which must then refuse and leave the line in
    // place.
    ASSERT_EQ(BillAllocation(db(), ShopWaterAllocation(), water, "02").kind, AllocationBilling::Done);
    EXPECT_EQ(DeleteAllocation(db(), ShopWaterAllocation(), water), AllocationDeleted::Billed);
    EXPECT_EQ(count("商铺水费分摊记录明细"), 1);
    EXPECT_EQ(DeleteAllocation(db(), ShopLightingAllocation(), number), AllocationDeleted::Deleted);
    // The sum is 0 only if the record and its lines are both gone.
    EXPECT_EQ(count("商铺照明电费分摊记录") + count("商铺照明电费分摊记录明细"), 0);
}

TEST_F(ShopAllocationRecordsTest, BillsEachKindWithItsWordAndTheShopNature)
{
    const qint64 a = addRoom("101", 50, QVariant(), 1, "甲", "02");
    const qint64 ha = householdOf(a);
    // An open receivable of 10 for the household, item and month of the elevator and water lines,
    // which must join it. It carries nature 01, unlike the 02 passed to billing.
    const qint64 open = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '071', '202605', 10, '01')",
                                    {ha}, "ZJ_ID");
    // Two kinds of one item go into one row; its nature stays.
    const QString dt = save(ShopElevatorAllocation(), "202605", {line("1号楼 101", a, ha, "12.30")});
    const QString sf = save(ShopWaterAllocation(), "202605", {line("1号楼 101", a, ha, "0.00")});
    // Item 073 in month 202604 matches no open row, so billing this line has to insert one.
    const QString zm = save(ShopLightingAllocation(), "202604", {line("1号楼 101", a, ha, "13.00", "073 照明电费")});
    for (const auto& [kind, number] : {std::pair{&ShopElevatorAllocation(), dt}, std::pair{&ShopWaterAllocation(), sf},
                                       std::pair{&ShopLightingAllocation(), zm}})
        ASSERT_EQ(BillAllocation(db(), *kind, number, "02").kind, AllocationBilling::Done);
    const auto merged = data::receivables::ReadReceivable(db(), open);
    // 10 + 12.30 + 0.00 = 22.30. The zero line still adds its remark. A remark appended to an
    // existing row starts with a space; the new row's remark below has none.
    EXPECT_EQ(merged->amount->toString(), "22.30");
    EXPECT_EQ(merged->chargeNote, " [电梯电费分摊：金额12.30] [水费分摊：金额0.00]");
    EXPECT_EQ(db().scalar("SELECT FWXZ_DH FROM WYZJ WHERE ZJ_ID = ?", {open}).toString(), "01");
    // The record's month, a new row with the shop nature.
    const auto fresh = db().queryOne("SELECT ZJ_CNY, ZJ_JE, FWXZ_DH, 费用说明 FROM WYZJ WHERE ZJ_LX = '073'");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->text("ZJ_CNY"), "202604");
    EXPECT_EQ(Money::fromVariant(fresh->value("ZJ_JE"))->toString(), "13.00");
    EXPECT_EQ(fresh->text("FWXZ_DH"), "02");
    EXPECT_EQ(fresh->text("费用说明"), "[照明电费分摊：金额13.00]");
    EXPECT_EQ(BillAllocation(db(), ShopElevatorAllocation(), dt, "02").kind, AllocationBilling::BilledOrMissing);
}

TEST_F(ShopAllocationRecordsTest, AllocatesTheShopsOfTheNatureAndStoresEachRun)
{
    // 101 has two households and 102 none; 103 drops out because its nature is 01.
    const qint64 a = addRoom("101", "10.127", QVariant(), 1, "甲", "02");
    addHousehold(a, "乙");
    addRoom("102", "20.004", QVariant(), 1, QString(), "02");
    addRoom("103", 90, QVariant(), 1, "丙", "01");
    const auto rooms = ApartmentRooms(db(), {{building_}, "02", false, std::nullopt});
    // No shop of the nature, or no building: nothing to allocate.
    EXPECT_FALSE(ComputeShopRun(ShopKind::Water, ApartmentRooms(db(), {{building_}, "09", false, std::nullopt}), dec("100"),
                                dec("1"), 2, {}, {}));
    EXPECT_FALSE(ComputeShopRun(ShopKind::Water, ApartmentRooms(db(), {{}, "02", false, std::nullopt}), dec("100"),
                                dec("1"), 2, {}, {}));
    for (int round = 0; round < 2; ++round) {
        const auto run = ComputeShopRun(ShopKind::Water, rooms, dec("100"), dec("0.7"), 2, "072 水泵电费", "5101 电费收入");
        ASSERT_TRUE(run);
        AllocationHeader h = header("202605");
        h.basis = run->area;
        h.total = run->totalCost;
        const QString number = SaveAllocation(db(), ShopWaterAllocation(), h, run->lines);
        // A second run of the month is a further record.
        EXPECT_EQ(number, QStringLiteral("SF01-202605-0000000%1").arg(round + 1));
        QStringList stored;
        for (const AllocationLine& l : AllocationLines(db(), ShopWaterAllocation(), number))
            stored << l.room + "/" + l.householdName + "/" + l.area->toPlainString() + "/" + l.consumption.toPlainString()
                          + "/" + l.amount.toString();
        // Two households of one shop give two lines, each with its full area counted in A = 40.258.
        EXPECT_EQ(stored, QStringList({"1号楼 101/甲/10.13/25.162701/17.61", "1号楼 101/乙/10.13/25.162701/17.61",
                                       "1号楼 102//20/49.679567/34.78"}));
        EXPECT_EQ(ReadAllocation(db(), ShopWaterAllocation(), number)->basis.toPlainString(), "40.26");
    }
}

} // namespace
