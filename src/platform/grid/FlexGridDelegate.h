// Painting a cell of the flexible grid: colours, alignment codes and pictures as the grid holds
// them; texts are clipped to the cell, never elided.
#pragma once
#include <QStyledItemDelegate>

class FlexGridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
