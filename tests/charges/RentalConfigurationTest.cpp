// The configuration editor's writers and look-up lists, and the bulk application of a standard
// configuration to ticked rooms.
#include "RentalFixture.h"

#include "charges/rental/RentalConfigurationData.h"
#include "charges/rental/RentalLookupData.h"
#include "data/register/HouseholdData.h"
#include "platform/db/PlainNumber.h"

using namespace rental;

namespace {
using RentalConfigurationTest = RentalFixture;
// Passed in as the day of application, so the stored start dates can be compared with the fixed
// text 2026-03-05.
const QDate kToday(2026, 3, 5);

// Leaves form, number and dates unset: the bulk application is expected to write 标配 and the start
// date itself, as the count by form and date further down shows.
FlatEquipmentItem item(const QString& name)
{
    FlatEquipmentItem i;
    i.category = "家具";
    i.name = name;
    i.quantity = "1";
    return i;
}

// A unit as the editor saves it: its contract, bank and account are only ever read.
RentalUnit Unit(const QString& name, const QString& phone, const QString& contact)
{
    RentalUnit u;
    u.name = name;
    u.phone = phone;
    u.contact = contact;
    return u;
}
} // namespace

TEST_F(RentalConfigurationTest, NumbersFollowTheOfficesHighestSerialAndSkipTakenNumbers)
{
    // An ended configuration still counts towards the serial. The highest one for office 07 is 1
    // here, so the first new number is 07-0002 and not 07-0001 again.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 管理处, 流水号, 终止日期) VALUES ('07-0001', '07', 1, '2025-01-01')");
    // This number is taken although its serial is 0, so the highest serial alone would not reveal
    // it. After 07-0002 the next candidate is 3, which exists as 07-0003, and the call has to go
    // on to 07-0004.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 管理处, 流水号) VALUES ('07-0003', '07', 0)");
    EXPECT_EQ(CreateConfiguration(db(), "07", "一房", "一房型", "标配", kToday), "07-0002");
    EXPECT_EQ(CreateConfiguration(db(), "07", "二房", "二房型", "租赁", kToday), "07-0004");
    const auto row = db().queryOne("SELECT * FROM 公租房套内配套设备表 WHERE 配套编号 = '07-0004'");
    // The stored serial is the one finally used after the skip, so it agrees with the number and
    // the following call counts on from 4.
    EXPECT_EQ(row->toInt("流水号"), 4);
    EXPECT_EQ(row->text("开始日期"), "2026-03-05");
    EXPECT_EQ(row->text("形式"), "租赁");
    EXPECT_TRUE(row->isNull("终止日期"));
    // Serials run separately for each office: 08 starts at 1 whatever 07 has reached.
    EXPECT_EQ(CreateConfiguration(db(), "08", "x", "y", "标配", kToday), "08-0001");

    // Four digits are a minimum width and not a limit: 9999 + 1 gives 07-10000.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 管理处, 流水号) VALUES ('07-9999', '07', 9999)");
    EXPECT_EQ(CreateConfiguration(db(), "07", "五位", "y", "标配", kToday), "07-10000");
    // With serial 32767 in use there is no further number to give. The call returns an empty
    // result, and the row count taken before it shows that nothing was inserted.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 管理处, 流水号) VALUES ('07-32767', '07', 32767)");
    const int before = count("公租房套内配套设备表");
    EXPECT_FALSE(CreateConfiguration(db(), "07", "满", "y", "标配", kToday));
    EXPECT_EQ(count("公租房套内配套设备表"), before);

    // The name is stored with its surrounding spaces, so saving must not trim it. An unknown
    // number changes no row and is reported as false.
    EXPECT_TRUE(SaveConfiguration(db(), "07-0002", " 新名 ", "新房型", "租赁"));
    EXPECT_EQ(db().scalar("SELECT 配套名称 FROM 公租房套内配套设备表 WHERE 配套编号 = '07-0002'").toString(), " 新名 ");
    EXPECT_FALSE(SaveConfiguration(db(), "07-7777", "x", "y", "标配"));
}

TEST_F(RentalConfigurationTest, ItemsAreInsertedAndUpdatedWithoutTheirConfigurationAndForm)
{
    ConfigurationItem i;
    i.configuration = "B01";
    i.category = "电器";
    i.name = "电视";
    i.unit = "台";
    i.quantity = "2";
    // The new key is put back into the item, which turns the next save of the same object into an
    // update.
    i.id = SaveConfigurationItem(db(), i);
    ASSERT_NE(i.id, 0);
    const auto stored = db().queryOne("SELECT * FROM 公租房套内配套设备详细表 WHERE ID = ?", {i.id});
    EXPECT_EQ(stored->text("配套编号"), "B01");
    EXPECT_TRUE(stored->isNull("规格型号"));
    EXPECT_TRUE(stored->isNull("形式"));
    // Set by hand because the insert leaves the form NULL; only a value already there can show
    // that the update does not touch it.
    exec("UPDATE 公租房套内配套设备详细表 SET 形式 = '标配' WHERE ID = ?", {i.id});
    // A changed configuration code is ignored by the update: the row must still say B01
    // afterwards, while owner and quantity do change.
    i.configuration = "Z01";
    i.owner = "市住房公司";
    i.quantity = "3.5";
    EXPECT_EQ(SaveConfigurationItem(db(), i), i.id);
    const auto updated = db().queryOne("SELECT * FROM 公租房套内配套设备详细表 WHERE ID = ?", {i.id});
    EXPECT_EQ(updated->text("配套编号"), "B01");
    EXPECT_EQ(updated->text("形式"), "标配");
    EXPECT_EQ(updated->text("产权人"), "市住房公司");
    EXPECT_EQ(PlainNumber(updated->value("数量")), "3.5");
}

TEST_F(RentalConfigurationTest, LookupRowsAreEndedNeverDeleted)
{
    const qint64 furniture = AddCategory(db(), "07", LookupKind::Category, "家具");
    // An empty category is a legitimate entry. It is stored as empty text and not as NULL, which
    // the two look-ups by its ID tell apart.
    const qint64 blank = AddCategory(db(), "07", LookupKind::Category, "");
    AddCategory(db(), "07", LookupKind::Form, "标配");
    AddCategory(db(), "08", LookupKind::Category, "别处");
    // Two of the four rows qualify: the third is of kind Form and the fourth belongs to office 08.
    ASSERT_EQ(CategoriesOf(db(), "07", LookupKind::Category).size(), 2u);
    EXPECT_EQ(db().scalar("SELECT 内容 FROM 公租房配套设备类别及形式 WHERE ID = ?", {blank}).toString(), "");
    EXPECT_FALSE(db().scalar("SELECT 内容 FROM 公租房配套设备类别及形式 WHERE ID = ?", {blank}).isNull());
    EXPECT_TRUE(SaveCategory(db(), furniture, "家私"));
    EXPECT_TRUE(EndCategory(db(), blank));
    const auto categories = CategoriesOf(db(), "07", LookupKind::Category);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].content, "家私");
    // Ending the blank entry only took it off the list; all four inserted rows are still in the
    // table.
    EXPECT_EQ(count("公租房配套设备类别及形式"), 4);

    // Inserted directly so that contract, bank and account hold values. The later save passes a
    // unit without them, and they must survive it.
    exec("INSERT INTO 公租房配套设备产权及维修单位设置 (管理处, 产权, 名称, 合同编号, 银行, 账号, 终止) "
         "VALUES ('07', 1, '产权甲', 'HT-1', '工行', '6222', 0)");
    const qint64 owner = db().scalar("SELECT ID FROM 公租房配套设备产权及维修单位设置").toLongLong();
    const qint64 repair = AddUnit(db(), "07", UnitKind::Maintainer, Unit("维修乙", "", "钱师傅"));
    EXPECT_TRUE(SaveUnit(db(), owner, Unit("产权甲改", "123", "")));
    const auto owners = UnitsOf(db(), "07", UnitKind::Owner);
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0].name, "产权甲改");
    EXPECT_EQ(owners[0].contract, "HT-1");
    EXPECT_EQ(owners[0].account, "6222");
    // An empty phone becomes NULL here, unlike the empty category text above.
    EXPECT_TRUE(db().scalar("SELECT 联系电话 FROM 公租房配套设备产权及维修单位设置 WHERE ID = ?", {repair}).isNull());
    EXPECT_TRUE(EndUnit(db(), repair));
    EXPECT_TRUE(UnitsOf(db(), "07", UnitKind::Maintainer).empty());
    EXPECT_EQ(count("公租房配套设备产权及维修单位设置"), 2);
}

TEST_F(RentalConfigurationTest, BulkApplicationReplacesCurrentStandardRowsAndKeepsTheRest)
{
    // Three targets: the fixture's tenant with old equipment, a second tenant with none, and a
    // vacant room, which is given with household 0.
    const qint64 third = addRoom("103", "50");
    const qint64 other = addHousehold(third, "赵六");
    const qint64 oldStandard = addItem(householdId, "标配", "旧床");
    const qint64 rented = addItem(householdId, "租赁", "冰箱");
    const qint64 ended = addItem(householdId, "标配", "旧柜", "G1", "2026-01-01");
    // Household 0 agrees with a room that is still vacant, so that room is neither reported as
    // changed nor given any rows.
    const auto changed = ApplyConfiguration(db(), {item("床"), item("桌")},
                                            {{roomId, householdId}, {third, other}, {vacantRoomId, 0}}, kToday);
    EXPECT_TRUE(changed.empty());
    // Of the first tenant's three rows only the current standard one goes. The rented row and the
    // standard row that ended on 2026-01-01 stay.
    EXPECT_FALSE(itemValue(oldStandard, "ID").isValid());
    EXPECT_TRUE(itemValue(rented, "ID").isValid());
    EXPECT_TRUE(itemValue(ended, "ID").isValid());
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主套内设备清单 WHERE ZH_ID = ? AND 形式 = '标配' AND 开始日期 = '2026-03-05'",
                          {householdId}).toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主套内设备清单 WHERE ZH_ID = ?", {other}).toInt(), 2);
    // The rented and the ended row plus two new rows for each of two households: 2 + 2 × 2 = 6.
    EXPECT_EQ(count("业主套内设备清单"), 6);
    // Applied again: still two standard rows each.
    ApplyConfiguration(db(), {item("床"), item("桌")}, {{roomId, householdId}, {third, other}}, kToday);
    EXPECT_EQ(count("业主套内设备清单"), 6);
}

TEST_F(RentalConfigurationTest, ARoomWhoseTenantChangedStopsTheWholeApplication)
{
    const qint64 third = addRoom("103", "50");
    const qint64 other = addHousehold(third, "赵六");
    // This room has not changed, yet its old row must stay: one stale room holds up the others
    // too.
    const qint64 kept = addItem(other, "标配", "旧床");
    // The vacant room got a tenant, and 王五 moved out, since the tree was read.
    const qint64 newcomer = addHousehold(vacantRoomId, "新户");
    exec("UPDATE 业主表 SET 说明 = '迁出' WHERE ZH_ID = ?", {householdId});
    const auto changed = ApplyConfiguration(db(), {item("床")},
                                            {{roomId, householdId}, {third, other}, {vacantRoomId, 0}}, kToday);
    // The rooms come back in the order they were passed. The first no longer has the expected
    // household, the last has one where 0 was expected; the middle one matches and is not listed.
    EXPECT_EQ(changed, (std::vector<qint64>{roomId, vacantRoomId}));
    EXPECT_TRUE(itemValue(kept, "ID").isValid());
    EXPECT_EQ(count("业主套内设备清单"), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主套内设备清单 WHERE ZH_ID = ?", {newcomer}).toInt(), 0);
}

TEST_F(RentalConfigurationTest, AFailedBulkApplicationWritesNothing)
{
    const qint64 oldStandard = addItem(householdId, "标配", "旧床", "X1");
    // Makes a repeated 编号 fail in the database. Both rooms receive the same N1, so the first can
    // be written and the second cannot.
    refuseDuplicates("业主套内设备清单", "编号");
    FlatEquipmentItem numbered = item("床");
    numbered.number = "N1";
    const qint64 third = addRoom("103", "50");
    const qint64 other = addHousehold(third, "赵六");
    EXPECT_THROW(ApplyConfiguration(db(), {numbered}, {{roomId, householdId}, {third, other}}, kToday), DbError);
    // By the time of the failure the first room's work would have replaced this row, so finding it
    // again shows that all rooms share one transaction.
    EXPECT_TRUE(itemValue(oldStandard, "ID").isValid());
    EXPECT_EQ(count("业主套内设备清单"), 1);
}
