// The arrears at a cut-off day: the owed test as a table, the year buckets, household and estate
// rows and their totals against a hand-written GROUP BY, the standard in force, codes with quotes
// and exact totals.
#include "SummariesFixture.h"

#include "platform/FlexGrid.h"
#include "reports/arrears/ArrearsGrids.h"
#include "reports/arrears/ArrearsStatistics.h"

using reports::arrears::ArrearsCutoff;
using reports::arrears::Buckets;
using reports::arrears::BucketsTotal;
using reports::arrears::EstateArrears;
using reports::arrears::FillEstateArrearsGrid;
using reports::arrears::FillHouseholdArrearsGrid;
using reports::arrears::HouseholdArrears;
using reports::arrears::HouseholdArrearsRow;
using reports::arrears::SetHouseholdArrearsHeaders;
using reports::arrears::SetUpEstateArrearsGrid;
using reports::arrears::SetUpHouseholdArrearsGrid;
using reports::arrears::SqlOwedAt;

namespace {
// Tests the arrears statistics below the screens, from the owed condition through household and
// estate rows to the filled grids. Most tests insert receivables, call HouseholdArrears or
// EstateArrears and compare the rows as text; the estate figures are also checked against SQL
// written out in the fixture. Grid tests set up an empty grid, then fill it from those rows or
// from rows built in memory. All of them share one cut-off day, so the expected buckets are before
// 2012, 2012, 2013 and 2014.
const QDate kCutoff(2014, 5, 31);
// A fixed 100 per character stands in for font metrics, so the grids can be filled without a
// window.
double fixedMeasure(const QString& text) { return 100.0 * text.size(); }
} // namespace

class ArrearsStatisticsTest : public SummariesFixture {
protected:
    void SetUp() override
    {
        SummariesFixture::SetUp();
        // With the fixture's 88.50 for the first room this makes 148.75 for both, a sum that shows
        // whether each room was counted once.
        exec("UPDATE 室表 SET 建筑面积 = 60.25 WHERE S_ID = ?", {room102});
        // A third household in office 02, needed wherever results must be kept apart by office.
        other = addOfficeTwoHousehold();
    }
    reports::arrears::ArrearsSelection selection(const QStringList& offices = {"01", "02"}, const QStringList& items = {"01", "02"})
    {
        return {kCutoff, offices, items};
    }
    // The estate rows as a hand-written GROUP BY over the fixture: office item households area buckets.
    QStringList handEstateRows()
    {
        // Payment and adjustment release a row if they fall on the cut-off day or before, hence
        // the comparison with 2014-06-01. Back-generation is stricter: the row must have been made
        // before the cut-off day itself, hence 2014-05-31.
        const QString owed = "w.ZJ_CNY <= '201405' AND (w.ZJ_SKRQ IS NULL OR w.ZJ_SKRQ >= '2014-06-01') "
                             "AND (w.ZJ_TZRQ IS NULL OR w.ZJ_TZRQ >= '2014-06-01') AND (w.ZJ_BDRQ IS NULL OR w.ZJ_BDRQ < '2014-05-31')";
        QStringList out;
        const Rows rows = db().query(
            "SELECT b.管理处, w.ZJ_LX, COUNT(DISTINCT w.ZH_ID), "
            "SUM(CASE WHEN w.ZJ_CNY < '201201' THEN w.ZJ_JE ELSE 0 END), "
            "SUM(CASE WHEN w.ZJ_CNY >= '201201' AND w.ZJ_CNY <= '201212' THEN w.ZJ_JE ELSE 0 END), "
            "SUM(CASE WHEN w.ZJ_CNY >= '201301' AND w.ZJ_CNY <= '201312' THEN w.ZJ_JE ELSE 0 END), "
            "SUM(CASE WHEN w.ZJ_CNY >= '201401' THEN w.ZJ_JE ELSE 0 END) "
            "FROM WYZJ w, 业主表 o, 室表 s, 楼表 b WHERE o.ZH_ID = w.ZH_ID AND s.S_ID = o.S_ID AND b.L_ID = s.L_ID AND " + owed +
            " AND w.ZJ_LX IN ('01', '02') GROUP BY b.管理处, w.ZJ_LX ORDER BY b.管理处, w.ZJ_LX");
        for (const Row& r : rows) {
            // The area needs its own query. Joined to the receivables, a room would be added once
            // for each month owed; the IN test takes each household once.
            const auto area = db().scalar("SELECT SUM(s.建筑面积) FROM 室表 s JOIN 业主表 o ON o.S_ID = s.S_ID WHERE o.ZH_ID IN "
                                          "(SELECT w.ZH_ID FROM WYZJ w WHERE w.ZJ_LX = ? AND " + owed + ") AND s.L_ID IN "
                                          "(SELECT L_ID FROM 楼表 WHERE 管理处 = ?)",
                                          {r.value(1), r.value(0)});
            Buckets b;
            // Columns 3 to 6 of the query are the four buckets in order.
            for (int i = 0; i < 4; ++i) b[size_t(i)] = *Money::fromVariant(r.value(3 + i));
            // An office and item whose buckets add up to zero gets no estate row, even if single
            // buckets are not zero.
            if (BucketsTotal(b) == Money()) continue;
            out << QString("%1 %2 %3 %4 %5").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                                  Decimal::fromVariant(area)->rescaled(2, Rounding::HalfAwayFromZero).toString(),
                                                  BucketsText(b));
        }
        return out;
    }
    qint64 other = 0;
};

TEST_F(ArrearsStatisticsTest, OwedAtTheCutoffAndItsBucket)
{
    struct Case {
        const char* what;
        Wyzj row;
        int bucket;   // -1: not owed
    };
    // The rows pin down each limit from both sides. Payment and adjustment on 2014-05-31 release
    // the row whatever the time, on 2014-06-01 they come too late. Back-generation must lie before
    // 2014-05-31. A settlement alone changes nothing.
    const Case cases[] = {
        {"December two years before", {.month = "201112"}, 0},
        {"January two years before", {.month = "201201"}, 1},
        {"December of the previous year", {.month = "201312"}, 2},
        {"the cut-off month", {.month = "201405"}, 3},
        {"the month after", {.month = "201406"}, -1},
        {"paid the day before", {.month = "201405", .paidAt = "2014-05-30 18:00:00"}, -1},
        {"paid on the day at midnight", {.month = "201405", .paidAt = "2014-05-31 00:00:00"}, -1},
        {"paid on the day at ten", {.month = "201405", .paidAt = "2014-05-31 10:00:00"}, -1},
        {"paid on the day, date only", {.month = "201405", .paidAt = "2014-05-31"}, -1},
        {"paid the day after", {.month = "201405", .paidAt = "2014-06-01 00:00:00"}, 3},
        {"back-generated on the day", {.month = "201405", .backGenerated = "2014-05-31"}, -1},
        {"back-generated the day before", {.month = "201405", .backGenerated = "2014-05-30"}, 3},
        {"back-generated the day after", {.month = "201405", .backGenerated = "2014-06-01"}, -1},
        {"adjusted before", {.month = "201405", .adjusted = "2014-05-20"}, -1},
        {"adjusted on the day", {.month = "201405", .adjusted = "2014-05-31"}, -1},
        {"adjusted after", {.month = "201405", .adjusted = "2014-06-02"}, 3},
        {"settled before, unpaid", {.month = "201405", .settled = "2014-05-01"}, 3},
    };
    const ArrearsCutoff cutoff(kCutoff);
    EXPECT_EQ(cutoff.bucketHeaders(), QStringList({"2012年前欠费", "2012年欠费", "2013年欠费", "2014年欠费"}));
    const reports::SqlCondition owed = SqlOwedAt(cutoff);
    for (const Case& c : cases) {
        exec("DELETE FROM WYZJ");
        // The cases leave the household open because it is a fixture member known at run time; the
        // copy fills it in and keeps the table constant.
        Wyzj row = c.row;
        row.household = household;
        wyzj(row);
        // The condition names its columns through the alias w, so the query has to use that alias.
        // Counting with the bare condition separates a fault in it from one in HouseholdArrears,
        // which is asked next.
        const int count = db().scalar("SELECT COUNT(*) FROM WYZJ w WHERE " + owed.sql, owed.params).toInt();
        EXPECT_EQ(count, c.bucket >= 0 ? 1 : 0) << c.what;
        if (c.bucket >= 0) { EXPECT_EQ(cutoff.bucketOf(row.month), c.bucket) << c.what; }
        const auto rows = HouseholdArrears(db(), selection());
        ASSERT_EQ(rows.size(), c.bucket >= 0 ? 1u : 0u) << c.what;
        // Raw amounts carry four decimals, so 100000 is the 10.0000 that wyzj stores by default.
        if (c.bucket >= 0) { EXPECT_EQ(rows[0].buckets[size_t(c.bucket)], Money::fromRaw(100000)) << c.what; }
    }
}

TEST_F(ArrearsStatisticsTest, EstateRowsAndTotalsEqualAHandWrittenGroupBy)
{
    // Two months fall in 2012 and two in 2014, one each in the others: 33.3333, 66.6666, 33.3333
    // and 66.6666. Amounts with four decimals reveal any rounding before the sum.
    for (const char* m : {"201105", "201203", "201212", "201307", "201401", "201405"}) wyzj({household, "01", m, "33.3333"});
    wyzj({household, "02", "201402", "12.5"});
    wyzj({neighbour, "01", "201310", "40"});
    // The pair spans 2013 and 2014, so it adds 40 to one bucket of the estate row and takes 40
    // from the other: 73.3333 and 26.6666. The neighbour still counts as one of the two
    // households.
    wyzj({neighbour, "01", "201404", "-40"});                                   // cancels within the household
    // Paid on 2014-06-03 and therefore still owed at the cut-off, while the 9 of the next row was
    // paid before it. Item 02 becomes 12.5 + 7 = 19.5.
    wyzj({neighbour, "02", "201404", "7", "2014-06-03"});                       // paid after the cut-off
    wyzj({.household = neighbour, .item = "02", .month = "201403", .amount = "9", .paidAt = "2014-05-02"});
    wyzj({other, "01", "201312", "100"});
    wyzj({other, "01", "201402", "-100"});                                     // the estate's item cancels: no row
    wyzj({other, "02", "201406", "5"});                                        // after the cut-off month
    const auto rows = EstateArrears(db(), selection());
    QStringList got;
    for (const auto& r : rows)
        got << QString("%1 %2 %3 %4 %5").arg(r.office, r.item).arg(r.households)
                   .arg(r.area.rescaled(2, Rounding::HalfAwayFromZero).toString(), BucketsText(r.buckets));
    EXPECT_EQ(got, handEstateRows());
    // Fixed figures beside the hand-written query, so that a mistake made in both statements would
    // still be noticed.
    EXPECT_EQ(got, QStringList({"01 01 2 148.75 33.3333 66.6666 73.3333 26.6666", "01 02 2 148.75 0.0000 0.0000 0.0000 19.5000"}));

    // The household rows add up to the estate rows; the cancelling household is listed.
    const auto households = HouseholdArrears(db(), selection());
    QStringList listed;
    for (const auto& r : households) listed << QString("%1 %2 %3").arg(r.name, r.item, BucketsText(r.buckets));
    // The two levels leave rows out by different tests. 赵六's 100 and -100 are listed here because
    // single buckets are not zero, while office 02 has no estate row because their sum is.
    EXPECT_EQ(listed, QStringList({"王芳 01 33.3333 66.6666 33.3333 66.6666", "王芳 02 0.0000 0.0000 0.0000 12.5000",
                                   "李雷 01 0.0000 0.0000 40.0000 -40.0000", "李雷 02 0.0000 0.0000 0.0000 7.0000",
                                   "赵六 01 0.0000 0.0000 100.0000 -100.0000"}));

    // The grid's sums add the cells as shown: 33.33 + 66.67 + 73.33 + 26.67.
    FlexGrid grid;
    SetUpEstateArrearsGrid(grid, kCutoff);
    FillEstateArrearsGrid(grid, rows, {"01 阳光花园", "02 二号管理处"}, {"01 物业费", "02 水费"}, {}, fixedMeasure);
    ASSERT_EQ(grid.rows(), 4);
    // The exact amounts add up to 199.9998; the four cells as shown give 200.00.
    EXPECT_EQ(grid.textMatrix(1, 7), "200.00");
    EXPECT_EQ(grid.textMatrix(3, 1), "合计");
    EXPECT_EQ(grid.textMatrix(3, 7), "219.50");   // 199.9998 + 19.5
    // Both totals add the rows, 2 + 2 households and twice 148.75, so households and rooms that
    // occur under two items are counted twice.
    EXPECT_EQ(grid.textMatrix(3, 8), "4");
    EXPECT_EQ(grid.textMatrix(3, 9), "297.50");
}

TEST_F(ArrearsStatisticsTest, TheChosenOfficesAloneAreCounted)
{
    // The offices choose the households before any sum: each office's rows, the other's never.
    wyzj({household, "01", "201401", "10"});
    wyzj({neighbour, "01", "201402", "20"});
    wyzj({other, "01", "201403", "40"});
    // Returns the estate rows followed by the household keys, so one comparison covers both
    // functions for the same offices.
    const auto estates = [&](const QStringList& offices) {
        QStringList got;
        for (const auto& r : EstateArrears(db(), selection(offices)))
            got << QString("%1 %2 %3 %4").arg(r.office, r.item).arg(r.households).arg(BucketsTotal(r.buckets).format(2));
        for (const auto& r : HouseholdArrears(db(), selection(offices))) got << QString::number(r.householdId);
        return got;
    };
    // 10 + 20 from two households; the 40 of office 02 appears in neither part.
    EXPECT_EQ(estates({"01"}), QStringList({"01 01 2 30.00", QString::number(household), QString::number(neighbour)}));
    EXPECT_EQ(estates({"02"}), QStringList({"02 01 1 40.00", QString::number(other)}));
}

TEST_F(ArrearsStatisticsTest, StandardInForceCodesWithQuotesAndOrder)
{
    // Two current rows: the later start holds; of one start the higher ID. A superseded row never shows.
    exec("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy, StDate) VALUES (?, '01', 80, 0, '2013-01-01'), (?, '01', 90, 0, '2012-01-01'), "
         "(?, '01', 99, 1, '2014-01-01')",
         {household, household, household});
    exec("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy, StDate) VALUES (?, '01', 50, 0, '2013-01-01'), (?, '01', 55, 0, '2013-01-01')",
         {neighbour, neighbour});
    for (const char* m : {"201301", "201302", "201303"}) wyzj({household, "01", m, "33.3333"});
    wyzj({neighbour, "01", "201301", "10"});
    wyzj({other, "01", "201301", "10"});
    // An office and an item whose codes hold a quote, and office 10 after office 9.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('9', '九号', 0), ('10', '十号', 0), ('1''1', '引号', 0)");
    exec("INSERT INTO SETUPSFXM (DH, XM) VALUES ('0''1', '引号费')");
    // Each office needs a building, a room and a household of its own, because a receivable
    // reaches its office through that chain.
    for (const char* code : {"10", "9", "1'1"}) {
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES (?, '路')", {code}, "L_ID");
        const qint64 r = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '1')", {b}, "S_ID");
        const qint64 h = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)", {r, QString("户") + code}, "ZH_ID");
        wyzj({h, "0'1", "201401", "1"});
    }
    const auto rows = HouseholdArrears(db(), selection({"01", "02", "9", "10", "1'1"}, {"01", "0'1"}));
    QStringList got;
    for (const auto& r : rows)
        got << QString("%1 %2 %3 %4 %5").arg(r.office, r.name, r.item, r.standard ? r.standard->format(2) : "-", r.address);
    // Offices are ordered by the length of the code and then by its text: 9, 01, 02, 10, 1'1.
    // Sorted as plain text, 9 would come last. The dash marks a household without a standard for
    // the item.
    EXPECT_EQ(got, QStringList({"9 户9 0'1 - 路1", "01 王芳 01 80.00 阳光路1号101", "01 李雷 01 55.00 阳光路1号102",
                                "02 赵六 01 - 月光路9", "10 户10 0'1 - 路1", "1'1 户1'1 0'1 - 路1"}));

    FlexGrid grid;
    SetUpHouseholdArrearsGrid(grid);
    // The headers are set apart from the grid's layout because they depend on the cut-off's year;
    // the estate grid takes the date in its setup instead.
    SetHouseholdArrearsHeaders(grid, kCutoff);
    FillHouseholdArrearsGrid(grid, std::vector<HouseholdArrearsRow>{rows[1]}, {"01 阳光花园"}, {"01 物业费"}, {}, fixedMeasure);
    EXPECT_EQ(grid.textMatrix(1, 5), "80.00");
    // The bucket is summed exactly and rounded once: 99.9999 shows as 100.00, whereas three cells
    // of 33.33 would have made 99.99.
    EXPECT_EQ(grid.textMatrix(1, 9), "100.00");
    EXPECT_EQ(grid.textMatrix(1, 11), "100");
    EXPECT_EQ(grid.textMatrix(2, 9), "100.00");   // three of 33.3333, counted once
    EXPECT_EQ(grid.textMatrix(2, 11), "100.00");
}

TEST_F(ArrearsStatisticsTest, StandardsOverTimeNamelessHouseholdsAndUnknownHouseholds)
{
    // 王芳: a dated start holds over an empty and a missing one, the other item's rows and history
    // rows never count. 李雷: only a row without a start, then one with an empty start over it.
    exec("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy, StDate) VALUES (?, '01', 70, 0, NULL), (?, '01', 75, 0, ''), "
         "(?, '01', 60, 0, '2011-01-01'), (?, '01', 99, 1, '2014-01-01'), (?, '02', 5, 0, '2014-01-01')",
         {household, household, household, household, household});
    exec("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy, StDate) VALUES (?, '01', 30, 0, NULL)", {neighbour});
    wyzj({household, "01", "201401", "10"});
    // A household without a name must keep its rows, with the name left empty.
    wyzj({neighbour, "01", "201401", "20"});
    // Office 02's household without a name, and a receivable of a household that is not registered.
    exec("UPDATE 业主表 SET 姓名 = NULL WHERE ZH_ID = ?", {other});
    wyzj({other, "01", "201401", "30"});
    wyzj({other, "02", "201402", "3"});
    // No household has this key, so the 1000 cannot be assigned to an office. It must be missing
    // from both the household and the estate figures below.
    wyzj({999999, "01", "201401", "1000"});
    // A function and not a stored list, because the rows are read again after another standard is
    // added.
    const auto show = [&] {
        QStringList got;
        for (const auto& r : HouseholdArrears(db(), selection()))
            got << QString("%1 [%2] %3 %4 %5").arg(r.office, r.name, r.item, r.standard ? r.standard->format(2) : "-", BucketsText(r.buckets));
        return got;
    };
    EXPECT_EQ(show(), QStringList({"01 [王芳] 01 60.00 0.0000 0.0000 0.0000 10.0000", "01 [李雷] 01 30.00 0.0000 0.0000 0.0000 20.0000",
                                   "02 [] 01 - 0.0000 0.0000 0.0000 30.0000", "02 [] 02 - 0.0000 0.0000 0.0000 3.0000"}));
    exec("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy, StDate) VALUES (?, '01', 35, 0, '')", {neighbour});
    EXPECT_EQ(show()[1], "01 [李雷] 01 35.00 0.0000 0.0000 0.0000 20.0000");

    // The estate rows count the same households and sums.
    QStringList estates;
    for (const auto& r : EstateArrears(db(), selection())) estates << QString("%1 %2 %3 %4").arg(r.office, r.item).arg(r.households).arg(BucketsText(r.buckets));
    // 10 + 20 make the 30 of office 01. The nameless household counts as one under each of its two
    // items.
    EXPECT_EQ(estates, QStringList({"01 01 2 0.0000 0.0000 0.0000 30.0000", "02 01 1 0.0000 0.0000 0.0000 30.0000",
                                    "02 02 1 0.0000 0.0000 0.0000 3.0000"}));
}

// Works on rows built in memory, so it needs neither the database nor the fixture.
TEST(ArrearsGridTotals, RowAndColumnTotalsAddTheCellsAsShown)
{
    // 10.005 shows 10.01: two such cells total 20.02 as shown, not the 20.01 of the exact amounts.
    const Money half = Money::fromRaw(100050);
    const Decimal halfArea = Decimal::fromScaled(100050, 4);
    // Office and item stay the same for both rows; only key, name and buckets matter here.
    const auto household = [](qint64 id, const QString& name, const Buckets& buckets) {
        HouseholdArrearsRow r;
        r.office = "01";
        r.item = "01";
        r.householdId = id;
        r.name = name;
        r.buckets = buckets;
        return r;
    };
    // Row one has the amount in 2013 and 2014, row two in 2014 alone, so row totals and column
    // totals are both tested with more than one addend.
    const std::vector<HouseholdArrearsRow> households{household(1, "甲", {Money(), Money(), half, half}),
                                                      household(2, "乙", {Money(), Money(), Money(), half})};
    FlexGrid h;
    SetUpHouseholdArrearsGrid(h);
    SetHouseholdArrearsHeaders(h, kCutoff);
    FillHouseholdArrearsGrid(h, households, {"01 阳光花园"}, {"01 物业费"}, {}, fixedMeasure);
    ASSERT_EQ(h.rows(), 4);
    const QStringList householdCells{h.textMatrix(1, 9), h.textMatrix(1, 10), h.textMatrix(1, 11), h.textMatrix(2, 11),
                                     h.textMatrix(3, 9), h.textMatrix(3, 10), h.textMatrix(3, 11)};
    // The last three are the totals row: 10.01 for 2013, 10.01 + 10.01 for 2014 and 30.03 overall.
    // The exact sum of 30.015 would have shown as 30.02.
    EXPECT_EQ(householdCells, QStringList({"10.01", "10.01", "20.02", "10.01", "10.01", "20.02", "30.03"}));

    std::vector<reports::arrears::EstateArrearsRow> estates(2);
    // The same amounts as above, now with an area, whose column follows the same rule: two rooms
    // of 10.01 total 20.02.
    estates[0] = {.office = "01", .item = "01", .households = 1, .area = halfArea, .buckets = {Money(), Money(), half, half}};
    estates[1] = {.office = "01", .item = "02", .households = 1, .area = halfArea, .buckets = {Money(), Money(), Money(), half}};
    FlexGrid e;
    SetUpEstateArrearsGrid(e, kCutoff);
    FillEstateArrearsGrid(e, estates, {"01 阳光花园"}, {"01 物业费", "02 水费"}, {}, fixedMeasure);
    ASSERT_EQ(e.rows(), 4);
    // The columns shift here: buckets stand in 3 to 6, the row total in 7, households in 8 and the
    // area in 9.
    const QStringList estateCells{e.textMatrix(1, 7), e.textMatrix(1, 9), e.textMatrix(2, 7), e.textMatrix(3, 5),
                                  e.textMatrix(3, 6), e.textMatrix(3, 7), e.textMatrix(3, 9)};
    EXPECT_EQ(estateCells, QStringList({"20.02", "10.01", "10.01", "10.01", "20.02", "30.03", "20.02"}));
}
