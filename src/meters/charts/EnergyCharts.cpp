#include "meters/charts/EnergyCharts.h"

#include "platform/FlexGrid.h"
#include "platform/VbConvert.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace energy {

namespace {

constexpr int kBarLabelTag = 0x4241;   // data key 0 of the bar label items
const QColor kBarLabelColour(128, 0, 0);

// Takes off everything an earlier call drew: series, axes, bar labels and their upkeep.
void resetChart(QChart& chart)
{
    delete chart.findChild<QObject*>(QStringLiteral("energyChartUpkeep"), Qt::FindDirectChildrenOnly);
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    for (QGraphicsItem* item : chart.childItems())
        if (item->data(0).toInt() == kBarLabelTag) delete item;
    chart.legend()->hide();
}

// Keeps connections that live as long as this drawing.
QObject* upkeep(QChart& chart)
{
    auto* holder = new QObject(&chart);
    holder->setObjectName(QStringLiteral("energyChartUpkeep"));
    return holder;
}

// The number a text begins with ("12.34%" → 12.34), 0 when none.
double leadingNumber(const QString& text) { return vbVal(text); }

} // namespace

QString PieSliceLabel(const QString& attribute, const QString& share)
{
    const qsizetype bracket = attribute.indexOf(QStringLiteral("【"));
    return (bracket < 0 ? attribute : attribute.left(bracket)) + " " + share;
}

void BuildPieChart(QChart& chart, const FlexGrid& grid, const ChartPalette& palette, PieMode mode)
{
    resetChart(chart);
    auto* series = new QPieSeries;
    // Qt counts angles clockwise from the top: the left end is at 270 degrees.
    series->setPieStartAngle(270);
    series->setPieEndAngle(270 + 360);
    for (int row = 1; row <= grid.rows() - 2; ++row) {
        const double share = leadingNumber(grid.textMatrix(row, 3));
        if (!(share > 0)) continue;
        const qint64 index = std::clamp<qint64>(grid.rowData(row), 0, kChartPaletteSize - 1);
        const ChartColour& colour = palette[size_t(index)];
        auto* slice = series->append(PieSliceLabel(grid.textMatrix(row, 1), grid.textMatrix(row, 3)), share);
        slice->setBrush(toQColor(colour.vb()));
        slice->setPen(QPen(toQColor(colour.dark().vb()), 1));
        slice->setLabelVisible(true);
        slice->setLabelPosition(QPieSlice::LabelOutside);
    }
    chart.addSeries(series);
    const double widthShare = mode == PieMode::Screen ? 2.0 / 3.0 : 0.5;
    auto fit = [&chart, series, widthShare] {
        const QRectF area = chart.plotArea();
        const double side = std::min(area.width(), area.height());
        series->setPieSize(side > 0 ? std::min(1.0, widthShare * area.width() / side) : widthShare);
    };
    fit();
    QObject::connect(&chart, &QChart::plotAreaChanged, upkeep(chart), fit);
}

void BuildYearOnYearChart(QChart& chart, const FlexGrid& grid, double largest)
{
    resetChart(chart);
    const int m = grid.cols() - 3;
    const int rows = grid.rows() - 1;
    auto* categories = new QBarCategoryAxis;
    for (int c = 3; c < grid.cols(); ++c) categories->append(grid.textMatrix(0, c).left(2) + "月");
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%.0f"));
    // Fifteen grid-line values in the preview's height: small, and never cut to "…".
    QFont small = values->labelsFont();
    small.setPointSize(7);
    values->setLabelsFont(small);
    values->setTruncateLabels(false);
    categories->setLabelsFont(small);
    chart.addAxis(categories, Qt::AlignBottom);
    chart.addAxis(values, Qt::AlignLeft);
    const int steps = std::max(m, 0) + 3;
    if (largest == 0 || rows < 1 || m < 1) {
        values->setRange(0, 1);
        values->setTickCount(steps + 1);
        return;
    }
    const double top = largest + largest / steps;
    const double step = top / steps;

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
    // Negative values stand below the axis on whole steps, so the grid lines keep their values.
    const int below = lowest < 0 ? int(std::ceil(-lowest / step)) : 0;
    values->setRange(-below * step, top);
    values->setTickCount(steps + below + 1);

    // Labels over each bar: year, month, value.
    std::vector<QGraphicsSimpleTextItem*> labels;
    std::vector<QPointF> anchors;
    for (int r = 1; r <= rows; ++r)
        for (int c = 3; c < grid.cols(); ++c) {
            auto* item = new QGraphicsSimpleTextItem(
                grid.textMatrix(r, 2) + "\n" + grid.textMatrix(0, c).left(2) + "月\n" + grid.textMatrix(r, c), &chart);
            item->setData(0, kBarLabelTag);
            item->setBrush(kBarLabelColour);
            item->setFont(small);
            item->setZValue(10);
            const double width = series->barWidth();
            const double x = (c - 3) - width / 2 + (r - 0.5) * width / rows;
            labels.push_back(item);
            anchors.emplace_back(x, leadingNumber(grid.textMatrix(r, c)));
        }
    auto place = [&chart, series, labels, anchors] {
        for (size_t i = 0; i < labels.size(); ++i) {
            const QPointF at = chart.mapToPosition(anchors[i], series);
            const QRectF box = labels[i]->boundingRect();
            labels[i]->setPos(at.x() - box.width() / 2, at.y() - box.height());
        }
    };
    place();
    QObject::connect(&chart, &QChart::plotAreaChanged, upkeep(chart), place);
}

QStringList BarLabelTexts(const QChart& chart)
{
    QStringList texts;
    for (QGraphicsItem* item : chart.childItems())
        if (item->data(0).toInt() == kBarLabelTag) texts << static_cast<QGraphicsSimpleTextItem*>(item)->text();
    return texts;
}

} // namespace energy
