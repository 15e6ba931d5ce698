/*
 * Keeps a grid's rows, columns and cells in one model and shows them through a main table view and
 * three panes laid over it for the fixed rows and columns. A setter typically checks its indexes,
 * changes the model and then reports the changed cells, or calls structureChanged() when rows or
 * columns come, go or change order. Changes that can alter merging mark the spans stale and queue
 * a layout. The current cell and the selection's other corner are plain numbers here, which
 * syncSelection() copies into the main view. FlexRows holds rows cut from a grid, or built apart
 * from one and then appended whole.
 */
#include "platform/FlexGrid.h"

#include "platform/VbConvert.h"
#include "platform/canvas/TextMeasure.h"
#include "platform/grid/FlexGridDelegate.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridViews.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Room around a heading's text when the format string sizes its column.
constexpr double kHeadingMarginTwips = 120;
} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent)
{
    model_ = new FlexGridModel(this);
    view_ = new FlexGridView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to the grid goes on to the view, so that is where typed keys arrive.
    setFocusProxy(view_);

    // Created after the viewport, in this order, so the corner lies over both other panes.
    leftPane_ = new FlexGridPane(view_);
    topPane_ = new FlexGridPane(view_);
    cornerPane_ = new FlexGridPane(view_);

    auto* delegate = new FlexGridDelegate(this);
    for (QTableView* v : views()) {
        v->setModel(model_);
        v->setItemDelegate(delegate);
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        // Without this the style's own minimum section size would keep very narrow columns and low
        // rows from getting the size asked for.
        v->horizontalHeader()->setMinimumSectionSize(1);
        v->verticalHeader()->setMinimumSectionSize(1);
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->horizontalHeader()->setDefaultSectionSize(twipsToPixels(flex::kDefaultColWidthTwips));
        v->verticalHeader()->setDefaultSectionSize(defaultRowPixels());
        // The panes copy the view's scroll bar values, so the values must be pixels in all of
        // them.
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setWordWrap(false);
        v->setTextElideMode(Qt::ElideNone);
        v->setCornerButtonEnabled(false);
        // With auto-scroll on, a visible view scrolls to its new current index. syncSelection()
        // sets that index, and setting Row or Col must not scroll.
        v->setAutoScroll(false);
    }
    for (FlexGridPane* p : {leftPane_, topPane_, cornerPane_}) p->viewport()->installEventFilter(this);
    // Scrolling is per pixel, so the step is given in pixels: one default row for each click on a
    // scroll bar arrow.
    view_->verticalScrollBar()->setSingleStep(defaultRowPixels());

    // The panes follow the view's scrolling in their own direction and stay put in the other.
    auto follow = [](QScrollBar* from, QScrollBar* to) {
        QObject::connect(from, &QScrollBar::valueChanged, to, &QScrollBar::setValue);
        // A value beyond the pane's present range is cut to its maximum, so it is set again when
        // the range changes. With the view at 300 and the pane's maximum still 200, the pane stops
        // at 200 and reaches 300 once its range has grown.
        QObject::connect(to, &QScrollBar::rangeChanged, to, [from, to] { to->setValue(from->value()); });
    };
    auto pin = [](QScrollBar* bar) {
        // Setting 0 emits valueChanged again; the test for 0 ends that second round.
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int v) { if (v != 0) bar->setValue(0); });
    };
    follow(view_->horizontalScrollBar(), topPane_->horizontalScrollBar());
    follow(view_->verticalScrollBar(), leftPane_->verticalScrollBar());
    pin(topPane_->verticalScrollBar());
    pin(leftPane_->horizontalScrollBar());
    pin(cornerPane_->horizontalScrollBar());
    pin(cornerPane_->verticalScrollBar());

    // Must come after the loop above, since setModel() is what gives the view the selection model
    // used here.
    syncSelection();
    ensureLayout();
}

FlexGrid::~FlexGrid() = default;

QTableView* FlexGrid::view() const { return view_; }

// --- counts ----------------------------------------------------------------------------------

int FlexGrid::rows() const { return int(model_->rows.size()); }
int FlexGrid::cols() const { return int(model_->cols.size()); }
int FlexGrid::fixedRows() const { return model_->fixedRows; }
int FlexGrid::fixedCols() const { return model_->fixedCols; }

void FlexGrid::setRows(int rows)
{
    // The count may equal the fixed count, which leaves no scrollable row. Negative counts are
    // refused here too, as the fixed count is never below 0.
    if (rows < model_->fixedRows) flex::throwBadRow();
    if (rows == this->rows()) return;
    model_->setRowCount(rows);
    structureChanged();
}

FlexRows::FlexRows(int cols) : cols_(std::max(cols, 0)) {}
// The destructor and moves are defined here because the header only forward-declares FlexRow, and
// deleting the vector behind rows_ needs the complete type.
FlexRows::~FlexRows() = default;
FlexRows::FlexRows(FlexRows&&) noexcept = default;
FlexRows& FlexRows::operator=(FlexRows&&) noexcept = default;

// rows_ is null until the first addRow(), after free(), after being moved from, and when a cut
// removed nothing; all of these count as 0 rows.
int FlexRows::count() const { return rows_ ? int(rows_->size()) : 0; }

int FlexRows::addRow()
{
    // Allocated on first use, so an object emptied by free() can be filled again with the same
    // column count.
    if (!rows_) rows_ = std::make_unique<std::vector<FlexRow>>();
    rows_->emplace_back().cells.resize(size_t(cols_));
    return int(rows_->size()) - 1;
}

void FlexRows::setText(int row, int col, QString text)
{
    // Also guards the dereference below: with rows_ null, count() is 0 and every row index is
    // refused.
    if (row < 0 || row >= count() || col < 0 || col >= cols_)
        flex::throwBadCell();
    (*rows_)[size_t(row)].cells[size_t(col)].text = std::move(text);
}

void FlexRows::free() { rows_.reset(); }

FlexRows FlexGrid::cutRows(int rows)
{
    if (rows < model_->fixedRows) flex::throwBadRow();
    FlexRows cut(cols());
    // Nothing to cut: the grid stays as it is or grows, and the result is empty. For a grid of 10
    // rows, cutRows(12) adds two rows and hands back none.
    if (rows >= this->rows()) {
        setRows(rows);
        return cut;
    }
    cut.rows_ = std::make_unique<std::vector<FlexRow>>(model_->cutRows(rows));
    structureChanged();
    return cut;
}

void FlexGrid::appendRows(FlexRows rows)
{
    if (rows.count() == 0) return;
    // Code that indexes cells by column, such as the comparison in setSort(), relies on each row
    // having exactly cols() cells. In a grid of 5 columns a row of 3 cells gains two empty ones,
    // and a row of 7 loses its last two.
    for (FlexRow& row : *rows.rows_) row.cells.resize(size_t(cols()));
    model_->appendRows(std::move(*rows.rows_));
    structureChanged();
}

void FlexGrid::renewRows(int rows)
{
    const int fixed = model_->fixedRows;
    if (rows < fixed) flex::throwBadRow();
    // Dropping to the fixed rows would leave the current cell in the last of them, or at row 0
    // when there are none. With one fixed row, a current row of 5 becomes 0. The columns are left
    // alone and EnterCell is not raised here.
    const int lastFixed = std::max(fixed - 1, 0);
    row_ = std::min(row_, lastFixed);
    rowSel_ = std::min(rowSel_, lastFixed);
    model_->renewRows(fixed, rows);
    // New rows are seen from the first, as after dropping the old ones.
    view_->verticalScrollBar()->setValue(0);
    structureChanged();
}

void FlexGrid::setCols(int cols)
{
    if (cols < model_->fixedCols) flex::throwBadCol();
    if (cols == this->cols()) return;
    model_->setColCount(cols);
    applyColumnSizes();
    structureChanged();
}

void FlexGrid::setFixedRows(int fixedRows)
{
    // Every row may be fixed. Changing the count can turn a cell from scrollable to fixed, which
    // affects its alignment, so all cells are reported as changed.
    if (fixedRows < 0 || fixedRows > rows()) flex::throwBadRow();
    model_->fixedRows = fixedRows;
    model_->allChanged();
    structureChanged();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > cols()) flex::throwBadCol();
    model_->fixedCols = fixedCols;
    model_->allChanged();
    structureChanged();
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= rows()) flex::throwBadRow();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= cols()) flex::throwBadCol();
}

// Access by cell reports one error whichever index is wrong, while checkRow() and checkCol() each
// report their own.
void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        flex::throwBadCell();
}

// --- texts -----------------------------------------------------------------------------------

QString FlexGrid::textMatrix(int row, int col) const { return cellText(row, col); }

const QString& FlexGrid::cellText(int row, int col) const
{
    checkCell(row, col);
    return model_->cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    FlexCell& cell = model_->cell(row, col);
    // Writing the text a cell already has causes no repaint and leaves the merged blocks valid, so
    // refilling a grid with mostly equal texts stays cheap.
    if (cell.text == text) return;
    cell.text = text;
    model_->cellChanged(row, col);
    // Merging compares texts, so a new text can join or split blocks, but only where merging
    // applies to this cell. The two flags go together: spansValid belongs to the model's own
    // spans, spansDirty_ to the layout of the views.
    if (model_->mergesOn(row, col)) {
        model_->spansValid = false;
        spansDirty_ = true;
        scheduleLayout();
    }
}

// The forms without indexes work on the current cell and go through the same checks, so they throw
// when the grid has no rows or no columns.
QString FlexGrid::text() const { return textMatrix(row_, col_); }
void FlexGrid::setText(const QString& text) { setTextMatrix(row_, col_, text); }

// --- current cell and selection --------------------------------------------------------------

void FlexGrid::setRow(int row)
{
    checkRow(row);
    // Passes the current column as the other corner too, so any wider selection collapses to one
    // cell. Callers who want a range must therefore set Row and Col first and RowSel and ColSel
    // after them.
    moveCurrent(row, col_, row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    moveCurrent(row_, col, row_, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    // Only the far corner moves; the current cell stays, so EnterCell is not raised.
    rowSel_ = row;
    syncSelection();
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    colSel_ = col;
    syncSelection();
}

void FlexGrid::moveCurrent(int row, int col, int rowSel, int colSel)
{
    const bool moved = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    syncSelection();
    // Raised last, when the numbers and the view already agree, so a handler may read the new cell
    // or move it again. Setting the same cell again raises nothing.
    if (moved && EnterCell) EnterCell();
}

// Pulls the current cell and selection corner back inside a grid that has shrunk, without raising
// EnterCell. With 3 rows left, a current row of 5 becomes 2; with none left it becomes 0, never
// -1.
void FlexGrid::clampCurrent()
{
    const int lastRow = std::max(rows() - 1, 0), lastCol = std::max(cols() - 1, 0);
    row_ = std::min(row_, lastRow);
    rowSel_ = std::min(rowSel_, lastRow);
    col_ = std::min(col_, lastCol);
    colSel_ = std::min(colSel_, lastCol);
}

void FlexGrid::syncSelection()
{
    // An empty grid has no valid index to select.
    if (rows() == 0 || cols() == 0) return;
    // Marks the changes below as the grid's own rather than the user's.
    syncing_ = true;
    QItemSelectionModel* selection = view_->selectionModel();
    // NoUpdate moves the current index without selecting it; the selection is decided separately
    // below.
    selection->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
    // A selection of one cell is shown as the current index alone, with nothing selected in the
    // view.
    if (row_ == rowSel_ && col_ == colSel_) {
        selection->clearSelection();
    } else {
        // The far corner may lie above or left of the current cell, but the range needs its
        // top-left and bottom-right: Row 5 with RowSel 2 gives rows 2 to 5.
        const QModelIndex from = model_->index(std::min(row_, rowSel_), std::min(col_, colSel_));
        const QModelIndex to = model_->index(std::max(row_, rowSel_), std::max(col_, colSel_));
        selection->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

// --- alignment -------------------------------------------------------------------------------

int FlexGrid::colAlignment(int col) const
{
    checkCol(col);
    return model_->cols[size_t(col)].align;
}

void FlexGrid::setColAlignment(int col, int code)
{
    checkCol(col);
    if (code < 0 || code > flex::AlignGeneral) flex::throwBadValue();
    model_->cols[size_t(col)].align = code;
    model_->allChanged();
}

int FlexGrid::fixedAlignment(int col) const
{
    checkCol(col);
    const FlexCol& c = model_->cols[size_t(col)];
    // A negative fixedAlign means it was never set, and the fixed cells then follow the column's
    // alignment.
    return c.fixedAlign >= 0 ? c.fixedAlign : c.align;
}

void FlexGrid::setFixedAlignment(int col, int code)
{
    checkCol(col);
    // No code here means "not set", so once given, a fixed alignment can be changed but no longer
    // follows the column.
    if (code < 0 || code > flex::AlignGeneral) flex::throwBadValue();
    model_->cols[size_t(col)].fixedAlign = code;
    model_->allChanged();
}

int FlexGrid::cellAlignment() const { return cellAlignment(row_, col_); }
void FlexGrid::setCellAlignment(int code) { setCellAlignment(row_, col_, code); }

int FlexGrid::cellAlignment(int row, int col) const
{
    checkCell(row, col);
    return model_->alignmentOf(row, col);
}

void FlexGrid::setCellAlignment(int row, int col, int code)
{
    checkCell(row, col);
    // Unlike the column codes, -1 is allowed: it removes the cell's own alignment.
    if (code < -1 || code > flex::AlignGeneral) flex::throwBadValue();
    model_->cell(row, col).align = qint8(code);
    model_->cellChanged(row, col);
}

// --- format string ---------------------------------------------------------------------------

void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    // Measured in the grid's font at the time of the call; a later font change does not resize the
    // columns through here. A text 850 twips wide gives a column of 970.
    auto headingWidth = [this](const QString& heading) {
        return int(std::lround(ScreenTextWidthTwips(font(), heading) + kHeadingMarginTwips));
    };

    if (!columnPart.isEmpty()) {
        const QStringList fields = columnPart.split(QLatin1Char('|'));
        if (cols() < fields.size()) setCols(int(fields.size()));
        if (rows() < 1) setRows(1);
        for (int c = 0; c < fields.size(); ++c) {
            QString heading = fields[c];
            // The mark's place in "<^>" picks the code from the array below: "^Name" gives 1, so
            // the column gets AlignCenterCenter and the heading "Name". Only one mark is removed,
            // and a heading without one leaves the column's alignment alone.
            const int mark = heading.isEmpty() ? -1 : int(QStringLiteral("<^>").indexOf(heading.front()));
            if (mark >= 0) {
                heading.remove(0, 1);
                setColAlignment(c, std::array{flex::AlignLeftCenter, flex::AlignCenterCenter, flex::AlignRightCenter}[size_t(mark)]);
            }
            setTextMatrix(0, c, heading);
            // The mark is gone by now, so a field holding only "<" also gives an empty heading and
            // hides its column.
            setColWidth(c, heading.isEmpty() ? 0 : headingWidth(heading));
        }
    }
    if (semicolon >= 0) {
        const QStringList headings = format.mid(semicolon + 1).split(QLatin1Char('|'));
        if (rows() < headings.size()) setRows(int(headings.size()));
        if (cols() < 1) setCols(1);
        // Starts from the width the column part has just given column 0, so row headings can only
        // widen it. Without a column part it starts from 0, and the row headings alone decide.
        int widest = columnPart.isEmpty() ? 0 : colWidth(0);
        for (int r = 0; r < headings.size(); ++r) {
            // Row headings start at row 0, so the first one replaces the heading that the column
            // part put in the corner cell.
            setTextMatrix(r, 0, headings[r]);
            if (!headings[r].isEmpty()) widest = std::max(widest, headingWidth(headings[r]));
        }
        // When no text gave a width, the column keeps the one it has.
        if (widest > 0) setColWidth(0, widest);
    }
}

// --- merging ---------------------------------------------------------------------------------

int FlexGrid::mergeCells() const { return model_->mergeMode; }

void FlexGrid::setMergeCells(int mode)
{
    if (mode < flex::MergeNever || mode > flex::MergeRestrictAll) flex::throwBadValue();
    model_->mergeMode = mode;
    model_->spansValid = false;
    spansDirty_ = true;
    scheduleLayout();
}

bool FlexGrid::mergeCol(int col) const
{
    checkCol(col);
    return model_->cols[size_t(col)].merge;
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    checkCol(col);
    model_->cols[size_t(col)].merge = merge;
    model_->spansValid = false;
    spansDirty_ = true;
    scheduleLayout();
}

bool FlexGrid::mergeRow(int row) const
{
    checkRow(row);
    return model_->rows[size_t(row)].merge;
}

void FlexGrid::setMergeRow(int row, bool merge)
{
    checkRow(row);
    model_->rows[size_t(row)].merge = merge;
    model_->spansValid = false;
    spansDirty_ = true;
    scheduleLayout();
}

QRect FlexGrid::mergedRange(int row, int col) const
{
    checkCell(row, col);
    return model_->spanAt(row, col);
}

// --- colours and pictures --------------------------------------------------------------------

VbColor FlexGrid::cellBackColor() const { return cellBackColor(row_, col_); }
void FlexGrid::setCellBackColor(VbColor color) { setCellBackColor(row_, col_, color); }
VbColor FlexGrid::cellForeColor() const { return cellForeColor(row_, col_); }
void FlexGrid::setCellForeColor(VbColor color) { setCellForeColor(row_, col_, color); }

VbColor FlexGrid::cellBackColor(int row, int col) const
{
    checkCell(row, col);
    return model_->cell(row, col).back;
}

void FlexGrid::setCellBackColor(int row, int col, VbColor color)
{
    checkCell(row, col);
    model_->cell(row, col).back = color;
    model_->cellChanged(row, col);
}

VbColor FlexGrid::cellForeColor(int row, int col) const
{
    checkCell(row, col);
    return model_->cell(row, col).fore;
}

void FlexGrid::setCellForeColor(int row, int col, VbColor color)
{
    checkCell(row, col);
    model_->cell(row, col).fore = color;
    model_->cellChanged(row, col);
}

bool FlexGrid::cellFontBold(int row, int col) const
{
    checkCell(row, col);
    return model_->cell(row, col).bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    checkCell(row, col);
    model_->cell(row, col).bold = bold;
    model_->cellChanged(row, col);
}

QPixmap FlexGrid::cellPicture() const { return cellPicture(row_, col_); }
void FlexGrid::setCellPicture(const QPixmap& picture) { setCellPicture(row_, col_, picture); }

QPixmap FlexGrid::cellPicture(int row, int col) const
{
    checkCell(row, col);
    const auto& p = model_->cell(row, col).picture;
    return p ? *p : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture)
{
    checkCell(row, col);
    // A null pixmap is stored as no picture at all, and reading it gives a null pixmap back.
    // Copying a QPixmap keeps its cacheKey(), so a picture read from a cell still compares equal
    // to the one set.
    model_->cell(row, col).picture = picture.isNull() ? nullptr : std::make_shared<const QPixmap>(picture);
    model_->cellChanged(row, col);
}

int FlexGrid::cellPictureAlignment(int row, int col) const
{
    checkCell(row, col);
    return model_->cell(row, col).pictureAlign;
}

void FlexGrid::setCellPictureAlignment(int row, int col, int code)
{
    checkCell(row, col);
    if (code < 0 || code > flex::AlignGeneral) flex::throwBadValue();
    model_->cell(row, col).pictureAlign = qint8(code);
    model_->cellChanged(row, col);
}

// --- rows ------------------------------------------------------------------------------------

qint64 FlexGrid::rowData(int row) const
{
    checkRow(row);
    return model_->rows[size_t(row)].data;
}

void FlexGrid::setRowData(int row, qint64 value)
{
    checkRow(row);
    model_->rows[size_t(row)].data = value;
}

void FlexGrid::addItem(const QString& item, int index)
{
    // Any negative index means after the last row. An index equal to rows() means the same and
    // passes the check below; one among the fixed rows does not.
    if (index < 0) index = rows();
    if (index < model_->fixedRows || index > rows()) flex::throwBadRow();
    FlexRow row;
    row.cells.resize(size_t(cols()));
    const QStringList texts = item.split(QLatin1Char('\t'));
    // Texts beyond the last column are dropped and missing ones leave empty cells: "a\tb\tc" in a
    // grid of 2 columns fills both and loses "c".
    for (int c = 0; c < std::min(int(texts.size()), cols()); ++c) row.cells[size_t(c)].text = texts[c];
    model_->insertRow(index, std::move(row));
    structureChanged();
}

void FlexGrid::removeItem(int index)
{
    if (index < model_->fixedRows || index >= rows()) flex::throwBadRow();
    // The index is known to be a scrollable row by now, so a count of 1 means it is the only one.
    // setRows() can still drop all scrollable rows at once.
    if (rows() - model_->fixedRows == 1)
        throw FlexGridError(FlexGridError::kLastNonFixedRow, QStringLiteral("不能删除最后一个非固定行"));
    model_->removeRow(index);
    structureChanged();
}

void FlexGrid::clear()
{
    for (auto& row : model_->rows)
        for (auto& cell : row.cells) cell = FlexCell();
    model_->allChanged();
    // Empty cells count as equal, so clearing can create merged blocks where different texts stood
    // before.
    model_->spansValid = false;
    spansDirty_ = true;
    scheduleLayout();
}

void FlexGrid::setRedraw(bool on)
{
    // A plain switch, not a counter: after several calls with false, a single true turns painting
    // on again.
    if (on == redraw_) return;
    redraw_ = on;
    setUpdatesEnabled(on);
    // The views hear of every cell changed meanwhile at once, not cell by cell.
    model_->holdCellChanges(!on);
    if (on) {
        // The layout is brought up to date before the repaint is asked for, so the grid is painted
        // with its final sizes and merges.
        ensureLayout();
        update();
    }
}

void FlexGrid::setSort(int mode)
{
    if (mode == flex::SortNone) return;
    if (mode < flex::SortGenericAscending || mode > flex::SortStringDescending) flex::throwBadValue();
    const int fixed = model_->fixedRows;
    int first = std::min(row_, rowSel_), last = std::max(row_, rowSel_);
    // A selection of one row means all scrollable rows.
    if (first == last) { first = fixed; last = rows() - 1; }
    // Fixed rows never take part. With 2 fixed rows and rows 0 to 1 selected, first becomes 2 and
    // last stays 1, so the next line returns without sorting.
    first = std::max(first, fixed);
    if (last - first < 1) return;
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);

    auto compare = [mode](const QString& a, const QString& b) -> int {
        switch (mode) {
        case flex::SortGenericAscending:
        case flex::SortGenericDescending:
            if (flex::isNumericText(a) && flex::isNumericText(b)) {
                const double x = QString(a).remove(QLatin1Char(',')).toDouble(), y = QString(b).remove(QLatin1Char(',')).toDouble();
                return x < y ? -1 : x > y ? 1 : 0;
            }
            return QString::compare(a, b, Qt::CaseInsensitive);
        case flex::SortNumericAscending:
        case flex::SortNumericDescending: {
            const double x = vbVal(a), y = vbVal(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case flex::SortStringNoCaseAscending:
        case flex::SortStringNoCaseDescending: return QString::compare(a, b, Qt::CaseInsensitive);
        default: return QString::compare(a, b, Qt::CaseSensitive);
        }
    };
    // Relies on the numbering of SortMode, where each descending mode is the even number after its
    // ascending one. New modes must keep to that.
    const bool descending = mode % 2 == 0;
    // The leftmost column that differs decides. Rows equal in all columns must give false in both
    // directions, as a sort's ordering requires; that is why descending tests k > 0 instead of
    // negating the ascending answer.
    model_->sortRows(first, last, [&](const FlexRow& a, const FlexRow& b) {
        for (int c = c1; c <= c2; ++c) {
            const int k = compare(a.cells[size_t(c)].text, b.cells[size_t(c)].text);
            if (k != 0) return descending ? k > 0 : k < 0;
        }
        return false;
    });
    structureChanged();
}
