/*
 * Runs one table of amounts through both ways of writing money in Chinese capitals, from text and
 * from Money, and expects the same words from each. Amounts too large for the available units must
 * throw instead of being cut short.
 */
#include "platform/AmountInCapitals.h"
#include "platform/Money.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct Case { const char* amount; const char* capitals; };

// Zero gives empty text and the sign is dropped. Text is rounded half up to four decimals, so
// 0.00005 becomes 0.0001; blanks are skipped, but a comma ends the number.
const Case kCases[] = {
    {"0", ""},
    {"0.5", "伍角"},
    {"0.05", "伍分"},
    {"10", "壹拾圆整"},
    {"10.1", "壹拾圆壹角"},
    {"10.01", "壹拾圆零壹分"},
    {"100.05", "壹佰圆零伍分"},
    {"10050", "壹万零伍拾圆整"},
    {"105000", "壹拾万伍仟圆整"},
    {"120034.5", "壹拾贰万零叁拾肆圆伍角"},
    {"1000000", "壹佰万圆整"},
    {"100000000", "壹亿圆整"},
    {"100000005", "壹亿零伍圆整"},
    {"1000010000", "壹拾亿零壹万圆整"},
    {"1000000000000", "壹万亿圆整"},
    {"-35.2", "叁拾伍圆贰角"},
    {"12.34567", "壹拾贰圆叁角肆分伍厘柒毫"},
    // Beyond the worked examples.
    {"", ""},
    {"abc", ""},
    {"0.00004", ""},
    {"0.00005", "壹毫"},
    {"1,234.50", "壹圆整"},
    {" 1 0 ", "壹拾圆整"},
    {"0.00", ""},
    {"1.00", "壹圆整"},
    {"0.0105", "壹分零伍毫"},
    {"100000.1", "壹拾万圆壹角"},
    {"1.99995", "贰圆整"},
    {"999999999999999.9999",
     "玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分玖厘玖毫"},
};

} // namespace

TEST(AmountInCapitals, WritesTextAmountsAsStored)
{
    for (const Case& c : kCases)
        EXPECT_EQ(AmountInCapitals(QString::fromUtf8(c.amount)), QString::fromUtf8(c.capitals)) << c.amount;
}

TEST(AmountInCapitals, MoneyGivesTheSameTextAsItsFigures)
{
    for (const Case& c : kCases) {
        const auto money = Money::parse(QString::fromUtf8(c.amount));
        if (!money) continue; // not plain text, or more than four decimals
        EXPECT_EQ(AmountInCapitals(*money), QString::fromUtf8(c.capitals)) << c.amount;
    }
    // The smallest raw value, -922337203685477.5808, has no positive counterpart in qint64, so
    // negating it there would overflow.
    EXPECT_EQ(AmountInCapitals(Money::fromRaw(std::numeric_limits<qint64>::min())),
              QStringLiteral("玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒圆伍角捌分零捌毫"));
}

TEST(AmountInCapitals, RefusesAmountsWithoutUnits)
{
    EXPECT_THROW(AmountInCapitals(QStringLiteral("1000000000000000")), std::overflow_error);
    // Below the limit as written, but rounding to four decimals carries it to 1000000000000000.
    EXPECT_THROW(AmountInCapitals(QStringLiteral("999999999999999.99995")), std::overflow_error);
    EXPECT_THROW(AmountInCapitals(QStringLiteral("1e999999999")), std::overflow_error);
}
