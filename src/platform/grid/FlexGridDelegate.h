// Painting a cell of the flexible grid: colours, alignment codes and pictures as the grid holds
// them. A text too wide for its cell is cut with "…" where its alignment pushes it out, so the
// cut shows, and its whole text is the cell's tooltip.
#pragma once
#include <QStyledItemDelegate>

namespace flex {
// Pixels between a cell's edge and its text, on each side.
constexpr int kCellTextInset = 2;
// The text as a cell `cellWidth` pixels wide shows it in `font`: whole where it fits, otherwise
// cut with "…" on the left of right-aligned text, the right of left-aligned and in the middle of
// centred text. Texts of several lines are left whole.
QString shownCellText(const QString& text, const QFont& font, int cellWidth, Qt::Alignment alignment);
} // namespace flex

class FlexGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};
