/*
 * Supplies the tree's pictures and adds charge items under category nodes created on first use.
 * Picture numbers and list order depend on each other.
 */
#include "collection/frontdesk/ChargeItemNodes.h"

#include "platform/KeyedTree.h"

#include <QStyle>

namespace {

constexpr int kChargeItemsItemPicture = 7;
constexpr int kChargeItemsCategoryPicture = 8;

} // namespace

QList<QIcon> ChargeItemPictures(const QStyle& style)
{
    QList<QIcon> pictures;
    // Six blank icons fill numbers 1 to 6, so counting from 1 the file icon is picture 7 and the
    // folder icon picture 8.
    for (int i = 1; i < kChargeItemsItemPicture; ++i) pictures << QIcon();
    pictures << style.standardIcon(QStyle::SP_FileIcon) << style.standardIcon(QStyle::SP_DirIcon);
    return pictures;
}

void AddChargeItemNode(KeyedTree& tree, const ChargeItemSetting& item, int index, bool codeInText)
{
    const QString categoryKey = "L" + item.收费类别;
    // Looked up first so that items sharing a category share one node.
    if (!item.收费类别.isEmpty() && !tree.findNode(categoryKey))
        tree.addNode(nullptr, categoryKey, item.收费类别, kChargeItemsCategoryPicture);
    // An item without a category has no category node to hang under: it stays at the root.
    TreeNode* parent = item.收费类别.isEmpty() ? nullptr : tree.findNode(categoryKey);
    // The "L" and "X" prefixes keep a category and an item code with the same text from colliding
    // as keys.
    tree.addNode(parent, "X" + item.DH, codeInText ? item.DH + u' ' + item.XM : item.XM, kChargeItemsItemPicture)->setTag(QString::number(index));
}
