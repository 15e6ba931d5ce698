/*
 * Checks the arithmetic that spreads one receipt over a list of receivables, with no database or
 * window involved. Small builders turn literals into listed rows; SelectedCorrections makes
 * correction rows of them, which the correction and tax functions then change in place, while
 * MatchReceipt goes the whole way from list to result. The tests compare exact differences, taxes
 * and incomes, and also check that the parts add up to the receipt again, since a lost cent would
 * show only there. Refusals are checked as enum values and, for three of them, by the text the
 * user reads.
 */
#include "collection/majorowner/AmountMatching.h"

#include <gtest/gtest.h>

using namespace amount_matching;

namespace {

Money moMoney(const char* text) { return Money::parse(QString::fromUtf8(text)).value(); }
Decimal moDec(const char* text) { return Decimal::parse(QString::fromUtf8(text)).value(); }

// Ids count up from 101 through the whole test process, so no two rows share one and a row's id
// depends on which tests ran before. Household and item code are the same for all rows; tests tell
// rows apart by month, amount, tick and parking key.
ListedRow moRow(const char* month, const char* amount, bool selected = true, const QString& parking = {})
{
    static qint64 nextId = 100;
    ListedRow r;
    r.selected = selected;
    r.month = QString::fromUtf8(month);
    r.amount = moMoney(amount);
    r.parkingKey = parking;
    r.householdId = 7;
    r.itemCode = QStringLiteral("01");
    r.receivableId = ++nextId;
    return r;
}

std::vector<ListedRow> moRowsOf(int count, const char* amount)
{
    std::vector<ListedRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back(moRow("202401", amount));
    return rows;
}

QStringList moDifferences(const std::vector<CorrectionRow>& rows)
{
    QStringList out;
    // Four places, because a correction may hold more than cents: -3.3399 would look like -3.34 at
    // two.
    for (const CorrectionRow& r : rows) out << r.difference.format(4);
    return out;
}

Money moCorrectedSum(const std::vector<CorrectionRow>& rows)
{
    Money sum;
    // Fits corrections, where the difference is a signed addition to the row. On a split row the
    // difference is the unpaid remainder, so this sum would give back the uncut amount.
    for (const CorrectionRow& r : rows) sum += r.amount + r.difference;
    return sum;
}

} // namespace

TEST(MajorOwnerMatching, ProportionalCorrectionAddsUpToTheReceiptExactly)
{
    // Rounding to the cent leaves a rest that one row must take. For 4 x 10 to 10.01 the gap is
    // -29.99, a share is -7.4975 and rounds to -7.50; four of them make -30.00, so row 1 gets the
    // cent back and shows -7.49. For 7 x 10 to 71 a share is 0.14, together 0.98, and row 2 takes
    // the missing 0.02 as 0.16.
    struct Case {
        int count;
        const char* amount;
        const char* receipt;
        QStringList differences;
    } cases[] = {
        // Each to the cent, row 0 takes the rest: 200.01 brought back to 200.00.
        {3, "100", "200", {"-33.3400", "-33.3300", "-33.3300"}},
        // The total is the exact sum (99.9999), not the label: 90.0000, not 89.9999.
        {3, "33.3333", "90", {"-3.3399", "-3.3300", "-3.3300"}},
        // Four to six rows put the rest on row 1.
        {4, "100", "350", {"-12.5000", "-12.5000", "-12.5000", "-12.5000"}},
        {5, "30", "100", {"-10.0000", "-10.0000", "-10.0000", "-10.0000", "-10.0000"}},
        {4, "10", "10.01", {"-7.5000", "-7.4900", "-7.5000", "-7.5000"}},
        {7, "10", "71", {"0.1400", "0.1400", "0.1600", "0.1400", "0.1400", "0.1400", "0.1400"}},
        // Equal amounts make no correction.
        {2, "50", "100", {"0.0000", "0.0000"}},
    };
    for (const Case& c : cases) {
        std::vector<CorrectionRow> rows = SelectedCorrections(moRowsOf(c.count, c.amount));
        // The function fills in the differences of the rows passed to it, so they can be read only
        // after it returns None. ASSERT leaves the test at the first refused case.
        ASSERT_EQ(平均修正(rows, moMoney(c.receipt)), MatchRefusal::None);
        EXPECT_EQ(moDifferences(rows), c.differences) << c.count << " x " << c.amount << " to " << c.receipt;
        EXPECT_EQ(moCorrectedSum(rows), moMoney(c.receipt)) << c.count << " x " << c.amount;
    }
}

TEST(MajorOwnerMatching, ProportionalCorrectionOfAZeroTotalOrNoRowIsRefused)
{
    // 50 and -50 cancel out, and a share of a zero total can't be worked out. This differs from
    // having no row at all, which gives NothingCollected below.
    std::vector<CorrectionRow> rows = SelectedCorrections({moRow("202401", "50"), moRow("202401", "-50")});
    EXPECT_EQ(平均修正(rows, moMoney("10")), MatchRefusal::ZeroSelectedTotal);
    EXPECT_EQ(RefusalMessage(MatchRefusal::ZeroSelectedTotal), QStringLiteral("勾选应收合计为0，不能按比例修正"));
    std::vector<CorrectionRow> none;
    EXPECT_EQ(平均修正(none, moMoney("10")), MatchRefusal::NothingCollected);
    // FollowList collects ticked rows only, so an unticked row whose amount equals the receipt
    // still counts as nothing to collect.
    const MatchResult unselected =
        MatchReceipt({moRow("202401", "50", false)}, MatchMode::FollowList, moMoney("50"), Money(), Decimal());
    EXPECT_EQ(unselected.refusal, MatchRefusal::NothingCollected);
    EXPECT_EQ(RefusalMessage(unselected.refusal), QStringLiteral("没有可收款的应收款"));
}

TEST(MajorOwnerMatching, LocalCorrectionLandsOnOneRow)
{
    // The row moves with the count as (count - 1) / 3 in whole numbers: 1 and 3 rows give 0, 4 and
    // 6 give 1, 7 gives 2. The same row takes the rest in the proportional correction.
    struct Case {
        int count;
        const char* receipt;
        int row;   // the row that takes the whole difference
    } cases[] = {{1, "80.5", 0}, {3, "250", 0}, {4, "380", 1}, {6, "500", 1}, {7, "650", 2}};
    for (const Case& c : cases) {
        std::vector<CorrectionRow> rows = SelectedCorrections(moRowsOf(c.count, "100"));
        ASSERT_EQ(局部调整(rows, moMoney(c.receipt)), MatchRefusal::None);
        // Compares two truths: the chosen row must have a difference and the others must have
        // none. Which amount it has follows from the sum below, such as -50 for 3 x 100 to 250.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(rows[size_t(i)].difference.isZero(), i != c.row) << c.count << " rows, row " << i;
        EXPECT_EQ(moCorrectedSum(rows), moMoney(c.receipt)) << c.count;
    }
}

TEST(MajorOwnerMatching, AutomaticMatchingPaysMonthByMonthAndSplitsTheCrossingRow)
{
    struct Expected {
        QStringList paid;        // each collected row: month and amount kept
        // An index into the collected rows, not into the list handed in; the unordered case
        // differs in the two.
        int splitRow;            // -1: none
        const char* remainder;   // of the split row
    };
    struct Case {
        const char* name;
        std::vector<ListedRow> list;
        const char* receipt;
        Expected expected;
    };
    // In the first case 170 pays January's 100 and February's first 50, leaving 20. The second 50
    // is cut to 20 paid and 30 open, and March isn't reached. In the unordered case 40, 10 and 60
    // use up 110 of 130, so March pays 20 and keeps 80. Rows of one month stay in list order.
    const Case cases[] = {
        {"170 over 100 / 50+50 / 100",
         {moRow("202401", "100"), moRow("202402", "50"), moRow("202402", "50"), moRow("202403", "100")},
         "170",
         {{"202401 100.0000", "202402 50.0000", "202402 20.0000"}, 2, "30.0000"}},
        {"exact month end", {moRow("202401", "100"), moRow("202402", "50"), moRow("202403", "100")}, "150",
         {{"202401 100.0000", "202402 50.0000"}, -1, ""}},
        // Reaching the receipt exactly mid-month splits the next row into 0.00 paid and its rest.
        {"exact mid-month", {moRow("202401", "100"), moRow("202402", "50"), moRow("202402", "50")}, "150",
         {{"202401 100.0000", "202402 50.0000", "202402 0.0000"}, 2, "50.0000"}},
        // Unselected rows are collected too; the earliest month first, whatever the list order.
        {"unselected and unordered",
         {moRow("202403", "100", false), moRow("202401", "40", false), moRow("202402", "60"), moRow("202401", "10")},
         "130",
         {{"202401 40.0000", "202401 10.0000", "202402 60.0000", "202403 20.0000"}, 3, "80.0000"}},
    };
    for (const Case& c : cases) {
        const MatchResult result = MatchReceipt(c.list, MatchMode::Automatic, moMoney(c.receipt), Money(), Decimal());
        ASSERT_TRUE(result.ok()) << c.name;
        QStringList paid;
        int split = -1;
        for (size_t i = 0; i < result.rows.size(); ++i) {
            paid << result.rows[i].month + ' ' + result.rows[i].amount.format(4);
            // The difference of a split row is what stays owed, as a positive amount; rows paid in
            // full must have none. At most one row is expected to be split, the one where the
            // money runs out.
            if (result.rows[i].split) {
                split = int(i);
                EXPECT_EQ(result.rows[i].difference.format(4), QString::fromUtf8(c.expected.remainder)) << c.name;
            } else {
                EXPECT_TRUE(result.rows[i].difference.isZero()) << c.name;
            }
        }
        EXPECT_EQ(paid, c.expected.paid) << c.name;
        EXPECT_EQ(split, c.expected.splitRow) << c.name;
    }
}

TEST(MajorOwnerMatching, AutomaticMatchingRefusesAListBelowTheReceipt)
{
    // The list holds 150.00, one cent less than the receipt. Nothing is collected in part: the
    // result comes back without rows.
    const MatchResult below =
        MatchReceipt({moRow("202401", "100"), moRow("202402", "50")}, MatchMode::Automatic, moMoney("150.01"), Money(), Decimal());
    EXPECT_EQ(below.refusal, MatchRefusal::ListBelowReceipt);
    EXPECT_TRUE(below.rows.empty());
    EXPECT_EQ(RefusalMessage(below.refusal), QStringLiteral("应收列表金额合计小于票据金额，\n可能列表条件中截止日期有误或\n"
                                                            "您还没有生成应收账。\n暂时无法继续处理"));
    // Zero is not below zero, so an empty list with a zero receipt is refused for having no rows
    // and not for its total.
    EXPECT_EQ(MatchReceipt({}, MatchMode::Automatic, Money(), Money(), Decimal()).refusal, MatchRefusal::NothingCollected);
}

TEST(MajorOwnerMatching, MonthGroupsAndTheirLookups)
{
    // The months are out of order and one comes twice, to show that groups stand in the order of
    // first appearance and hold the indexes of their rows in the list.
    const std::vector<ListedRow> list{moRow("202403", "10"), moRow("202401", "20"), moRow("202403", "5"), moRow("202402", "1")};
    std::vector<MonthGroup> groups = GroupByMonth(list);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].month, QStringLiteral("202403"));
    EXPECT_EQ(groups[0].monthTotal, moMoney("15"));
    EXPECT_EQ(groups[0].rowCount, 2);
    EXPECT_EQ(groups[0].rowList, (std::vector<int>{0, 2}));
    // The lookup gives the smallest month later than the one passed, so a walk through the months
    // feeds each answer back in. 202400 lies before them all and gives the first; after the last
    // month the answer is empty, which ends the walk.
    EXPECT_EQ(查找最小月份(groups, QStringLiteral("202401")), QStringLiteral("202402"));
    EXPECT_EQ(查找最小月份(groups, QStringLiteral("202400")), QStringLiteral("202401"));
    EXPECT_EQ(查找最小月份(groups, QStringLiteral("202403")), QString());
    EXPECT_EQ(查找分组月份(groups, QStringLiteral("202401")), 1);
    EXPECT_EQ(查找分组月份(groups, QStringLiteral("202409")), 3);   // a new month appends a blank group
    EXPECT_EQ(groups.size(), 4u);
    std::vector<AmountGroup> amounts;
    // This lookup also appends what it doesn't find: 5 becomes group 0, 7 becomes group 1, and the
    // second 5 finds group 0 again.
    EXPECT_EQ(查找分组金额(amounts, moMoney("5")), 0);
    EXPECT_EQ(查找分组金额(amounts, moMoney("7")), 1);
    EXPECT_EQ(查找分组金额(amounts, moMoney("5")), 0);
}

TEST(MajorOwnerMatching, TaxSharesPutTheResidueOnTheMiddleRow)
{
    // The middle is (count - 1) / 2 with halves rounded to the even number: 2 rows give 0.5 and
    // row 0, 4 give 1.5 and row 2, 6 give 2.5 and row 2, 8 give 3.5 and row 4. Plain whole-number
    // division would pick other rows for 4 and 8.
    struct Case {
        int count;
        int residueRow;
    } cases[] = {{2, 0}, {4, 2}, {6, 2}, {8, 4}, {3, 1}, {1, 0}};
    for (const Case& c : cases) {
        // Each 10.00 at 6 % holds 0.57; the receipt's tax is one cent more than their sum.
        std::vector<CorrectionRow> rows = SelectedCorrections(moRowsOf(c.count, "10"));
        const Money receiptTax = moMoney("0.57") * c.count + moMoney("0.01");
        税额处理(rows, receiptTax, moDec("0.06"));
        Money incomes;
        for (int i = 0; i < c.count; ++i) {
            // The row taxes stay as rounded, even on the residue row. Only that row's income gives
            // up the cent, 9.42 instead of 9.43, so that the incomes add up to the receipt less
            // its tax: for two rows 18.85 = 20.00 - 1.15.
            EXPECT_EQ(rows[size_t(i)].tax, moMoney("0.57")) << c.count;
            EXPECT_EQ(rows[size_t(i)].income, i == c.residueRow ? moMoney("9.42") : moMoney("9.43")) << c.count << " row " << i;
            incomes += rows[size_t(i)].income;
        }
        EXPECT_EQ(incomes, moMoney("10") * c.count - receiptTax) << c.count;
    }
}

TEST(MajorOwnerMatching, TaxSharesOfCorrectedAndSplitRowsAndTheirIncomes)
{
    // A proportional correction: the tax is taken on the corrected amount, the income stays on
    // the row's own amount; with the inserted rows' incomes they post the receipt less its tax.
    const std::vector<ListedRow> list{moRow("202401", "33.3333"), moRow("202401", "33.3333"), moRow("202401", "33.3333")};
    // The corrected amounts 29.9934, 30.0033 and 30.0033 each hold 1.70 tax, together 5.10. The
    // receipt's tax is 5.09, so one cent goes back into an income.
    const MatchResult corrected = MatchReceipt(list, MatchMode::Proportional, moMoney("90"), moMoney("5.09"), moDec("0.06"));
    ASSERT_TRUE(corrected.ok());
    Money incomes, amounts;
    for (const CorrectionRow& r : corrected.rows) {
        incomes += r.income + r.difference;
        amounts += r.amount + r.difference;
    }
    EXPECT_EQ(amounts, moMoney("90"));
    EXPECT_EQ(incomes, moMoney("90") - moMoney("5.09"));
    // A split row is taxed on its paid part only.
    const MatchResult split =
        MatchReceipt({moRow("202401", "100"), moRow("202402", "100")}, MatchMode::Automatic, moMoney("150"), moMoney("8.49"), moDec("0.06"));
    ASSERT_TRUE(split.ok());
    ASSERT_EQ(split.rows.size(), 2u);
    EXPECT_TRUE(split.rows[1].split);
    // 50 paid at 6 % holds 2.83; the full 100 would hold 5.66. Together with the first row's 5.66
    // this makes the receipt's 8.49, so no residue is left.
    EXPECT_EQ(split.rows[1].tax, moMoney("2.83"));
    EXPECT_EQ(split.rows[0].income + split.rows[1].income, moMoney("150") - moMoney("8.49"));
    // A rate with further places keeps them (1.5 %).
    std::vector<CorrectionRow> rows = SelectedCorrections({moRow("202401", "1000")});
    // 1000 at 1.5 % holds 14.78. A rate cut to two places would give a tax several units away.
    税额处理(rows, moMoney("14.78"), moDec("0.015"));
    EXPECT_EQ(rows[0].tax, moMoney("14.78"));
}

TEST(MajorOwnerMatching, ParkingKeysBecomeSpaceIds)
{
    // The prefix of the parking key decides which field is filled, DJ for a rented space and CW
    // for an owned one; the rest of the key is the id. The other field must stay empty.
    const CorrectionRow rented = CorrectionOf(moRow("202401", "1", true, QStringLiteral("DJ12")));
    EXPECT_EQ(rented.rentedSpaceId, QStringLiteral("12"));
    EXPECT_TRUE(rented.ownedSpaceId.isEmpty());
    const CorrectionRow owned = CorrectionOf(moRow("202401", "1", true, QStringLiteral("CW7")));
    EXPECT_EQ(owned.ownedSpaceId, QStringLiteral("7"));
    EXPECT_TRUE(owned.rentedSpaceId.isEmpty());
    // The automatic road keeps them too: a parking remainder stays the space's.
    const MatchResult split = MatchReceipt({moRow("202401", "100", true, QStringLiteral("CW9"))}, MatchMode::Automatic,
                                           moMoney("40"), Money(), Decimal());
    ASSERT_TRUE(split.ok());
    EXPECT_EQ(split.rows[0].ownedSpaceId, QStringLiteral("9"));
}
