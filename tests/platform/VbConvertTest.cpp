/*
 * Checks the conversions from text to a double, to an exact amount and to a date with time. The
 * two number readers take the leading number and ignore what follows it, while the date reader
 * refuses a text unless all of it fits an accepted form. A number too large throws; a bad date
 * gives an empty result.
 */
#include "platform/Money.h"
#include "platform/VbConvert.h"

#include <gtest/gtest.h>

TEST(VbVal, ReadsTheLeadingNumberAsTheOriginalDid)
{
    struct Case { const char* text; double value; };
    // Blanks are skipped even inside a number, so "- 5" is -5. &HFFFF is taken as signed 16 bits
    // and gives -1, while &H10000 is 65536.
    const Case cases[] = {
        {"", 0},          {"abc", 0},         {"  12 34", 1234},   {"\t1\n2", 12},
        {"1,234.5", 1},   {"-3.5abc", -3.5},  {"+7", 7},           {"- 5", -5},
        {"1.2.3", 1.2},   {".5", 0.5},        {"-", 0},            {".", 0},
        {"1e3", 1000},    {"1.5D2", 150},     {"2E-2", 0.02},      {"1e", 1},
        {"3e+1x", 30},    {"&HFF", 255},      {"&hff", 255},       {"&HFFFF", -1},
        {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O17", 15},      {"&O9", 0},
        {"&", 0},         {"1e-400", 0},      {"12元", 12},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(vbVal(QString::fromUtf8(c.text)), c.value) << c.text;
    // Too large throws, whereas the too small 1e-400 above quietly becomes 0.
    EXPECT_THROW(vbVal(u"1e400"), std::overflow_error);
}

TEST(VbVal, GivesMoneyExactlyRoundedHalfAwayFromZero)
{
    struct Case { const char* text; qint64 raw; };
    // raw counts ten-thousandths: 12.34567 is 123456.7 of them and rounds to 123457.
    const Case cases[] = {
        {"12.34567", 123457},  {"0.00005", 1},        {"-0.00005", -1},     {"0.00004999", 0},
        {"1e-5", 0},           {"1,000", 10000},      {" 1 2.5 ", 125000},  {"", 0},
        // More digits than a double holds: read exactly.
        {"92233720368547.7580", 922337203685477580},
        {"0.1", 1000},         {"2.5E2", 2500000},
    };
    for (const Case& c : cases) EXPECT_EQ(vbValMoney(QString::fromUtf8(c.text)).raw(), c.raw) << c.text;
    EXPECT_THROW(vbValMoney(u"1e20"), MoneyOverflow);
    // A huge exponent must end in the same exception as a plain overflow.
    EXPECT_THROW(vbValMoney(u"1e999999999"), MoneyOverflow);
}

TEST(VbDate, AcceptsTheDocumentedFormsOnly)
{
    struct Case { const char* text; const char* expected; };
    // nullptr marks a refused text. Both separators must match, the year needs four digits and
    // minutes need two, though the hour may have one. A date without a time means midnight.
    const Case cases[] = {
        {"2024-01-05", "2024-01-05T00:00:00"},
        {"2024-1-5", "2024-01-05T00:00:00"},
        {"2024/1/5", "2024-01-05T00:00:00"},
        {"20240105", "2024-01-05T00:00:00"},
        {" 2024-02-29 ", "2024-02-29T00:00:00"},
        {"2024-01-05 13:45", "2024-01-05T13:45:00"},
        {"2024-01-05  13:45:30", "2024-01-05T13:45:30"},
        {"2024-01-05T08:00:00", "2024-01-05T08:00:00"},
        {"20240105 8:05", "2024-01-05T08:05:00"},
        {"2023-02-29", nullptr},
        {"2024-13-01", nullptr},
        {"2024-00-10", nullptr},
        {"2024-0a-05", nullptr},
        {"2024-01-05 24:00", nullptr},
        {"2024-01-05 12:60", nullptr},
        {"2024-01-05 1:5", nullptr},
        {"2024/01-05", nullptr},
        {"24-1-5", nullptr},
        {"202401055", nullptr},
        {"2024-01-05x", nullptr},
        {"", nullptr},
        {"abc", nullptr},
    };
    for (const Case& c : cases) {
        const auto parsed = parseVbDate(QString::fromUtf8(c.text));
        // The yes-or-no check and the parser must agree on every text.
        EXPECT_EQ(vbIsDate(QString::fromUtf8(c.text)), c.expected != nullptr) << c.text;
        ASSERT_EQ(parsed.has_value(), c.expected != nullptr) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->toString(Qt::ISODate), QString::fromUtf8(c.expected)) << c.text;
        }
    }
}
