// A mouse click on the tick box of a shown list's entry, where the style draws the box.
#pragma once
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

inline void ClickTickBox(QListWidget& list, int row)
{
    QStyleOptionViewItem opt;
    opt.rect = list.visualItemRect(list.item(row));
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &list);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
}
