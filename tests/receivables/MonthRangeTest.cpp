/*
 * Checks that MonthRange turns two yyyymm strings into the list of months from the first to the
 * last, both included, and that it gives an empty result when an end is malformed or the ends are
 * reversed.
 */
#include "receivables/MonthlyGeneration.h"

#include <gtest/gtest.h>

TEST(MonthRangeTest, ValidRangesListEveryMonthAcrossTheYearEnd)
{
    struct Case {
        const char* first;
        const char* last;
        QStringList months;
    } cases[] = {
        {"202511", "202602", {"202511", "202512", "202601", "202602"}},
        {"202603", "202603", {"202603"}},
        {"202412", "202601", {"202412", "202501", "202502", "202503", "202504", "202505", "202506", "202507",
                              "202508", "202509", "202510", "202511", "202512", "202601"}},
    };
    for (const Case& c : cases) {
        const auto months = MonthRange(c.first, c.last);
        ASSERT_TRUE(months) << c.first << "-" << c.last;
        EXPECT_EQ(*months, c.months) << c.first << "-" << c.last;
    }
}

TEST(MonthRangeTest, InvalidRangesAreRefused)
{
    // As plain text or numbers 202513 comes before 202601, and 202600 before 202601, so comparing
    // the two ends is not enough to refuse those pairs: the month part has to be checked too.
    const char* cases[][2] = {
        {"202603", "202602"},    // first after last
        {"202613", "202612"},    // month 13
        {"202600", "202601"},    // month 0
        {"202513", "202601"},
        {"20261", "202602"},     // five characters
        {"202601", "2026021"},   // seven characters
        {"2026a1", "202602"},    // letters
        {"202601", "20260b"},
        {"", "202602"},
        {" 20261", "202602"},
    };
    for (const auto& c : cases) EXPECT_FALSE(MonthRange(c[0], c[1])) << c[0] << "-" << c[1];
}
