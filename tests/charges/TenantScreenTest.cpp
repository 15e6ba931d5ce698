// The tenant screen: its frame, the room level of the tree and the card, registration, move-out
// and room history.
#include "RentalFixture.h"
#include "platform/FlexGrid.h"

#include "charges/rental/frm公租房租户信息管理.h"
#include "data/register/HouseholdData.h"
#include "platform/Clock.h"
#include "platform/db/PlainNumber.h"
#include "shell/OfficeScope.h"

class TenantScreenTest : public RentalFixture {
protected:
    void SetUp() override
    {
        RentalFixture::SetUp();
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    // The screen on office 07 with the building's rooms listed.
    frm公租房租户信息管理& open()
    {
        screen = std::make_unique<frm公租房租户信息管理>();
        screen->Combo1->setListIndex(screen->Combo1->findText("07", Qt::MatchStartsWith));
        screen->TreeView1_NodeClick(node("ID" + QString::number(buildingId)));
        return *screen;
    }
    TreeNode* node(const QString& key) { return screen->TreeView1->findNode(key); }
    TreeNode* roomNode(qint64 room) { return node(QString::number(room) + 'S'); }
    void click(TreeNode* n)
    {
        screen->TreeView1->setSelectedNode(n);
        screen->TreeView1_NodeClick(n);
    }
    // A valid card for the vacant room: name and move-in date.
    void fillCard(const QString& name = "李雷")
    {
        screen->setText2(0, name);
        screen->setText2(6, "2026-03-01");
    }
    void fillInspection()
    {
        screen->setText2(11, "2026-03-02");
        screen->setText2(17, "YS-1");
        screen->setText2(12, "赵管家");
        for (int i = 13; i <= 16; ++i) screen->setText2(i, "1");
    }
    qint64 currentOf(qint64 room)
    {
        return db().scalar("SELECT min(ZH_ID) FROM 业主表 WHERE S_ID = ? AND 说明 = '新进户'", {room}).toLongLong();
    }

    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<frm公租房租户信息管理> screen;
};

TEST_F(TenantScreenTest, OfficesAreEveryKindWithTheRightAndTheDepartmentsWithout)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES ('10', '十号商场', 1, 'D9', '2020-01-01')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('2', '二号混合', 2, 'D1')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '10')");
    const struct {
        bool right;
        QStringList offices;
    } cases[] = {{true, {"2 二号混合", "07 七号管理处", "10 十号商场"}}, {false, {"2 二号混合", "07 七号管理处"}}};
    for (const auto& c : cases) {
        currentUser().gProjectAuditRight = c.right;
        frm公租房租户信息管理 s;
        QStringList items;
        for (int i = 0; i < s.Combo1->ListCount(); ++i) items << s.Combo1->List(i);
        EXPECT_EQ(items, c.offices) << c.right;
        EXPECT_EQ(s.Combo1->ListIndex(), -1);
        EXPECT_EQ(s.StatusBar1->panelText(1), "部门");
        EXPECT_EQ(s.StatusBar1->panelText(2), " 一处");
        EXPECT_EQ(s.StatusBar1->panelText(4), " 收费员");
    }
}

TEST_F(TenantScreenTest, BuildingsByAddressPartsAndRoomsWithImagesTagsAndAreas)
{
    const qint64 ten = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('07', '10', '号')", {}, "L_ID");
    const qint64 two = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('07', '2', '号')", {}, "L_ID");
    const qint64 none = db().insert("INSERT INTO 楼表 (管理处) VALUES ('07')", {}, "L_ID");
    const qint64 nullArea = db().insert("INSERT INTO 室表 (L_ID, 室, 字) VALUES (?, '103', '室')", {buildingId}, "S_ID");
    open();
    QStringList top;
    for (int i = 0; i < screen->TreeView1->topLevelItemCount(); ++i)
        top << static_cast<TreeNode*>(screen->TreeView1->topLevelItem(i))->key();
    EXPECT_EQ(top, QStringList({"ID" + QString::number(none), "ID" + QString::number(two), "ID" + QString::number(ten),
                                "ID" + QString::number(buildingId)}));
    EXPECT_EQ(node("ID" + QString::number(two))->text(), "2号");
    EXPECT_EQ(node("ID" + QString::number(none))->text(), "");
    EXPECT_EQ(roomNode(roomId)->image(), 3);
    EXPECT_EQ(roomNode(roomId)->tag(), QString::number(householdId));
    EXPECT_EQ(roomNode(vacantRoomId)->image(), 4);
    EXPECT_EQ(roomNode(vacantRoomId)->tag(), "");
    EXPECT_EQ(roomNode(nullArea)->text(), "103室");
    click(roomNode(nullArea));
    EXPECT_EQ(screen->Label1_1->text(), "建筑面积：0");
    EXPECT_EQ(screen->Label1_28->text(), "甲路5号103室");
    click(roomNode(roomId));
    EXPECT_EQ(screen->Label1_1->text(), "建筑面积：88.25");
    EXPECT_EQ(screen->currentRoom(), roomId);

    // Choosing an office again hides the card and empties its boxes.
    screen->setText2(3, "x");
    screen->Combo1->setListIndex(screen->Combo1->findText("07", Qt::MatchStartsWith));
    screen->Combo1_Click();
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_EQ(screen->text2(3), "");
    EXPECT_EQ(screen->currentRoom(), 0);
}

TEST_F(TenantScreenTest, ARoomWithTwoCurrentHouseholdsIsOneNodeOfTheLowest)
{
    addHousehold(roomId, "重复户");
    open();
    EXPECT_EQ(roomNode(roomId)->tag(), QString::number(householdId));
    EXPECT_EQ(node("ID" + QString::number(buildingId))->children(), 2);
}

TEST_F(TenantScreenTest, KeyNumLetsDigitsBackspaceAndOneDecimalPoint)
{
    const struct {
        int key;
        const char* text;
        int kept;
    } cases[] = {{'5', "12", '5'}, {'.', "12", '.'}, {'.', "12.5", 0}, {'a', "12", 0}, {13, "12", 0}, {8, "12.5", 8}};
    for (const auto& c : cases) EXPECT_EQ(frm公租房租户信息管理::KeyNum(c.key, c.text), c.kept) << c.key << c.text;
}

TEST_F(TenantScreenTest, RemarkColumnsKeepTheirLeastWidthOnANarrowWindow)
{
    open();
    screen->resize(300, 500);
    screen->show();
    click(roomNode(roomId));
    screen->Command10_Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(8), 2070);
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(9), 0);
    EXPECT_EQ(screen->MSFlexGrid2->colWidth(10), 1800);
    for (int c = 11; c <= 13; ++c) EXPECT_EQ(screen->MSFlexGrid2->colWidth(c), 0);
    screen->resize(2400, 900);
    QCoreApplication::processEvents();
    EXPECT_GT(screen->MSFlexGrid2->colWidth(10), 1800);
}

TEST_F(TenantScreenTest, AVacantRoomsCardStartsWithTodayAndNoTicks)
{
    exec("UPDATE 业主表 SET 进户日期 = '2026-01-01', 短信 = 1, 入住承租人签字 = 1, 入住验收日期 = '2026-01-02' WHERE ZH_ID = ?",
         {householdId});
    open();
    click(roomNode(roomId));
    EXPECT_TRUE(screen->Check1->isChecked());
    EXPECT_TRUE(screen->Check2->isChecked());
    EXPECT_EQ(screen->label22Tag(), "验收");
    EXPECT_FALSE(screen->Check2->isEnabled());
    EXPECT_EQ(screen->Label1_5->text(), "已入住");
    EXPECT_TRUE(screen->Command2->isEnabled());
    click(roomNode(vacantRoomId));
    EXPECT_EQ(screen->picture3Tag(), "");
    EXPECT_EQ(screen->text2(6), "2026-03-05");
    EXPECT_EQ(screen->text2(0), "");
    EXPECT_FALSE(screen->Check1->isChecked());
    EXPECT_FALSE(screen->Check2->isChecked());
    EXPECT_TRUE(screen->Check2->isEnabled());
    EXPECT_TRUE(screen->Shape1->isHidden());
    EXPECT_FALSE(screen->Command2->isEnabled());
    EXPECT_FALSE(screen->Command10->isEnabled());
    EXPECT_TRUE(screen->Command3->isEnabled());
}

TEST_F(TenantScreenTest, RegistrationChecksInOrder)
{
    open();
    const struct {
        int box;
        const char* text;
        const char* message;
    } cases[] = {{0, "  ", "请输入业户姓名"},     {4, "x", "申请日期非法"},         {5, "2026-02-30", "批准日期非法"},
                 {6, "", "入住日期非法"},         {7, "abc", "开始收费日期非法"},   {11, "2026-13-01", "入住验收日期非法"},
                 {17, "", "请输入验收单编号"},    {12, "", "请输入物业管家姓名"},   {13, "", "请输入平段抄见数"},
                 {14, "", "请输入谷段抄见数"},    {15, "", "请输入水表抄见数"},     {16, "", "请输入燃气表抄见数"},
                 {16, "3a", "抄见数非法"},        {13, "  ", "抄见数非法"}};
    for (const auto& c : cases) {
        click(roomNode(vacantRoomId));
        fillCard();
        fillInspection();
        screen->setText2(c.box, QString::fromUtf8(c.text));
        messages_.clear();
        screen->Command3_Click();
        EXPECT_EQ(messages_.texts(), QStringList{QString::fromUtf8(c.message)}) << c.box << c.text;
        EXPECT_EQ(screen->text2(c.box), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(currentOf(vacantRoomId), 0);
}

TEST_F(TenantScreenTest, RegistrationStoresTheCardAndUpdatesTheSameRowOnASecondPress)
{
    open();
    click(roomNode(vacantRoomId));
    fillCard(" 李雷 ");
    screen->setText2(8, "  ");
    screen->setText2(10, "已验");   // written although no inspection date is given
    screen->Command3_Click();
    EXPECT_TRUE(messages_.shown().empty()) << messages_.texts().join('|').toStdString();
    const qint64 id = currentOf(vacantRoomId);
    ASSERT_NE(id, 0);
    EXPECT_EQ(screen->picture3Tag(), QString::number(id));
    EXPECT_EQ(screen->label22Tag(), "");
    EXPECT_EQ(roomNode(vacantRoomId)->image(), 3);
    EXPECT_EQ(roomNode(vacantRoomId)->tag(), QString::number(id));
    EXPECT_TRUE(screen->Command10->isEnabled());
    EXPECT_TRUE(screen->Command1->isEnabled());
    EXPECT_TRUE(screen->Command2->isEnabled());
    EXPECT_EQ(householdValue(id, "姓名").toString(), " 李雷 ");
    EXPECT_EQ(householdValue(id, "工作单位").toString(), "  ");
    EXPECT_EQ(householdValue(id, "入住验收情况").toString(), "已验");
    EXPECT_TRUE(householdValue(id, "入住验收日期").isNull());
    EXPECT_TRUE(householdValue(id, "购房日期").isNull());
    EXPECT_EQ(householdValue(id, "CZY_DH").toString(), "1001");
    EXPECT_EQ(householdValue(id, "Updatedate").toString(), "2026-03-05 09:30:00");

    screen->setText2(2, "13900000000");
    screen->setText2(11, "2026/3/2");
    screen->setText2(17, "YS-1");
    screen->setText2(12, "赵管家");
    for (int i = 13; i <= 16; ++i) screen->setText2(i, "12.5");
    messages_.answer(vb::vbNo);   // the signature was given
    messages_.answer(vb::vbYes);  // no equipment
    screen->Command3_Click();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ?", {vacantRoomId}).toInt(), 1);
    EXPECT_EQ(householdValue(id, "移动电话").toString(), "13900000000");
    EXPECT_EQ(householdValue(id, "入住验收日期").toString(), "2026-03-02");
    EXPECT_EQ(householdValue(id, "入住承租人签字").toInt(), 1);
    EXPECT_EQ(PlainNumber(householdValue(id, "入住水表")), "12.5");
    EXPECT_EQ(screen->label22Tag(), "验收");
    ASSERT_EQ(messages_.shown().size(), 2u);
    EXPECT_EQ(messages_.shown()[0].text,
              "确定承租人未签字确认验收情况？\r\n\r\n[是] 表示的确未签字  [否] 表示签字确认 [取消] 信息不保存");
    EXPECT_EQ(messages_.shown()[0].buttons(), vb::vbYesNoCancel);
    EXPECT_EQ(messages_.shown()[1].text, "确定房内部配置任何设备设施和家俱？");
}

TEST_F(TenantScreenTest, TheSignatureAndEquipmentAnswers)
{
    const struct {
        std::vector<int> answers;
        bool stored;
        int signedValue;
    } cases[] = {{{vb::vbYes, vb::vbYes}, true, 0}, {{vb::vbNo, vb::vbYes}, true, 1}, {{vb::vbCancel}, false, 0},
                 {{vb::vbYes, vb::vbNo}, false, 0}};
    for (const auto& c : cases) {
        exec("DELETE FROM 业主表 WHERE S_ID = ?", {vacantRoomId});
        open();
        click(roomNode(vacantRoomId));
        fillCard();
        fillInspection();
        messages_.clear();
        for (int a : c.answers) messages_.answer(a);
        screen->Command3_Click();
        EXPECT_EQ(messages_.shown().size(), c.answers.size());
        const qint64 id = currentOf(vacantRoomId);
        EXPECT_EQ(id != 0, c.stored);
        if (id) { EXPECT_EQ(householdValue(id, "入住承租人签字").toInt(), c.signedValue); }
    }
}

TEST_F(TenantScreenTest, ARoomRegisteredElsewhereMeanwhileIsRefusedAndListedAgain)
{
    open();
    click(roomNode(vacantRoomId));
    fillCard();
    {
        auto other = Db::open(connectionString());
        ASSERT_TRUE(data::registry::RegisterTenant(*other, vacantRoomId, data::registry::TenantCard{}, "1002",
                                                   QDateTime(QDate(2026, 3, 5), QTime(9, 0))));
    }
    const qint64 other = currentOf(vacantRoomId);
    screen->Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"该房间已有业户入住，请重新选择房间"});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ?", {vacantRoomId}).toInt(), 1);
    EXPECT_TRUE(screen->Picture3->isHidden());
    ASSERT_NE(roomNode(vacantRoomId), nullptr);
    EXPECT_EQ(roomNode(vacantRoomId)->image(), 3);
    EXPECT_EQ(roomNode(vacantRoomId)->tag(), QString::number(other));
}

namespace {
// A complete move-out form.
void fillMoveOut(frm公租房租户信息管理& s)
{
    s.setText1(1, "2026-03-04");
    s.setText1(7, "TZ-1");
    s.setText1(8, "赵管家");
    s.setText1(2, "12.5");
    s.setText1(3, "3a");
    s.setText1(4, "x");
    s.setText1(5, "  ");
}
} // namespace

TEST_F(TenantScreenTest, MoveOutChecksInOrderAndStoresOnce)
{
    exec("UPDATE 业主表 SET 进户日期 = '2026-01-01', 入住验收单编号 = 'YS-9', 备注 = '旧备注' WHERE ZH_ID = ?", {householdId});
    open();
    click(roomNode(roomId));
    screen->Command2_Click();
    EXPECT_EQ(screen->text1(0), "2026-03-05");
    EXPECT_EQ(screen->text1(7), "YS-9");
    EXPECT_FALSE(screen->Check3->isChecked());
    EXPECT_FALSE(screen->Picture9->isHidden());

    messages_.answer(vb::vbNo);
    screen->Command4_Click();
    EXPECT_EQ(householdValue(householdId, "说明").toString(), "新进户");
    const struct {
        int box;
        const char* text;
        const char* message;
    } cases[] = {{0, "", "退租日期非法"},      {1, "x", "退租验收日期非法"},   {7, "", "请输入验收单编号"},
                 {8, "", "请输入物业管家姓名"}, {2, "", "请输入平段抄见数"},   {3, "", "请输入谷段抄见数"},
                 {4, "", "请输入水表抄见数"},  {5, "", "请输入燃气表抄见数"}};
    for (const auto& c : cases) {
        screen->Command2_Click();
        fillMoveOut(*screen);
        screen->setText1(c.box, QString::fromUtf8(c.text));
        messages_.clear();
        messages_.answer(vb::vbYes);
        screen->Command4_Click();
        ASSERT_EQ(messages_.shown().size(), 2u) << c.box;
        EXPECT_EQ(messages_.shown()[0].text, "确认 王五 要进行退组处理?");
        EXPECT_EQ(messages_.shown()[1].text, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(householdValue(householdId, "说明").toString(), "新进户");

    // A move-out before the move-in is refused naming both dates; the form stays for another date.
    screen->Command2_Click();
    fillMoveOut(*screen);
    screen->setText1(0, "2025-12-31");
    messages_.clear();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbYes);   // not signed
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "退租日期2025-12-31早于入住日期2026-01-01，请重新输入！");
    EXPECT_FALSE(screen->Picture3->isHidden());
    EXPECT_EQ(householdValue(householdId, "说明").toString(), "新进户");
    EXPECT_TRUE(householdValue(householdId, "退户日期").isNull());

    screen->Command15_Click();   // the history is listed before the move-out
    screen->Command2_Click();
    fillMoveOut(*screen);
    messages_.clear();
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbYes);   // not signed
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "退租处理完成");
    const auto row = db().queryOne("SELECT * FROM 业主表 WHERE ZH_ID = ?", {householdId});
    EXPECT_EQ(row->text("说明"), "迁出");
    EXPECT_EQ(row->text("退户日期"), "2026-03-05");
    EXPECT_EQ(PlainNumber(row->value("退租平段")), "12.5");
    EXPECT_EQ(PlainNumber(row->value("退租谷段")), "3");
    EXPECT_EQ(PlainNumber(row->value("退租水表")), "0");
    EXPECT_EQ(PlainNumber(row->value("退租燃气表")), "0");
    EXPECT_FALSE(row->isNull("退租验收情况"));
    EXPECT_EQ(row->text("退租验收情况"), "");
    EXPECT_TRUE(row->isNull("备注"));
    EXPECT_EQ(row->toInt("退租承租人签字"), 0);
    EXPECT_EQ(roomNode(roomId)->image(), 4);
    EXPECT_EQ(roomNode(roomId)->tag(), "");
    EXPECT_EQ(node("Z" + QString::number(householdId))->text(), "王五 入住日期：2026-01-01 退组日期:2026-03-05");
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_EQ(screen->picture3Tag(), "");

    // The history entry shows the stored move-out locked.
    click(node("Z" + QString::number(householdId)));
    EXPECT_EQ(screen->Command2->text(), "退租信息");
    EXPECT_EQ(screen->Label1_5->text(), "已退租");
    EXPECT_FALSE(screen->Command3->isEnabled());
    EXPECT_FALSE(screen->Command10->isEnabled());
    screen->Command2_Click();
    EXPECT_EQ(screen->text1(2), "12.5");
    EXPECT_EQ(screen->text1(9), "");
    EXPECT_FALSE(screen->Command4->isEnabled());
    EXPECT_FALSE(screen->Text1[0]->isEnabled());
}

TEST_F(TenantScreenTest, AMoveOutRecordedElsewhereFirstIsNotOverwritten)
{
    exec("UPDATE 业主表 SET 进户日期 = '2026-01-01' WHERE ZH_ID = ?", {householdId});
    open();
    click(roomNode(roomId));
    screen->Command2_Click();
    fillMoveOut(*screen);
    exec("UPDATE 业主表 SET 说明 = '迁出', 退户日期 = '2026-02-01' WHERE ZH_ID = ?", {householdId});
    messages_.answer(vb::vbYes);
    messages_.answer(vb::vbNo);
    screen->Command4_Click();
    EXPECT_EQ(messages_.texts().last(), "该租户已退租，请重新选择房间");
    EXPECT_EQ(householdValue(householdId, "退户日期").toString(), "2026-02-01");
    EXPECT_TRUE(householdValue(householdId, "退租验收日期").isNull());
    EXPECT_TRUE(screen->Picture3->isHidden());
}

TEST_F(TenantScreenTest, HistoryListsEveryHouseholdOnce)
{
    const qint64 gone = addHousehold(roomId, "旧户", "迁出");
    exec("UPDATE 业主表 SET 进户日期 = '2020-01-01', 退户日期 = '2021-01-01' WHERE ZH_ID = ?", {gone});
    exec("UPDATE 业主表 SET 进户日期 = '2026-01-01' WHERE ZH_ID = ?", {householdId});
    open();
    click(roomNode(vacantRoomId));
    screen->Command15_Click();
    EXPECT_EQ(roomNode(vacantRoomId)->children(), 0);
    click(roomNode(roomId));
    screen->Command15_Click();
    screen->Command15_Click();
    TreeNode* room = roomNode(roomId);
    ASSERT_EQ(room->children(), 2);
    EXPECT_EQ(room->childNode(0)->text(), "王五 入住日期：2026-01-01");
    EXPECT_EQ(room->childNode(1)->text(), "旧户 入住日期：2020-01-01 退租日期：2021-01-01");
    EXPECT_EQ(room->childNode(1)->image(), 7);
}

TEST_F(TenantScreenTest, TheCardsStateFollowsTheNodeAndTheTenant)
{
    const qint64 inspected = addHousehold(vacantRoomId, "赵六");
    exec("UPDATE 业主表 SET 进户日期 = '2026-01-01', 入住验收日期 = '2026-01-02', 入住平段 = 7 WHERE ZH_ID = ?", {inspected});
    const auto locked = [&](int box) { return static_cast<QLineEdit*>(screen->Text2[box])->isReadOnly(); };
    const auto buttons = [&] {
        return std::vector<bool>{screen->Command2->isEnabled(), screen->Command3->isEnabled(),
                                 screen->Command10->isEnabled(), screen->Check2->isEnabled()};
    };
    open();
    // 王五 has no move-in date: no stamp, nothing locked, readings "0".
    click(roomNode(roomId));
    EXPECT_TRUE(screen->Shape1->isHidden());
    EXPECT_FALSE(locked(0));
    EXPECT_EQ(screen->text2(13), "0");
    EXPECT_EQ(screen->label22Tag(), "");
    EXPECT_EQ(buttons(), (std::vector<bool>{false, true, true, true}));
    // Moved in and inspected: the name and the inspection locked, the signature fixed.
    click(roomNode(vacantRoomId));
    EXPECT_TRUE(locked(0));
    EXPECT_TRUE(locked(17));
    EXPECT_EQ(screen->text2(13), "7");
    EXPECT_EQ(screen->label22Tag(), "验收");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(screen->Command15->isEnabled());
    // The same household through its history entry: the name stays open.
    screen->Command15_Click();
    click(node("Z" + QString::number(inspected)));
    EXPECT_FALSE(locked(0));
    EXPECT_TRUE(locked(11));
    EXPECT_EQ(screen->Label1_5->text(), "已入住");
    EXPECT_EQ(buttons(), (std::vector<bool>{true, true, true, false}));
    EXPECT_FALSE(screen->Command15->isEnabled());
    // A building click leaves the card shown.
    click(node("ID" + QString::number(buildingId)));
    EXPECT_FALSE(screen->Picture3->isHidden());
}

TEST_F(TenantScreenTest, TickingARentalSetTicksItsItems)
{
    open();
    TreeNode* set = screen->TreeView3->findNode("PZ01");
    set->setChecked(true);
    screen->TreeView3_NodeCheck(set);
    EXPECT_TRUE(set->childNode(0)->checked());
    set->childNode(0)->setChecked(false);
    screen->TreeView3_NodeCheck(set->childNode(0));
    EXPECT_TRUE(set->checked());
    set->setChecked(false);
    set->childNode(0)->setChecked(true);
    screen->TreeView3_NodeCheck(set);
    EXPECT_FALSE(set->childNode(0)->checked());
}

TEST_F(TenantScreenTest, AnEmptyBuildingIsQueriedAgainAndAVanishedTenantShowsTheErrorBox)
{
    const qint64 empty = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('07', '乙路1号')", {}, "L_ID");
    open();
    TreeNode* building = node("ID" + QString::number(empty));
    click(building);
    EXPECT_EQ(building->children(), 0);
    const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {empty}, "S_ID");
    click(building);
    ASSERT_EQ(building->children(), 1);
    EXPECT_EQ(building->childNode(0)->key(), QString::number(room) + 'S');

    // The node still names a household deleted meanwhile: the click's one error box.
    exec("DELETE FROM 业主表 WHERE ZH_ID = ?", {householdId});
    click(roomNode(roomId));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_TRUE(messages_.shown()[0].text.contains("该业户已不存在")) << messages_.shown()[0].text.toStdString();
}
