/*
 * Checks KeyedTree, a tree widget whose nodes can be found by a key that is unique in the whole
 * tree. Nodes are added singly or as a list, and removing a node or clearing the tree frees the
 * keys for use again. A node keeps the number of its picture, which is looked up in the tree's
 * image list when painted. Expand, NodeClick and NodeCheck are handlers the owner assigns; the
 * tests trigger them from code or with simulated clicks and record the calls.
 */
#include "platform/KeyedTree.h"

#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs `f` and returns the number of the KeyedTreeError it throws, or 0 if it throws nothing.
// Exceptions of other types pass through and fail the test.
long treeErrorNumber(const std::function<void()>& f)
{
    try { f(); } catch (const KeyedTreeError& e) { return e.number(); }
    return 0;
}

} // namespace

TEST(KeyedTree, KeysAreUniqueAndFoundAgain)
{
    KeyedTree tree;
    TreeNode* building = tree.addNode(nullptr, "ID12", "一号楼", 1);
    TreeNode* room = tree.addChild("ID12", "345S", "101 [住宅]", 2);
    room->setTag("7");
    TreeNode* plain = tree.addNode(building, "", "无关键字");
    tree.addNode(nullptr, "", "又一个");

    EXPECT_EQ(tree.findNode("ID12"), building);
    EXPECT_EQ(tree.findNode("345S"), room);
    EXPECT_EQ(tree.findNode("id12"), nullptr) << "keys compare exactly";
    EXPECT_EQ(room->parentNode(), building);
    EXPECT_EQ(building->children(), 2);
    EXPECT_EQ(room->text(), "101 [住宅]");
    EXPECT_EQ(room->tag(), "7");
    EXPECT_EQ(room->image(), 2);

    // The key belongs to a node below "ID12", yet it is refused at the top level too: uniqueness
    // covers the tree, not one parent's children.
    EXPECT_EQ(treeErrorNumber([&] { tree.addNode(nullptr, "345S", "重复"); }), KeyedTreeError::kKeyNotUnique);
    EXPECT_EQ(treeErrorNumber([&] { tree.addChild("ID99", "1S", "无楼"); }), KeyedTreeError::kElementNotFound);
    EXPECT_EQ(tree.nodeCount(), 4) << "a refused node is not added";
    EXPECT_EQ(tree.topLevelItemCount(), 2);

    // No pointer to the fourth node was kept, so it is compared with itself; the line checks the
    // count and the order of the first three.
    EXPECT_EQ(tree.nodes(), (std::vector<TreeNode*>{building, room, plain, tree.nodes()[3]})) << "in the order added";

    // Takes both children along, so of four nodes one is left, and the key "345S" can be used
    // again.
    tree.removeNode(building);
    EXPECT_EQ(tree.findNode("345S"), nullptr) << "removed with its building";
    EXPECT_EQ(tree.nodeCount(), 1);
    EXPECT_NO_THROW(tree.addNode(nullptr, "345S", "再加"));
    tree.clear();
    EXPECT_EQ(tree.nodeCount(), 0);
    EXPECT_EQ(tree.findNode("345S"), nullptr);
    EXPECT_NO_THROW(tree.addNode(nullptr, "345S", "清空后"));
}

// A building's households go in at once: after the children it has, in list order, a repeated
// key kept once (the first), each found, ticked off and pictured as one added alone.
TEST(KeyedTree, ManyChildrenAtOnceSkipKeysTheTreeHasAlready)
{
    KeyedTree tree;
    tree.setCheckBoxes(true);
    TreeNode* building = tree.addNode(nullptr, "$1", "一号楼", 1);
    TreeNode* old = tree.addNode(building, "@1 1", "101 甲", 2);
    // Five entries, of which two are skipped: "@1 1" is in the tree already, and the second "@2 2"
    // repeats one from this same list. The result holds the three nodes really added, so its
    // indexes do not match those of the list passed in.
    const auto added = tree.addNodes(building, {{"@2 2", "102 乙", 2}, {"@1 1", "101 重复", 2}, {"", "无关键字", 0},
                                                {"@2 2", "102 重复", 2}, {"@3 3", "103 丙", 3}});
    // Stops here on a wrong count, since the lines below index into `added`.
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(building->children(), 4);
    EXPECT_EQ(building->childNode(0), old);
    EXPECT_EQ(building->childNode(1), added[0]);
    EXPECT_EQ(tree.findNode("@2 2"), added[0]);
    EXPECT_EQ(added[0]->text(), "102 乙");
    EXPECT_EQ(added[1]->text(), "无关键字");
    EXPECT_EQ(tree.findNode("@3 3"), added[2]);
    EXPECT_EQ(added[2]->image(), 3);
    EXPECT_EQ(added[2]->parentNode(), building);
    EXPECT_EQ(added[2]->checkState(0), Qt::Unchecked);
    // The building, the child it had and the three new ones.
    EXPECT_EQ(tree.nodeCount(), 5);
    EXPECT_EQ(tree.nodes().back(), added[2]) << "in the order added";

    // A null parent adds at the top level, where the same rule holds: "$1" exists and is left out.
    const auto top = tree.addNodes(nullptr, {{"$2", "二号楼", 1}, {"$1", "重复", 1}});
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_TRUE(tree.addNodes(building, {}).empty());
}

// What the view paints is the image list's picture of the node's number, whether the node or the
// list changes later; a number outside the list, or 0, paints none.
TEST(KeyedTree, PicturesFollowTheImageListByNumber)
{
    // Each call makes a separate icon with its own cacheKey, while copies share it, so comparing
    // keys tells which picture is shown.
    const auto picture = [](Qt::GlobalColor color) {
        QPixmap pixmap(4, 4);
        pixmap.fill(color);
        return QIcon(pixmap);
    };
    const QIcon red = picture(Qt::red), blue = picture(Qt::blue);
    KeyedTree tree;
    // Numbers start at 1: here 1 is red and 2 is blue, and 3 lies past the end.
    tree.setImageList({red, blue});
    TreeNode* one = tree.addNode(nullptr, "1", "甲", 2);
    const auto more = tree.addNodes(one, {{"2", "乙", 1}, {"3", "丙", 0}, {"4", "丁", 3}});
    // Asks the model for the decoration, as the view does when it paints, instead of reading a
    // value stored in the node.
    const auto painted = [&](TreeNode* node) {
        return tree.model()->data(tree.indexFromItem(node), Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    EXPECT_EQ(painted(one), blue.cacheKey());
    EXPECT_EQ(painted(more[0]), red.cacheKey());
    EXPECT_TRUE(more[1]->icon(0).isNull());
    EXPECT_TRUE(more[2]->icon(0).isNull());

    int changes = 0;
    // Connected after the nodes were added, so the count covers the setImage call alone.
    QObject::connect(&tree, &QTreeWidget::itemChanged, [&] { ++changes; });
    more[1]->setImage(2);
    EXPECT_EQ(painted(more[1]), blue.cacheKey());
    EXPECT_EQ(changes, 1) << "the view hears of the new picture";
    // The nodes keep their numbers and the list changes under them: number 2 was blue and is now
    // red.
    tree.setImageList({blue, red});
    EXPECT_EQ(painted(one), red.cacheKey());
    EXPECT_EQ(painted(more[0]), blue.cacheKey());
}

TEST(KeyedTree, LazyChildrenAreAddedOnFirstExpand)
{
    KeyedTree tree;
    int expands = 0;
    // The handler is called on each expansion, not just the first, so it checks for children
    // itself. Without that check the second expansion would try to add "ID1-1S" again.
    tree.Expand = [&](TreeNode* node) {
        ++expands;
        if (node->children() == 0) tree.addNode(node, node->key() + "-1S", "101");
    };
    TreeNode* building = tree.addNode(nullptr, "ID1", "一号楼");
    tree.setLazyChildren(building);
    EXPECT_EQ(building->children(), 0) << "no placeholder node to trip over";
    // The expander has to be shown by policy, because a node without children would otherwise have
    // none to click.
    EXPECT_EQ(building->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    building->setExpanded(true);
    EXPECT_EQ(expands, 1);
    ASSERT_EQ(building->children(), 1);
    EXPECT_NE(tree.findNode("ID1-1S"), nullptr);

    building->setExpanded(false);
    building->setExpanded(true);
    // The handler ran again, but the child count below stays at 1.
    EXPECT_EQ(expands, 2);
    EXPECT_EQ(building->children(), 1);

    // A building without rooms loses its expander once looked into.
    TreeNode* empty = tree.addNode(nullptr, "ID2", "二号楼");
    tree.Expand = [](TreeNode*) {};
    tree.setLazyChildren(empty);
    empty->setExpanded(true);
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

TEST(KeyedTree, NodeClickFromCodeAndFromTheUser)
{
    KeyedTree tree;
    tree.resize(300, 300);
    std::vector<QString> clicked, checked;
    tree.NodeClick = [&](TreeNode* n) { clicked.push_back(n->key()); };
    tree.NodeCheck = [&](TreeNode* n) { checked.push_back(n->key()); };
    tree.addNode(nullptr, "ID1", "一号楼");
    TreeNode* room = tree.addChild("ID1", "5S", "101");
    TreeNode* other = tree.addNode(nullptr, "ID2", "二号楼");

    // Another screen preselects a room: mark it selected, then pass it on as a click.
    tree.setSelectedNode(room);
    // Selecting and clicking are separate steps: setSelectedNode changes the selection without
    // calling NodeClick, and clickNode calls the handler.
    EXPECT_EQ(tree.selectedNode(), room);
    EXPECT_TRUE(clicked.empty()) << "selecting alone raises nothing";
    tree.clickNode(room);
    EXPECT_EQ(clicked, std::vector<QString>{"5S"});

    // The clicks below use positions of painted rows, so the tree must be on screen first.
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // tree itself.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(other).center());
    EXPECT_EQ(tree.selectedNode(), other);
    EXPECT_EQ(clicked.back(), "ID2");

    tree.setCheckBoxes(true);
    // Ticked from code first, so the user's click below unticks it and the expected state is
    // unchecked.
    other->setChecked(true);
    EXPECT_TRUE(checked.empty()) << "ticking from code raises nothing";
    // Taken before the click on the tick box, to show that this click reaches NodeCheck and not
    // NodeClick.
    const size_t clicks = clicked.size();
    const QRect row = tree.visualItemRect(other);
    // The tick box sits at the left of the row's text, after the indentation.
    QStyleOptionViewItem opt;
    opt.rect = row;
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    // The style works out where the box is drawn, so the test does not depend on one platform's
    // measurements.
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &tree);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_FALSE(other->checked());
    EXPECT_EQ(checked, std::vector<QString>{"ID2"});
    EXPECT_EQ(clicked.size(), clicks) << "the tick box is no node click";
}
