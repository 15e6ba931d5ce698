/*
 * Tests the household screen from the office list down to the move-out, in three fixtures built on
 * one another: the tree and the panel, then saving, then moving out. The base fixture seeds five
 * offices, two house numbers and six rooms, and openBuildingA brings the screen to the point where
 * room nodes exist. A click on such a node loads the room and its current household, and the
 * buttons then act on that pair of ids. Where today's date matters, a case sets a FixedClock
 * before it uses the screen.
 */
#include "DbFixture.h"
#include "TreeTexts.h"

#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "register/RegisterScreens.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "shell/ScreenRegistry.h"

namespace {

// The two leading blanks belong to the text: the screen joins this to its reminder without any
// separator of its own.
const QString kHint = "  修改业户姓名请在业户变更处理";

} // namespace

class HouseholdScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        // Set for every case because it decides which offices are listed; the office list case
        // switches it on halfway.
        currentUser().gProjectAuditRight = false;
        // Each office stands for one way into the list: 01 and 05 belong to the clerk's department
        // D1, 02 and 03 can come in through a grant, and 04 appears just with the project right.
        // 商用物业 is 2 for the mixed office and 1 for the commercial one.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '混合', 2, 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '商场', 1, 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '四号管理处', 0, 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('05', '空管理处', 0, 'D1')");

        buildingA = building("01", "甲路", "5号");
        buildingEmpty = building("01", "甲路", "7号");
        // The rooms are not inserted in the order the tree must show, and they include a Null
        // number, a Null area and one with a word behind its number.
        room101 = room(buildingA, "101", {}, 120.5);
        room1001 = room(buildingA, "1001", "室", QVariant());
        roomNull = room(buildingA, QVariant(), {}, 80);
        room102 = room(buildingA, "102", {}, 90);
        room103 = room(buildingA, "103", {}, 90);
        room104 = room(buildingA, "104", {}, 90);
    }

    qint64 building(const QString& office, const QString& a1, const QString& a2)
    {
        return db().insert("INSERT INTO 楼表 (管理处, 地址1, 地址2) VALUES (?, ?, ?)", {office, a1, a2}, "L_ID");
    }
    qint64 room(qint64 buildingId, const QVariant& number, const QVariant& word, const QVariant& area)
    {
        return db().insert("INSERT INTO 室表 (L_ID, 室, 字, 建筑面积) VALUES (?, ?, ?, ?)",
                           {buildingId, number, word, area}, "S_ID");
    }
    // The account number contains the name, so an account left over from another household is
    // recognised at once.
    qint64 household(qint64 roomId, const QString& state, const QString& name, const QVariant& moveIn)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 银行, 账号, 短信) VALUES (?, ?, ?, ?, ?, ?, 1)",
                           {roomId, state, name, moveIn, "工商银行", "6222-" + name}, "ZH_ID");
    }
    // A standard counts as set when Histroy is 0; with 1 the household is treated as having none.
    void standard(qint64 householdId, int history)
    {
        exec("INSERT INTO WYDJ (ZH_ID, DH, Histroy) VALUES (?, '01', ?)", {householdId, history});
    }

    // The screen on office 01 with house number A opened.
    frm业主及使用人信息管理& openBuildingA()
    {
        screen = std::make_unique<frm业主及使用人信息管理>();
        screen->Combo1->setListIndex(0);
        screen->TreeView1_NodeClick(node("ID" + QString::number(buildingA)));
        return *screen;
    }
    TreeNode* node(const QString& key) { return screen->TreeView1->findNode(key); }
    TreeNode* roomNode(qint64 roomId) { return node(QString::number(roomId) + 'S'); }

    std::unique_ptr<frm业主及使用人信息管理> screen;
    qint64 buildingA = 0, buildingEmpty = 0;
    qint64 room101 = 0, room1001 = 0, roomNull = 0, room102 = 0, room103 = 0, room104 = 0;
};

// Grants go in as 03, 02, 01 and come out by code, without the commercial 03. Office 01 is there
// twice, once through the department and once through its grant. With the right, the list is the
// offices of both departments whose 商用物业 is 0, and the grants add nothing.
TEST_F(HouseholdScreenTest, OfficeListFollowsTheRightAndTheGrants)
{
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '03')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '02')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '01')");
    frm业主及使用人信息管理 withoutRight;
    QStringList items;
    for (int i = 0; i < withoutRight.Combo1->ListCount(); ++i) items << withoutRight.Combo1->List(i);
    EXPECT_EQ(items, QStringList({"01 一号管理处", "05 空管理处", "01 一号管理处", "02 混合"}))
        << "department offices, then grants by code other than commercial, duplicates kept";
    EXPECT_EQ(withoutRight.Combo1->ListIndex(), -1);
    EXPECT_EQ(withoutRight.StatusBar1->panelText(2), "张敏");

    // Changed before the second screen is built, because the first has already filled its list.
    currentUser().gProjectAuditRight = true;
    frm业主及使用人信息管理 withRight;
    items.clear();
    for (int i = 0; i < withRight.Combo1->ListCount(); ++i) items << withRight.Combo1->List(i);
    EXPECT_EQ(items, QStringList({"01 一号管理处", "04 四号管理处", "05 空管理处"})) << "no mixed office with the right";
}

// Rooms sort by number, with the Null number first: as text, 1001 would come before 101.
TEST_F(HouseholdScreenTest, TreeReadsRoomsLazilyInRoomOrder)
{
    screen = std::make_unique<frm业主及使用人信息管理>();
    auto& s = *screen;
    EXPECT_TRUE(s.Picture2->isHidden());
    EXPECT_FALSE(s.Command11->isEnabled());
    s.Combo1->setListIndex(0);
    ASSERT_EQ(s.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(s.TreeView1->nodes()[0]->text(), "甲路5号");
    TreeNode* a = node("ID" + QString::number(buildingA));
    EXPECT_EQ(a->children(), 0) << "rooms are read on the first click";

    s.TreeView1_NodeClick(a);
    EXPECT_EQ(ChildTexts(a), QStringList({"", "101", "102", "103", "104", "1001室"}));
    EXPECT_TRUE(roomNode(room101));
    EXPECT_TRUE(s.Picture2->isHidden());
    EXPECT_FALSE(a->isExpanded());

    TreeNode* empty = node("ID" + QString::number(buildingEmpty));
    s.TreeView1_NodeClick(empty);
    EXPECT_EQ(empty->children(), 0);
    // Added after the first click found nothing. It appears on the second click because a node
    // without children is read again.
    room(buildingEmpty, "201", {}, 50);
    s.TreeView1_NodeClick(empty);
    EXPECT_EQ(ChildTexts(empty), QStringList({"201"})) << "a house number without rooms is read again";

    s.TreeView1_NodeClick(roomNode(roomNull));
    EXPECT_EQ(s.AreaLabel->text(), "建筑面积：80");
    s.TreeView1_NodeClick(roomNode(room1001));
    EXPECT_EQ(s.AreaLabel->text(), "建筑面积：0") << "a Null area shows 0";
    EXPECT_EQ(s.AddressLabel->text(), "甲路5号1001室");
    s.TreeView1_NodeClick(roomNode(room101));
    EXPECT_EQ(s.AreaLabel->text(), "建筑面积：120.5");
    EXPECT_EQ(s.areaText(), "120.5");

    // Choosing the office again forgets the rooms and the room.
    s.TreeView1_NodeClick(a);
    EXPECT_EQ(s.roomId(), room101) << "a house-number click keeps the room";
    EXPECT_TRUE(s.Picture2->isHidden());
    EXPECT_FALSE(s.Command11->isEnabled());
    EXPECT_FALSE(s.Command3->isEnabled());
    // Goes by way of office 05 at index 1, so that returning to index 0 is a real change of
    // office. That change drops the rooms and resets the room id to 0.
    s.Combo1->setListIndex(1);
    s.Combo1->setListIndex(0);
    EXPECT_EQ(s.roomId(), 0);
    EXPECT_EQ(node("ID" + QString::number(buildingA))->children(), 0);
}

// Clicks through the rooms on one screen, so the table order is part of the test. A vacant room
// leaves the caption of Command10 as it was: room 101 shows 收费标准设置 at the start, and 查看收费标准 when
// it follows room 104.
TEST_F(HouseholdScreenTest, NodeClickStates)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    const qint64 notMovedIn = household(room102, "新进户", "甲", QVariant());
    // A household that has left shares room 103 with the current one; the panel must pick the
    // current one.
    household(room103, "迁出", "旧户", "2010-01-01");
    const qint64 noStandards = household(room103, "新进户", "乙", "2020-01-01");
    standard(noStandards, 1);
    const qint64 withStandards = household(room104, "新进户", "丙", "2021-05-01");
    standard(withStandards, 0);
    standard(withStandards, 0);

    struct Case {
        qint64 roomId;
        QString reminder;
        QString command10;
        qint64 householdId;
        QString name;
        QString moveIn;
    };
    const Case cases[] = {
        {room101, "提醒：请输入业户信息", "收费标准设置", 0, "", "2024-03-09"},
        {room102, "提醒：尚未办理进户" + kHint, "收费标准设置", notMovedIn, "甲", ""},
        {room103, "提醒：尚未设置收费标准" + kHint, "收费标准设置", noStandards, "乙", "2020-01-01"},
        {room104, "提醒：" + kHint, "查看收费标准", withStandards, "丙", "2021-05-01"},
        {room101, "提醒：请输入业户信息", "查看收费标准", 0, "", "2024-03-09"},
    };
    auto& s = openBuildingA();
    // After a house-number click alone, the reminder is the prefix and the hint without any state.
    EXPECT_EQ(s.ReminderLabel->text(), "提醒：" + kHint);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reminder.toStdString());
        s.TreeView1_NodeClick(roomNode(c.roomId));
        EXPECT_EQ(s.ReminderLabel->text(), c.reminder);
        EXPECT_EQ(s.Command10->text(), c.command10);
        EXPECT_EQ(s.householdId(), c.householdId);
        EXPECT_EQ(s.roomId(), c.roomId);
        EXPECT_FALSE(s.Picture2->isHidden());
        EXPECT_TRUE(s.Command11->isEnabled());
        EXPECT_TRUE(s.Command3->isEnabled());
        // Room 102 is the telling case: it has a household, but without a move-in date moving out
        // is not offered.
        EXPECT_EQ(s.Command2->isEnabled(), c.householdId != 0 && !c.moveIn.isEmpty()) << "move-out after the move-in";
        EXPECT_EQ(s.Frame1[1]->isEnabled(), c.householdId != 0);
        EXPECT_EQ(s.Text2[0]->text(), c.name);
        EXPECT_EQ(s.Text2[6]->text(), c.moveIn);
        const bool vacant = c.householdId == 0;
        // These dates are filled with today just for a vacant room. The helper leaves the same
        // columns Null, so an existing household shows them empty and not with today.
        for (int i : {4, 5, 7}) EXPECT_EQ(s.Text2[i]->text(), vacant ? "2024-03-09" : "");
        // A vacant room never shows the bank account of the household shown before.
        EXPECT_EQ(s.Text5[0]->text(), vacant ? "" : "工商银行");
        EXPECT_EQ(s.Text5[1]->text(), vacant ? "" : "6222-" + c.name);
        EXPECT_EQ(s.Check1->isChecked(), !vacant);
    }
}

// The screens must be registered before one can be created by its name. The caller owns the
// widget, hence the unique_ptr.
TEST_F(HouseholdScreenTest, MenuOpensTheRegisteredScreen)
{
    RegisterRegisterScreens();
    std::unique_ptr<QWidget> w(CreateScreen("frm业主及使用人信息管理"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "业户信息管理");
}

// Adds database readers to the seeded screen. Deriving from the fixture takes over its SetUp and
// helpers but does not run its cases again.
class HouseholdSaveTest : public HouseholdScreenTest {
protected:
    std::optional<Row> storedHousehold(qint64 householdId)
    {
        return db().queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {householdId});
    }
    int householdsOfRoom(qint64 roomId)
    {
        return db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ?", {roomId}).toInt();
    }
};

// The first save inserts, the later one updates the same row. Unlike in the dialog, a correction
// here keeps the stored name: the box goes on showing 赵六 while the row still says 王 五.
TEST_F(HouseholdSaveTest, MoveInThenCorrectionOfTheSameRow)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    auto& s = openBuildingA();
    s.TreeView1_NodeClick(roomNode(room101));
    ASSERT_TRUE(s.Command3->isEnabled());
    EXPECT_FALSE(s.Frame1[1]->isEnabled());

    for (const QString blank : {"", "   "}) {
        s.Text2[0]->setText(blank);
        s.Command3_Click();
        EXPECT_EQ(messages_.texts(), QStringList({"请输入业户姓名"}));
        messages_.clear();
    }
    EXPECT_EQ(householdsOfRoom(room101), 0);

    s.Text2[0]->setText(" 王 五 ");
    s.Text2[1]->setText("  ");
    s.Text2[6]->setText("2024-3-1");
    // A vacant room fills this box with today, so it must be cleared to test the Null. The
    // purchase date is left alone and is therefore stored as 2024-03-09, the day of the fixed
    // clock.
    s.Text2[7]->clear();
    s.Text2_10->setPlainText("第一行\n第二行");
    s.Text5[1]->setText("6222 0001");
    s.Check1->setChecked(true);
    s.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    ASSERT_NE(s.householdId(), 0);
    EXPECT_TRUE(s.Frame1[1]->isEnabled());
    auto row = storedHousehold(s.householdId());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toLongLong("S_ID"), room101);
    EXPECT_EQ(row->text("说明"), "新进户");
    EXPECT_EQ(row->text("姓名"), " 王 五 ") << "stored as typed";
    EXPECT_EQ(row->text("固定电话"), "  ") << "blanks are kept";
    EXPECT_TRUE(row->isNull("移动电话")) << "an empty box is Null";
    EXPECT_TRUE(row->isNull("开始收费日期"));
    EXPECT_TRUE(row->isNull("银行")) << "nothing of an earlier household";
    EXPECT_EQ(row->text("购房日期"), "2024-03-09");
    EXPECT_EQ(row->text("进户日期"), "2024-03-01");
    EXPECT_EQ(row->text("备注"), "第一行\n第二行");
    EXPECT_EQ(row->text("账号"), "6222 0001");
    EXPECT_EQ(row->toInt("短信"), 1);
    EXPECT_EQ(row->toInt("结账"), 0);
    EXPECT_TRUE(row->isNull("退户日期"));

    const qint64 id = s.householdId();
    s.Text2[0]->setText("赵六");
    s.Text2[1]->clear();
    s.Text2[2]->setText("13900000000");
    s.Check1->setChecked(false);
    s.Command3_Click();
    EXPECT_EQ(s.householdId(), id);
    EXPECT_EQ(householdsOfRoom(room101), 1) << "the second save corrects the same row";
    row = storedHousehold(id);
    EXPECT_EQ(row->text("姓名"), " 王 五 ") << "a correction keeps the name";
    EXPECT_EQ(s.Text2[0]->text(), "赵六");
    EXPECT_TRUE(row->isNull("固定电话"));
    EXPECT_EQ(row->text("移动电话"), "13900000000");
    EXPECT_EQ(row->toInt("短信"), 0);
}

TEST_F(HouseholdSaveTest, AnInvalidDateStoresNothingAndKeepsThePanel)
{
    auto& s = openBuildingA();
    s.show();
    s.TreeView1_NodeClick(roomNode(room101));
    s.Text2[0]->setText("王五");
    // February 2024 has 29 days, so the text has the right form but names no day.
    s.Text2[5]->setText("2024-02-30");
    s.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"输入了非法日期"}));
    EXPECT_EQ(householdsOfRoom(room101), 0);
    EXPECT_EQ(s.Text2[5]->text(), "2024-02-30");
    EXPECT_EQ(s.Text2[0]->text(), "王五");
    EXPECT_EQ(s.focusWidget(), s.Text2[5]);
}

// The other household arrives after the room was clicked, so the panel still takes the room for
// vacant. The save has to look again in the database; otherwise the room would end up with two
// current households.
TEST_F(HouseholdSaveTest, MoveInRefusesARoomThatGotAHouseholdMeanwhile)
{
    auto& s = openBuildingA();
    s.TreeView1_NodeClick(roomNode(room101));
    {
        auto other = Db::open(connectionString());
        other->insert("INSERT INTO 业主表 (S_ID, 说明, 姓名) VALUES (?, '新进户', '先到者')", {room101}, "ZH_ID");
    }
    s.Text2[0]->setText("王五");
    s.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"该房间已有业户入住，请重新选择房间"}));
    EXPECT_EQ(householdsOfRoom(room101), 1);
    EXPECT_EQ(s.householdId(), 0);
    EXPECT_EQ(s.Text2[0]->text(), "王五");
}

TEST_F(HouseholdSaveTest, BankListFillsTheBankBox)
{
    auto& s = openBuildingA();
    EXPECT_EQ(s.List1->ListCount(), 84);
    // With 84 entries the last index is 83.
    EXPECT_EQ(s.List1->List(83), "(香港地区)银行");
    s.TreeView1_NodeClick(roomNode(room101));
    s.Text5[0]->setText("自填银行");
    s.Command13_Click();
    EXPECT_FALSE(s.List1->isHidden());
    // Choosing an entry overwrites what was typed in the bank box and closes the list in the same
    // step.
    s.List1->setListIndex(2);
    EXPECT_EQ(s.Text5[0]->text(), "中国银行");
    EXPECT_TRUE(s.List1->isHidden());
}

class HouseholdMoveOutTest : public HouseholdSaveTest {
protected:
    // Room 104 with a settled household that has moved in, shown on the panel.
    frm业主及使用人信息管理& showSettledHousehold(const QVariant& settled)
    {
        leaving = household(room104, "新进户", "钱七", "2020-01-01");
        exec("UPDATE 业主表 SET 结账 = ?, 备注 = '旧备注' WHERE ZH_ID = ?", {settled, leaving});
        auto& s = openBuildingA();
        s.TreeView1_NodeClick(roomNode(room104));
        return s;
    }
    qint64 leaving = 0;
};

TEST_F(HouseholdMoveOutTest, AnUnsettledHouseholdIsRefused)
{
    auto& s = showSettledHousehold(0);
    // The button is enabled although the account is unsettled, so the refusal comes from the press
    // and the date frame does not open.
    ASSERT_TRUE(s.Command2->isEnabled());
    s.Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"尚未结账过，暂时不能作迁出处理"}));
    EXPECT_TRUE(s.Frame2->isHidden());
}

// Opens and cancels the move-out frame, tries four refusals, then confirms, and at last moves a
// new household into the same room.
TEST_F(HouseholdMoveOutTest, ConfirmedMoveOutStoresOneUpdateAndFreesTheRoom)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    auto& s = showSettledHousehold(1);
    s.Text4->setPlainText("保留的原因");
    s.Command2_Click();
    EXPECT_FALSE(s.Frame2->isHidden());
    EXPECT_EQ(s.Text1->text(), "2024-03-09");
    s.Command8_Click();
    EXPECT_TRUE(s.Frame2->isHidden());
    s.Text1->setText("改过");
    s.Command2_Click();
    EXPECT_EQ(s.Text1->text(), "2024-03-09") << "the date is set again, the reason kept";
    EXPECT_EQ(s.Text4->toPlainText(), "保留的原因");
    s.Text4->clear();

    struct Case {
        QString date;
        int answer;
        QStringList messages;
    };
    // The rows follow the order of the checks: the question comes first, then a missing date, an
    // invalid one, and one before the move-in. Answering no therefore yields one message although
    // the date is good, and 2019/12/31 is reported as 2019-12-31, compared with 2020-01-01.
    const Case refused[] = {
        {"2024-03-01", vb::vbNo, {"确认对钱七作迁出处理?"}},
        {"", vb::vbYes, {"确认对钱七作迁出处理?", "请输入迁出日期"}},
        {"2024-02-30", vb::vbYes, {"确认对钱七作迁出处理?", "输入了非法的日期"}},
        {"2019/12/31", vb::vbYes, {"确认对钱七作迁出处理?", "迁出日期2019-12-31早于进户日期2020-01-01，请重新输入！"}},
    };
    for (const Case& c : refused) {
        s.Text1->setText(c.date);
        messages_.answer(c.answer);
        s.Command4_Click();
        EXPECT_EQ(messages_.texts(), c.messages);
        messages_.clear();
        // A refusal keeps the frame open for another try and leaves the household current.
        EXPECT_FALSE(s.Frame2->isHidden());
        EXPECT_EQ(storedHousehold(leaving)->text("说明"), "新进户");
    }

    s.Text1->setText("2024-3-1");
    messages_.answer(vb::vbYes);
    s.Command4_Click();
    auto row = storedHousehold(leaving);
    EXPECT_EQ(row->text("说明"), "迁出");
    // Two different dates: the leaving date is the one typed, the record date is today by the
    // fixed clock.
    EXPECT_EQ(row->text("退户日期"), "2024-03-01");
    EXPECT_EQ(row->text("迁出注记日期"), "2024-03-09");
    EXPECT_TRUE(row->isNull("备注")) << "an empty reason wipes the remark";
    EXPECT_EQ(row->text("姓名"), "钱七");
    EXPECT_TRUE(s.Frame2->isHidden());
    EXPECT_EQ(s.householdId(), 0);
    EXPECT_FALSE(s.Frame1[1]->isEnabled());
    EXPECT_FALSE(s.Command2->isEnabled());
    EXPECT_FALSE(s.Command1->isEnabled());
    EXPECT_EQ(s.ReminderLabel->text(), "提醒：");
    EXPECT_EQ(s.AreaLabel->text(), "");
    EXPECT_EQ(s.Text2[0]->text(), "");
    EXPECT_EQ(s.Text5[0]->text(), "") << "the bank account leaves with the household";
    EXPECT_FALSE(s.Check1->isChecked());

    s.Text2[0]->setText("孙八");
    // The panel has been emptied but the room is still chosen, so this save is a move-in to room
    // 104 without another click in the tree.
    s.Command3_Click();
    ASSERT_NE(s.householdId(), 0);
    EXPECT_NE(s.householdId(), leaving);
    // Counts just the current households: the row of 钱七 remains in the table with the state 迁出.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ? AND 说明 = '新进户'", {room104}).toInt(), 1);
    EXPECT_TRUE(storedHousehold(s.householdId())->isNull("银行"));
}
