/*
 * Exercises the member part of the household screen: loading a room's members into Grid2, showing
 * the clicked one in the boxes, and changing, adding and deleting. openRoom walks the tree as a
 * user would and returns the Members part of the screen kept by the fixture; from there chooseRow
 * makes a member current, and Command5, Command6 and Command7 act on that one. Results are read
 * back from ZHZL, because grid and boxes could agree with each other and still differ from what is
 * stored.
 */
#include "HouseholdFixture.h"

#include "data/register/HouseholdMemberData.h"
#include "register/households/frm业主及使用人信息管理.h"

class HouseholdMembersTest : public HouseholdFixture {
protected:
    void SetUp() override
    {
        // Office, then room, then household: each insert needs the id or code of the one before.
        HouseholdFixture::SetUp();
        seedRoom();
        householdId = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', '王五', '2020-01-01')",
                                  {roomId}, "ZH_ID");
    }

    // Relation and birth date are fixed; the date 1990-05-01 is what the rejected dates are later
    // compared with.
    qint64 member(const QVariant& name, const QVariant& sex, const QVariant& marital)
    {
        return db().insert("INSERT INTO ZHZL (ZH_ID, ZL_xm, ZL_gx, ZL_xb, ZL_hy, ZL_csrq) VALUES (?, ?, '子', ?, ?, '1990-05-01')",
                           {householdId, name, sex, marital}, "ZL_ID");
    }
    // The order matters: the office fills the house numbers, a click on the house number reads its
    // rooms, and not until then does the room node exist. Members must be inserted before this
    // call to be in the grid.
    HouseholdMembers& openRoom()
    {
        screen = std::make_unique<frm业主及使用人信息管理>();
        screen->Combo1->setListIndex(0);
        screen->TreeView1_NodeClick(screen->TreeView1->findNode("ID" + QString::number(buildingId)));
        screen->TreeView1_NodeClick(screen->TreeView1->findNode(QString::number(roomId) + 'S'));
        return *screen->Members;
    }
    void chooseRow(HouseholdMembers& m, int row)
    {
        m.Grid2->setRow(row);
        m.Grid2_Click();
    }
    std::optional<Row> storedMember(qint64 id) { return db().queryOne("SELECT * FROM ZHZL WHERE ZL_ID = ?", {id}); }
    int memberCount() { return db().scalar("SELECT count(*) FROM ZHZL").toInt(); }

    std::unique_ptr<frm业主及使用人信息管理> screen;
    qint64 householdId = 0;
};

// Swaps the name and the id in the cells of row 1 and then saves and deletes. Both must hit 李一:
// the panel works from the members it loaded, not from the text in the grid. If it read column 16,
// the save and the delete would strike 李二.
TEST_F(HouseholdMembersTest, CellsAlteredBehindThePanelChangeNothingStored)
{
    const qint64 first = member("李一", "男", "已婚");
    const qint64 second = member("李二", "女", "未婚");
    auto& m = openRoom();
    ASSERT_EQ(m.Grid2->rows(), 3);
    m.Grid2->setTextMatrix(1, 1, "改名");
    m.Grid2->setTextMatrix(1, 16, QString::number(second));
    chooseRow(m, 1);
    EXPECT_EQ(m.Text3[0]->text(), "李一");
    m.Text3[7]->setText("021-1234");
    m.Command5_Click();
    EXPECT_EQ(storedMember(first)->text("ZL_xm"), "李一");
    EXPECT_EQ(storedMember(second)->text("ZL_xm"), "李二");

    // The false id is planted again before deleting, in case the save has refreshed the cells of
    // the row.
    m.Grid2->setTextMatrix(1, 16, QString::number(second));
    messages_.answer(vb::vbYes);
    m.Command7_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "确认要删除李一?");
    EXPECT_FALSE(storedMember(first));
    EXPECT_TRUE(storedMember(second));
}

// Two members are loaded, the second with a Null name and with sex and marital status outside the
// lists. Changing its phone must leave those three as they were, and must leave the first member
// alone.
TEST_F(HouseholdMembersTest, LoadShowAndChangeKeepUnlistedChoices)
{
    const qint64 first = member("李一", "男", "已婚");
    const qint64 second = member(QVariant(), "未知", "离异");
    auto& m = openRoom();
    ASSERT_TRUE(screen->Frame1[1]->isEnabled());
    ASSERT_EQ(m.Grid2->rows(), 3);
    EXPECT_EQ(m.Grid2->textMatrix(1, 0), "1");
    EXPECT_EQ(m.Grid2->textMatrix(1, 1), "李一");
    EXPECT_EQ(m.Grid2->textMatrix(2, 1), "") << "Null shows empty";
    EXPECT_EQ(m.Grid2->textMatrix(2, 16), QString::number(second));
    EXPECT_FALSE(m.Command5->isEnabled());
    EXPECT_FALSE(m.Command7->isEnabled());
    EXPECT_EQ(m.Command6->text(), "新增(&A)");

    chooseRow(m, 1);
    EXPECT_EQ(m.Text3[0]->text(), "李一");
    EXPECT_EQ(m.Combo4->Text(), "男");
    EXPECT_EQ(m.Combo5->Text(), "已婚");
    EXPECT_TRUE(m.Command5->isEnabled());
    EXPECT_TRUE(m.Command7->isEnabled());

    chooseRow(m, 2);
    EXPECT_EQ(m.Combo4->Text(), "未知") << "a stored sex outside the list is shown as stored";
    EXPECT_EQ(m.Combo5->Text(), "离异");
    m.Text3[7]->setText("021-1234");
    m.Command5_Click();
    auto row = storedMember(second);
    EXPECT_EQ(row->text("ZL_xb"), "未知");
    EXPECT_EQ(row->text("ZL_hy"), "离异");
    EXPECT_EQ(row->text("ZL_dh"), "021-1234");
    EXPECT_TRUE(row->isNull("ZL_xm"));
    EXPECT_EQ(row->toLongLong("ZH_ID"), householdId);
    EXPECT_EQ(m.Grid2->textMatrix(2, 10), "021-1234");
    EXPECT_EQ(m.Grid2->textMatrix(2, 0), "2");
    EXPECT_EQ(storedMember(first)->text("ZL_dh"), "");

    // One text has the form of a date but names a day that does not exist, the other is no date at
    // all. Both are refused before the update, so the stored birth date survives.
    for (const QString bad : {"1990-02-30", "某天"}) {
        m.Text3[2]->setText(bad);
        m.Command5_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"输入了非法日期"}));
        messages_.clear();
        EXPECT_EQ(storedMember(second)->text("ZL_csrq"), "1990-05-01");
    }
}

TEST_F(HouseholdMembersTest, AddMakesTheNewMemberCurrentAndSaveWithoutMemberWritesNothing)
{
    const qint64 first = member("李一", "男", "已婚");
    auto& m = openRoom();
    // Enter in a box makes the panel savable with no member shown: a save writes nothing.
    m.Command5->setEnabled(true);
    // The text would end up as a member, or overwrite 李一, if the save took the first row for want
    // of a current one.
    m.Text3[0]->setText("无主");
    m.Command5_Click();
    EXPECT_EQ(memberCount(), 1);
    EXPECT_EQ(storedMember(first)->text("ZL_xm"), "李一");

    chooseRow(m, 1);
    m.Command6_Click();
    EXPECT_EQ(m.Command6->text(), "取消新增");
    EXPECT_EQ(m.Text3[0]->text(), "");
    EXPECT_EQ(m.Combo4->Text(), "男") << "the sex is kept for the new member";
    EXPECT_FALSE(m.Command7->isEnabled());
    m.Text3[0]->setText(" 李二 ");
    m.Text3[2]->clear();
    m.Command5_Click();
    ASSERT_EQ(m.Grid2->rows(), 3);
    // The new member is appended as row 2, after the one loaded, and its id is taken from the
    // hidden column.
    const qint64 added = m.Grid2->textMatrix(2, 16).toLongLong();
    auto row = storedMember(added);
    EXPECT_EQ(row->text("ZL_xm"), " 李二 ");
    EXPECT_TRUE(row->isNull("ZL_csrq"));
    // Starting an add empties the marital status but keeps the sex: 李一 was 已婚, and the new member
    // still gets Null.
    EXPECT_TRUE(row->isNull("ZL_hy"));
    EXPECT_EQ(m.Command6->text(), "新增(&A)");
    EXPECT_TRUE(m.Command7->isEnabled());

    m.Text3[0]->setText("李二改");
    m.Command5_Click();
    EXPECT_EQ(storedMember(added)->text("ZL_xm"), "李二改") << "the save after an add changes the new member";
    EXPECT_EQ(storedMember(first)->text("ZL_xm"), "李一");
    EXPECT_EQ(memberCount(), 2);
}

TEST_F(HouseholdMembersTest, DeleteAsksRenumbersAndDisablesAdding)
{
    member("甲", "男", "已婚");
    // A member without a name: the question then reads 确认要删除? with nothing between the verb and
    // the mark.
    const qint64 second = member(QVariant(), "女", "未婚");
    member("丙", "女", "未婚");
    auto& m = openRoom();
    chooseRow(m, 2);
    // Answering no must leave all three members; the same press with yes then removes the one in
    // row 2.
    messages_.answer(vb::vbNo);
    m.Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"确认要删除?"}));
    EXPECT_EQ(memberCount(), 3);

    messages_.answer(vb::vbYes);
    m.Command7_Click();
    EXPECT_FALSE(storedMember(second));
    ASSERT_EQ(m.Grid2->rows(), 3);
    EXPECT_EQ(m.Grid2->textMatrix(2, 1), "丙");
    EXPECT_EQ(m.Grid2->textMatrix(2, 0), "2");
    EXPECT_FALSE(m.Command6->isEnabled());
    EXPECT_FALSE(m.Command5->isEnabled());
    EXPECT_FALSE(m.Command7->isEnabled());
}

// After the last member is deleted its values stay in the boxes and the panel turns to adding, so
// the next save inserts them under a new id.
TEST_F(HouseholdMembersTest, DeletingTheOnlyMemberLeavesAddingMode)
{
    const qint64 only = member("甲", "男", "已婚");
    auto& m = openRoom();
    chooseRow(m, 1);
    messages_.answer(vb::vbYes);
    m.Command7_Click();
    EXPECT_EQ(m.Grid2->rows(), 1);
    EXPECT_EQ(m.Command6->text(), "取消新增");
    EXPECT_TRUE(m.Command5->isEnabled());
    m.Command5_Click();
    EXPECT_EQ(memberCount(), 1) << "the deleted member's values are stored again";
    EXPECT_NE(m.Grid2->textMatrix(1, 16).toLongLong(), only);

    // Cancelling with an empty grid keeps adding mode.
    messages_.answer(vb::vbYes);
    m.Command7_Click();
    m.Command6_Click();
    EXPECT_EQ(m.Command6->text(), "取消新增");
    EXPECT_FALSE(m.Command5->isEnabled());
}

TEST_F(HouseholdMembersTest, VacantRoomDisablesTheMembersAndMoveInEnablesThem)
{
    // Room 102 has to exist before openRoom, because the rooms are read once when the house number
    // is clicked and a later one would have no node.
    const qint64 vacant = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '102')", {buildingId}, "S_ID");
    member("甲", "男", "已婚");
    auto& m = openRoom();
    EXPECT_EQ(m.Grid2->rows(), 2);
    screen->TreeView1_NodeClick(screen->TreeView1->findNode(QString::number(vacant) + 'S'));
    EXPECT_EQ(m.Grid2->rows(), 1);
    EXPECT_FALSE(screen->Frame1[1]->isEnabled());
    screen->Text2[0]->setText("新户");
    screen->Command3_Click();
    ASSERT_TRUE(screen->Frame1[1]->isEnabled());
    m.Command6_Click();
    m.Text3[0]->setText("新成员");
    m.Command5_Click();
    // The new member must belong to the household just moved in, not to the one of room 101 that
    // was shown before.
    EXPECT_EQ(db().scalar("SELECT ZH_ID FROM ZHZL WHERE ZL_xm = '新成员'").toLongLong(), screen->householdId());
}
