// The bill screen's arithmetic: box products and sums to at most 15 significant digits, the
// estimate by mode with its refusals, the decimals box, the coefficient and a link's share.
#include "meters/TouEstimate.h"
#include "platform/Money.h"

#include <gtest/gtest.h>

using namespace tou;

namespace {
Decimal num(const char* text) { return BoxNumber(QString::fromUtf8(text)); }
QString plain(const Decimal& d) { return d.toPlainString(); }

// Peak 100 kWh for 50, off-peak 100 for 20, flat 100 for 30, power factor -3, contract fee 600.
TouBoxes bill()
{
    TouBoxes b;
    b.JB1 = "100", b.JB2 = "6", b.JB3 = "600";
    b.FS1 = "100", b.FS2 = "0.5", b.FS3 = "50";
    b.GS1 = "100", b.GS2 = "0.2", b.GS3 = "20";
    b.PS1 = "100", b.PS2 = "0.3", b.PS3 = "30";
    b.LV = "-3";
    return b;
}
} // namespace

TEST(TouEstimateTest, BoxNumbersProductsAndSums)
{
    struct Case {
        const char *a, *b, *product;
    } cases[] = {
        {"100", "0.5", "50"},
        {"12abc", "0.25", "3"},                     // the number at the start of the text
        {"", "7", "0"},
        {"0.1", "0.2", "0.02"},
        {"1.23456789", "9.87654321", "12.1932631112635"},   // 12.19326311126352690 to 15 digits
        {"0.000123456789", "0.00987654321", "0.000001219326311126"},   // no more than 18 decimals
        {"-2.5", "4", "-10"},
        {"99999999.99999999", "1", "100000000"},  // 16 digits rounded up at the 15th
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain(BoxProduct(num(c.a), num(c.b))), QString::fromUtf8(c.product)) << c.a << " × " << c.b;
    EXPECT_EQ(plain(BoxSum(num("20"), num("30.25"), num("50"))), "100.25");
    EXPECT_EQ(plain(BoxSum(num("0.1"), num("0.2"), num(""))), "0.3");
    EXPECT_THROW(BoxNumber(u"12345678901234567890"), std::overflow_error);
}

TEST(TouEstimateTest, EstimateByModeRoundedOnce)
{
    EXPECT_EQ(EstimatePrice(bill(), 1, 2).price, "0.32");     // 97 / 300
    EXPECT_EQ(EstimatePrice(bill(), 2, 4).price, "2.3333");   // 700 / 300: fee in, power factor out
    EXPECT_EQ(EstimatePrice(bill(), 1, 6).price, "0.323333");
    TouBoxes round = bill();
    round.FS3 = "3658", round.LV = "0";                        // 3708 / 300 = 12.36
    EXPECT_EQ(EstimatePrice(round, 1, 0).price, "12.");
    round.FS3 = "3730";                                        // 3780 / 300 = 12.6
    EXPECT_EQ(EstimatePrice(round, 1, 0).price, "13.");
    round.FS3 = "3677.5";                                      // 12.425: half away from zero
    EXPECT_EQ(EstimatePrice(round, 1, 2).price, "12.43");
    TouBoxes negative = bill();
    negative.LV = "-200";                                      // -100 / 300
    EXPECT_EQ(EstimatePrice(negative, 1, 2).price, "-0.33");
}

TEST(TouEstimateTest, EstimateRefusals)
{
    const QString sixFields = "峰时金额、谷时金额、平时金额、峰时耗用数、谷时耗用数、力率调整金额,必须填写!";
    const QString fiveFields = "谷时金额、峰时金额、峰时耗用数、谷时耗用数、契约电费,必须填写!";
    struct Case {
        std::function<void(TouBoxes&)> change;
        int mode;
        QString refusal;
    } cases[] = {
        {[](TouBoxes& b) { b.LV.clear(); }, 1, sixFields},
        {[](TouBoxes& b) { b.PS3.clear(); }, 1, sixFields},
        {[](TouBoxes& b) { b.JB3.clear(); }, 1, {}},            // mode 1 leaves the fee out
        {[](TouBoxes& b) { b.JB3.clear(); }, 2, fiveFields},
        {[](TouBoxes& b) { b.LV.clear(); }, 2, {}},
        {[](TouBoxes& b) { b.PS3.clear(); }, 2, {}},            // named by neither message, counts as 0
        {[](TouBoxes&) {}, 0, "总表设置为不需要进行测算!"},
        {[](TouBoxes&) {}, -1, "总表设置为不需要进行测算!"},
        {[](TouBoxes& b) { b.FS1 = b.GS1 = b.PS1 = "0"; }, 1, "请填写实耗数(千瓦时)!"},
    };
    for (const Case& c : cases) {
        TouBoxes b = bill();
        c.change(b);
        const EstimateOutcome out = EstimatePrice(b, c.mode, 2);
        EXPECT_EQ(out.refusal, c.refusal) << c.mode;
        EXPECT_EQ(out.price.isEmpty(), !c.refusal.isEmpty());
    }

    // The boxes' checks come first, in order.
    TouBoxes b = bill();
    EXPECT_EQ(EstimateInputRefusal(b, "2"), "");
    EXPECT_EQ(EstimateInputRefusal(b, ""), "必须填写保留几位小数!");
    b.PS2.clear();
    EXPECT_EQ(EstimateInputRefusal(b, ""), "请填写单价!");
    b.GS1.clear();
    EXPECT_EQ(EstimateInputRefusal(b, ""), "请填写实耗数(千瓦时)!");
}

TEST(TouEstimateTest, DecimalsBox)
{
    const std::pair<const char*, int> cases[] = {{"2", 2}, {"0", 0}, {"6", 6}, {"7", 6}, {"12", 6},
                                                 {"-1", 0}, {"2.7", 2}, {"abc", 0}, {"3位", 3}};
    for (const auto& [text, n] : cases) EXPECT_EQ(EstimateDecimals(QString::fromUtf8(text)), n) << text;
}

TEST(TouEstimateTest, CoefficientAndShare)
{
    EXPECT_EQ(plain(ContractFeeCoefficient(num("1000"), num("400"))), "2.5");
    EXPECT_EQ(AreaSubsidy(num("90"), num("2.5")).format(4), "225.0000");
    EXPECT_EQ(plain(ContractFeeCoefficient(num("1000"), num("3"))), "333.333333333333");
    EXPECT_EQ(plain(ContractFeeCoefficient(num("1"), num("3"))), "0.333333333333333");
    EXPECT_EQ(plain(ContractFeeCoefficient(num("2"), num("3"))), "0.666666666666667");
    EXPECT_EQ(plain(ContractFeeCoefficient(num("1000"), std::nullopt)), "0");
    EXPECT_EQ(plain(ContractFeeCoefficient(num("1000"), num("0"))), "0");
    // Shares are rounded to cents, halves away from zero.
    EXPECT_EQ(AreaSubsidy(num("90.5"), num("0.333333333333333")).format(4), "30.1700");
    EXPECT_EQ(AreaSubsidy(num("1"), num("0.125")).format(4), "0.1300");
    EXPECT_EQ(AreaSubsidy(num("1"), num("-0.125")).format(4), "-0.1300");
}
