// Prepayments at a cut-off day: the prepaid test and its buckets as a table, household and estate
// rows against a hand-written GROUP BY, the standard, order and quoted codes, and the two screens'
// frames, headers, widths, shades, totals, exports, cancel and two workstations at once.
#include "SummariesFixture.h"

#include "TwoWorkstations.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "reports/prepayment/PrepaymentCutoff.h"
#include "reports/prepayment/PrepaymentStatistics.h"
#include "reports/prepayment/frm项目溢收汇总统计.h"
#include "reports/prepayment/frm项目溢收统计.h"
#include "shell/ExcelExportHandOff.h"

using reports::KeyTable;
using reports::arrears::Buckets;
using reports::arrears::BucketsTotal;
using reports::prepayment::EstatePrepayments;
using reports::prepayment::HouseholdPrepayments;
using reports::prepayment::PrepaymentCutoff;


namespace {
// The literals in kHandPrepaid and kHandBuckets and the months in fixtureRows are worked out for
// this day: 201405 is the cut-off month, and a payment counts up to 2014-06-01 00:00, exclusive.
// Moving the day means reworking them all.
const QDate kPrepaidDay(2014, 5, 31);
} // namespace

// Adds a household in a second office to the base register and offers one-line inserts of
// receivables. The data tests compare HouseholdPrepayments and EstatePrepayments with SQL written
// out here, so the two hand-written fragments must stay independent of the production condition.
class PrepaymentTest : public SummariesFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because room102 and the households exist only after
        // it. The 60.25 is the neighbour's area, which with the 88.50 of the household's own room
        // gives the 148.75 expected for estate 01.
        SummariesFixture::SetUp();
        exec("UPDATE 室表 SET 建筑面积 = 60.25 WHERE S_ID = ?", {room102});
        other = addOfficeTwoHousehold();
    }
    // The defaults cover both offices and both items of the fixture, so a test passes arguments
    // only to narrow or extend the choice.
    reports::prepayment::PrepaymentSelection selection(const QStringList& offices = {"01", "02"}, const QStringList& items = {"01", "02"})
    {
        return {kPrepaidDay, offices, items};
    }
    // A receivable paid before the cut-off day unless said otherwise.
    void prepaid(QVariant h, const QString& item, const QString& month, const QString& amount, QVariant paidAt = "2014-05-02",
                 QVariant adjusted = {}, QVariant refunded = {})
    {
        // Designated initialisers must follow the order in which the members are declared. A
        // default QVariant binds as Null, so a row is neither adjusted nor refunded unless the
        // caller says so.
        wyzj({.household = h, .item = item, .month = month, .amount = amount, .paidAt = paidAt, .adjusted = adjusted,
              .refunded = refunded});
    }
    void fixtureRows()
    {
        // Four decimals on purpose: three rows make 99.9999, which shows as 100.00 when the sum is
        // rounded once, while rounding each row first would give 99.99.
        for (const char* m : {"201406", "201407", "201408"}) prepaid(household, "01", m, "33.3333");
        // With the next two rows this fills one later bucket each: 201501 goes to index 1, 201701
        // to index 3 and 201612 to index 2. The payment at 23:00 on the cut-off day still counts.
        prepaid(household, "02", "201501", "12.5");
        prepaid(household, "02", "201701", "7");
        prepaid(household, "02", "201612", "3", "2014-05-31 23:00:00");
        // The pair keeps the neighbour out of the household rows, yet the estate row of item 01
        // still counts the household and its area.
        prepaid(neighbour, "01", "201601", "40");
        prepaid(neighbour, "01", "201602", "-40");                    // nets to zero
        prepaid(other, "01", "201406", "5", "2014-06-01");           // paid after the day
        prepaid(other, "02", "201409", "10", "2014-01-01 08:00:00");
        prepaid(other, "02", "201405", "99");                        // the cut-off month itself
        // Gives the household a standard of 80 for item 01 only, so the fixture also has rows
        // without a standard from this table.
        exec("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy, StDate) VALUES (?, '01', 80, 0, '2013-01-01')", {household});
    }
    // Days are compared with the next midnight, so a time on 2014-05-31 counts as that day. Months
    // are fixed-width yyyymm text, which sorts in calendar order. The fragment needs the
    // receivables under the alias w.
    static constexpr const char* kHandPrepaid =
        "w.ZJ_CNY > '201405' AND w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ < '2014-06-01' AND (w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= '2014-06-01') "
        "AND (w.ZJ_TKRQ IS NULL OR w.ZJ_TKRQ >= '2014-06-01')";
    // The first bucket has no lower bound of its own; it relies on kHandPrepaid to drop months up
    // to 201405. ELSE 0 keeps the sums from being Null for a group with no month in a bucket.
    static constexpr const char* kHandBuckets =
        "SUM(CASE WHEN w.ZJ_CNY <= '201412' THEN w.ZJ_JE ELSE 0 END), "
        "SUM(CASE WHEN w.ZJ_CNY >= '201501' AND w.ZJ_CNY <= '201512' THEN w.ZJ_JE ELSE 0 END), "
        "SUM(CASE WHEN w.ZJ_CNY >= '201601' AND w.ZJ_CNY <= '201612' THEN w.ZJ_JE ELSE 0 END), "
        "SUM(CASE WHEN w.ZJ_CNY > '201612' THEN w.ZJ_JE ELSE 0 END)";
    // Reads four adjacent columns starting at first: 2 for the household query, 3 for the estate
    // query, which has a count in between. The conversion is dereferenced unchecked, so the
    // columns must hold numbers, as the ELSE 0 sums do.
    Buckets bucketsOf(const Row& r, int first)
    {
        Buckets b;
        for (int i = 0; i < 4; ++i) b[size_t(i)] = *Money::fromVariant(r.value(first + i));
        return b;
    }
    qint64 other = 0;
};

TEST_F(PrepaymentTest, PrepaidAtTheCutoffAndItsBucket)
{
    // The neighbour left long before the cut-off day. The last case shows that a moved-out
    // household's prepayment is still reported.
    exec("UPDATE 业主表 SET 说明 = '迁出', 退户日期 = '2013-01-01' WHERE ZH_ID = ?", {neighbour});
    // The refund date comes last with a default, so only the refund cases have to name it.
    struct Case {
        const char* what;
        QVariant household;
        QString month;
        QVariant paidAt, adjusted;
        int bucket;   // -1: not prepaid
        QVariant refunded = {};
    };
    // The cases step over one edge at a time: the month limits of the buckets, the payment time
    // around midnight, then adjustment and refund. An adjustment or refund on the cut-off day
    // already removes the row; one dated a day later leaves it prepaid.
    const Case cases[] = {
        {"the cut-off month", household, "201405", "2014-05-01", {}, -1},
        {"the month after", household, "201406", "2014-05-01", {}, 0},
        {"December of the year", household, "201412", "2014-05-01", {}, 0},
        {"January of the next year", household, "201501", "2014-05-01", {}, 1},
        {"December two years on", household, "201612", "2014-05-01", {}, 2},
        {"after it", household, "201701", "2014-05-01", {}, 3},
        {"paid the day before", household, "201406", "2014-05-30 18:00:00", {}, 0},
        {"paid on the day at ten", household, "201406", "2014-05-31 10:00:00", {}, 0},
        {"paid on the day, date only", household, "201406", "2014-05-31", {}, 0},
        {"paid the day after", household, "201406", "2014-06-01 00:00:00", {}, -1},
        {"unpaid", household, "201406", {}, {}, -1},
        {"adjusted before", household, "201406", "2014-05-01", "2014-05-20", -1},
        {"adjusted on the day", household, "201406", "2014-05-01", "2014-05-31", -1},
        {"adjusted after", household, "201406", "2014-05-01", "2014-06-01", 0},
        {"refunded before", household, "201406", "2014-05-01", {}, -1, "2014-05-20"},
        {"refunded on the day", household, "201406", "2014-05-01", {}, -1, "2014-05-31"},
        {"refunded after", household, "201406", "2014-05-01", {}, 0, "2014-06-01"},
        {"a moved-out household", neighbour, "201502", "2014-05-01", {}, 1},
    };
    const PrepaymentCutoff cutoff(kPrepaidDay);
    // The labels follow the year of the cut-off: that year, the next two, and everything after the
    // second of them.
    EXPECT_EQ(cutoff.bucketHeaders(), QStringList({"2014年溢收", "2015年溢收", "2016年溢收", "2016年后溢收"}));
    // Built once for the whole loop, since the cases change only the receivables and keep to item
    // 01.
    const KeyTable items(db(), "t_items", QStringList{"01"});
    const reports::SqlCondition rule = SqlPrepaidAt(cutoff, items);
    for (const Case& c : cases) {
        // With the table emptied, the count below can only be 0 or 1, and a row left by an earlier
        // case cannot hide a wrong result.
        exec("DELETE FROM WYZJ");
        prepaid(c.household, "01", c.month, "10", c.paidAt, c.adjusted, c.refunded);
        const int count = db().scalar("SELECT COUNT(*) FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID "
                                      "JOIN 楼表 b ON b.L_ID = s.L_ID WHERE " + rule.sql, rule.params).toInt();
        // The same case is checked at three levels: the SQL condition alone, the bucket computed
        // from the month, and the finished rows. The first level to fail shows where the rule
        // broke.
        EXPECT_EQ(count, c.bucket >= 0 ? 1 : 0) << c.what;
        if (c.bucket >= 0) { EXPECT_EQ(cutoff.bucketOf(c.month), c.bucket) << c.what; }
        const auto rows = HouseholdPrepayments(db(), selection());
        ASSERT_EQ(rows.size(), c.bucket >= 0 ? 1u : 0u) << c.what;
        // Money's raw value is in ten-thousandths, so 100000 is the inserted 10.
        if (c.bucket >= 0) { EXPECT_EQ(rows[0].buckets[size_t(c.bucket)], Money::fromRaw(100000)) << c.what; }
    }

    // A December cut-off: bucket 1 can hold nothing; January goes to the next year's bucket.
    exec("DELETE FROM WYZJ");
    prepaid(household, "01", "201501", "10", "2014-12-01");
    const reports::prepayment::PrepaymentSelection december{QDate(2014, 12, 31), {"01"}, {"01"}};
    const auto rows = HouseholdPrepayments(db(), december);
    ASSERT_EQ(rows.size(), 1u);
    // Months after 201412 and up to 201412 form an empty range, so the first bucket stays zero
    // although its header still names 2014.
    EXPECT_EQ(BucketsText(rows[0].buckets), "0.0000 10.0000 0.0000 0.0000");
    EXPECT_EQ(PrepaymentCutoff(december.cutoff).bucketHeaders().first(), "2014年溢收");
}

TEST_F(PrepaymentTest, RowsAndTotalsEqualAHandWrittenGroupBy)
{
    fixtureRows();
    // Of these two rows only the second counts: the 8 was refunded before the cut-off, while the 6
    // was refunded on 2014-06-02 and joins the 10 of 201409 to make 16.0000 for office 02.
    prepaid(household, "01", "201409", "8", "2014-05-02", {}, "2014-05-10");   // refunded since
    prepaid(other, "02", "201410", "6", "2014-05-02", {}, "2014-06-02");       // refunded after the day
    // Households: one row per household and item whose buckets are not all zero.
    QStringList hand;
    for (const Row& r : db().query(QString("SELECT w.ZH_ID, w.ZJ_LX, ") + kHandBuckets +
                                   " FROM WYZJ w WHERE " + kHandPrepaid + " AND w.ZJ_LX IN ('01', '02') GROUP BY w.ZH_ID, w.ZJ_LX ORDER BY 1, 2")) {
        const Buckets b = bucketsOf(r, 2);
        // Tested bucket by bucket, not on the total: 5 in one bucket and -5 in another would keep
        // the row.
        if (std::all_of(b.begin(), b.end(), [](const Money& m) { return m == Money(); })) continue;
        hand << QString("%1 %2 %3").arg(r.value(0).toLongLong()).arg(r.value(1).toString(), BucketsText(b));
    }
    QStringList mine;
    for (const auto& r : HouseholdPrepayments(db(), selection())) mine << QString("%1 %2 %3").arg(r.householdId).arg(r.item, BucketsText(r.buckets));
    // The two lists come in different orders, so both are sorted as text and only their contents
    // are compared. The order itself is checked in StandardOrderAndQuotedCodes.
    mine.sort();
    hand.sort();
    EXPECT_EQ(mine, hand);
    EXPECT_EQ(mine.size(), 3) << "the neighbour's item nets to zero";

    // Estates: households and area per estate and item; a household netting to zero still counts.
    QStringList handEstates;
    for (const Row& r : db().query(QString("SELECT b.管理处, w.ZJ_LX, COUNT(DISTINCT w.ZH_ID), ") + kHandBuckets +
                                   " FROM WYZJ w, 业主表 o, 室表 s, 楼表 b WHERE o.ZH_ID = w.ZH_ID AND s.S_ID = o.S_ID AND b.L_ID = s.L_ID AND " +
                                   kHandPrepaid + " AND w.ZJ_LX IN ('01', '02') GROUP BY b.管理处, w.ZJ_LX ORDER BY 1, 2")) {
        // The area needs its own query. Joined to the receivables, the household's 88.50 would be
        // added once for each of its three months of item 01; the IN list takes the room once.
        const QVariant area = db().scalar(QString("SELECT SUM(s.建筑面积) FROM 室表 s JOIN 业主表 o ON o.S_ID = s.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                                  "WHERE b.管理处 = ? AND o.ZH_ID IN (SELECT w.ZH_ID FROM WYZJ w WHERE w.ZJ_LX = ? AND ") +
                                              kHandPrepaid + ")",
                                          {r.value(0), r.value(1)});
        handEstates << QString("%1 %2 %3 %4 %5").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                      Decimal::fromVariant(area)->rescaled(2, Rounding::HalfAwayFromZero).toString(),
                                                      BucketsText(bucketsOf(r, 3)));
    }
    QStringList estates;
    for (const auto& r : EstatePrepayments(db(), selection()))
        estates << QString("%1 %2 %3 %4 %5").arg(r.office, r.item).arg(r.households)
                       .arg(r.area.rescaled(2, Rounding::HalfAwayFromZero).toString(), BucketsText(r.buckets));
    // These lists are compared unsorted, so the order by office and item is checked as well.
    EXPECT_EQ(estates, handEstates);
    EXPECT_EQ(estates, QStringList({"01 01 2 148.75 99.9999 0.0000 0.0000 0.0000", "01 02 1 88.50 0.0000 12.5000 3.0000 7.0000",
                                    "02 02 1 50.00 16.0000 0.0000 0.0000 0.0000"}));
}

TEST_F(PrepaymentTest, StandardOrderAndQuotedCodes)
{
    fixtureRows();
    // Within SQL text the quote is doubled, so the stored office code is 1'1. The loop below binds
    // the same code as a parameter and writes it plainly.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('9', '九号', 0), ('10', '十号', 0), ('1''1', '引号', 0)");
    exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('0''1', '引号费')");
    for (const char* code : {"10", "9", "1'1"}) {
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES (?, '路')", {code}, "L_ID");
        const qint64 r = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {b}, "S_ID");
        const qint64 h = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {r, QString("户") + code}, "ZH_ID");
        prepaid(h, "0'1", "201406", "1");
    }
    QStringList got;
    for (const auto& r : HouseholdPrepayments(db(), selection({"01", "02", "9", "10", "1'1"}, {"01", "02", "0'1"})))
        got << QString("%1 %2 %3 %4").arg(r.office, r.name, r.item, r.standard ? r.standard->format(2) : "-");
    // The expected order is by length of the office code, then by its text: 9, then 01, 02 and 10,
    // then 1'1. Plain text order would put 9 last. A dash stands for a row without a standard.
    EXPECT_EQ(got, QStringList({"9 户9 0'1 -", "01 王芳 01 80.00", "01 王芳 02 -", "02 赵六 02 -", "10 户10 0'1 -", "1'1 户1'1 0'1 -"}));
    QStringList offices;
    // The codes are passed with 10 before 9, so the result cannot simply be echoing the order of
    // the selection.
    for (const auto& r : EstatePrepayments(db(), selection({"10", "9", "1'1"}, {"0'1"}))) offices << r.office;
    EXPECT_EQ(offices, QStringList({"9", "10", "1'1"}));
}

// Runs the two screens on the fixture rows with the cut-off day as their day, so they open with
// the 2014 headers without a date being set. Export requests are collected for the tests to
// inspect.
class PrepaymentScreenTest : public PrepaymentTest {
protected:
    void SetUp() override
    {
        PrepaymentTest::SetUp();
        day = std::make_unique<ScreenTestDay>(kPrepaidDay);
        fixtureRows();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, before the base fixture goes.
        day.reset();
        PrepaymentTest::TearDown();
    }
    static void choose(ListBox& l, const QStringList& codes)
    {
        // List entries read "code name", so the part before the first space is the code. Entries
        // that are not in codes are deselected, which makes the call replace an earlier choice.
        for (int i = 0; i < l.ListCount(); ++i) l.setSelected(i, codes.contains(l.List(i).section(' ', 0, 0)));
    }
    std::unique_ptr<ScreenTestDay> day;
    // Refers into day, so it can be used only between SetUp and TearDown.
    std::vector<ExcelExportRequest>& exports() { return day->exports; }
};

TEST_F(PrepaymentScreenTest, HouseholdScreenRowsTotalsHeadersAndExport)
{
    frm项目溢收统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    EXPECT_EQ(s.Frame1->title(), "请选择项目");
    EXPECT_EQ(s.Frame2->title(), "请选择收费项目");
    EXPECT_EQ(GridRowTexts(g, 0).mid(4, 9), QStringList({"收费项目", "收费标准", "起始时间", "2014年溢收", "2015年溢收", "2016年溢收",
                                                       "2016年后溢收", "溢费合计金额", "说明"}));
    s.Command2_Click();
    EXPECT_TRUE(exports().empty()) << "a header alone is not exported";
    // The first click finds no office chosen, the second finds offices but no item. Each stops at
    // one message, so the two texts below also fix the order of the checks.
    s.Command1_Click();
    choose(*s.List1, {"01", "02"});
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择管理处！", "请选择收费项目！"}));
    s.Check2->setChecked(true);
    s.Check2_Click();
    s.Command1_Click();
    // The header, three household rows and the total row.
    ASSERT_EQ(g.rows(), 5);
    const QString a101 = "阳光路1号101";
    // Three of 33.3333 show 100.00, and their sum once rounded.
    EXPECT_EQ(GridRowTexts(g, 1), QStringList({"1", "01 阳光花园", a101, "王芳", "01 物业费", "80.00", "", "100.00", "0.00", "0.00", "0.00", "100", "", ""}));
    // 0 + 12.50 + 3 + 7 gives 22.5: the row total drops trailing zeros, unlike the buckets beside
    // it and the 132.50 in the total row. An item without a standard shows 0.00.
    EXPECT_EQ(GridRowTexts(g, 2).mid(4, 8), QStringList({"02 水费", "0.00", "", "0.00", "12.50", "3.00", "7.00", "22.5"}));
    EXPECT_EQ(GridRowTexts(g, 3).mid(1, 11), QStringList({"02 二号管理处", "月光路9", "赵六", "02 水费", "0.00", "2010-01-01", "10.00", "0.00",
                                                         "0.00", "0.00", "10"}));
    EXPECT_EQ(GridRowTexts(g, 4), QStringList({"", "合计", "合计", "", "", "", "", "110.00", "12.50", "3.00", "7.00", "132.50", "", ""}));
    // Shades: rows alternate 2 and 3 from column 4; offices alternate 2 and 1 in column 1.
    EXPECT_EQ(g.cellBackColor(1, 12), s.shades().window);
    EXPECT_EQ(g.cellBackColor(2, 12), s.shades().third);
    // Row 2 belongs to the same office as row 1 and keeps its shade in column 1; the shade changes
    // at row 3, where office 02 begins.
    EXPECT_EQ(g.cellBackColor(2, 1), s.shades().window);
    EXPECT_EQ(g.cellBackColor(3, 1), s.shades().first);
    EXPECT_EQ(g.cellBackColor(1, 2), VbColor(0));
    s.Command2_Click();
    ASSERT_EQ(exports().size(), 1u);
    EXPECT_EQ(exports()[0].sheetName, "项目溢收统计");
    EXPECT_EQ(exports()[0].mainTitle, "项目溢收统计");

    // A date change empties the grid, relabels the buckets and sets their widths back.
    g.setColWidth(7, 5000);
    s.DTPicker1->setDate(QDate(2025, 3, 1));
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(GridRowTexts(g, 0).mid(7, 4), QStringList({"2025年溢收", "2026年溢收", "2027年溢收", "2027年后溢收"}));
    // 5000 was set just before the date change, so a smaller width proves the reset without tying
    // the test to the exact figure.
    EXPECT_LT(g.colWidth(7), 5000);
    EXPECT_EQ(g.colWidth(13), 0);
}

TEST_F(PrepaymentScreenTest, EstateScreenRowsWidthsCancelAndExport)
{
    frm项目溢收汇总统计 s;
    FlexGrid& g = *s.MSFlexGrid1;
    EXPECT_EQ(GridRowTexts(g, 0), QStringList({"序", "管理处", "收费项目", "2014年溢收", "2015年溢收", "2016年溢收", "2016年后溢收",
                                             "溢收合计金额", "溢收户数", "溢收面积"}));
    const std::vector<int> designed{450, 2500, 2000};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.colWidth(c), designed[size_t(c)]);
    s.Command2_Click();
    EXPECT_EQ(exports().size(), 1u) << "the estate grid goes to the export even with its header alone";
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.Check2->setChecked(true);
    s.Check2_Click();
    s.Command1_Click();
    // One row for each estate and item, three here, between the header and the total row.
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(GridRowTexts(g, 1), QStringList({"1", "01 阳光花园", "01 物业费", "100.00", "0.00", "0.00", "0.00", "100.00", "2", "148.75"}));
    EXPECT_EQ(GridRowTexts(g, 3), QStringList({"3", "02 二号管理处", "02 水费", "10.00", "0.00", "0.00", "0.00", "10.00", "1", "50.00"}));
    // The total adds the rows above: 2 + 1 + 1 households and 148.75 + 88.50 + 50.00 of area. The
    // household that prepaid both items is therefore counted twice, in the 4 as well as in the
    // 287.25.
    EXPECT_EQ(GridRowTexts(g, 4), QStringList({"", "合计", "合计", "110.00", "12.50", "3.00", "7.00", "132.50", "4", "287.25"}));
    EXPECT_EQ(g.cellBackColor(2, 9), s.shades().window);
    EXPECT_EQ(g.cellBackColor(3, 9), s.shades().first);
    EXPECT_TRUE(g.mergeCol(1));
    EXPECT_TRUE(g.mergeRow(4));
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成！");
    // Filling the grid may widen a column but must not take it below its designed width.
    const int widened = g.colWidth(1);
    EXPECT_GE(widened, 2500);
    g.setColWidth(3, 4000);
    s.DTPicker1->setDate(QDate(2025, 1, 1));
    EXPECT_EQ(g.colWidth(3), 1200) << "a date change sets the widths back";
    EXPECT_EQ(g.textMatrix(0, 6), "2027年后溢收");

    // A cancelled run leaves the header alone.
    s.DTPicker1->setDate(kPrepaidDay);
    // Cancelling from the hook places the cancel inside the run started by the next line, with no
    // timing involved.
    s.BeforeRead = [&](Db&) { s.run().cancel(); };
    s.Command1_Click();
    EXPECT_EQ(g.rows(), 1);
    // The caption must return after a cancel as well, so the button offers a new run.
    EXPECT_EQ(s.Command1->text(), "统计");
}

TEST_F(PrepaymentScreenTest, TwoWorkstationsGetEqualRowsAndCreateNoTable)
{
    // Counted before and after the runs: an equal count shows that neither query left a table
    // behind.
    const int tables = TableCount(db(), onPostgres());
    std::array<QStringList, 2> got;
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& worker, int i) {
        for (int round = 0; round < 3; ++round) {
            QStringList lines;
            for (const auto& r : HouseholdPrepayments(worker, selection()))
                lines << QString("%1 %2 %3").arg(r.householdId).arg(r.item, BucketsTotal(r.buckets).format(2));
            for (const auto& r : EstatePrepayments(worker, selection())) lines << r.office + r.item + QString::number(r.households);
            // Each worker writes only its own slot, so the two need no lock. Just the last round
            // is kept for the comparison.
            got[size_t(i)] = lines;
        }
    });
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(got[0], got[1]);
    // Three household rows and three estate rows; without this count two empty results would also
    // compare equal.
    EXPECT_EQ(got[0].size(), 6);
    EXPECT_EQ(TableCount(db(), onPostgres()), tables);
}
