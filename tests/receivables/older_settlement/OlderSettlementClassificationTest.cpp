/*
 * Checks the classification of an older settlement in memory, without a database.
 * ClassifyOlderSettlement takes rows, opening balances, the settlement month S and the adjustment
 * month A as "yyyyMM", and returns a class per row in input order, a line per opening balance and
 * the totals. Rows and opening balances are tested apart, so each group of totals can be traced to
 * its own input. The last test turns totals into the summary sentence.
 */
#include "receivables/older_settlement/OlderSettlementClassification.h"

#include <gtest/gtest.h>

namespace {

// The text must be a valid amount, as the parse result is dereferenced unchecked.
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// month, amount ("" for Null), paid on, settled on
OlderSettlementRow row(const char* month, const char* amount, const char* paidAt = "", const char* settledOn = "")
{
    // The counter is static, so ids stay distinct across all tests of one run.
    static qint64 next = 1;
    OlderSettlementRow r;
    r.state.id = next++;
    r.state.month = QString::fromUtf8(month);
    r.state.item = QStringLiteral("001");
    // An empty text leaves the amount unset, which stands for a Null in the table and differs from
    // "0".
    if (*amount) r.state.amount = m(amount);
    r.state.paidAt = QString::fromUtf8(paidAt);
    r.state.settledOn = QString::fromUtf8(settledOn);
    return r;
}

// Turns the classes into their texts, so that a failed comparison prints 补收 or 删除 instead of enum
// numbers.
QStringList classes(const OlderClassification& c)
{
    QStringList out;
    for (OlderClass k : c.rows) out << OlderClassText(k);
    return out;
}

TEST(OlderSettlementClassification, ClassOfEachRowAgainstTheTwoMonths)
{
    struct Case {
        const char* name;
        const char* settlement;
        const char* adjustment;
        OlderSettlementRows rows;
        QStringList expected;
    };
    // Unpaid rows are 补收 before S, 调整 from S up to but not including A, and 删除 from A on. Paid
    // rows are 结账 before S and 退款 from S on, whatever A is: 202606 paid is 退款 even though it lies
    // after A. A settlement date overrides all of this and gives √. With A equal to or before S
    // there is no month left for 调整.
    const std::vector<Case> cases{
        {"the rule table, S March, A May", "202603", "202605",
         {row("202601", "10"), row("202602", "10", "2026-02-03"), row("202603", "10", "2026-03-01"),
          row("202603", "10"), row("202604", "10"), row("202605", "10"), row("202606", "10", "2026-01-01"),
          row("202601", "10", "2026-01-02", "2026-01-31"), row("202607", "10", "", "2026-07-31")},
         {"补收", "结账", "退款", "调整", "调整", "删除", "退款", "√", "√"}},
        {"A equal to S: every unpaid row from S on is deleted", "202603", "202603",
         {row("202602", "10"), row("202603", "10"), row("202604", "10"), row("202603", "10", "2026-03-02")},
         {"补收", "删除", "删除", "退款"}},
        {"A before S: likewise", "202605", "202603",
         {row("202604", "10"), row("202605", "10"), row("202606", "10")},
         {"补收", "删除", "删除"}},
        {"months across a year end compare as text", "202601", "202603",
         {row("202512", "10"), row("202601", "10"), row("202602", "10"), row("202603", "10")},
         {"补收", "调整", "调整", "删除"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classes(ClassifyOlderSettlement(c.rows, {}, c.settlement, c.adjustment)), c.expected);
    }
}

TEST(OlderSettlementClassification, SumsCountEachClassOnceAndSettledRowsNowhere)
{
    const OlderSettlementRows rows{
        row("202601", "100"),                          // 补收
        row("202602", "33.3333"),                      // 补收
        row("202602", ""),                             // 补收, Null amount as 0
        row("202602", "40", "2026-02-03"),             // 结账
        row("202603", "25.5", "2026-03-01"),           // 退款
        row("202603", "12.25"),                        // 调整
        row("202605", "70"),                           // 删除: in no sum
        row("202601", "999", "2026-01-01", "2026-01-31"),   // √: in no sum
    };
    const OlderSettlementTotals t = ClassifyOlderSettlement(rows, {}, "202603", "202605").totals;
    // 100 + 33.3333 + 0 + 40 = 173.3333: paid and unpaid rows alike, as long as their month lies
    // before 202603.
    EXPECT_EQ(t.receivable, m("173.3333"));   // every unsettled row before S
    // 40 + 25.5 = 65.5, so the month does not matter here.
    EXPECT_EQ(t.received, m("65.5"));         // every unsettled paid row
    // The row with a Null amount counts as a document although it adds nothing to the sum.
    EXPECT_EQ(t.collectCount, 3);
    EXPECT_EQ(t.collectAmount, m("133.3333"));
    EXPECT_EQ(t.refundCount, 1);
    EXPECT_EQ(t.refundAmount, m("25.5"));
    EXPECT_EQ(t.adjustCount, 1);
    EXPECT_EQ(t.adjustAmount, m("12.25"));
}

TEST(OlderSettlementClassification, OpeningBalancesBySignOfTheirRemainder)
{
    // Each entry gives id, item, opening amount and the amount received so far; the remainder is
    // opening less received.
    const std::vector<OpeningBalance> openings{
        {1, "001", m("300"), m("100")},       // 200 to collect
        {2, "002", m("50"), m("50")},         // received in full
        {3, "003", m("20"), m("32.5")},       // 12.5 received too much
        {4, "004", std::nullopt, m("0")},     // Null opening, nothing received
    };
    const OlderClassification c = ClassifyOlderSettlement({}, openings, "202603", "202603");
    // The loop below indexes c.openings by position, so a wrong size has to stop the test here.
    ASSERT_EQ(c.openings.size(), 4u);
    const std::vector<std::pair<OlderClass, Money>> expected{{OlderClass::Collect, m("200")},
                                                             {OlderClass::Settled, m("0")},
                                                             {OlderClass::Refund, m("-12.5")},
                                                             {OlderClass::Settled, m("0")}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(c.openings[i].cls, expected[i].first) << i;
        EXPECT_EQ(c.openings[i].remainder, expected[i].second) << i;
    }
    // 300 + 50 + 20 + 0 = 370, and received 100 + 50 + 32.5 + 0 = 182.5. Balances received in full
    // count in both.
    EXPECT_EQ(c.totals.receivable, m("370"));
    EXPECT_EQ(c.totals.received, m("182.5"));
    EXPECT_EQ(c.totals.openingCollect, m("200"));
    // The line keeps its remainder of -12.5, but the total to refund is stated as a positive
    // amount.
    EXPECT_EQ(c.totals.openingRefund, m("12.5"));
}

TEST(OlderSettlementClassification, SummaryShowsPlainAmounts)
{
    OlderSettlementTotals t;
    // With nothing classified the sentence is still complete, with "0" for each count and amount.
    EXPECT_EQ(OlderSettlementSummary(t), "补收单据0张，补收金额0元；退款单据0张，退款金额0元；调整单据0张，调整金额0元；"
                                         "期初补收 0元；期初退款0元");
    t.collectCount = 3;
    t.collectAmount = m("99.9999");
    t.refundCount = 1;
    t.refundAmount = m("12.5");
    t.adjustCount = 2;
    t.adjustAmount = m("300");
    t.openingCollect = m("200.10");
    t.openingRefund = m("0.5");
    // Trailing zeros are dropped, so 200.10 reads 200.1 and 300 has no decimals, while 99.9999
    // keeps all four instead of being rounded to 100.
    EXPECT_EQ(OlderSettlementSummary(t), "补收单据3张，补收金额99.9999元；退款单据1张，退款金额12.5元；调整单据2张，"
                                         "调整金额300元；期初补收 200.1元；期初退款0.5元");
}

} // namespace
