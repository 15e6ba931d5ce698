// The collection analysis: the buckets against the end month, whole payment days, payers with a
// non-zero sum, the receipt condition, leases, sums against a hand-written GROUP BY, and the chart.
#include "SummariesFixture.h"

#include "reports/summaries/CollectionAnalysis.h"

using namespace reports;

// Covers the collection analysis in three steps: sorting a month into a bucket, turning four
// bucket sums into chart bars, and reading payments from the database into rows. The first two
// tests call pure functions with literal values. The fixture tests post payments with wyzj, run
// CollectionAnalysisRows on a selection taken from may(), and compare the rows as text through
// described(). Later steps in a test build on the payments posted before them, so their order
// matters.
TEST(CollectionAnalysisBucketTest, MonthsFallIntoTheirBuckets)
{
    // Only the end date's year and month decide: 202412 is still current for an end of 2024-12-01.
    // A month after the end month but in its year is the rest of the year, and text that is no
    // six-digit month gives -1.
    const struct { const char* month; QDate end; int bucket; } cases[] = {
        {"202405", {2024, 5, 20}, kCurrentYear},  {"202406", {2024, 5, 20}, kRestOfYear},
        {"202412", {2024, 5, 20}, kRestOfYear},   {"202412", {2024, 12, 1}, kCurrentYear},
        {"202501", {2024, 12, 1}, kLaterYears},   {"202312", {2024, 5, 20}, kEarlierYears},
        {"202401", {2024, 1, 31}, kCurrentYear},  {"2024", {2024, 1, 31}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(AnalysisBucketOf(c.month, c.end), c.bucket) << c.month;
}

TEST(CollectionAnalysisChartTest, BarsAndShares)
{
    const auto bars = AnalysisChart({Money::fromInteger(25), Money::fromInteger(75), Money(), Money::fromInteger(0)});
    // The heights fit share times 1830, rounded half up: 25 of 100 gives 457.5, so 458, and 75
    // gives 1372.5, so 1373.
    EXPECT_EQ(bars[0].height, 458);
    // Tops count downwards and the baseline is 2250, so a taller bar has a smaller top, here 1792.
    EXPECT_EQ(bars[0].top, 2250 - 458);
    EXPECT_EQ(bars[0].label, "25.00%");
    EXPECT_EQ(bars[1].height, 1373);
    EXPECT_EQ(bars[2].label, "0.00%");
    const auto negative = AnalysisChart({Money::fromInteger(-10), Money::fromInteger(110), Money(), Money()});
    EXPECT_EQ(negative[0].height, 30) << "a negative bucket draws a flat bar";
    EXPECT_EQ(negative[0].top, 2250);
    EXPECT_EQ(negative[0].label, "-10.00%");
    // A share above 100% is not capped: 110 of 100 gives 2013.
    EXPECT_EQ(negative[1].height, 2013);
    // The sums cancel to zero, so there is no total to take a share of. The bars go flat and the
    // empty label tells the screen to leave its caption alone.
    for (const auto& bar : AnalysisChart({Money::fromInteger(-5), Money::fromInteger(5), Money(), Money()})) {
        EXPECT_EQ(bar.height, 30);
        EXPECT_EQ(bar.top, 2250);
        EXPECT_EQ(bar.label, "") << "labels keep their captions";
    }
}

class CollectionAnalysisTest : public SummariesFixture {
protected:
    // Returned by value, so a test can alter its copy without touching the next call. Item 03 is
    // left out on purpose, for payments that must not count.
    AnalysisSelection may()
    {
        AnalysisSelection s;
        s.buildingIds = {building};
        s.itemCodes = {"01", "02"};
        s.from = QDate(2024, 5, 1);
        s.to = QDate(2024, 5, 31);
        s.receiptOnly = false;
        return s;
    }
    // One string a row: the address, then the buckets from earlier years to later years at two
    // decimals.
    static QStringList described(const std::vector<AnalysisRow>& rows)
    {
        QStringList out;
        for (const auto& r : rows) {
            QStringList cells{r.address};
            for (const Money& m : r.buckets) cells << m.format(2);
            out << cells.join(' ');
        }
        return out;
    }
};

TEST_F(CollectionAnalysisTest, BucketsDaysPayersAndReceipts)
{
    // Lies on the first second of the range, and 1.005 shows as 1.01.
    wyzj({.household = household, .month = "202312", .amount = "1.005", .paidAt = "2024-05-01 00:00:00", .invoice = "F1"});
    wyzj({.household = household, .month = "202405", .amount = "2", .paidAt = "2024-05-31 23:59:59", .invoice = "F2"});
    // The one payment of this household in range without an invoice, so receiptOnly turns its 3.00
    // into 0.00.
    wyzj({.household = household, .month = "202412", .amount = "3", .paidAt = "2024-05-10"});
    wyzj({.household = household, .item = "02", .month = "202501", .amount = "4", .paidAt = "2024-05-10", .invoice = "F3"});
    wyzj({.household = household, .month = "202406", .amount = "9", .paidAt = "2024-06-01", .invoice = "F4"});   // after the end day
    wyzj({.household = household, .month = "202406", .amount = "9", .paidAt = "2024-04-30", .invoice = "F5"});   // before the start
    wyzj({.household = neighbour, .month = "202405", .amount = "5", .paidAt = "2024-05-02", .invoice = "F6"});
    wyzj({.household = neighbour, .month = "202405", .amount = "-5", .paidAt = "2024-05-03", .invoice = "F7"});   // sums to zero
    wyzj({.household = household, .item = "03", .month = "202405", .amount = "7", .paidAt = "2024-05-03", .invoice = "F8"});
    EXPECT_EQ(described(CollectionAnalysisRows(db(), may())), QStringList({"阳光路1号101[王芳] 1.01 2.00 3.00 4.00"}));
    auto receipts = may();
    receipts.receiptOnly = true;
    EXPECT_EQ(described(CollectionAnalysisRows(db(), receipts)), QStringList({"阳光路1号101[王芳] 1.01 2.00 0.00 4.00"}));
    // The neighbour's 5 and -5 still cancel, but the payer's sum is now 6, which brings the row
    // back.
    wyzj({.household = neighbour, .month = "202301", .amount = "6", .paidAt = "2024-05-03"});
    EXPECT_EQ(described(CollectionAnalysisRows(db(), may()))[1], "阳光路1号102[李雷] 6.00 0.00 0.00 0.00")
        << "a one-bucket payer";
    auto empty = may();
    empty.itemCodes = {"03"};
    empty.from = empty.to = QDate(2020, 1, 1);
    EXPECT_TRUE(CollectionAnalysisRows(db(), empty).empty());

    // Against a hand-written GROUP BY of the payment days.
    const auto rows = CollectionAnalysisRows(db(), may());
    Money total;
    for (const auto& r : rows)
        for (const Money& m : r.buckets) total += m;
    const QVariant expected = db().scalar("SELECT SUM(w.ZJ_JE) FROM WYZJ w JOIN 业主表 o ON o.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID "
                                   "WHERE s.L_ID = ? AND w.ZJ_LX IN ('01','02') AND substr(w.ZJ_SKRQ,1,10) BETWEEN '2024-05-01' AND '2024-05-31'",
                                   {building});
    // Four decimals expose early rounding: 1.005 + 2 + 3 + 4 + 6 is 16.0050, while a bucket
    // already rounded to 1.01 would give 16.0100.
    EXPECT_EQ(total.format(4), Money::fromVariant(expected)->format(4));
}

TEST_F(CollectionAnalysisTest, LeasesGiveARowEach)
{
    exec("UPDATE 室表 SET 字 = '室' WHERE S_ID = ?", {room101});
    exec("INSERT INTO 租赁户表 (租赁ID, ZH_ID, 户主名称) VALUES (501, ?, '甲'), (502, ?, '乙')", {household, household});
    wyzj({.household = household, .month = "202405", .amount = "2", .paidAt = "2024-05-02", .lease = 501});
    wyzj({.household = household, .month = "202406", .amount = "3", .paidAt = "2024-05-02", .lease = 502});
    // Counts towards neither lease row, but without lease mode it joins the 3 of lease 502 to make
    // 7.00.
    wyzj({.household = household, .month = "202406", .amount = "4", .paidAt = "2024-05-02"});   // no lease
    auto s = may();
    s.leaseMode = true;
    EXPECT_EQ(described(CollectionAnalysisRows(db(), s)),
              QStringList({"阳光路1号101室[王芳] 0.00 2.00 0.00 0.00", "阳光路1号101室[王芳] 0.00 0.00 3.00 0.00"}));
    EXPECT_EQ(described(CollectionAnalysisRows(db(), may())), QStringList({"阳光路1号101室[王芳] 0.00 2.00 7.00 0.00"}));
}
