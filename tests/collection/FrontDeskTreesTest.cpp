/*
 * Checks how the desk fills its two trees from the database: buildings with their households, and
 * garages with rented and owned spaces. Choosing an office lists its buildings, and a building's
 * households are read when it is clicked. Nodes are mostly looked up by key, a prefix followed by
 * ids or codes, so a key and its text can be checked apart. The tests set an option in code and
 * then call its click handler themselves. That may rebuild a tree, so nodes are looked up again
 * afterwards and not kept.
 */
#include "FrontDeskFixture.h"


#include <QTest>

class FrontDeskTreesTest : public FrontDeskFixture {
protected:
    TreeNode* node(KeyedTree* tree, const QString& key) { return tree->findNode(key); }
    // Household keys are built differently: @, the room id, a blank and the household id.
    QString buildingKey(qint64 id) { return QStringLiteral("$%1").arg(id); }
};

TEST_F(FrontDeskTreesTest, HouseholdKeysTextsAndTheMovedOutOption)
{
    // The longer 甲路12 is planted first, so that the order of insertion cannot pass for the
    // expected order.
    const qint64 b2 = building("甲路12");
    const qint64 b1 = building("甲路1");
    const qint64 r1001 = room(b1, "1001");
    const qint64 r101 = room(b1, "101", "室");
    // A null room number drops its suffix 室 as well. With a null household name too, only the
    // separating blank is left as the node's text, and it sorts first.
    const qint64 rNull = room(b1, QVariant(), "室");
    const qint64 h1001 = household(r1001, "李四");
    const qint64 h101 = household(r101, "王一");
    household(rNull, QVariant());
    household(room(b1, "102"), "老住户", "迁出");
    household(room(b1, "103"), "无状态", QVariant());
    auto w = open();
    choose(*w, "01 一号管理处");
    ASSERT_EQ(w->TreeView1->nodeCount(), 2);
    EXPECT_EQ(w->TreeView1->nodes()[0]->key(), buildingKey(b1));   // by the length of 地址1, then 地址1
    EXPECT_EQ(w->TreeView1->nodes()[0]->text(), "甲路1号");
    EXPECT_EQ(w->TreeView1->nodes()[1]->key(), buildingKey(b2));

    w->TreeView1->clickNode(node(w->TreeView1, buildingKey(b1)));
    EXPECT_EQ(childTexts(node(w->TreeView1, buildingKey(b1))), QStringList({" ", "101室 王一", "1001 李四"}));
    EXPECT_TRUE(node(w->TreeView1, buildingKey(b1))->isExpanded());
    EXPECT_TRUE(node(w->TreeView1, QStringLiteral("@%1 %2").arg(r101).arg(h101)));
    EXPECT_TRUE(node(w->TreeView1, QStringLiteral("@%1 %2").arg(r1001).arg(h1001)));

    w->Check7->setChecked(true);
    w->Check7_Click();
    ASSERT_EQ(node(w->TreeView1, buildingKey(b1))->children(), 0);   // every building closed again
    w->TreeView1->clickNode(node(w->TreeView1, buildingKey(b1)));
    // Check7 swaps the lists and does not add to them: the residents are gone. The household with
    // a null status shows under neither setting.
    EXPECT_EQ(childTexts(node(w->TreeView1, buildingKey(b1))), QStringList({"102 老住户"}));
}

// What counts is whether the building already has children. While it has none, a click reads it
// again and finds 王一; once it has one, 李四 added later stays out.
TEST_F(FrontDeskTreesTest, BuildingsAreReadOnceAndEmptyOnesAgain)
{
    const qint64 b = building("甲路1");
    const qint64 r = room(b, "101");
    auto w = open();
    choose(*w, "01 一号管理处");
    w->TreeView1->clickNode(node(w->TreeView1, buildingKey(b)));
    EXPECT_EQ(node(w->TreeView1, buildingKey(b))->children(), 0);
    household(r, "王一");
    w->TreeView1->clickNode(node(w->TreeView1, buildingKey(b)));
    EXPECT_EQ(node(w->TreeView1, buildingKey(b))->children(), 1);
    household(room(b, "102"), "李四");
    w->TreeView1->clickNode(node(w->TreeView1, buildingKey(b)));
    EXPECT_EQ(node(w->TreeView1, buildingKey(b))->children(), 1);

    // The same office through the kind switch: not read again; another office and back: read again.
    building("丙路3");
    w->Option3[1]->setChecked(true);
    w->Option3_Click(1);
    w->Option3[0]->setChecked(true);
    w->Option3_Click(0);
    // The two nodes are 甲路1 and its one loaded household.
    EXPECT_EQ(w->TreeView1->nodeCount(), 2);
    office("02", "二号", 0, "D1");
    choose(*w, "-- 按部门收款处理");
    choose(*w, "01 一号管理处");
    // Two again, but now they are the two buildings, both closed.
    EXPECT_EQ(w->TreeView1->nodeCount(), 2);
}

TEST_F(FrontDeskTreesTest, ParkingLabelsOrdersAndFilters)
{
    garage("G2", "二号库");
    garage("G1", "一号库");
    // A repeated garage code gives one node, which keeps the name planted first.
    garage("G1", "重复的库");
    const qint64 sB = space("G1", "2", "B区");
    const qint64 sA = space("G1", "10", "A区长名");
    space("G1", "10", "A区长名");   // the same space twice: one node
    const qint64 sNone = space("G1", "3", QVariant());
    const qint64 rA = registration("G1", "10", "沪A1", "赵");
    const qint64 rB = registration("G1", "2", "沪B2", "钱");
    const qint64 rNone = registration("G1", "3", "沪C3", "孙");
    // Neither this registration nor the next gets a node: this one has a settlement date, the next
    // belongs to household 99.
    registration("G1", "2", "沪D4", "已结", QVariant(), "2024-01-01");
    registration("G1", "2", "沪E5", "业户", 99);
    const qint64 oSelf = ownedSpace(sB, "周", 100, QVariant(), 1);
    const qint64 oNone = ownedSpace(sNone, QVariant(), 50, "沪F6");
    const qint64 oSettled = ownedSpace(sA, "吴", 80, QVariant(), 0, "2024-05-01");
    // A fee of 0, a null fee or a household id each keep an owned space out of the tree.
    ownedSpace(sA, "零费", 0);
    ownedSpace(sA, "空费", QVariant());
    ownedSpace(sA, "业户的", 80, QVariant(), 0, QVariant(), 99);

    auto w = open();
    choose(*w, "01 一号管理处");
    w->Option3[1]->setChecked(true);
    w->Option3_Click(1);
    EXPECT_TRUE(w->Check9->isEnabled());
    EXPECT_TRUE(w->TreeView1->isHidden());
    EXPECT_FALSE(w->TreeView2->isHidden());
    EXPECT_TRUE(w->Frame1->isHidden());
    EXPECT_FALSE(w->Frame9->isHidden());
    EXPECT_TRUE(w->Check7->isHidden());
    EXPECT_EQ(w->Label5->text(), "收款对象:非本小区业户停车收费");
    EXPECT_FALSE(w->Text5[2]->isReadOnly());

    KeyedTree* t = w->TreeView2;
    ASSERT_TRUE(node(t, "KG1"));
    EXPECT_EQ(t->nodes()[0]->text(), "G1 一号库");
    EXPECT_EQ(childTexts(node(t, "KG1")), QStringList({"出租车位", "产权车位"}));
    // By name, length decides first, so B区 comes before A区长名. Space 3 has no name and therefore no
    // node in this view.
    EXPECT_EQ(childTexts(node(t, "CG1 DJ")), QStringList({"车位名：B区 车牌：沪B2 钱", "车位名：A区长名 车牌：沪A1 赵"}));
    EXPECT_EQ(node(t, QStringLiteral("D%1").arg(rA))->tag(), QString::number(rA));
    EXPECT_EQ(childTexts(node(t, "WG1 CQ")), QStringList({"车位名：B区 自用车位 车牌： 产权人：周"}));
    EXPECT_EQ(node(t, QStringLiteral("Q%1").arg(oSelf))->tag(), QString::number(oSelf));
    // Both groups exist even in a garage without a single space.
    EXPECT_EQ(childTexts(node(t, "KG2")), QStringList({"出租车位", "产权车位"}));

    w->Check9->setChecked(false);
    w->Check9_Click();
    // By number the order is that of plain text, so 10 comes before 2, and the unnamed space 3 now
    // appears.
    EXPECT_EQ(childTexts(node(t, "CG1 DJ")),
              QStringList({"车位：10 车牌：沪A1 赵", "车位：2 车牌：沪B2 钱", "车位：3 车牌：沪C3 孙"}));
    EXPECT_TRUE(node(t, QStringLiteral("D%1").arg(rNone)));
    // Space 3 has a null owner, so no 产权人 part follows, and its plate 沪F6 is not shown either.
    EXPECT_EQ(childTexts(node(t, "WG1 CQ")), QStringList({"车位：2 自用车位 车牌： 产权人：周", "车位：3 "}));
    EXPECT_TRUE(node(t, QStringLiteral("Q%1").arg(oNone)));
    Q_UNUSED(rB);

    w->Check10->setChecked(true);
    w->Check10_Click();
    // Check10 has rebuilt the tree, and the settled space joins it, marked 【历史】 and red.
    TreeNode* settled = node(t, QStringLiteral("Q%1").arg(oSettled));
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->text(), "车位：10 产权人：吴【历史】");
    EXPECT_EQ(settled->foreColor(), vbRgb(255, 0, 0));

    // Check10 in the household kind changes nothing.
    w->Option3[0]->setChecked(true);
    w->Option3_Click(0);
    EXPECT_FALSE(w->Check9->isEnabled());
    EXPECT_TRUE(w->Text5[2]->isReadOnly());
    w->Check10->setChecked(false);
    w->Check10_Click();
    // The settled node is the proof that nothing was rebuilt: with Check10 off, a new reading
    // would have left it out.
    EXPECT_TRUE(node(t, QStringLiteral("Q%1").arg(oSettled)));
}

// Both kinds of payer are put into the session directly, without a click in a tree, to show that
// one switch clears the two together.
TEST_F(FrontDeskTreesTest, SwitchingKindEmptiesThePayerPanel)
{
    auto w = open();
    choose(*w, "01 一号管理处");
    for (QLineEdit* box : w->Text2) box->setText("x");
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.householdId = 9; });
    ChoosePayer(*w, [&](DeskChosenPayer& c) { c.parking = HistoryPayer{PayerColumn::DJ_ID, 9}; });
    w->Text3[0]->setText("租");
    w->MSFlexGrid1->setRows(3);
    w->Option3[1]->setChecked(true);
    w->Option3_Click(1);
    for (QLineEdit* box : w->Text2) EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(w->mSession.chosen().householdId);
    EXPECT_FALSE(w->mSession.chosen().parking);
    // Text3 is not part of what the switch empties and keeps its text, while the receivable grid
    // falls back to its heading row.
    EXPECT_EQ(w->Text3[0]->text(), "租");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
}

TEST_F(FrontDeskTreesTest, ADoubleClickedBuildingIsLoadedAndStaysOpen)
{
    const qint64 b = building("甲路1");
    household(room(b, "101"), "王一");
    auto w = open();
    // The tree must be laid out in a shown window before visualItemRect() gives a point the mouse
    // can hit.
    w->resize(1000, 700);
    w->show();
    choose(*w, "01 一号管理处");
    // This local name hides the fixture's building(), so buildings have to be planted above it.
    TreeNode* building = node(w->TreeView1, buildingKey(b));
    const QPoint centre = w->TreeView1->visualItemRect(building).center();
    // As the window system delivers a double-click: a click, then a press that is a double-click.
    QTest::mouseClick(w->TreeView1->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(w->TreeView1->viewport(), Qt::LeftButton, {}, centre);
    // By default Qt toggles a node on a double-click, which would close the building that the
    // first click had just opened.
    EXPECT_EQ(building->children(), 1);
    EXPECT_TRUE(building->isExpanded());
}
