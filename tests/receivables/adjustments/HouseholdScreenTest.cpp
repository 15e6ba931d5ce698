// The household adjustment screen as it opens and lists: offices, the household tree, the list of
// a household's receivables of one item, the panel a click fills and the buttons the office's
// latest closed month enables.
#include "HouseholdScreenFixture.h"

namespace {

// Stores offices, households and receivables, then works the screen's own widgets and compares
// what they show. Data goes in before the step that reads it: choosing an office in Combo6 builds
// the tree, clicking a household node lists its rows of the item chosen in Combo3, and clicking a
// grid row fills the panel and sets the buttons. Grid row 0 is the heading, so an empty list has
// one row. The shared messages_ records the boxes shown, which lets a test prove that a step ran
// without complaint.
class HouseholdScreenTest : public HouseholdScreenFixture {};

TEST_F(HouseholdScreenTest, OpensWithItsListsAndNothingChosen)
{
    // Item 003 ended on 2025-01-01, so Combo3 is expected to hold 001 and 002 without it.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('003', '旧项目', '日常收费', '2025-01-01')");
    frm应收帐调整 screen;
    EXPECT_EQ(screen.windowTitle(), "应收帐调整");
    EXPECT_EQ(screen.StatusBar2->panelText(2), "张敏");
    EXPECT_EQ(screen.StatusBar2->panelText(4), "一处");
    EXPECT_EQ(screen.StatusBar2->panelText(6), "收费员");
    EXPECT_EQ(entries(*screen.Combo3), QStringList({"001 物业管理费", "002 停车费"}));
    EXPECT_EQ(screen.Combo3->ListIndex(), -1);
    EXPECT_EQ(entries(*screen.Combo2), QStringList({"01 住宅", "02 商铺"}));
    EXPECT_EQ(entries(*screen.Combo1), QStringList({"现金", "转帐"}));
    EXPECT_EQ(screen.Combo1->ListIndex(), -1);
    EXPECT_EQ(screen.Combo6->ListIndex(), -1);
    EXPECT_EQ(screen.TreeView1->nodeCount(), 0);
    EXPECT_EQ(screen.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(screen.MSFlexGrid1->cols(), 20);
    EXPECT_EQ(screen.MSFlexGrid1->colWidth(19), 0);
    // D1 comes back although no office is chosen in Combo6, so the department does not depend on a
    // choice there.
    EXPECT_EQ(screen.officeDepartment(), "D1");
    EXPECT_FALSE(screen.SSCommand7->isEnabled());
    EXPECT_FALSE(screen.Command4->isEnabled());

    // The tabs show one frame each.
    EXPECT_TRUE(screen.Picture10->isVisibleTo(&screen));
    EXPECT_FALSE(screen.Picture3->isVisibleTo(&screen));
    screen.TabStrip1->setCurrentIndex(1);
    screen.TabStrip1_Click();
    EXPECT_FALSE(screen.Picture10->isVisibleTo(&screen));
    EXPECT_TRUE(screen.Picture3->isVisibleTo(&screen));
    EXPECT_EQ(screen.differencePage(), screen.Picture3);
    EXPECT_TRUE(messages_.shown().empty());
}

// With the right, the list holds the five stored offices once, ordered as text, so 10 stands
// before 2. Without it, the department's own offices come first and the granted ones follow as a
// second run: 01 belongs to both and appears twice, and the commercial 04 is left out of the
// grants, while the commercial 10 stays as the department's own. The ended office 2 is listed in
// both cases.
TEST_F(HouseholdScreenTest, OfficesFollowTheRightOrTheDepartmentAndGrants)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '商业街', 1, 'D1')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES ('2', '旧区', 0, 'D1', '2020-01-01')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '他处', 0, 'D9')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('04', '他处商场', 1, 'D9')");
    for (const char* granted : {"01", "03", "04"})
        exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', ?)", {QString(granted)});
    {
        frm应收帐调整 screen;
        EXPECT_EQ(entries(*screen.Combo6), QStringList({"01 一号管理处", "03 他处", "04 他处商场", "10 商业街", "2 旧区"}));
        EXPECT_EQ(screen.officeEntries(), entries(*screen.Combo6));
        // The second tab offers the same offices; one chosen there names the department whose
        // closed periods the first tab's writes test.
        EXPECT_EQ(entries(*screen.Differences->Combo7), entries(*screen.Combo6));
        screen.Differences->Combo7->setListIndex(1);
        EXPECT_EQ(screen.officeDepartment(), "D9");
    }
    // The right is changed before a second screen is built, because the office list is filled on
    // opening.
    currentUser().gProjectAuditRight = false;
    frm应收帐调整 screen;
    EXPECT_EQ(entries(*screen.Combo6),
              QStringList({"01 一号管理处", "10 商业街", "2 旧区", "01 一号管理处", "03 他处"}));
}

TEST_F(HouseholdScreenTest, TreeShowsBuildingsRoomsAndHouseholdsLatestMoveInFirst)
{
    // The suffix 弄 must not show beside an empty 地址2: this building still reads 甲路5号, while the
    // second one, with both parts, reads 十弄B.
    exec("UPDATE 楼表 SET 地址2 = '', 字2 = '弄' WHERE L_ID = ?", {buildingId});
    const qint64 second = db().insert("INSERT INTO 楼表 (管理处, 地址2, 字2, 地址4) VALUES ('01', '十', '弄', 'B')", {}, "L_ID");
    const qint64 current = addHousehold("101", "张三");
    const qint64 earlier = addHousehold("102", "李四", QVariant(), "02", "迁出");
    const qint64 room102 = db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {earlier}).toLongLong();
    // 王五 has a NULL 说明, which the tree treats like a household that has left: hidden at first,
    // shown with 已迁出 once the box is ticked.
    const qint64 later = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, NULL, '王五', '2024-05-01')",
                                     {room102}, "ZH_ID");
    exec("UPDATE 业主表 SET 进户日期 = '2020-01-01' WHERE ZH_ID = ?", {earlier});
    exec("UPDATE 室表 SET 字 = '室' WHERE S_ID = ?", {room102});
    addHousehold("1", "赵六", QVariant(), "01", "新进户", second);
    addHousehold("1001", "周九");   // a longer 室 comes after the shorter ones
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('09', '别处', 'D9')");
    const qint64 elsewhere = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('09', '别路')", {}, "L_ID");
    addHousehold("7", "别人", QVariant(), "01", "新进户", elsewhere);

    frm应收帐调整 screen;
    screen.Combo6->setListIndex(0);
    // Room 102 is missing as a whole: neither of its households counts as living there, and a room
    // with no household to show gets no node.
    EXPECT_EQ(treeTexts(*screen.TreeView1),
              QStringList({"十弄B", "  1", "    赵六", "甲路5号", "  101", "    张三", "  1001", "    周九"}));
    // Choosing the office also selects the first building. A building's key is "ID" and its L_ID,
    // a room's is its id with S, a household's its id with Z.
    EXPECT_EQ(screen.TreeView1->selectedNode(), screen.TreeView1->findNode("ID" + QString::number(second)));
    EXPECT_EQ(screen.MSFlexGrid1->rows(), 1);

    screen.Check1->click();
    EXPECT_EQ(treeTexts(*screen.TreeView1),
              QStringList({"十弄B", "  1", "    赵六", "甲路5号", "  101", "    张三", "  102室", "    王五已迁出",
                           "    李四已迁出", "  1001", "    周九"}));
    const TreeNode* node = screen.TreeView1->findNode(QString::number(current) + 'Z');
    ASSERT_TRUE(node);
    EXPECT_EQ(node->tag(), "01 住宅");
    EXPECT_EQ(node->image(), 3);
    EXPECT_EQ(node->parentNode()->image(), 1);
    EXPECT_EQ(node->parentNode()->parentNode()->image(), 2);
    EXPECT_EQ(screen.TreeView1->findNode(QString::number(later) + 'Z')->tag(), "02 商铺");
    EXPECT_TRUE(messages_.shown().empty());
}

// Two different rooms are both numbered 101. Sorted by number and move-in date alone, the
// households would come as 甲二 (2024-01), 乙二 (2023-01), 乙一 (2022-06), 甲一 (2022-01), switching rooms
// A, B, B, A. A tree that began a room node at each switch would split room A, so the rows of one
// room id have to stay together.
TEST_F(HouseholdScreenTest, InterleavedRoomsOfOneNumberKeepTheirOwnHouseholds)
{
    const qint64 a1 = addHousehold("101", "甲一", QVariant(), "01", "迁出");
    const qint64 b1 = addHousehold("101", "乙一", QVariant(), "01", "迁出");
    const auto roomOf = [&](qint64 h) { return db().scalar("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?", {h}).toLongLong(); };
    const qint64 a2 = db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', '甲二', '2024-01-01')",
                                  {roomOf(a1)}, "ZH_ID");
    db().insert("INSERT INTO 业主表 (S_ID, 说明, 姓名, 进户日期) VALUES (?, '新进户', '乙二', '2023-01-01')", {roomOf(b1)},
                "ZH_ID");
    exec("UPDATE 业主表 SET 进户日期 = '2022-01-01' WHERE ZH_ID = ?", {a1});
    exec("UPDATE 业主表 SET 进户日期 = '2022-06-01' WHERE ZH_ID = ?", {b1});

    frm应收帐调整 screen;
    screen.Check1->setChecked(true);
    screen.Combo6->setListIndex(0);
    EXPECT_EQ(treeTexts(*screen.TreeView1),
              QStringList({"甲路5号", "  101", "    甲二", "    甲一已迁出", "  101", "    乙二", "    乙一已迁出"}));
    EXPECT_EQ(screen.TreeView1->findNode(QString::number(a2) + 'Z')->parentNode()->key(), QString::number(roomOf(a1)) + 'S');
    EXPECT_TRUE(messages_.shown().empty());
}

// The refusal resets Combo6 to no choice but leaves the tree of the office chosen before, so the
// two need not agree afterwards.
TEST_F(HouseholdScreenTest, AnOfficeWithoutDepartmentCannotBeChosen)
{
    addHousehold("101", "张三");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('02', '无部门', NULL)");
    frm应收帐调整 screen;
    screen.Combo6->setListIndex(0);
    ASSERT_EQ(screen.TreeView1->nodeCount(), 3);
    screen.Combo6->setListIndex(1);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "管理处对应的部门没有设置，请检查！");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(screen.Combo6->ListIndex(), -1);
    EXPECT_EQ(screen.TreeView1->nodeCount(), 3);

    // Ticking the box without an office does nothing.
    screen.Check1->click();
    EXPECT_EQ(messages_.shown().size(), 1u);
}

// The rows are stored in another order than they are listed. The list goes by month ascending, and
// within 202601 by payment date descending with the unpaid row last: 2026-01-20, 2026-01-05, then
// empty.
TEST_F(HouseholdScreenTest, ListsTheHouseholdsRowsOfTheItemByMonthLatestPaymentFirst)
{
    const qint64 h = addHousehold("101", "张三");
    receivable(h, "202602", "100", {{"ZJ_SKRQ", "2026-02-10 09:00:00"}, {"HBDJHM", 5}, {"收款方式", "现金"}});
    receivable(h, "202601", "120.5", {{"ZJ_DX", "壹佰贰拾圆伍角"}, {"ZJ_BZ", "差额"}});
    receivable(h, "202601", "33.3333", {{"ZJ_SKRQ", "2026-01-05"}});
    receivable(h, "202601", "0", {{"ZJ_SKRQ", "2026-01-20"}, {"FWXZ_DH", "02"}});
    receivable(h, "202601", "9", {}, "002");

    auto screen = openOn(h);
    EXPECT_EQ(column(*screen, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(column(*screen, 3), QStringList({"202601", "202601", "202601", "202602"}));
    EXPECT_EQ(column(*screen, 6), QStringList({"2026-01-20", "2026-01-05", "", "2026-02-10 09:00:00"}));
    EXPECT_EQ(column(*screen, 5), QStringList({"0", "33.3333", "120.5", "100"}));
    EXPECT_EQ(column(*screen, 10), QStringList({"商铺", "住宅", "住宅", "住宅"}));
    EXPECT_EQ(column(*screen, 18), QStringList({"否", "否", "否", "是"}));
    EXPECT_EQ(column(*screen, 19), QStringList({"02", "01", "01", "01"}));
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(2), 0);
    EXPECT_EQ(screen->listedState(4).noticeId, 5);

    // A click fills the panel from the row.
    clickRow(*screen, 4);
    EXPECT_EQ(screen->Text1[0]->text(), "202602");
    EXPECT_EQ(screen->Text1[2]->text(), "100");
    EXPECT_EQ(screen->Text1[3]->text(), "2026-02-10 09:00:00");
    EXPECT_EQ(screen->Combo1->Text(), "现金");
    EXPECT_EQ(screen->Combo2->Text(), "01 住宅");
    EXPECT_TRUE(screen->Check4->isChecked());
    // This row has no method and no notice, so the 现金 and the tick left by the previous click have
    // to be cleared.
    clickRow(*screen, 3);
    EXPECT_EQ(screen->Text1[4]->text(), "壹佰贰拾圆伍角");
    EXPECT_EQ(screen->Combo5->Text(), "差额");
    EXPECT_EQ(screen->Combo1->ListIndex(), -1);
    EXPECT_TRUE(screen->Combo1->Text().isEmpty());
    EXPECT_FALSE(screen->Check4->isChecked());

    // Another item lists its own rows; another node empties the list and the panel.
    screen->Combo3->setListIndex(1);
    EXPECT_EQ(column(*screen, 5), QStringList({"9"}));
    screen->TreeView1->clickNode(screen->TreeView1->findNode("ID" + QString::number(buildingId)));
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(screen->currentHousehold(), 0);
    EXPECT_TRUE(screen->Text1[0]->text().isEmpty());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(HouseholdScreenTest, AHouseholdClickedWithoutItemAsksForOneAndListsNothing)
{
    const qint64 h = addHousehold("101", "张三");
    receivable(h, "202601");
    frm应收帐调整 screen;
    screen.Combo6->setListIndex(0);
    screen.TreeView1->clickNode(screen.TreeView1->findNode(QString::number(h) + 'Z'));
    ASSERT_EQ(messages_.texts(), QStringList({"请选择收费项目"}));
    EXPECT_EQ(messages_.shown()[0].title, AppExeName());
    EXPECT_EQ(screen.MSFlexGrid1->rows(), 1);
    // The click is remembered even though nothing was listed, so the household is current while
    // the grid is empty.
    EXPECT_EQ(screen.currentHousehold(), h);
}

TEST_F(HouseholdScreenTest, ParkingColumnWidensOnlyForAGarageAndStartsAgainAtEachLoad)
{
    const qint64 h = addHousehold("101", "张三");
    const qint64 other = addHousehold("102", "李四");
    exec("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('01', 'K1', '地下车库')");
    const qint64 full = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 牌照号) VALUES ('01', 'K1', '12', '沪A1')",
                                    {}, "登记ID");
    const qint64 bare = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号) VALUES ('01', 'K1')", {}, "登记ID");
    // Garage K9 has no name in 车库名, so its row shows an empty parking text. A named garage without
    // space number and plate still shows the fixed parts, 第().
    const qint64 lost = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号) VALUES ('01', 'K9')", {}, "登记ID");
    receivable(h, "202601", "1", {{"DJ_ID", full}});
    receivable(h, "202602", "1", {{"DJ_ID", bare}});
    receivable(h, "202603", "1", {{"DJ_ID", lost}});
    receivable(other, "202601");

    auto screen = openOn(h);
    EXPECT_EQ(column(*screen, 2), QStringList({"地下车库 第12(沪A1)", "地下车库 第()", ""}));
    const int wide = screen->MSFlexGrid1->colWidth(2);
    EXPECT_GT(wide, 90);
    const int monthWidth = screen->MSFlexGrid1->colWidth(3);
    EXPECT_GT(monthWidth, 0);

    // The second household has no garage row, so a width kept from the first load would leave a
    // wide, empty column. The month's width has to survive the reload.
    screen->TreeView1->clickNode(screen->TreeView1->findNode(QString::number(other) + 'Z'));
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(2), 0);
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(3), monthWidth);
}

// A row is locked when its month is not later than the office's latest closed one, and an empty
// month counts as earlier. With 202602 closed, the rows of "", 202601 and 202602 are locked and
// 202603 stays open. With nothing closed, even the empty month can be edited.
TEST_F(HouseholdScreenTest, ButtonsFollowTheOfficesLatestClosedMonth)
{
    const qint64 h = addHousehold("101", "张三");
    receivable(h, "");
    receivable(h, "202601");
    receivable(h, "202602");
    receivable(h, "202603");
    auto screen = openOn(h);
    const auto enabled = [&](int row) {
        clickRow(*screen, row);
        const bool on = screen->SSCommand3->isEnabled();
        EXPECT_EQ(screen->SSCommand4->isEnabled(), on);
        EXPECT_EQ(screen->SSCommand5->isEnabled(), on);
        return on;
    };
    struct Case {
        const char* closed;   // the office's latest closed month; empty: none
        std::vector<bool> rows;
    };
    for (const Case& c : {Case{"", {true, true, true, true}}, Case{"202602", {false, false, false, true}}}) {
        exec("DELETE FROM 封帐");
        if (*c.closed) {
            // The older closing 202511 must give way to the later one, and 202612 of office 02
            // must not lock office 01's row of 202603.
            closeOffice("202511");
            closeOffice(c.closed);
            closeOffice("202612", "02");
        }
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(enabled(r), c.rows[size_t(r - 1)]) << c.closed << " row " << r;
    }
    // Loading enables them again.
    screen->TreeView1->clickNode(screen->TreeView1->findNode(QString::number(h) + 'Z'));
    EXPECT_TRUE(screen->SSCommand5->isEnabled());
    EXPECT_TRUE(messages_.shown().empty());
}

// Removing the choice leaves the listed rows in place, so a row can still be clicked. The panel is
// filled before the handler fails: the month is there although the click ends in the box, whose
// text is an error number and the handler's name.
TEST_F(HouseholdScreenTest, AClickWithoutAnOfficeChosenShowsTheErrorBox)
{
    const qint64 h = addHousehold("101", "张三");
    receivable(h, "202601");
    auto screen = openOn(h);
    screen->Combo6->setListIndex(-1);
    clickRow(*screen, 1);
    ASSERT_EQ(messages_.texts(), QStringList({"5 MSFlexGrid1_Click"}));
    EXPECT_EQ(screen->Text1[0]->text(), "202601");
}

} // namespace
