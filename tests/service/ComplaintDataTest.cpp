// The complaint owner, on both engines.
#include "ServiceFixture.h"

#include "service/complaints/ComplaintData.h"

using namespace service;

namespace {

// Exercises the complaint functions against real tables: a complaint is stored, updated, voided
// and listed, and the result is read back with plain SQL. Rows come either through
// InsertComplaint, which assigns number and serial, or through addComplaint, which writes them
// directly so that a test can choose numbers and times. Queries are reduced to their complaint
// numbers, so the list checks cover both selection and order.
class ComplaintDataTest : public ServiceFixture {
protected:
    ComplaintRecord record(const QString& complainant = "陈一")
    {
        ComplaintRecord r;
        r.deptCode = "D1";
        r.deptName = "一处";
        r.complainant = complainant;
        r.content = "楼道灯不亮";
        r.category = "服务态度";
        r.channel = "来电";
        return r;
    }
    // Bypasses InsertComplaint. The serial is the number without its leading zeros, so "00000041"
    // is stored with serial "41". An omitted handled or voided time is an invalid QVariant and
    // leaves the column NULL.
    qint64 addComplaint(const QString& number, const QString& dept, const QString& time, const QVariant& handled = {},
                        const QVariant& voided = {}, const QString& complainant = "王五")
    {
        return db().insert("INSERT INTO 投诉信息 (投诉编号, 流水号, 部门编号, 投诉人, 投诉时间, 处理时间, 撤销时间) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)",
                           {number, QString::number(number.toLongLong()), dept, complainant, time, handled, voided});
    }
    QStringList listed(const ComplaintQuery& q)
    {
        QStringList numbers;
        for (const Complaint& c : Complaints(db(), q)) numbers << c.number;
        return numbers;
    }
};

TEST_F(ComplaintDataTest, NumbersFollowTheLargestSerialByValueAcrossDepartments)
{
    const NewComplaint first = InsertComplaint(db(), record());
    EXPECT_EQ(first.number, "00000001");
    // Text serials: "9" is smaller than "41" by value though greater as text.
    addComplaint("00000041", "D2", "2026-01-01 00:00:00");
    addComplaint("00000009", "D2", "2026-01-01 00:00:00");
    addComplaint("00000042", "D2", "2026-01-01 00:00:00");
    // Row 42 now has no serial, yet the next complaint must be 43. A maximum over the serials
    // alone would find 41 and hand out 42 a second time, so the complaint number has to count as
    // well.
    exec("UPDATE 投诉信息 SET 流水号 = NULL WHERE 投诉编号 = '00000042'");
    ComplaintRecord other = record();
    other.deptCode = "D2";
    const NewComplaint next = InsertComplaint(db(), other);
    EXPECT_EQ(next.serial, 43);
    EXPECT_EQ(next.number, "00000043");
    const Row row = *db().queryOne("SELECT * FROM 投诉信息 WHERE ID = ?", {next.id});
    EXPECT_EQ(row.text("处理状态"), "尚未受理");
    EXPECT_EQ(row.text("流水号"), "43");
    EXPECT_TRUE(row.isNull("地址"));
    EXPECT_TRUE(row.isNull("联系电话"));
    EXPECT_TRUE(row.isNull("管理处代号"));
    EXPECT_TRUE(row.isNull("投诉时间"));
    // record() leaves this field unset like the four above, but it is stored as a non-NULL value.
    EXPECT_FALSE(row.isNull("接待人"));
}

TEST_F(ComplaintDataTest, UpdateKeepsTheOfficeWhenNoneIsChosenAndVoidSparesHandledOnes)
{
    ComplaintRecord r = record();
    r.office = "01";
    r.roomId = room101;
    const NewComplaint c = InsertComplaint(db(), r);
    // Carries neither office nor room, so the checks below show that an update without them leaves
    // "01" and room101 in place.
    ComplaintRecord changed = record("王五");
    EXPECT_TRUE(UpdateComplaint(db(), c.number, changed));
    // The placeholder text matches no stored number, so nothing is updated and the result is
    // false.
    EXPECT_FALSE(UpdateComplaint(db(), "<保存时自动生成编号", changed));
    const Row row = *db().queryOne("SELECT * FROM 投诉信息 WHERE ID = ?", {c.id});
    EXPECT_EQ(row.text("投诉人"), "王五");
    EXPECT_EQ(row.text("管理处代号"), "01");
    EXPECT_EQ(row.toLongLong("S_ID"), room101);

    const QDateTime at(QDate(2026, 3, 15), QTime(11, 0));
    exec("UPDATE 投诉信息 SET 处理时间 = '2026-03-15 10:00:00' WHERE ID = ?", {c.id});
    EXPECT_FALSE(VoidComplaint(db(), c.id, at));
    const NewComplaint open = InsertComplaint(db(), record());
    EXPECT_TRUE(VoidComplaint(db(), open.id, at));
    // A second void of the same complaint is refused too.
    EXPECT_FALSE(VoidComplaint(db(), open.id, at));
    EXPECT_EQ(db().scalar("SELECT 撤销时间 FROM 投诉信息 WHERE ID = ?", {open.id}).toString(), "2026-03-15 11:00:00");
}

TEST_F(ComplaintDataTest, TheListFollowsDepartmentAndMode)
{
    addComplaint("00000001", "D1", "2026-03-01 00:00:00", "2026-03-02 00:00:00");
    addComplaint("00000002", "D1", "2026-04-01 00:00:00", "2026-04-02 00:00:00");
    addComplaint("00000003", "D1", "2026-01-05 09:00:00");                          // earlier, unhandled
    addComplaint("00000004", "D1", "2026-01-05 09:00:00", "2026-01-06 00:00:00");   // earlier, handled
    addComplaint("00000005", "D1", "2026-03-05 09:00:00", {}, "2026-03-06 00:00:00");
    addComplaint("00000006", "D2", "2026-03-05 09:00:00");
    addComplaint("00000007", "D1", "2026-03-21 00:00:00", "2026-03-22 00:00:00", {}, "张%三");

    ComplaintQuery q;
    q.department = "D1";
    q.month = QDate(2026, 3, 15);
    // Month mode for March: 2 is in because midnight of 1 April still counts, 3 because it is
    // still unhandled from January. 4 was handled in January, 5 is voided and 6 belongs to D2.
    EXPECT_EQ(listed(q), QStringList({"00000001", "00000002", "00000003", "00000007"}));
    q.mode = ComplaintQuery::Mode::DateRange;
    q.from = QDate(2026, 3, 1);
    q.to = QDate(2026, 3, 20);
    // Unlike the month mode, a date range does not carry over the unhandled complaint 3.
    EXPECT_EQ(listed(q), QStringList({"00000001", "00000007"}));   // 00:00 of the day after is in
    // The end now lies before the start. The bounds are not swapped: 1 February to 1 March would
    // have found complaint 1.
    q.to = QDate(2026, 2, 1);
    EXPECT_TRUE(listed(q).isEmpty());
    q.mode = ComplaintQuery::Mode::Complainant;
    q.text = "五";
    // Part of the name is enough, and the dates set above no longer matter: January and April
    // complaints appear. The voided 5 stays out.
    EXPECT_EQ(listed(q), QStringList({"00000001", "00000002", "00000003", "00000004"}));
    q.text = "张%";
    EXPECT_EQ(listed(q), QStringList({"00000007"}));
    q.text = "%";
    // The percent sign acts as a wildcard and brings all five unvoided D1 complaints; taken
    // literally it would match only number 7.
    EXPECT_EQ(listed(q).size(), 5);
}

TEST_F(ComplaintDataTest, AHouseholdIsTakenThroughItsRoomsHouseNature)
{
    exec("UPDATE 业主表 SET 联系方式 = '13900000001' WHERE ZH_ID = ?", {household101});
    EXPECT_FALSE(ComplaintHousehold(db(), household101));   // the room has no house nature row
    exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
    // The room's code must point to the row just inserted; with that link in place the household
    // is found.
    exec("UPDATE 室表 SET 房屋性质 = '01' WHERE S_ID = ?", {room101});
    const auto h = ComplaintHousehold(db(), household101);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->name, "陈一");
    EXPECT_EQ(h->address, "9号楼东101室");
    EXPECT_EQ(h->telephone, "13900000001");
    EXPECT_EQ(h->roomId, room101);
}

} // namespace
