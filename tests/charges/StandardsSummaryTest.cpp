/*
 * Checks the charge-standards summary screen against a small database: which estates and items it
 * offers, how ticks spread, what the grid adds up and what the export is given. SetUp stores the
 * shared rows before a test makes its own screen, so the lists are filled from them. A test then
 * selects an estate in List1, ticks items in TreeView1 and runs Command1_Click, in that order,
 * because the run needs both choices. Results are read from the grid, the status bar, the recorded
 * messages and a replaced export hook.
 */
#include "ChargesFixture.h"
#include "ReportRunChecks.h"
#include "platform/FlexGrid.h"

#include "charges/frm收费标准汇总.h"
#include "platform/Clock.h"
#include "shell/ExcelExportHandOff.h"

class StandardsSummaryTest : public ChargesFixture {
protected:
    void SetUp() override
    {
        ChargesFixture::SetUp();
        // The value of 商用物业 decides whether an estate is offered: 10 with 2 appears in List1,
        // while 11 with 1 below must stay out.
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '商住区', 2, 'D1')");
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('11', '商业区', 1, 'D1')");
        exec("INSERT INTO FWXZK (FWXZ_DH, FWXZ_XZ) VALUES ('01', '住宅')");
        exec("UPDATE 室表 SET 房屋性质 = '01'");
        exec("UPDATE 业主表 SET 移动电话 = '13900000001', 进户日期 = '2020-01-01', 开始收费日期 = '2020-02-01'");
        // A quote and brackets in a name, and a second item of the same name as 01.
        exec("UPDATE SETUPSFXM SET XM = '停车''费[1]' WHERE DH = '02'");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('03', '物业费', '日常收费')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('04', '已停用', '日常收费', '2020-01-01')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('10', '押金', '其他收费')");
        addRoom("102", "50.5");
        // Only rows whose Histroy marks them as current count: 1000 + 234.5 gives 1234.50 for item
        // 01, and the 800 and 999 rows below must not change that.
        addStandard(householdId, "01", "2024-01-01", "1000");
        addStandard(householdId, "01", "2024-01-01", "234.5");   // two current rows of one item
        addStandard(householdId, "01", "2023-01-01", "800", 1);
        addStandard(householdId, "01", "2023-01-01", "999", QVariant());   // an empty Histroy is not counted
        addStandard(householdId, "02", "2024-01-01", "30");
        addStandard(householdId, "03", "2024-01-01", "7.25");
    }
    // Ticks a node the way a user does. setChecked alone does not spread the tick to the items
    // below a category, so the handler has to be called after it, with the new state already set.
    void tick(frm收费标准汇总& s, const QString& key)
    {
        TreeNode* node = s.TreeView1->findNode(key);
        node->setChecked(true);
        s.TreeView1_NodeCheck(node);
    }
    static QStringList rowTexts(const FlexGrid& g, int row)
    {
        QStringList out;
        for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(row, c);
        return out;
    }
};

TEST_F(StandardsSummaryTest, EstatesAndItemsListedAndTicked)
{
    frm收费标准汇总 s;
    QStringList estates;
    for (int i = 0; i < s.List1->ListCount(); ++i) estates << s.List1->List(i);
    EXPECT_EQ(estates, QStringList({"07 七号管理处", "10 商住区"}));
    QStringList nodes;
    for (TreeNode* n : s.TreeView1->nodes()) nodes << n->key() + "=" + n->text();
    EXPECT_EQ(nodes, QStringList({"L其他收费=其他收费", "X10=押金", "L日常收费=日常收费", "X01=物业费",
                                  "X02=停车'费[1]", "X03=物业费"}));
    EXPECT_EQ(s.StatusBar1->panelText(2), "张敏");

    tick(s, "L日常收费");
    for (const char* key : {"X01", "X02", "X03"}) EXPECT_TRUE(s.TreeView1->findNode(key)->checked()) << key;
    EXPECT_FALSE(s.TreeView1->findNode("X10")->checked());
    s.TreeView1->findNode("L日常收费")->setChecked(false);
    s.TreeView1_NodeCheck(s.TreeView1->findNode("L日常收费"));
    EXPECT_FALSE(s.TreeView1->findNode("X02")->checked());
    s.Check2->setChecked(true);
    s.Check2_Click();
    for (TreeNode* n : s.TreeView1->nodes()) EXPECT_TRUE(n->checked()) << n->key().toStdString();
    s.Check1->setChecked(true);
    s.Check1_Click();
    EXPECT_EQ(s.List1->selectedItems().size(), 2);
}

TEST_F(StandardsSummaryTest, MissingChoicesLeaveTheGridAsItWas)
{
    frm收费标准汇总 s;
    const QStringList header = rowTexts(*s.MSFlexGrid1, 0);
    s.Command1_Click();
    // The estate is chosen between the two runs, so the first run stops at the missing estate and
    // the second gets past it to the missing item.
    s.List1->item(0)->setSelected(true);
    s.TreeView1->findNode("L日常收费")->setChecked(true);   // a category alone chooses no item
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(),
              QStringList({"您没有选择管理项目，无法进行统计！", "您没有选择收费项目，无法进行统计！"}));
    EXPECT_EQ(rowTexts(*s.MSFlexGrid1, 0), header);
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
}

TEST_F(StandardsSummaryTest, SumsCurrentRowsPerRoomAndItemWithATotalsRow)
{
    frm收费标准汇总 s;
    s.List1->item(0)->setSelected(true);
    tick(s, "L日常收费");
    s.Command1_Click();
    ASSERT_TRUE(messages_.shown().empty()) << messages_.texts().join("|").toStdString();
    const FlexGrid& g = *s.MSFlexGrid1;
    // Header, rooms 101 and 102, and the totals row make four.
    ASSERT_EQ(g.rows(), 4);
    QStringList header;   // the format string's blanks stay in the header texts
    for (const QString& h : rowTexts(g, 0)) header << h.trimmed();
    EXPECT_EQ(header, QStringList({"序", "管理处", "地址", "姓名", "业主电话", "建筑面积", "房屋性质", "进户日期",
                                           "开始收费日期", "物业费", "停车'费[1]", "物业费", "标准小计"}));
    EXPECT_EQ(rowTexts(g, 1), QStringList({"1", "七号管理处", "甲路5号101", "王五", "13900000001", "88.25", "住宅",
                                           "2020-01-01", "2020-02-01", "1234.50", "30.00", "7.25", "1271.75"}));
    // Room 102 has no household, so its name, dates and item cells stay blank, yet it is listed
    // with a subtotal of 0.00 and its area still counts in the total.
    EXPECT_EQ(rowTexts(g, 2), QStringList({"2", "七号管理处", "甲路5号102", "", "", "50.5", "", "", "", "", "", "",
                                           "0.00"}));
    // Totals run down the columns: 88.25 + 50.5 = 138.75 for the area, and across the items
    // 1234.50 + 30.00 + 7.25 = 1271.75. The thousands separator appears in this row but not in the
    // room rows.
    EXPECT_EQ(rowTexts(g, 3), QStringList({"", "标准合计", "", "", "", "138.75", "", "", "", "1,234.50", "30.00",
                                           "7.25", "1,271.75"}));
    EXPECT_TRUE(g.cellFontBold(3, 1));
    EXPECT_EQ(g.cellBackColor(1, 12), vbRgb(192, 255, 255));
    EXPECT_EQ(g.cellBackColor(3, 4), vbRgb(192, 255, 255));
    EXPECT_EQ(g.fixedCols(), 4);
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成！");
}

TEST_F(StandardsSummaryTest, EstatesWithoutRoomsGiveTheHeaderAlone)
{
    frm收费标准汇总 s;
    s.List1->item(1)->setSelected(true);
    tick(s, "L其他收费");
    s.Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(0, frm收费标准汇总::kFirstItemColumn), "押金");
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成！");
}

// The summary reads in a run of its own, which ends cleanly when it fails or is cancelled.
TEST_F(StandardsSummaryTest, AFailedOrCancelledRunLeavesTheHeaderAlone)
{
    frm收费标准汇总 s;
    s.List1->item(0)->setSelected(true);
    tick(s, "L日常收费");
    ExpectUnfinishedRunsLeaveTheHeaderAlone({messages_, *s.Command1, [&] { s.Command1->click(); },
                                             [&] { return s.MSFlexGrid1->rows(); },
                                             [&] { return s.StatusBar1->panelText(7); }});
}

TEST_F(StandardsSummaryTest, TheExportGetsTheGridTitleAndTheDayOfTheExport)
{
    std::vector<ExcelExportRequest> seen;
    const auto previous = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { seen.push_back(r); };
    frm收费标准汇总 s;
    s.List1->item(0)->setSelected(true);
    tick(s, "X02");
    {
        // The summary runs on 4 March and the export on the 5th, so the title below shows that the
        // date is taken at export. The inner scope ends the first clock before the second is set.
        FixedClock day(QDateTime(QDate(2026, 3, 4), QTime(23, 0)));
        s.Command1_Click();
    }
    FixedClock day(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    s.Command2_Click();
    // Put back before the first ASSERT, which leaves the test at once on failure and would let
    // later tests call a lambda whose captured vector is gone.
    ShowExcelExport = previous;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mainTitle, "住户台账");
    EXPECT_EQ(seen[0].sheetName, "住户台账");
    EXPECT_EQ(seen[0].secondTitle, "统计日期：2026年03月05日");
    EXPECT_EQ(seen[0].sourceGrid, s.MSFlexGrid1);
    // Nine leading columns, the one ticked item and the subtotal make 11, with the item at index
    // 9.
    ASSERT_EQ(seen[0].columns.size(), 11u);
    EXPECT_EQ(seen[0].columns[9].heading, "停车'费[1]");
    EXPECT_TRUE(seen[0].columns[9].chosen);
}
