/*
 * Drives the standard-change screen the way a user does, by setting its controls and calling its
 * event handlers, then compares the grids, buttons and messages with the rows in the database.
 * Opening the screen loads the register; from there view() brings a stored request into the panel,
 * while draft() fills the panel with a new one that Command2 saves. Rows a test expects in the
 * register must be stored before the screen is opened or refreshed. Questions the screen asks are
 * answered through messages_, and the answer has to be given before the click that asks.
 */
#include "ChangeRequestFixture.h"
#include "platform/FlexGrid.h"

#include "charges/standard_changes/frm日常收费标准调整签报.h"
#include "platform/Clock.h"

using namespace approval_system;

namespace {

class ChangeRequestScreenTest : public ChangeRequestFixture {
protected:
    void SetUp() override
    {
        ChangeRequestFixture::SetUp();
        // The day is fixed because new requests take their number and their default date from it:
        // the tests expect "2024-03-000001" and a start of 2024-03-15.
        clock_ = std::make_unique<FixedClock>(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    }
    void TearDown() override
    {
        // Released before the base fixture is taken down, the reverse of SetUp.
        clock_.reset();
        ChangeRequestFixture::TearDown();
    }
    using Screen = frm日常收费标准调整签报;
    // For tests with a single office, which the screen chooses by itself. With several offices
    // nothing is chosen and the check here would fail, so such a test builds its Screen directly.
    std::unique_ptr<Screen> open()
    {
        auto s = std::make_unique<Screen>();
        EXPECT_EQ(s->Combo3->ListIndex(), 0);
        return s;
    }
    // Opens the register's row of the request.
    void view(Screen& s, qint64 id)
    {
        // Row 0 is the heading and column 8 holds the request's key. The request must be listed:
        // without a match the row that was current before is opened.
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r)
            if (s.MSFlexGrid1->textMatrix(r, 8) == QString::number(id)) s.MSFlexGrid1->setRow(r);
        s.Command15_Click();
    }
    // Returns -1 when the request is not in the register.
    int registerRow(Screen& s, qint64 id)
    {
        for (int r = 1; r < s.MSFlexGrid1->rows(); ++r)
            if (s.MSFlexGrid1->textMatrix(r, 8) == QString::number(id)) return r;
        return -1;
    }
    // A new request of item 01 with the rooms ticked and listed in the mode given.
    void draft(Screen& s, const std::vector<QString>& keys, int mode, const QString& price = "1.5")
    {
        // The order follows the screen: new request, item, room panel, rooms, way of calculating,
        // list. The item comes before the panel, which stays hidden without one, and the tree has
        // nodes to tick once an item is chosen.
        s.Command1_Click();
        s.Combo1->setListIndex(s.Combo1->findText("01 物业费"));
        s.Command7_Click();
        // The key must name a node that exists, since the result is used without a check.
        for (const QString& key : keys) s.TreeView1->findNode(key)->setChecked(true);
        // Mode 0 multiplies the area by the unit price, 1 uses the rate of a grade, and 2 leaves
        // the amount to be typed.
        s.Option1[size_t(mode)]->setChecked(true);
        s.Option1_Click(mode);
        s.Text2->setText(price);
        s.Command8_Click();
        s.Text4->setText("调价");
        s.Text1->setText("物价上涨");
    }
    // Types a new amount into a line through its cell editor and confirms it with Enter.
    static void typeNew(Screen& s, int row, const QString& text)
    {
        s.MSFlexGrid3->setRow(row);
        // The click opens the editor Text5 on the current row, so the row is set first. On a
        // computed line the editor does not open.
        s.MSFlexGrid3_Click();
        s.Text5->setText(text);
        // The key code is handed over in a variable and is set to 13 afresh for each press.
        int enter = 13;
        s.Text5_KeyPress(enter);
    }
    QString roomKey(qint64 room, qint64 household) const
    {
        // One node stands for one household in one room: room 5 with household 9 is "@5 Z9", so a
        // room with two households has two keys.
        return "@" + QString::number(room) + " Z" + QString::number(household);
    }
    QStringList column(FlexGrid& g, int c)
    {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
        return out;
    }
    QStringList enabled(Screen& s)
    {
        // The texts come in the order of this list, whatever the layout, so expected lists must
        // keep it: save, submit, process, void, adjust households, approval steps.
        QStringList out;
        for (QPushButton* b : {s.Command2, s.Command3, s.Command4, s.Command5, s.Command7, s.Command14})
            if (b->isEnabled()) out << b->text();
        return out;
    }

    std::unique_ptr<FixedClock> clock_;
};

TEST_F(ChangeRequestScreenTest, OneOfficeIsChosenAtStartAndARefreshWithoutOneListsNothing)
{
    auto s = open();
    EXPECT_EQ(s->StatusBar1->panelText(2), "一处 ");
    EXPECT_EQ(s->StatusBar1->panelText(4), "收费员 ");
    EXPECT_TRUE(s->Command1->isEnabled());
    EXPECT_EQ(s->Combo1->ListCount(), 2);

    // Of three offices two are offered: 08 joins 07, and 09 with its 商用物业 of 2 is left out.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('08', '八号管理处', 0, 'D2')");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('09', '九号管理处', 2, 'D1')");
    insertRequest("X", "2024-03-01");
    Screen several;
    EXPECT_EQ(several.Combo3->ListCount(), 2);
    EXPECT_EQ(several.Combo3->ListIndex(), -1);
    several.Command10_Click();
    // Request X is stored for office 07, yet with no office chosen the register has just its
    // heading row.
    EXPECT_EQ(several.MSFlexGrid1->rows(), 1);
    EXPECT_FALSE(several.Command1->isEnabled());

    // Without the right: the department's residential offices only.
    currentUser().gProjectAuditRight = false;
    // D1 has offices 07 and 09, and 09 is not residential. The one left is chosen at start, so
    // request X is listed without a refresh.
    currentUser().gDeptCode = "D1";
    Screen department;
    EXPECT_EQ(department.Combo3->ListCount(), 1);
    EXPECT_EQ(department.MSFlexGrid1->rows(), 2);
    // A date range with a box that holds no date lists nothing.
    department.Option2[4]->setChecked(true);
    // There is no month 13. The refresh must empty the list rather than ignore the box and keep
    // showing X.
    department.Text3[0]->setText("2024-13-01");
    department.Command10_Click();
    EXPECT_EQ(department.MSFlexGrid1->rows(), 1);
}

TEST_F(ChangeRequestScreenTest, ButtonsFollowTheStateOfTheOpenedRequest)
{
    // Its end date lies before the fixed day, so the item is no longer offered for new requests.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('09', '旧项目', '日常收费', '2023-12-31')");
    const QVariant none;
    // Building the table inserts the rows, so they are stored before the screen opens. The dates
    // decide the state: none is unsubmitted, submitted alone is in approval, a decision with 1 or
    // 0 is passed or not passed, and a processing or void date overrides those. The checks after
    // the loop use entries 0, 5 and 6 by position.
    const struct {
        const char* name;
        qint64 id;
        QStringList buttons;
        bool listButtons, stamp;
    } cases[] = {
        {"未提交", insertRequest("1", "2024-03-01"), {"保存", "提交", "作废", "调整业户"}, true, false},
        {"审批中", insertRequest("2", "2024-03-01", "2024-03-02"), {"审批情况"}, false, false},
        {"审批未通过", insertRequest("3", "2024-03-01", "2024-03-02", "2024-03-03", 0), {"审批情况"}, false, false},
        {"审批通过，未处理", insertRequest("4", "2024-03-01", "2024-03-02", "2024-03-03", 1),
         {"处理", "作废", "审批情况"}, false, false},
        {"审批通过，已处理", insertRequest("5", "2024-03-01", "2024-03-02", "2024-03-03", 1, "2024-03-04"),
         {"审批情况"}, false, false},
        {"已作废", insertRequest("6", "2024-03-01", none, none, none, none, "2024-03-02"), {}, false, true},
        {"未提交", insertRequest("7", "2024-03-01", none, none, none, none, none, "07", "09"),
         {"保存", "提交", "作废", "调整业户"}, true, false},
    };
    auto s = open();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 8);
    for (const auto& c : cases) {
        const int row = registerRow(*s, c.id);
        EXPECT_EQ(s->MSFlexGrid1->textMatrix(row, 7), c.name);
        view(*s, c.id);
        EXPECT_EQ(enabled(*s), c.buttons) << c.name;
        // isVisibleTo tells whether the control would show if its parent were shown, so the test
        // does not need a window on the screen.
        EXPECT_EQ(s->Command11->isVisibleTo(s->Picture3), c.listButtons) << c.name;
        EXPECT_EQ(s->Shape1->isVisibleTo(s->Picture3), c.stamp) << c.name;
        EXPECT_FALSE(s->Combo1->isEnabled());
        EXPECT_EQ(s->Label1[7]->text(), s->MSFlexGrid1->textMatrix(row, 1));
    }
    // The voided row is coloured; a colour of 0 means none was set.
    EXPECT_NE(s->MSFlexGrid1->cellForeColor(registerRow(*s, cases[5].id), 1), 0u);
    EXPECT_EQ(s->MSFlexGrid1->cellForeColor(registerRow(*s, cases[0].id), 1), 0u);
    // A retired item: the request is listed and opened, the item list has no entry for it.
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(registerRow(*s, cases[6].id), 5), "09 旧项目");
    EXPECT_EQ(s->Combo1->ListIndex(), -1);
}

TEST_F(ChangeRequestScreenTest, TheTreeShowsRoomsWithCurrentHouseholdsAndTheirMarks)
{
    exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 金额) VALUES ('07', 'A1', '一级', '01', 1.35)");
    // A room without an area is the one marked [未分等] below; the second household of 101, in a room
    // with an area but without a standard, has no mark.
    exec("UPDATE 室表 SET 建筑面积 = NULL WHERE S_ID = ?", {room2});
    addStandard(householdId, "01", "2024-01-01", "105.9");
    // Run before the next standard is added, so the row of 2024 has the grade and the older one
    // has none.
    exec("UPDATE WYDJ SET 分等标准 = 'A1'");
    addStandard(householdId, "01", "2023-01-01", "20");   // a second current row: still one node
    const qint64 second = addHousehold(roomId, "王五妻");
    // A building whose only room has no household gets no node.
    const qint64 emptyBuilding = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('07', '乙路1号')", {}, "L_ID");
    db().insert("INSERT INTO 室表 (L_ID, 室, 建筑面积) VALUES (?, '1', 10)", {emptyBuilding}, "S_ID");

    auto s = open();
    s->Command1_Click();
    s->Command7_Click();   // no item yet: the panel stays hidden
    EXPECT_FALSE(s->Picture2->isVisibleTo(s.get()));
    s->Combo1->setListIndex(s->Combo1->findText("01 物业费"));
    // The building, 101 twice and 102 with 李四. The moved-out 赵六 and the empty room 103 are left
    // out.
    EXPECT_EQ(s->TreeView1->nodeCount(), 4);   // one building, three room nodes
    // The grade's rate, then the current standard per square metre: 105.9 / 88.25 = 1.20. The
    // older row of 20 would have given 0.23, so the later start date decides.
    EXPECT_EQ(s->TreeView1->findNode(roomKey(roomId, householdId))->text(), "101 王五   【1.35 / 1.20】");
    EXPECT_EQ(s->TreeView1->findNode(roomKey(roomId, second))->text(), "101 王五妻");
    EXPECT_EQ(s->TreeView1->findNode(roomKey(room2, household2))->text(), "102 李四[未分等]");
    EXPECT_FALSE(s->TreeView1->findNode("$" + QString::number(emptyBuilding)));
    EXPECT_EQ(s->Combo2->ListCount(), 1);

    // Ticking the building ticks its rooms; select-all clears everything.
    TreeNode* building = s->TreeView1->findNode("$" + QString::number(buildingId));
    building->setChecked(true);
    // The handler is what passes the tick on to the rooms; setting the building's tick alone does
    // not, which the last part of this test relies on.
    s->TreeView1_NodeCheck(building);
    EXPECT_TRUE(s->TreeView1->findNode(roomKey(room2, household2))->checked());
    s->Check1->setChecked(false);
    s->Check1_Click();
    EXPECT_FALSE(building->checked());
    // Only the building ticked, without its rooms: no room is collected.
    building->setChecked(true);
    s->Command8_Click();
    // The first message is from the panel asked for without an item, the second from listing with
    // no room ticked.
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项目", "请选择业户"}));
    EXPECT_EQ(s->MSFlexGrid3->rows(), 1);
}

TEST_F(ChangeRequestScreenTest, TheGradeRateIsTheRateInForceInTheMonthOfTheNewStandard)
{
    exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 金额) VALUES ('07', 'A1', '一级', '01', 1.25)");
    // Month, item number and rate. The two lines of 202403 together make one rate, 0.50 + 0.75 =
    // 1.25.
    const char* lines[][3] = {{"202301", "1", "1.20"}, {"202403", "1", "0.50"}, {"202403", "2", "0.75"}};
    for (const auto& l : lines)
        exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 金额, 比例, 执行年月) VALUES ('A1', ?, '项', ?, 50, ?)",
             {l[1], l[2], l[0]});
    auto s = open();
    s->Command1_Click();
    // April 2024 has no lines of its own, so the latest month before it, 202403, applies.
    s->DTPicker1->setDate(QDate(2024, 4, 1));
    s->Combo1->setListIndex(s->Combo1->findText("01 物业费"));
    s->Option1[1]->setChecked(true);
    s->Option1_Click(1);
    // Listing by grade with no grade chosen is refused and adds no line.
    s->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择分等标准"}));
    EXPECT_EQ(s->MSFlexGrid3->rows(), 1);

    s->Combo2->setListIndex(0);
    EXPECT_EQ(s->gradeRate(), "1.25");
    EXPECT_EQ(column(*s->MSFlexGrid4, 2), QStringList({"0.5000", "0.7500"}));
    s->TreeView1->findNode(roomKey(roomId, householdId))->setChecked(true);
    // Sets the precision to 分 with rounding, as Label2 confirms below: 110.3125 becomes 110.31.
    s->Option3[2]->setChecked(true);
    s->Check2->setChecked(true);
    s->Command8_Click();
    ASSERT_EQ(s->MSFlexGrid3->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 3), "110.31");   // 88.25 × 1.25
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 5), "1.25");
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 6), "A1");
    EXPECT_EQ(s->Label2->text(), "金额：分 四舍五入");
    EXPECT_FALSE(s->Picture2->isVisibleTo(s.get()));
    // In March the earlier rate holds.
    s->DTPicker1->setDate(QDate(2023, 6, 1));
    // The rate is worked out again when this handler runs. For June 2023 the lines of 202403 are
    // not yet in force, which leaves the 1.20 of 202301.
    s->Combo2_Click();
    EXPECT_EQ(s->gradeRate(), "1.2");
}

TEST_F(ChangeRequestScreenTest, ANewRequestIsListedComputedSavedAndSavedAgain)
{
    addRoomStandard(roomId, "01", "80");
    auto s = open();
    draft(*s, {roomKey(roomId, householdId), roomKey(room2, household2)}, 0, "1.5");
    ASSERT_EQ(s->MSFlexGrid3->rows(), 4);   // room 102 once per household record
    EXPECT_EQ(column(*s->MSFlexGrid3, 1),
              QStringList({"甲路5号101  [王五]", "甲路5号102  [赵六]", "甲路5号102  [李四]"}));
    // Room 101 has a stored standard of 80; room 102 has none and counts as 0.
    EXPECT_EQ(column(*s->MSFlexGrid3, 2), QStringList({"80.00", "0", "0"}));
    EXPECT_EQ(column(*s->MSFlexGrid3, 3), QStringList({"132.3", "90.0", "90.0"}));   // 132.375 cut to 角
    // The differences below start from the cut amount: 132.3 - 80 = 52.30. Room 102 gives 60 × 1.5
    // = 90.0.
    EXPECT_EQ(column(*s->MSFlexGrid3, 4), QStringList({"52.30", "90.00", "90.00"}));
    // A computed amount is locked against typing.
    EXPECT_EQ(s->amountLocked(1), 1);
    EXPECT_EQ(s->Label2->text(), "金额：角 去分");

    s->Command2_Click();
    EXPECT_FALSE(s->SaveFailed);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(s->Label1[7]->text(), "2024-03-000001");
    const int row = s->MSFlexGrid1->row();
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(row, 7), "未提交");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(row, 5), "01 物业费");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(row, 6), "建筑面积×单价");
    // Column 8 holds the key of the stored line, filled in by the save.
    EXPECT_FALSE(s->MSFlexGrid3->textMatrix(3, 8).isEmpty());
    EXPECT_TRUE(s->Command3->isEnabled());
    EXPECT_TRUE(s->Command5->isEnabled());
    // The second save must find the request and its lines by the keys of the first; otherwise
    // there would be two requests and six lines.
    s->Command2_Click();
    EXPECT_EQ(count("签报情况表"), 1);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 3);
    EXPECT_EQ(db().scalar("SELECT 精度 FROM 签报情况表").toString(), "金额：角 去分");
}

TEST_F(ChangeRequestScreenTest, SaveChecksComeInOrderAndAStrictCellIsNamed)
{
    auto s = open();
    s->Command1_Click();
    // No room is listed yet, and this check comes before the one for the title.
    s->Command2_Click();
    EXPECT_TRUE(s->SaveFailed);
    draft(*s, {roomKey(roomId, householdId)}, 2);
    s->Text4->clear();
    s->Text1->clear();
    s->Command2_Click();
    // A single space counts as a title, so this save gets as far as the missing reason.
    s->Text4->setText(" ");
    s->Command2_Click();
    s->Text1->setText("理由");
    // Title and reason are there now, which leaves the line without a new amount.
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请选择需调整收费标准的业户", "请输入主题", "请输入调整说明",
                                              "您有没有输入新收费标准的业户"}));
    messages_.clear();
    // A new amount typed empty leaves a difference but no amount: the save names the line.
    typeNew(*s, 1, "");
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(1, 4), "0.00");
    s->Command2_Click();
    EXPECT_TRUE(s->SaveFailed);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains("第 1 行")) << messages_.texts()[0].toStdString();
    // The refused save leaves nothing behind, neither a request row nor a number on the panel.
    EXPECT_EQ(count("签报情况表"), 0);
    EXPECT_EQ(s->Label1[7]->text(), "<保存时自动生成>");
    typeNew(*s, 1, "1");
    s->Command2_Click();
    EXPECT_FALSE(s->SaveFailed);
    EXPECT_EQ(db().scalar("SELECT 计算方式 FROM 签报情况表").toString(), "输入收费标准");
}

TEST_F(ChangeRequestScreenTest, CellsAlteredBehindTheScreenChangeNothingStored)
{
    auto s = open();
    draft(*s, {roomKey(roomId, householdId), roomKey(room2, household2)}, 0, "2");
    // A copy taken before the cells are altered: what the screen itself keeps for each line, and
    // so what the save should store.
    const std::vector<RequestListLine> listed = s->listLines();
    ASSERT_GE(listed.size(), 2u);
    const auto tamper = [&] {
        for (int r = 1; r < s->MSFlexGrid3->rows(); ++r) {
            // The index is the column, so the first two entries are unused. From 2 on they are old
            // amount, new amount, difference, unit price, grade, room and line key, all of them
            // wrong for these lines.
            const QString junk[] = {"", "", "9", "abc", "77.00", "9.9", "Z9", QString::number(room3), "1"};
            for (int c = 2; c < frm日常收费标准调整签报::ListColumns; ++c) s->MSFlexGrid3->setTextMatrix(r, c, junk[c]);
        }
    };
    tamper();
    s->Command2_Click();
    ASSERT_FALSE(s->SaveFailed) << messages_.texts().join('|').toStdString();
    // Lines are stored in list order, so sorting by key lets row i be compared with listed line i.
    const Rows stored = db().query("SELECT S_ID, 单价, 原金额, 新金额, 差额, 分等标准 FROM 日常收费标准调整签报明细 ORDER BY ID");
    ASSERT_EQ(stored.size(), listed.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored[i].toLongLong("S_ID"), listed[i].roomId);
        EXPECT_EQ(Money::fromVariant(stored[i].value("新金额")), listed[i].newAmount);
        EXPECT_EQ(Money::fromVariant(stored[i].value("差额")), listed[i].difference);
        // A line without an old amount is stored with 0.
        EXPECT_EQ(Money::fromVariant(stored[i].value("原金额")), listed[i].oldAmount.value_or(Money()));
        EXPECT_EQ(Decimal::fromVariant(stored[i].value("单价"))->toPlainString(), "2");
        EXPECT_TRUE(stored[i].isNull("分等标准"));
    }

    // A saved line is deleted by its own key, whatever its hidden cell says.
    const qint64 first = *s->listLines()[0].id;
    // The cells are altered again so that the key cell reads 1 when the line is deleted.
    tamper();
    s->MSFlexGrid3->setRow(1);
    // Deleting a saved line asks first.
    messages_.answer(vb::vbYes);
    s->Command12_Click();
    EXPECT_EQ(count("日常收费标准调整签报明细"), int(listed.size()) - 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 日常收费标准调整签报明细 WHERE ID = ?", {first}).toInt(), 0);

    // A unit price that is not a number is refused where it is typed.
    messages_.clear();
    s->Option1[0]->setChecked(true);
    s->Text2->setText("1.2元");
    s->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"单价“1.2元”不是数字，请重新输入！"}));
    // One line was deleted, so the heading and the remaining lines together equal the first count:
    // the refused price added nothing.
    EXPECT_EQ(s->MSFlexGrid3->rows(), int(listed.size()));
}

TEST_F(ChangeRequestScreenTest, TypedAmountsWalkDownAndLinesAreDeletedAndCleared)
{
    auto s = open();
    const qint64 extra1 = addRoom("104", "10"), extra2 = addRoom("105", "10");
    const qint64 h1 = addHousehold(extra1, "甲"), h2 = addHousehold(extra2, "乙");
    s->Command1_Click();
    s->Combo1->setListIndex(s->Combo1->findText("01 物业费"));
    s->Text4->setText("调价");
    s->Text1->setText("物价上涨");
    for (const QString& key : {roomKey(roomId, householdId), roomKey(room2, household2), roomKey(extra1, h1)})
        s->TreeView1->findNode(key)->setChecked(true);
    // The first three households are listed for typing, the fourth by unit price, so one list
    // holds both kinds of line.
    s->Option1[2]->setChecked(true);
    s->Command8_Click();
    s->Check1->setChecked(false);
    // Clears the ticks of the first batch, so that the second listing takes in room 105 alone.
    s->Check1_Click();
    s->TreeView1->findNode(roomKey(extra2, h2))->setChecked(true);
    s->Option1[0]->setChecked(true);
    s->Text2->setText("2");
    s->Command8_Click();
    ASSERT_EQ(s->MSFlexGrid3->rows(), 6);   // 101, 102 ×2 (赵六, 李四), 104 typed; 105 computed

    // Enter walks down the typed lines and stops before the computed one.
    s->MSFlexGrid3->setRow(3);
    s->MSFlexGrid3_Click();
    ASSERT_TRUE(s->Text5->isVisibleTo(s->MSFlexGrid3));
    s->Text5->setText("");
    int enter = 13;
    s->Text5_KeyPress(enter);
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(3, 4), "0.00");
    EXPECT_EQ(s->MSFlexGrid3->row(), 4);
    EXPECT_TRUE(s->Text5->isVisibleTo(s->MSFlexGrid3));
    // Kept to show that refused text leaves the difference as it was.
    const QString before = s->MSFlexGrid3->textMatrix(4, 4);
    messages_.clear();
    // The last character is the letter O, not a zero. The text is refused as a whole, and the
    // editor stays on the row.
    s->Text5->setText("12O");
    enter = 13;
    s->Text5_KeyPress(enter);
    EXPECT_EQ(messages_.texts(), QStringList({"新标准“12O”不是金额，请重新输入！"}));
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(4, 3), "") << "typed junk is not worked out as its leading number";
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(4, 4), before);
    EXPECT_EQ(s->MSFlexGrid3->row(), 4);
    messages_.clear();
    s->Text5->setText("12.5");
    enter = 13;
    s->Text5_KeyPress(enter);
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(4, 3), "12.5");
    // Room 104 has no standard yet, so the difference is the whole new amount.
    EXPECT_EQ(s->MSFlexGrid3->textMatrix(4, 4), "12.50");
    EXPECT_FALSE(s->Text5->isVisibleTo(s->MSFlexGrid3));   // line 5 is computed
    s->MSFlexGrid3->setRow(5);
    s->MSFlexGrid3_Click();
    EXPECT_FALSE(s->Text5->isVisibleTo(s->MSFlexGrid3));

    // Save, then delete the middle line of five (it asks, being saved).
    for (int r = 1; r <= 3; ++r) typeNew(*s, r, "1");
    s->Command2_Click();
    ASSERT_FALSE(s->SaveFailed);
    // The key is read before the deletion, because row 3 will then show another line.
    const QString middle = s->MSFlexGrid3->textMatrix(3, 8);
    s->MSFlexGrid3->setRow(3);
    messages_.answer(vb::vbNo);
    s->Command12_Click();
    EXPECT_EQ(s->MSFlexGrid3->rows(), 6);
    messages_.answer(vb::vbYes);
    s->Command12_Click();
    // The lines below move up and are numbered again without a gap.
    EXPECT_EQ(column(*s->MSFlexGrid3, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 日常收费标准调整签报明细 WHERE ID = ?", {middle.toLongLong()}).toInt(), 0);
    // The lock moves with its line: the computed line for 105 was row 5 and is now row 4.
    EXPECT_EQ(s->amountLocked(4), 1);

    messages_.answer(vb::vbYes);
    s->Command11_Click();
    EXPECT_EQ(messages_.texts().back(), "是否要清空列表，无论是否已经保存过的数据？");
    EXPECT_EQ(s->MSFlexGrid3->rows(), 1);
    EXPECT_FALSE(s->Command11->isEnabled());
    // Clearing removes the stored lines as well as those on the screen.
    EXPECT_EQ(count("日常收费标准调整签报明细"), 0);
}

TEST_F(ChangeRequestScreenTest, OpeningLoadsLinesWithTheCurrentHouseholdAndTheirLocks)
{
    // Added after 王五, so the newest household of 101 is one that has moved out; the opened line
    // must still name 王五.
    addHousehold(roomId, "前户", "迁出");
    const SaveAnswer saved = saveNew({line(roomId, "80", "88", "8", "1.2"), line(room2, "0", "60", "60", "0"),
                                      line(room3, "0", "5", "5")});
    auto s = open();
    view(*s, saved.request->id);
    ASSERT_EQ(s->MSFlexGrid3->rows(), 4);
    EXPECT_EQ(column(*s->MSFlexGrid3, 1), QStringList({"甲路5号101[王五]", "甲路5号102[李四]", "甲路5号103"}));
    // A stored unit price of 0 is shown as "0" and a missing one as empty text.
    EXPECT_EQ(column(*s->MSFlexGrid3, 5), QStringList({"1.2", "0", ""}));
    // The line with a unit price of 1.2 is locked; a price of 0 or none leaves the amount open for
    // typing.
    EXPECT_EQ(s->amountLocked(1), 1);
    EXPECT_EQ(s->amountLocked(2), 0);
    EXPECT_EQ(s->amountLocked(3), 0);
    EXPECT_TRUE(s->Command11->isEnabled());
    EXPECT_EQ(s->Text4->text(), "调价");
    EXPECT_EQ(s->DTPicker1->date(), QDate(2024, 4, 1));
}

TEST_F(ChangeRequestScreenTest, AStalePanelNeverRewritesASubmittedRequest)
{
    // With a flow for category 01, submitting leads into approval instead of approving at once.
    AddFlow(db(), "F1", "01", "2024-01-01", "", {{"D1", "P1", 1}});
    const SaveAnswer saved = saveNew({line(roomId, "80", "88", "8"), line(room2, "0", "60", "60")});
    auto s = open();
    view(*s, saved.request->id);
    ASSERT_TRUE(s->Command2->isEnabled());
    {
        // Submits through a second connection, as another workstation would, while this panel
        // still shows the request as unsubmitted.
        auto other = secondConnection();
        ASSERT_TRUE(SubmitRequest(*other, saved.request->id, "01", QDate(2024, 3, 15)).done);
    }
    s->Text4->setText("改了");
    s->Command2_Click();
    EXPECT_TRUE(s->SaveFailed);
    EXPECT_EQ(messages_.texts(), QStringList({"该签报状态已改变，请重新查看！"}));
    // The refusal also brings the register row and the buttons up to date, so the user sees the
    // state that stopped the save.
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(s->MSFlexGrid1->row(), 7), "审批中");
    EXPECT_EQ(enabled(*s), QStringList({"审批情况"}));
    EXPECT_EQ(db().scalar("SELECT 签报标题 FROM 签报情况表").toString(), "调价");
    // Delete and clear find it submitted too, and write nothing.
    messages_.clear();
    s->MSFlexGrid3->setRow(1);
    // Delete and clear ask their question before they find the changed state, so both need a yes
    // to get that far.
    messages_.answer(vb::vbYes);
    s->Command12_Click();
    messages_.answer(vb::vbYes);
    s->Command11_Click();
    EXPECT_EQ(messages_.texts().count("该签报状态已改变，请重新查看！"), 2);
    EXPECT_EQ(count("日常收费标准调整签报明细"), 2);
    // The lines stay on the screen too: the heading and two rows.
    EXPECT_EQ(s->MSFlexGrid3->rows(), 3);
}

TEST_F(ChangeRequestScreenTest, SubmissionProcessingAndVoidingFromThePanel)
{
    // The names that the approval grid shows for the step of department D1 and post P1.
    exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('D1', '物业部')");
    exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称) VALUES ('P1', '经理')");
    addStandard(householdId, "01", "2023-01-01", "80");
    auto s = open();
    // No flow: approved at once, then processed as saved, not as the panel shows.
    draft(*s, {roomKey(roomId, householdId)}, 0, "1");
    messages_.answer(vb::vbNo);
    s->Command3_Click();
    // A no to the question must come before any saving: the request is still unstored.
    EXPECT_EQ(count("签报情况表"), 0);
    messages_.answer(vb::vbYes);
    s->Command3_Click();
    // The question shows the placeholder because a new request has no number until the yes saves
    // it and then submits it.
    EXPECT_EQ(messages_.texts()[1], "确认要提交 <保存时自动生成> 号日常收费标准调整签报？");
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(s->MSFlexGrid1->row(), 7), "审批通过，未处理");
    EXPECT_EQ(enabled(*s), QStringList({"处理", "作废"}));
    // Altered after approval. Had processing read the panel, the standard would be 999 from
    // 2025-01-01.
    s->MSFlexGrid3->setTextMatrix(1, 3, "999");
    s->DTPicker1->setDate(QDate(2025, 1, 1));
    s->Command4_Click();
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(s->MSFlexGrid1->row(), 7), "审批通过，已处理");
    EXPECT_TRUE(enabled(*s).isEmpty());
    const auto current = db().queryOne("SELECT JE, StDate FROM WYDJ WHERE Histroy = 0");
    EXPECT_EQ(Money::fromVariant(current->value("JE"))->toString(), "88.20");   // 88.25 × 1 at 角, cut
    // The date saved with the request, which for a new one is the fixed day.
    EXPECT_EQ(current->text("StDate"), "2024-03-15");

    // A flow: in approval with its first step shown; voiding is refused there.
    AddFlow(db(), "F1", "01", "2024-01-01", "", {{"D1", "P1", 3}});
    draft(*s, {roomKey(room2, household2)}, 0, "1");
    messages_.answer(vb::vbYes);
    s->Command3_Click();
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(s->MSFlexGrid1->row(), 7), "审批中");
    ASSERT_EQ(s->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, 0), "1");
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, 1), "物业部 经理");
    EXPECT_FALSE(s->Command14->isEnabled());

    // Approved outside, then voided from the panel.
    const QString number = s->Label1[7]->text();
    // Writes the step's decision and then the request's, past the screen, as the outside system
    // does.
    DecideStep(db(), number, 1, "孙八", "2024-03-15", "同意", true);
    DecideRequest(db(), number, "2024-03-15", 1);
    // The register must be read again and the request reopened before the panel knows of the
    // approval and allows voiding.
    s->Command10_Click();
    view(*s, db().scalar("SELECT ID FROM 签报情况表 WHERE 文号字 = ?", {number}).toLongLong());
    EXPECT_EQ(s->MSFlexGrid2->textMatrix(1, 4), "同意");
    messages_.clear();
    messages_.answer(vb::vbYes);
    s->Command5_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"是否要作废编号为 " + number + " 的日常收费标准调整签报？"}));
    EXPECT_EQ(s->MSFlexGrid1->textMatrix(s->MSFlexGrid1->row(), 7), "已作废");
    EXPECT_TRUE(s->Shape1->isVisibleTo(s->Picture3));
    EXPECT_TRUE(enabled(*s).isEmpty());
}

} // namespace
