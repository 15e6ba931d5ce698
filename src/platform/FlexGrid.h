// The flexible grid of the screens: fixed (heading) rows and columns counted inside the row and
// column numbering, cell texts by row and column, a current cell with a selection corner, widths
// and heights in twips, alignment codes, merging of equal neighbouring cells, cell colours and
// pictures. Everything it holds can be read without the grid ever being shown, so printing and
// export work from its properties alone.
#pragma once
#include "platform/NumberedError.h"
#include "platform/Twips.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QTableView;
class FlexGridModel;
struct FlexRow;
class FlexGridView;
class FlexGridPane;

// Scrollable rows held apart from any grid: the rows a grid cut, freed when this goes or at
// free() (a screen frees a long grid's last rows while it waits for its next read rather than
// before it), or rows built on any thread (a report's worker) with their texts alone, for a grid
// to take whole (FlexGrid::appendRows).
class FlexRows {
public:
    explicit FlexRows(int cols = 0);
    ~FlexRows();
    FlexRows(FlexRows&&) noexcept;
    FlexRows& operator=(FlexRows&&) noexcept;
    int count() const;
    // Adds an empty row of the columns given at construction; returns its index here.
    int addRow();
    void setText(int row, int col, QString text);
    void free();

private:
    friend class FlexGrid;
    int cols_ = 0;
    std::unique_ptr<std::vector<FlexRow>> rows_;
};

// A property given a row, a column or a value the grid cannot take; number() is what the error
// box shows.
class FlexGridError : public NumberedError {
public:
    static constexpr long kSubscriptOutOfRange = 381;
    static constexpr long kInvalidRow = 30009;
    static constexpr long kInvalidCol = 30010;
    static constexpr long kLastNonFixedRow = 30015;

    using NumberedError::NumberedError;
};

namespace flex {
// Alignment codes: horizontal (left, centre, right) times vertical (top, centre, bottom), and
// "general": texts left, numbers right, both vertically centred.
enum Alignment : int {
    AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
    AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
    AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
    AlignGeneral = 9,
};
enum MergeMode : int {
    MergeNever = 0,
    MergeFree = 1,            // equal neighbours merge in rows and columns flagged for it
    MergeRestrictRows = 2,    // cells of a row merge only where the row above merges too
    MergeRestrictColumns = 3, // cells of a column merge only where the column to the left merges too
    MergeRestrictAll = 4,     // both restrictions
    // A neighbour that is not flagged for merging itself (a row-number column) restricts nothing.
};
enum SortMode : int {
    SortNone = 0,
    SortGenericAscending = 1, SortGenericDescending = 2,   // numbers as numbers, other texts ignoring case
    SortNumericAscending = 3, SortNumericDescending = 4,   // every text by the number it starts with
    SortStringNoCaseAscending = 5, SortStringNoCaseDescending = 6,
    SortStringAscending = 7, SortStringDescending = 8,
};
// The Qt alignment that a code gives a cell holding `text`.
Qt::Alignment toQtAlignment(int code, const QString& text);
} // namespace flex

class FlexGrid : public QWidget {
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Counts. A new grid has 2 rows and 2 columns, one fixed of each. Changing a count keeps the
    // cells that remain; it may not go below the fixed count.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    // Rows as set to FixedRows and then to `rows`: every scrollable row a new one, the current
    // cell and selection as the drop to FixedRows leaves them. Rows that stay are emptied in
    // place, which spares the views removing and adding them again.
    void renewRows(int rows);
    // Rows as setRows(rows) leaves them, the rows cut handed back with their cells unfreed.
    [[nodiscard]] FlexRows cutRows(int rows);
    // The rows given, after the last row; cells past their columns stay empty, cells past the
    // grid's columns are left out.
    void appendRows(FlexRows rows);
    int fixedRows() const;
    void setFixedRows(int fixedRows);
    int fixedCols() const;
    void setFixedCols(int fixedCols);

    QString textMatrix(int row, int col) const;
    // The same without a copy, valid until the cell changes: for loops over many cells.
    const QString& cellText(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The cell's text as it is drawn at the present widths: cut with "…" where it does not fit
    // (the whole text is then its tooltip); empty in a hidden row or column.
    QString shownText(int row, int col) const;

    // The current cell and the other corner of the selection. Setting Row or Col makes the
    // selection the current cell alone; it does not scroll.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    int rowSel() const { return rowSel_; }
    void setRowSel(int row);
    int colSel() const { return colSel_; }
    void setColSel(int col);
    QString text() const;
    void setText(const QString& text);

    // Twips. A width of 0 hides the column, a height of 0 the row; -1 gives back the default.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Alignment codes (flex::Alignment). Columns start "general". The fixed cells of a column
    // follow its ColAlignment until FixedAlignment is set; a cell's own code overrides both
    // (-1 clears it).
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    int fixedAlignment(int col) const;
    void setFixedAlignment(int col, int code);
    int cellAlignment() const;
    void setCellAlignment(int code);
    int cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, int code);

    // Column headings in row 0, separated by "|"; a leading "<", "^" or ">" aligns the column
    // left, centred or right; each column becomes as wide as its heading, trailing blanks
    // included (an empty heading gives width 0). After ";" come the row headings of column 0.
    // Rows and columns are added as needed, never removed.
    QString formatString() const { return formatString_; }
    void setFormatString(const QString& format);

    // Merging (flex::MergeMode) of equal neighbouring cells in the columns and rows flagged for
    // it. Empty cells are equal too. Merges never cross from fixed into scrollable cells.
    int mergeCells() const;
    void setMergeCells(int mode);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    // The block of cells merged with (row, col): x/y are the first column/row, width/height the
    // counts. A cell that merges with nothing gives a 1 by 1 block.
    QRect mergedRange(int row, int col) const;

    // Colours as VB values; 0 means the grid's own colour (setting 0 removes the cell's colour).
    VbColor cellBackColor() const;
    void setCellBackColor(VbColor color);
    VbColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, VbColor color);
    VbColor cellForeColor() const;
    void setCellForeColor(VbColor color);
    VbColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, VbColor color);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);

    // A picture drawn in the cell at its alignment code (default left, centred vertically).
    // A null pixmap removes it. Pictures compare by QPixmap::cacheKey().
    QPixmap cellPicture() const;
    void setCellPicture(const QPixmap& picture);
    QPixmap cellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    int cellPictureAlignment(int row, int col) const;
    void setCellPictureAlignment(int row, int col, int code);

    qint64 rowData(int row) const;
    void setRowData(int row, qint64 value);

    // A row from tab-separated texts (column 0 first), at `index` or after the last row.
    void addItem(const QString& item, int index = -1);
    // Removes a scrollable row; the last scrollable row cannot be removed.
    void removeItem(int index);
    // Empties every cell: texts, colours, pictures and cell alignments. Counts, widths, heights,
    // column settings and row data stay.
    void clear();

    // While false the grid is not repainted; setting it true again paints once.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);

    // Sorts the scrollable rows from Row to RowSel (all of them when the selection is one row)
    // by the columns Col to ColSel, left to right. Rows keep their data, heights and colours.
    void setSort(int mode);

    // The current cell's place and size in twips, measured from the grid's top-left corner, for
    // an editor placed over it. Reading them scrolls the cell into view first.
    int cellLeft();
    int cellTop();
    int cellWidth();
    int cellHeight();
    // Any cell's place and size in pixels, in the grid's own coordinates; scrolls it into view
    // first (platform/grid/CellEditor.h places editors with it).
    QRect cellRect(int row, int col);

    // The first scrollable row shown just below the fixed rows.
    int topRow() const;
    void setTopRow(int row);

    // The cell under the mouse at the last mouse event (-1 when none).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    // Events. Click and DblClick come from the mouse; EnterCell whenever the current cell moves
    // (by the user or through Row/Col); KeyPress gets the typed character's code (13 for Enter,
    // 8 for Backspace) and may set it to 0.
    std::function<void()> Click;
    std::function<void()> DblClick;
    // A left-button press on a cell, after it has moved the current cell; its Click follows on release.
    std::function<void(Qt::KeyboardModifiers modifiers)> MouseDown;
    std::function<void()> EnterCell;
    std::function<void(int& keyAscii)> KeyPress;

    // The view that shows the scrollable cells (tests click its viewport).
    QTableView* view() const;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FlexGridView;

    void checkCell(int row, int col) const;
    void checkRow(int row) const;
    void checkCol(int col) const;
    void moveCurrent(int row, int col, int rowSel, int colSel);
    void clampCurrent();
    void syncSelection();
    void structureChanged();
    void scheduleLayout();
    void ensureLayout();
    void applyColumnSizes();
    void applyRowSizes();
    void applySpans();
    std::vector<QTableView*> views() const;
    void updatePanes();
    int defaultRowPixels() const;
    int fixedWidthPixels() const;
    int fixedHeightPixels() const;
    void ensureCellVisible(int row, int col);
    QRect cellRectPixels(int row, int col) const;

    // Mouse and keys, from the view and the fixed panes.
    void mousePressOn(int row, int col, Qt::KeyboardModifiers modifiers);
    void mouseDragTo(int row, int col);
    void mouseReleased();
    void mouseDoubleClicked(int row, int col);
    void wheelStep(int angleDelta);
    bool keyPressed(QKeyEvent* event);

    FlexGridModel* model_ = nullptr;
    FlexGridView* view_ = nullptr;
    FlexGridPane* topPane_ = nullptr;
    FlexGridPane* leftPane_ = nullptr;
    FlexGridPane* cornerPane_ = nullptr;

    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool redraw_ = true;
    bool layoutQueued_ = false;
    bool spansDirty_ = true;
    bool rowSizesDirty_ = true;
    bool explicitRowHeights_ = false;
    bool pressed_ = false;
    bool suppressClick_ = false;
    bool syncing_ = false;
    QString formatString_;
};
