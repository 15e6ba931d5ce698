#include "platform/GridHelpers.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/db/Db.h"

#include <QHash>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Widths are figured in single precision and set to the nearest twip, halves to even.
int wholeTwips(float width)
{
    return int(std::nearbyint(width));
}

// A window's measure: its meter keeps the texts it shaped and adds numbers up without shaping.
// Bold cells are measured in the bold font they are drawn in.
struct WindowMeasure {
    std::shared_ptr<const TextWidthMeter> meter;
    std::shared_ptr<const TextWidthMeter> boldMeter;
    double operator()(const QString& text) const { return meter->twips(text); }
};

// Widths of a grid's texts: a column of repeated dates or names is measured once per text.
class MeasuredTexts {
public:
    explicit MeasuredTexts(const TextMeasure& measure) : measure_(measure), window_(measure.target<WindowMeasure>()) {}
    float width(const QString& text, bool bold = false)
    {
        // Tens of thousands of distinct numbers cost more to look up here than to add up there.
        if (window_) return float((bold ? window_->boldMeter : window_->meter)->twips(text));
        auto known = widths_.constFind(text);
        if (known == widths_.constEnd()) known = widths_.insert(text, float(measure_(text)));
        return *known;
    }

private:
    const TextMeasure& measure_;
    const WindowMeasure* window_;
    QHash<QString, float> widths_;
};

// The widest cell of a column plus the margin; 0 for a grid without rows.
float widestCell(const FlexGrid& grid, int col, MeasuredTexts& texts, float margin)
{
    float widest = 0;
    for (int r = 0; r < grid.rows(); ++r)
        widest = std::max(widest, texts.width(grid.textMatrix(r, col)) + margin);
    return widest;
}

} // namespace

TextMeasure windowTextMeasure(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    return WindowMeasure{std::make_shared<const TextWidthMeter>(window.font(), MeasureDevice(kScreenDpi)),
                         std::make_shared<const TextWidthMeter>(bold, MeasureDevice(kScreenDpi))};
}

void AutoFitColumns(FlexGrid& grid, const TextMeasure& measure)
{
    MeasuredTexts texts(measure);
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.fixedAlignment(c) == flex::AlignGeneral) continue;
        const float widest = widestCell(grid, c, texts, 120);
        if (widest != 0) grid.setColWidth(c, wholeTwips(widest));
    }
}

void FitColumnWidths(FlexGrid& grid, const TextMeasure& measure)
{
    MeasuredTexts texts(measure);
    for (int c = 0; c < grid.cols(); ++c) {
        if (grid.fixedAlignment(c) == flex::AlignGeneral) grid.setColWidth(c, 0);
        else grid.setColWidth(c, wholeTwips(widestCell(grid, c, texts, 90)));
    }
}

void GrowColumnWidths(FlexGrid& grid, const TextMeasure& measure)
{
    GrowColumnWidthsIn(grid, measure, 90, 0, grid.cols() - 1);
}

void GrowColumnWidthsIn(FlexGrid& grid, const TextMeasure& measure, int margin, int firstCol, int lastCol)
{
    MeasuredTexts texts(measure);
    const int last = std::min(lastCol, grid.cols() - 1);
    for (int c = std::max(firstCol, 0); c <= last; ++c) {
        if (grid.colWidth(c) == 0) continue;
        // Rounding keeps the order of widths, so the widest cell alone decides.
        const float widest = widestCell(grid, c, texts, margin);
        if (widest > float(grid.colWidth(c))) grid.setColWidth(c, wholeTwips(widest));
    }
}

namespace {
// The widest non-empty cell of each shown column from firstCol to lastCol in rows firstRow to
// lastRow plus the margin; 0 for none and for a hidden column (width 0). Read row by row, as the
// grid keeps its cells.
std::vector<float> widestCellsIn(const FlexGrid& grid, int firstCol, int lastCol, MeasuredTexts& texts, float margin,
                                 int firstRow, int lastRow)
{
    // A text equal to the last one measured above it measures the same: a room's address,
    // name and book repeat down its lines. So does one whose characters were measured lately
    // (a copy shared with a cell above, which the grid holds meanwhile): a year's months and days
    // recur from room to room.
    struct Measured {
        const QChar* chars = nullptr;
        qsizetype size = 0;
        bool bold = false;
    };
    struct Column {
        bool hidden = false;
        float widest = 0;
        const QString* above = nullptr;
        bool aboveBold = false;
        std::array<Measured, 64> lately{};
    };
    const int first = std::max(firstCol, 0), last = std::min(lastCol, grid.cols() - 1);
    std::vector<Column> columns(size_t(std::max(last - first + 1, 0)));
    for (int c = first; c <= last; ++c) columns[size_t(c - first)].hidden = grid.colWidth(c) == 0;
    for (int r = std::max(firstRow, 0); r <= std::min(lastRow, grid.rows() - 1); ++r)
        for (int c = first; c <= last; ++c) {
            Column& column = columns[size_t(c - first)];
            if (column.hidden) continue;
            const QString& text = grid.cellText(r, c);
            if (text.isEmpty()) continue;
            const bool bold = grid.cellFontBold(r, c);
            if (column.above && bold == column.aboveBold && text == *column.above) continue;
            Measured& slot = column.lately[(quintptr(text.constData()) >> 4) % column.lately.size()];
            if (slot.chars != text.constData() || slot.size != text.size() || slot.bold != bold) {
                column.widest = std::max(column.widest, texts.width(text, bold) + margin);
                slot = {text.constData(), text.size(), bold};
            }
            column.above = &text;
            column.aboveBold = bold;
        }
    std::vector<float> widest;
    for (const Column& column : columns) widest.push_back(column.widest);
    return widest;
}
} // namespace

void GrowColumnWidthsToCells(FlexGrid& grid, const TextMeasure& measure, int margin, int firstCol, int lastCol,
                             int firstRow, int lastRow)
{
    MeasuredTexts texts(measure);
    const int first = std::max(firstCol, 0);
    const std::vector<float> widest = widestCellsIn(grid, first, lastCol, texts, float(margin), firstRow, lastRow);
    for (int c = first; c < first + int(widest.size()); ++c)
        if (grid.colWidth(c) != 0 && widest[size_t(c - first)] > float(grid.colWidth(c)))
            grid.setColWidth(c, wholeTwips(widest[size_t(c - first)]));
}

void GrowEqualColumnWidthsToCells(FlexGrid& grid, const TextMeasure& measure, int margin, int firstCol, int lastCol,
                                  int firstRow, int lastRow)
{
    MeasuredTexts texts(measure);
    const int first = std::max(firstCol, 0), last = std::min(lastCol, grid.cols() - 1);
    const std::vector<float> cells = widestCellsIn(grid, first, last, texts, float(margin), firstRow, lastRow);
    float widest = 0;
    for (int c = first; c <= last; ++c) {
        if (grid.colWidth(c) == 0) continue;
        widest = std::max({widest, float(grid.colWidth(c)), cells[size_t(c - first)]});
    }
    for (int c = first; c <= last; ++c)
        if (grid.colWidth(c) != 0 && float(grid.colWidth(c)) < widest) grid.setColWidth(c, wholeTwips(widest));
}

namespace {
// The scrollable rows are renewed to hold `count` rows; setCells(row, index) fills a grid row;
// the grid is painted once at the end.
template <class SetCells>
void fillScrollableRows(FlexGrid& grid, int count, SetCells setCells)
{
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    const int first = grid.fixedRows();
    grid.renewRows(first + count);
    for (int i = 0; i < count; ++i) setCells(first + i, i);
    grid.setRedraw(redraw);
}
} // namespace

void FillGridFromQuery(FlexGrid& grid, int count, const std::function<QStringList(int index)>& rowTexts)
{
    fillScrollableRows(grid, count, [&](int row, int i) {
        const QStringList texts = rowTexts(i);
        const int shown = std::min(int(texts.size()), grid.cols());
        for (int c = 0; c < shown; ++c) grid.setTextMatrix(row, c, texts[c]);
    });
}

void FillGridFromQuery(FlexGrid& grid, ResultReader& result)
{
    // A forward result does not know its length: its texts are kept until Rows can be set once.
    const int shown = std::min(result.count(), grid.cols());
    std::vector<QString> texts;
    int count = 0;
    for (; result.next(); ++count)
        for (int c = 0; c < shown; ++c) texts.push_back(result.text(c));
    fillScrollableRows(grid, count, [&](int row, int i) {
        for (int c = 0; c < shown; ++c) grid.setTextMatrix(row, c, texts[size_t(i) * size_t(shown) + size_t(c)]);
    });
}

void ClearGrid(FlexGrid& grid)
{
    grid.setRows(1);
    grid.setRows(2);
}

void StripeGridRows(FlexGrid& grid, int rowCount)
{
    grid.setRows(rowCount);
    // Painted once at the end rather than cell by cell.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    const int last = grid.rows() - 1;
    for (int r = grid.fixedRows(); r <= last; ++r) {
        const VbColor shade = (r - grid.fixedRows()) % 2 == 0 ? kStripeLight : kStripeDark;
        for (int c = grid.fixedCols(); c < grid.cols(); ++c) grid.setCellBackColor(r, c, shade);
    }
    if (last >= grid.fixedRows() && grid.cols() > grid.fixedCols()) {
        grid.setRow(last);
        grid.setCol(grid.cols() - 1);
    }
    grid.setRedraw(redraw);
    grid.setColSel(grid.fixedCols());
}
