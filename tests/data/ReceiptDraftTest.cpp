// A receipt draft's totals and the lines it stores: the totals come from the lines alone, each
// running sum to the cent; a line is stored with its figures to four places and only with an item.
#include "data/receipts/ReceiptDraft.h"

#include <gtest/gtest.h>

namespace {

using data::receipts::DraftLine;
using data::receipts::ReceiptDraft;

DraftLine draftLine(const QString& item, const char* amount, const char* tax)
{
    DraftLine l;
    l.item = item;
    if (amount) l.amount = Decimal::parse(QString::fromLatin1(amount));
    if (tax) l.tax = Money::parse(QString::fromLatin1(tax));
    return l;
}

TEST(ReceiptDraftTest, TotalsSumTheLinesEachStepToTheCent)
{
    ReceiptDraft d;
    EXPECT_TRUE(d.noAmounts());
    EXPECT_EQ(d.amount(), Money());
    d.lines = {draftLine("a", "33.3333", "1.89"), draftLine("b", "33.3333", "1.89"), draftLine("", nullptr, nullptr)};
    EXPECT_FALSE(d.noAmounts());
    // 33.33 after the first line, then 33.33 + 33.3333 to the cent: 66.66, not the 66.67 of the
    // exact sum, as the panel always added its shown running total.
    EXPECT_EQ(d.amount(), Money::parse(u"66.66"));
    EXPECT_EQ(d.tax(), Money::parse(u"3.78"));
    EXPECT_EQ(d.difference(), Money::parse(u"62.88"));
}

TEST(ReceiptDraftTest, StoredLinesKeepFourPlacesAndNeedAnItem)
{
    ReceiptDraft d;
    DraftLine typed = draftLine("维修费", "100", nullptr);
    typed.quantity = Decimal(3);
    typed.unitPrice = Decimal::parse(u"33.33333333");
    typed.netUnitPrice = Decimal::parse(u"31.4465408");
    DraftLine fromReceivables = draftLine("物业费", "120.5", "5.74");
    fromReceivables.fromReceivables = true;
    d.lines = {typed, draftLine("", "99", "1"), fromReceivables};

    const auto lines = d.storedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].单价, Money::parse(u"33.3333"));
    EXPECT_EQ(lines[0].数量, Money::fromInteger(3));
    EXPECT_EQ(lines[0].不含税单价.toString(), "31.446541");
    EXPECT_EQ(lines[0].税率, Money()) << "an absent rate is 0";
    EXPECT_EQ(lines[0].非日常, 1);
    EXPECT_EQ(lines[1].单价, std::nullopt) << "an absent price is NULL";
    EXPECT_EQ(lines[1].税额, Money::parse(u"5.74"));
    EXPECT_EQ(lines[1].非日常, 0);
}

} // namespace
