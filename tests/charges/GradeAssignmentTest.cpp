/*
 * Checks how a room's marker is worked out, and how the screen for assigning graded standards
 * shows and writes grades. A screen test puts its rows into the tables, calls open(), which picks
 * the charge item and then the estate, and goes on to click tree nodes and buttons. Results are
 * read back from the tree nodes, the message list and the two tables WYDJ (household rows) and
 * WYZJ_TZ (room rows). Grades A1 and A2 and the room without a household come from SetUp, so the
 * expected figures in the tests rest on the amounts given there.
 */
#include "ChargesFixture.h"
#include "platform/FlexGrid.h"

#include "charges/GradeAssignmentData.h"
#include "charges/GradedStandardData.h"
#include "charges/frm业户分等收费标准设置.h"
#include "platform/Clock.h"

#include <utility>

TEST(GradeMarkerRules, MarkerComparesTheRateWithTheAmountPerSquareMetre)
{
    // The amount is divided by the area and rounded to two decimals before it is compared: 150.4 /
    // 100 = 1.504 becomes 1.50 and matches a rate of 1.5, and 110.31 / 88.25 = 1.24997 becomes
    // 1.25. A missing amount counts as 0.00. Without a usable area no rate is shown, and [未分等]
    // appears when the grade is missing as well; an area without a grade gives no text.
    const struct {
        const char* area;     // empty: no area
        const char* rate;     // empty: no grade
        const char* amount;   // empty: no JE
        const char* text;
        bool red;
    } cases[] = {{"100", "1.2", "150", "   【1.20 / 1.50】", true},
                 {"100", "1.5", "150.4", "   【1.50 / 1.50】", false},
                 {"100", "1.2", "", "   【1.20 / 0.00】", true},
                 {"88.25", "1.25", "110.31", "   【1.25 / 1.25】", false},
                 {"100", "", "150", "", false},
                 {"0", "1.2", "150", "", false},
                 {"0", "", "150", "[未分等]", false},
                 {"", "", "", "[未分等]", false}};
    // An empty C string starts with its terminator, so *text is false and the case passes no value
    // instead of a parse result.
    auto decimal = [](const char* text) { return *text ? Decimal::parse(QString(text)) : std::nullopt; };
    for (const auto& c : cases) {
        const GradeMarker m = GradeMarkerOf(decimal(c.area), decimal(c.rate),
                                            *c.amount ? Money::parse(QString(c.amount)) : std::nullopt);
        EXPECT_EQ(m.text, c.text) << c.area << " " << c.rate << " " << c.amount;
        EXPECT_EQ(m.red, c.red) << c.area << " " << c.rate << " " << c.amount;
    }
}

// Sets up one estate with two grades, one foreign grade and a second room, and holds the helpers
// that drive the screen and read the grades back.
class GradeAssignmentScreenTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        // The base part has to run first, because the statements below use the roomId it provides.
        // An area of 100 keeps the marker easy to work out: an amount of 150 is 1.50 per square
        // metre.
        ChargesFixture::SetUp();
        exec("UPDATE 室表 SET 建筑面积 = 100 WHERE S_ID = ?", {roomId});
        // A2's own amount of 1.5 deliberately differs from its breakdown line of 10.5 below, while
        // A1's 1.2 equals 0.7 + 0.5. Where a test expects 10.50 for A2, the figure can only have
        // come from the breakdown.
        for (const char* grade : {"A1", "A2"})
            exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 金额) VALUES ('07', ?, '等级', '01', ?)",
                 {grade, QString(grade) == "A1" ? "1.2" : "1.5"});
        // A grade of another estate, there so that a test can see it left out of the grade list.
        exec("INSERT INTO 分等收费标准 (管理处, 代号, 名称, 对应项目编号, 金额) VALUES ('09', 'X9', '外区', '01', 2)");
        addLine("A1", "0.7");
        addLine("A1", "0.5");
        addLine("A2", "10.5");
        emptyRoom = addRoom("102", "50");
    }
    void addLine(const QString& grade, const QString& amount)
    {
        exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 对应科目, 对应科目编号, 金额, 比例, 执行年月) "
             "VALUES (?, '101', '保洁费', '保洁服务收入', '510101', ?, 50, 202401)",
             {grade, amount});
    }
    std::unique_ptr<frm业户分等收费标准设置> open()
    {
        auto s = std::make_unique<frm业户分等收费标准设置>();
        // The item comes before the estate, because choosing an estate with no item selected is
        // refused with a message and leaves the trees empty.
        s->Combo2->setListIndex(s->Combo2->findText("01 物业费"));
        s->Combo1->setListIndex(s->Combo1->findText("07 七号管理处"));
        return s;
    }
    TreeNode* room(frm业户分等收费标准设置& s, qint64 roomId, std::optional<qint64> household)
    {
        // The key is built from both ids, so the caller must pass the household exactly as the
        // tree has it: nullopt for a room without one. Otherwise the lookup misses the node.
        return s.TreeView1->findNode(frm业户分等收费标准设置::roomKey(roomId, household));
    }
    void choose(frm业户分等收费标准设置& s, const QString& grade)
    {
        // Both grades of estate 07 are named 等级, so the code alone is enough to form the entry's
        // text.
        s.Combo3->setListIndex(s.Combo3->findText(grade + " 等级"));
    }
    QStringList grades(const QString& table, const QString& where, const QVariantList& params)
    {
        QStringList out;
        // Sorting makes the result independent of the order in which rows were entered, and a
        // missing grade is written as "-" so that it still counts as a row.
        for (const Row& r : db().query("SELECT 分等标准 FROM " + table + " WHERE " + where + " ORDER BY 1", params))
            out << (r.isNull("分等标准") ? "-" : r.text("分等标准"));
        return out;
    }
    qint64 emptyRoom = 0;
};

TEST_F(GradeAssignmentScreenTest, TreesListEveryRoomOnceWithItsMarker)
{
    addStandard(householdId, "01", "2024-01-01", "150");
    // The update runs before the second insert, so the row starting in 2023 has no grade. Had the
    // tree taken that row, the marker could not read 1.20 / 1.50.
    exec("UPDATE WYDJ SET 分等标准 = 'A1'");
    addStandard(householdId, "01", "2023-02-01", "20");   // a second current row, of an earlier start
    auto s = open();
    // One building and two rooms. The second current row of the household must not produce a
    // fourth node.
    ASSERT_EQ(s->TreeView1->nodeCount(), 3);
    EXPECT_EQ(s->TreeView2->nodeCount(), 3);
    TreeNode* graded = room(*s, roomId, householdId);
    ASSERT_TRUE(graded);
    EXPECT_EQ(graded->text(), "101 王五   【1.20 / 1.50】");
    EXPECT_EQ(graded->foreColor(), vbRgb(255, 0, 0));
    EXPECT_EQ(s->TreeView2->findNode(graded->key())->text(), "101 王五");
    // The second tree serves for ticking rooms, so it carries neither the marker nor its colour.
    EXPECT_NE(s->TreeView2->findNode(graded->key())->foreColor(), vbRgb(255, 0, 0));
    TreeNode* empty = room(*s, emptyRoom, std::nullopt);
    ASSERT_TRUE(empty);
    // Z takes the place of the household id in the key.
    EXPECT_TRUE(empty->key().endsWith(" Z"));
    EXPECT_EQ(empty->text(), "102 ");   // an area and no grade: no marker
    EXPECT_EQ(s->TreeView1->findNode("$" + QString::number(buildingId))->text(), "甲路5号");
}

TEST_F(GradeAssignmentScreenTest, AnEstateBeforeAnItemIsRefused)
{
    // Built directly instead of through open(), which would already have chosen an item.
    frm业户分等收费标准设置 s;
    s.Combo1->setListIndex(0);
    EXPECT_EQ(messages_.texts(), QStringList({"请选择收费项目"}));
    EXPECT_EQ(s.TreeView1->nodeCount(), 0);
    EXPECT_EQ(s.Combo3->ListCount(), 0);
}

TEST_F(GradeAssignmentScreenTest, ARoomWithoutHouseholdShowsAndTakesOnlyItsRoomGrade)
{
    addRoomStandard(emptyRoom, "01", "60");
    addRoomStandard(emptyRoom, "01", "50", 1);
    // A row whose Histroy is NULL is neither 0 nor 1 to a comparison in SQL. The update below
    // therefore passes it by, yet setting a grade must still reach it.
    exec("INSERT INTO WYZJ_TZ (S_ID, TZ_LX, TZ_JE, Histroy) VALUES (?, '01', 1, NULL)", {emptyRoom});
    exec("UPDATE WYZJ_TZ SET 分等标准 = 'A2' WHERE Histroy = 0");
    auto s = open();
    ASSERT_EQ(s->Combo3->ListCount(), 2);   // the other estate's grade is not offered
    s->TreeView1->clickNode(room(*s, emptyRoom, std::nullopt));
    EXPECT_EQ(s->Combo3->Text(), "A2 等级");
    EXPECT_EQ(s->Label1[4]->text(), "10.50元/每平方 ");
    EXPECT_TRUE(s->Command5->isEnabled());
    EXPECT_TRUE(s->Command1->isEnabled());

    choose(*s, "A1");
    EXPECT_EQ(s->Label1[4]->text(), "1.20元/每平方 ");
    s->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    // Three rows carry A1: the current one, the older one and the one with NULL. A condition on
    // Histroy in the write would leave at least one behind.
    EXPECT_EQ(grades("WYZJ_TZ", "S_ID = ?", {emptyRoom}), QStringList({"A1", "A1", "A1"}));
    EXPECT_EQ(room(*s, emptyRoom, std::nullopt)->text(), "102 ");
    // Grading a room without a household must not create a household row.
    EXPECT_EQ(count("WYDJ"), 0);
}

TEST_F(GradeAssignmentScreenTest, AClickCopiesTheRoomsGradeIntoTheHouseholdsRows)
{
    addRoomStandard(roomId, "01", "150");
    exec("UPDATE WYZJ_TZ SET 分等标准 = 'A1'");
    addStandard(householdId, "01", "2023-01-01", "140", 1);
    addStandard(householdId, "01", "2024-01-01", "150");
    addStandard(householdId, "02", "2024-01-01", "9");
    auto s = open();
    // Selecting a node already writes to the database: the room's A1 goes into the household's
    // rows of the chosen item, the older row included. The row of item 02 stays without a grade.
    s->TreeView1->clickNode(room(*s, roomId, householdId));
    EXPECT_EQ(s->Combo3->Text(), "A1 等级");
    EXPECT_EQ(grades("WYDJ", "DH = '01'", {}), QStringList({"A1", "A1"}));
    EXPECT_EQ(grades("WYDJ", "DH = '02'", {}), QStringList({"-"}));
}

TEST_F(GradeAssignmentScreenTest, SetAndRemoveWriteEveryRowAndKeepTheMarkerInStep)
{
    addRoomStandard(roomId, "01", "150");
    addRoomStandard(roomId, "01", "140", 1);
    addStandard(householdId, "01", "2023-01-01", "140", 1);
    addStandard(householdId, "01", "2024-01-01", "150");
    auto s = open();
    // This pointer is used until the end of the test, so the screen has to update the node in
    // place. Rebuilding the tree on a write would leave it dangling.
    TreeNode* node = room(*s, roomId, householdId);
    EXPECT_EQ(node->text(), "101 王五");
    s->TreeView1->clickNode(node);
    EXPECT_EQ(s->Combo3->ListIndex(), -1);

    // No grade is chosen yet, so the click has to stop at the message and write nothing.
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"未设置分等标准项目，请先设置分等标准项目"}));
    messages_.clear();
    EXPECT_EQ(grades("WYDJ", "1 = 1", {}), QStringList({"-", "-"}));

    choose(*s, "A1");
    s->Command1_Click();
    EXPECT_EQ(node->text(), "101 王五   【1.20 / 1.50】");
    EXPECT_EQ(node->foreColor(), vbRgb(255, 0, 0));
    EXPECT_EQ(grades("WYDJ", "1 = 1", {}), QStringList({"A1", "A1"}));
    EXPECT_EQ(grades("WYZJ_TZ", "1 = 1", {}), QStringList({"A1", "A1"}));
    EXPECT_TRUE(s->Command5->isEnabled());
    EXPECT_TRUE(s->Command3->isEnabled());

    choose(*s, "A2");
    s->Command1_Click();
    // 10.50 is the breakdown sum of A2, and 1.50 is still 150 / 100, since a change of grade
    // leaves the amount alone.
    EXPECT_EQ(node->text(), "101 王五   【10.50 / 1.50】");
    // The first three characters are compared so that the number of decimals in the stored amount
    // does not matter.
    EXPECT_EQ(db().scalar("SELECT JE FROM WYDJ WHERE Histroy = 0").toString().left(3), "150") << "no amount changes";

    // Removing clears the grade in both tables and in the list. With no grade left to remove, its
    // own button goes off while the setting button stays on.
    s->Command5_Click();
    EXPECT_EQ(node->text(), "101 王五");
    EXPECT_EQ(grades("WYDJ", "1 = 1", {}), QStringList({"-", "-"}));
    EXPECT_EQ(grades("WYZJ_TZ", "1 = 1", {}), QStringList({"-", "-"}));
    EXPECT_EQ(s->Combo3->ListIndex(), -1);
    EXPECT_FALSE(s->Command5->isEnabled());
    EXPECT_TRUE(s->Command1->isEnabled());
}

TEST_F(GradeAssignmentScreenTest, AFailureInTheRoomRowsLeavesTheHouseholdRowsAsTheyWere)
{
    addRoomStandard(roomId, "01", "150");
    addRoomStandard(roomId, "01", "160");
    addStandard(householdId, "01", "2024-01-01", "150");
    refuseDuplicates("WYZJ_TZ", "S_ID, 分等标准");   // two room rows cannot take one grade
    auto s = open();
    s->TreeView1->clickNode(room(*s, roomId, householdId));
    choose(*s, "A1");
    s->Command1_Click();
    EXPECT_EQ(messages_.shown().size(), 1u);
    // The household row would accept A1 by itself. That it is still empty shows that both tables
    // are written together or not at all.
    EXPECT_EQ(grades("WYDJ", "1 = 1", {}), QStringList({"-"}));
    EXPECT_EQ(grades("WYZJ_TZ", "1 = 1", {}), QStringList({"-", "-"}));
}

TEST_F(GradeAssignmentScreenTest, ApplyingWritesEveryTickedRoomAndStartsAfresh)
{
    // An area of 0 gives this room the marker [未分等], which makes it visible later that a grade on
    // the room row alone does not change the tree.
    const qint64 other = addRoom("103", "0");
    addStandard(householdId, "01", "2024-01-01", "150");
    addRoomStandard(roomId, "01", "150");
    addRoomStandard(emptyRoom, "01", "60");
    addRoomStandard(other, "01", "70");
    auto s = open();
    TreeNode* building = s->TreeView2->findNode("$" + QString::number(buildingId));
    building->setChecked(true);
    s->TreeView2_NodeCheck(building);
    for (int i = 0; i < building->children(); ++i) EXPECT_TRUE(building->childNode(i)->checked());
    // Unticking the building has to clear its rooms again. If emptyRoom stayed ticked, it would be
    // graded below and the check for "-" would fail.
    building->setChecked(false);
    s->TreeView2_NodeCheck(building);
    TreeNode* picked = s->TreeView2->findNode(frm业户分等收费标准设置::roomKey(roomId, householdId));
    picked->setChecked(true);
    s->TreeView2_NodeCheck(picked);
    // One ticked room out of three must not tick the building.
    EXPECT_FALSE(building->checked());
    s->TreeView2->findNode(frm业户分等收费标准设置::roomKey(other, std::nullopt))->setChecked(true);

    s->TreeView1->clickNode(s->TreeView1->findNode("$" + QString::number(buildingId)));
    choose(*s, "A1");
    EXPECT_FALSE(s->Command1->isEnabled()) << "a building is selected";
    EXPECT_TRUE(s->Command3->isEnabled());
    // This step opens the second tree for ticking, and Command4 then writes the grade to the
    // ticked rooms. It also works from a selected building, where setting a single room is
    // disabled.
    s->Command3_Click();
    EXPECT_TRUE(s->TreeView2->isEnabled());
    s->Command4_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(grades("WYDJ", "1 = 1", {}), QStringList({"A1"}));
    EXPECT_EQ(grades("WYZJ_TZ", "S_ID = ?", {roomId}), QStringList({"A1"}));
    EXPECT_EQ(grades("WYZJ_TZ", "S_ID = ?", {other}), QStringList({"A1"}));
    EXPECT_EQ(grades("WYZJ_TZ", "S_ID = ?", {emptyRoom}), QStringList({"-"}));

    EXPECT_EQ(s->Combo3->ListIndex(), -1);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    for (TreeNode* n : s->TreeView2->nodes()) EXPECT_FALSE(n->checked());
    for (QWidget* w : std::initializer_list<QWidget*>{s->Command1, s->Command3, s->Command4, s->TreeView2})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The first tree must show the new grade without the screen being opened again: 1.20 against
    // 150 / 100.
    EXPECT_EQ(room(*s, roomId, householdId)->text(), "101 王五   【1.20 / 1.50】");
    // The room row now holds A1, but the marker follows the household's grade, and there is no
    // household here.
    EXPECT_EQ(room(*s, other, std::nullopt)->text(), "103 [未分等]") << "the room has no household to grade";

    s->Check1->setChecked(true);
    s->Check1_Click();
    for (TreeNode* n : s->TreeView2->nodes()) EXPECT_TRUE(n->checked());
}

TEST_F(GradeAssignmentScreenTest, BothScreensShowTheBreakdownInForceForTheMonth)
{
    // A1's 202401 rate (0.70 + 0.50) gives way to a 202501 rate whose third line is cancelled in 202503.
    exec("INSERT INTO 分等收费标准记录 (代号, 开始年月, 金额) VALUES ('A1', 202501, 1.25)");
    // The cancel month is a QVariant so that one statement serves both kinds of line: an empty one
    // is stored as NULL and means not cancelled.
    for (const auto& [amount, cancel] : {std::pair{"0.75", QVariant()}, std::pair{"0.50", QVariant()},
                                         std::pair{"1.00", QVariant(202503)}})
        exec("INSERT INTO 分等收费标准明细 (分等代号, 项目编号, 项目名称, 金额, 比例, 执行年月, 取消年月) "
             "VALUES ('A1', '102', '绿化费', ?, 0, 202501, ?)",
             {amount, cancel});
    // Before 202401 nothing applies. The first set, 0.70 + 0.50, holds through 202412 until the
    // new rate's month. In 202502 the second set gives 0.75 + 0.50 + 1.00 = 2.25, and in 202503
    // the cancelled line is already out in its own cancel month, leaving 1.25.
    const struct {
        int month;
        const char* total;
    } cases[] = {{202312, "0.0000"}, {202401, "1.2000"}, {202412, "1.2000"}, {202502, "2.2500"}, {202503, "1.2500"}};
    for (const auto& c : cases) {
        Money total;
        for (const BreakdownRow& b : BreakdownInForce(db(), "A1", c.month)) total += b.amount;
        EXPECT_EQ(total.format(4), c.total) << c.month;
    }

    // The clock has to be fixed before the screen opens, since the screen takes its month from it.
    // June 2025 gives 1.25 from two lines, which with the header makes three grid rows.
    const FixedClock clock(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
    auto s = open();
    choose(*s, "A1");
    EXPECT_EQ(s->Label1[4]->text(), "1.25元/每平方 ");
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
}

TEST_F(GradeAssignmentScreenTest, OfTwoCurrentRowsOfOneStartTheLaterEntryHolds)
{
    addStandard(householdId, "01", "2024-01-01", "150");
    addStandard(householdId, "01", "2024-01-01", "120");
    // The row entered first gets A2 and the later one A1, so grade and amount both reveal which
    // row was taken. Picking the earlier one would show 10.50 / 1.50 instead of 1.20 / 1.20.
    exec("UPDATE WYDJ SET 分等标准 = CASE WHEN JE = 150 THEN 'A2' ELSE 'A1' END");
    const auto current = CurrentGradedRowOf(db(), householdId, "01");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->gradeCode, "A1");
    EXPECT_EQ(current->amount, Money::fromInteger(120));

    auto s = open();
    TreeNode* node = room(*s, roomId, householdId);
    EXPECT_EQ(node->text(), "101 王五   【1.20 / 1.20】");
    s->TreeView1->clickNode(node);
    EXPECT_EQ(s->Combo3->Text(), "A1 等级");
}
