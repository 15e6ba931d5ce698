// The parking adjustment screen's offices and its two trees: the household tree of the office's
// households' rented and owned spaces, and the car-park tree of the spaces of no household.
#include "ParkingFixture.h"
#include "platform/FlexGrid.h"

#include "receivables/ReceivablesScreens.h"
#include "shell/MDIForm1.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace {

// These cases check which offices the screen offers and how choosing one fills the household tree
// and the car-park tree. Data must be inserted before the office is chosen, since that choice runs
// the queries; open() makes it at once, while open(false) leaves it to the case. Nodes are found
// by key, and the helpers flatten a node's children or a tree's roots into "key text" strings so
// that order, keys and labels are compared together. Check1 brings in the spaces that are
// otherwise left out.
class ParkingTreesTest : public ParkingFixture {
protected:
    // A room's node key is its S_ID followed by S, so the household's id has to be turned into the
    // room's id first.
    qint64 roomOf(qint64 householdId) { return db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {householdId}).toLongLong(); }
    QString roomKey(qint64 householdId) { return QString::number(roomOf(householdId)) + 'S'; }
    // The children of a node as "key text".
    static QStringList childrenOf(const TreeNode* node)
    {
        QStringList out;
        for (int i = 0; i < node->children(); ++i) out << node->childNode(i)->key() + ' ' + node->childNode(i)->text();
        return out;
    }
    // The cast relies on every top-level item of a KeyedTree being a TreeNode.
    static QStringList roots(const KeyedTree* tree)
    {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const auto* node = static_cast<const TreeNode*>(tree->topLevelItem(i));
            out << node->key() + ' ' + node->text();
        }
        return out;
    }
};

TEST_F(ParkingTreesTest, OfficesFollowTheRightTheDepartmentAndTheGrants)
{
    // With the right, 02 and 04 drop out as ended and 03 and 05 as commercial (商用物业 1), while 06
    // is listed although it belongs to D2. Without it, D1 gives 01 and 02, the grants add 01 and
    // 04, and 06 is missing because it is neither in D1 nor granted.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES "
         "('02', '二处', 2, 'D1', '2025-12-31'), ('03', '商场', 1, 'D1', NULL), ('04', '四处', 0, 'D2', '2025-06-30'), "
         "('05', '写字楼', 1, 'D2', NULL), ('06', '六处', 2, 'D2', NULL)");
    for (const char* office : {"01", "04", "05"})
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', ?)", {QString::fromUtf8(office)});
    struct Case {
        bool right;
        QStringList offices;
    } cases[] = {
        // Every current residential or mixed office; nothing granted is added.
        {true, {"01 一号管理处", "06 六处"}},
        // The department's whatever their end, then the granted ones: ended kept, commercial
        // never, the department's own office twice.
        {false, {"01 一号管理处", "02 二处", "01 一号管理处", "04 四处"}},
    };
    for (const Case& c : cases) {
        // Set before the screen is created, because the office list is already filled when open()
        // returns.
        currentUser().gProjectAuditRight = c.right;
        frm停车应收帐款调整& w = open(false);
        QStringList listed;
        for (int i = 0; i < w.Combo6->ListCount(); ++i) listed << w.Combo6->List(i);
        EXPECT_EQ(listed, c.offices) << c.right;
        // No office chosen: the trees stay empty, also when Check1 is clicked.
        w.Check1->click();
        EXPECT_EQ(w.TreeView1->nodeCount() + w.TreeView3->nodeCount(), 0);
    }
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ParkingTreesTest, ListsHoldTheCurrentParkingItemsNaturesAndMethods)
{
    frm停车应收帐款调整& w = open(false);
    QStringList items, natures;
    for (int i = 0; i < w.Combo3->ListCount(); ++i) items << w.Combo3->List(i);
    for (int i = 0; i < w.Combo2->ListCount(); ++i) natures << w.Combo2->List(i);
    // P9 is missing because its end date has passed, and 5 comes before P1 although it was
    // inserted after it.
    EXPECT_EQ(items, QStringList({"5 月租", "P1 车位租金"}));
    EXPECT_EQ(natures, QStringList({"01 住宅", "02 商铺"}));
    EXPECT_EQ(w.Combo1->ListCount(), 2);
    EXPECT_EQ(w.Combo1->ListIndex(), -1);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(w.MSFlexGrid1->cols(), 19);
    EXPECT_EQ(w.MSFlexGrid1->colWidth(18), 0);
    EXPECT_EQ(w.StatusBar2->panelCount(), 9);
    EXPECT_EQ(w.StatusBar2->panelText(2), "张敏");
}

TEST_F(ParkingTreesTest, HouseholdTreeShowsRentedThenOwnedSpacesUnderBuildingsAndRooms)
{
    const qint64 wang = addHousehold("101", "王一");
    exec("UPDATE 业主表 SET 进户日期 = '2020-01-01' WHERE ZH_ID = ?", {wang});
    // The owned-only building's address sorts first; it is still listed after the others.
    const qint64 eastBuilding = addBuilding("01", "乙路", "1");
    const qint64 li = addHousehold("201", "李二", QVariant(), "01", "新进户", eastBuilding);
    // The status 迁出 keeps this household and its room out of the tree until Check1 is clicked.
    const qint64 zhou = addHousehold("102", "周三", QVariant(), "01", "迁出");
    space("A", "001", "A区1号");
    const qint64 a2 = space("A", "002", "A区2号");
    const qint64 a3 = space("A", "003");
    space("B", "07", "东7");
    space("B", "08", "东8");
    space("B", "09", "东9");

    const qint64 rented = rent("A", "001", {wang, "王先生", "沪A1", QVariant(), QVariant(), 500});
    const qint64 today = rent("B", "07", {wang, "今日", QVariant(), "2026-03-15"});
    const qint64 tomorrow = rent("B", "08", {wang, "明日", QVariant(), "2026-03-16", QVariant(), 600});
    const qint64 movedOut = rent("B", "09", {zhou, "周三"});
    // An owned space whose id equals the rented space's registration.
    const qint64 eastOwned = own(a3, {li, 0});
    const qint64 owned = own(a2, {wang, 80, "王一", QVariant(), QVariant(), 500});

    frm停车应收帐款调整& w = open();
    // Guards the case itself: both ids must be 500 for the keys 500Z and C500Z to differ by the
    // prefix alone. With different ids a clash between rented and owned spaces would go unnoticed.
    ASSERT_EQ(owned, rented);
    const QString building = "ID" + QString::number(buildingId);
    const QString east = "ID" + QString::number(eastBuilding);
    EXPECT_EQ(roots(w.TreeView1), QStringList({building + " 甲路5号", east + " 乙路1号"}));
    EXPECT_TRUE(w.TreeView1->findNode(building)->isExpanded());
    EXPECT_EQ(w.TreeView1->findNode(building)->image(), 2);
    TreeNode* room = w.TreeView1->findNode(roomKey(wang));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->text(), "101");
    EXPECT_EQ(room->image(), 1);
    // A cancellation today leaves its space out, one tomorrow keeps it; the owned space follows.
    EXPECT_EQ(childrenOf(room),
              QStringList({QString("%1Z 地下车库 车位：001<A区1号> [王先生]").arg(rented),
                           QString("%1Z 地面车库 车位：08<东8> [明日]").arg(tomorrow),
                           QString("C%1Z 地下车库 车位：002<A区2号> [王一]").arg(owned)}));
    // The tag joins household id, kind and space id: household 7 would give 7D500 for the rented
    // space and 7C500 for the owned one.
    EXPECT_EQ(w.TreeView1->findNode(QString("%1Z").arg(rented))->tag(), QString("%1D%2").arg(wang).arg(rented));
    EXPECT_EQ(w.TreeView1->findNode(QString("C%1Z").arg(owned))->tag(), QString("%1C%2").arg(wang).arg(owned));
    EXPECT_EQ(w.TreeView1->findNode(QString("C%1Z").arg(owned))->image(), 5);
    // Owned spaces of households need no fee.
    EXPECT_TRUE(w.TreeView1->findNode(QString("C%1Z").arg(eastOwned)));
    EXPECT_FALSE(w.TreeView1->findNode(roomKey(zhou)));

    // With Check1: the cancelled space and the moved-out household's, marked "已迁出".
    w.Check1->click();
    EXPECT_TRUE(w.TreeView1->findNode(QString("%1Z").arg(today)));
    EXPECT_EQ(w.TreeView1->findNode(QString("%1Z").arg(movedOut))->text(), "地面车库 车位：09<东9> [周三已迁出]");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ParkingTreesTest, ASpaceListedTwiceKeepsOneNode)
{
    const qint64 wang = addHousehold("101", "王一");
    space("A", "001", "A区1号");
    space("A", "001", "A区1号乙");   // the same number twice in the space list
    // A registration refers to its space by car park and number, not by the space's id, so this
    // one matches both rows above. The second match would bring the same node key again, and must
    // neither add a node nor show a message.
    const qint64 rented = rent("A", "001", {wang, "王一"});
    frm停车应收帐款调整& w = open();
    EXPECT_EQ(w.TreeView1->findNode(roomKey(wang))->children(), 1);
    EXPECT_TRUE(w.TreeView1->findNode(QString("%1Z").arg(rented)));
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ParkingTreesTest, CarParkTreeGroupsTheSpacesOfNoHousehold)
{
    const qint64 wang = addHousehold("101", "王一");
    const qint64 a1 = space("A", "001", "A区1号");
    const qint64 a2 = space("A", "002", "A区2号");
    const qint64 a3 = space("A", "003", "A区3号");
    const qint64 a4 = space("A", "004");
    const qint64 a5 = space("A", "005");
    space("A", "006");
    const qint64 loose = rent("A", "006", {QVariant(), "赵", "沪A9"});
    const qint64 settledRent = rent("A", "001", {QVariant(), "钱", QVariant(), QVariant(), "2026-01-31"});
    // Space 002 is rented by a household here and owned without one below. The tree goes by the
    // household of the registration or ownership, so 002 still appears among the owned spaces.
    rent("A", "002", {wang, "王一"});   // a household's: not here
    const qint64 owned = own(a2, {QVariant(), 80});
    const qint64 settledOwned = own(a3, {QVariant(), 50, "孙", "沪A3", "2026-02-28"});
    own(a4, {QVariant(), QVariant()});   // no fee: never listed
    own(a5, {QVariant(), 0});
    own(a1, {wang, 80});                  // a household's

    frm停车应收帐款调整& w = open();
    EXPECT_EQ(roots(w.TreeView3), QStringList({"KA A 地下车库", "KB B 地面车库"}));
    // The keys contain a blank themselves: "CA DJ" is the key of car park A's rented group and "WA
    // CQ" that of its owned group, and the label follows.
    EXPECT_EQ(childrenOf(w.TreeView3->findNode("KA")), QStringList({"CA DJ 出租车位", "WA CQ 产权车位"}));
    EXPECT_EQ(childrenOf(w.TreeView3->findNode("CA DJ")), QStringList({QString("D%1 车位：006<> 车牌：沪A9 赵").arg(loose)}));
    // No plate and no owner: the text ends in "车牌：" and a blank.
    EXPECT_EQ(childrenOf(w.TreeView3->findNode("WA CQ")), QStringList({QString("Q%1 车位：002<A区2号> 车牌： ").arg(owned)}));
    // Both groups are made for a car park even when it has no space to show.
    EXPECT_EQ(childrenOf(w.TreeView3->findNode("KB")), QStringList({"CB DJ 出租车位", "WB CQ 产权车位"}));
    EXPECT_EQ(w.TreeView3->findNode("CB DJ")->children(), 0);
    TreeNode* looseNode = w.TreeView3->findNode(QString("D%1").arg(loose));
    // The tag is the bare registration id here, without the household and letter that the
    // household tree's tags carry.
    EXPECT_EQ(looseNode->tag(), QString::number(loose));
    EXPECT_EQ(looseNode->image(), 3);
    EXPECT_EQ(looseNode->foreColor(), 0u);

    // Check1 adds the settled spaces in red; a space without fee stays out.
    w.Check1->click();
    EXPECT_EQ(w.TreeView3->findNode(QString("D%1").arg(settledRent))->foreColor(), vbRgb(255, 0, 0));
    EXPECT_EQ(w.TreeView3->findNode(QString("Q%1").arg(settledOwned))->text(), "车位：003<A区3号> 车牌：沪A3 孙");
    EXPECT_EQ(w.TreeView3->findNode(QString("Q%1").arg(settledOwned))->foreColor(), vbRgb(255, 0, 0));
    // The two are spaces 002 and 003. Space 004 has a null fee and 005 a fee of 0, and both stay
    // out even with Check1.
    EXPECT_EQ(w.TreeView3->findNode("WA CQ")->children(), 2);
}

TEST_F(ParkingTreesTest, BothTreesTakeFiveStatementsWhateverTheNumberOfCarParks)
{
    // Six more car parks, each with one rented and one owned space of no household, so that a
    // query per car park would raise the count below.
    for (int i = 0; i < 6; ++i) {
        const QString code = QString("C%1").arg(i);
        exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES (?, '车库', '01')", {code});
        const qint64 s = space(code, "1");
        rent(code, "1", {QVariant(), "某"});
        own(s, {QVariant(), 10});
    }
    frm停车应收帐款调整& w = open(false);
    // Read after the screen is open but before an office is chosen, so the statements that fill
    // the screen's own lists are not counted.
    const qint64 before = db().statementsSent();
    w.Combo6->setListIndex(0);
    EXPECT_EQ(db().statementsSent() - before, 5);
    // Eight car parks (A, B and the six new ones) have a root and two groups each, 24 nodes, and
    // the six new ones add two spaces each, 12 more: 36 in all.
    EXPECT_EQ(w.TreeView3->nodeCount(), 8 * 3 + 12);
}

TEST_F(ParkingTreesTest, AFailingQueryIsShownAndTheOtherTreeStillFills)
{
    // Only the household tree needs this table, so its query fails while the car-park tree can
    // still be read. The rename comes before open(), which runs both.
    exec("ALTER TABLE 业主表 RENAME TO 业主表_gone");
    space("A", "001");
    const qint64 loose = rent("A", "001", {QVariant(), "赵"});
    frm停车应收帐款调整& w = open();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(w.TreeView1->nodeCount(), 0);
    EXPECT_TRUE(w.TreeView3->findNode(QString("D%1").arg(loose)));
}

TEST_F(ParkingTreesTest, OptionsSwitchTheVisibleTreeAndKeepEverything)
{
    space("A", "001");
    rent("A", "001", {QVariant(), "赵"});
    frm停车应收帐款调整& w = open();
    // A child widget counts as visible only when its window is shown, so without this the
    // isVisible checks would fail for both trees.
    w.show();
    EXPECT_TRUE(w.TreeView1->isVisible());
    EXPECT_FALSE(w.TreeView3->isVisible());
    w.Option2->click();
    EXPECT_FALSE(w.TreeView1->isVisible());
    EXPECT_TRUE(w.TreeView3->isVisible());
    // Car parks A and B with two groups each make six nodes, and the one rented space is the
    // seventh. The same count after switching back shows that hiding the tree does not empty it.
    EXPECT_EQ(w.TreeView3->nodeCount(), 2 * 3 + 1);
    w.Option1->click();
    EXPECT_TRUE(w.TreeView1->isVisible());
    EXPECT_EQ(w.TreeView3->nodeCount(), 2 * 3 + 1);
}

TEST_F(ParkingTreesTest, TheMenuOpensOneMaximisedScreenWithoutControlBox)
{
    // Registered first so that the main window can find the screen by its menu name.
    RegisterReceivablesScreens();
    MDIForm1& m = MDIForm1::instance();
    m.resize(1000, 700);
    m.show();
    QWidget* opened = m.openMenuScreen("停车应收帐款调整");
    // Stops the case on a null or wrong widget before its parent is read below.
    ASSERT_NE(dynamic_cast<frm停车应收帐款调整*>(opened), nullptr);
    // Lets pending window events run, so that the frame's state is settled before it is checked.
    QApplication::processEvents();
    // A widget placed in an MDI area has its QMdiSubWindow as parent, and that frame carries the
    // maximised state and the title-bar buttons.
    auto* frame = qobject_cast<QMdiSubWindow*>(opened->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMaximized());
    // The result is zero only if none of the close, minimise, maximise and system-menu flags is
    // set.
    EXPECT_FALSE(frame->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint | Qt::WindowSystemMenuHint));
    // Opening the same menu entry again must return the existing widget, not a second screen.
    EXPECT_EQ(m.openMenuScreen("停车应收帐款调整"), opened);
    EXPECT_EQ(opened->windowTitle(), "停车应收帐款调整");
    // The main window is a single shared instance, so it is destroyed here to keep its open screen
    // out of later cases.
    MDIForm1::destroyInstance();
}

} // namespace
