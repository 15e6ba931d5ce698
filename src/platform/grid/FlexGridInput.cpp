// The flexible grid's mouse and keys, from its view and from the panes over the fixed cells.
#include "platform/FlexGrid.h"

#include "platform/grid/FlexGridModel.h"
#include "platform/grid/FlexGridViews.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

// The cell under the mouse is recorded before MouseDown runs, so a handler can read it. The
// selection depends on the zone pressed: with one fixed row and column in a grid of 10 rows and 5
// columns, pressing row 0, column 3 calls moveCurrent(1, 3, 9, 3).
void FlexGrid::mousePressOn(int row, int col, Qt::KeyboardModifiers modifiers)
{
    mouseRow_ = row;
    mouseCol_ = col;
    pressed_ = true;
    // A press off the cells comes as -1: it selects nothing and sends no MouseDown, yet its
    // release still sends Click, as pressed_ is already set.
    if (row < 0 || col < 0) return;
    const int fr = model_->fixedRows, fc = model_->fixedCols;
    const bool dataRows = rows() > fr, dataCols = cols() > fc;
    if (row >= fr && col >= fc) {
        // With Shift the current cell stays as the anchor and just the far end of the selection
        // moves.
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
    if (MouseDown) MouseDown(modifiers);
}

void FlexGrid::mouseDragTo(int row, int col)
{
    // Over the fixed cells the drag keeps the last data cell it reached.
    if (!pressed_ || row < model_->fixedRows || col < model_->fixedCols) return;
    // Mouse moves within one cell stop here, sparing a selection sync and a scroll for each.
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
    // Cleared so that the release ending a double click does not send another Click.
    pressed_ = false;
    if (DblClick) DblClick();
}

void FlexGrid::wheelStep(int angleDelta)
{
    const int fixed = model_->fixedRows, count = rows();
    if (count <= fixed) return;
    ensureLayout();
    const int top = topRow();
    // Takes at least one step and passes over hidden rows. The result may lie just outside the
    // data rows, so callers check it against the bounds.
    auto nextShown = [&](int r, int step) {
        do r += step;
        while (r >= fixed && r < count && view_->isRowHidden(r));
        return r;
    };
    if (angleDelta < 0) {
        // Towards the user: one row on, two when only the last row is still cut off.
        const int portHeight = view_->viewport()->height();
        // Stays -1 when no row is cut off, which never equals the last row's index.
        int firstCut = -1;
        for (int r = top; r < count; ++r) {
            if (view_->isRowHidden(r)) continue;
            if (view_->rowViewportPosition(r) + view_->rowHeight(r) > portHeight) { firstCut = r; break; }
        }
        int target = nextShown(top, 1);
        // With 10 rows and row 4 on top, if row 9 is the first one cut, the target goes from 5 to
        // 6.
        if (firstCut == count - 1) target = nextShown(target, 1);
        if (target < count) setTopRow(target);
        else setTopRow(count - 1);
    } else if (top > fixed) {
        const int target = nextShown(top, -1);
        // When every scrollable row above is hidden, the target falls below the first one and the
        // grid stays put.
        if (target >= fixed) setTopRow(target);
    }
}

bool FlexGrid::keyPressed(QKeyEvent* event)
{
    const int fr = model_->fixedRows, fc = model_->fixedCols;
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // With Shift the keys move the far end of the selection, otherwise the current cell.
    int r = extend ? rowSel_ : row_;
    int c = extend ? colSel_ : col_;
    // Finds the next shown row or column, or returns the start when there is none, so an arrow key
    // at the edge changes nothing.
    auto step = [](int from, int delta, int first, int count, auto hidden) {
        int at = from;
        for (int i = from + delta; i >= first && i < count; i += delta) {
            if (!hidden(i)) { at = i; break; }
        }
        return at;
    };
    auto rowHidden = [this](int i) { return view_->isRowHidden(i); };
    auto colHidden = [this](int i) { return view_->isColumnHidden(i); };
    // Counted in default row heights: a 400-pixel port with 40 fixed and rows of 20 gives 18. Both
    // minimums matter, one against division by zero, the other so a page moves at least one row.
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
        // Starts one before the first data row so that this row itself can be found; End starts
        // one past the last likewise.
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
        // Home or End with everything hidden leaves the index outside the data cells; the key is
        // consumed without moving.
        if (r < fr || c < fc || r >= rows() || c >= cols()) return true;
        if (extend) moveCurrent(row_, col_, r, c);
        else moveCurrent(r, c, r, c);
        ensureCellVisible(r, c);
        return true;
    }
    const QString typed = event->text();
    // Keys that produce no text, such as function keys, are reported as not handled.
    if (typed.isEmpty()) return false;
    int keyAscii = typed.front().unicode();
    if (KeyPress) KeyPress(keyAscii);
    return true;
}

// Returning true keeps the event from the pane itself, so the fixed cells follow the grid's own
// selection and scrolling.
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
            // Other buttons just record the cell, without selecting or sending MouseDown.
            if (e->button() != Qt::LeftButton) { mouseRow_ = r; mouseCol_ = c; return true; }
            if (event->type() == QEvent::MouseButtonPress) mousePressOn(r, c, e->modifiers());
            else mouseDoubleClicked(r, c);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) mouseReleased();
            return true;
        case QEvent::MouseMove:
            // A drag begun on a heading therefore does not extend the selection.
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
