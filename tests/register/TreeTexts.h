// The texts of a tree node's children, in their order: what a room tree shows under a house number.
#pragma once
#include "platform/KeyedTree.h"

#include <QStringList>

inline QStringList ChildTexts(const TreeNode* node)
{
    QStringList texts;
    for (int i = 0; i < node->children(); ++i) texts << node->childNode(i)->text();
    return texts;
}
