/*
 * Keeps the grid's cells, rows and columns as a Qt table model and works out which equal
 * neighbours merge into blocks. Changes of the row or column count run between Qt's begin and end
 * calls, so that attached views stay in step, and they clear spansValid. The blocks are computed
 * when spans or spanAt next needs them. Changes of cell contents go out through cellChanged and
 * allChanged, which a hold folds into one signal. Since rows and cols are public, whoever fills
 * them must keep each row's cells as many as the columns.
 */
#include "platform/grid/FlexGridModel.h"

#include "platform/Twips.h"

#include <QFont>
#include <iterator>

bool flex::isNumericText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

void flex::throwBadRow() { throw FlexGridError(FlexGridError::kInvalidRow, QStringLiteral("无效的行值")); }
void flex::throwBadCol() { throw FlexGridError(FlexGridError::kInvalidCol, QStringLiteral("无效的列值")); }
void flex::throwBadCell() { throw FlexGridError(FlexGridError::kSubscriptOutOfRange, QStringLiteral("下标越界")); }
void flex::throwBadValue() { throw FlexGridError(380, QStringLiteral("无效的属性值")); }

Qt::Alignment flex::toQtAlignment(int code, const QString& text)
{
    // Codes outside the table let the text decide: numbers go right, everything else left.
    if (code < 0 || code >= AlignGeneral)
        return (isNumericText(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // Codes run down the vertical places first: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1, centre.
    // The tables cover nine codes, so AlignGeneral must not exceed 9.
    return horizontal[code / 3] | vertical[code % 3];
}

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // A new grid is two by two. With the default of one fixed row and one fixed column that leaves
    // a single scrollable cell.
    cols.resize(2);
    rows.resize(2);
    for (auto& r : rows) r.cells.resize(2);
}

int FlexGridModel::alignmentOf(int r, int c) const
{
    const FlexCell& x = cell(r, c);
    if (x.align >= 0) return x.align;
    const FlexCol& col = cols[size_t(c)];
    if (isFixed(r, c) && col.fixedAlign >= 0) return col.fixedAlign;
    return col.align;
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    const FlexCell& x = cell(r, c);
    switch (role) {
    case Qt::DisplayRole: return x.text;
    case Qt::TextAlignmentRole: return int(flex::toQtAlignment(alignmentOf(r, c), x.text));
    case Qt::BackgroundRole:
        // Zero means that the cell has no colour of its own. Fixed cells then take the button
        // colours, and others return nothing so that the view's palette applies.
        if (x.back) return toQColor(x.back);
        if (isFixed(r, c)) return toQColor(vbcolor::vbButtonFace);
        return {};
    case Qt::ForegroundRole:
        if (x.fore) return toQColor(x.fore);
        if (isFixed(r, c)) return toQColor(vbcolor::vbButtonText);
        return {};
    case Qt::FontRole:
        if (!x.bold) return {};
        {
            // Only bold is set on this font; family and size stay unset, so that resolving it
            // against the view's font keeps the view's.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
    case Qt::DecorationRole: return x.picture ? QVariant(*x.picture) : QVariant();
    case flex::kPictureAlignmentRole: return int(x.pictureAlign);
    default: return {};
    }
}

void FlexGridModel::holdCellChanges(bool hold)
{
    // The flag changes before allChanged runs, which would otherwise just note the change again.
    // Holds are not counted: the first release ends them all.
    holding_ = hold;
    if (hold || !changedWhileHeld_) return;
    changedWhileHeld_ = false;
    allChanged();
}

void FlexGridModel::cellChanged(int r, int c)
{
    if (holding_) changedWhileHeld_ = true;
    else emit dataChanged(index(r, c), index(r, c));
}

void FlexGridModel::allChanged()
{
    if (holding_) changedWhileHeld_ = true;
    else if (!rows.empty() && !cols.empty())
        emit dataChanged(index(0, 0), index(int(rows.size()) - 1, int(cols.size()) - 1));
}

void FlexGridModel::setRowCount(int n)
{
    const int old = int(rows.size());
    if (n > old) {
        beginInsertRows({}, old, n - 1);
        rows.resize(size_t(n));
        // The new rows get their cells before endInsertRows, because views may read them as soon
        // as it signals.
        for (int r = old; r < n; ++r) rows[size_t(r)].cells.resize(cols.size());
        endInsertRows();
    } else if (n < old) {
        beginRemoveRows({}, n, old - 1);
        rows.resize(size_t(n));
        endRemoveRows();
    }
    spansValid = false;
}

std::vector<FlexRow> FlexGridModel::cutRows(int n)
{
    std::vector<FlexRow> cut;
    const int old = int(rows.size());
    if (n >= old) return cut;
    beginRemoveRows({}, n, old - 1);
    // Rows are moved out with their cells, data and height, and the emptied shells are then
    // dropped by the resize. appendRows can take them back as they are, provided the column count
    // has not changed.
    cut.assign(std::make_move_iterator(rows.begin() + n), std::make_move_iterator(rows.end()));
    rows.resize(size_t(n));
    endRemoveRows();
    spansValid = false;
    return cut;
}

void FlexGridModel::appendRows(std::vector<FlexRow> added)
{
    // An empty list has to stop here, as beginInsertRows would get a last row before the first.
    if (added.empty()) return;
    const int old = int(rows.size());
    beginInsertRows({}, old, old + int(added.size()) - 1);
    if (rows.empty()) rows = std::move(added);
    else rows.insert(rows.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
    spansValid = false;
}

// With ten rows, renewRows(3, 6) clears rows 3 to 5 in place, announces them once and removes rows
// 6 to 9. Filling the cells rather than clearing the vector keeps each row as wide as the columns.
void FlexGridModel::renewRows(int first, int n)
{
    const int kept = std::min(n, int(rows.size()));
    for (int r = first; r < kept; ++r) {
        FlexRow& row = rows[size_t(r)];
        std::fill(row.cells.begin(), row.cells.end(), FlexCell());
        row.data = 0;
        row.height = -1;
        row.merge = false;
    }
    if (kept > first) {
        if (holding_) changedWhileHeld_ = true;
        else if (!cols.empty()) emit dataChanged(index(first, 0), index(kept - 1, int(cols.size()) - 1));
    }
    setRowCount(n);
    spansValid = false;
}

void FlexGridModel::setColCount(int n)
{
    const int old = int(cols.size());
    if (n > old) {
        beginInsertColumns({}, old, n - 1);
        cols.resize(size_t(n));
        for (auto& r : rows) r.cells.resize(size_t(n));
        endInsertColumns();
    } else if (n < old) {
        beginRemoveColumns({}, n, old - 1);
        cols.resize(size_t(n));
        for (auto& r : rows) r.cells.resize(size_t(n));
        endRemoveColumns();
    }
    spansValid = false;
}

// The caller passes a row with one cell per column and a position from 0 to the row count.
void FlexGridModel::insertRow(int at, FlexRow row)
{
    beginInsertRows({}, at, at);
    rows.insert(rows.begin() + at, std::move(row));
    endInsertRows();
    spansValid = false;
}

void FlexGridModel::removeRow(int at)
{
    beginRemoveRows({}, at, at);
    rows.erase(rows.begin() + at);
    endRemoveRows();
    spansValid = false;
}

const std::vector<QRect>& FlexGridModel::spans() const
{
    if (!spansValid) computeSpans();
    return spanList;
}

QRect FlexGridModel::spanAt(int r, int c) const
{
    if (!spansValid) computeSpans();
    // spanOf stays empty when nothing merges, and each cell is then its own block.
    if (spanOf.empty()) return QRect(c, r, 1, 1);
    const int i = spanOf[size_t(r) * cols.size() + size_t(c)];
    return i < 0 ? QRect(c, r, 1, 1) : spanList[size_t(i)];
}

// Works in two steps: first it notes which neighbours join, then it gathers runs of joined cells
// into blocks. Columns go before rows, so where both could merge a cell the column wins.
void FlexGridModel::computeSpans() const
{
    // Set before the early returns, so that "nothing merges" counts as a valid result too and is
    // not computed again on each call.
    spansValid = true;
    spanList.clear();
    spanOf.clear();
    const int R = int(rows.size()), C = int(cols.size());
    if (mergeMode == flex::MergeNever || R == 0 || C == 0) return;
    const bool restrictCols = mergeMode == flex::MergeRestrictColumns || mergeMode == flex::MergeRestrictAll;
    const bool restrictRows = mergeMode == flex::MergeRestrictRows || mergeMode == flex::MergeRestrictAll;
    auto text = [&](int r, int c) -> const QString& { return cell(r, c).text; };

    // down[c*R + r]: (r, c) joins (r + 1, c); right[r*C + c]: (r, c) joins (r, c + 1).
    std::vector<char> down(size_t(R) * size_t(C), 0), right(size_t(R) * size_t(C), 0);
    bool any = false;
    for (int c = 0; c < C; ++c) {
        if (!cols[size_t(c)].merge) continue;
        for (int r = 0; r + 1 < R; ++r) {
            // No block crosses from fixed to scrollable rows, since a pane shows one part and the
            // view the other. Empty texts are equal as well, so blank neighbours join.
            if (r + 1 == fixedRows || text(r, c) != text(r + 1, c)) continue;
            // In the restricted modes a column joins two rows only where the merging column to its
            // left does. With A, A, B in column 0 and x, x, x in column 1, column 1 joins rows 0
            // and 1 but not 1 and 2. This needs the columns to be worked from left to right.
            if (restrictCols && c > 0 && cols[size_t(c - 1)].merge && !down[size_t(c - 1) * R + r]) continue;
            down[size_t(c) * R + r] = 1;
            any = true;
        }
    }
    for (int r = 0; r < R; ++r) {
        if (!rows[size_t(r)].merge) continue;
        for (int c = 0; c + 1 < C; ++c) {
            if (c + 1 == fixedCols || text(r, c) != text(r, c + 1)) continue;
            if (restrictRows && r > 0 && rows[size_t(r - 1)].merge && !right[size_t(r - 1) * C + c]) continue;
            right[size_t(r) * C + c] = 1;
            any = true;
        }
    }
    if (!any) return;

    spanOf.assign(size_t(R) * size_t(C), -1);
    auto mark = [&](const QRect& s) {
        const int i = int(spanList.size());
        spanList.push_back(s);
        for (int r = s.top(); r <= s.bottom(); ++r)
            for (int c = s.left(); c <= s.right(); ++c) spanOf[size_t(r) * C + c] = i;
    };
    for (int c = 0; c < C; ++c) {
        for (int r = 0; r < R;) {
            if (!down[size_t(c) * R + r]) { ++r; continue; }
            // Joins at rows 1 and 2 carry last to 3, which makes one block of rows 1 to 3.
            int last = r;
            while (last + 1 < R && down[size_t(c) * R + last]) ++last;
            mark(QRect(c, r, 1, last - r + 1));
            r = last + 1;
        }
    }
    // Rows merge around blocks that a column already merged.
    auto free = [&](int r, int c) { return spanOf[size_t(r) * C + c] < 0; };
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < C;) {
            // Blocks must not overlap, as spanOf has room for one per cell. A run thus starts only
            // with two free cells and ends before the first one taken.
            if (!right[size_t(r) * C + c] || !free(r, c) || !free(r, c + 1)) { ++c; continue; }
            int last = c + 1;
            while (last + 1 < C && right[size_t(r) * C + last] && free(r, last + 1)) ++last;
            mark(QRect(c, r, last - c + 1, 1));
            c = last + 1;
        }
    }
}
