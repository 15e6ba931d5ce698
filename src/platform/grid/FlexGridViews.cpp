/*
 * Passes mouse, wheel and key events on to the owning grid, which decides what they do, and keeps
 * the panes over the view passive. The press, move, release and double-click handlers leave out
 * the base class, so Qt's own selecting does not run beside the grid's. A point outside the cells
 * is reported as -1. The grid's row_ and col_ rule over Qt's current index.
 */
#include "platform/grid/FlexGridViews.h"

#include "platform/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

FlexGridPane::FlexGridPane(QWidget* parent) : QTableView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without focus the panes cannot take the keys away from the main view.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
}

FlexGridView::FlexGridView(FlexGrid* owner) : QTableView(owner), owner_(owner)
{
    // Tab then moves the focus out of the grid instead of from cell to cell.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void FlexGridView::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        owner_->mousePressOn(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1, e->modifiers());
    else {
        // Other buttons only record the cell under the mouse; the current cell is left alone.
        owner_->mouseRow_ = i.isValid() ? i.row() : -1;
        owner_->mouseCol_ = i.isValid() ? i.column() : -1;
    }
}

void FlexGridView::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton)) return;
    const QModelIndex i = indexAt(e->position().toPoint());
    if (i.isValid()) owner_->mouseDragTo(i.row(), i.column());
}

void FlexGridView::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) owner_->mouseReleased();
}

void FlexGridView::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton) owner_->mouseDoubleClicked(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1);
}

void FlexGridView::wheelEvent(QWheelEvent* e)
{
    const int dy = e->angleDelta().y();
    // Purely sideways wheel movement stays with Qt.
    if (dy == 0) { QTableView::wheelEvent(e); return; }
    owner_->wheelStep(dy);
    e->accept();
}

void FlexGridView::keyPressEvent(QKeyEvent* e)
{
    // An ignored key event goes on to the parent widget.
    if (!owner_->keyPressed(e)) e->ignore();
}

void FlexGridView::updateGeometries()
{
    QTableView::updateGeometries();
    owner_->updatePanes();
}

void FlexGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // syncing_ keeps the grid's own index changes from starting another sync.
    QTableView::currentChanged(current, previous);
    // Qt moves the current index on its own at times (focus, resets); the grid's cell rules.
    if (!owner_->syncing_ && current.isValid() && (current.row() != owner_->row_ || current.column() != owner_->col_))
        owner_->syncSelection();
}
