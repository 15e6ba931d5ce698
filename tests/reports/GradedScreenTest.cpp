// The graded report screen: its lists by the user's scope, the house-nature panel, the run's
// refusals and outcomes in the grid, a cancelled run, and the Excel panel.
#include "GradedFixture.h"
#include "WholeTexts.h"
#include "platform/FlexGrid.h"

#include "platform/Clock.h"
#include "platform/Program.h"
#include "reports/graded/frm分等综合月报表.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QFileInfo>

#include <QTemporaryDir>

// Drives the form through its public controls and click handlers without showing it. A form takes
// its lists from the current user when it is opened, so a test sets the user first and calls
// open() afterwards. Message texts gather in messages_ across clicks until they are cleared, which
// lets a test compare a whole sequence of refusals.
class GradedScreenTest : public GradedFixture {
protected:
    // The base has to run first, because the updates change estates and items that it inserts.
    void SetUp() override
    {
        GradedFixture::SetUp();
        exec("UPDATE SETUPSFXM SET 收费类别 = '日常收费' WHERE DH = '01'");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('05', '绿化费', '日常收费')");
        // An item whose end date has passed; it shows that such items stay in the list, with the
        // date appended.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('06', '旧费', '日常收费', '2024-01-31')");
        exec("UPDATE 设置管理处 SET 对应部门代号 = 'D1'");
        currentUser().gProjectAuditRight = true;
    }
    // The connection string is set before a test can start a run, so that the run reaches the test
    // database.
    std::unique_ptr<frm分等综合月报表> open()
    {
        auto s = std::make_unique<frm分等综合月报表>();
        s->setRunConnection(connectionString());
        return s;
    }
    static QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
        return out;
    }
    // A01, item 01, both natures, June 2024.
    static void ready(frm分等综合月报表& s, const QString& item = "01 物业费")
    {
        s.Combo1->setListIndex(0);
        s.Combo2->setListIndex(s.Combo2->findText(item));
        s.Check7->setChecked(true);
        // The click handler is called directly; it carries the state of the box over to all
        // entries of List2.
        s.Check7_Click();
        s.Text1->setText("202406");
    }
    // Both column bounds are inclusive, so the defaults return four texts.
    static QStringList row(const FlexGrid& g, int r, int from = 0, int to = 3)
    {
        QStringList out;
        for (int c = from; c <= to; ++c) out << g.textMatrix(r, c);
        return out;
    }
};

TEST_F(GradedScreenTest, LoadFillsListsByScopeAndLaysOutTheHeader)
{
    currentUser().gUserId = "1001";
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', 'A01'), ('1001', 'B''02')");
    // With the right: every residential estate and no grants.
    EXPECT_EQ(entries(*open()->Combo1), QStringList({"A01 阳光花园"}));
    currentUser().gProjectAuditRight = false;
    currentUser().gDeptCode = "D1";
    auto s = open();
    // A01 appears twice, through department D1 and through the user's grant, since the two sources
    // are joined without removing duplicates.
    EXPECT_EQ(entries(*s->Combo1), QStringList({"A01 阳光花园", "A01 阳光花园", "B'02 二号"}));
    EXPECT_EQ(entries(*s->Combo2), QStringList({"01 物业费", "05 绿化费", "06 旧费【2024-01-31】"}));
    // Nothing is preselected, which is why a run started straight after opening is refused for its
    // estate.
    EXPECT_EQ(s->Combo1->ListIndex(), -1);
    EXPECT_EQ(s->Combo2->ListIndex(), -1);
    EXPECT_EQ(s->List2->List(0), "1 住");
    EXPECT_EQ(s->List2->ItemData(0).toLongLong() > 0, true);
    EXPECT_EQ(s->Text1->text(), Today().toString("yyyyMM"));
    EXPECT_EQ(s->Label1[0]->text(), "分等综合月报表");
    EXPECT_EQ(s->Text3[0]->text(), "分等综合月报表");
    const FlexGrid& g = *s->MSFlexGrid1;
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.cols(), 29);
    EXPECT_EQ(row(g, 0, 0, 2), QStringList({"序号", "分等项目           ", "本期"}));
    EXPECT_EQ(row(g, 1, 19, 20), QStringList({"旧欠", "累计回收率"}));
    EXPECT_EQ(g.textMatrix(0, 20), "累计回收率");
    EXPECT_EQ(g.textMatrix(2, 27), "[27]");
    // Hidden column 28 holds the code of each grade row; the run test below reads P1 from it.
    EXPECT_EQ(g.colWidth(28), 0);
    EXPECT_EQ(g.colWidth(2), g.colWidth(27));
    // The form itself is never shown, so isVisible would be false for every child. isVisibleTo
    // tells whether the frame would appear along with the form.
    EXPECT_FALSE(s->Frame3->isVisibleTo(s.get()));
    EXPECT_FALSE(s->Frame6->isVisibleTo(s.get()));

    s->Check7->setChecked(true);
    s->Check7_Click();
    EXPECT_TRUE(s->List2->Selected(0) && s->List2->Selected(1));
    s->Check7->setChecked(false);
    s->Check7_Click();
    EXPECT_FALSE(s->List2->Selected(0) || s->List2->Selected(1));
    s->Command2_Click();
    EXPECT_EQ(s->Command2->text(), "隐藏房屋性质");
    EXPECT_TRUE(s->Frame6->isVisibleTo(s.get()));
    s->Command2_Click();
    EXPECT_EQ(s->Command2->text(), "选择房屋性质");
}

TEST_F(GradedScreenTest, RefusalsAndItemsWithoutGradesLeaveTheHeaderOnly)
{
    auto s = open();
    // The clicks go through the checks one at a time: no estate, then no item, then a bad month,
    // and last an accepted selection whose item has no graded standard. The four messages must
    // come in that order.
    s->Command1_Click();
    s->Combo1->setListIndex(0);
    s->Command1_Click();
    ready(*s, "05 绿化费");
    s->Text1->setText("202413");
    s->Command1_Click();
    s->Text1->setText("202406");
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请确定小区（项目）", "请确定收费项目", "统计年月非法",
                                              "05 绿化费不是分等收费项目或没有设置分等收费标准"}));
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
}

TEST_F(GradedScreenTest, RunFillsGradeRowsAndTheTotalRowAndTheExcelPanelFollows)
{
    line({h101, "202406", "100", "2024-06-02"});
    line({h102, "202406", "50.01"});
    auto s = open();
    ready(*s);
    s->Check7->setChecked(false);
    s->Check7_Click();
    s->Command1_Click();
    // The missing nature is reported, but the grid is still laid out: three header rows, two grade
    // rows and the total row with blank figures.
    EXPECT_EQ(messages_.texts(), QStringList({"请确定房屋性质!"}));
    FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(row(g, 5, 0, 2), QStringList({"", "01 物业费", ""}));

    ready(*s);
    // Opens the Excel panel before the next run, so that the run has a panel to hide.
    s->Command13_Click();
    EXPECT_EQ(s->List1->ListCount(), 2);
    s->Command1_Click();
    EXPECT_FALSE(s->Frame3->isVisibleTo(s.get())) << "a run hides the stale Excel list";
    ASSERT_EQ(g.rows(), 6);
    // 150.01 × 0.6 = 90.006, shown as 90.01.
    EXPECT_EQ(row(g, 3), QStringList({"1", "P1 保洁", "90.01", "0.00"}));
    // P2 is the last grade row: 150.01 − 90.01 = 60.00.
    EXPECT_EQ(row(g, 4), QStringList({"2", "P2 保安", "60.00", "0.00"}));
    EXPECT_EQ(row(g, 5), QStringList({"", "01 物业费", "150.01", "0.00"}));
    EXPECT_EQ(g.textMatrix(3, 28), "P1");
    // 100 paid of 150.01 due.
    EXPECT_EQ(g.textMatrix(5, 17), "66.66%");
    EXPECT_EQ(s->StatusBar1->panelText(7), "统计完成");
    EXPECT_EQ(s->Command1->text(), "统计确定");

    // The Excel panel lists the grade rows; an empty path is refused; a written file hides it.
    s->Command13_Click();
    ASSERT_EQ(s->List1->ListCount(), 2);
    EXPECT_EQ(s->List1->List(1), "2\tP2 保安");
    EXPECT_TRUE(s->Frame3->isVisibleTo(s.get()));
    messages_.clear();
    s->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入输出文件名"}));
    QTemporaryDir dir;
    s->Text2->setText(dir.filePath("分等.xlsx"));
    // A selected entry is joined into the common row of the sheet instead of getting a row of its
    // own.
    s->List1->setSelected(1, true);
    s->Command8_Click();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("分等.xlsx")));
    EXPECT_FALSE(s->Frame3->isVisibleTo(s.get()));
    // P1 is written to sheet row 9, the first data row, while the joined P2 has no row and is
    // recorded as 0.
    EXPECT_EQ(s->mExcelRows, (std::vector<int>{9, 0}));
}

TEST_F(GradedScreenTest, FiguresOfTenMillionsToHundredBillionsShowWholeInEqualColumns)
{
    line({h101, "202406", "98765432109.87", "2024-06-02"});
    line({h102, "202406", "12345678.91"});
    // A negative debt from the year before: it stays out of [2], which is 98765432109.87 +
    // 12345678.91, and puts a long negative number into other columns.
    line({h102, "202312", "-1234567890.12"});
    auto s = open();
    ready(*s);
    s->Command1_Click();
    const FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(g.textMatrix(5, 2), "98777777788.78");
    expectWholeTexts(*s, *s->MSFlexGrid1);
    // Widening just the column with the longest figure is not enough; all money columns must take
    // the same width, while the key column stays at 0.
    for (int c = 3; c < kGradedKeyColumn; ++c) EXPECT_EQ(g.colWidth(c), g.colWidth(2)) << c;
    EXPECT_EQ(g.colWidth(kGradedKeyColumn), 0);
}

TEST_F(GradedScreenTest, ACancelledOrFailedRunLeavesTheHeaderAndNoTable)
{
    line({h101, "202406", "100"});
    auto s = open();
    ready(*s);
    // Counts the tables before the run, to show that a cancelled run leaves none behind. The two
    // engines keep their catalogues in different places.
    const int tables = db().scalar(db().engine() == Db::Engine::SQLite
                                       ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                                       : "SELECT COUNT(*) FROM information_schema.tables")
                           .toInt();
    // The hook is called before the figures are read, so the cancellation is already set when the
    // run gets to them.
    s->BeforeRun = [&](Db&) { s->run().cancel(); };
    s->Command1_Click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
    // A cancellation is reported in the status bar alone; the failure below also raises a message
    // box.
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(s->Command1->text(), "统计确定");
    EXPECT_EQ(s->StatusBar1->panelText(7), reports::kReportRunCancelled);
    EXPECT_EQ(db().scalar(db().engine() == Db::Engine::SQLite
                              ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                              : "SELECT COUNT(*) FROM information_schema.tables")
                  .toInt(),
              tables);

    // A failure after a run that found figures: its box, the failure said, the header alone.
    s->BeforeRun = {};
    s->Command1_Click();
    // Figures must be on the grid first, or the check that the failed run clears them would prove
    // nothing.
    ASSERT_GT(s->MSFlexGrid1->rows(), 3);
    // The screen has to catch the exception, show its text and remove the earlier rows.
    s->BeforeRun = [](Db&) { throw std::runtime_error("连接中断"); };
    s->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"连接中断"}));
    EXPECT_EQ(s->StatusBar1->panelText(7), reports::kReportRunFailed);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
}
