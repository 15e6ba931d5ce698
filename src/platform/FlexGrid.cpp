#include "platform/FlexGrid.h"

#include "platform/VbConvert.h"
#include "platform/canvas/TextMeasure.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kDefaultColWidthTwips = 960;
// Room around a heading's text when the format string sizes its column.
constexpr double kHeadingMarginTwips = 120;
constexpr int kPictureAlignmentRole = Qt::UserRole + 1;

bool isNumericText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    t.remove(QLatin1Char(','));
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

[[noreturn]] void badRow() { throw FlexGridError(FlexGridError::kInvalidRow, QStringLiteral("无效的行值")); }
[[noreturn]] void badCol() { throw FlexGridError(FlexGridError::kInvalidCol, QStringLiteral("无效的列值")); }
[[noreturn]] void badValue() { throw FlexGridError(380, QStringLiteral("无效的属性值")); }

} // namespace

Qt::Alignment flex::toQtAlignment(int code, const QString& text)
{
    if (code < 0 || code >= AlignGeneral)
        return (isNumericText(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// ---------------------------------------------------------------------------------------------
// The grid's contents: every cell, row and column setting lives here.

struct FlexCell {
    QString text;
    VbColor back = 0;
    VbColor fore = 0;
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
    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent)
    {
        cols.resize(2);
        rows.resize(2);
        for (auto& r : rows) r.cells.resize(2);
    }

    std::vector<FlexRow> rows;
    std::vector<FlexCol> cols;
    int fixedRows = 1;
    int fixedCols = 1;
    int mergeMode = flex::MergeNever;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cols.size()); }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsSelectable; }

    bool isFixed(int r, int c) const { return r < fixedRows || c < fixedCols; }
    FlexCell& cell(int r, int c) { return rows[size_t(r)].cells[size_t(c)]; }
    const FlexCell& cell(int r, int c) const { return rows[size_t(r)].cells[size_t(c)]; }

    int alignmentOf(int r, int c) const
    {
        const FlexCell& x = cell(r, c);
        if (x.align >= 0) return x.align;
        const FlexCol& col = cols[size_t(c)];
        if (isFixed(r, c) && col.fixedAlign >= 0) return col.fixedAlign;
        return col.align;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int r = index.row(), c = index.column();
        const FlexCell& x = cell(r, c);
        switch (role) {
        case Qt::DisplayRole: return x.text;
        case Qt::TextAlignmentRole: return int(flex::toQtAlignment(alignmentOf(r, c), x.text));
        case Qt::BackgroundRole:
            if (x.back) return toQColor(x.back);
            if (isFixed(r, c)) return toQColor(vbcolor::vbButtonFace);
            return {};
        case Qt::ForegroundRole:
            if (x.fore) return toQColor(x.fore);
            if (isFixed(r, c)) return toQColor(vbcolor::vbButtonText);
            return {};
        case Qt::DecorationRole: return x.picture ? QVariant(*x.picture) : QVariant();
        case kPictureAlignmentRole: return int(x.pictureAlign);
        default: return {};
        }
    }

    void cellChanged(int r, int c) { emit dataChanged(index(r, c), index(r, c)); }
    void allChanged()
    {
        if (!rows.empty() && !cols.empty()) emit dataChanged(index(0, 0), index(int(rows.size()) - 1, int(cols.size()) - 1));
    }

    void setRowCount(int n)
    {
        const int old = int(rows.size());
        if (n > old) {
            beginInsertRows({}, old, n - 1);
            rows.resize(size_t(n));
            for (int r = old; r < n; ++r) rows[size_t(r)].cells.resize(cols.size());
            endInsertRows();
        } else if (n < old) {
            beginRemoveRows({}, n, old - 1);
            rows.resize(size_t(n));
            endRemoveRows();
        }
        spansValid = false;
    }

    void setColCount(int n)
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

    void insertRow(int at, FlexRow row)
    {
        beginInsertRows({}, at, at);
        rows.insert(rows.begin() + at, std::move(row));
        endInsertRows();
        spansValid = false;
    }

    void removeRow(int at)
    {
        beginRemoveRows({}, at, at);
        rows.erase(rows.begin() + at);
        endRemoveRows();
        spansValid = false;
    }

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
    const std::vector<QRect>& spans() const
    {
        if (!spansValid) computeSpans();
        return spanList;
    }

    QRect spanAt(int r, int c) const
    {
        if (!spansValid) computeSpans();
        if (spanOf.empty()) return QRect(c, r, 1, 1);
        const int i = spanOf[size_t(r) * cols.size() + size_t(c)];
        return i < 0 ? QRect(c, r, 1, 1) : spanList[size_t(i)];
    }

    mutable bool spansValid = false;

private:
    void computeSpans() const
    {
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
                if (r + 1 == fixedRows || text(r, c) != text(r + 1, c)) continue;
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
                if (!right[size_t(r) * C + c] || !free(r, c) || !free(r, c + 1)) { ++c; continue; }
                int last = c + 1;
                while (last + 1 < C && right[size_t(r) * C + last] && free(r, last + 1)) ++last;
                mark(QRect(c, r, last - c + 1, 1));
                c = last + 1;
            }
        }
    }

    mutable std::vector<QRect> spanList;
    mutable std::vector<int> spanOf;
};

// ---------------------------------------------------------------------------------------------
// Painting: colours, alignment codes and pictures as the grid holds them; texts are clipped.

class FlexGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        const QColor back = selected ? opt.palette.color(QPalette::Highlight)
                            : opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color()
                                                                          : opt.palette.color(QPalette::Base);
        painter->save();
        painter->setClipRect(opt.rect);
        painter->fillRect(opt.rect, back);
        const QRect inner = opt.rect.adjusted(2, 1, -2, -1);
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull()) {
            const Qt::Alignment at = flex::toQtAlignment(index.data(kPictureAlignmentRole).toInt(), QString());
            painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, at, picture.deviceIndependentSize().toSize(), inner), picture);
        }
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
        painter->setFont(opt.font);
        painter->drawText(inner, int(opt.displayAlignment), opt.text);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.rect = opt.rect.adjusted(1, 1, -1, -1);
            focus.backgroundColor = back;
            const QWidget* w = opt.widget;
            (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, w);
        }
        painter->restore();
    }
};

// ---------------------------------------------------------------------------------------------
// Views. The scrollable cells are shown by FlexGridView; three panes of the same model lie over
// its viewport and keep the fixed rows, the fixed columns and their corner in place.

class FlexGridPane : public QTableView {
public:
    explicit FlexGridPane(QWidget* parent) : QTableView(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
    }
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

class FlexGridView : public QTableView {
public:
    explicit FlexGridView(FlexGrid* owner) : QTableView(owner), owner_(owner)
    {
        setTabKeyNavigation(false);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // The grid scrolls only where the flexible grid would: clicks, keys, the wheel, TopRow.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus(Qt::MouseFocusReason);
        const QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton)
            owner_->mousePressOn(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1, e->modifiers());
        else {
            owner_->mouseRow_ = i.isValid() ? i.row() : -1;
            owner_->mouseCol_ = i.isValid() ? i.column() : -1;
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid()) owner_->mouseDragTo(i.row(), i.column());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) owner_->mouseReleased();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton) owner_->mouseDoubleClicked(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        const int dy = e->angleDelta().y();
        if (dy == 0) { QTableView::wheelEvent(e); return; }
        owner_->wheelStep(dy);
        e->accept();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!owner_->keyPressed(e)) e->ignore();
    }
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        owner_->updatePanes();
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        // Qt moves the current index on its own at times (focus, resets); the grid's cell rules.
        if (!owner_->syncing_ && current.isValid() && (current.row() != owner_->row_ || current.column() != owner_->col_))
            owner_->syncSelection();
    }

private:
    FlexGrid* owner_;
};

// ---------------------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent)
{
    model_ = new FlexGridModel(this);
    view_ = new FlexGridView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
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
        v->horizontalHeader()->setMinimumSectionSize(1);
        v->verticalHeader()->setMinimumSectionSize(1);
        v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        v->horizontalHeader()->setDefaultSectionSize(twipsToPixels(kDefaultColWidthTwips));
        v->verticalHeader()->setDefaultSectionSize(defaultRowPixels());
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setWordWrap(false);
        v->setTextElideMode(Qt::ElideNone);
        v->setCornerButtonEnabled(false);
        v->setAutoScroll(false);
    }
    for (FlexGridPane* p : {leftPane_, topPane_, cornerPane_}) p->viewport()->installEventFilter(this);
    view_->verticalScrollBar()->setSingleStep(defaultRowPixels());

    // The panes follow the view's scrolling in their own direction and stay put in the other.
    auto follow = [](QScrollBar* from, QScrollBar* to) {
        QObject::connect(from, &QScrollBar::valueChanged, to, &QScrollBar::setValue);
        QObject::connect(to, &QScrollBar::rangeChanged, to, [from, to] { to->setValue(from->value()); });
    };
    auto pin = [](QScrollBar* bar) {
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [bar](int v) { if (v != 0) bar->setValue(0); });
    };
    follow(view_->horizontalScrollBar(), topPane_->horizontalScrollBar());
    follow(view_->verticalScrollBar(), leftPane_->verticalScrollBar());
    pin(topPane_->verticalScrollBar());
    pin(leftPane_->horizontalScrollBar());
    pin(cornerPane_->horizontalScrollBar());
    pin(cornerPane_->verticalScrollBar());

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
    if (rows < model_->fixedRows) badRow();
    if (rows == this->rows()) return;
    model_->setRowCount(rows);
    structureChanged();
}

void FlexGrid::setCols(int cols)
{
    if (cols < model_->fixedCols) badCol();
    if (cols == this->cols()) return;
    model_->setColCount(cols);
    applyColumnSizes();
    structureChanged();
}

void FlexGrid::setFixedRows(int fixedRows)
{
    if (fixedRows < 0 || fixedRows > rows()) badRow();
    model_->fixedRows = fixedRows;
    model_->allChanged();
    structureChanged();
}

void FlexGrid::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > cols()) badCol();
    model_->fixedCols = fixedCols;
    model_->allChanged();
    structureChanged();
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= rows()) badRow();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= cols()) badCol();
}

void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw FlexGridError(FlexGridError::kSubscriptOutOfRange, QStringLiteral("下标越界"));
}

// --- texts -----------------------------------------------------------------------------------

QString FlexGrid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    return model_->cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    FlexCell& cell = model_->cell(row, col);
    if (cell.text == text) return;
    cell.text = text;
    model_->cellChanged(row, col);
    if (model_->mergesOn(row, col)) {
        model_->spansValid = false;
        spansDirty_ = true;
        scheduleLayout();
    }
}

QString FlexGrid::text() const { return textMatrix(row_, col_); }
void FlexGrid::setText(const QString& text) { setTextMatrix(row_, col_, text); }

// --- current cell and selection --------------------------------------------------------------

void FlexGrid::setRow(int row)
{
    checkRow(row);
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
    if (moved && EnterCell) EnterCell();
}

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
    if (rows() == 0 || cols() == 0) return;
    syncing_ = true;
    QItemSelectionModel* selection = view_->selectionModel();
    selection->setCurrentIndex(model_->index(row_, col_), QItemSelectionModel::NoUpdate);
    if (row_ == rowSel_ && col_ == colSel_) {
        selection->clearSelection();
    } else {
        const QModelIndex from = model_->index(std::min(row_, rowSel_), std::min(col_, colSel_));
        const QModelIndex to = model_->index(std::max(row_, rowSel_), std::max(col_, colSel_));
        selection->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    }
    syncing_ = false;
}

// --- sizes -----------------------------------------------------------------------------------

int FlexGrid::defaultRowPixels() const
{
    return QFontMetrics(font()).height() + 4;
}

int FlexGrid::colWidth(int col) const
{
    checkCol(col);
    const int w = model_->cols[size_t(col)].width;
    return w >= 0 ? w : kDefaultColWidthTwips;
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    if (twips < -1) badValue();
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
    if (twips < -1) badValue();
    model_->rows[size_t(row)].height = twips;
    if (twips != -1) explicitRowHeights_ = true;
    const int pixels = twips > 0 ? std::max(1, twipsToPixels(twips)) : defaultRowPixels();
    for (QTableView* v : views()) {
        v->setRowHidden(row, twips == 0);
        if (twips != 0) v->setRowHeight(row, pixels);
    }
    if (row < model_->fixedRows) updatePanes();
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
            v->setColumnHidden(c, w == 0);
            if (w != 0) v->setColumnWidth(c, std::max(1, twipsToPixels(w >= 0 ? w : kDefaultColWidthTwips)));
        }
    }
}

void FlexGrid::applyRowSizes()
{
    rowSizesDirty_ = false;
    const int standard = defaultRowPixels();
    for (QTableView* v : views()) {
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
    if (!cornerPane_) return;
    const QRect port = view_->viewport()->geometry();
    const int fw = std::min(fixedWidthPixels(), port.width());
    const int fh = std::min(fixedHeightPixels(), port.height());
    topPane_->setGeometry(port.x(), port.y(), port.width(), fh);
    leftPane_->setGeometry(port.x(), port.y(), fw, port.height());
    cornerPane_->setGeometry(port.x(), port.y(), fw, fh);
    topPane_->setVisible(fh > 0);
    leftPane_->setVisible(fw > 0);
    cornerPane_->setVisible(fw > 0 && fh > 0);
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

void FlexGrid::scheduleLayout()
{
    if (layoutQueued_ || !redraw_) return;
    layoutQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { if (layoutQueued_) ensureLayout(); }, Qt::QueuedConnection);
}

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

// --- alignment -------------------------------------------------------------------------------

int FlexGrid::colAlignment(int col) const
{
    checkCol(col);
    return model_->cols[size_t(col)].align;
}

void FlexGrid::setColAlignment(int col, int code)
{
    checkCol(col);
    if (code < 0 || code > flex::AlignGeneral) badValue();
    model_->cols[size_t(col)].align = code;
    model_->allChanged();
}

int FlexGrid::fixedAlignment(int col) const
{
    checkCol(col);
    const FlexCol& c = model_->cols[size_t(col)];
    return c.fixedAlign >= 0 ? c.fixedAlign : c.align;
}

void FlexGrid::setFixedAlignment(int col, int code)
{
    checkCol(col);
    if (code < 0 || code > flex::AlignGeneral) badValue();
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
    if (code < -1 || code > flex::AlignGeneral) badValue();
    model_->cell(row, col).align = qint8(code);
    model_->cellChanged(row, col);
}

// --- format string ---------------------------------------------------------------------------

void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
    auto headingWidth = [this](const QString& heading) {
        return int(std::lround(ScreenTextWidthTwips(font(), heading) + kHeadingMarginTwips));
    };

    if (!columnPart.isEmpty()) {
        const QStringList fields = columnPart.split(QLatin1Char('|'));
        if (cols() < fields.size()) setCols(int(fields.size()));
        if (rows() < 1) setRows(1);
        for (int c = 0; c < fields.size(); ++c) {
            QString heading = fields[c];
            const int mark = heading.isEmpty() ? -1 : int(QStringLiteral("<^>").indexOf(heading.front()));
            if (mark >= 0) {
                heading.remove(0, 1);
                setColAlignment(c, std::array{flex::AlignLeftCenter, flex::AlignCenterCenter, flex::AlignRightCenter}[size_t(mark)]);
            }
            setTextMatrix(0, c, heading);
            setColWidth(c, heading.isEmpty() ? 0 : headingWidth(heading));
        }
    }
    if (semicolon >= 0) {
        const QStringList headings = format.mid(semicolon + 1).split(QLatin1Char('|'));
        if (rows() < headings.size()) setRows(int(headings.size()));
        if (cols() < 1) setCols(1);
        int widest = columnPart.isEmpty() ? 0 : colWidth(0);
        for (int r = 0; r < headings.size(); ++r) {
            setTextMatrix(r, 0, headings[r]);
            if (!headings[r].isEmpty()) widest = std::max(widest, headingWidth(headings[r]));
        }
        if (widest > 0) setColWidth(0, widest);
    }
}

// --- merging ---------------------------------------------------------------------------------

int FlexGrid::mergeCells() const { return model_->mergeMode; }

void FlexGrid::setMergeCells(int mode)
{
    if (mode < flex::MergeNever || mode > flex::MergeRestrictAll) badValue();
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
    if (code < 0 || code > flex::AlignGeneral) badValue();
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
    if (index < 0) index = rows();
    if (index < model_->fixedRows || index > rows()) badRow();
    FlexRow row;
    row.cells.resize(size_t(cols()));
    const QStringList texts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < std::min(int(texts.size()), cols()); ++c) row.cells[size_t(c)].text = texts[c];
    model_->insertRow(index, std::move(row));
    structureChanged();
}

void FlexGrid::removeItem(int index)
{
    if (index < model_->fixedRows || index >= rows()) badRow();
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
    model_->spansValid = false;
    spansDirty_ = true;
    scheduleLayout();
}

void FlexGrid::setRedraw(bool on)
{
    if (on == redraw_) return;
    redraw_ = on;
    setUpdatesEnabled(on);
    if (on) {
        ensureLayout();
        update();
    }
}

void FlexGrid::setSort(int mode)
{
    if (mode == flex::SortNone) return;
    if (mode < flex::SortGenericAscending || mode > flex::SortStringDescending) badValue();
    const int fixed = model_->fixedRows;
    int first = std::min(row_, rowSel_), last = std::max(row_, rowSel_);
    if (first == last) { first = fixed; last = rows() - 1; }
    first = std::max(first, fixed);
    if (last - first < 1) return;
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);

    auto compare = [mode](const QString& a, const QString& b) -> int {
        switch (mode) {
        case flex::SortGenericAscending:
        case flex::SortGenericDescending:
            if (isNumericText(a) && isNumericText(b)) {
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
    const bool descending = mode % 2 == 0;
    model_->sortRows(first, last, [&](const FlexRow& a, const FlexRow& b) {
        for (int c = c1; c <= c2; ++c) {
            const int k = compare(a.cells[size_t(c)].text, b.cells[size_t(c)].text);
            if (k != 0) return descending ? k > 0 : k < 0;
        }
        return false;
    });
    structureChanged();
}

// --- geometry and scrolling ------------------------------------------------------------------

QRect FlexGrid::cellRectPixels(int row, int col) const
{
    const QPoint origin = view_->viewport()->mapTo(this, QPoint(0, 0));
    const int x = col < model_->fixedCols ? view_->horizontalHeader()->sectionPosition(col) : view_->columnViewportPosition(col);
    const int y = row < model_->fixedRows ? view_->verticalHeader()->sectionPosition(row) : view_->rowViewportPosition(row);
    const int w = view_->isColumnHidden(col) ? 0 : view_->columnWidth(col);
    const int h = view_->isRowHidden(row) ? 0 : view_->rowHeight(row);
    return QRect(origin + QPoint(x, y), QSize(w, h));
}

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

void FlexGrid::ensureCellVisible(int row, int col)
{
    ensureLayout();
    const QSize port = view_->viewport()->size();
    if (row >= model_->fixedRows && !view_->isRowHidden(row)) {
        const int top = view_->rowViewportPosition(row), bottom = top + view_->rowHeight(row), fh = fixedHeightPixels();
        QScrollBar* bar = view_->verticalScrollBar();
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
    return r < fixed ? fixed : r;
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    ensureLayout();
    row = std::max(row, model_->fixedRows);
    if (row >= rows()) return;
    QScrollBar* bar = view_->verticalScrollBar();
    const int target = view_->verticalHeader()->sectionPosition(row) - fixedHeightPixels();
    bar->setValue(std::clamp(target, 0, bar->maximum()));
}

// --- mouse and keys --------------------------------------------------------------------------

void FlexGrid::mousePressOn(int row, int col, Qt::KeyboardModifiers modifiers)
{
    mouseRow_ = row;
    mouseCol_ = col;
    pressed_ = true;
    if (row < 0 || col < 0) return;
    const int fr = model_->fixedRows, fc = model_->fixedCols;
    const bool dataRows = rows() > fr, dataCols = cols() > fc;
    if (row >= fr && col >= fc) {
        if (modifiers & Qt::ShiftModifier) moveCurrent(row_, col_, row, col);
        else moveCurrent(row, col, row, col);
        ensureCellVisible(row, col);
    } else if (row < fr && col >= fc) {
        // A column heading takes the whole column.
        if (dataRows) moveCurrent(fr, col, rows() - 1, col);
        else moveCurrent(row_, col, row_, col);
    } else if (col < fc && row >= fr) {
        if (dataCols) moveCurrent(row, fc, row, cols() - 1);
    } else if (dataRows && dataCols) {
        moveCurrent(fr, fc, rows() - 1, cols() - 1);
    }
}

void FlexGrid::mouseDragTo(int row, int col)
{
    if (!pressed_ || row < model_->fixedRows || col < model_->fixedCols) return;
    if (row == rowSel_ && col == colSel_) return;
    mouseRow_ = row;
    mouseCol_ = col;
    rowSel_ = row;
    colSel_ = col;
    syncSelection();
    ensureCellVisible(row, col);
}

void FlexGrid::mouseReleased()
{
    if (!pressed_) return;
    pressed_ = false;
    if (Click) Click();
}

void FlexGrid::mouseDoubleClicked(int row, int col)
{
    mouseRow_ = row;
    mouseCol_ = col;
    pressed_ = false;
    if (DblClick) DblClick();
}

void FlexGrid::wheelStep(int angleDelta)
{
    const int fixed = model_->fixedRows, count = rows();
    if (count <= fixed) return;
    ensureLayout();
    const int top = topRow();
    auto nextShown = [&](int r, int step) {
        do r += step;
        while (r >= fixed && r < count && view_->isRowHidden(r));
        return r;
    };
    if (angleDelta < 0) {
        // Towards the user: one row on, two when only the last row is still cut off.
        const int portHeight = view_->viewport()->height();
        int firstCut = -1;
        for (int r = top; r < count; ++r) {
            if (view_->isRowHidden(r)) continue;
            if (view_->rowViewportPosition(r) + view_->rowHeight(r) > portHeight) { firstCut = r; break; }
        }
        int target = nextShown(top, 1);
        if (firstCut == count - 1) target = nextShown(target, 1);
        if (target < count) setTopRow(target);
        else setTopRow(count - 1);
    } else if (top > fixed) {
        const int target = nextShown(top, -1);
        if (target >= fixed) setTopRow(target);
    }
}

bool FlexGrid::keyPressed(QKeyEvent* event)
{
    const int fr = model_->fixedRows, fc = model_->fixedCols;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    int r = extend ? rowSel_ : row_;
    int c = extend ? colSel_ : col_;
    auto step = [](int from, int delta, int first, int count, auto hidden) {
        int at = from;
        for (int i = from + delta; i >= first && i < count; i += delta) {
            if (!hidden(i)) { at = i; break; }
        }
        return at;
    };
    auto rowHidden = [this](int i) { return view_->isRowHidden(i); };
    auto colHidden = [this](int i) { return view_->isColumnHidden(i); };
    const int pageRows = std::max(1, (view_->viewport()->height() - fixedHeightPixels()) / std::max(1, defaultRowPixels()));
    bool navigation = true;
    switch (event->key()) {
    case Qt::Key_Up: r = step(r, -1, fr, rows(), rowHidden); break;
    case Qt::Key_Down: r = step(r, 1, fr, rows(), rowHidden); break;
    case Qt::Key_Left: c = step(c, -1, fc, cols(), colHidden); break;
    case Qt::Key_Right: c = step(c, 1, fc, cols(), colHidden); break;
    case Qt::Key_PageUp: for (int i = 0; i < pageRows; ++i) r = step(r, -1, fr, rows(), rowHidden); break;
    case Qt::Key_PageDown: for (int i = 0; i < pageRows; ++i) r = step(r, 1, fr, rows(), rowHidden); break;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) r = step(fr - 1, 1, fr, rows(), rowHidden);
        c = step(fc - 1, 1, fc, cols(), colHidden);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) r = step(rows(), -1, fr, rows(), rowHidden);
        c = step(cols(), -1, fc, cols(), colHidden);
        break;
    default: navigation = false;
    }
    if (navigation) {
        if (r < fr || c < fc || r >= rows() || c >= cols()) return true;
        if (extend) moveCurrent(row_, col_, r, c);
        else moveCurrent(r, c, r, c);
        ensureCellVisible(r, c);
        return true;
    }
    const QString typed = event->text();
    if (typed.isEmpty()) return false;
    int keyAscii = typed.front().unicode();
    if (KeyPress) KeyPress(keyAscii);
    return true;
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    for (FlexGridPane* pane : {leftPane_, topPane_, cornerPane_}) {
        if (watched != pane->viewport()) continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            const QModelIndex i = pane->indexAt(e->position().toPoint());
            const int r = i.isValid() ? i.row() : -1, c = i.isValid() ? i.column() : -1;
            view_->setFocus(Qt::MouseFocusReason);
            if (e->button() != Qt::LeftButton) { mouseRow_ = r; mouseCol_ = c; return true; }
            if (event->type() == QEvent::MouseButtonPress) mousePressOn(r, c, e->modifiers());
            else mouseDoubleClicked(r, c);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) mouseReleased();
            return true;
        case QEvent::MouseMove:
            return true;
        case QEvent::Wheel: {
            const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (dy != 0) wheelStep(dy);
            return true;
        }
        default: return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}
