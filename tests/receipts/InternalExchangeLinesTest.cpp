// The new invoice's lines built from the listed receipts' lines: merging, tax, settings test.
#include "InternalExchangeFixture.h"
#include "receipts/exchange/ExchangeLines.h"

namespace internal_exchange {
namespace {

// An empty quantity leaves 数量 unset rather than zero, matching what ReadReceiptLines returns for a
// receipt line stored without one. The subject code is 6001 followed by the charge code, so 01
// gives 600101.
SourceLine line(const QString& code, const QString& item, const QString& summary, const QString& qty, const char* price,
                const char* amount)
{
    SourceLine l;
    l.收费项目代号 = code;
    l.项目 = item;
    l.摘要 = summary;
    if (!qty.isEmpty()) l.数量 = Money::parse(qty);
    l.单价 = Money::parse(QString::fromUtf8(price));
    l.金额 = Money::parse(QString::fromUtf8(amount));
    l.科目代号 = "6001" + code;
    return l;
}

class ExchangeLinesTest : public InternalExchangeFixture {
protected:
    void SetUp() override
    {
        InternalExchangeFixture::SetUp();
        // Runs after the base SetUp because it reads through db(). The tests below count on 6 %
        // for item 01, 9 % for item 02 and no settings for item 03.
        taxes.收费项目设置刷新(db(), "A1");
    }
    ChargeItemTaxTable taxes;
};

TEST_F(ExchangeLinesTest, ReadsLinesAndPaymentMethodInOneStatement)
{
    addReceipt("SJ1", "00000001", "2024-05-02", "张三",
               {{"01", "物业费", "202401,202402", "2", "53", "106"}, {"02", "停车费", "", "", "100", "100"}});
    const qint64 before = db().statementsSent();
    const ReceiptLines read = ReadReceiptLines(db(), "SJ1", "00000001");
    EXPECT_EQ(db().statementsSent() - before, 1);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.payMethod, "现金");
    EXPECT_EQ(read.lines[0].数量, Money::fromInteger(2));
    EXPECT_EQ(read.lines[0].金额->toString(), "106.00");
    EXPECT_FALSE(read.lines[1].数量);
    EXPECT_EQ(read.lines[1].quantityText(), "");
}

// Prices and amounts include tax. Item 01 at 53 merges across both receipts: quantity 2 + 1 = 3,
// amount 106 + 53 = 159, net 159 / 1.06 = 150, tax 9. Item 02 gives 109 / 1.09 = 100 net and 9
// tax. Item 01 at 60 has 56.60 net and 3.40 tax, which brings the totals to 328 and 21.40.
TEST_F(ExchangeLinesTest, MergesEqualItemsAtEqualPricesAndTaxesEachLineAtItsRate)
{
    ExchangeInvoice invoice;
    invoice.add({line("01", "物业费", "202401,202402", "2", "53", "106"), line("02", "停车费", "202401", "1", "109", "109")}, taxes);
    invoice.add({line("01", "物业费", "202403", "1", "53", "53"), line("01", "物业费", "202403", "1", "60", "60")}, taxes);
    const auto& l = invoice.lines();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].summary, "202401-202402 202403");
    EXPECT_EQ(l[0].quantityText(), "3");
    EXPECT_EQ(l[0].amountText(), "159");
    EXPECT_EQ(l[0].rate.toPlainString(), "0.06");   // its own rate, though the line before was at 9 %
    EXPECT_EQ(l[0].tax.toString(), "9.00");
    EXPECT_EQ(l[0].netAmount.toString(), "150.00");
    EXPECT_EQ(l[1].tax.toString(), "9.00");
    EXPECT_EQ(l[1].amountText(), "109.00");
    EXPECT_EQ(l[1].netUnitPrice.toString(), "100.000000");
    EXPECT_EQ(l[2].unitPrice.toString(), "60.00");   // another price: a line of its own
    EXPECT_EQ(invoice.totalAmount().toString(), "328.00");
    EXPECT_EQ(invoice.totalTax().toString(), "21.40");
    EXPECT_FALSE(invoice.settingsGap());
}

TEST_F(ExchangeLinesTest, EmptyQuantityStillCarriesTax)
{
    ExchangeInvoice invoice;
    // Net and tax come from the amount alone, 106 / 1.06 = 100, so a missing quantity must not
    // turn them into zero.
    invoice.add({line("01", "物业费", "", "", "106", "106")}, taxes);
    EXPECT_EQ(invoice.lines()[0].tax.toString(), "6.00");
    EXPECT_EQ(invoice.lines()[0].netAmount.toString(), "100.00");
}

TEST_F(ExchangeLinesTest, SettingsTestNamesTheFirstLineWithout)
{
    ExchangeInvoice invoice;
    // An invoice without lines already reports a gap, with a message that names no item.
    EXPECT_EQ(invoice.settingsGap()->message(), "未设置对应增值税税率或对应开票项目等信息，暂时不能换票");
    invoice.add({line("01", "物业费", "", "1", "10", "10"), line("03", "水费", "", "1", "5", "5")}, taxes);
    // Item 02 has its settings and is added last, so a check that looked just at the latest
    // receipt would miss item 03 from the first one.
    invoice.add({line("02", "停车费", "", "1", "9", "9")}, taxes);
    // The gap is found whichever receipt's line lacks settings, not only the last line read.
    ASSERT_TRUE(invoice.settingsGap());
    EXPECT_EQ(invoice.settingsGap()->message(), "未设置水费03对应增值税税率或对应开票项目等信息，暂时不能换票");
}

} // namespace
} // namespace internal_exchange
