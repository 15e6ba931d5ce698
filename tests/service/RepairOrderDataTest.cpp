// The repair-order owner and the address reads of the service desk, on both engines.
#include "ServiceFixture.h"

#include "service/ServiceAddresses.h"
#include "service/repairs/RepairOrderData.h"

using namespace service;

namespace {

// Runs the order functions directly against the database that ServiceFixture fills, with no screen
// in between. Each test stores its own orders first, so the expected numbers and lists follow from
// the rows written a few lines above them.
class RepairOrderDataTest : public ServiceFixture {
protected:
    // Fills just reporter, content, source and part. Address, times, household and receiver stay
    // at the record's defaults, which is what lets the insert test check how unset values are
    // stored.
    RepairOrderRecord record(const QString& reporter = "陈一")
    {
        RepairOrderRecord r;
        r.reporter = reporter;
        r.content = "厨房漏水";
        r.source = "业户报修";
        r.part = "自用部位";
        return r;
    }
    // Keeps the order in which the query returns the rows, so a comparison with a QStringList
    // checks the sorting as well as the selection.
    QStringList listed(const RepairListQuery& q)
    {
        QStringList numbers;
        for (const RepairOrder& o : RepairOrders(db(), q)) numbers << o.number;
        return numbers;
    }
};

TEST_F(RepairOrderDataTest, NumbersFollowTheHighestSerialAndSkipNumbersStored)
{
    // The table is empty here, so the serial starts at 1 and is padded to eight digits.
    const NewRepairOrder first = InsertRepairOrder(db(), "D1", "一处", "01", record());
    EXPECT_EQ(first.serial, 1);
    EXPECT_EQ(first.number, "00000001");

    // Leaves 41 as the highest serial while number 00000042 is already taken by a row whose serial
    // is Null. The next serial would be 42, but its number is stored, so the insert must move on
    // to 43. Looking at the serials alone would give a duplicate number.
    exec("UPDATE PG派工单 SET 流水号 = 41");
    addOrder("00000042", "D9", "2026-01-01 00:00:00");
    exec("UPDATE PG派工单 SET 流水号 = NULL WHERE 编号 = '00000042'");
    const NewRepairOrder skipped = InsertRepairOrder(db(), "D1", "一处", "", record());
    EXPECT_EQ(skipped.serial, 43);
    EXPECT_EQ(skipped.number, "00000043");

    // Eight digits are a minimum width, not a limit: after serial 99999999 the number grows to
    // nine digits and the serial column still holds the full value 100000000.
    exec("UPDATE PG派工单 SET 流水号 = 99999999 WHERE ID = ?", {skipped.id});
    const NewRepairOrder nine = InsertRepairOrder(db(), "D1", "一处", "", record());
    EXPECT_EQ(nine.number, "100000000");
    EXPECT_EQ(db().scalar("SELECT 流水号 FROM PG派工单 WHERE ID = ?", {nine.id}).toLongLong(), 100000000);
}

TEST_F(RepairOrderDataTest, AnInsertStoresNullsForEmptyValuesAndTheReceiverAsTyped)
{
    // Two blanks are not an empty value: the reporter must come back as exactly these blanks,
    // while the values left empty below become Null.
    RepairOrderRecord r = record("  ");
    r.reportTime = QDateTime(QDate(2026, 3, 1), QTime(9, 5));
    r.warranty = true;
    const NewRepairOrder o = InsertRepairOrder(db(), "D1", "一处", "", r);
    const Row row = *db().queryOne("SELECT * FROM PG派工单 WHERE ID = ?", {o.id});
    // The office was passed as an empty string and the rest was left unset in the record. Each of
    // these must be stored as Null, whereas the unset receiver is stored as an empty string.
    for (const char* column : {"管理处", "室ID", "地址", "联系电话", "预约时间", "ZH_ID", "设备名称", "设备ID", "维修单位",
                               "派工日期", "撤消时间"})
        EXPECT_TRUE(row.isNull(QString::fromUtf8(column))) << column;
    EXPECT_EQ(row.text("报修人"), "  ");
    EXPECT_FALSE(row.isNull("接待人"));
    EXPECT_EQ(row.text("接待人"), "");
    EXPECT_EQ(row.text("报修时间"), "2026-03-01 09:05:00");
    EXPECT_EQ(row.toInt("保修"), 1);
    EXPECT_EQ(row.toInt("是否销单"), 0);
    EXPECT_EQ(row.toInt("维修完成"), 0);
    EXPECT_EQ(row.text("部门编号"), "D1");
    EXPECT_EQ(row.text("部门名称"), "一处");
}

TEST_F(RepairOrderDataTest, UpdateDispatchAndVoidActOnlyOnAnOrderStillOpenForThem)
{
    const NewRepairOrder o = InsertRepairOrder(db(), "D1", "一处", "01", record());
    RepairOrderRecord changed = record("王五");
    changed.address = "新地址";
    // An update carries no office, so the 01 given at the insert has to survive it. The id alone
    // is not enough to hit a row: with the right id and number 99999999 nothing is changed and the
    // result is false.
    EXPECT_TRUE(UpdateRepairOrder(db(), o.id, o.number, changed));
    EXPECT_EQ(db().scalar("SELECT 管理处 FROM PG派工单 WHERE ID = ?", {o.id}).toString(), "01");
    EXPECT_FALSE(UpdateRepairOrder(db(), o.id, "99999999", changed));

    const QDateTime at(QDate(2026, 3, 15), QTime(11, 0));
    EXPECT_TRUE(DispatchRepairOrder(db(), o.id, at));
    // The second dispatch comes 60 seconds later and is refused, so the stored time stays 11:00:00
    // and is not moved to 11:01:00.
    EXPECT_FALSE(DispatchRepairOrder(db(), o.id, at.addSecs(60)));
    EXPECT_EQ(db().scalar("SELECT 派工日期 FROM PG派工单 WHERE ID = ?", {o.id}).toString(), "2026-03-15 11:00:00");
    EXPECT_FALSE(UpdateRepairOrder(db(), o.id, o.number, record("赵六")));
    EXPECT_EQ(db().scalar("SELECT 报修人 FROM PG派工单 WHERE ID = ?", {o.id}).toString(), "王五");

    // A dispatched order can no longer be edited or dispatched, but it can still be voided, once.
    // The second call returns false and leaves the first name in 撤消人.
    EXPECT_TRUE(VoidRepairOrder(db(), o.id, o.number, at, "李强"));
    EXPECT_FALSE(VoidRepairOrder(db(), o.id, o.number, at.addSecs(60), "张敏"));
    EXPECT_EQ(db().scalar("SELECT 撤消人 FROM PG派工单 WHERE ID = ?", {o.id}).toString(), "李强");
    // The opposite order of steps: an order voided before its dispatch cannot be dispatched
    // afterwards.
    const NewRepairOrder other = InsertRepairOrder(db(), "D1", "一处", "01", record());
    EXPECT_TRUE(VoidRepairOrder(db(), other.id, other.number, at, "李强"));
    EXPECT_FALSE(DispatchRepairOrder(db(), other.id, at));
}

TEST_F(RepairOrderDataTest, TheListFollowsScopeAndFilter)
{
    addOrder("00000001", "D1", "2026-03-01 00:00:00", "2026-03-01 08:00:00", 1);   // this month
    addOrder("00000002", "D1", "2026-04-01 00:00:00", "2026-04-01 08:00:00", 1);   // next month's first 00:00
    addOrder("00000003", "D1", "2026-01-10 09:00:00");                             // earlier, undispatched
    addOrder("00000004", "D1", "2026-01-10 09:00:00", "2026-01-11 08:00:00", 0);   // earlier, not closed
    addOrder("00000005", "D1", "2026-01-10 09:00:00", "2026-01-11 08:00:00", 1);   // earlier, closed
    addOrder("00000006", "D1", "2026-03-02 00:00:00", {}, 0, "2026-03-03 00:00:00"); // voided
    addOrder("00000007", "D2", "2026-03-05 10:00:00", "2026-03-05 11:00:00", 1);   // other department
    addOrder("00000008", "D1", "2026-03-20 23:59:00", "2026-03-21 08:00:00", 1, {}, "王五五", "内部报修");
    addOrder("00000009", "D1", "2026-03-21 00:01:00", "2026-03-21 08:00:00", 1);

    // The month view takes the orders reported in March plus earlier ones still undispatched (3)
    // or not closed (4). The upper bound includes 1 April 00:00, hence order 2. Order 5 is
    // finished, 6 voided and 7 belongs to D2; dropping the department adds 7 and makes seven.
    RepairListQuery month;
    month.department = "D1";
    month.month = QDate(2026, 3, 15);
    EXPECT_EQ(listed(month), QStringList({"00000001", "00000002", "00000003", "00000004", "00000008", "00000009"}));
    month.department.reset();
    EXPECT_EQ(listed(month).size(), 7);

    // A date range takes the whole last day, so 23:59 on the 20th is in and 00:01 on the 21st is
    // out. Unlike the month view it brings in no earlier open orders, and without a department
    // order 7 of D2 is listed too.
    RepairListQuery range;
    range.filter = RepairListQuery::Filter::DateRange;
    range.from = QDate(2026, 3, 1);
    range.to = QDate(2026, 3, 20);
    EXPECT_EQ(listed(range), QStringList({"00000001", "00000007", "00000008"}));

    RepairListQuery source;
    source.filter = RepairListQuery::Filter::Source;
    source.text = "内部报修";
    EXPECT_EQ(listed(source), QStringList({"00000008"}));

    RepairListQuery reporter;
    reporter.filter = RepairListQuery::Filter::Reporter;
    reporter.text = "王五";
    // Nine orders are stored; leaving out order 8 (王五五) and the voided order 6 gives seven. The
    // name is compared as a whole, so a single 王 finds nothing.
    EXPECT_EQ(listed(reporter).size(), 7);   // "王五五" is not "王五", the voided one not listed
    reporter.text = "王";
    EXPECT_TRUE(listed(reporter).isEmpty());
}

TEST_F(RepairOrderDataTest, CurrentEquipmentOfAHousehold)
{
    // Takes the end date and the repair count as QVariant so that a test can store Null for
    // either.
    const auto piece = [&](const QString& name, const QString& form, const QVariant& ended, const QVariant& count) {
        exec("INSERT INTO 业主套内设备清单 (ZH_ID, 类别, 名称, 形式, 终止日期, 维修次数, 维修单位, 开始日期) "
             "VALUES (?, '电器', ?, ?, ?, ?, '维修一队', '2025-01-01')",
             {household101, name, form, ended, count});
    };
    piece("空调<柜机>", "租赁", {}, 2);
    piece("冰箱", "配套", {}, {});
    // Its end date has passed, so two of the three pieces remain. The Null count of the second
    // piece is shown as an empty text, not as 0.
    piece("电视", "配套", "2025-06-01", 1);
    const std::vector<EquipmentPiece> pieces = CurrentEquipmentOf(db(), household101);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].name, "空调<柜机>");
    EXPECT_EQ(pieces[0].repairCount, "2");
    EXPECT_EQ(pieces[1].repairCount, "");
    EXPECT_EQ(pieces[1].repairUnit, "维修一队");
    EXPECT_TRUE(CurrentEquipmentOf(db(), household101 + 100).empty());
}

TEST_F(RepairOrderDataTest, BuildingsSortPartByPartAndRoomsShowTheirCurrentHousehold)
{
    // Building 10 was inserted before 9, and as text "10" also sorts before "9". Getting 9 first
    // therefore shows that the parts are compared as numbers, with the building of Null parts
    // ahead of both.
    const std::vector<ServiceBuilding> buildings = BuildingsOfOffice(db(), "01");
    ASSERT_EQ(buildings.size(), 3u);
    EXPECT_EQ(buildings[0].address, "");   // every part Null
    EXPECT_EQ(buildings[1].address, "9号楼东");
    EXPECT_EQ(buildings[2].address, "10号楼");

    // A household with the note 迁出 has left, so room 101 must go on showing 陈一.
    addHousehold(room101, "旧户", "", "", "迁出");
    // A room without a number sorts first and gets an empty label, even though its word 室 is
    // stored.
    const qint64 roomNull = addRoom(building9, QVariant(), "室");
    const qint64 second = addHousehold(room102, "乙", "", "");
    addHousehold(room102, "甲", "", "");
    const std::vector<ServiceRoom> rooms = RoomsOfBuilding(db(), building9);
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0].id, roomNull);
    EXPECT_EQ(rooms[0].label, "");
    EXPECT_EQ(rooms[1].label, "101室");
    EXPECT_EQ(rooms[1].name, "陈一");
    EXPECT_EQ(rooms[1].householdId, QString::number(household101));
    EXPECT_EQ(rooms[2].name, "乙");   // two current households: the lowest ZH_ID
    EXPECT_EQ(rooms[2].householdId, QString::number(second));
}

TEST(ServiceTelephone, FixedAndMobileJoinedWithTwoBlanks)
{
    // The two blanks appear between two numbers only; a single number stands without leading or
    // trailing blanks.
    EXPECT_EQ(ServiceTelephone("021-1", "139"), "021-1  139");
    EXPECT_EQ(ServiceTelephone("", "139"), "139");
    EXPECT_EQ(ServiceTelephone("021-1", ""), "021-1");
    EXPECT_EQ(ServiceTelephone("", ""), "");
}

} // namespace
