/*
 * Runs the tenant and flat equipment functions against the fixture's database and then reads the
 * tables back to see what was really stored. A household's state text decides whether it is
 * current, and an equipment row is current while it has no end date; the refusals tested here
 * depend on those two marks. Refused calls return false, an empty result or a result kind, whereas
 * database failures throw and must leave the tables as they were. Tests prepare special states by
 * direct SQL or fixture helpers before calling the function concerned.
 */
#include "RentalFixture.h"

#include "charges/rental/RentalConfigurationData.h"
#include "data/register/HouseholdData.h"
#include "register/RegisterData.h"
#include "TwoWorkstations.h"
#include "platform/db/PlainNumber.h"

#include <algorithm>

using namespace rental;
using namespace data::registry;

namespace {

using RentalDataTest = RentalFixture;

// One fixed moment serves both as the stored update time, 2026-03-05 09:30:00, and as the day
// noted for a move-out.
const QDateTime kAt(QDate(2026, 3, 5), QTime(9, 30, 0));

// Mixes padded text, blank-only text and fields left unset, so that one registration shows how
// each of them is stored.
TenantCard tenantCard()
{
    TenantCard c;
    c.name = " 李雷 ";
    c.mobilePhone = "13900000000";
    c.moveInDate = "2026-03-01";
    c.employer = "  ";
    c.inspectionDate = "2026-03-02";
    c.flatReading = "12.5";
    c.tenantSigned = true;
    c.smsAllowed = true;
    return c;
}

} // namespace

TEST_F(RentalDataTest, RegisterStoresTheCardAsANewCurrentHouseholdAndRefusesAnOccupiedRoom)
{
    const auto id = RegisterTenant(db(), vacantRoomId, tenantCard(), "1001", kAt);
    ASSERT_TRUE(id);
    const auto row = db().queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {*id});
    EXPECT_EQ(row->toLongLong("S_ID"), vacantRoomId);
    EXPECT_EQ(row->text("说明"), "新进户");
    // Spaces are kept as typed, both around the name and in the employer that consists of nothing
    // else. Only the fields never set on the card become NULL, such as the phone and the purchase
    // date below.
    EXPECT_EQ(row->text("姓名"), " 李雷 ");
    EXPECT_EQ(row->text("工作单位"), "  ");
    EXPECT_TRUE(row->isNull("固定电话"));
    EXPECT_TRUE(row->isNull("购房日期"));
    EXPECT_TRUE(row->isNull("入住谷段"));
    EXPECT_EQ(row->text("CZY_DH"), "1001");
    EXPECT_EQ(row->text("Updatedate"), "2026-03-05 09:30:00");
    EXPECT_EQ(row->toInt("入住承租人签字"), 1);
    EXPECT_EQ(row->toInt("短信"), 1);
    const auto tenant = TenantOf(db(), *id);
    EXPECT_EQ(tenant->card.flatReading, "12.5");
    EXPECT_TRUE(tenant->current);

    // The room is no longer vacant, and the household screen's move-in sees the same.
    EXPECT_FALSE(RegisterTenant(db(), vacantRoomId, tenantCard(), "1001", kAt));
    // Both ways of moving in have to respect the same vacancy rule, or the two screens could put
    // two current households into one room.
    EXPECT_FALSE(MoveInHousehold(db(), vacantRoomId, HouseholdRecord{}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ?", {vacantRoomId}).toInt(), 1);
}

TEST_F(RentalDataTest, SavingACardKeepsRoomAndState)
{
    // A state other than the one registration writes, so that a save which reset it to 新进户 would
    // be noticed.
    exec("UPDATE 业主表 SET 说明 = '其他' WHERE ZH_ID = ?", {householdId});
    TenantCard c = tenantCard();
    c.name = "王五五";
    ASSERT_TRUE(SaveTenantCard(db(), householdId, c, "1002", kAt));
    EXPECT_EQ(householdValue(householdId, "姓名").toString(), "王五五");
    EXPECT_EQ(householdValue(householdId, "说明").toString(), "其他");
    EXPECT_EQ(householdValue(householdId, "S_ID").toLongLong(), roomId);
    EXPECT_EQ(householdValue(householdId, "CZY_DH").toString(), "1002");
    // No household has this key; the save matches no row and says so.
    EXPECT_FALSE(SaveTenantCard(db(), householdId + 100, c, "1002", kAt));
}

TEST_F(RentalDataTest, AMoveOutIsRecordedOnce)
{
    TenantMoveOut m;
    m.moveOutDate = "2026-03-04";
    m.inspectionDate = "2026-03-04";
    m.flatReading = "12.5";
    m.offPeakReading = "3";
    m.waterReading = "0";
    m.gasReading = "0";
    // Empty but not null in Qt, and so stored as empty text. The remark is not set at all and ends
    // up as NULL; the checks after the move-out keep the two apart.
    m.findings = QLatin1String("");
    m.formNumber = "T-1";
    m.inspector = "赵管家";
    // A move-out on an earlier day than the move-in writes nothing; one on the move-in day is in order.
    exec("UPDATE 业主表 SET 进户日期 = '2026-03-05' WHERE ZH_ID = ?", {householdId});
    // The stored move-in day is one day after the move-out in the form. The result carries that
    // day back to the caller, and state and move-out date stay untouched.
    const MoveOutResult early = MoveOutTenant(db(), householdId, m, "1001", kAt);
    EXPECT_EQ(early.kind, MoveOutResult::BeforeMoveIn);
    EXPECT_EQ(early.moveInDate, "2026-03-05");
    EXPECT_EQ(householdValue(householdId, "说明").toString(), "新进户");
    EXPECT_TRUE(householdValue(householdId, "退户日期").isNull());
    exec("UPDATE 业主表 SET 进户日期 = '2026-03-04' WHERE ZH_ID = ?", {householdId});
    // With both dates on 2026-03-04 the move-out passes: only an earlier day is refused, not an
    // equal one.
    ASSERT_EQ(MoveOutTenant(db(), householdId, m, "1001", kAt).kind, MoveOutResult::Done);
    const auto row = db().queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {householdId});
    EXPECT_EQ(row->text("说明"), "迁出");
    // This is the day the move-out was recorded, taken from the time passed in, and not the
    // move-out date of 2026-03-04.
    EXPECT_EQ(row->text("迁出注记日期"), "2026-03-05");
    EXPECT_FALSE(row->isNull("退租验收情况"));
    EXPECT_EQ(row->text("退租验收情况"), "");
    EXPECT_TRUE(row->isNull("备注"));
    EXPECT_EQ(TenantOf(db(), householdId)->moveOut.flatReading, "12.5");

    // A second move-out (a stale card, another workstation) writes nothing.
    m.moveOutDate = "2026-04-01";
    // The second call differs in date, operator and time, so that anything it overwrote would show
    // in the two checks below.
    EXPECT_EQ(MoveOutTenant(db(), householdId, m, "1002", kAt.addDays(1)).kind, MoveOutResult::NotCurrent);
    EXPECT_EQ(householdValue(householdId, "退户日期").toString(), "2026-03-04");
    EXPECT_EQ(householdValue(householdId, "CZY_DH").toString(), "1001");
}

TEST_F(RentalDataTest, RoomsCarryTheirLowestCurrentHouseholdAndHistoryIsByHousehold)
{
    // A second current household in the same room. The room list must still give one answer, and
    // takes the lower key, that of the fixture's household; the history shows both.
    const qint64 second = addHousehold(roomId, "重复户");
    const qint64 gone = addHousehold(vacantRoomId, "旧户", "迁出");
    // A missing area must come out as the text 0 rather than as empty text.
    exec("UPDATE 室表 SET 建筑面积 = NULL WHERE S_ID = ?", {vacantRoomId});
    const auto rooms = RoomsWithHouseholds(db(), buildingId);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0].room.text, "101");
    EXPECT_EQ(rooms[0].currentHousehold, householdId);
    EXPECT_EQ(rooms[0].room.area, "88.25");
    // The only household of this room has moved out, so the room counts as vacant with 0, although
    // its history still names the former tenant.
    EXPECT_EQ(rooms[1].currentHousehold, 0);
    EXPECT_EQ(rooms[1].room.area, "0");
    const auto history = TenantsOfRoom(db(), roomId);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].ZH_ID, householdId);
    EXPECT_EQ(history[1].ZH_ID, second);
    EXPECT_EQ(TenantsOfRoom(db(), vacantRoomId).front().state, "迁出");
    EXPECT_EQ(TenantsOfRoom(db(), vacantRoomId).front().ZH_ID, gone);
}

TEST_F(RentalDataTest, EquipmentListsInFormCategoryNameStartOrder)
{
    const qint64 rented = addItem(householdId, "租赁", "冰箱", "", "", "电器");
    const qint64 bed = addItem(householdId, "标配", "床");
    const qint64 ended = addItem(householdId, "标配", "柜", "G1", "2026-02-01");
    const qint64 aircon = addItem(householdId, "标配", "空调", "", "", "电器");
    // Belongs to a different household key and must not appear among the four rows expected below.
    addItem(householdId + 50, "标配", "别家");
    std::vector<qint64> ids;
    for (const auto& i : FlatEquipmentOf(db(), householdId)) ids.push_back(i.id);
    // "标配" sorts before "租赁"; within it 家具 before 电器 by the engines' text order.
    const auto all = FlatEquipmentOf(db(), householdId);
    ASSERT_EQ(all.size(), 4u);
    // Only the rented row's place at the end is checked. The bed's and the air conditioner's
    // presence is checked by counting their keys, independent of position.
    EXPECT_EQ(all.back().id, rented);
    std::vector<qint64> current;
    for (const auto& i : CurrentEquipmentOf(db(), householdId)) current.push_back(i.id);
    // Three of the four rows remain, because the cabinet ended on 2026-02-01.
    EXPECT_EQ(current.size(), 3u);
    EXPECT_EQ(std::count(current.begin(), current.end(), ended), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), bed), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), aircon), 1);
    EXPECT_EQ(all[0].quantity, "1");
}

TEST_F(RentalDataTest, SaveInsertsEditsAndDeletesReplacedStandardRowsInOneTransaction)
{
    const qint64 oldStandard = addItem(householdId, "标配", "旧床");
    const qint64 rented = addItem(householdId, "租赁", "冰箱", "R1");
    EquipmentSave s;
    s.householdId = householdId;
    FlatEquipmentItem n;
    n.category = "家具";
    n.name = "新床";
    n.quantity = "2.5";
    n.form = "标配";
    // Two identical rows are two pieces of equipment: both are inserted, and each gets its own key
    // in the result.
    s.newRows = {n, n};
    // The values are the key, quantity, remark and number. The empty remark is stored as NULL,
    // while the number changes from R1 to R2.
    s.edited = {{rented, "3", "", "R2"}};
    s.removedStandardIds = {oldStandard, rented};   // a rented id is never deleted this way
    s.today = QDate(2026, 3, 5);
    const SavedEquipment saved = SaveFlatEquipment(db(), s);
    ASSERT_EQ(saved.newIds.size(), 2u);
    EXPECT_EQ(saved.startDate, "2026-03-05");
    EXPECT_EQ(itemValue(saved.newIds[1], "开始日期").toString(), "2026-03-05");
    EXPECT_TRUE(itemValue(saved.newIds[0], "编号").isNull());
    EXPECT_EQ(PlainNumber(itemValue(saved.newIds[0], "数量")), "2.5");
    EXPECT_FALSE(itemValue(oldStandard, "ID").isValid());
    EXPECT_TRUE(itemValue(rented, "备注").isNull());
    EXPECT_EQ(itemValue(rented, "编号").toString(), "R2");
    // Two rows at the start, two inserted and one deleted leave three. Had the rented key in the
    // removal list been honoured, there would be two.
    EXPECT_EQ(count("业主套内设备清单"), 3);
}

TEST_F(RentalDataTest, AFailedLastUpdateWritesNothing)
{
    const qint64 a = addItem(householdId, "租赁", "冰箱", "R1");
    const qint64 b = addItem(householdId, "租赁", "彩电", "R2");
    const qint64 old = addItem(householdId, "标配", "旧床");
    refuseDuplicates("业主套内设备清单", "编号");
    EquipmentSave s;
    s.householdId = householdId;
    FlatEquipmentItem n;
    n.name = "新床";
    n.quantity = "1";
    n.form = "标配";
    s.newRows = {n};
    // Both edits ask for number R9. The first can be written and the second breaks the uniqueness
    // set up above, so the failure comes when earlier work already exists.
    s.edited = {{a, "5", "改", "R9"}, {b, "1", "", "R9"}};
    s.removedStandardIds = {old};
    s.today = QDate(2026, 3, 5);
    EXPECT_THROW(SaveFlatEquipment(db(), s), DbError);
    // Still the three original rows: the new bed is gone again, the first edit is undone and the
    // old bed has not been removed.
    EXPECT_EQ(count("业主套内设备清单"), 3);
    EXPECT_EQ(itemValue(a, "编号").toString(), "R1");
    EXPECT_TRUE(itemValue(old, "ID").isValid());
}

TEST_F(RentalDataTest, DeleteRefusesStandardRows)
{
    const qint64 standard = addItem(householdId, "标配", "床");
    const qint64 rented = addItem(householdId, "租赁", "冰箱");
    // The form of the row decides: the same call with the same household removes the rented row
    // and leaves the standard one.
    EXPECT_FALSE(DeleteFlatEquipment(db(), householdId, standard));
    EXPECT_TRUE(DeleteFlatEquipment(db(), householdId, rented));
    EXPECT_EQ(count("业主套内设备清单"), 1);
}

TEST_F(RentalDataTest, ReturnAndExchangeHappenOnce)
{
    const qint64 rented = addItem(householdId, "租赁", "冰箱", "R1");
    ASSERT_TRUE(ReturnFlatEquipment(db(), householdId, rented, "2026-03-03", "退租"));
    EXPECT_EQ(itemValue(rented, "终止日期").toString(), "2026-03-03");
    // The end date is already set, so the second return changes nothing and the first remark
    // stays.
    EXPECT_FALSE(ReturnFlatEquipment(db(), householdId, rented, "2026-03-04", "再退"));
    EXPECT_EQ(itemValue(rented, "备注").toString(), "退租");

    const qint64 bed = addItem(householdId, "标配", "床", "A1");
    // Two dates are in play: the old bed ends on 2026-03-03, and its replacement starts on the day
    // passed last, 2026-03-05.
    const auto replacement = ExchangeFlatEquipment(db(), householdId, bed, "2026-03-03", "损坏 [A2]", "A2", QDate(2026, 3, 5));
    ASSERT_TRUE(replacement);
    // The remark about the exchange belongs to the row that ended. The replacement takes over the
    // form, gets the new number and starts without a remark.
    EXPECT_EQ(itemValue(bed, "备注").toString(), "损坏 [A2]");
    EXPECT_EQ(itemValue(*replacement, "编号").toString(), "A2");
    EXPECT_EQ(itemValue(*replacement, "形式").toString(), "标配");
    EXPECT_EQ(itemValue(*replacement, "开始日期").toString(), "2026-03-05");
    EXPECT_TRUE(itemValue(*replacement, "备注").isNull());
    EXPECT_FALSE(ExchangeFlatEquipment(db(), householdId, bed, "2026-03-04", "又坏 [A3]", "A3", QDate(2026, 3, 5)));
    // The rented row, the old bed and one replacement. The refused second exchange must not have
    // added a fourth.
    EXPECT_EQ(count("业主套内设备清单"), 3);
    // Another household's id is none of this household's items.
    EXPECT_FALSE(ReturnFlatEquipment(db(), householdId + 1, *replacement, "2026-03-04", "x"));
}

TEST_F(RentalDataTest, TwoWorkstationsRegisteringOneRoomStoreOneHousehold)
{
    // Both sides try the same vacant room. The return value is ignored on purpose, since one of
    // them must be refused; what counts is that a refusal is no error and that a single row
    // results.
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& db, int) {
        // Lets the side that comes second wait for the first one's lock instead of failing at
        // once, which would show up as an error text.
        db.setLockWait(30);
        RegisterTenant(db, vacantRoomId, tenantCard(), "1001", kAt);
    });
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ? AND 说明 = '新进户'", {vacantRoomId}).toInt(), 1);
}

TEST_F(RentalDataTest, ConfigurationsOfTheOfficeAndTheirItems)
{
    // Neither this ended configuration of office 07 nor the next one of office 08 may appear,
    // which leaves the fixture's B01 and Z01.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 形式, 管理处, 终止日期) VALUES ('B02', '停用', '标配', '07', '2025-01-01')");
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 形式, 管理处) VALUES ('X01', '别处', '租赁', '08')");
    addConfigurationItem("X01", "电器", "彩电", "", "台", "1");
    const auto configs = CurrentConfigurationsOf(db(), "07");
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].code, "B01");
    EXPECT_EQ(configs[1].form, "租赁");
    const auto rentals = RentalItemsOf(db(), "07");
    // The fixture stores every item row with form 标配, so the refrigerator is found through the
    // rental form of its configuration Z01 and not through its own. The television of X01 is left
    // out with its office.
    ASSERT_EQ(rentals.size(), 1u);
    EXPECT_EQ(rentals[0].name, "冰箱");
    EXPECT_EQ(rentals[0].owner, "市住房公司");
    // A NULL quantity does not drop the item from the list; it is returned and marked incomplete.
    addConfigurationItem("B01", "电器", "彩电", "", "台", QVariant());
    const auto items = ConfigurationItemsOf(db(), "B01");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "床");
    // The item added last stands in the middle: 家具 comes before 电器, and within 电器 彩电 comes before
    // 空调.
    EXPECT_TRUE(items[1].incomplete);
    EXPECT_EQ(items[2].name, "空调");
}
