// The palette, the share rows and the three charts, without a database.
#include "meters/charts/ChartPalette.h"
#include "meters/charts/EnergyCharts.h"
#include "meters/charts/EnergyShareRows.h"
#include "meters/charts/PieChart.h"
#include "platform/FlexGrid.h"
#include "platform/ProgramRandom.h"
#include "platform/canvas/RecordingCanvas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <cstdlib>
#include <memory>
#include <gtest/gtest.h>

using namespace energy;

namespace {

// The text must be a valid decimal, because the parse result is dereferenced without a check.
Decimal chartDecimal(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

AttributeConsumption attribute(const char* code, const char* name, std::optional<bool> household, const char* used)
{
    return {QString::fromUtf8(code), QString::fromUtf8(name), household, chartDecimal(used)};
}

// Writes each row as label, consumption, share and palette index, so one list comparison covers
// order and content together.
QStringList shares(const std::vector<EnergyShareRow>& rows)
{
    QStringList out;
    for (const EnergyShareRow& r : rows)
        out << r.label + "|" + r.consumption.toPlainString() + "|" + r.share + "|" + QString::number(r.paletteIndex);
    return out;
}

} // namespace

TEST(ChartPaletteTest, TwoHundredLightColoursAndNoGreyAfterTheFirst)
{
    // The rules must hold for whatever sequence is drawn, so several seeds are tried, the
    // program's default among them.
    for (std::uint32_t seed : {1u, 7u, RandomSequence::kDefaultSeed}) {
        RandomSequence random(seed);
        const ChartPalette palette = BuildChartPalette(random);
        for (size_t i = 0; i < palette.size(); ++i) {
            const ChartColour& c = palette[i];
            for (int v : {c.Red, c.Green, c.Blue}) {
                EXPECT_GE(v, 120);
                EXPECT_LE(v, 255);
            }
            // A colour counts as grey when every two of its channels lie within 9 of each other;
            // one pair further apart is enough to pass.
            const bool grey = std::abs(c.Red - c.Green) <= 9 && std::abs(c.Red - c.Blue) <= 9 && std::abs(c.Green - c.Blue) <= 9;
            if (i > 0) { EXPECT_FALSE(grey) << "entry " << i; }
            // Each colour is compared with all earlier ones. Two are too alike when their blue is
            // equal and their red differs by 14 or less, whatever their green.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(palette[j].Blue == c.Blue && std::abs(palette[j].Red - c.Red) <= 14) << i << " near " << j;
        }
    }
}

TEST(ChartPaletteTest, OneSeedGivesOnePalette)
{
    // Each palette gets a sequence of its own, as building one draws numbers from the sequence it
    // is given. A shared one would continue where the first palette stopped.
    RandomSequence a(42), b(42), c(43);
    const ChartPalette first = BuildChartPalette(a), again = BuildChartPalette(b), other = BuildChartPalette(c);
    auto same = [](const ChartPalette& x, const ChartPalette& y) {
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].Red != y[i].Red || x[i].Green != y[i].Green || x[i].Blue != y[i].Blue) return false;
        return true;
    };
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other));
    // Each channel drops by 60: 200 to 140, 150 to 90 and 121 to 61. Palette channels are at least
    // 120, so the darker colour stays at 60 or above.
    EXPECT_EQ((ChartColour{200, 150, 121}.dark().vb()), vbRgb(140, 90, 61));
}

TEST(ChartPaletteTest, Closeness)
{
    ChartPalette palette{};
    EXPECT_FALSE(IsColourTooClose(palette, 200, 200, 200)) << "the first colour is taken as drawn, grey or not";
    // The cases below are measured against this single entry, which shares its blue of 130 with
    // the first three of them.
    palette[0] = {200, 150, 130};
    struct Case {
        int r, g, b;
        bool tooClose;
    } cases[] = {
        {214, 250, 130, true},    // same blue, red 14 above
        {186, 120, 130, true},    // same blue, red 14 below
        {215, 150, 130, false},   // red 15 away
        {200, 150, 131, false},   // another blue
        {180, 189, 181, true},    // near-grey: every two within 9
        {180, 190, 181, false},   // green 10 from red
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsColourTooClose(palette, c.r, c.g, c.b), c.tooClose) << c.r << "," << c.g << "," << c.b;
    palette[1] = {150, 200, 250};
    // Blue 250 matches the second entry and red 160 is 10 away from its 150. The first entry has
    // another blue, so a check that stopped there would miss this.
    EXPECT_TRUE(IsColourTooClose(palette, 160, 120, 250)) << "the second entry counts as well";
}

// Covers how shares are rounded and what they are taken against. Without load loss the base is the
// sum of the attributes; with it, the base is the master total and the difference becomes a row of
// its own.
TEST(EnergyShareRowsTest, SharesAddUpToAHundred)
{
    EnergyShareResult equal;
    equal.attributes = {attribute("0001", "照明", true, "10"), attribute("0002", "空调", false, "10"),
                        attribute("0003", "水泵", std::nullopt, "10")};
    // A third is 33.33%, and three of them leave 0.01 over, so the last row takes what is missing
    // to 100. The household flag decides the suffix: true, false and unset give 【业户表】, 【非业户】 and
    // none. The indices are 140 × k / 3 cut to whole numbers: 46, 93 and 140.
    EXPECT_EQ(shares(EnergyShareRows(equal, false)),
              QStringList({"照明【业户表】|10|33.33%|46", "空调【非业户】|10|33.33%|93", "水泵|10|33.34%|140", "合计|30|100%|-1"}));

    EnergyShareResult loss;
    loss.masterTotal = chartDecimal("1000");
    loss.attributes = {attribute("0001", "照明", true, "300"), attribute("0002", "空调", true, "450.5")};
    // The loss is 1000 - 750.5 = 249.5, and the three shares add up to 30.00 + 45.05 + 24.95 =
    // 100.
    EXPECT_EQ(shares(EnergyShareRows(loss, true)),
              QStringList({"照明【业户表】|300|30.00%|46", "空调【业户表】|450.5|45.05%|93", "负载损耗|249.5|24.95%|140",
                           "合计|1000|100%|-1"}));

    EnergyShareResult negative;
    // The attributes use 120 against a master total of 100, so the loss turns negative. Its share
    // of -20.00% still brings the sum of 80 and 40 back to 100.
    negative.masterTotal = chartDecimal("100");
    negative.attributes = {attribute("0001", "照明", true, "80"), attribute("0002", "空调", true, "40")};
    EXPECT_EQ(shares(EnergyShareRows(negative, true)),
              QStringList({"照明【业户表】|80|80.00%|46", "空调【业户表】|40|40.00%|93", "负载损耗|-20|-20.00%|140",
                           "合计|100|100%|-1"}))
        << "the attribute shares are taken against the chosen meters' total";

    EnergyShareResult four;
    for (const char* code : {"1", "2", "3", "4"}) four.attributes.push_back(attribute(code, "x", true, "1"));
    std::vector<int> indices;
    for (const EnergyShareRow& r : EnergyShareRows(four, false)) indices.push_back(r.paletteIndex);
    // Four rows step through the palette by 140 / 4 = 35, and the total row has -1 as it needs no
    // colour.
    EXPECT_EQ(indices, (std::vector<int>{35, 70, 105, 140, -1}));
}

TEST(EnergyShareRowsTest, ZeroTotals)
{
    // Without attributes and without a master total the total row is still there, at 0 and 100%.
    EXPECT_EQ(shares(EnergyShareRows({}, false)), QStringList({"合计|0|100%|-1"}));
    EnergyShareResult none;
    // A default Decimal is 0, but the optional now holds a value. That differs from a missing
    // total: the load loss row appears, with an empty share and no colour.
    none.masterTotal = Decimal();
    EXPECT_EQ(shares(EnergyShareRows(none, true)), QStringList({"负载损耗|0||-1", "合计|0|100%|-1"}));
    EnergyShareResult noMaster;
    // The attribute's 5 is shown although it cannot be set against a total of 0. Taking a share
    // here would divide by zero, so the texts stay empty and the indices are -1.
    noMaster.masterTotal = Decimal();
    noMaster.attributes = {attribute("0001", "照明", true, "5")};
    EXPECT_EQ(shares(EnergyShareRows(noMaster, true)),
              QStringList({"照明【业户表】|5||-1", "负载损耗|0||-1", "合计|0|100%|-1"}))
        << "a master total of 0 gives no load loss and no shares";
    // The heading is one text with its columns split by bars; section counts from 0, so this is
    // the third column.
    EXPECT_EQ(PeriodEnergyShareHeading("01", "03").section('|', 2, 2), ">01月至03月耗量    ");
}

namespace {

// A share grid as the energy-share screen fills it.
void shareGrid(FlexGrid& grid, const std::vector<std::pair<QString, QString>>& rows, const std::vector<int>& indices)
{
    // Column 1 takes the label and column 3 the share text, below a header row at 0. Rows beyond
    // the end of indices get no row data, which is how the total row is normally left without a
    // colour.
    grid.setRows(1);
    grid.setCols(4);
    for (size_t i = 0; i < rows.size(); ++i) {
        grid.setRows(int(i) + 2);
        grid.setTextMatrix(int(i) + 1, 1, rows[i].first);
        grid.setTextMatrix(int(i) + 1, 3, rows[i].second);
        if (i < indices.size()) grid.setRowData(int(i) + 1, indices[i]);
    }
}

// The pie drawn on a recorded picture of w × h twips.
std::unique_ptr<RecordingCanvas> drawnPie(const FlexGrid& grid, const ChartPalette& palette, PieMode mode, double w, double h)
{
    // The paper size is set before drawing because it gives the picture its extent. The pie sees
    // only what PieRowsOf reads from the grid, so the labels and shares in it are the sole input.
    auto picture = std::make_unique<RecordingCanvas>();
    picture->setPaperSizeTwips(w, h);
    DrawPieChart(*picture, PieRowsOf(grid), palette, mode);
    return picture;
}

// The rim wall's lines: vertical, in a sector's dark colour.
int rimLines(const RecordingCanvas& picture, const ChartColour& colour)
{
    // The dark shade sets wall lines apart from the top face and the labels, so a count of 0 means
    // the sector shows no wall.
    int count = 0;
    for (const CanvasOp& op : picture.ops())
        count += op.kind == CanvasOp::Kind::Line && op.at.x() == op.to.x() && op.pen.color == toQColor(colour.dark().vb());
    return count;
}

} // namespace

TEST(EnergyPieTest, EverySectorIsLabelledInsideThePictureOverItsRim)
{
    RandomSequence random(5);
    const ChartPalette palette = BuildChartPalette(random);
    // The grid holds an empty sector at index 105 and a total row. Neither may produce a label,
    // and the suffix in 【】 must be gone from the labels that remain.
    FlexGrid grid;
    shareGrid(grid, {{"分户电表【业户表】", "68.34%"}, {"公共照明", "20.00%"}, {"空调", "0.00%"}, {"负载损耗", "11.66%"}, {"合计", "100%"}},
              {35, 70, 105, 140});
    struct Picture {
        PieMode mode;
        double w, h;
    };
    // The preview's picture, a screen picture too low for the pie's proportions, a narrow one.
    for (const Picture& p : {Picture{PieMode::Preview, 12300, 4830}, Picture{PieMode::Screen, 15000, 4200},
                             Picture{PieMode::Screen, 5000, 6000}}) {
        const auto picture = drawnPie(grid, palette, p.mode, p.w, p.h);
        const QString at = QString("%1 × %2").arg(p.w).arg(p.h);
        EXPECT_EQ(picture->texts(), QStringList({"分户电表 68.34%", "公共照明 20.00%", "负载损耗 11.66%"}))
            << at.toStdString() << ": every sector but the empty one, the largest included";
        // Every drawing step must stay inside the picture, not only the labels. A text's box comes
        // from its measured size, the others' from their two ends; normalized() puts those in
        // order, since a line may run to the left or upwards.
        for (const CanvasOp& op : picture->ops()) {
            const QRectF box = op.kind == CanvasOp::Kind::Text
                                   ? QRectF(op.at, QSizeF(picture->TextWidth(op.text), picture->TextHeight(op.text)))
                                   : QRectF(op.at, op.to).normalized();
            EXPECT_TRUE(box.left() >= 0 && box.top() >= 0 && box.right() <= p.w && box.bottom() <= p.h)
                << at.toStdString() << " " << op.text.toStdString();
        }
        // The three sectors with a share must each show a wall, which is possible only if each
        // reaches the front half of the pie.
        for (int index : {35, 70, 140}) EXPECT_GT(rimLines(*picture, palette[size_t(index)]), 0) << at.toStdString() << " " << index;
        // Index 105 belongs to the 0.00% row, which has no extent and so no wall.
        EXPECT_EQ(rimLines(*picture, palette[105]), 0);
    }
}

TEST(EnergyPieTest, GeometryAndLabelPositions)
{
    // At the same width the two modes differ in size and height: 12300 / 3 = 4100 on the screen
    // and 12300 / 4 = 3075 in the preview. The next two values keep their proportions in both:
    // 4100 × 0.54 = 2214 and 2214 × 0.4 = 885.6.
    const PieGeometry screen = PieGeometryFor(12300, PieMode::Screen), preview = PieGeometryFor(12300, PieMode::Preview);
    EXPECT_EQ(QList<double>({screen.R, screen.Ry, screen.depth, screen.cx, screen.cy}),
              QList<double>({4100, 2214, 885.6, 6150, 3785}));
    EXPECT_EQ(QList<double>({preview.R, preview.Ry, preview.depth, preview.cx, preview.cy}),
              QList<double>({3075, 1660.5, 664.2, 6150, 1968}));

    RandomSequence random(5);
    const ChartPalette palette = BuildChartPalette(random);
    struct Label {
        const char* text;
        double x, y;
    };
    struct Case {
        std::vector<std::pair<QString, QString>> rows;
        std::vector<Label> labels;
        const char* why;
    };
    // This is 6150 + 3075 = 9225, the x from which the expected label positions are measured. Two
    // thirds of it less 700 gives 5450 for the label of an upper half.
    const double right = preview.cx + preview.R;
    const Case cases[] = {
        {{{"照明【业户表】", "100.00%"}}, {{"照明 100.00%", right + 0.5 + 200, preview.cy}}, "one sector: right of the pie"},
        {{{"照明", "50.00%"}, {"空调", "50.00%"}},
         {{"照明 50.00%", right * 2 / 3 - 700, preview.cy}, {"空调 50.00%", right + 0.5 + 200, preview.cy}},
         "the upper half at two thirds of its end less 700; the lower half right of the pie"},
        {{{"照明", "95.00%"}, {"负载损耗", "5.00%"}},
         {{"照明 95.00%", right + 0.5 + 200, preview.cy}, {"负载损耗 5.00%", preview.cx - preview.R + 400, preview.cy + 100}},
         "a small front sector: 400 right of its end, 100 under it"},
        {{{"照明", "80.00%"}, {"负载损耗", "20.00%"}},
         {{"照明 80.00%", right + 0.5 + 200, preview.cy},
          {"负载损耗 20.00%", preview.cx - preview.R + 400, preview.cy + 51 + preview.depth}},
         "a larger front sector: under its rim wall"},
    };
    for (const Case& c : cases) {
        FlexGrid grid;
        auto rows = c.rows;
        // The total row closes the grid as on the screen. In the one-sector case it receives index
        // 140 from the list and must still not be drawn as a sector.
        rows.push_back({"合计", "100%"});
        shareGrid(grid, rows, {46, 140});
        const auto picture = drawnPie(grid, palette, PieMode::Preview, 12300, 4830);
        // The count is asserted first, so an extra label fails the case even when each expected
        // one is found.
        ASSERT_EQ(picture->texts().size(), qsizetype(c.labels.size())) << c.why;
        for (const Label& l : c.labels) {
            const CanvasOp* op = picture->findText(QString::fromUtf8(l.text));
            ASSERT_TRUE(op) << l.text;
            // The x positions are held to 1.5 twips and the heights to 40, so a label's row is
            // checked more loosely than its place across.
            EXPECT_NEAR(op->at.x(), l.x, 1.5) << c.why << ": " << l.text;
            EXPECT_NEAR(op->at.y(), l.y, 40) << c.why << ": " << l.text;
        }
    }
    // The first half of two is the top face alone; the front half stands on its rim wall.
    FlexGrid halves;
    shareGrid(halves, {{"照明", "50.00%"}, {"空调", "50.00%"}, {"合计", "100%"}}, {46, 140});
    const auto picture = drawnPie(halves, palette, PieMode::Preview, 12300, 4830);
    EXPECT_EQ(rimLines(*picture, palette[46]), 0);
    // The front half spans 2 × 3075 = 6150 twips, which at two lines a twip makes about 12300.
    EXPECT_GT(rimLines(*picture, palette[140]), 12000) << "every half twip along the front";
    FlexGrid none;
    // The share text is empty and no palette index is set, as for a master total of 0.
    shareGrid(none, {{"照明", ""}, {"合计", "100%"}}, {});
    EXPECT_TRUE(drawnPie(none, palette, PieMode::Screen, 12300, 4830)->ops().empty()) << "a grid without shares draws nothing";
}

namespace {

// A year-on-year grid: header, then rows of year and month values, each row in one colour.
void yearGrid(FlexGrid& grid, const QStringList& months, const std::vector<std::pair<QString, QStringList>>& rows)
{
    // Cutting the grid to one row first lets a test fill the same grid again without rows left
    // over from the last time.
    grid.setRows(1);
    grid.setCols(3 + int(months.size()));
    for (int c = 0; c < months.size(); ++c) grid.setTextMatrix(0, 3 + c, months[c] + "月能耗        ");
    for (size_t r = 0; r < rows.size(); ++r) {
        grid.setRows(int(r) + 2);
        grid.setTextMatrix(int(r) + 1, 2, rows[r].first);
        for (int c = 0; c < rows[r].second.size(); ++c) grid.setTextMatrix(int(r) + 1, 3 + c, rows[r].second[c]);
        // Each row's colour is written into its cells, and the chart reads its bar colours from
        // there: red is 130 for the first row and 170 for the second.
        for (int c = 1; c < grid.cols(); ++c) grid.setCellBackColor(int(r) + 1, c, vbRgb(130 + int(r) * 40, 200, 160));
    }
}

} // namespace

TEST(EnergyBarsTest, SetsCategoriesAxisAndLabels)
{
    FlexGrid grid;
    yearGrid(grid, {"03", "04"}, {{"2026", {"120", "80.5"}}, {"2025", {"100", "-10"}}});
    QChart chart;
    // The largest month is passed in beside the grid and sets the scale of the axis.
    BuildYearOnYearChart(chart, grid, 120);
    ASSERT_EQ(chart.series().size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(chart.series().front());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 2);
    EXPECT_EQ(bars->barSets()[0]->label(), "2026");
    EXPECT_EQ(bars->barSets()[0]->color(), QColor(130, 200, 160));
    EXPECT_EQ(bars->barSets()[1]->color(), QColor(170, 200, 160));
    EXPECT_DOUBLE_EQ(bars->barSets()[0]->at(1), 80.5);
    auto* categories = qobject_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).front());
    // The category is the header text up to 月; the words and blanks after it are dropped.
    EXPECT_EQ(categories->categories(), QStringList({"03月", "04月"}));
    auto* values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).front());
    // m = 2: T = 120 + 120 / 5 = 144, a step of 28.8; the -10 needs one step below the axis.
    EXPECT_DOUBLE_EQ(values->max(), 144);
    EXPECT_DOUBLE_EQ(values->min(), -28.8);
    // Five steps above the axis and one below make six steps of 28.8, hence seven ticks.
    EXPECT_EQ(values->tickCount(), 7);
    EXPECT_EQ(values->labelFormat(), "%.0f");
    EXPECT_FALSE(chart.legend()->isVisible());
    // Labels run row by row and then month by month, each with the year, the month and the value
    // as the grid shows it.
    EXPECT_EQ(ValueLabelTexts(chart), QStringList({"2026\n03月\n120", "2026\n04月\n80.5", "2025\n03月\n100", "2025\n04月\n-10"}));

    // The same grid and chart are used again with fewer rows and months, so anything kept from the
    // first drawing would show up in the counts.
    yearGrid(grid, {"05"}, {{"2026", {"40"}}});
    BuildYearOnYearChart(chart, grid, 300);
    values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).front());
    // The axis follows the given 300 and not the grid's 40: 300 + 300 / 4 = 375, in four steps of
    // 93.75 with five ticks.
    EXPECT_DOUBLE_EQ(values->max(), 375) << "one month: T = M + M / 4";
    EXPECT_DOUBLE_EQ(values->min(), 0);
    EXPECT_EQ(values->tickCount(), 5);
    EXPECT_EQ(ValueLabelTexts(chart).size(), 1) << "the earlier drawing's labels are gone";

    // A largest value of 0 leaves no height to scale by, so the bars and labels are dropped
    // although the grid still holds 40.
    BuildYearOnYearChart(chart, grid, 0);
    EXPECT_TRUE(chart.series().isEmpty()) << "largest 0: the axes without bars";
    EXPECT_EQ(chart.axes().size(), 2);
    EXPECT_TRUE(ValueLabelTexts(chart).isEmpty());
}

TEST(EnergyTrendTest, LinesCirclesAxisAndLabels)
{
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(5);
    // The month columns start at 2 here, one earlier than in the year-on-year grid, and c + 1
    // padded to two digits gives 03, 04 and 05.
    for (int c = 2; c < 5; ++c) grid.setTextMatrix(0, c, QStringLiteral("%1月能耗        ").arg(c + 1, 2, 10, QChar('0')));
    const QStringList rows[] = {{"120", "0", "80.25"}, {"0", "-30", "60"}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c < 5; ++c) {
            // Column 1 gets a colour but no text, so the months' values are all that the lines can
            // be built from.
            if (c >= 2) grid.setTextMatrix(r, c, rows[r - 1][c - 2]);
            grid.setCellBackColor(r, c, vbRgb(130 + r * 40, 200, 160));
        }
    QChart chart;
    BuildTrendChart(chart, grid, 120);
    ASSERT_EQ(chart.series().size(), 2);
    auto* first = qobject_cast<QLineSeries*>(chart.series()[0]);
    ASSERT_TRUE(first);
    // The grid's first data row is r = 1, so its red is 130 + 40 = 170.
    EXPECT_EQ(first->pen().color(), QColor(170, 200, 160));
    // The fallback is true, so the check passes only if the point was explicitly hidden.
    EXPECT_FALSE(first->pointConfiguration(0).value(QXYSeries::PointConfiguration::Visibility, true).toBool())
        << "the first month's point has no circle";
    for (int i : {1, 2}) {
        const auto point = first->pointConfiguration(i);
        EXPECT_EQ(point.value(QXYSeries::PointConfiguration::Color).value<QColor>(), QColor(Qt::black));
        // An unset size would read as 0, so the circles must have been given one.
        EXPECT_GT(point.value(QXYSeries::PointConfiguration::Size).toDouble(), 0);
    }
    auto* values = qobject_cast<QValueAxis*>(chart.axes(Qt::Vertical).front());
    // C = 5: T = 120 + 120 / 5 = 144, a step of 28.8; the -30 needs two steps below the axis.
    EXPECT_DOUBLE_EQ(values->max(), 144);
    EXPECT_DOUBLE_EQ(values->min(), -57.6);
    // Five steps up to 144 and two down to -57.6 make seven steps and eight ticks; one step down,
    // to -28.8, would cut off the -30.
    EXPECT_EQ(values->tickCount(), 8);
    EXPECT_EQ(values->labelFormat(), "%.0f");
    EXPECT_FALSE(chart.legend()->isVisible());
    // Values of 0 get no label, which leaves two for each line: 120 and 80.25, then -30 and 60.
    EXPECT_EQ(ValueLabelTexts(chart), QStringList({"120", "80.25", "-30", "60"}));

    // The grid is unchanged, so it is the largest value of 0 alone that removes the lines and
    // labels while both axes remain.
    BuildTrendChart(chart, grid, 0);
    EXPECT_TRUE(chart.series().isEmpty()) << "no largest month: the axes without lines";
    EXPECT_EQ(chart.axes().size(), 2);
    EXPECT_TRUE(ValueLabelTexts(chart).isEmpty()) << "the earlier drawing's labels are gone";
}
