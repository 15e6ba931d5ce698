// Estate energy records: their own columns (category, 总耗量, 单价, 分摊量, each line's nature),
// numbered as the other kinds, billed with the category's word and each line's nature.
#include "AllocationFixture.h"

#include "data/receivables/ReceivableData.h"

namespace {

using namespace allocation;

class EstateAllocationRecordsTest : public AllocationFixture {
protected:
    // Saves a record for May 2026 and returns its number. Without lines it stores a header alone,
    // which is enough for the tests of numbering and deletion.
    QString save(const QString& category, const std::vector<AllocationLine>& lines = {}, const QString& office = "01")
    {
        AllocationHeader h = header("202605", office);
        h.category = category;
        h.consumption = dec("1000.5");
        // Made from decimal text, so 0.61235 is an exact tie and rounding away from zero gives the
        // 0.6124 expected below.
        h.price = Money::fromDecimal(dec("0.61235"), 4, Rounding::HalfAwayFromZero);
        return SaveAllocation(db(), EstateAllocation(), h, lines);
    }
    // An empty household stands for a room nobody is registered in; billing has to pass over such
    // a line.
    static AllocationLine estateLine(const QString& room, qint64 roomId, std::optional<qint64> household,
                                     const char* amount, const QString& nature)
    {
        AllocationLine l = line(room, roomId, household, amount, "071 电梯电费");
        l.nature = nature;
        l.consumption = dec("500.000000");
        return l;
    }
};

TEST_F(EstateAllocationRecordsTest, StoresItsOwnColumnsAndNumbers)
{
    // The running number goes on from 7 to 8 although the month changes from January to May. It is
    // kept per office: 03 starts at 1 even after 01 has reached 8.
    exec("INSERT INTO 小区能耗分摊记录 (编号, 管理处, 流水号, 年月) VALUES ('XQFT01-202601-00000007', '01', 7, '202601')");
    const qint64 a = addRoom("101", 50, QVariant(), 1, "甲", "01");
    const QString number = save("外景观用电", {estateLine("1号楼 101", a, householdOf(a), "400.00", "01")});
    EXPECT_EQ(number, "XQFT01-202605-00000008");
    EXPECT_EQ(save(QString(), {}, "03"), "XQFT03-202605-00000001");
    const auto h = ReadAllocation(db(), EstateAllocation(), number);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->category, "外景观用电");
    EXPECT_EQ(h->consumption.toPlainString(), "1000.5");
    EXPECT_EQ(h->price.format(4), "0.6124");
    const auto lines = AllocationLines(db(), EstateAllocation(), number);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nature, "01");
    EXPECT_EQ(lines[0].consumption.toPlainString(), "500");
    // Only the leading digits are compared, because the stored text may carry decimal places.
    EXPECT_EQ(db().scalar("SELECT 分摊量 FROM 小区能耗分摊记录明细").toString().left(3), "500");
    // The list holds January's row and the new one; office 03's record stays out. For estate
    // records the buildings field shows the category.
    const auto listed = AllocationsOfYear(db(), EstateAllocation(), "01", "2026");
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].buildings, "外景观用电");
}

TEST_F(EstateAllocationRecordsTest, BillsWithTheCategoryAndEachLinesNature)
{
    const qint64 a = addRoom("101", 50, QVariant(), 1, "甲", "01");
    const qint64 b = addRoom("102", 50, QVariant(), 1, "乙", "04");
    const qint64 c = addRoom("103", 50, QVariant(), 1, "丙", "09");
    const qint64 d = addRoom("104", 50, QVariant(), 1);
    // An open charge of 5 for the same household, type and month. The line is added to it, 5 +
    // 12.30 = 17.30, although its nature is 04 and the line's is 01.
    const qint64 open = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH) VALUES (?, '071', '202605', 5, '04')",
                                    {householdOf(a)}, "ZJ_ID");
    // 09 has no row in FWXZK: the line is billed all the same, with its code.
    const QString number = save("外景观用电", {estateLine("1号楼 101", a, householdOf(a), "12.30", "01"),
                                               estateLine("1号楼 102", b, householdOf(b), "13.00", "04"),
                                               estateLine("1号楼 103", c, householdOf(c), "0.00", "09"),
                                               estateLine("1号楼 104", d, std::nullopt, "1.00", "01")});
    const AllocationBilling billing = BillAllocation(db(), EstateAllocation(), number, QString());
    ASSERT_EQ(billing.kind, AllocationBilling::Done);
    EXPECT_EQ(billing.withoutHousehold, QStringList({"1号楼 104"}));
    const auto merged = data::receivables::ReadReceivable(db(), open);
    EXPECT_EQ(merged->amount->toString(), "17.30");
    // The note is appended after a space, which shows at the front because this charge had no note
    // before.
    EXPECT_EQ(merged->chargeNote, " [外景观用电分摊：金额12.30]");
    const auto fresh = db().query("SELECT ZH_ID, FWXZ_DH, 费用说明, ZJ_JE FROM WYZJ WHERE ZJ_ID <> ? ORDER BY ZH_ID", {open});
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0].text("FWXZ_DH"), "04");
    EXPECT_EQ(fresh[0].text("费用说明"), "[外景观用电分摊：金额13.00]");
    EXPECT_EQ(fresh[1].text("FWXZ_DH"), "09");
    // A line of 0.00 still produces a charge.
    EXPECT_EQ(Money::fromVariant(fresh[1].value("ZJ_JE"))->toString(), "0.00");
    // Three of the four lines point to a charge, the merged one included. Room 104 has no
    // household and stays without.
    EXPECT_EQ(count("小区能耗分摊记录明细", "ZJ_ID IS NOT NULL"), 3);

    // An empty category gives the bare word; deletion only while unbilled.
    const QString bare = save(QString(), {estateLine("1号楼 102", b, householdOf(b), "2.00", "04")});
    ASSERT_EQ(BillAllocation(db(), EstateAllocation(), bare, QString()).kind, AllocationBilling::Done);
    EXPECT_EQ(db().scalar("SELECT 费用说明 FROM WYZJ WHERE ZH_ID = ?", {householdOf(b)}).toString(),
              "[外景观用电分摊：金额13.00] [分摊：金额2.00]");
    EXPECT_EQ(DeleteAllocation(db(), EstateAllocation(), bare), AllocationDeleted::Billed);
    // The record named x has just been saved and never billed, so it may be deleted.
    EXPECT_EQ(DeleteAllocation(db(), EstateAllocation(), save("x")), AllocationDeleted::Deleted);
}

TEST_F(EstateAllocationRecordsTest, TakesEveryRoomOfTheOfficeWhoseNatureIsKnown)
{
    // Building 10 belongs to the same office and must be included; the other building belongs to
    // office 03 and must not.
    const qint64 other = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '10', '号楼')", {}, "L_ID");
    const qint64 far = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('03', '2', '号楼')", {}, "L_ID");
    const qint64 a = addRoom("101", 50, QVariant(), 1, "甲", "01");
    // A second household in the same room gives a second row with the same label.
    addHousehold(a, "乙");
    const qint64 retired = addRoom("1001", QVariant(), QVariant(), 1, QString(), "04", other);
    // A room whose end date has passed is still taken, and without a household its name is empty.
    exec("UPDATE 室表 SET 结束日期 = '2020-01-01' WHERE S_ID = ?", {retired});
    // Nature 09 has no name on record, so the room is left out here, whereas billing accepts a
    // line that carries the same code.
    addRoom("102", 50, QVariant(), 1, "丙", "09");
    addRoom("103", 50, QVariant(), 1, "丁", "01", far);
    QStringList rooms;
    for (const ApartmentRoom& r : ApartmentRooms(db(), {{}, {}, false, std::nullopt, "01"}))
        rooms << r.label + "/" + r.householdName + "/" + r.nature + "/" + r.natureName;
    EXPECT_EQ(rooms, QStringList({"1号楼 101/甲/01/住宅", "1号楼 101/乙/01/住宅", "10号楼 1001//04/公寓"}));
}

} // namespace
