// The receipt lines' own editor: one box laid over the cell being edited, a narrow button on an
// item cell's right edge that drops down the charge-item tree, the walk through a line with Enter,
// a line's figures recomputed from its quantity and unit price or from its amount, and the two
// row buttons.
#include "collection/posting/ReceiptPosting.h"
#include "platform/FlexGrid.h"
#include "platform/db/DbError.h"

#include "collection/frontdesk/frm前台收款处理.h"
#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "platform/FormBehaviour.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/Twips.h"
#include "platform/TypedAmount.h"
#include "platform/VbConvert.h"
#include "platform/grid/CellEditor.h"

#include <QPalette>
#include <algorithm>

namespace {

using namespace receipt_lines;
using drafts::DraftLine;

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

// A quantity or unit price typed: plain digits (any number of decimals), or nothing at all.
// False after showing `refusal` when the text is no number; a number beyond any line is an overflow.
bool lineEditFigure(const QString& refusal, const QString& text, std::optional<Decimal>& figure)
{
    if (text.trimmed().isEmpty()) {
        figure.reset();
        return true;
    }
    const std::optional<DecimalDigits> digits = DecimalDigits::parsePlain(text);
    if (!digits) {
        MsgBox(refusal, vb::vbInformation);
        return false;
    }
    const std::optional<Decimal> value = Decimal::fromDigits(*digits, Decimal::MaxScale, Rounding::HalfAwayFromZero);
    if (!value) throw std::overflow_error("number out of range");
    figure = drafts::WithTypedPlaces(*value, text);
    return true;
}

bool lineEditSetsText(DraftLine& line, int col, const QString& text)
{
    QString* field = nullptr;
    switch (col) {
    case ItemCol: field = &line.item; break;
    case SummaryCol: field = &line.summary; break;
    case UnitCol: field = &line.unit; break;
    case AccountCol: field = &line.account; break;
    case ItemCodeCol: field = &line.itemCode; break;
    case TaxAccountCol: field = &line.taxAccount; break;
    case DeviceCodeCol: field = &line.deviceItemCode; break;
    case DeviceNameCol: field = &line.deviceItemName; break;
    default: return false;
    }
    *field = text;
    return true;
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
        if (g.row() < 1 || g.row() > int(w_.mSession.draft().lines.size())) return;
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
        const auto& lines = w_.mSession.draft().lines;
        const int line = g.row(), col = g.col();
        if (line < 1 || line > int(lines.size())) return;
        const QString text = w_.Text4->text();
        const auto refuse = [this] {
            w_.Text4->setFocus();
            w_.Text4->selectAll();
        };
        // The line changes as a whole or not at all: a figure typed wrong or one that cannot be
        // computed leaves the draft as it was.
        DraftLine edited = lines[size_t(line - 1)];
        int nextLine = line, nextCol = col;
        try {
            std::optional<Decimal> typedAmount;
            if (col == AmountCol) {
                // An amount for the receipt: two decimals at most, never letters read as 0.
                const std::optional<Money> amount = ReadTypedAmount(QStringLiteral("金额"), text);
                if (!amount) return refuse();
                typedAmount = drafts::TypedAmountFigure(*amount, text);
                edited.amount = typedAmount;
            } else if (col == QuantityCol) {
                if (!lineEditFigure(TypedNumberMessage(QStringLiteral("数量"), text), text, edited.quantity)) return refuse();
            } else if (col == UnitPriceCol) {
                if (!lineEditFigure(TypedAmountMessage(QStringLiteral("单价"), text, AmountFault::NotAmount), text, edited.unitPrice))
                    return refuse();
            } else {
                lineEditSetsText(edited, col, text);
            }
            if (edited.fromReceivables) {
                w_.mSession.setLine(line, edited);
                ShowReceiptDraft();
                w_.Text4->hide();
                return;
            }
            // The figures follow the line's item at its current settings.
            const auto figures = [&](auto compute) {
                查找当前税率(edited.itemCode);
                compute(LookedUpSettings());
            };
            switch (col) {
            case QuantityCol:
                if (!edited.quantity.value_or(Decimal()).isZero() && !edited.unitPrice.value_or(Decimal()).isZero())
                    figures([&](const auto& s) { drafts::FiguresFromPrice(edited, s); });
                nextCol = UnitPriceCol;
                break;
            case UnitPriceCol:
                figures([&](const auto& s) { drafts::FiguresFromPrice(edited, s); });
                nextCol = AmountCol;
                break;
            case AmountCol:
                figures([&](const auto& s) { drafts::FiguresFromAmount(edited, *typedAmount, s); });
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
            lineEditRethrowWorded();
        }
        w_.mSession.setLine(line, edited);
        ShowReceiptDraft();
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
        const auto& lines = w_.mSession.draft().lines;
        if (!node || node->key().startsWith('L') || g.row() < 1 || g.row() > int(lines.size())) return;
        const int line = g.row();
        DraftLine chosen = lines[size_t(line - 1)];
        chosen.item = node->text();
        chosen.itemCode = node->key().mid(1);
        查找当前税率(chosen.itemCode);
        chosen.account = mCurrentItemAccount;
        w_.mSession.setLine(line, chosen);
        ShowReceiptDraft();
        g.setCellBackColor(line, ItemCol, vbRgb(255, 255, 255));
        g.setCol(SummaryCol);
        MSFlexGrid2_Click();
    });
}

void ReceiptPosting::Command15_Click(int index)
{
    RunHandler([this, index] {
        FlexGrid& g = *w_.MSFlexGrid2;
        const auto& lines = w_.mSession.draft().lines;
        if (index == 0) {
            if (int(lines.size()) >= w_.mSession.receiptType().lineLimit) {
                MsgBox("税控发票只能输入" + QString::number(w_.mSession.receiptType().lineLimit) + "行数据", vb::vbOKOnly);
                return;
            }
            // A blank line is never followed by another; its item does not count.
            if (!lines.empty() && drafts::BlankBesideItem(lines.back())) return;
            w_.mSession.appendLine();
            ShowReceiptDraft();
            g.setRow(int(lines.size()));
            g.setCol(ItemCol);
            MSFlexGrid2_Click();
            return;
        }
        if (lines.empty() || g.row() < 1) return;
        const int line = g.row();
        if (MsgBox("您是否要删除第 " + QString::number(line) + " 数据？", vb::vbYesNo | vb::vbInformation) == vb::vbNo)
            return;
        if (lines[size_t(line - 1)].fromReceivables) {
            MsgBox("日常收费项目，不能删除数据", vb::vbOKOnly);
            return;
        }
        RemoveDraftLine(line);
        for (QWidget* c : std::initializer_list<QWidget*>{w_.Text4, w_.TreeView3, w_.Command8}) c->hide();
        ShowReceiptDraft();
    });
}
