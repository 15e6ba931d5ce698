// The summary statistic and the detail listing read on small fixtures, with the sums' rounding
// rules and the compacting of month lists.
#include "CollectionFixture.h"

#include "reports/collection_summary/CollectionSummaryData.h"

namespace {

using namespace reports;

// Checks which receipts and direct collections end up in the summary and the detail listing, and
// how their amounts are rounded and added. Money comes in through receipts with lines and through
// household, registration and parking space payments; each test writes a few of these and compares
// the rows read as joined strings. The default query covers 1 to 9 October 2023, item 01 and cash,
// so a record drops out when it leaves any one of these. The last test checks the month list text
// on its own, without the database.
class CollectionSummaryDataTest : public CollectionFixture {
protected:
    CollectionQuery query(SummaryMode mode = SummaryMode::All, QDate start = {2023, 10, 1}, QDate end = {2023, 10, 9})
    {
        return {start, end, {"01"}, {"现金"}, mode};
    }
    // A missing amount or income is written as "null", which keeps it apart from a real 0.00. The
    // rows stay in the order they were read, so the order is tested too.
    QStringList summary(const QString& office, const CollectionQuery& q, const QString& department = "D1")
    {
        QStringList rows;
        for (const SummaryRow& r : SummaryRows(db(), office, department, q))
            rows << QStringList{r.officeCode, r.category, r.itemCode, r.itemName,
                                r.amount ? r.amount->format(2) : "null", r.income ? r.income->format(2) : "null"}
                        .join(u'|');
        return rows;
    }
};

TEST_F(CollectionSummaryDataTest, TheModesDecideWhichReceiptsBelongToTheOffice)
{
    // The amounts differ, so a sum tells which receipts are in it. Under All, 100 + 50 + 30 =
    // 180.00 is counted, including office 9's receipt, with income 94 + 50 + 28.50 = 172.50; the
    // 7.00 of department D2 stays out. Office keeps just the 50.00, Department just the 100.00.
    addReceipt({.number = "0001", .lines = {{"01", "100.00", "6.00"}}});                    // names no office
    addReceipt({.number = "0002", .office = "10", .lines = {{"01", "50.00", {}}}});         // Null tax: all income
    addReceipt({.number = "0003", .office = "9", .lines = {{"01", "30.00", "1.50"}}});
    addReceipt({.number = "0004", .department = "D2", .lines = {{"01", "7.00", {}}}});     // another department
    payHousehold({.amount = "20.00", .income = "18.00"});
    // Without an income the row keeps null; the summary read does not put the amount in its place.
    payRegistration({.amount = "5.00"});
    paySpace({.amount = "4.00", .income = "4.00"});

    const std::vector<std::pair<SummaryMode, QStringList>> cases = {
        {SummaryMode::All,
         {"10|物业|01|物业费|4.00|4.00", "10|物业|01|物业费|5.00|null", "10|物业|01|物业费|20.00|18.00",
          "10|物业|01|物业费|180.00|172.50"}},
        // The department's receipts naming no office, under each of its offices; no receivables.
        {SummaryMode::Department, {"10|物业|01|物业费|100.00|94.00", "9|物业|01|物业费|100.00|94.00"}},
        {SummaryMode::Office,
         {"10|物业|01|物业费|4.00|4.00", "10|物业|01|物业费|5.00|null", "10|物业|01|物业费|20.00|18.00",
          "10|物业|01|物业费|50.00|50.00"}},
    };
    for (const auto& [mode, expected] : cases) EXPECT_EQ(summary("10", query(mode)), expected) << int(mode);
}

TEST_F(CollectionSummaryDataTest, RefundedVoidedExchangedAndReceiptBoundCollectionsNeverCount)
{
    // The excluded amounts are powers of two, so a wrong sum names its culprit: 14.50 instead of
    // 10.50 would mean that the 4.00 of receipt 0004 was counted. The right result is 10.00 +
    // 0.50, with income 9.00 + 0.50.
    addReceipt({.number = "0001", .lines = {{"01", "10.00", "1.00"}}});
    addReceipt({.number = "0002", .lines = {{"01", "1.00"}}, .refunded = "2023-10-06"});
    addReceipt({.number = "0003", .lines = {{"01", "2.00"}}, .voided = "2023-10-06"});
    addReceipt({.number = "0004", .lines = {{"01", "4.00"}}, .internalDate = "2023-10-06", .internalNumber = "F9"});
    addReceipt({.number = "0005", .lines = {{"01", "8.00"}}, .exchangedFor = "0001"});
    // The next two are valid receipts that fail the query itself, one by payment method and one by
    // item.
    addReceipt({.number = "0006", .method = "微信", .lines = {{"01", "16.00"}}});
    addReceipt({.number = "0007", .lines = {{"02", "32.00"}}});
    // Internally exchanged but not yet given the invoice's number: still counts.
    addReceipt({.number = "0008", .lines = {{"01", "0.50"}}, .internalDate = "2023-10-06"});
    payHousehold({.amount = "64.00", .book = "B1"});
    // This case needs a collection that names a book without an invoice number, which the
    // fixture's ledger rule would reject, so the rule is waived for exactly these rows.
    waiveLedgerRule(LedgerRule::PaidReceiptNamed, receivableRows("票据入库单编号 = 'B1' AND 发票号码 IS NULL"), "a collection naming a receipt book alone");
    payHousehold({.amount = "128.00", .invoice = "0009"});
    payHousehold({.amount = "256.00", .method = "微信"});
    // Refunded without a receipt, as a refunded receipt: from each source.
    payHousehold({.amount = "512.00", .refunded = "2023-10-07"});
    payRegistration({.amount = "1024.00", .refunded = "2023-10-07"});
    // The refund is dated after the end of the range and still removes the collection: being
    // refunded counts, not when.
    paySpace({.amount = "2048.00", .income = "2048.00", .refunded = "2023-12-01"});
    EXPECT_EQ(summary("10", query()), QStringList({"10|物业|01|物业费|10.50|9.50"}));
}

TEST_F(CollectionSummaryDataTest, BothEndsOfTheRangeCountAndAStartAfterTheEndReadsNothing)
{
    // The four receipts sit on both sides of each end. Those of 1 October and of 9 October
    // 23:59:59 count, 2.00 + 4.00 = 6.00; the last second before and the midnight after do not.
    addReceipt({.number = "0001", .collected = "2023-09-30 23:59:59", .lines = {{"01", "1.00"}}});
    addReceipt({.number = "0002", .collected = "2023-10-01", .lines = {{"01", "2.00"}}});
    addReceipt({.number = "0003", .collected = "2023-10-09 23:59:59", .lines = {{"01", "4.00"}}});
    addReceipt({.number = "0004", .collected = "2023-10-10 00:00:00", .lines = {{"01", "8.00"}}});
    payHousehold({.amount = "16.00", .paid = "2023-10-09 18:00:00"});
    payHousehold({.amount = "32.00", .paid = "2023-10-10 00:00:00"});
    EXPECT_EQ(summary("10", query()), QStringList({"10|物业|01|物业费|6.00|6.00", "10|物业|01|物业费|16.00|null"}));
    EXPECT_TRUE(summary("10", query(SummaryMode::All, {2023, 10, 9}, {2023, 10, 1})).isEmpty());
    EXPECT_TRUE(DetailRows(db(), "10", "01", query(SummaryMode::All, {2023, 10, 9}, {2023, 10, 1})).empty());
    // An office without a row has no receipts of its own.
    EXPECT_TRUE(summary("77", query()).isEmpty());
}

TEST_F(CollectionSummaryDataTest, IdenticalGroupsOfDifferentSourcesShowOnce)
{
    // Receipt and household payment give the same office, item, amount and income. The result is a
    // single row of 20.00, where groups differing in income stay apart, as in the first test.
    addReceipt({.number = "0001", .office = "10", .lines = {{"01", "20.00"}}});
    payHousehold({.amount = "20.00", .income = "20.00"});
    EXPECT_EQ(summary("10", query(SummaryMode::Office)), QStringList({"10|物业|01|物业费|20.00|20.00"}));
}

TEST_F(CollectionSummaryDataTest, ShownLinesAddUnroundedAmountsAndShownTaxAndIncome)
{
    struct Case {
        std::optional<Money> amount, income;
        QString shown;   // amount|tax|income
    };
    // The shown tax is the difference of the shown values: 10.01 - 9.00 = 1.01, although 10.005 -
    // 9.004 would round to 1.00. This way each printed line adds up.
    const std::vector<Case> cases = {
        {Money::parse(u"10.005"), Money::parse(u"9.004"), "10.01|1.01|9.00"},
        {Money::parse(u"3.333"), std::nullopt, "3.33|0.00|3.33"},   // Null income: income is the shown amount
        {std::nullopt, std::nullopt, "|0.00|"},
    };
    // Declared outside the loop because the sums build up over the cases: the amount is 10.005 +
    // 3.333 = 13.338, the income 9.00 + 3.33 = 12.33.
    SummarySums sums;
    for (const Case& c : cases) {
        const SummaryLine line = SummaryLineOf(c.amount, c.income, sums);
        EXPECT_EQ(QStringList({line.amount, line.tax, line.income}).join(u'|'), c.shown);
    }
    EXPECT_EQ(sums.amount, *Money::parse(u"13.338"));   // unrounded
    EXPECT_EQ(sums.tax, *Money::parse(u"1.01"));
    EXPECT_EQ(sums.income, *Money::parse(u"12.33"));   // the shown values

    // The detail shows a Null income empty, taxes the whole amount and adds nothing to the income.
    SummarySums detail;
    const SummaryLine line = DetailLineOf(Money::parse(u"3.333"), std::nullopt, detail);
    EXPECT_EQ(QStringList({line.amount, line.tax, line.income}).join(u'|'), "3.33|3.33|");
    // Gives the sums a line with an income: the amount becomes 3.333 + 1.005 = 4.338 unrounded,
    // while the income is 1.0049 alone, since the line before added none.
    DetailLineOf(Money::parse(u"1.005"), Money::parse(u"1.0049"), detail);
    EXPECT_EQ(detail.income, *Money::parse(u"1.0049"));
    EXPECT_EQ(detail.amount, *Money::parse(u"4.338"));
}

TEST_F(CollectionSummaryDataTest, DetailListsTheReceiptLinesAndPaymentGroupsBehindARow)
{
    // The listing keeps the month text exactly as stored, including the trailing comma. The
    // receipt names office 9 and is still listed for 10, as the mode is All.
    addReceipt({.number = "0002", .office = "9", .lines = {{"01", "10.00", "1.00", "202301,202302,202303,"}}});
    // Issued in exchange this year: its number is left out in every book.
    addReceipt({.number = "0003", .lines = {{"01", "3.00"}}, .exchangedFor = "0001"});
    addReceipt({.book = "B2", .number = "0003", .lines = {{"01", "5.00"}}, .address = {}, .payer = "无地址"});
    // Without an address the payer column stays empty, even though the receipt has a payer name.
    addReceipt({.book = "B2", .number = "0005", .lines = {{"01", "6.00"}}, .address = {}, .payer = "无地址"});
    // Two identical lines appear once.
    addReceipt({.number = "0004", .lines = {{"01", "1.00"}, {"01", "1.00"}, {"02", "9.00"}}});
    // The first two payments share one time and become one group: months 202309-202310, 40.00, and
    // an income of 18.00 in which the missing one is skipped. The third was paid at 15:00 and
    // forms a group of its own.
    payHousehold({.month = "202310", .amount = "20.00", .income = "18.00"});
    payHousehold({.month = "202309", .amount = "20.00"});
    payHousehold({.month = "202311", .amount = "7.00", .paid = "2023-10-05 15:00:00"});
    payHousehold({.month = "202312", .amount = "3.00", .refunded = "2023-10-08"});   // refunded: not listed
    payRegistration({.amount = "5.00"});
    paySpace({.amount = "4.00"});

    QStringList rows;
    for (const DetailRow& d : DetailRows(db(), "10", "01", query()))
        rows << QStringList{d.book, d.number, d.payer, d.item, d.summary, d.amount ? d.amount->format(2) : "null",
                            d.income ? d.income->format(2) : "null", d.collected.left(16), d.cashier, d.issuer}
                    .join(u'|');
    // Payment groups come first with empty book and number, then receipts by book and number.
    // Receipt 0003 is absent in both books, and the repeated 1.00 line of 0004 is listed once.
    EXPECT_EQ(rows, QStringList({
                        "||1号楼101室 陈一|物业费|202309-202310|40.00|18.00|2023-10-05 09:00|张三|",
                        "||1号楼101室 陈一|物业费|202311-202311|7.00|null|2023-10-05 15:00|张三|",
                        "||G1-008 王五|物业费|202310-202310|5.00|null|2023-10-05 09:00|张三|",
                        "||G2-东 赵六|物业费|202310-202310|4.00|null|2023-10-05 09:00|张三|",
                        "B1|0002|1号楼101 陈一|项目01|202301,202302,202303,|10.00|9.00|2023-10-05 10:00|张三|李四",
                        "B1|0004|1号楼101 陈一|项目01||1.00|1.00|2023-10-05 10:00|张三|李四",
                        "B2|0005||项目01||6.00|6.00|2023-10-05 10:00|张三|李四",
                    }));
}

TEST_F(CollectionSummaryDataTest, RunsOfConsecutiveMonthsBecomeRanges)
{
    // A run continues over the year's end, 202312 to 202401, but not after 202313, which is no
    // month. Repeats collapse, a descending pair stays as it is, and both an existing range and
    // plain text pass through unchanged.
    const std::vector<std::pair<QString, QString>> cases = {
        {"202301,202302,202303", "202301-202303"},
        {"202301,202302,202303,", "202301-202303"},
        {"202311,202312,202401", "202311-202401"},
        {"202301,202302,202305", "202301-202302,202305"},
        {"202301,202303,202304", "202301,202303-202304"},
        {"202301-202303,202305", "202301-202303,202305"},
        {"202305,202305", "202305"},
        {"202305", "202305"},
        {"水费", "水费"},
        {"202303,202302", "202303,202302"},
        {"202313,202401", "202313,202401"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CompactSummaryMonths(in), out) << in.toStdString();
}

} // namespace
