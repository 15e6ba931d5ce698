#include "DbFixture.h"

#include "platform/Clock.h"
#include "register/RegisterScreens.h"
#include "register/households/HouseholdData.h"
#include "register/households/frm业主及使用人信息管理.h"
#include "shell/ScreenRegistry.h"

namespace {

const QString kHint = "  修改业户姓名请在业户变更处理";

QStringList householdChildTexts(const TreeNode* node)
{
    QStringList texts;
    for (int i = 0; i < node->children(); ++i) texts << node->childNode(i)->text();
    return texts;
}

} // namespace

class HouseholdScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        currentUser() = CurrentUser::fromValues({"1001", "张敏", "D1", "一处", "P1", "收费员"});
        currentUser().gProjectAuditRight = false;
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('01', '一号管理处', 0, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '混合', 2, 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '商场', 1, 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '四号管理处', 0, 'D2')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('05', '空管理处', 0, 'D1')");

        buildingA = building("01", "甲路", "5号");
        buildingEmpty = building("01", "甲路", "7号");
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
    qint64 household(qint64 roomId, const QString& state, const QString& name, const QVariant& moveIn)
    {
        return db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期, 银行, 账号, 短信) VALUES (?, ?, ?, ?, ?, ?, 1)",
                           {roomId, state, name, moveIn, "工商银行", "6222-" + name}, "ZH_ID");
    }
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

    currentUser().gProjectAuditRight = true;
    frm业主及使用人信息管理 withRight;
    items.clear();
    for (int i = 0; i < withRight.Combo1->ListCount(); ++i) items << withRight.Combo1->List(i);
    EXPECT_EQ(items, QStringList({"01 一号管理处", "04 四号管理处", "05 空管理处"})) << "no mixed office with the right";
}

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
    EXPECT_EQ(householdChildTexts(a), QStringList({"", "101", "102", "103", "104", "1001室"}));
    EXPECT_TRUE(roomNode(room101));
    EXPECT_TRUE(s.Picture2->isHidden());
    EXPECT_FALSE(a->isExpanded());

    TreeNode* empty = node("ID" + QString::number(buildingEmpty));
    s.TreeView1_NodeClick(empty);
    EXPECT_EQ(empty->children(), 0);
    room(buildingEmpty, "201", {}, 50);
    s.TreeView1_NodeClick(empty);
    EXPECT_EQ(householdChildTexts(empty), QStringList({"201"})) << "a house number without rooms is read again";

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
    s.Combo1->setListIndex(1);
    s.Combo1->setListIndex(0);
    EXPECT_EQ(s.roomId(), 0);
    EXPECT_EQ(node("ID" + QString::number(buildingA))->children(), 0);
}

TEST_F(HouseholdScreenTest, NodeClickStates)
{
    FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    const qint64 notMovedIn = household(room102, "新进户", "甲", QVariant());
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
        EXPECT_EQ(s.Frame1[1]->isEnabled(), c.householdId != 0);
        EXPECT_EQ(s.Text2[0]->text(), c.name);
        EXPECT_EQ(s.Text2[6]->text(), c.moveIn);
        const bool vacant = c.householdId == 0;
        for (int i : {4, 5, 7}) EXPECT_EQ(s.Text2[i]->text(), vacant ? "2024-03-09" : "");
        // A vacant room never shows the bank account of the household shown before.
        EXPECT_EQ(s.Text5[0]->text(), vacant ? "" : "工商银行");
        EXPECT_EQ(s.Text5[1]->text(), vacant ? "" : "6222-" + c.name);
        EXPECT_EQ(s.Check1->isChecked(), !vacant);
    }
}

TEST_F(HouseholdScreenTest, MenuOpensTheRegisteredScreen)
{
    RegisterRegisterScreens();
    std::unique_ptr<QWidget> w(CreateScreen("frm业主及使用人信息管理"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "业户信息管理");
}
