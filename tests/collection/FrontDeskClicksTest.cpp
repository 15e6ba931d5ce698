/*
 * Drives the front-desk window by clicking nodes of its two payer trees and checks what reaches
 * the panels, the session's chosen payer, the buttons and the lists. Both fixtures put their rows
 * in the database, open the window, choose office 01 and then bring up the tree in use: a building
 * click for households, the parking option for spaces. Node keys are built from database ids, so a
 * test names a payer by the ids its inserts returned. While a combining panel is shown, the same
 * click adds to that panel's list and does not choose a payer anew.
 */
#include "FrontDeskFixture.h"

#include "collection/frontdesk/ControlTag.h"

class FrontDeskClicksTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since it sets the current user and inserts office 01 and
        // house nature 01, the codes the building and room rows carry.
        FrontDeskFixture::SetUp();
        b = building("甲路1");
        r = room(b, "101", "室");
        h = household(r, "王一");
        // household() fills just the room, name and state, so the columns behind the phone boxes
        // and the hidden values are set here. 银行 and 账号 are checked later as one joined text,
        // 工行6222.
        exec("UPDATE 业主表 SET 移动电话 = '138', 固定电话 = '021', 纳税人识别号 = 'T9', 开票地址及电话 = '发票地址', "
             "银行 = '工行', 账号 = '6222' WHERE ZH_ID = ?",
             {h});
        w = open();
        choose(*w, "01 一号管理处");
        // Household nodes are looked up once their building has been clicked, so this comes before
        // a test asks for one.
        w->TreeView1->clickNode(buildingNode());
    }
    TreeNode* buildingNode() { return w->TreeView1->findNode(QStringLiteral("$%1").arg(b)); }
    TreeNode* householdNode(qint64 room, qint64 household)
    {
        return w->TreeView1->findNode(QStringLiteral("@%1 %2").arg(room).arg(household));
    }

    qint64 b = 0, r = 0, h = 0;
    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(FrontDeskClicksTest, HouseholdFillsThePanelAndItsHiddenValues)
{
    // Leftovers of an earlier payer: the click must bring 55.00 back to 0 and hide Picture4 again.
    w->Text1[0]->setText("55.00");
    w->Picture4->show();
    w->TreeView1->clickNode(householdNode(r, h));
    struct Box {
        QLineEdit* box;
        QString text;
    } boxes[] = {
        {w->Text2[0], "甲路1号101室"}, {w->Text2[1], "王一"}, {w->Text2[2], "住宅"}, {w->Text2[3], "138"}, {w->Text2[4], "021"},
    };
    for (const Box& x : boxes) EXPECT_EQ(x.box->text(), x.text) << x.box->objectName().toStdString();
    // The reference is read again after two later clicks and must then show the session's new
    // values; a copy taken here would still hold T9 and h.
    const DeskChosenPayer& chosen = w->mSession.chosen();
    EXPECT_EQ(chosen.householdId, h);
    EXPECT_EQ(chosen.taxpayerNumber, "T9");
    // The session keeps the code 01, while the box Text2[2] shows its name 住宅 from FWXZK.
    EXPECT_EQ(chosen.natureCode, "01");
    EXPECT_EQ(chosen.invoiceAddress, "发票地址");
    EXPECT_EQ(chosen.bankAccount, "工行6222");
    EXPECT_EQ(w->Text9->text(), "88.5");
    EXPECT_EQ(w->Text1[0]->text(), "0");
    EXPECT_TRUE(w->Picture4->isHidden());
    EXPECT_EQ(householdNode(r, h)->backColor(), vbRgb(0, 192, 192));
    EXPECT_TRUE(messages_.shown().empty());

    // Null columns give empty texts and hidden values; the building's second click only resets.
    exec("UPDATE 业主表 SET 移动电话 = NULL, 固定电话 = NULL, 纳税人识别号 = NULL, 开票地址及电话 = NULL, 银行 = NULL, "
         "账号 = NULL WHERE ZH_ID = ?",
         {h});
    w->TreeView1->clickNode(householdNode(r, h));
    EXPECT_TRUE(chosen.taxpayerNumber.isEmpty());
    EXPECT_TRUE(chosen.invoiceAddress.isEmpty());
    EXPECT_TRUE(chosen.bankAccount.isEmpty());
    w->TreeView1->clickNode(buildingNode());
    EXPECT_EQ(buildingNode()->children(), 1);
    EXPECT_TRUE(w->Text2[0]->text().isEmpty());
    EXPECT_FALSE(chosen.householdId);
    EXPECT_EQ(buildingNode()->backColor(), vbRgb(0, 192, 192));
    // Choosing another node takes the colour off the earlier one, which goes back to 0.
    EXPECT_EQ(householdNode(r, h)->backColor(), 0u);
}

TEST_F(FrontDeskClicksTest, HouseholdWithoutHouseNatureIsNotFound)
{
    const qint64 b2 = building("甲路2");
    // Nature 99 has no row in FWXZK, where the fixture inserts just 01, so this household is
    // reported as not found although its own row exists.
    const qint64 r2 = room(b2, "102", QVariant(), "99");
    const qint64 h2 = household(r2, "无性质");
    // The building was added after the window had filled its tree, so the payers are listed again
    // to give it a node.
    w->收款对象列表(1, true);
    w->TreeView1->clickNode(w->TreeView1->findNode(QStringLiteral("$%1").arg(b2)));
    w->TreeView1->clickNode(householdNode(r2, h2));
    ASSERT_EQ(messages_.texts(), QStringList({"无业户信息"}));
    EXPECT_FALSE(w->mSession.chosen().householdId);
    EXPECT_TRUE(w->Text2[0]->text().isEmpty());
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(householdNode(r2, h2)->backColor(), 0u);
}

TEST_F(FrontDeskClicksTest, AuditRightKeepsTheCollectionButtonsDisabled)
{
    // The right changes after the window has opened, so the buttons must follow the flag as it
    // stands at the click.
    currentUser().gProjectAuditRight = true;
    for (TreeNode* n : {householdNode(r, h), buildingNode()}) {
        w->TreeView1->clickNode(n);
        for (QPushButton* button : {w->Command1, w->Command4, w->Command2}) EXPECT_FALSE(button->isEnabled());
    }
    currentUser().gProjectAuditRight = false;
    w->TreeView1->clickNode(householdNode(r, h));
    for (QPushButton* button : {w->Command1, w->Command4, w->Command2}) EXPECT_TRUE(button->isEnabled());
}

TEST_F(FrontDeskClicksTest, CombinedHouseholdsAreAddedAgainAndThePanelKept)
{
    w->TreeView1->clickNode(householdNode(r, h));
    // Shown directly and not through Command11, the panel starts with an empty list, so two clicks
    // on 王一 give exactly two entries.
    w->Picture3->show();
    const qint64 h2 = household(room(b, "102"), "李四");
    Q_UNUSED(h2);
    w->TreeView1->clickNode(householdNode(r, h));
    w->TreeView1->clickNode(householdNode(r, h));
    ASSERT_EQ(w->List5->ListCount(), 2);
    EXPECT_EQ(w->List5->List(1), "甲路1号101室 王一");
    EXPECT_EQ(w->List5->ItemData(1).toLongLong(), h);
    EXPECT_EQ(w->Text2[1]->text(), "王一");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 1);
}

class FrontDeskParkingClicksTest : public FrontDeskFixture {
protected:
    void SetUp() override
    {
        FrontDeskFixture::SetUp();
        garage("G1", "一号库");
        sA = space("G1", "7", "A区");
        reg = registration("G1", "7", "沪A1", "赵");
        owned = ownedSpace(sA, "周", 100, "沪Q9");
        w = open();
        choose(*w, "01 一号管理处");
        // setChecked does not emit clicked, so the handler that switches to the parking tree is
        // called by hand.
        w->Option3[1]->setChecked(true);
        w->Option3_Click(1);
    }
    TreeNode* node(const QString& key) { return w->TreeView2->findNode(key); }

    qint64 sA = 0, reg = 0, owned = 0;
    std::unique_ptr<frm前台收款处理> w;
};

TEST_F(FrontDeskParkingClicksTest, RentedAndOwnedSpacesFillTheParkingPanel)
{
    w->TreeView2->clickNode(node(QStringLiteral("D%1").arg(reg)));
    EXPECT_EQ(w->Text2[5]->text(), "赵");
    ASSERT_TRUE(w->mSession.chosen().parking);
    // Registration and ownership ids come from separate tables and can be the same number, so the
    // column is checked along with the id.
    EXPECT_EQ(w->mSession.chosen().parking->column, PayerColumn::DJ_ID);
    EXPECT_EQ(w->mSession.chosen().parking->id, reg);
    EXPECT_EQ(w->Text2[6]->text(), "G1 一号库");
    EXPECT_EQ(w->Text2[7]->text(), "7");
    EXPECT_EQ(w->Text2[8]->text(), "沪A1");
    EXPECT_EQ(w->Text2[9]->text(), "139");
    EXPECT_EQ(TagOf(w->Text2[9]), "登记");
    EXPECT_EQ(w->Text5[0]->text(), "赵");

    // An owned space by name, then by number.
    for (bool byName : {true, false}) {
        // The first pass uses Check9 as the window opened it and shows the space as A区; unticked,
        // the same space shows as 7.
        if (!byName) {
            w->Check9->setChecked(false);
            w->Check9_Click();
        }
        w->TreeView2->clickNode(node(QStringLiteral("Q%1").arg(owned)));
        ASSERT_TRUE(w->mSession.chosen().parking);
        EXPECT_EQ(w->mSession.chosen().parking->column, PayerColumn::CW_ID);
        EXPECT_EQ(w->mSession.chosen().parking->id, owned);
        EXPECT_EQ(w->Text2[7]->text(), byName ? "A区" : "7");
        EXPECT_EQ(w->Text2[8]->text(), "沪Q9");
        EXPECT_EQ(TagOf(w->Text2[9]), "产权");
        EXPECT_EQ(node(QStringLiteral("Q%1").arg(owned))->backColor(), vbRgb(0, 192, 192));
    }

    // A garage node only resets; a registration gone from the table still sets the payer.
    w->TreeView2->clickNode(node("KG1"));
    EXPECT_TRUE(w->Text2[5]->text().isEmpty());
    EXPECT_FALSE(w->mSession.chosen().parking);
    // A registration gone from the table lists its receivables under no payer.
    exec("DELETE FROM 车位申请登记表");
    // The tree is not listed again after the delete, so the D node can still be clicked although
    // its row is gone.
    w->TreeView2->clickNode(node(QStringLiteral("D%1").arg(reg)));
    EXPECT_TRUE(w->Text2[5]->text().isEmpty());
    EXPECT_FALSE(w->mSession.chosen().parking);
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(FrontDeskParkingClicksTest, CombinedParkingPayersRefuseRepeats)
{
    w->Picture5->show();
    // Unlike a household, a parking payer is taken once: the second click leaves one entry and
    // gives the message.
    w->TreeView2->clickNode(node(QStringLiteral("D%1").arg(reg)));
    w->TreeView2->clickNode(node(QStringLiteral("D%1").arg(reg)));
    ASSERT_EQ(w->List1->ListCount(), 1);
    EXPECT_EQ(w->List1->List(0), "G1 一号库 7 沪A1 赵");
    EXPECT_EQ(w->List1->ItemData(0).toLongLong(), reg);
    EXPECT_EQ(TagOf(w->Picture5), "登记");
    ASSERT_EQ(messages_.texts(), QStringList({"列表中已存在相同的车位登记信息，请重新选择"}));
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
}
