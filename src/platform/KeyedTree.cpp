#include "platform/KeyedTree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <algorithm>

// --- nodes -----------------------------------------------------------------------------------

TreeNode::TreeNode(KeyedTree* owner, const QString& key)
    : QTreeWidgetItem(QTreeWidgetItem::UserType), owner_(owner), key_(key)
{
}

TreeNode::~TreeNode()
{
    if (owner_) owner_->forget(this);
}

void TreeNode::setImage(int image)
{
    image_ = image;
    emitDataChanged();
}

QVariant TreeNode::data(int column, int role) const
{
    if (column == 0 && role == Qt::DecorationRole) return owner_ ? owner_->imageIcon(image_) : QIcon();
    return QTreeWidgetItem::data(column, role);
}

void TreeNode::setChecked(bool checked)
{
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    lastCheck_ = state;
    if (owner_) owner_->settingCheck_ = true;
    setCheckState(0, state);
    if (owner_) owner_->settingCheck_ = false;
}

void TreeNode::setBackColor(VbColor color)
{
    backColor_ = color;
    setBackground(0, color ? QBrush(toQColor(color)) : QBrush());
}

void TreeNode::setForeColor(VbColor color)
{
    foreColor_ = color;
    setForeground(0, color ? QBrush(toQColor(color)) : QBrush());
}

void TreeNode::setBold(bool bold)
{
    QFont f = font(0);
    f.setBold(bold);
    setFont(0, f);
}

// --- tree ------------------------------------------------------------------------------------

KeyedTree::KeyedTree(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        // A click on the tick box is a NodeCheck, not a NodeClick.
        if (item == justChecked_) { justChecked_ = nullptr; return; }
        if (NodeClick) NodeClick(static_cast<TreeNode*>(item));
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { nodeChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        auto* node = static_cast<TreeNode*>(item);
        if (node->lazy_) {
            node->lazy_ = false;
            node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
        }
        if (Expand) Expand(node);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (Collapse) Collapse(static_cast<TreeNode*>(item));
    });
}

KeyedTree::~KeyedTree()
{
    clear();
}

TreeNode* KeyedTree::addNode(TreeNode* parent, const QString& key, const QString& text, int image)
{
    if (parent && parent->owner_ != this)
        throw KeyedTreeError(KeyedTreeError::kElementNotFound, QStringLiteral("找不到元素"));
    if (!key.isEmpty() && byKey_.contains(key))
        throw KeyedTreeError(KeyedTreeError::kKeyNotUnique, QStringLiteral("关键字不唯一"));
    TreeNode* node = makeNode(key, text, image);
    if (!key.isEmpty()) byKey_.insert(key, node);
    settingCheck_ = true;
    if (parent) parent->addChild(node);
    else addTopLevelItem(node);
    settingCheck_ = false;
    return node;
}

std::vector<TreeNode*> KeyedTree::addNodes(TreeNode* parent, const std::vector<NewNode>& nodes)
{
    if (parent && parent->owner_ != this)
        throw KeyedTreeError(KeyedTreeError::kElementNotFound, QStringLiteral("找不到元素"));
    std::vector<TreeNode*> added;
    added.reserve(nodes.size());
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(nodes.size()));
    byKey_.reserve(byKey_.size() + qsizetype(nodes.size()));
    for (const NewNode& n : nodes) {
        TreeNode* node = nullptr;
        if (n.key.isEmpty()) {
            node = makeNode(n.key, n.text, n.image);
        } else {
            // One look-up both tests the key and indexes the new node.
            TreeNode*& indexed = byKey_[n.key];
            if (indexed) continue;
            node = indexed = makeNode(n.key, n.text, n.image);
        }
        added.push_back(node);
        items << node;
    }
    settingCheck_ = true;
    if (parent) parent->addChildren(items);
    else addTopLevelItems(items);
    settingCheck_ = false;
    return added;
}

TreeNode* KeyedTree::makeNode(const QString& key, const QString& text, int image)
{
    auto* node = new TreeNode(this, key);
    node->setText(text);
    node->image_ = image;
    if (checkBoxes_) node->setChecked(false);
    nodes_.push_back(node);
    return node;
}

TreeNode* KeyedTree::addChild(const QString& parentKey, const QString& key, const QString& text, int image)
{
    TreeNode* parent = findNode(parentKey);
    if (!parent) throw KeyedTreeError(KeyedTreeError::kElementNotFound, QStringLiteral("找不到元素"));
    return addNode(parent, key, text, image);
}

TreeNode* KeyedTree::findNode(const QString& key) const
{
    return byKey_.value(key, nullptr);
}

void KeyedTree::forget(TreeNode* node)
{
    if (bulkRemoval_) return;
    if (!node->key_.isEmpty()) {
        auto it = byKey_.find(node->key_);
        if (it != byKey_.end() && it.value() == node) byKey_.erase(it);
    }
    nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), node), nodes_.end());
    if (justChecked_ == node) justChecked_ = nullptr;
}

void KeyedTree::removeNode(TreeNode* node)
{
    if (!node || node->owner_ != this) return;
    QSet<TreeNode*> gone;
    std::vector<TreeNode*> stack{node};
    while (!stack.empty()) {
        TreeNode* n = stack.back();
        stack.pop_back();
        gone.insert(n);
        if (!n->key_.isEmpty()) byKey_.remove(n->key_);
        for (int i = 0; i < n->childCount(); ++i) stack.push_back(n->childNode(i));
    }
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(), [&](TreeNode* n) { return gone.contains(n); }), nodes_.end());
    if (gone.contains(justChecked_)) justChecked_ = nullptr;
    bulkRemoval_ = true;
    delete node;
    bulkRemoval_ = false;
}

void KeyedTree::clear()
{
    bulkRemoval_ = true;
    QTreeWidget::clear();
    bulkRemoval_ = false;
    byKey_.clear();
    nodes_.clear();
    justChecked_ = nullptr;
}

void KeyedTree::setLazyChildren(TreeNode* node)
{
    if (!node) return;
    node->lazy_ = true;
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

TreeNode* KeyedTree::selectedNode() const
{
    return static_cast<TreeNode*>(currentItem());
}

void KeyedTree::setSelectedNode(TreeNode* node)
{
    setCurrentItem(node);
}

void KeyedTree::clickNode(TreeNode* node)
{
    setSelectedNode(node);
    if (node && NodeClick) NodeClick(node);
}

void KeyedTree::setImageList(const QList<QIcon>& images)
{
    images_ = images;
    for (TreeNode* n : nodes_) n->setImage(n->image_);
}

QIcon KeyedTree::imageIcon(int image) const
{
    return image >= 1 && image <= images_.size() ? images_[image - 1] : QIcon();
}

void KeyedTree::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    settingCheck_ = true;
    for (TreeNode* n : nodes_) {
        if (on) {
            n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
            n->setCheckState(0, n->lastCheck_);
        } else {
            n->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    settingCheck_ = false;
}

void KeyedTree::nodeChanged(QTreeWidgetItem* item)
{
    auto* node = static_cast<TreeNode*>(item);
    const Qt::CheckState state = node->checkState(0);
    if (settingCheck_ || !checkBoxes_ || state == node->lastCheck_) return;
    node->lastCheck_ = state;
    justChecked_ = node;
    if (NodeCheck) NodeCheck(node);
}

void KeyedTree::mousePressEvent(QMouseEvent* event)
{
    justChecked_ = nullptr;
    QTreeWidget::mousePressEvent(event);
}

void KeyedTree::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before && NodeClick) NodeClick(static_cast<TreeNode*>(currentItem()));
}
