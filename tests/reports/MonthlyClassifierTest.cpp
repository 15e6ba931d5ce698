// The monthly report's classification of one receivable line for one month row, as one table of
// the cases both tabs' rules name; and the charge-month and date-month readings it relies on.
#include "reports/monthly/MonthlyClassifier.h"
#include "platform/FlexGrid.h"
#include "reports/monthly/MonthlyGrid.h"

#include <gtest/gtest.h>
#include <map>

using namespace reports::monthly;

namespace {

// Turns a case's date text into the optional month the classifier takes; an empty text becomes
// nullopt, meaning that the event never happened.
std::optional<int> month(const char* date) { return DateMonth(QString::fromUtf8(date)); }

// One receivable line with its dates as text, the month row it is classified for, and the amounts
// wanted there. The same line may appear in several cases with different rows, as its columns
// change from month to month.
struct ClassifyCase {
    const char* name;
    const char* charge;
    const char *paid, *settled, *adjusted, *refunded, *backDated;
    int row;
    std::map<int, qint64> expected;   // column → whole units; every other column 0
};

} // namespace

TEST(MonthlyClassifierTest, EachCaseLandsInItsColumnsOnly)
{
    // In the case names Y is 2024, the year of the row, so "(Y-1)06" is 202306. A charge for
    // 202404 paid on 2024-03-10 is prepaid in row 202403, then due and taken from prepayment in
    // row 202404. Charge month 202313 falls between 202312 and 202401 and so belongs to no year
    // group, while "abc" reads as month 0 and lands in the earlier years.
    const ClassifyCase cases[] = {
        {"Y04 paid in Y03, in Y03", "202404", "2024-03-10", "", "", "", "", 202403, {{kColPrepaid, 100}, {kColPrepaidBalance, 100}}},
        {"Y04 paid in Y03, in Y04", "202404", "2024-03-10", "", "", "", "", 202404, {{kColDue, 100}, {kColPrepaidIn, 100}}},
        {"Y03 paid in Y03", "202403", "2024-03-31", "", "", "", "", 202403, {{kColDue, 100}, {kColPaidMonth, 100}}},
        {"(Y-2)11 unpaid in Y02", "202211", "", "", "", "", "", 202402, {{kColEarlier, 100}}},
        {"(Y-2)11 unpaid in Y03", "202211", "", "", "", "", "", 202403, {{kColEarlier, 100}}},
        {"(Y-2)11 paid in Y03", "202211", "2024-03-02", "", "", "", "", 202403, {{kColEarlier, 100}, {kColPaidEarlier, 100}}},
        {"(Y-2)11 paid in Y03, in Y04", "202211", "2024-03-02", "", "", "", "", 202404, {}},
        {"(Y-1)12 unpaid in January", "202312", "", "", "", "", "", 202401, {{kColLastYear, 100}}},
        {"(Y-1)06 paid in Y02", "202306", "2024-02-01", "", "", "", "", 202402, {{kColLastYear, 100}, {kColPaidLastYear, 100}}},
        {"Y01 paid in Y02", "202401", "2024-02-01", "", "", "", "", 202402, {{kColThisYear, 100}, {kColPaidThisYear, 100}}},
        {"earlier years settled, adjusted in M", "202211", "", "2022-11-20", "2024-03-05", "", "", 202403, {{kColEarlier, 100}}},
        {"last year settled, adjusted in M", "202311", "", "2023-11-30", "2024-03-05", "", "", 202403, {}},
        {"this year settled, adjusted in M", "202402", "", "2024-02-10", "2024-03-05", "", "", 202403, {}},
        {"settled without adjustment", "202211", "", "2022-11-20", "", "", "", 202403, {}},
        {"settled after its month, no adjustment, its own month", "202403", "", "2024-05-01", "", "", "", 202403, {{kColDue, 100}}},
        {"last year paid and adjusted in M", "202311", "2024-03-01", "2023-11-30", "2024-03-15", "", "", 202403,
         {{kColPaidLastYear, 100}, {kColSurplus, 100}, {kColSettlement, -100}}},
        {"adjustment never paid", "202311", "", "2023-11-30", "2024-03-15", "", "", 202403, {}},
        {"later, case a", "202406", "2024-03-01", "2024-08-01", "2024-09-01", "", "", 202403, {{kColPrepaid, 100}, {kColPrepaidBalance, 100}}},
        {"later, case a refunded", "202406", "2024-03-01", "2024-08-01", "2024-09-01", "2024-03-20", "", 202403, {{kColRefund, 100}}},
        {"later, case b refunded earlier", "202406", "2024-02-01", "2024-06-01", "2024-05-01", "2024-03-20", "", 202403,
         {{kColPrepaidBalance, 100}, {kColRefund, 100}}},
        {"later, case b paid in M", "202406", "2024-03-01", "2024-06-01", "2024-05-01", "2024-02-20", "", 202403,
         {{kColPrepaid, 100}, {kColPrepaidBalance, 100}}},
        {"later, case c", "202406", "2024-02-01", "2024-05-01", "2024-03-01", "", "", 202403, {{kColSurplus, 100}}},
        {"later, case d refunded", "202406", "2024-02-01", "", "", "2024-03-20", "", 202403, {{kColRefund, 100}}},
        {"later, unpaid", "202406", "", "", "", "", "", 202403, {}},
        {"back-dated in M", "202401", "", "", "", "", "2024-03-09", 202403, {{kColThisYear, 100}, {kColBackDated, 100}}},
        {"back-dated later", "202401", "", "", "", "", "2024-03-09", 202402, {}},
        {"back-dated in its own month", "202403", "", "", "", "", "2024-03-09", 202403, {{kColDue, 100}}},
        {"(Y-1)13 counts nowhere", "202313", "2024-03-01", "", "", "2024-03-05", "", 202403, {}},
        {"a text month is earlier years", "abc", "", "", "", "", "", 202403, {{kColEarlier, 100}}},
    };
    // Each case starts from a fresh line, so no date carries over from the case before.
    for (const ClassifyCase& c : cases) {
        MonthlyLine l;
        l.chargeMonth = ChargeMonthNumber(QString::fromUtf8(c.charge));
        l.paid = month(c.paid);
        l.settled = month(c.settled);
        l.adjusted = month(c.adjusted);
        l.refunded = month(c.refunded);
        l.backDated = month(c.backDated);
        // The amount is fixed at 100 whole units, which lets the table write a full amount as 100
        // and a reversed one as -100.
        l.amount = Money::fromInteger(100);
        const MonthAmounts a = ClassifyMonthlyLine(l, c.row);
        // Checks all columns and not just the listed ones: a line that also landed in an
        // unexpected column would fail here, which is what the empty maps rely on.
        for (int col = 0; col < kMonthlyColumns; ++col) {
            const auto it = c.expected.find(col);
            EXPECT_EQ(a[col], Money::fromInteger(it == c.expected.end() ? 0 : it->second)) << c.name << ", column " << col;
        }
    }
}

TEST(MonthlyClassifierTest, MonthReadings)
{
    EXPECT_EQ(ChargeMonthNumber("202403"), 202403);
    // Reading stops at the first character that is not a digit, so "2024x" gives 2024, and a text
    // without leading digits gives 0 rather than an error.
    EXPECT_EQ(ChargeMonthNumber("2024x"), 2024);
    EXPECT_EQ(ChargeMonthNumber("abc"), 0);
    // The time of day after the date has no effect on the month.
    EXPECT_EQ(DateMonth("2024-03-31 10:00:00"), 202403);
    EXPECT_EQ(DateMonth(""), std::nullopt);
}

TEST(MonthlyClassifierTest, PeriodsAndRates)
{
    // Both ends of the period belong to it, and the months step from 202412 to 202501 instead of
    // counting up to 202413. The closing month is the one after the last and is subject to the
    // same step.
    EXPECT_EQ(MonthsOf(202411, 202502).months, (std::vector<int>{202411, 202412, 202501, 202502}));
    EXPECT_EQ(MonthsOf(202411, 202502).closingMonth, 202503);
    EXPECT_EQ(MonthsOf(202412, 202412).months, (std::vector<int>{202412}));
    EXPECT_EQ(MonthsOf(202412, 202412).closingMonth, 202501);
    // Dereferences the parse result directly, so the texts passed here must be valid amounts.
    const auto m = [](const char* t) { return *Money::parse(QString::fromUtf8(t)); };
    // With the two middle amounts at zero the rate is the first amount over the last, in percent
    // with two decimals: 1 / 3 gives 33.33.
    EXPECT_EQ(CollectionRateText(m("1"), m("0"), m("0"), m("3")), "33.33");
    EXPECT_EQ(CollectionRateText(m("2"), m("0"), m("0"), m("3")), "66.67");
    EXPECT_EQ(CollectionRateText(m("0.01"), m("0"), m("0"), m("16")), "0.06") << "0.0625 half away from zero";
    // A negative receipt keeps its sign and mirrors the positive case above.
    EXPECT_EQ(CollectionRateText(m("-0.01"), m("0"), m("0"), m("16")), "-0.06");
    // With nothing due there is no rate, and the text is empty instead of a division by zero.
    EXPECT_EQ(CollectionRateText(m("5"), m("0"), m("0"), m("0")), "");
}

TEST(MonthlyGridTest, ColumnsGrowToEveryRowAndTheClosingRow)
{
    FlexGrid grid;
    grid.setCols(kMonthlyColumns);
    const MonthlyPeriod period = MonthsOf(202403, 202404);
    // One pair for each of the two months: the opening balance and what was received against it.
    // March opens with 50 and receives 5, so April opens with 45.
    const std::vector<OpeningCells> opening = {{Money::fromInteger(50), Money::fromInteger(5)}, {Money::fromInteger(45), Money()}};
    MonthlyLine due;   // March, paid in March
    due.chargeMonth = 202403;
    due.paid = 202403;
    due.amount = Money::fromInteger(100);
    // The copy keeps the March payment and the amount of 100; just the charge month and the refund
    // are changed below.
    MonthlyLine later = due;   // April, paid in March and refunded in April
    later.chargeMonth = 202404;
    later.refunded = 202404;
    // Every character measures 100, so the expected widths can be worked out by hand as characters
    // times 100 plus a margin of 100.
    const TextMeasure perChar = [](const QString& t) { return 100.0 * t.size(); };
    LayOutMonthRows(grid, period, opening);
    // Starts the columns far too narrow, so that a width found later must come from the fill.
    for (int c = 0; c < kMonthlyColumns; ++c) grid.setColWidth(c, 10);
    // Wider than any content of this column, to show that filling grows a column but does not
    // shrink it.
    grid.setColWidth(kColLastYear, 9000);
    FillMonthRows(grid, {due, later}, perChar);
    EXPECT_EQ(grid.colWidth(kColLastYear), 9000) << "never narrowed";
    // "202403" has six characters and gives 700, while the closing label has five and would give
    // 600; the widest row decides.
    EXPECT_EQ(grid.colWidth(kColMonth), 100 * 6 + 100) << "a month is wider than 结余/合计";
    EXPECT_EQ(grid.colWidth(kColRate), 100 * 5 + 100) << "the rate shows in month rows only";
    QStringList closing;
    for (int c = 0; c < kMonthlyColumns; ++c) closing << grid.textMatrix(3, c);
    // March owes 50 from earlier and 100 for the month, and receives 5 and 100: 105 / 150 is 70.00
    // percent.
    EXPECT_EQ(grid.textMatrix(1, kColRate), "70.00");
    // April owes 45 from earlier and 100 for the month, and 100 is covered by the March
    // prepayment: 100 / 145 is 68.97 percent.
    EXPECT_EQ(grid.textMatrix(2, kColRate), "68.97");
    // The closing row mixes two kinds of figure. Balances carried forward show the state after the
    // last month, such as 45.00 still owed, while flows are summed over the months: due is 100 +
    // 100 = 200.00 and receipts are 5 + 100 + 100 = 205.00. The rate cell stays empty.
    EXPECT_EQ(closing, QStringList({"3", "结余/合计", "45.00", "0.00", "0.00", "200.00", "45.00", "5.00", "0.00", "0.00",
                                    "100.00", "100.00", "205.00", "100.00", "45.00", "0.00", "", "0.00", "100.00", "0.00",
                                    "0.00"}));
}
