// The reductions-by-document report and the reduction statistics screen.
#include "HouseholdChangeFixture.h"
#include "ReportRunChecks.h"
#include "platform/FlexGrid.h"

#include "register/reductions/frmrpt减免情况统计.h"
#include "register/reductions/frm签报情况统计.h"
#include "shell/ExcelExportHandOff.h"

// Adds a second, mixed office with one household to the base fixture's data, and four documents
// that differ in kind and in whether they were carried out. screen stays empty until open(), so
// each test writes its reductions first.
class ReductionReportTest : public HouseholdChangeFixture {
protected:
    void SetUp() override
    {
        HouseholdChangeFixture::SetUp();
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('02', '二号管理处', 2, 'D1')");
        building2 = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('02', '乙路1号')", {}, "L_ID");
        const qint64 room = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '201')", {building2}, "S_ID");
        household2 = addHousehold(room, "李雷", "新进户", "2021-01-01");
        exec("INSERT INTO 系统设置表 (名称, 值) VALUES ('减免性质', '困难减免'), ('减免性质', '空置减免'), ('减免性质', NULL)");
        document("D-1", "困难减免", "2024-01-10");
        document("D-2", "空置减免", "2024-01-10");
        document("D-3", QVariant(), "2024-01-10");
        document("D-4", "困难减免", QVariant());   // not carried out
    }
    void document(const QString& number, const QVariant& kind, const QVariant& carriedOut)
    {
        exec("INSERT INTO 签报情况表 (文号字, 签报类型, 类型详细, 签报性质, 数据修改日期) VALUES (?, '减免', '物业费', ?, ?)",
             {number, kind, carriedOut});
    }
    // The old and new amounts are fixed at 100 and 60 whatever the reduction is, so the subtotal
    // of column 10 simply follows the number of rows: three rows give 300.00. The default date
    // lies inside the range set by open().
    void reduction(const QString& document, qint64 householdId, const QVariant& reduced, const QString& date = "2024-02-01")
    {
        exec("INSERT INTO 签报减免信息 (文号, ZH_ID, 项目名称, 减免开始日期, 减免结束日期, OLD应收金额, 应收金额, 减免金额, 减免日期) "
             "VALUES (?, ?, '物业管理费', '2024-01-01', '2024-06-30', 100, 60, ?, ?)",
             {document, householdId, reduced, date});
    }
    void open()
    {
        screen = std::make_unique<frm签报情况统计>();
        screen->DTPicker1->setDate(QDate(2024, 1, 1));
        screen->DTPicker2->setDate(QDate(2024, 12, 31));
    }
    static void tick(ListBox& list, std::initializer_list<int> rows)
    {
        for (const int r : rows) list.item(r)->setCheckState(Qt::Checked);
    }
    // Row 0 is the header and is left out, so index n of the result is grid row n + 1.
    QStringList column(int col) const
    {
        QStringList texts;
        for (int r = 1; r < screen->MSFlexGrid1->rows(); ++r) texts << screen->MSFlexGrid1->textMatrix(r, col);
        return texts;
    }

    std::unique_ptr<frm签报情况统计> screen;
    qint64 building2 = 0, household2 = 0;
};

// Each click stops at the first thing missing, so three clicks give three messages: offices, then
// kinds, then dates.
TEST_F(ReductionReportTest, TheThreeChecksInOrder)
{
    open();
    ASSERT_EQ(screen->List1->ListCount(), 2) << "the mixed office is listed";
    ASSERT_EQ(screen->List2->ListCount(), 3);
    EXPECT_EQ(screen->List2->List(2), "") << "a kind without a value is an empty entry";
    screen->Command1_Click();
    tick(*screen->List1, {0});
    // Including documents without a kind does not replace choosing a kind; the second message
    // still comes.
    screen->Check3->setChecked(true);
    screen->Command1_Click();
    tick(*screen->List2, {0});
    screen->DTPicker1->setDate(QDate(2025, 1, 1));
    screen->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您没有选择管理项目，无法进行统计！", "您没有选择减免性质，无法进行统计！",
                                              "起始日期不能大于结束日期！"}));
    // Equal dates are allowed: the check refuses only a start after the end.
    screen->DTPicker1->setDate(QDate(2024, 12, 31));
    screen->Command1_Click();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1) << "one day and nothing in it";
    EXPECT_EQ(screen->StatusBar1->panelText(7), "统计完成！");
}

// Subtotals add the stored amounts and round only for display: three times 33.3333 is 99.9999,
// shown as 100.00, while adding the shown 33.33 would give 99.99. The grand total is 104.9999,
// shown as 105.00.
TEST_F(ReductionReportTest, NumberingSubtotalsAndTotalsInExactMoney)
{
    reduction("D-1", household, "33.3333");
    reduction("D-2", household, "33.3333");
    reduction("D-1", household, "33.3333");
    // A null reduction keeps its row with an empty cell and adds nothing to the subtotal.
    reduction("D-1", household2, QVariant());
    reduction("D-1", household2, "5");
    reduction("D-4", household, "1000");            // the document is not carried out
    reduction("D-1", household, "1000", "2025-01-01");   // outside the dates
    open();
    // Check1 ticks the whole office list, so no office is ticked by hand. The third kind, the
    // empty entry, stays unticked.
    screen->Check1->setChecked(true);
    screen->Check1_Click();
    tick(*screen->List2, {0, 1});
    screen->Command1_Click();
    // The number is the grid row, and a subtotal uses one up without showing it: after rows 1 to 3
    // the subtotal takes 4, and the second office starts at 5.
    EXPECT_EQ(column(0), QStringList({"1", "2", "3", "", "5", "6", "", ""}));
    EXPECT_EQ(column(1), QStringList({"一号管理处", "一号管理处", "一号管理处", "小计", "二号管理处", "二号管理处", "小计", "合计"}));
    EXPECT_EQ(column(3), QStringList({"D-1", "D-1", "D-2", "", "D-1", "D-1", "", ""}));
    EXPECT_EQ(column(12), QStringList({"33.33", "33.33", "33.33", "100.00", "", "5.00", "5.00", "105.00"}));
    EXPECT_EQ(column(10).at(3), "300.00");
    EXPECT_EQ(screen->MSFlexGrid1->textMatrix(1, 2), "甲路5号101室 王芳");
    EXPECT_TRUE(screen->MSFlexGrid1->cellFontBold(4, 1));
    EXPECT_TRUE(screen->MSFlexGrid1->cellFontBold(8, 1));
    EXPECT_FALSE(screen->MSFlexGrid1->cellFontBold(1, 1));
    EXPECT_EQ(screen->MSFlexGrid1->mergedRange(1, 1).height(), 3) << "column 1 merges equal neighbours";
    // The same total from the database, leaving out what the report must leave out. It is read
    // before the D-3 reduction is added, which would raise it by 7.
    const QString total = db().scalar("SELECT sum(减免金额) FROM 签报减免信息 WHERE 减免日期 <= '2024-12-31' AND 文号 <> 'D-4'").toString();
    EXPECT_EQ(Money::fromVariant(total)->format(2), column(12).last());

    // One office, then the documents without a kind: D-3 joins only with Check3.
    reduction("D-3", household, "7");
    for (const bool withoutKind : {false, true}) {
        // Without the second office a single subtotal remains. D-3 was given to a household of the
        // first office, so only Check3 decides whether it appears.
        screen->List1->item(1)->setCheckState(Qt::Unchecked);
        screen->Check3->setChecked(withoutKind);
        screen->Command1_Click();
        EXPECT_EQ(column(3).contains("D-3"), withoutKind);
        EXPECT_EQ(column(1).count("小计"), 1);
    }
}

// The report reads in a run of its own, which ends cleanly when it fails or is cancelled.
TEST_F(ReductionReportTest, AFailedOrCancelledRunLeavesTheHeaderAlone)
{
    // A completed run would list this reduction, so a grid with only its header shows that the
    // unfinished run added nothing.
    reduction("D-1", household, "10");
    open();
    screen->Check1->setChecked(true);
    screen->Check1_Click();
    tick(*screen->List2, {0});
    ExpectUnfinishedRunsLeaveTheHeaderAlone({messages_, *screen->Command1, [&] { screen->Command1->click(); },
                                             [&] { return screen->MSFlexGrid1->rows(); },
                                             [&] { return screen->StatusBar1->panelText(7); }});
}

TEST_F(ReductionReportTest, ExportTitles)
{
    std::vector<ExcelExportRequest> requests;
    ShowExcelExport = [&](const ExcelExportRequest& r) { requests.push_back(r); };
    open();
    // Month and day are padded to two digits in the title. No report is run first: the title takes
    // its dates from the two pickers.
    screen->DTPicker1->setDate(QDate(2024, 3, 5));
    screen->Command2_Click();
    // The hook is global and its lambda refers to the local requests, so it is cleared before an
    // ASSERT can leave the test early.
    ShowExcelExport = nullptr;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].sheetName, "签报情况统计");
    EXPECT_EQ(requests[0].mainTitle, "签报情况统计");
    EXPECT_EQ(requests[0].secondTitle, "减免日期：2024年03月05日至2024年12月31日");
    EXPECT_TRUE(requests[0].modal);
    EXPECT_EQ(requests[0].sourceGrid, screen->MSFlexGrid1);
}

TEST_F(ReductionReportTest, ReductionStatisticsScreenTreeAndSelectAll)
{
    // Codes sort by number, 2 before 10, which text order would reverse. The item without a
    // category adds no top node, so two remain.
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('10', '水费', '日常收费'), ('2', '物业费', '日常收费'), "
         "('3', '停车费', '临时收费'), ('4', '旧项目', NULL)");
    exec("UPDATE SETUPSFXM SET 终止日期 = '2020-01-01' WHERE DH = '10'");
    frmrpt减免情况统计 s;
    EXPECT_EQ(s.Combo1->ListCount(), 2);
    EXPECT_EQ(s.Combo1->ListIndex(), -1);
    ASSERT_EQ(s.TreeView1->topLevelItemCount(), 2);
    // Keys are L and the category for a top node, X and the code for an item.
    TreeNode* daily = s.TreeView1->findNode("L日常收费");
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->children(), 2);
    EXPECT_EQ(daily->childNode(0)->key(), "X2");
    EXPECT_EQ(daily->childNode(1)->text(), "水费") << "a retired item is listed";
    EXPECT_NE(s.TreeView1->findNode("X3"), nullptr);
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s.MSFlexGrid1->colWidth(5), 0);

    // Select-all must reach categories and items alike, and clearing it must untick them again.
    s.Check2->setChecked(true);
    s.Check2_Click();
    for (TreeNode* n : s.TreeView1->nodes()) EXPECT_TRUE(n->checked()) << n->key().toStdString();
    s.Check2->setChecked(false);
    s.Check2_Click();
    for (TreeNode* n : s.TreeView1->nodes()) EXPECT_FALSE(n->checked());
    s.Command1->click();
    s.Command2->click();
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
}
