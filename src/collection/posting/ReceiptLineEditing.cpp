// The receipt lines' own editor: one box laid over the cell being edited, a narrow button on an
// item cell's right edge that drops down the charge-item tree, the walk through a line with Enter,
// a line's figures recomputed from its quantity and unit price or from its amount, and the two
// row buttons.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"
#include "platform/db/DbError.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/posting/LineFigures.h"
#include "platform/FormBehaviour.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/Twips.h"
#include "platform/TypedAmount.h"
#include "platform/grid/CellEditor.h"

#include <QPalette>
#include <algorithm>

namespace {

using namespace receipt_lines;

constexpr qint64 kLineEditOtherItem = 0;   // row data of a line typed in here
constexpr qint64 kLineEditDaily = 1;       // row data of a line made from receivables
constexpr VbColor kLineEditBoxColor = vbRgb(192, 192, 255);
constexpr int kLineEditTreeTwips = 3600;   // the dropped tree's least width and its usual height
constexpr int kLineEditTreeLeastTwips = 1200;
const QString kLineEditAddingOthers = QStringLiteral("添加项目结束");

Decimal lineEditNumber(const FlexGrid& g, int line, int col) { return LeadingDecimal(g.textMatrix(line, col)); }

// Other-item lines open every cell while the other-items panel shows, or while Command2 offers to
// end adding other items to a receipt for receivables.
bool lineEditOpensAll(const frm前台收款处理& w, int line)
{
    if (!w.Picture1->isHidden()) return true;
    return w.Command2->text() == kLineEditAddingOthers && w.MSFlexGrid2->rowData(line) == kLineEditOtherItem;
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

// A line's cells and the totals as they were before a recomputation, to put back when it fails.
struct LineEditSnapshot {
    int line = 0;
    QStringList cells;
    QStringList totals;
};

LineEditSnapshot lineEditTake(const frm前台收款处理& w, int line)
{
    LineEditSnapshot s{line, {}, {}};
    for (int c = 0; c < w.MSFlexGrid2->cols(); ++c) s.cells << w.MSFlexGrid2->textMatrix(line, c);
    for (int i = 1; i <= 3; ++i) s.totals << w.Text1[i]->text();
    return s;
}

void lineEditRestore(frm前台收款处理& w, const LineEditSnapshot& s)
{
    for (int c = 0; c < int(s.cells.size()); ++c) w.MSFlexGrid2->setTextMatrix(s.line, c, s.cells[c]);
    for (int i = 1; i <= 3; ++i) w.Text1[i]->setText(s.totals[i - 1]);
}

// The arithmetic's own failures as the handler box words them.
[[noreturn]] void lineEditRethrowWorded()
{
    try {
        throw;
    } catch (const NumberedError&) {
        throw;
    } catch (const std::overflow_error&) {
        throw NumberedError(6, QStringLiteral("溢出"));
    } catch (const std::domain_error&) {
        throw NumberedError(11, QStringLiteral("除数为零"));
    }
}

// Rate, net unit price, tax and net amount of a line from its figures, with the item's accounts and
// device item, and the totals.
void lineEditTaxFigures(ReceiptPosting& p, frm前台收款处理& w, int line, const Decimal& quantity, const Decimal& price,
                        Money amount)
{
    FlexGrid& g = *w.MSFlexGrid2;
    const Decimal rate = p.查找当前税率(g.textMatrix(line, ItemCodeCol));
    w.mCurrentTaxRate = rate;
    const Decimal netUnitPrice = price.dividedBy(Decimal(1).plus(rate), 6, Rounding::HalfAwayFromZero);
    const Money tax = LineTax(rate, quantity, netUnitPrice);
    g.setTextMatrix(line, RateCol, FormatTaxRate(rate));
    g.setTextMatrix(line, NetUnitPriceCol, FormatNetUnitPrice(netUnitPrice));
    g.setTextMatrix(line, NetAmountCol, LineNetAmount(amount, tax).toString());
    g.setTextMatrix(line, TaxCol, tax.toString());
    g.setTextMatrix(line, TaxAccountCol, p.mCurrentTaxAccount);
    g.setTextMatrix(line, DeviceCodeCol, p.mCurrentDeviceItemCode);
    g.setTextMatrix(line, DeviceNameCol, p.mCurrentDeviceItemName);
    p.UpdateReceiptTotals();
}

// The amount from quantity × unit price.
void lineEditFromPrice(ReceiptPosting& p, frm前台收款处理& w, int line)
{
    FlexGrid& g = *w.MSFlexGrid2;
    const Decimal quantity = lineEditNumber(g, line, QuantityCol);
    const Decimal price = lineEditNumber(g, line, UnitPriceCol);
    const Money amount = Money::fromDecimal(price.times(quantity, 2, Rounding::HalfAwayFromZero), 2, Rounding::Exact);
    g.setTextMatrix(line, AmountCol, amount.toString());
    lineEditTaxFigures(p, w, line, quantity, price, amount);
}

// The unit price from the amount typed, a missing quantity counting as one.
void lineEditFromAmount(ReceiptPosting& p, frm前台收款处理& w, int line, Money amount)
{
    FlexGrid& g = *w.MSFlexGrid2;
    const Decimal typed(amount);
    Decimal quantity = lineEditNumber(g, line, QuantityCol);
    if (quantity.isZero()) {
        g.setTextMatrix(line, QuantityCol, "1");
        quantity = 1;
    }
    // The amount keeps its text as typed; the unit price is what it gives per unit.
    const Decimal price = typed.dividedBy(quantity, 6, Rounding::HalfAwayFromZero);
    g.setTextMatrix(line, UnitPriceCol, price.toString());
    lineEditTaxFigures(p, w, line, quantity, price, amount);
}

} // namespace

void ReceiptPosting::connectLineEditing()
{
    QPalette box = w_.Text4->palette();
    box.setColor(QPalette::Base, toQColor(kLineEditBoxColor));
    w_.Text4->setPalette(box);
    w_.MSFlexGrid2->Click = [this] { MSFlexGrid2_Click(); };
    QObject::connect(w_.Text4, &QLineEdit::returnPressed, &w_, [this] { Text4_KeyPress(13); });
    // Text4_GotFocus, also after a mouse click has placed the caret.
    selectAllOnFocus({w_.Text4});
    QObject::connect(w_.Command8, &QPushButton::clicked, &w_, [this] { Command8_Click(); });
    w_.TreeView3->NodeClick = [this](TreeNode* node) { TreeView3_NodeClick(node); };
    for (int i = 0; i < 2; ++i)
        QObject::connect(w_.Command15[i], &QPushButton::clicked, &w_, [this, i] { Command15_Click(i); });
}

void ReceiptPosting::MSFlexGrid2_Click()
{
    RunHandler([this] {
        FlexGrid& g = *w_.MSFlexGrid2;
        for (QWidget* c : std::initializer_list<QWidget*>{w_.Command8, w_.Text4, w_.TreeView3}) c->hide();
        if (g.rows() <= 1 || g.row() < 1) return;
        const int col = g.col();
        if (col != SummaryCol) {
            if (!lineEditOpensAll(w_, g.row()) || col == RateCol || col == TaxCol) return;
            if (col == ItemCol) {
                lineEditPlaceItemButton(w_);
                return;
            }
        }
        lineEditPlaceBox(w_);
        w_.Text4->setFocus();
    });
}

void ReceiptPosting::Text4_KeyPress(int keyAscii)
{
    if (keyAscii != 13) return;
    RunHandler([this] {
        FlexGrid& g = *w_.MSFlexGrid2;
        const int line = g.row(), col = g.col();
        if (line < 1 || line >= g.rows()) return;
        const LineEditSnapshot before = lineEditTake(w_, line);
        int nextLine = line, nextCol = col;
        std::optional<Money> typedAmount;
        if (col == AmountCol && g.rowData(line) != kLineEditDaily) {
            // An amount for the receipt: two decimals at most, never letters read as 0.
            typedAmount = ReadTypedAmount(QStringLiteral("金额"), w_.Text4->text());
            if (!typedAmount) {
                w_.Text4->setFocus();
                w_.Text4->selectAll();
                return;
            }
        }
        try {
            g.setTextMatrix(line, col, w_.Text4->text());
            if (g.rowData(line) == kLineEditDaily) {
                w_.Text4->hide();
                return;
            }
            switch (col) {
            case QuantityCol:
                if (!lineEditNumber(g, line, QuantityCol).isZero() && !lineEditNumber(g, line, UnitPriceCol).isZero())
                    lineEditFromPrice(*this, w_, line);
                nextCol = UnitPriceCol;
                break;
            case UnitPriceCol:
                lineEditFromPrice(*this, w_, line);
                nextCol = AmountCol;
                break;
            case AmountCol:
                lineEditFromAmount(*this, w_, line, *typedAmount);
                nextLine = line + 1;
                nextCol = SummaryCol;
                break;
            case ItemCol:
            case SummaryCol:
            case UnitCol:
                nextCol = col + 1;
                break;
            default:
                break;
            }
        } catch (...) {
            lineEditRestore(w_, before);
            lineEditRethrowWorded();
        }
        if (nextLine >= g.rows()) {
            // The last amount ends the line: in the other-items panel the next item is added there.
            w_.Text4->hide();
            if (!w_.Picture1->isHidden())
                w_.Command5->setFocus();
            return;
        }
        g.setRow(nextLine);
        g.setCol(nextCol);
        lineEditPlaceBox(w_);
        w_.Text4->setFocus();
        Text4_GotFocus();
    });
}

void ReceiptPosting::Text4_GotFocus() { w_.Text4->selectAll(); }

void ReceiptPosting::Command8_Click()
{
    RunHandler([this] {
        KeyedTree& tree = *w_.TreeView3;
        if (!tree.isHidden()) {
            tree.hide();
            return;
        }
        FlexGrid& g = *w_.MSFlexGrid2;
        if (g.rows() <= 1 || g.row() < 1) return;
        g.setCol(ItemCol);
        g.setCellBackColor(g.row(), ItemCol, toVbColor(w_.Text4->palette().color(QPalette::Base)));
        const QWidget& panel = *tree.parentWidget();
        const QRect cell = CellRectIn(g, g.row(), ItemCol, panel);
        const int top = w_.Command8->y() + w_.Command8->height();
        // As tall as usual where the panel has room below the line, never too short to choose from.
        const int height = std::max(std::min(twipsToPixels(kLineEditTreeTwips), panel.height() - top),
                                    twipsToPixels(kLineEditTreeLeastTwips));
        tree.setGeometry(cell.x(), top, std::max(cell.width(), twipsToPixels(kLineEditTreeTwips)), height);
        tree.show();
        tree.raise();
        tree.setFocus();
    });
}

void ReceiptPosting::TreeView3_NodeClick(TreeNode* node)
{
    RunHandler([this, node] {
        FlexGrid& g = *w_.MSFlexGrid2;
        if (!node || node->key().startsWith('L') || g.rows() <= 1 || g.row() < 1) return;
        const int line = g.row();
        const QString code = node->key().mid(1);
        g.setTextMatrix(line, ItemCol, node->text());
        g.setTextMatrix(line, ItemCodeCol, code);
        w_.mCurrentTaxRate = 查找当前税率(code);
        g.setTextMatrix(line, AccountCol, mCurrentItemAccount);
        g.setCellBackColor(line, ItemCol, vbRgb(255, 255, 255));
        g.setCol(SummaryCol);
        MSFlexGrid2_Click();
    });
}

void ReceiptPosting::Command15_Click(int index)
{
    RunHandler([this, index] {
        FlexGrid& g = *w_.MSFlexGrid2;
        if (index == 0) {
            if (g.rows() - 1 >= w_.mReceiptLineLimit) {
                MsgBox("税控发票只能输入" + QString::number(w_.mReceiptLineLimit) + "行数据", vb::vbOKOnly);
                return;
            }
            // A blank line is never followed by another; its item (column 0) does not count.
            const int last = g.rows() - 1;
            bool blank = true;
            for (int c = 1; c < g.cols() && blank; ++c) blank = g.textMatrix(last, c).isEmpty();
            if (blank) return;
            const int line = last + 1;
            g.setRows(line + 1);
            g.setRowData(line, kLineEditOtherItem);
            g.setRow(line);
            g.setCellBackColor(line, MarkerCol, vbRgb(255, 0, 0));
            g.setCol(ItemCol);
            MSFlexGrid2_Click();
            return;
        }
        if (g.rows() <= 1 || g.row() < 1) return;
        const int line = g.row();
        if (MsgBox("您是否要删除第 " + QString::number(line) + " 数据？", vb::vbYesNo | vb::vbInformation) == vb::vbNo)
            return;
        if (g.rowData(line) == kLineEditDaily) {
            MsgBox("日常收费项目，不能删除数据", vb::vbOKOnly);
            return;
        }
        // The grid keeps one row below its header, so the only line goes by the row count.
        if (g.rows() > 2) g.removeItem(line);
        else g.setRows(1);
        for (QWidget* c : std::initializer_list<QWidget*>{w_.Text4, w_.TreeView3, w_.Command8}) c->hide();
        UpdateReceiptTotals();
    });
}
