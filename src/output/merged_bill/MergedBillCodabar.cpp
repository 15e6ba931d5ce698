/*
 * Draws a Codabar symbol as filled boxes on a canvas. BarPrint looks up a seven-element pattern
 * for each character and moves a pen to the right in full-size millimetres, dividing by the
 * divisor only when it draws, so the proportions are the same at every scale.
 */
#include "output/merged_bill/MergedBillCodabar.h"

#include "platform/canvas/Canvas.h"

namespace {

// Widths in millimetres at full size: the base values magnified 1.7 times, kept in single
// precision as the printed symbols were measured with.
constexpr double kMergedBillMagnify = 1.7;
// The magnified values are about 0.281 and 0.774 mm for the bars, 0.449 and 1.049 mm for the
// spaces and 0.561 mm for the gap.
const double kCodabarNarrowBar = float(0.165 * kMergedBillMagnify);
const double kCodabarWideBar = float(0.455 * kMergedBillMagnify);
const double kCodabarNarrowSpace = float(0.264 * kMergedBillMagnify);
const double kCodabarWideSpace = float(0.617 * kMergedBillMagnify);
const double kCodabarGap = float(2 * 0.165 * kMergedBillMagnify);
constexpr double kCodabarHeight = 7;

// Seven elements, bar and space alternating, 'W' wide and 'n' narrow.
const char* codabarPattern(QChar c)
{
    switch (c.unicode()) {
    case 'A': return "nnWWnWn";
    case 'B': return "nWnWnnW";
    case '0': return "nnnnnWW";
    case '1': return "nnnnWWn";
    case '2': return "nnnWnnW";
    case '3': return "WWnnnnn";
    case '4': return "nnWnnWn";
    case '5': return "WnnnnWn";
    case '6': return "nWnnnnW";
    case '7': return "nWnnWnn";
    case '8': return "nWWnnnn";
    case '9': return "WnnWnnn";
    default: return nullptr;
    }
}

} // namespace

void BarPrint(Canvas& target, int divisor, const QString& code, double x, double y)
{
    const double d = divisor;
    target.PSet(x / d, y / d, QColor(255, 255, 255));
    double pen = x;
    for (const QChar c : QStringLiteral("A") + code + QStringLiteral("B")) {
        const char* pattern = codabarPattern(c);
        if (!pattern) continue;
        // The gap precedes the first bar of every drawn character, the start "A" included: with x
        // = 10 and divisor 1 the first bar begins at about 10.561.
        double space = kCodabarGap;
        // Even elements are bars and odd ones the spaces before them. A "0", nnnnnWW, has three
        // narrow bars and a wide one, two narrow spaces and a wide one, and with its gap advances
        // the pen by about 4.12 mm.
        for (int e = 0; e < 7; e += 2) {
            if (e > 0) space = pattern[e - 1] == 'W' ? kCodabarWideSpace : kCodabarNarrowSpace;
            const double left = pen + space;
            const double right = left + (pattern[e] == 'W' ? kCodabarWideBar : kCodabarNarrowBar);
            target.Line(left / d, (y - kCodabarHeight) / d, right / d, y / d, QColor(0, 0, 0), LineShape::FilledBox);
            pen = right;
        }
    }
}
