/*
 * Paints a grid cell in layers (background, picture, text, focus frame) and decides whether
 * hovering shows its full text. Painting and tooltip both call shownCellText with the same font,
 * width and alignment, so the tooltip appears just where letters were cut; change the inputs of
 * one and the other must follow.
 */
#include "platform/grid/FlexGridDelegate.h"

#include "platform/grid/FlexGridModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

QString flex::shownCellText(const QString& text, const QFont& font, int cellWidth, Qt::Alignment alignment)
{
    if (text.isEmpty() || text.contains(u'\n')) return text;
    const QFontMetrics metrics(font);
    // A 60-pixel cell leaves 56 for text; one narrower than both insets leaves 0, not a negative
    // width.
    const int room = std::max(0, cellWidth - 2 * kCellTextInset);
    if (metrics.horizontalAdvance(text) <= room) return text;
    // Blanks that do not fit are dropped before any letter is, since aligned they would push
    // letters out of the cell.
    const QString letters = text.trimmed();
    if (metrics.horizontalAdvance(letters) <= room) return letters;
    const Qt::TextElideMode side = alignment & Qt::AlignRight     ? Qt::ElideLeft
                                   : alignment & Qt::AlignHCenter ? Qt::ElideMiddle
                                                                  : Qt::ElideRight;
    return metrics.elidedText(letters, side, room);
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = opt.state & QStyle::State_Selected;
    // Selection wins over the cell's own brush, and of that brush just the colour is used, so a
    // pattern paints flat.
    const QColor back = selected ? opt.palette.color(QPalette::Highlight)
                        : opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color()
                                                                      : opt.palette.color(QPalette::Base);
    painter->save();
    painter->setClipRect(opt.rect);
    painter->fillRect(opt.rect, back);
    const QRect inner = opt.rect.adjusted(flex::kCellTextInset, 1, -flex::kCellTextInset, -1);
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    if (!picture.isNull()) {
        const Qt::Alignment at = flex::toQtAlignment(index.data(flex::kPictureAlignmentRole).toInt(), QString());
        // The picture keeps its own size; what exceeds the cell is cut by the clip rectangle. The
        // fixed direction keeps its alignment from being mirrored.
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, at, picture.deviceIndependentSize().toSize(), inner), picture);
    }
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    // Takes the full cell width, since shownCellText subtracts the insets itself; passing inner's
    // width would subtract them twice.
    painter->drawText(inner, int(opt.displayAlignment),
                      flex::shownCellText(opt.text, opt.font, opt.rect.width(), opt.displayAlignment));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies the shared base fields, rect among them, so the frame's own rect has to be set
        // afterwards.
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect.adjusted(1, 1, -1, -1);
        focus.backgroundColor = back;
        const QWidget* w = opt.widget;
        (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, w);
    }
    painter->restore();
}

bool FlexGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString shown = flex::shownCellText(opt.text, opt.font, opt.rect.width(), opt.displayAlignment);
    // Blanks dropped to make room do not count as a cut. The tooltip of a neighbouring cell is
    // taken down here too.
    if (shown.trimmed() == opt.text.trimmed()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), opt.text.trimmed(), view->viewport(), opt.rect);
    return true;
}
