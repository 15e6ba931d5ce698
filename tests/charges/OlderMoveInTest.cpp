/*
 * Tests the data functions behind the older move-in fees without a screen: listing households,
 * recording payment dates, and the detail and combined summaries. The helpers build the chain of
 * building, room, household and item rows, each needing the id of the one before. The payment date
 * belongs to the household, so it decides for all of its items whether they fall into a range. The
 * last test runs the same functions over the demo data instead of rows of its own.
 */
#include "ChargesFixture.h"

#include "charges/movein_charges/MoveInLines.h"
#include "charges/movein_charges/OlderMoveInData.h"
#include "data/register/HouseholdData.h"

using namespace movein;

class OlderMoveInTest : public ChargesFixture {
protected:
    // The parts of the address are variants so that a test can store Null for a missing one. The
    // listing puts its address together from these parts, whereas the detail summary takes its
    // label from 地址1.
    qint64 building(const QString& office, const QVariant& road, const QVariant& lane, const QVariant& subLane,
                    const QVariant& number, const QString& address = "阳光路")
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 路, 弄, 支弄, 号) VALUES (?, ?, ?, ?, ?, ?)",
                           {office, address, road, lane, subLane, number}, "L_ID");
    }
    // A household with an older fee; paidOn "YYYY-MM-DD" or empty.
    qint64 household(qint64 buildingId, const QVariant& room, const QString& name, const QVariant& fee,
                     const QString& paidOn = {}, const QString& state = "新进户")
    {
        // Each household gets a room of its own. A Null room or fee is possible and is used to
        // test the listing's edges.
        const qint64 roomId = db().insert("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, ?, '01')", {buildingId, room}, "S_ID");
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, ZH_yszf, zh_skrq) VALUES (?, ?, ?, ?, ?)",
                           {roomId, state, name, fee, paidOn.isEmpty() ? QVariant() : QVariant(paidOn)}, "ZH_ID");
    }
    void item(qint64 householdId, const QVariant& name, const QString& amount)
    {
        exec("INSERT INTO WYZF (ZH_ID, ZF_xm, ZF_je) VALUES (?, ?, ?)", {householdId, name, amount});
    }
    static QStringList names(const std::vector<OlderFeeHousehold>& rows)
    {
        QStringList out;
        for (const auto& r : rows) out << r.name + ":" + r.address;
        return out;
    }
};

TEST_F(OlderMoveInTest, ListingsOfUnpaidAndCollectedFeesByAddress)
{
    // A lane of "0" counts as no lane: the address reads 阳光路12号, without 0弄.
    const qint64 b1 = building("10", "阳光路", "0", QVariant(), "12");
    const qint64 b2 = building("10", "阳光路", "100", "2", "3");
    // Without a road the whole address comes out empty, although lane and number are set. A
    // missing room has the same effect.
    const qint64 b3 = building("10", QVariant(), "5", QVariant(), "1");
    const qint64 other = building("107", "阳光路", QVariant(), QVariant(), "1");
    household(b1, "1101", "长室号", 300);
    household(b1, "201", "短室号", 300);
    household(b2, "101", "有弄", 300);
    household(b3, "101", "无路", 300);
    household(b1, QVariant(), "无室", 300);
    household(b1, "301", "无费", QVariant());
    household(b1, "401", "迁出", 300, {}, "迁出");
    household(other, "101", "别处", 300);
    household(b1, "501", "已收", 300, "2026-01-10");
    household(b1, "502", "晚收", 300, "2026-02-01");

    // Five of the ten households remain: those without a fee, moved out, already paid or in
    // another office are left out. Empty addresses come first. Room 201 precedes 1101, and number
    // 12 precedes lane 100, which plain text order would not give.
    EXPECT_EQ(names(OlderFeeHouseholds(db(), "10")),
              QStringList({"无路:", "无室:", "短室号:阳光路12号201室", "长室号:阳光路12号1101室", "有弄:阳光路100弄2支弄3号101室"}));
    EXPECT_EQ(names(OlderFeeHouseholds(db(), "107")), QStringList({"别处:阳光路1号101室"}));
    EXPECT_TRUE(OlderFeeHouseholds(db(), "1").empty()) << "an office code is taken whole";

    // Passing a range switches the listing to collected fees. 2026-01-10 lies inside it and
    // 2026-02-01 does not.
    const auto paid = OlderFeeHouseholds(db(), "10", std::pair{QDate(2026, 1, 1), QDate(2026, 1, 31)});
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].name, "已收");
    EXPECT_EQ(paid[0].paidOn, QDate(2026, 1, 10));
    EXPECT_EQ(paid[0].fee->toString(), "300.00");
    // A range that ends before it starts yields nothing and raises no error.
    EXPECT_TRUE(OlderFeeHouseholds(db(), "10", std::pair{QDate(2026, 2, 2), QDate(2026, 1, 1)}).empty());
}

TEST_F(OlderMoveInTest, FeeDatesSkipRowsRecordedMeanwhile)
{
    const qint64 b = building("10", "阳光路", QVariant(), QVariant(), "1");
    const qint64 a = household(b, "101", "甲", 300);
    const qint64 c = household(b, "102", "乙", 300);
    const qint64 d = household(b, "103", "丙", 300, "2026-01-05");
    // Another workstation records 乙's collection after the listing.
    exec("UPDATE 业主表 SET zh_skrq = '2026-03-01' WHERE ZH_ID = ?", {c});
    using data::registry::MoveInFeeDate;
    // An entry holds the household, the date as it was listed and the new date. The row is written
    // when the stored date still equals the listed one; ids that fail this come back. 甲 matches on
    // no date, 乙 does not, and 丙 matches on 2026-01-05 and has the date cleared by nullopt.
    const std::vector<qint64> changed = data::registry::SetMoveInFeeDates(
        db(), {{a, {}, QDate(2026, 3, 2)}, {c, {}, QDate(2026, 3, 2)}, {d, QDate(2026, 1, 5), std::nullopt}}, "1001",
        QDate(2026, 3, 3));
    EXPECT_EQ(changed, std::vector<qint64>{c}) << a << " " << c << " " << d;
    const Rows rows = db().query("SELECT ZH_ID, zh_skrq, CZY_ID, interacted, Updatedate FROM 业主表 WHERE ZH_ID IN (?, ?, ?) "
                                 "ORDER BY ZH_ID",
                                 {a, c, d});
    EXPECT_EQ(rows[0].text("zh_skrq"), "2026-03-02");
    EXPECT_EQ(rows[0].text("CZY_ID"), "1001");
    EXPECT_EQ(rows[0].toInt("interacted"), 0);
    // The update date is the one passed in, 2026-03-03, and differs from the payment date.
    EXPECT_EQ(rows[0].text("Updatedate"), "2026-03-03");
    EXPECT_EQ(rows[1].text("zh_skrq"), "2026-03-01") << "the date recorded elsewhere stays";
    // A skipped row is left alone entirely, operator included.
    EXPECT_TRUE(rows[1].isNull("CZY_ID"));
    EXPECT_TRUE(rows[2].isNull("zh_skrq"));
}

TEST_F(OlderMoveInTest, DetailAddsAHouseholdsRowsOfOneItemAndListsCurrentHouseholdsFirst)
{
    const qint64 b = building("10", "阳光路", QVariant(), QVariant(), "1", "阳光路1号");
    // Created before the current household and paid a day earlier, yet expected second, so neither
    // id nor date can explain the order.
    const qint64 moved = household(b, "101", "迁出户", 300, "2026-01-05", "迁出");
    const qint64 current = household(b, "102", "现住户", 300, "2026-01-06");
    const qint64 late = household(b, "103", "期外", 300, "2026-02-06");
    const qint64 unpaid = household(b, "104", "未收", 300);
    item(current, "装修押金", "200");
    item(current, "装修押金", "50.5");
    // An item without a name must not reach any amount, and neither must 未选项目, which is not asked
    // for.
    item(current, QVariant(), "999");
    item(current, "未选项目", "1");
    item(moved, "垃圾清运费", "100");
    // These two amounts of 7 would show up in the totals if the date filter let a later or a
    // missing payment through.
    item(late, "装修押金", "7");
    item(unpaid, "装修押金", "7");

    const MoveInDetail d =
        MoveInDetailSummary(db(), "10", QDate(2026, 1, 1), QDate(2026, 1, 31), {"装修押金", "垃圾清运费"});
    ASSERT_EQ(d.rows.size(), 2u);
    EXPECT_EQ(d.rows[0].label, "阳光路1号(现住户)");
    // 200 + 50.5 from two rows of the same item.
    EXPECT_EQ(d.rows[0].amounts[0]->toString(), "250.50");
    // No row for an item leaves the amount empty, which is different from a zero.
    EXPECT_FALSE(d.rows[0].amounts[1]);
    EXPECT_EQ(d.rows[0].subtotal.toString(), "250.50");
    EXPECT_EQ(d.rows[1].householdId, moved);
    EXPECT_EQ(d.rows[1].subtotal.toString(), "100.00");
    QStringList totals;
    for (Money t : d.totals) totals << t.toString();
    // One total per requested item in the order given, then the grand total: 250.50 + 100.00 =
    // 350.50.
    EXPECT_EQ(totals, QStringList({"250.50", "100.00", "350.50"}));

    const MoveInDetail none = MoveInDetailSummary(db(), "10", QDate(2025, 1, 1), QDate(2025, 1, 31), {"装修押金"});
    EXPECT_TRUE(none.rows.empty());
    // Without households the totals are still there, one for the item and one for the grand total.
    EXPECT_EQ(none.totals.size(), 2u);

    EXPECT_EQ(OlderMoveInItemNames(db()).size(), 3) << "Null item names stay out";
}

TEST_F(OlderMoveInTest, CombinedSumsEachOfficeAndItem)
{
    const qint64 b10 = building("10", "阳光路", QVariant(), QVariant(), "1");
    const qint64 b107 = building("107", "阳光路", QVariant(), QVariant(), "2");
    // Moved out, but its 200 still counts towards the office.
    const qint64 h1 = household(b10, "101", "甲", 300, "2026-01-05", "迁出");
    // Paid on the last day of the range, which is included.
    const qint64 h2 = household(b10, "102", "乙", 300, "2026-01-31");
    const qint64 h3 = household(b107, "101", "丙", 300, "2026-01-06");
    item(h1, "装修押金", "200");
    // 0.1 and 0.2 have no exact binary form, so the sum of 200.30 also checks that money is added
    // exactly.
    item(h2, "装修押金", "0.1");
    item(h2, "装修押金", "0.2");
    item(h3, "垃圾清运费", "80");
    // The result has a row per office and a column per item, both in the order passed. 99 has no
    // fees here and still gets its row, filled with zeros.
    const auto table = MoveInCombinedSummary(db(), {"10", "107", "99"}, QDate(2026, 1, 1), QDate(2026, 1, 31),
                                             {"装修押金", "垃圾清运费"});
    QStringList cells;
    for (const auto& row : table)
        for (Money m : row) cells << m.toString();
    EXPECT_EQ(cells, QStringList({"200.30", "0.00", "0.00", "80.00", "0.00", "0.00"}));
}

#include "charges/movein_charges/MoveInListData.h"
#include "data/receivables/MoveInReceivables.h"
#include "shell/SchemaScripts.h"

// The demo: 阳光花园's lists, 陈建国's move-in receivables (one paid) and the older fees.
class MoveInDemoTest : public DbFixture {};

TEST_F(MoveInDemoTest, ListsReceivablesAndOlderFees)
{
    // DbFixture adds no charges data of its own to the test, so the counts below rest on the demo
    // script.
    runScript(db(), demoDataScript());
    ASSERT_EQ(MoveInListsOf(db(), "01").size(), 2u);
    const auto items = MoveInListItems(db(), "A1");
    ASSERT_EQ(items.size(), 2u);
    // The amount cell is the listed price times the area text: 12.5 x 88.5 = 1106.25.
    EXPECT_EQ(MoveInLineCells(ListedMoveInLine(items[0], "88.5"), 1)[4], "1106.25");
    const qint64 chen = db().scalar("SELECT ZH_ID FROM 业主表 WHERE 姓名 = '陈建国'").toLongLong();
    const auto stored = data::receivables::MoveInReceivablesOf(db(), chen);
    ASSERT_EQ(stored.size(), 2u);
    // The order matters here: the paid receivable comes first.
    EXPECT_TRUE(stored[0].paid());
    EXPECT_FALSE(stored[1].paid());
    QStringList unpaid;
    for (const auto& h : OlderFeeHouseholds(db(), "01")) unpaid << h.name;
    EXPECT_EQ(unpaid, QStringList({"吴海燕"}));
    // Takes every item name found in the data, so the grand total at the end covers all named
    // items of the office for January.
    const MoveInDetail d = MoveInDetailSummary(db(), "01", QDate(2026, 1, 1), QDate(2026, 1, 31), OlderMoveInItemNames(db()));
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.totals.back().toString(), "300.00");
}
