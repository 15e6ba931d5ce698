// The flexible grid's sizes in twips applied to its views, the panes kept over the fixed cells,
// and scrolling.
#include "platform/FlexGrid.h"

#include "platform/grid/FlexGridDelegate.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridViews.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

// --- sizes -----------------------------------------------------------------------------------

int FlexGrid::defaultRowPixels() const
{
    // Height in pixels for rows without one of their own. It follows the grid's font, so
    // changeEvent marks the row sizes dirty when the font changes.
    return QFontMetrics(font()).height() + 4;
}

int FlexGrid::colWidth(int col) const
{
    checkCol(col);
    const int w = model_->cols[size_t(col)].width;
    // Only a negative stored width means "not set" and answers the default of 960 twips. Zero is a
    // real width, that of a hidden column, and is returned as it is.
    return w >= 0 ? w : flex::kDefaultColWidthTwips;
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    // -1 is let through because it puts the column back to the default width. Lower values throw
    // before the model is touched.
    if (twips < -1) flex::throwBadValue();
    model_->cols[size_t(col)].width = twips;
    applyColumnSizes();
    updatePanes();
}

int FlexGrid::rowHeight(int row) const
{
    checkRow(row);
    const int h = model_->rows[size_t(row)].height;
    return h >= 0 ? h : defaultRowPixels() * kTwipsPerPixel;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    if (twips < -1) flex::throwBadValue();
    model_->rows[size_t(row)].height = twips;
    // structureChanged marks the row sizes dirty only once this is set, so a grid with default
    // heights alone is spared the loop over its rows.
    if (twips != -1) explicitRowHeights_ = true;
    // A positive height too small for one pixel still gets one, since only twips == 0 may make a
    // row vanish. For zero the value computed here is not used.
    const int pixels = twips > 0 ? std::max(1, twipsToPixels(twips)) : defaultRowPixels();
    for (QTableView* v : views()) {
        v->setRowHidden(row, twips == 0);
        if (twips != 0) v->setRowHeight(row, pixels);
    }
    if (row < model_->fixedRows) updatePanes();
}

// Gives the text as it fits the cell on screen, measured with the same bold and alignment. In a
// merged block the widths of its visible columns add up: a block over columns 2 to 4 with column 3
// hidden has the widths of 2 and 4. A hidden cell answers an empty string.
QString FlexGrid::shownText(int row, int col) const
{
    checkCell(row, col);
    if (view_->isRowHidden(row) || view_->isColumnHidden(col) || view_->columnWidth(col) == 0) return {};
    const QRect block = model_->spanAt(row, col);
    int width = 0;
    for (int c = block.x(); c < block.x() + block.width(); ++c)
        if (!view_->isColumnHidden(c)) width += view_->columnWidth(c);
    const QModelIndex index = model_->index(row, col);
    QFont font = view_->font();
    if (model_->cell(row, col).bold) font.setBold(true);
    return flex::shownCellText(model_->cell(row, col).text, font, width,
                               Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
}

std::vector<QTableView*> FlexGrid::views() const
{
    return {view_, leftPane_, topPane_, cornerPane_};
}

void FlexGrid::applyColumnSizes()
{
    for (QTableView* v : views()) {
        for (int c = 0; c < cols(); ++c) {
            const int w = model_->cols[size_t(c)].width;
            // The views take no zero width from here: zero hides the column, and any other width
            // shows it again before setting its size.
            v->setColumnHidden(c, w == 0);
            if (w != 0) v->setColumnWidth(c, std::max(1, twipsToPixels(w >= 0 ? w : flex::kDefaultColWidthTwips)));
        }
    }
}

void FlexGrid::applyRowSizes()
{
    rowSizesDirty_ = false;
    const int standard = defaultRowPixels();
    for (QTableView* v : views()) {
        // The default goes in before the loop so that the heights of single rows have the last
        // word.
        v->verticalHeader()->setDefaultSectionSize(standard);
        for (int r = 0; r < rows(); ++r) {
            const int h = model_->rows[size_t(r)].height;
            v->setRowHidden(r, h == 0);
            if (h != 0) v->setRowHeight(r, h > 0 ? std::max(1, twipsToPixels(h)) : standard);
        }
    }
}

void FlexGrid::applySpans()
{
    spansDirty_ = false;
    const std::vector<QRect>& spans = model_->spans();
    for (QTableView* v : views()) {
        v->clearSpans();
        // The model's QRect counts columns in x and rows in y, while setSpan wants the row first.
        // QRect(2, 5, 1, 3) becomes setSpan(5, 2, 3, 1): column 2, rows 5 to 7.
        for (const QRect& s : spans) v->setSpan(s.y(), s.x(), s.height(), s.width());
    }
}

int FlexGrid::fixedWidthPixels() const
{
    int w = 0;
    for (int c = 0; c < model_->fixedCols; ++c)
        if (!view_->isColumnHidden(c)) w += view_->columnWidth(c);
    return w;
}

int FlexGrid::fixedHeightPixels() const
{
    int h = 0;
    for (int r = 0; r < model_->fixedRows; ++r)
        if (!view_->isRowHidden(r)) h += view_->rowHeight(r);
    return h;
}

void FlexGrid::updatePanes()
{
    // FlexGridView::updateGeometries calls in here whenever Qt lays the view out, which may be
    // before the panes exist. This one test stands for all three panes.
    if (!cornerPane_) return;
    const QRect port = view_->viewport()->geometry();
    // Fixed cells can be larger than the viewport; the panes then stop at its edge.
    const int fw = std::min(fixedWidthPixels(), port.width());
    const int fh = std::min(fixedHeightPixels(), port.height());
    topPane_->setGeometry(port.x(), port.y(), port.width(), fh);
    leftPane_->setGeometry(port.x(), port.y(), fw, port.height());
    cornerPane_->setGeometry(port.x(), port.y(), fw, fh);
    topPane_->setVisible(fh > 0);
    leftPane_->setVisible(fw > 0);
    cornerPane_->setVisible(fw > 0 && fh > 0);
    // The top pane follows sideways scrolling and the left pane vertical scrolling, while the
    // corner stays put. The values are copied unconverted, so the panes need the same section
    // sizes and scroll mode as the view.
    topPane_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value());
    leftPane_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
}

void FlexGrid::structureChanged()
{
    clampCurrent();
    spansDirty_ = true;
    model_->spansValid = false;
    if (explicitRowHeights_) rowSizesDirty_ = true;
    syncSelection();
    scheduleLayout();
}

// Folds several requests into one layout pass, run later from the event loop. The queued call
// tests layoutQueued_ again because an ensureLayout in the meantime has already done the work.
// With redraw_ off nothing is queued, and the dirty flags wait for the next ensureLayout.
void FlexGrid::scheduleLayout()
{
    if (layoutQueued_ || !redraw_) return;
    layoutQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { if (layoutQueued_) ensureLayout(); }, Qt::QueuedConnection);
}

// Brings the views up to date at once, also while redraw_ is off. Code that reads pixel positions
// has to call it first, since sizes and spans may still be pending. The panes come last because
// their extent is summed from the row and column sizes.
void FlexGrid::ensureLayout()
{
    layoutQueued_ = false;
    if (rowSizesDirty_) applyRowSizes();
    if (spansDirty_) applySpans();
    for (QTableView* v : views())
        v->doItemsLayout();
    updatePanes();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        view_->verticalScrollBar()->setSingleStep(defaultRowPixels());
        rowSizesDirty_ = true;
        scheduleLayout();
    }
}

// --- geometry and scrolling ------------------------------------------------------------------

QRect FlexGrid::cellRectPixels(int row, int col) const
{
    const QPoint origin = view_->viewport()->mapTo(this, QPoint(0, 0));
    // Fixed cells take their position in the header, which ignores scrolling, because the panes
    // hold them in place. Scrolled 100 pixels to the right, column 0 would have a viewport
    // position of -100, yet as a fixed column it shows at 0.
    const int x = col < model_->fixedCols ? view_->horizontalHeader()->sectionPosition(col) : view_->columnViewportPosition(col);
    const int y = row < model_->fixedRows ? view_->verticalHeader()->sectionPosition(row) : view_->rowViewportPosition(row);
    const int w = view_->isColumnHidden(col) ? 0 : view_->columnWidth(col);
    const int h = view_->isRowHidden(row) ? 0 : view_->rowHeight(row);
    return QRect(origin + QPoint(x, y), QSize(w, h));
}

// Reading the position scrolls the current cell into view, so this is not const. The result is in
// twips from the grid's own left edge, as cellRectPixels maps it; cellTop works likewise.
int FlexGrid::cellLeft()
{
    checkCell(row_, col_);
    ensureCellVisible(row_, col_);
    return cellRectPixels(row_, col_).x() * kTwipsPerPixel;
}

int FlexGrid::cellTop()
{
    checkCell(row_, col_);
    ensureCellVisible(row_, col_);
    return cellRectPixels(row_, col_).y() * kTwipsPerPixel;
}

int FlexGrid::cellWidth()
{
    checkCell(row_, col_);
    ensureCellVisible(row_, col_);
    return cellRectPixels(row_, col_).width() * kTwipsPerPixel;
}

int FlexGrid::cellHeight()
{
    checkCell(row_, col_);
    ensureCellVisible(row_, col_);
    return cellRectPixels(row_, col_).height() * kTwipsPerPixel;
}

QRect FlexGrid::cellRect(int row, int col)
{
    checkCell(row, col);
    ensureCellVisible(row, col);
    return cellRectPixels(row, col);
}

void FlexGrid::ensureCellVisible(int row, int col)
{
    ensureLayout();
    const QSize port = view_->viewport()->size();
    if (row >= model_->fixedRows && !view_->isRowHidden(row)) {
        const int top = view_->rowViewportPosition(row), bottom = top + view_->rowHeight(row), fh = fixedHeightPixels();
        QScrollBar* bar = view_->verticalScrollBar();
        // The top fh pixels of the viewport lie under the fixed rows, so a row counts as visible
        // only below them. With fh 20 and a port 100 high, a row from 110 to 140 scrolls by
        // min(40, 90) = 40. One from 50 to 250 scrolls by min(150, 30) = 30, so its top is not
        // pushed under the fixed rows.
        if (top < fh) bar->setValue(bar->value() - (fh - top));
        else if (bottom > port.height()) bar->setValue(bar->value() + std::min(bottom - port.height(), top - fh));
    }
    if (col >= model_->fixedCols && !view_->isColumnHidden(col)) {
        const int left = view_->columnViewportPosition(col), right = left + view_->columnWidth(col), fw = fixedWidthPixels();
        QScrollBar* bar = view_->horizontalScrollBar();
        if (left < fw) bar->setValue(bar->value() - (fw - left));
        else if (right > port.width()) bar->setValue(bar->value() + std::min(right - port.width(), left - fw));
    }
}

int FlexGrid::topRow() const
{
    const int fixed = model_->fixedRows;
    const int r = view_->rowAt(fixedHeightPixels());
    // rowAt answers -1 where no row lies, and that too becomes the first scrollable row. If every
    // row is fixed, the result equals the row count.
    return r < fixed ? fixed : r;
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    ensureLayout();
    row = std::max(row, model_->fixedRows);
    if (row >= rows()) return;
    QScrollBar* bar = view_->verticalScrollBar();
    // With rows of 20 pixels and one fixed row, row 5 starts at 100 and the target is 80, just
    // below the fixed row. Near the end the clamp to the maximum wins, and topRow then answers a
    // smaller row than was asked for.
    const int target = view_->verticalHeader()->sectionPosition(row) - fixedHeightPixels();
    bar->setValue(std::clamp(target, 0, bar->maximum()));
}
