// The receipt lines' own editor: one box laid over the cell being edited, a narrow button on an
// item cell's right edge that drops down the charge-item tree, and the walk through a line with
// Enter. What the cashier types or chooses goes to the posting half, which keeps the line's figures.
#include "collection/frontdesk/ReceiptPanel.h"

#include "collection/drafts/LineColumns.h"
#include "collection/frontdesk/PostingHalf.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/HandlerErrors.h"
#include "platform/Twips.h"
#include "platform/grid/CellEditor.h"

#include <QPalette>
#include <algorithm>

namespace {

using namespace receipt_lines;
using LineEditorStep = PostingHalf::LineEditorStep;

constexpr VbColor kLineEditBoxColor = vbRgb(192, 192, 255);
constexpr int kLineEditTreeTwips = 3600;   // the dropped tree's least width and its usual height
constexpr int kLineEditTreeLeastTwips = 1200;

// Other-item lines open every cell while the other-items panel shows, or while Command2 offers to
// end adding other items to a receipt for receivables.
bool lineEditOpensAll(const frm前台收款处理& w, int line)
{
    if (!w.Picture1->isHidden()) return true;
    return w.mSession.addingOtherItems() && !w.mSession.draft().lines[size_t(line - 1)].fromReceivables;
}

void lineEditPlaceBox(frm前台收款处理& w)
{
    FlexGrid& g = *w.MSFlexGrid2;
    PlaceEditorOverCell(g, g.row(), g.col(), *w.Text4);
    w.Text4->setText(g.textMatrix(g.row(), g.col()));
    w.Text4->show();
    w.Text4->raise();
}

void lineEditPlaceItemButton(frm前台收款处理& w)
{
    FlexGrid& g = *w.MSFlexGrid2;
    const QRect cell = CellRectIn(g, g.row(), g.col(), *w.Command8->parentWidget());
    // Square and narrow, flush with the cell's right edge.
    const int width = std::min(cell.width(), cell.height());
    w.Command8->setGeometry(cell.x() + cell.width() - width, cell.y(), width, cell.height());
    w.Text4->hide();
    w.Command8->show();
    w.Command8->raise();
    w.Command8->setFocus();
}

void lineEditClose(frm前台收款处理& w)
{
    for (QWidget* c : std::initializer_list<QWidget*>{w.Command8, w.Text4, w.TreeView3}) c->hide();
}

// A click on the receipt lines: every click first closes the editor, then opens on the current
// cell what the editing state allows. A summary opens always; other cells only where every cell
// opens; the item cell gives the item button, the rate and tax nothing.
void lineEditClick(frm前台收款处理& w)
{
    RunHandler([&w] {
        FlexGrid& g = *w.MSFlexGrid2;
        lineEditClose(w);
        if (g.row() < 1 || g.row() > int(w.mSession.draft().lines.size())) return;
        const int col = g.col();
        if (col != SummaryCol) {
            if (!lineEditOpensAll(w, g.row()) || col == RateCol || col == TaxCol) return;
            if (col == ItemCol) {
                lineEditPlaceItemButton(w);
                return;
            }
        }
        lineEditPlaceBox(w);
        w.Text4->setFocus();
    });
}

// Enter writes the box's text into its cell through the posting half and goes where it says.
void lineEditEnter(frm前台收款处理& w, PostingHalf& posting)
{
    FlexGrid& g = *w.MSFlexGrid2;
    const LineEditorStep step = posting.WriteLineCell(g.row(), g.col(), w.Text4->text());
    switch (step.kind) {
    case LineEditorStep::Stay:
        return;
    case LineEditorStep::Retype:
        w.Text4->setFocus();
        w.Text4->selectAll();
        return;
    case LineEditorStep::Close:
        w.Text4->hide();
        return;
    case LineEditorStep::WalkOn:
        break;
    }
    if (step.line >= g.rows()) {
        // The last amount ends the line: in the other-items panel the next item is added there.
        w.Text4->hide();
        if (!w.Picture1->isHidden()) w.Command5->setFocus();
        return;
    }
    g.setRow(step.line);
    g.setCol(step.col);
    lineEditPlaceBox(w);
    w.Text4->setFocus();
    w.Text4->selectAll();
}

// "…": opens the item tree under the button, tinting the line's item cell, or closes it.
void lineEditItemButton(frm前台收款处理& w)
{
    KeyedTree& tree = *w.TreeView3;
    if (!tree.isHidden()) {
        tree.hide();
        return;
    }
    FlexGrid& g = *w.MSFlexGrid2;
    if (g.rows() <= 1 || g.row() < 1) return;
    g.setCol(ItemCol);
    g.setCellBackColor(g.row(), ItemCol, toVbColor(w.Text4->palette().color(QPalette::Base)));
    const QWidget& panel = *tree.parentWidget();
    const QRect cell = CellRectIn(g, g.row(), ItemCol, panel);
    const int top = w.Command8->y() + w.Command8->height();
    // As tall as usual where the panel has room below the line, never too short to choose from.
    const int height = std::max(std::min(twipsToPixels(kLineEditTreeTwips), panel.height() - top),
                                twipsToPixels(kLineEditTreeLeastTwips));
    tree.setGeometry(cell.x(), top, std::max(cell.width(), twipsToPixels(kLineEditTreeTwips)), height);
    tree.show();
    tree.raise();
    tree.setFocus();
}

// An item node puts its item on the current line; the item cell loses its tint and the editor
// moves on to the summary.
void lineEditItemChosen(frm前台收款处理& w, PostingHalf& posting, TreeNode* node)
{
    FlexGrid& g = *w.MSFlexGrid2;
    if (!node) return;
    const int line = g.row();
    if (!posting.ChooseLineItem(line, node->key(), node->text())) return;
    g.setCellBackColor(line, ItemCol, vbRgb(255, 255, 255));
    g.setCol(SummaryCol);
    lineEditClick(w);
}

} // namespace

// The lines' controls are the editor's.
void ReceiptPanel::connectLines()
{
    QPalette box = w_.Text4->palette();
    box.setColor(QPalette::Base, toQColor(kLineEditBoxColor));
    w_.Text4->setPalette(box);
    w_.MSFlexGrid2->Click = [this] { lineEditClick(w_); };
    QObject::connect(w_.Text4, &QLineEdit::returnPressed, &w_, [this] { RunHandler([this] { lineEditEnter(w_, *posting_); }); });
    // The box's text selected as it gets the focus, also after a mouse click has placed the caret.
    selectAllOnFocus({w_.Text4});
    QObject::connect(w_.Command8, &QPushButton::clicked, &w_, [this] { RunHandler([this] { lineEditItemButton(w_); }); });
    w_.TreeView3->NodeClick = [this](TreeNode* node) { RunHandler([this, node] { lineEditItemChosen(w_, *posting_, node); }); };
    for (int i = 0; i < 2; ++i)
        QObject::connect(w_.Command15[i], &QPushButton::clicked, &w_,
                         [this, i] { posting_->Command15_Click(i, w_.MSFlexGrid2->row()); });
}

void ReceiptPanel::openLineEditor(int line, int col)
{
    w_.MSFlexGrid2->setRow(line);
    w_.MSFlexGrid2->setCol(col);
    lineEditClick(w_);
}

void ReceiptPanel::closeLineEditor() { lineEditClose(w_); }
