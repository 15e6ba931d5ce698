#include "meters/charts/EnergyCharts.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/canvas/ImageCanvas.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsPixmapItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <optional>

namespace energy {

namespace {

constexpr int kValueLabelTag = 0x4241;   // data key 0 of the value label items
constexpr int kPiePictureTag = 0x5049;   // data key 0 of the pie's picture
const QColor kValueLabelColour(128, 0, 0);

} // namespace

// Series, axes, bar labels and their upkeep.
void ClearChart(QChart& chart)
{
    delete chart.findChild<QObject*>(QStringLiteral("energyChartUpkeep"), Qt::FindDirectChildrenOnly);
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    for (QGraphicsItem* item : chart.childItems())
        if (item->data(0).toInt() == kValueLabelTag || item->data(0).toInt() == kPiePictureTag) delete item;
    chart.legend()->hide();
}

namespace {

// Keeps connections that live as long as this drawing.
QObject* upkeep(QChart& chart)
{
    auto* holder = new QObject(&chart);
    holder->setObjectName(QStringLiteral("energyChartUpkeep"));
    return holder;
}

// The number a text begins with ("12.34%" → 12.34), 0 when none.
double leadingNumber(const QString& text) { return vbVal(text); }

// Axis labels and value labels: small, so that many grid lines fit the preview's height.
QFont smallChartFont(const QFont& base)
{
    QFont small = base;
    small.setPointSize(7);
    return small;
}

// A category axis at the bottom, "MM月" for the header of each column from `firstColumn`, and a
// value axis at the left labelled as whole numbers.
std::pair<QBarCategoryAxis*, QValueAxis*> monthAxes(QChart& chart, const FlexGrid& grid, int firstColumn)
{
    auto* categories = new QBarCategoryAxis;
    for (int c = firstColumn; c < grid.cols(); ++c) categories->append(grid.textMatrix(0, c).left(2) + "月");
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    const QFont small = smallChartFont(values->labelsFont());
    values->setLabelsFont(small);
    values->setTruncateLabels(false);
    categories->setLabelsFont(small);
    chart.addAxis(categories, Qt::AlignBottom);
    chart.addAxis(values, Qt::AlignLeft);
    return {categories, values};
}

// The value axis from 0 to `top` in `steps` grid lines; values below 0 take whole steps below
// the axis, so the grid lines keep their values.
void setValueRange(QValueAxis& values, double top, int steps, double lowest)
{
    const double step = top / steps;
    const int below = lowest < 0 ? int(std::ceil(-lowest / step)) : 0;
    values.setRange(-below * step, top);
    values.setTickCount(steps + below + 1);
}

// A label at a value of a series; `offset` places the label's top-left corner from the value's
// point when given, otherwise the label is centred over the point.
struct ValueLabel {
    QString text;
    QPointF value;
};
void addValueLabels(QChart& chart, QAbstractSeries* series, const std::vector<ValueLabel>& wanted,
                    std::optional<QPointF> offset)
{
    std::vector<QGraphicsSimpleTextItem*> labels;
    std::vector<QPointF> anchors;
    const QFont small = smallChartFont(chart.font());
    for (const ValueLabel& v : wanted) {
        auto* item = new QGraphicsSimpleTextItem(v.text, &chart);
        item->setData(0, kValueLabelTag);
        item->setBrush(kValueLabelColour);
        item->setFont(small);
        item->setZValue(10);
        labels.push_back(item);
        anchors.push_back(v.value);
    }
    auto place = [&chart, series, labels, anchors, offset] {
        for (size_t i = 0; i < labels.size(); ++i) {
            const QPointF at = chart.mapToPosition(anchors[i], series);
            const QRectF box = labels[i]->boundingRect();
            labels[i]->setPos(offset ? at + *offset : QPointF(at.x() - box.width() / 2, at.y() - box.height()));
        }
    };
    place();
    QObject::connect(&chart, &QChart::plotAreaChanged, upkeep(chart), place);
}

} // namespace

void BuildPieChart(QChart& chart, const FlexGrid& grid, const ChartPalette& palette, PieMode mode)
{
    ClearChart(chart);
    auto* picture = new QGraphicsPixmapItem(&chart);
    picture->setData(0, kPiePictureTag);
    const std::vector<PieRow> rows = PieRowsOf(grid);
    auto draw = [&chart, picture, rows, palette, mode] {
        const QSize size = chart.size().toSize();
        if (size.isEmpty()) return picture->setPixmap(QPixmap());
        ImageCanvas canvas(size, kScreenDpi, Qt::white);
        canvas.Cls();
        DrawPieChart(canvas, rows, palette, mode);
        picture->setPixmap(QPixmap::fromImage(canvas.image()));
    };
    draw();
    QObject::connect(&chart, &QGraphicsWidget::geometryChanged, upkeep(chart), draw);
}

QImage PiePictureOf(const QChart& chart)
{
    for (QGraphicsItem* item : chart.childItems())
        if (item->data(0).toInt() == kPiePictureTag) return static_cast<QGraphicsPixmapItem*>(item)->pixmap().toImage();
    return {};
}

void BuildYearOnYearChart(QChart& chart, const FlexGrid& grid, double largest)
{
    ClearChart(chart);
    const int m = grid.cols() - 3;
    const int rows = grid.rows() - 1;
    auto [categories, values] = monthAxes(chart, grid, 3);
    const int steps = std::max(m, 0) + 3;
    if (largest == 0 || rows < 1 || m < 1) {
        values->setRange(0, 1);
        values->setTickCount(steps + 1);
        return;
    }
    const double top = largest + largest / steps;

    auto* series = new QBarSeries;
    double lowest = 0;
    for (int r = 1; r <= rows; ++r) {
        auto* set = new QBarSet(grid.textMatrix(r, 2));
        const QColor colour = toQColor(grid.cellBackColor(r, 3));
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        for (int c = 3; c < grid.cols(); ++c) {
            const double v = leadingNumber(grid.textMatrix(r, c));
            lowest = std::min(lowest, v);
            set->append(v);
        }
        series->append(set);
    }
    chart.addSeries(series);
    series->attachAxis(categories);
    series->attachAxis(values);
    setValueRange(*values, top, steps, lowest);

    // Labels over each bar: year, month, value.
    std::vector<ValueLabel> labels;
    const double width = series->barWidth();
    for (int r = 1; r <= rows; ++r)
        for (int c = 3; c < grid.cols(); ++c)
            labels.push_back({grid.textMatrix(r, 2) + "\n" + grid.textMatrix(0, c).left(2) + "月\n" + grid.textMatrix(r, c),
                              {(c - 3) - width / 2 + (r - 0.5) * width / rows, leadingNumber(grid.textMatrix(r, c))}});
    addValueLabels(chart, series, labels, std::nullopt);
}

void BuildTrendChart(QChart& chart, const FlexGrid& grid, double maxMonthly)
{
    ClearChart(chart);
    const int steps = grid.cols();
    const int months = grid.cols() - 2;
    const int rows = grid.rows() - 1;
    auto [categories, values] = monthAxes(chart, grid, 2);
    if (!(maxMonthly > 0) || rows < 1 || months < 1) {
        values->setRange(0, 1);
        values->setTickCount(steps + 1);
        return;
    }
    // The largest month stands at C / (C + 1) of the axis.
    const double top = maxMonthly + maxMonthly / steps;
    double lowest = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 2; c < grid.cols(); ++c) lowest = std::min(lowest, leadingNumber(grid.textMatrix(r, c)));
    setValueRange(*values, top, steps, lowest);
    const QPointF labelOffset(twipsToPixels(100), -twipsToPixels(150));
    for (int r = 1; r <= rows; ++r) {
        auto* line = new QLineSeries;
        line->setName(grid.textMatrix(r, 1));
        line->setPen(QPen(toQColor(grid.cellBackColor(r, 2)), 2));
        std::vector<ValueLabel> labels;
        for (int c = 2; c < grid.cols(); ++c) {
            const double v = leadingNumber(grid.textMatrix(r, c));
            line->append(c - 2, v);
            if (v != 0) labels.push_back({grid.textMatrix(r, c), {double(c - 2), v}});
        }
        // A small black circle on every point but the first month's.
        line->setPointsVisible(true);
        line->setPointConfiguration(0, QXYSeries::PointConfiguration::Visibility, false);
        for (int i = 1; i < line->count(); ++i)
            line->setPointConfiguration(i, {{QXYSeries::PointConfiguration::Color, QColor(Qt::black)},
                                            {QXYSeries::PointConfiguration::Size, double(twipsToPixels(60))}});
        chart.addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
        addValueLabels(chart, line, labels, labelOffset);
    }
}

QStringList ValueLabelTexts(const QChart& chart)
{
    QStringList texts;
    for (QGraphicsItem* item : chart.childItems())
        if (item->data(0).toInt() == kValueLabelTag) texts << static_cast<QGraphicsSimpleTextItem*>(item)->text();
    return texts;
}

} // namespace energy
