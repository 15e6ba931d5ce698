// The tenant screen's bulk application of a standard configuration.
#include "RentalFixture.h"
#include "platform/FlexGrid.h"

#include "charges/rental/frm公租房租户信息管理.h"
#include "platform/Clock.h"
#include "platform/db/PlainNumber.h"

// Drives the screen by setting its controls and calling its handlers directly, in the order a user
// would: office, chooser, configuration, ticked rooms, application. Results are read both from the
// controls and from the tables.
class TenantBulkTest : public RentalFixture {
protected:
    void SetUp() override
    {
        RentalFixture::SetUp();
        // The clock is fixed before the screen is made, so a start date written by an application
        // is 2026-03-05 whatever day the tests run.
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
        screen = std::make_unique<frm公租房租户信息管理>();
    }
    void chooseOffice(const QString& code)
    {
        screen->Combo1->setListIndex(screen->Combo1->findText(code, Qt::MatchStartsWith));
    }
    // Office 07 chosen, the chooser opened and configuration B01 confirmed.
    void confirmB01()
    {
        chooseOffice("07");
        screen->Command16_Click();
        screen->TreeView4->setSelectedNode(screen->TreeView4->findNode("PB01"));
        screen->Command25_Click();
    }
    TreeNode* bulkNode(const QString& key) { return screen->TreeView5->findNode(key); }
    // A room's key is its id followed by S and a building's is ID followed by its id, so room 7 is
    // 7S and building 7 is ID7, and the two cannot meet.
    TreeNode* bulkRoom(qint64 room) { return bulkNode(QString::number(room) + 'S'); }
    int standardRowsOf(qint64 household)
    {
        // Counts standard rows still in force. Rented rows and rows with an end date are left out,
        // so a rented row has to be looked up by its id.
        return db().scalar("SELECT count(*) FROM 业主套内设备清单 WHERE ZH_ID = ? AND 形式 = '标配' AND 终止日期 IS NULL",
                           {household}).toInt();
    }

    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<frm公租房租户信息管理> screen;
};

TEST_F(TenantBulkTest, TheChooserListsTheOfficesStandardConfigurationsOnly)
{
    screen->Command16_Click();
    EXPECT_TRUE(screen->Picture1->isHidden());   // no office chosen
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('09', '九号', 0, 'D1')");
    // Office 09 has a configuration, but a rented one, and office 11 below has none at all. The
    // chooser therefore opens empty for 09 and does not open for 11.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('Z09', '租赁', '通用', '租赁', '09')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('11', '十一号', 0, 'D1')");
    screen = std::make_unique<frm公租房租户信息管理>();
    chooseOffice("11");
    screen->Command16_Click();
    EXPECT_TRUE(screen->Picture1->isHidden());
    EXPECT_TRUE(messages_.shown().empty());

    chooseOffice("09");
    screen->Command16_Click();
    EXPECT_FALSE(screen->Picture1->isHidden());
    EXPECT_EQ(screen->TreeView4->nodeCount(), 0);
    screen->Command25_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "您还没有设置标准配套内容，请选进行标配设置！");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_TRUE(screen->Picture1->isHidden());

    chooseOffice("07");
    screen->Command16_Click();
    ASSERT_EQ(screen->TreeView4->nodeCount(), 1);
    EXPECT_EQ(screen->TreeView4->findNode("PB01")->text(), "B01 一房标配 [一房]");
    messages_.clear();
    // No node is selected, so the chooser stays open for another try and the room tree is not
    // shown. With an empty list, as for 09 above, the same button closes it.
    screen->Command25_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请选择标准配置！");
    EXPECT_EQ(messages_.shown()[0].title, "系统设置");
    EXPECT_FALSE(screen->Picture1->isHidden());
    EXPECT_TRUE(screen->Picture10->isHidden());
}

TEST_F(TenantBulkTest, ConfirmingFillsTheBoxesTheItemsAndTheRoomTreeInTwoStatements)
{
    // The node text is made of code, name and room type, here B01 标配 [甲] 型 [一房]. Cut at the first
    // opening bracket and with the last closing one dropped, it gives the box values expected
    // below: 标配 and 甲] 型 [一房.
    exec("UPDATE 公租房套内配套设备表 SET 配套名称 = '标配 [甲] 型' WHERE 配套编号 = 'B01'");
    // A second household in the same room must not give a second room node: the building still has
    // two children, and the room keeps the first household's id as its tag.
    addHousehold(roomId, "重复户");
    chooseOffice("07");
    screen->Command16_Click();
    screen->TreeView4->setSelectedNode(screen->TreeView4->findNode("PB01"));
    // Read after the chooser is open and the node selected, so only the confirmation's own
    // statements are counted.
    const qint64 before = db().statementsSent();
    screen->Command25_Click();
    // Buildings, their rooms, the items.
    EXPECT_EQ(db().statementsSent() - before, 3);
    EXPECT_EQ(screen->Text4[0]->text(), "B01");
    EXPECT_EQ(screen->Text4[1]->text(), "标配");
    EXPECT_EQ(screen->Text4[2]->text(), "甲] 型 [一房");
    ASSERT_EQ(screen->MSFlexGrid3->rows(), 3);
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(1, 3), "床");
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(1, 7), "标配");
    EXPECT_EQ(screen->MSFlexGrid3->textMatrix(2, 0), "2");
    EXPECT_FALSE(screen->Picture10->isHidden());
    EXPECT_FALSE(screen->Picture1->isHidden());
    EXPECT_EQ(bulkNode("ID" + QString::number(buildingId))->children(), 2);
    // The tag holds the tenant found when the tree was read, and a later application is refused if
    // the tenant is no longer the same. It is empty for a vacant room, and the image follows it: 3
    // when let, 4 when vacant.
    EXPECT_EQ(bulkRoom(roomId)->tag(), QString::number(householdId));
    EXPECT_EQ(bulkRoom(roomId)->image(), 3);
    EXPECT_EQ(bulkRoom(vacantRoomId)->tag(), "");
    EXPECT_EQ(bulkRoom(vacantRoomId)->image(), 4);
}

TEST_F(TenantBulkTest, TicksGoDownFromABuildingOnly)
{
    confirmB01();
    TreeNode* building = bulkNode("ID" + QString::number(buildingId));
    building->setChecked(true);
    screen->TreeView5_NodeCheck(building);
    EXPECT_TRUE(bulkRoom(roomId)->checked());
    EXPECT_TRUE(bulkRoom(vacantRoomId)->checked());
    // Unticking one room leaves the building ticked, so a building's tick does not mean that all
    // its rooms are ticked.
    bulkRoom(roomId)->setChecked(false);
    screen->TreeView5_NodeCheck(bulkRoom(roomId));
    EXPECT_TRUE(building->checked());
    building->setChecked(false);
    screen->TreeView5_NodeCheck(building);
    EXPECT_FALSE(bulkRoom(vacantRoomId)->checked());
}

TEST_F(TenantBulkTest, ConfirmedApplicationReplacesTheTickedTenantsStandardRows)
{
    const qint64 third = addRoom("103", "50");
    const qint64 other = addHousehold(third, "赵六");
    const qint64 untouched = addRoom("104", "50");
    const qint64 notTicked = addHousehold(untouched, "钱七");
    const qint64 rented = addItem(householdId, "租赁", "冰箱");
    addItem(householdId, "标配", "旧床");
    confirmB01();
    // The vacant room is ticked as well. It has no tenant to receive rows and must not stop the
    // other two.
    for (qint64 room : {roomId, vacantRoomId, third}) bulkRoom(room)->setChecked(true);
    screen->Command28_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "批量引用标准配置保存成功!");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(standardRowsOf(householdId), 2);
    EXPECT_EQ(standardRowsOf(other), 2);
    EXPECT_EQ(standardRowsOf(notTicked), 0);
    EXPECT_TRUE(itemValue(rented, "ID").isValid());
    // Two items for two tenants make four rows, dated today and with no number or remark.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 业主套内设备清单 WHERE 开始日期 = '2026-03-05' AND 编号 IS NULL AND 备注 IS NULL").toInt(), 4);
}

TEST_F(TenantBulkTest, ChangedTenantsStopTheApplicationAndTheTreeIsReadAgain)
{
    confirmB01();
    bulkRoom(roomId)->setChecked(true);
    bulkRoom(vacantRoomId)->setChecked(true);
    // Both ticked rooms change after the tree was read: the tenant of one is marked 迁出, and the
    // vacant one gets a tenant. A tag that was empty counts as changed just like one that was
    // filled.
    exec("UPDATE 业主表 SET 说明 = '迁出' WHERE ZH_ID = ?", {householdId});
    const qint64 newcomer = addHousehold(vacantRoomId, "新户");
    screen->Command28_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "下列室号的租户已变更，请重新勾选：\n甲路5号101\n甲路5号102");
    EXPECT_EQ(count("业主套内设备清单"), 0);
    EXPECT_EQ(bulkRoom(roomId)->tag(), "");
    EXPECT_EQ(bulkRoom(roomId)->image(), 4);
    EXPECT_EQ(bulkRoom(vacantRoomId)->tag(), QString::number(newcomer));
    // The tick survives the new reading of the tree, so the second press works on the newcomer
    // without ticking again.
    EXPECT_TRUE(bulkRoom(vacantRoomId)->checked());
    messages_.clear();
    screen->Command28_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"批量引用标准配置保存成功!"});
    EXPECT_EQ(standardRowsOf(newcomer), 2);
}

TEST_F(TenantBulkTest, AConfigurationOfAnotherOfficeRebuildsTheRoomTree)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '八号管理处', 0, 'D1')");
    screen = std::make_unique<frm公租房租户信息管理>();
    confirmB01();
    // The configuration can be added after the screen is made, because the chooser finds it when
    // it is opened.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('B08', '八号标配', '一房', '标配', '08')");
    const qint64 building8 = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('08', '乙路')", {}, "L_ID");
    chooseOffice("08");
    screen->Command16_Click();
    screen->TreeView4->setSelectedNode(screen->TreeView4->findNode("PB08"));
    screen->Command25_Click();
    EXPECT_EQ(bulkNode("ID" + QString::number(buildingId)), nullptr);
    EXPECT_NE(bulkNode("ID" + QString::number(building8)), nullptr);
}

TEST_F(TenantBulkTest, AFailedApplicationShowsItsBoxAndWritesNothing)
{
    const qint64 old = addItem(householdId, "标配", "旧床");
    confirmB01();
    bulkRoom(roomId)->setChecked(true);
    exec("DROP TABLE 业主套内设备清单");
    // The new table lets old standard rows be found and deleted but has no columns such as 名称 and
    // 数量, so storing an item fails. The one row counted at the end shows that a failed application
    // leaves the old row in place.
    exec("CREATE TABLE 业主套内设备清单 (ID INTEGER, ZH_ID INTEGER, 形式 VARCHAR(20), 终止日期 VARCHAR(10))");
    exec("INSERT INTO 业主套内设备清单 (ID, ZH_ID, 形式) VALUES (?, ?, '标配')", {old, householdId});
    screen->Command28_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误编号: ")) << messages_.shown()[0].text.toStdString();
    EXPECT_TRUE(messages_.shown()[0].text.contains(" , 错误描述: "));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(count("业主套内设备清单"), 1);
}

TEST_F(TenantBulkTest, AnEmptyConfigurationClearsTheStandardRowsAndAnotherWorkstationsMoveOutIsSeen)
{
    // B03 has no items, so the grid has its header alone and an application only removes standard
    // rows.
    exec("INSERT INTO 公租房套内配套设备表 (配套编号, 配套名称, 对应房型, 形式, 管理处) VALUES ('B03', '空标配', '一房', '标配', '07')");
    const qint64 third = addRoom("103", "50");
    const qint64 other = addHousehold(third, "赵六");
    addItem(householdId, "标配", "旧床");
    const qint64 rented = addItem(householdId, "租赁", "冰箱");
    addItem(other, "标配", "旧柜");
    chooseOffice("07");
    screen->Command16_Click();
    screen->TreeView4->setSelectedNode(screen->TreeView4->findNode("PB03"));
    screen->Command25_Click();
    EXPECT_EQ(screen->MSFlexGrid3->rows(), 1);
    bulkRoom(roomId)->setChecked(true);
    bulkRoom(third)->setChecked(true);

    // 赵六 moves out on another workstation after the tree was read: nothing is written.
    auto workstation = Db::open(connectionString());
    workstation->exec("UPDATE 业主表 SET 说明 = '迁出', 退户日期 = '2026-03-04' WHERE ZH_ID = ?", {other});
    screen->Command28_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"下列室号的租户已变更，请重新勾选：\n甲路5号103"});
    // Nothing changed for this tenant, yet the old row stays: one changed room holds back the
    // whole application.
    EXPECT_EQ(standardRowsOf(householdId), 1);
    EXPECT_EQ(bulkRoom(third)->tag(), "");

    messages_.clear();
    screen->Command28_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"批量引用标准配置保存成功!"});
    EXPECT_EQ(standardRowsOf(householdId), 0);
    EXPECT_TRUE(itemValue(rented, "ID").isValid());
    // The tenant who left keeps the row, as the room counted as vacant once the tree was read
    // again.
    EXPECT_EQ(standardRowsOf(other), 1);
}

TEST_F(TenantBulkTest, CellsAlteredBehindTheScreenChangeNothingItWrites)
{
    confirmB01();
    FlexGrid& g = *screen->MSFlexGrid3;
    ASSERT_EQ(g.rows(), 3);
    g.setTextMatrix(1, 13, "9");   // a filled last cell no longer skips a row
    for (int r = 1; r < g.rows(); ++r)
        for (int c : {1, 2, 3, 6, 7, 10}) g.setTextMatrix(r, c, "X");
    bulkRoom(roomId)->setChecked(true);
    screen->Command28_Click();
    const auto stored = db().query("SELECT 类别, 编号, 名称, 数量, 形式, 备注 FROM 业主套内设备清单 WHERE ZH_ID = ? ORDER BY 数量",
                                   {householdId});
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].value(0).toString(), "家具");
    EXPECT_EQ(stored[0].value(2).toString(), "床");
    EXPECT_EQ(PlainNumber(stored[0].value(3)), "1");
    EXPECT_EQ(stored[1].value(2).toString(), "空调");
    EXPECT_EQ(PlainNumber(stored[1].value(3)), "2");
    for (const auto& row : stored) {
        EXPECT_TRUE(row.value(1).isNull());
        EXPECT_EQ(row.value(4).toString(), "标配");
        EXPECT_TRUE(row.value(5).isNull());
    }
}
