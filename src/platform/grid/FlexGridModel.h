// The flexible grid's contents: every cell, row and column setting, and the blocks that merging
// makes of them. Only the grid's own parts use this header.
#pragma once
#include "platform/FlexGrid.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <memory>
#include <vector>

namespace flex {
constexpr int kDefaultColWidthTwips = 960;
constexpr int kPictureAlignmentRole = Qt::UserRole + 1;

// A text that reads as a number once blanks and thousands separators are dropped.
bool isNumericText(const QString& text);

[[noreturn]] void throwBadRow();
[[noreturn]] void throwBadCol();
[[noreturn]] void throwBadCell();
[[noreturn]] void throwBadValue();
} // namespace flex

struct FlexCell {
    QString text;
    VbColor back = 0;
    VbColor fore = 0;
    bool bold = false;
    qint8 align = -1;
    qint8 pictureAlign = flex::AlignLeftCenter;
    std::shared_ptr<const QPixmap> picture;
};

struct FlexRow {
    std::vector<FlexCell> cells;
    qint64 data = 0;
    int height = -1;
    bool merge = false;
};

struct FlexCol {
    int width = -1;
    int align = flex::AlignGeneral;
    int fixedAlign = -1;
    bool merge = false;
};

class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent);

    std::vector<FlexRow> rows;
    std::vector<FlexCol> cols;
    int fixedRows = 1;
    int fixedCols = 1;
    int mergeMode = flex::MergeNever;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cols.size()); }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }
    QVariant data(const QModelIndex& index, int role) const override;

    bool isFixed(int r, int c) const { return r < fixedRows || c < fixedCols; }
    FlexCell& cell(int r, int c) { return rows[size_t(r)].cells[size_t(c)]; }
    const FlexCell& cell(int r, int c) const { return rows[size_t(r)].cells[size_t(c)]; }
    // The cell's own code, else the fixed alignment of a fixed cell's column, else the column's.
    int alignmentOf(int r, int c) const;

    // While held, cell changes are not announced one by one; releasing announces them all once.
    void holdCellChanges(bool hold);
    void cellChanged(int r, int c);
    void allChanged();

    void setRowCount(int n);
    // The rows from n on, taken out whole; the count becomes n.
    std::vector<FlexRow> cutRows(int n);
    // The rows given, after the last one.
    void appendRows(std::vector<FlexRow> added);
    // Rows from `first` on become new ones and the count becomes n; rows that stay are emptied
    // in place rather than removed and added again.
    void renewRows(int first, int n);
    void setColCount(int n);
    void insertRow(int at, FlexRow row);
    void removeRow(int at);

    template <class Less>
    void sortRows(int first, int last, Less less)
    {
        emit layoutAboutToBeChanged();
        std::stable_sort(rows.begin() + first, rows.begin() + last + 1, less);
        emit layoutChanged();
        spansValid = false;
    }

    // Whether a change of this cell's text can change what merges.
    bool mergesOn(int r, int c) const
    {
        return mergeMode != flex::MergeNever && (cols[size_t(c)].merge || rows[size_t(r)].merge);
    }

    // Merged blocks as QRect(first column, first row, columns, rows).
    const std::vector<QRect>& spans() const;
    QRect spanAt(int r, int c) const;

    mutable bool spansValid = false;

private:
    void computeSpans() const;

    bool holding_ = false;
    bool changedWhileHeld_ = false;
    mutable std::vector<QRect> spanList;
    mutable std::vector<int> spanOf;
};
