// Placing new elements, the selection frame and which line a press on the page reaches.
#include "receivables/layout/NoticeLayoutGeometry.h"

#include <gtest/gtest.h>

using namespace notice_layout;

TEST(NoticeLayoutGeometry, FreeIndicesAreReusedSmallestFirst)
{
    // Numbering starts at 1, so an empty list gives 1. The input need not be sorted: {3, 1} gives
    // 2 just as {1, 3} does.
    const std::vector<std::pair<QList<int>, int>> cases = {
        {{}, 1}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{1, 3}, 2}, {{3, 1}, 2}, {{5, 6}, 1}};
    for (const auto& [held, expected] : cases) EXPECT_EQ(SmallestFreeIndex(held), expected) << held.size();
}

TEST(NoticeLayoutGeometry, CentringAndFrameHandles)
{
    EXPECT_EQ(CentredPosition(100, 100, 20, 4), QPointF(40, 48));

    // The frame spans x 10 to 40 and y 20 to 25. A corner handle lies outside it by its own size,
    // 10 - 1.32 = 8.68; a middle one is centred on its side, 20 + 2.5 - 0.66 = 21.84.
    const auto handles = FrameHandlePositions({10, 20, 30, 5}, 1.32f, 1.32f);
    EXPECT_NEAR(handles[0].x(), 8.68, 1e-5);
    EXPECT_NEAR(handles[0].y(), 18.68, 1e-5);
    EXPECT_NEAR(handles[3].x(), 40, 1e-5);
    EXPECT_NEAR(handles[3].y(), 25, 1e-5);
    EXPECT_NEAR(handles[5].x(), 40, 1e-5);
    EXPECT_NEAR(handles[5].y(), 21.84, 1e-5);
    EXPECT_NEAR(handles[7].x(), 24.34, 1e-5);
    EXPECT_NEAR(handles[7].y(), 25, 1e-5);
}

TEST(NoticeLayoutGeometry, PressesReachLinesWithinTheirExtent)
{
    const LineSegment horizontal{10, 30, 90, 30};
    const LineSegment vertical{50, 10, 50, 60};
    const LineSegment slanted{0, 0, 40, 40};
    struct Case {
        LineSegment line;
        float x, y;
        bool hit;
    };
    // The distance counts square to the line: on the slanted one 1.4 / √2 ≈ 0.99 hits and 1.5 / √2
    // ≈ 1.06 misses. Past an end there is no such slack, so 9.9 misses a line starting at 10.
    const Case cases[] = {
        {horizontal, 50, 31, true},   {horizontal, 50, 29, true}, {horizontal, 50, 31.1f, false},
        {horizontal, 10, 30, true},   {horizontal, 9.9f, 30, false},
        {vertical, 51, 60, true},     {vertical, 50, 60.1f, false},
        {slanted, 20, 21.4f, true},   {slanted, 20, 21.5f, false}, {slanted, 41, 41, false},
        {{90, 30, 10, 30}, 50, 30.5f, true}, // drawn right to left
        {{5, 5, 5, 5}, 5.5f, 5, true},       // a line of no length
    };
    for (const Case& c : cases) EXPECT_EQ(LineHit(c.line, c.x, c.y), c.hit) << c.x << "," << c.y;

    // List order decides, not nearness: the third line is 0.1 away and the second 0.4, yet index 1
    // is returned.
    EXPECT_EQ(FirstLineHit({slanted, horizontal, {10, 30.5f, 90, 30.5f}}, 50, 30.4f), size_t(1));
    EXPECT_FALSE(FirstLineHit({horizontal}, 50, 40));
}
