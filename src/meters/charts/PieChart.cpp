/*
 * Reads the share rows out of a result grid and paints them as a slanted pie made of straight
 * lines. PieRowsOf turns grid text into labels, fractions and palette indexes; DrawPieChart picks
 * the widest pie that fits, takes its measures from PieGeometryFor and walks the rows with a
 * running share from 0 to 1. That running share decides whether a sector is swept along the upper
 * rim, the lower rim or both, and PiePainter draws the sweeps and prints the labels.
 */
#include "meters/charts/PieChart.h"

#include "platform/FlexGrid.h"
#include "platform/VbConvert.h"
#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

namespace energy {

namespace {

constexpr double kPi = 3.1415926;
constexpr double kPieStep = 0.5;
// Room under the rim wall for the wall's pen.
constexpr double kPieFootMargin = 60;

double pieRadiusShare(PieMode mode) { return mode == PieMode::Screen ? 1.0 / 3.0 : 1.0 / 4.0; }
double pieCentreDivisor(PieMode mode) { return mode == PieMode::Screen ? 3.25 : 6.25; }

// The height from the top of the picture to the foot of the rim wall, per twip of width.
double pieFootPerWidth(PieMode mode)
{
    // Repeats the factors 0.54 and 2.5 of PieGeometryFor, so a change there has to be made here
    // too. Screen gives 0.3077 + 0.18 + 0.072 = 0.5597, a foot at about 3358 twips for a width of
    // 6000.
    const double ry = 0.54 * pieRadiusShare(mode);
    return 1.0 / pieCentreDivisor(mode) + ry + ry / 2.5;
}

// A running share's point on the rim: its x, and whether it lies in the upper half.
double pieRimX(const PieGeometry& g, double s) { return g.cx - g.R * std::cos(2 * kPi * s); }
double pieRimOffset(const PieGeometry& g, double x)
{
    // u runs from -1 to 1 along the axis. A step or rounding just past the rim makes 1 - u²
    // negative, and the max turns that into 0 instead of a NaN from sqrt.
    const double u = (x - g.cx) / g.R;
    return g.Ry * std::sqrt(std::max(0.0, 1 - u * u));
}

// Where a sweep ended: the first x that failed its test and the y of its last line.
struct PieSweepEnd {
    double x, y;
};

// Keeps references to the canvas and the geometry, so both must outlive it. Callers work in the
// pie's own x coordinates; the offset that centres the pie is added at the moment of drawing.
class PiePainter {
public:
    PiePainter(Canvas& picture, const PieGeometry& g, double offsetX) : c_(picture), g_(g), ox_(offsetX) {}

    PieSweepEnd upper(double xs, double xe, const QColor& base)
    {
        // When xs lies beyond xe the loop draws nothing, and this start value still gives the
        // label a point on the rim.
        double x = xs, y = g_.cy - pieRimOffset(g_, xs);
        for (; x <= xe; x += kPieStep) {
            y = g_.cy - pieRimOffset(g_, x);
            line(g_.cx, g_.cy, x, y, base);
        }
        return {x, y};
    }
    PieSweepEnd lower(double xs, double xe, const QColor& base, const QColor& dark)
    {
        double x = xs, y = g_.cy + pieRimOffset(g_, xs);
        for (; x >= xe; x -= kPieStep) {
            y = g_.cy + pieRimOffset(g_, x);
            // The wall goes down before the face line, so the base colour ends up on top where the
            // two meet at the rim.
            line(x, y, x, y + g_.depth, dark);
            line(g_.cx, g_.cy, x, y, base);
        }
        return {x, y};
    }
    // Prints the label at the position given, moved only as far as keeps it in the picture.
    void label(const QString& text, double x, double y)
    {
        const double width = c_.ScaleWidth(), height = c_.ScaleHeight();
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
        // text wider than the picture therefore starts at its left edge.
        c_.setCurrentX(std::clamp(x + ox_, 0.0, std::max(0.0, width - c_.TextWidth(text))));
        c_.setCurrentY(std::clamp(y, 0.0, std::max(0.0, height - c_.TextHeight(text))));
        c_.Print(text, false);
    }

private:
    void line(double x1, double y1, double x2, double y2, const QColor& colour)
    {
        c_.Line(x1 + ox_, y1, x2 + ox_, y2, colour);
    }

    Canvas& c_;
    const PieGeometry& g_;
    double ox_;
};

} // namespace

QString PieSliceLabel(const QString& attribute, const QString& share)
{
    const qsizetype bracket = attribute.indexOf(QStringLiteral("【"));
    return (bracket < 0 ? attribute : attribute.left(bracket)) + " " + share;
}

std::vector<PieRow> PieRowsOf(const FlexGrid& grid)
{
    std::vector<PieRow> rows;
    for (int r = 1; r <= grid.rows() - 2; ++r) {
        const QString share = grid.textMatrix(r, 3);
        // A text of 12.34 becomes round(1234) / 10000 = 0.1234. The row data is clamped because
        // DrawPieChart uses it as a palette index without a further check.
        rows.push_back({PieSliceLabel(grid.textMatrix(r, 1), share), std::round(vbVal(share) * 100) / 1e4,
                        int(std::clamp<qint64>(grid.rowData(r), 0, kChartPaletteSize - 1))});
    }
    return rows;
}

PieGeometry PieGeometryFor(double width, PieMode mode)
{
    // On Screen a width of 6000 gives R 2000, Ry 1080, depth 432, cx 3000 and cy 1846.
    PieGeometry g;
    g.R = width * pieRadiusShare(mode);
    g.Ry = 0.54 * g.R;
    g.depth = g.Ry / 2.5;
    g.cx = std::nearbyint(width / 2);
    g.cy = std::nearbyint(width / pieCentreDivisor(mode));
    return g;
}

void DrawPieChart(Canvas& picture, const std::vector<PieRow>& rows, const ChartPalette& palette, PieMode mode)
{
    const double width = picture.ScaleWidth();
    // A Screen picture 6000 wide and 2000 high fits a pie for a width of about 3466, which is then
    // shifted right by 1267 twips.
    const double fitting = (picture.ScaleHeight() - kPieFootMargin) / pieFootPerWidth(mode);
    const double drawn = std::max(0.0, std::min(width, fitting));
    const PieGeometry g = PieGeometryFor(drawn, mode);
    // Stops before pieRimOffset could divide by a zero radius; written as a negation, the test
    // also catches NaN.
    if (!(g.R > 0)) return;
    PiePainter paint(picture, g, (width - drawn) / 2);
    picture.setDrawWidth(2);
    double s0 = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PieRow& row = rows[i];
        // The last sector closes the circle: three shares of 0.3333 add up to 0.9999, and the
        // third still ends at 1.
        const double s1 = i + 1 == rows.size() ? 1.0 : s0 + row.share;
        const ChartColour& colour = palette[size_t(row.paletteIndex)];
        const QColor base = toQColor(colour.vb()), dark = toQColor(colour.dark().vb());
        if (row.share > 0) {
            // Shares 0, 0.25, 0.5 and 0.75 give the left end, the centre, the right end and the
            // centre again, so x alone can't tell the upper rim from the lower; the tests on s0
            // and s1 do.
            const double x0 = pieRimX(g, s0), x1 = pieRimX(g, s1);
            // A sector across the right end, such as 0.4 to 0.7, is drawn in two sweeps that meet
            // at cx + R, with its label at the end of the upper one.
            if (s0 <= 0.5 && s1 > 0.5) {
                const PieSweepEnd top = paint.upper(x0, g.cx + g.R, base);
                paint.label(row.label, top.x + 200, top.y);
                paint.lower(g.cx + g.R, x1, base, dark);
            } else if (s0 > 0.5) {
                const PieSweepEnd front = paint.lower(x0, x1, base, dark);
                // Shares above 0.1 get their label 51 twips below the foot of the wall, smaller
                // ones 100 twips below the rim point.
                paint.label(row.label, front.x + 400, front.y + (row.share <= 0.1 ? 100 : 51 + g.depth));
            } else {
                const PieSweepEnd top = paint.upper(x0, x1, base);
                // Draws the label to the left of the sector's end: an end x of 3000 puts it at
                // 1300.
                paint.label(row.label, top.x * 2 / 3 - 700, top.y);
            }
        }
        s0 = s1;
    }
}

} // namespace energy
