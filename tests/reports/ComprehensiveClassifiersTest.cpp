/*
 * Checks how the dates of a receivable line decide which report columns it feeds, and how the
 * column sums are then rated, rounded and put into a grid. The first test runs a table of date
 * combinations through every entry of Classifiers(). The later ones fill a ComprehensiveRows with
 * lines or bare amounts, call rateTouched() once the sums are complete, and read the result
 * through text() or FillComprehensiveGrid(). Raw amounts count ten-thousandths, so 1250 is 0.125.
 */
#include "reports/comprehensive/Classifiers.h"
#include "reports/comprehensive/ComprehensiveRows.h"

#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <map>

using namespace reports::comprehensive;

namespace {

// One line seen from one report month. A column takes the whole amount, its negative or nothing,
// so a factor is enough to describe the outcome.
struct ClassifierCase {
    const char* what;
    const char* month;
    LineProfile line;                        // months only; amount set below
    std::map<QString, int> expected;         // classifier → +1 or −1; every other gives 0
};

// The months come in the order charged, paid, refunded, settled, adjusted, back-dated. An empty
// text is a date that isn't set, so a case can stop at the last month it needs: L("202403", "",
// "", "", "", "202406") is charged in March and back-dated in June.
LineProfile L(const char* c, const char* sk = "", const char* tk = "", const char* jz = "", const char* tz = "",
              const char* bd = "")
{
    LineProfile p;
    p.chargeMonth = StatsMonth::fromText(c);
    p.paid = StatsMonth::fromText(sk);
    p.refunded = StatsMonth::fromText(tk);
    p.settled = StatsMonth::fromText(jz);
    p.adjusted = StatsMonth::fromText(tz);
    p.backDated = StatsMonth::fromText(bd);
    return p;
}

} // namespace

// Each case is held against all classifiers, so a line that leaks into an extra column fails just
// like one that misses its own.
TEST(ComprehensiveClassifiers, EachCaseFeedsExactlyItsColumns)
{
    // Several lines appear under neighbouring report months, because the column depends on that
    // month as much as on the dates. The line charged for 202408 and paid in 202406 feeds 预收 and
    // 预收余额 in June, only the balance of these two in July, and 预收转入 in August, when it also
    // becomes receivable.
    const std::vector<ClassifierCase> cases{
        {"this month, no dates", "202406", L("202406"), {{"当月应收", 1}, {"当年累计应收", 1}}},
        {"this month paid in the month", "202406", L("202406", "202406"),
         {{"当月应收", 1}, {"当年累计应收", 1}, {"收当月", 1}, {"当年累计数", 1}, {"账面累计实收", 1}}},
        {"this month prepaid the month before", "202406", L("202406", "202405"),
         {{"当月应收", 1}, {"当年累计应收", 1}, {"预收转入", 1}, {"当年累计数", 1}, {"账面累计实收", 1}}},
        {"prepaid at K06", "202406", L("202408", "202406"), {{"预收", 1}, {"预收余额", 1}, {"账面累计实收", 1}}},
        {"prepaid at K07", "202407", L("202408", "202406"), {{"预收余额", 1}, {"账面累计实收", 1}}},
        {"prepaid at K08", "202408", L("202408", "202406"),
         {{"当月应收", 1}, {"当年累计应收", 1}, {"预收转入", 1}, {"当年累计数", 1}, {"账面累计实收", 1}}},
        {"back-dated in the month", "202406", L("202403", "", "", "", "", "202406"),
         {{"当月调整", 1}, {"当年累计应收", 1}}},
        {"back-dated after the month", "202405", L("202403", "", "", "", "", "202406"), {}},
        {"settled before the charge month, adjusted in the month", "202406", L("202403", "", "", "202402", "202406"),
         {{"当月调整", -1}}},
        {"settled before, adjusted after the month", "202405", L("202403", "", "", "202402", "202406"),
         {{"当年累计应收", 1}}},
        {"settled after the charge month", "202406", L("202403", "", "", "202405", "202406"), {{"当年累计应收", 1}}},
        {"back-dated and cancelled in the month", "202406", L("202403", "", "", "202403", "202406", "202406"), {}},
        {"adjusted without settlement date", "202406", L("202403", "", "", "", "202406"), {}},
        {"year before last, unpaid", "202406", L("202212"), {{"前年旧欠应收", 1}}},
        {"year before last, paid in the month", "202406", L("202212", "202406"),
         {{"前年旧欠应收", 1}, {"收前年旧欠", 1}, {"前年旧欠累计", 1}, {"账面累计实收", 1}}},
        {"year before last, paid long ago", "202406", L("202212", "202311"), {}},
        {"older, paid in the month", "202406", L("202112", "202406"),
         {{"前年前旧欠应收", 1}, {"收前年前旧欠", 1}, {"前年前旧欠累计", 1}, {"账面累计实收", 1}}},
        {"last year, paid in the month", "202406", L("202305", "202406"),
         {{"去年旧欠应收", 1}, {"收去年旧欠", 1}, {"去年旧欠累计", 1}, {"账面累计实收", 1}}},
        {"refunded in the month, paid before", "202406", L("202404", "202404", "202406"),
         {{"当年累计应收", 1}, {"收当年", -1}}},
        {"paid and refunded in the month", "202406", L("202404", "202406", "202406"), {{"当年累计应收", 1}}},
        {"old line refunded this year", "202406", L("202310", "202310", "202403"),
         {{"旧欠退款累计", 1}, {"账面累计实收", -1}}},
        {"settled prepayment", "202406", L("202408", "202405", "", "202406", "202406"),
         {{"溢收累计", 1}, {"账面累计实收", 1}}},
        {"settled prepayment before the settlement", "202405", L("202408", "202405", "", "202406", "202406"),
         {{"预收", 1}, {"预收余额", 1}, {"账面累计实收", 1}}},
        // The month's refund of a prepayment leaves the month's collections, as every refund does.
        {"settled prepayment refunded", "202406", L("202408", "202405", "202406", "202406", "202406"), {{"预收", -1}}},
        {"M = K01, line of K01 paid in K01", "202401", L("202401", "202401"),
         {{"当月应收", 1}, {"当年累计应收", 1}, {"收当月", 1}, {"当年累计数", 1}, {"账面累计实收", 1}}},
        {"M = K01, last year's December", "202401", L("202312"), {{"去年旧欠应收", 1}}},
        {"M = K01, a line of K01 back-dated in K01", "202401", L("202401", "", "", "", "", "202401"),
         {{"当月应收", 1}, {"当年累计应收", 1}}},
    };
    for (const ClassifierCase& c : cases) {
        const StatsMonth m(c.month);
        LineProfile line = c.line;
        // The amount must not be zero, or a column that wrongly takes or drops the line would
        // still compare equal.
        line.amount = Money::fromRaw(1234567);
        // The tax classifiers count where the receipts they split count.
        const std::map<QString, QString> taxOf{
            {"当月税额", "收当月"}, {"当年累计税额", "当年累计数"}, {"账面累计实收税额", "账面累计实收"}};
        for (const Classifier& k : Classifiers()) {
            const QString name = QString::fromUtf8(k.name);
            // A tax column borrows the factor of its receipt column, so a case with 收当月 at 1
            // expects the full amount under 当月税额 too, without listing it.
            const QString counted = taxOf.count(name) ? taxOf.at(name) : name;
            const int sign = c.expected.count(counted) ? c.expected.at(counted) : 0;
            EXPECT_EQ(Classify(k, line, m), line.amount * sign) << c.what << ": " << name.toStdString();
        }
    }
}

TEST(ComprehensiveClassifiers, MonthTexts)
{
    // Months are whole numbers of the form yyyymm: they sort by plain comparison, and one year
    // back is 100 less.
    const StatsMonth m("202501");
    EXPECT_EQ(m.Y01, 202501);
    EXPECT_EQ(m.P1, 202401);
    EXPECT_EQ(m.P2, 202301);
    EXPECT_EQ(StatsMonth::monthOf("2024-06-30 10:00:00"), 202406);
    // The 0 for a missing date sorts before every real month, so a bare "earlier than" comparison
    // would take it for a very old date.
    EXPECT_EQ(StatsMonth::monthOf(""), 0);
}

TEST(ComprehensiveRates, FromExactSums)
{
    struct Case {
        qint64 c2, c7, c12;
        const char* rate17;
    };
    // Rates are taken from the raw sums, not from the texts shown. In the last case 0.125 and
    // 0.0625 would show as 0.13 and 0.06, whose ratio is 46.15%, while the raw 625 / 1250 gives
    // 50.00%.
    const Case cases[]{
        {0, 100, 0, "—"},                 // a zero base, whatever was collected
        {30000, 10000, 0, "33.33%"},      // 1/3
        {30000, 20000, 0, "66.67%"},      // rounded half away from zero
        {-20000, 10000, 0, "-50.00%"},    // a negative base is rated
        {1250, 625, 0, "50.00%"},
    };
    for (const Case& c : cases) {
        ComprehensiveRows rows;
        const int r = rows.rowFor("k", "k");
        rows.add(r, 2, Money::fromRaw(c.c2));
        rows.add(r, 7, Money::fromRaw(c.c7));
        rows.add(r, 12, Money::fromRaw(c.c12));
        // The rates are worked out from the sums held at this moment, so all amounts have to be
        // added before.
        rows.rateTouched();
        EXPECT_EQ(rows.text(r, 17), c.rate17) << c.c2;
        EXPECT_EQ(rows.text(r, 18), "—");
        // Nothing was added to columns 21 and 23, yet they read as a zero amount here, not as a
        // dash like the rate in column 18.
        EXPECT_EQ(rows.text(r, 21), "0.00");
        EXPECT_EQ(rows.text(r, 23), "0.00");
    }
}

TEST(ComprehensiveRows, ExactSumsRoundOnceWhenShown)
{
    ComprehensiveRows rows;
    LineProfile line = L("202406");
    // No row is listed beforehand, so the first line with this key opens row 0 and the second adds
    // to it.
    line.key = "1";
    line.amount = Money::fromRaw(1250);   // 0.125
    rows.addLine(line, StatsMonth("202406"));
    EXPECT_EQ(rows.text(0, 2), "0.13");
    // Summing the rounded texts would give 0.13 + 0.13 = 0.26; the exact sum is 0.25.
    rows.addLine(line, StatsMonth("202406"));
    EXPECT_EQ(rows.text(0, 2), "0.25");
    EXPECT_EQ(rows.text(0, 6), "0.25");    // [4] + [5]
    EXPECT_EQ(rows.text(0, 27), "0.25");   // [2] − [7] − [12]
    EXPECT_EQ(rows.text(0, 5), "0.00");    // fed by zero amounts, no longer empty
}

TEST(ComprehensiveRows, GridGetsRowsKeysAndTheTotalOnce)
{
    ComprehensiveRows rows;
    // Listing the rows first fixes their order: "7" stays above "9" although the lines of "9"
    // arrive first.
    rows.addListedRow("7", "一号");
    rows.addListedRow("9", "二号");
    LineProfile line = L("202406", "202406");
    line.amount = Money::fromRaw(1250);
    for (const char* key : {"9", "9", "7"}) {
        line.key = key;
        rows.addLine(line, StatsMonth("202406"));
    }
    rows.rateTouched();
    FlexGrid grid;
    grid.setCols(29);
    // The three fixed rows are the heading, so data starts at row 3; two listed rows and the total
    // make the six rows expected below.
    grid.setRows(3);
    grid.setFixedRows(3);
    FillComprehensiveGrid(grid, rows, [](const QString& t) { return 100.0 * t.size(); }, 90);
    ASSERT_EQ(grid.rows(), 6);
    EXPECT_EQ(grid.textMatrix(3, 0), "1");
    EXPECT_EQ(grid.textMatrix(4, 1), "二号");
    EXPECT_EQ(grid.textMatrix(4, 28), "9");
    EXPECT_EQ(grid.textMatrix(4, 7), "0.25");
    EXPECT_EQ(grid.textMatrix(5, 1), "合计");
    EXPECT_EQ(grid.textMatrix(5, 7), "0.38");   // the exact 0.375, rounded once
    EXPECT_EQ(grid.textMatrix(5, 17), "100.00%");
    // The total belongs to no single key, so its cell in the key column stays empty.
    EXPECT_EQ(grid.textMatrix(5, 28), "");
}
