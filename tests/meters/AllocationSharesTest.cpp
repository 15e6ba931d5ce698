// The shares of an apartment allocation, exact: elevator (rounded kWh, amount from it), pump and
// lighting (unrounded kWh, amount straight from the total).
#include "meters/allocation/ComputeShares.h"

#include <gtest/gtest.h>

namespace {

using namespace allocation;

// Parses the text straight into a Decimal, so a value such as 1.005 does not pass through a double
// on its way into a test. The parse result is dereferenced unchecked, so give it only texts that
// parse.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

TEST(ComputeSharesTest, RoundsOnceWhereTheKindRounds)
{
    struct Case {
        const char* name;
        std::vector<const char*> weights;
        const char* total;
        const char* price;
        const char* basis;
        // Without a value the quantity is not rounded to fixed decimals; its text then ends after
        // 15 significant digits, as in 33.3333333333333 and 0.000333333333333333.
        std::optional<int> quantityDecimals;
        // Decimals the amount is rounded to. The printed text keeps two places all the same: 16.67
        // rounded to 0 decimals reads 17.00.
        int precision;
        std::vector<const char*> quantities;
        std::vector<const char*> amounts;
    };
    // Ties go away from zero: 2.5 gives 3 and 2.25 gives 2.3, where half-to-even would give 2 and
    // 2.2. Shares are rounded one by one and no remainder is handed out, so three pump shares of
    // 16.67 make 50.01 against a whole of 50.
    const std::vector<Case> cases = {
        // Segments 1 (areas 50, 70) and 2 (coefficient 1.5, area 80): W = 240.
        {"elevator example", {"50", "70", "120"}, "1000", "0.6", "240", 6, 2,
         {"208.333333", "291.666667", "500"}, {"125.00", "175.00", "300.00"}},
        {"元 2.5 gives 3", {"1"}, "2.5", "1", "1", 6, 0, {"2.5"}, {"3.00"}},
        {"角 2.25 gives 2.3", {"1"}, "2.25", "1", "1", 6, 1, {"2.25"}, {"2.30"}},
        {"pump 100 over three", {"1", "1", "1"}, "100", "0.5", "3", std::nullopt, 2,
         {"33.3333333333333", "33.3333333333333", "33.3333333333333"}, {"16.67", "16.67", "16.67"}},
        {"pump in 元", {"1", "1", "1"}, "100", "0.5", "3", std::nullopt, 0,
         {"33.3333333333333", "33.3333333333333", "33.3333333333333"}, {"17.00", "17.00", "17.00"}},
        {"lighting three rooms of 10", {"10", "10", "10"}, "100", "1", "30", std::nullopt, 2,
         {"33.3333333333333", "33.3333333333333", "33.3333333333333"}, {"33.33", "33.33", "33.33"}},
        // 50.004 and 49.996 are shown, stored and weighed as 50.00.
        {"lighting equal shown areas", {"50.00", "50.00"}, "100", "1", "100.00", std::nullopt, 2, {"50", "50"},
         {"50.00", "50.00"}},
        {"negative total", {"50", "70", "120"}, "-500", "0.6", "240", 6, 2,
         {"-104.166667", "-145.833333", "-250"}, {"-62.50", "-87.50", "-150.00"}},
        // 1.005 × 1 in 分: a double holds 1.00499999…, which rounds to 1.00.
        {"tie a double misrounds", {"1"}, "1.005", "1", "1", std::nullopt, 2, {"1.005"}, {"1.01"}},
        {"small share keeps 15 digits", {"1"}, "1", "1", "3000", std::nullopt, 2, {"0.000333333333333333"}, {"0.00"}},
    };
    for (const Case& c : cases) {
        std::vector<Decimal> weights;
        for (const char* w : c.weights) weights.push_back(dec(w));
        // The basis is an argument of its own and is not summed from the weights, which lets one
        // case set a weight of 1 against 3000. Shares come back in the order of the weights.
        const auto shares = ComputeShares(weights, dec(c.total), dec(c.price), dec(c.basis), {c.quantityDecimals},
                                          c.precision);
        // Must stop the test here, as the loop below indexes the expected lists by the size of the
        // result.
        ASSERT_EQ(shares.size(), c.quantities.size()) << c.name;
        for (size_t i = 0; i < shares.size(); ++i) {
            EXPECT_EQ(shares[i].quantity.toPlainString(), QString(c.quantities[i])) << c.name << " line " << i;
            EXPECT_EQ(shares[i].amount.toString(), QString(c.amounts[i])) << c.name << " line " << i;
        }
    }
}

TEST(ComputeSharesTest, RefusesAZeroBasis)
{
    // The default Decimal serves as the zero basis. The call has to throw, since no share can be
    // formed by dividing by it.
    EXPECT_THROW(ComputeShares({dec("1")}, dec("100"), dec("1"), Decimal(), {}, 2), std::domain_error);
}

TEST(ComputeSharesTest, TypedNumbersAndPlainTexts)
{
    EXPECT_EQ(TypedNumber(u" 12.5 ")->toPlainString(), "12.5");
    EXPECT_EQ(TypedNumber(u"-500")->toPlainString(), "-500");
    // The ninth decimal is rounded away, leaving eight.
    EXPECT_EQ(TypedNumber(u"0.123456789")->toPlainString(), "0.12345679");
    // Spaces around a number are accepted, but a unit, a space inside or an empty text yields no
    // value instead of a partly read one.
    for (const char16_t* junk : {u"12.5kWh", u"abc", u"", u"1 2"}) EXPECT_FALSE(TypedNumber(junk)) << QString::fromUtf16(junk).toStdString();
    EXPECT_EQ(PlainDecimal(dec("240.00000000")), "240");
    EXPECT_EQ(PlainDecimal(dec("33.333333333333333")), "33.3333333333333");
    EXPECT_EQ(PrecisionDecimals("元"), 0);
    EXPECT_EQ(PrecisionDecimals("角"), 1);
    EXPECT_EQ(PrecisionDecimals("分"), 2);
}

} // namespace
