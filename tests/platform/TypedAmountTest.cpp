/*
 * Checks how text typed into an amount field becomes money or a named fault. One table runs
 * ParseTypedAmount on accepted and refused texts, each with the number of decimals the field
 * allows. The second test goes through ReadTypedAmount, which returns nothing for a refused text
 * and shows a message that MessageScript records.
 */
#include "platform/TypedAmount.h"
#include "platform/Messages.h"

#include <gtest/gtest.h>
#include <limits>

TEST(TypedAmount, AcceptsAmountsWithinTheFieldsDecimalsAndNamesWhatItRefuses)
{
    // raw counts ten-thousandths, so 12 is 120000. It is empty exactly in the rows that expect a
    // fault.
    struct Case { QString text; int decimals; std::optional<qint64> raw; AmountFault fault; };
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // With 0 decimals, 922337203685477.4 rounds to a whole number that still fits, so only its
    // decimals are wrong; .5 rounds up to 922337203685478, beyond the largest amount.
    const Case cases[] = {
        {"12", 2, 120000, AmountFault::None},
        {" -0.01 ", 2, -100, AmountFault::None},
        {"200.120", 2, 2001200, AmountFault::None},   // a trailing zero is no extra decimal
        {"200.123", 2, std::nullopt, AmountFault::TooManyDecimals},
        {"200.123", 4, 2001230, AmountFault::None},
        {"12abc", 2, std::nullopt, AmountFault::NotAmount},
        {"abc", 2, std::nullopt, AmountFault::NotAmount},
        {"", 2, std::nullopt, AmountFault::NotAmount},
        {"1,000", 2, std::nullopt, AmountFault::NotAmount},
        // At the edge of the range: a text whose rounding would leave it is out of range, as one
        // beyond it is; one that rounds within it has too many decimals.
        {"922337203685477.5807", 4, kMax, AmountFault::None},
        {"922337203685477.5808", 4, std::nullopt, AmountFault::NotAmount},
        {"922337203685477.5807", 0, std::nullopt, AmountFault::NotAmount},
        {"922337203685477.5", 0, std::nullopt, AmountFault::NotAmount},
        {"922337203685477.4", 0, std::nullopt, AmountFault::TooManyDecimals},
        {"922337203685477.58", 1, std::nullopt, AmountFault::NotAmount},
        {"922337203685477.58", 2, kMax - 7, AmountFault::None},
        {"922337203685477.5807", 3, std::nullopt, AmountFault::NotAmount},
        {"-922337203685477.5808", 0, std::nullopt, AmountFault::NotAmount},
        {"-922337203685477.5808", 4, std::numeric_limits<qint64>::min(), AmountFault::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const TypedAmount typed = ParseTypedAmount(c.text, c.decimals);
        EXPECT_EQ(typed.fault, c.fault);
        // Stops the test on a mismatch, so the dereference below never meets an empty value.
        ASSERT_EQ(typed.value.has_value(), c.raw.has_value());
        if (c.raw) { EXPECT_EQ(typed.value->raw(), *c.raw); }
    }
}

TEST(TypedAmount, ReadShowsOneMessageNamingTheField)
{
    MessageScript script;
    EXPECT_FALSE(ReadTypedAmount("金额", u"12abc"));
    EXPECT_FALSE(ReadTypedAmount("拆分金额", u"200.123"));
    EXPECT_EQ(ReadTypedAmount("金额", u"8.5"), Money::fromRaw(85000));
    // The accepted 8.5 adds no message, so the list holds just the two refusals, in call order.
    EXPECT_EQ(script.texts(), QStringList({"金额“12abc”不是金额，请重新输入！", "拆分金额“200.123”最多只能有2位小数！"}));
}
