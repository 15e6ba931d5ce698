// The Codabar symbol of the bill number on the recorder: widths, gaps, height and skipped characters.
#include "output/merged_bill/MergedBillCodabar.h"
#include "platform/canvas/CanvasUnits.h"
#include "platform/canvas/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

struct Bars {
    std::vector<QRectF> mm;   // each bar in millimetres
    int points = 0;
};

Bars drawBars(const QString& code, int divisor, double x, double y)
{
    RecordingCanvas canvas;
    canvas.setScaleMode(ScaleUnit::Millimeters);
    BarPrint(canvas, divisor, code, x, y);
    Bars bars;
    for (const CanvasOp& op : canvas.ops()) {
        if (op.kind == CanvasOp::Kind::Point) {
            ++bars.points;
            EXPECT_EQ(op.pen.color, QColor(255, 255, 255));
            EXPECT_NEAR(op.at.x() / kTwipsPerMm, x / divisor, 1e-6);
        } else {
            EXPECT_EQ(op.kind, CanvasOp::Kind::Box);
            EXPECT_TRUE(op.fill.has_value());
            bars.mm.push_back(QRectF(op.at / kTwipsPerMm, op.to / kTwipsPerMm).normalized());
        }
    }
    return bars;
}

} // namespace

TEST(MergedBillCodabar, NineDigitsMakeASymbolOf46_548Millimetres)
{
    const Bars bars = drawBars("000001234", 1, 20, 30);
    EXPECT_EQ(bars.points, 1);
    ASSERT_EQ(bars.mm.size(), 44u);   // eleven characters of four bars
    EXPECT_NEAR(bars.mm.front().left(), 20 + 0.561, 1e-4);
    EXPECT_NEAR(bars.mm.front().width(), 0.2805, 1e-4);
    EXPECT_NEAR(bars.mm.back().right() - 20, 46.548, 1e-3);
    for (const QRectF& bar : bars.mm) {
        EXPECT_NEAR(bar.bottom(), 30, 1e-6);
        EXPECT_NEAR(bar.height(), 7, 1e-6);
    }
    // Start "A": narrow bar, narrow space, wide bar.
    EXPECT_NEAR(bars.mm[1].left() - bars.mm[0].right(), 0.4488, 1e-4);
    EXPECT_NEAR(bars.mm[1].width(), 0.7735, 1e-4);
}

TEST(MergedBillCodabar, HalfSizeAndSkippedCharacters)
{
    const Bars half = drawBars("000001234", 2, 20, 30);
    ASSERT_EQ(half.mm.size(), 44u);
    EXPECT_NEAR(half.mm.back().right() - 10, 46.548 / 2, 1e-3);
    EXPECT_NEAR(half.mm.front().height(), 3.5, 1e-6);
    EXPECT_NEAR(half.mm.front().bottom(), 15, 1e-6);

    // A minus sign draws nothing and moves nothing: the symbol is that of the digits alone.
    const Bars plain = drawBars("12", 1, 0, 10);
    const Bars withMinus = drawBars("-1-2", 1, 0, 10);
    ASSERT_EQ(withMinus.mm.size(), plain.mm.size());
    for (size_t i = 0; i < plain.mm.size(); ++i) EXPECT_NEAR(withMinus.mm[i].left(), plain.mm[i].left(), 1e-9);
}
