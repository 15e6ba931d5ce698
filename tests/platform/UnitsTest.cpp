// One inch is 1440 twips, 96 screen pixels and 25.4 millimetres, whichever way a length goes.
#include "platform/Twips.h"

#include <gtest/gtest.h>

TEST(Units, AnInchIsTheSameLengthInEveryUnit)
{
    EXPECT_EQ(twipsToPixels(1440), 96);
    EXPECT_EQ(mmToPixels(25.4), 96);
    EXPECT_DOUBLE_EQ(pixelsToTwips(96), 1440);
    EXPECT_DOUBLE_EQ(pixelsToMm(96), 25.4);
    EXPECT_DOUBLE_EQ(mmToTwips(25.4), 1440);
    EXPECT_DOUBLE_EQ(twipsToMm(1440), 25.4);
    EXPECT_DOUBLE_EQ(twipsToMm(mmToTwips(210)), 210);
    // Whole pixels lose up to half a pixel, about 0.13 mm: 297 mm is 1122.52 pixels and becomes
    // 1123.
    EXPECT_NEAR(pixelsToMm(mmToPixels(297)), 297, 25.4 / 96 / 2);
}

TEST(Units, WholePixelsAreTheNearestHalvesAwayFromZero)
{
    // A pixel is 15 twips, so 7.5 and 22.5 lie exactly halfway and go up to 1 and 2.
    const struct { double twips; int pixels; } twips[] = {{7.4, 0}, {7.5, 1}, {-7.5, -1}, {22.5, 2}, {-22.4, -1}};
    for (const auto& c : twips) EXPECT_EQ(twipsToPixels(c.twips), c.pixels) << c.twips;
    // A pixel is about 0.2646 mm, which puts the step from 0 to 1 between 0.13 and 0.14.
    const struct { double mm; int pixels; } mm[] = {{100, 378}, {-50, -189}, {0.13, 0}, {0.14, 1}, {210, 794}};
    for (const auto& c : mm) EXPECT_EQ(mmToPixels(c.mm), c.pixels) << c.mm;
}
