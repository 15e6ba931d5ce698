/*
 * Drives the household search of the office screen against a small set of stored households,
 * checking which are found, in what order, and how a hit is opened in the tree. A test fills the
 * four boxes, calls the click handler directly and reads the results grid, the hit counter, the
 * tree and the recorded messages. The screen is held in the fixture, so openOffice() must run
 * before the helpers that use it. The boxes work both ways: they take the criteria and also show
 * the household of the opened room.
 */
#include "HouseholdFixture.h"

#include "platform/FlexGrid.h"
#include "register/households/Frm业户查询.h"
#include "register/households/frm业主及使用人信息管理.h"

class HouseholdSearchTest : public HouseholdFixture {
protected:
    void SetUp() override
    {
        HouseholdFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '二号管理处', 0, 'D1')");
        near = building("01", "甲路", "5号");
        far = building("01", "甲路", "10号");
        const qint64 other = building("02", "乙路", "1号");
        // Rooms and houses are stored so that number order differs from text order: as text, 1001
        // comes before 101 and 10号 before 5号, while the tests expect 101 and 5号 first.
        room1001 = room(near, "1001");
        room101 = room(near, "101");
        room102 = room(near, "102");
        roomFar = room(far, "201");
        // 王 occurs in three names and in the mobile number of 李四, so one search word can tell the
        // criteria apart. 王老 has moved out and 王他 belongs to office 02; neither may be found.
        household(room1001, "新进户", "王大", "021-111", "", "");
        household(room101, "新进户", "李四", "", "139-王", "");
        household(room102, "迁出", "王老", "", "", "");
        household(roomFar, "新进户", "赵六", "", "", "3101 99");
        household(room(other, "301"), "新进户", "王他", "", "", "");
    }
    qint64 building(const QString& office, const QString& a1, const QString& a2)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2) VALUES (?, ?, ?)", {office, a1, a2}, "L_ID");
    }
    qint64 room(qint64 buildingId, const QString& number)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)", {buildingId, number}, "S_ID");
    }
    void household(qint64 roomId, const QString& state, const QString& name, const QString& phone,
                   const QString& mobile, const QString& idCard)
    {
        db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 固定电话, 移动电话, 身份证, 联系方式) VALUES (?, ?, ?, ?, ?, ?, '联系')",
                    {roomId, state, name, phone, mobile, idCard}, "ZH_ID");
    }
    // Each call destroys the previous screen, so a reference to it must be fetched again. Index 0
    // picks the office whose households the searches should find.
    frm业主及使用人信息管理& openOffice()
    {
        screen = std::make_unique<frm业主及使用人信息管理>();
        screen->Combo1->setListIndex(0);
        return *screen;
    }
    void criteria(const QString& name, const QString& phone, const QString& mobile, const QString& idCard)
    {
        const QString texts[] = {name, phone, mobile, idCard};
        for (int i = 0; i < 4; ++i) screen->Text2[i]->setText(texts[i]);
    }
    // Row 0 is the heading. A search must have found something before, as the results pointer is
    // used unchecked.
    QStringList hitNames()
    {
        QStringList names;
        FlexGrid* grid = screen->searchResults()->Grid1;
        for (int r = 1; r < grid->rows(); ++r) names << grid->textMatrix(r, 2);
        return names;
    }
    // The office searched for "021" or "99": 王大 (甲路5号1001) then 赵六 (甲路10号201), the list shown.
    Frm业户查询* showTwoHits()
    {
        openOffice();
        criteria("", "021", "", "99");
        screen->Command16_Click();
        Frm业户查询* results = screen->searchResults();
        if (results) results->show();
        return results;
    }
    // A house number's key is ID plus its L_ID, a room's key is its S_ID plus S; an empty string
    // means nothing is selected.
    QString selectedKey() { return screen->TreeView1->selectedNode() ? screen->TreeView1->selectedNode()->key() : QString(); }

    std::unique_ptr<frm业主及使用人信息管理> screen;
    qint64 near = 0, far = 0, room1001 = 0, room101 = 0, room102 = 0, roomFar = 0;
};

TEST_F(HouseholdSearchTest, CriteriaAreJoinedByOrAndTakenAsTyped)
{
    auto& s = openOffice();
    EXPECT_TRUE(s.Command16->isEnabled());
    EXPECT_FALSE(s.CmdCX[0]->isEnabled());
    criteria("", "", "", "");
    s.Command16_Click();
    EXPECT_FALSE(s.searchResults());
    EXPECT_TRUE(messages_.texts().isEmpty());

    struct Case {
        QString name, phone, mobile, idCard;
        QStringList found;
    };
    // The last case would find nobody if the criteria were joined by AND: 021 is only in the phone
    // number of 王大, 99 only in the identity number of 赵六.
    const Case cases[] = {
        {"王", "", "", "", {"王大"}},                       // moved out and other offices never found
        {"王", "", "王", "", {"李四", "王大"}},              // OR, by house number then room: 101 before 1001
        {"", "", "", "99", {"赵六"}},
        {"", "", "", " 3101", {}},                           // not trimmed: the leading blank counts
        {"", "021", "", "99", {"王大", "赵六"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + c.phone + c.mobile + c.idCard).toStdString());
        criteria(c.name, c.phone, c.mobile, c.idCard);
        messages_.clear();
        s.Command16_Click();
        if (c.found.isEmpty()) {
            EXPECT_EQ(messages_.texts(), QStringList({"没查询到匹配的记录!"}));
            EXPECT_EQ(s.HitCount->text(), "[0]");
            continue;
        }
        EXPECT_EQ(hitNames(), c.found);
        EXPECT_EQ(s.HitCount->text(), "[" + QString::number(c.found.size()) + "]");
        EXPECT_TRUE(s.CmdCX[0]->isEnabled());
    }
    // The grid still holds the last case, so row 1 is 王大. Column 11 carries the L_ID, hidden by
    // zero width, and the row data the S_ID.
    FlexGrid* grid = s.searchResults()->Grid1;
    EXPECT_EQ(grid->textMatrix(1, 1), "甲路5号1001室");
    EXPECT_EQ(grid->textMatrix(1, 3), "联系");
    EXPECT_EQ(grid->textMatrix(1, 11), QString::number(near));
    EXPECT_EQ(grid->rowData(1), room1001);
    EXPECT_EQ(grid->colWidth(11), 0);
}

TEST_F(HouseholdSearchTest, NoHitChoosesTheRoomAgain)
{
    auto& s = openOffice();
    s.TreeView1_NodeClick(s.TreeView1->findNode("ID" + QString::number(near)));
    // The house number is clicked first because its rooms are read when it is opened; until then
    // the room has no node to find.
    s.TreeView1_NodeClick(s.TreeView1->findNode(QString::number(room101) + 'S'));
    criteria("无此人", "", "", "");
    s.Command16_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"没查询到匹配的记录!"}));
    EXPECT_EQ(s.Text2[0]->text(), "李四") << "the room's household is back in the boxes";
    EXPECT_EQ(selectedKey(), QString::number(room101) + 'S');
    EXPECT_EQ(s.HitCount->text(), "[0]");
    EXPECT_FALSE(s.CmdCX[0]->isEnabled());
}

TEST_F(HouseholdSearchTest, CellsAlteredBehindTheListStillOpenTheListedHit)
{
    // Another building's key, a text that is no number and an empty cell: with each of them, and a
    // wrong room in the row data, row 2 must still lead to 赵六, so the hit cannot be taken from the
    // grid.
    for (const QString& building : {QString::number(near), QString("垃圾"), QString()}) {
        SCOPED_TRACE(building.toStdString());
        Frm业户查询* results = showTwoHits();
        ASSERT_TRUE(results);
        auto& s = *screen;
        results->Grid1->setTextMatrix(2, 11, building);
        results->Grid1->setRowData(2, room1001);
        results->Grid1->setRow(2);
        results->Command2_Click();
        EXPECT_TRUE(s.TreeView1->findNode("ID" + QString::number(far))->isExpanded());
        EXPECT_EQ(selectedKey(), QString::number(roomFar) + 'S');
        EXPECT_EQ(s.Text2[0]->text(), "赵六");
    }
}

TEST_F(HouseholdSearchTest, ChoosingAHitOpensItsHouseNumberAndSteppingStopsAtTheEnds)
{
    Frm业户查询* results = showTwoHits();
    ASSERT_TRUE(results);
    auto& s = *screen;

    results->Grid1->setRow(2);
    results->Command2_Click();
    TreeNode* farNode = s.TreeView1->findNode("ID" + QString::number(far));
    EXPECT_EQ(farNode->children(), 1) << "the rooms of an unopened house number are read";
    EXPECT_TRUE(farNode->isExpanded());
    EXPECT_EQ(selectedKey(), QString::number(roomFar) + 'S');
    EXPECT_EQ(s.Text2[0]->text(), "赵六");
    EXPECT_FALSE(results->isVisible()) << "the list closes after opening a house number";

    // The hits: 王大 (first), 赵六. Previous on the first changes nothing.
    s.CmdCX_Click(1);
    // Opening row 2 did not move the stepping position, which is still on 王大. So previous (1)
    // leaves 赵六 open, the first next (0) steps to 赵六, the second is already at the end, and
    // previous then reaches 王大.
    EXPECT_EQ(s.Text2[0]->text(), "赵六");
    s.CmdCX_Click(0);
    EXPECT_EQ(s.Text2[0]->text(), "赵六");
    EXPECT_EQ(selectedKey(), QString::number(roomFar) + 'S');
    s.CmdCX_Click(0);
    EXPECT_EQ(s.Text2[0]->text(), "赵六") << "next on the last changes nothing";
    s.CmdCX_Click(1);
    EXPECT_EQ(s.Text2[0]->text(), "王大");
    EXPECT_TRUE(s.TreeView1->findNode("ID" + QString::number(near))->isExpanded());
    EXPECT_EQ(selectedKey(), QString::number(room1001) + 'S');
}
