// The charge items as nodes of an item tree: by category, each item's node tagged with its index
// in the list the tree was filled from.
#pragma once
#include "data/reference/ChargeItemSettings.h"

#include <QIcon>
#include <QList>

class KeyedTree;
class QStyle;

// The pictures of the item and category nodes, for a tree's image list.
QList<QIcon> ChargeItemPictures(const QStyle& style);
// The item's node (key "X" and its code, its index as tag) under its category node (key "L" and
// the category, added when missing; an item without a category stays at the root). Its text is
// the item's name, or its code, a blank and its name.
void AddChargeItemNode(KeyedTree& tree, const ChargeItemSetting& item, int index, bool codeInText = false);
