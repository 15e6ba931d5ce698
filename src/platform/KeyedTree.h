// A tree whose nodes carry string keys ("ID12", "345S"), a tag and a picture number, as the
// screens build their building and room trees. Keys are unique within a tree and compared
// exactly (case counts); nodes without a key are allowed and cannot be found by key.
#pragma once
#include "platform/NumberedError.h"
#include "platform/Twips.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <functional>
#include <stdexcept>
#include <vector>

class KeyedTree;

// Adding a node under a key already in the tree, or relative to a key that is not there.
class KeyedTreeError : public NumberedError {
public:
    static constexpr long kElementNotFound = 35601;
    static constexpr long kKeyNotUnique = 35602;

    using NumberedError::NumberedError;
};

class TreeNode : public QTreeWidgetItem {
public:
    ~TreeNode() override;

    const QString& key() const { return key_; }
    QString text() const { return QTreeWidgetItem::text(0); }
    void setText(const QString& text) { QTreeWidgetItem::setText(0, text); }
    const QString& tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Picture number in the tree's image list, counted from 1; 0 shows none.
    int image() const { return image_; }
    void setImage(int image);

    // The picture is looked up by number when the view asks, not stored in every node: a tree of
    // tens of thousands of nodes is filled and cleared that much faster.
    QVariant data(int column, int role) const override;

    TreeNode* parentNode() const { return static_cast<TreeNode*>(parent()); }
    TreeNode* childNode(int index) const { return static_cast<TreeNode*>(child(index)); }
    int children() const { return childCount(); }

    bool checked() const { return checkState(0) == Qt::Checked; }
    // Setting the tick from code raises no NodeCheck.
    void setChecked(bool checked);

    // Colours as VB values; 0 is the tree's own colour.
    VbColor backColor() const { return backColor_; }
    void setBackColor(VbColor color);
    VbColor foreColor() const { return foreColor_; }
    void setForeColor(VbColor color);
    bool bold() const { return font(0).bold(); }
    void setBold(bool bold);

    KeyedTree* keyedTree() const { return owner_; }

private:
    friend class KeyedTree;
    TreeNode(KeyedTree* owner, const QString& key);

    KeyedTree* owner_;
    QString key_;
    QString tag_;
    int image_ = 0;
    VbColor backColor_ = 0;
    VbColor foreColor_ = 0;
    bool lazy_ = false;
    Qt::CheckState lastCheck_ = Qt::Unchecked;
};

class KeyedTree : public QTreeWidget {
public:
    explicit KeyedTree(QWidget* parent = nullptr);
    ~KeyedTree() override;

    // A new last child of `parent` (a top-level node when parent is null). Throws KeyedTreeError
    // (kKeyNotUnique) when the key is already in the tree; an empty key is no key.
    TreeNode* addNode(TreeNode* parent, const QString& key, const QString& text, int image = 0);
    // Many last children of `parent` at once: one insertion for the view instead of one per node.
    // A key already in the tree or earlier in the list is skipped, the first kept. Returns the
    // nodes added.
    struct NewNode {
        QString key;
        QString text;
        int image = 0;
    };
    std::vector<TreeNode*> addNodes(TreeNode* parent, const std::vector<NewNode>& nodes);
    // The same under the node with `parentKey`; throws KeyedTreeError (kElementNotFound) when
    // there is none.
    TreeNode* addChild(const QString& parentKey, const QString& key, const QString& text, int image = 0);

    // The node with the key, or null.
    TreeNode* findNode(const QString& key) const;
    // Every node in the order it was added.
    const std::vector<TreeNode*>& nodes() const { return nodes_; }
    int nodeCount() const { return int(nodes_.size()); }

    // Removes a node with everything below it.
    void removeNode(TreeNode* node);
    // Removes every node (hides QTreeWidget::clear, which would skip the key index's upkeep).
    void clear();

    // Shows the expander of a node that has no children yet; the first time it is expanded (by
    // the user or by code), Expand is called and adds them.
    void setLazyChildren(TreeNode* node);

    TreeNode* selectedNode() const;
    // Marks the node selected (and current) without raising NodeClick.
    void setSelectedNode(TreeNode* node);
    // Selects the node and raises NodeClick, as a click on it does.
    void clickNode(TreeNode* node);

    // Pictures for image numbers 1, 2, ...
    void setImageList(const QList<QIcon>& images);
    QIcon imageIcon(int image) const;

    // A tick box on every node.
    bool checkBoxes() const { return checkBoxes_; }
    void setCheckBoxes(bool on);

    // NodeClick: a node clicked or reached with the keys. NodeCheck: the user ticked or unticked
    // a node. Expand / Collapse: a node opened or closed, by the user or by code.
    std::function<void(TreeNode*)> NodeClick;
    std::function<void(TreeNode*)> NodeCheck;
    std::function<void(TreeNode*)> Expand;
    std::function<void(TreeNode*)> Collapse;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TreeNode;
    // A detached node, not yet in the key index.
    TreeNode* makeNode(const QString& key, const QString& text, int image);
    void forget(TreeNode* node);
    void nodeChanged(QTreeWidgetItem* item);

    QHash<QString, TreeNode*> byKey_;
    std::vector<TreeNode*> nodes_;
    QList<QIcon> images_;
    bool checkBoxes_ = false;
    bool bulkRemoval_ = false;
    bool settingCheck_ = false;
    TreeNode* justChecked_ = nullptr;
};
