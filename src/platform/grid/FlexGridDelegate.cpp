#include "platform/grid/FlexGridDelegate.h"

#include "platform/grid/FlexGridModel.h"

#include <QApplication>
#include <QPainter>

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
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
        const Qt::Alignment at = flex::toQtAlignment(index.data(flex::kPictureAlignmentRole).toInt(), QString());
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
