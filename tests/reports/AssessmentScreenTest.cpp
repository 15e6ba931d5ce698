// The assessment screen driven through its controls: the department tree of the user's rights and
// grants, the choice of a department, the checks in order, both statistics into their grids, the
// month headers, the widening item column, a cancelled run and the export of each tab.
#include "DbFixture.h"
#include "platform/FlexGrid.h"

#include "platform/Clock.h"
#include "reports/collection_status/frm考核统计.h"
#include "shell/ReportRun.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

#include <QTimer>
#include <optional>

namespace {

// Each test gets one household under office 10, which belongs to D1, so whatever paid() inserts
// counts for D1 and for no other department. The tests set the controls and call the screen's
// handlers directly, then read grids, labels and recorded messages.
class AssessmentScreenTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The grants test inserts its rows for this user's number, 1002. D1 is the department the
        // tree falls back to when the user has neither the right nor a grant.
        currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
        const struct { const char* code; const char* name; const char* ended; } departments[] = {
            {"0", "总公司", nullptr}, {"D1", "一处", nullptr}, {"D2", "二处", nullptr}, {"D21", "二处一组", nullptr},
            {"D3", "三处", nullptr}, {"D4", "四\r\n处", nullptr}, {"E", "旧处", "2020-01-01"},
        };
        // A null end date is bound as an empty QVariant, so the column holds NULL and the
        // department counts as current.
        for (const auto& d : departments)
            exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 终止日期) VALUES (?, ?, ?)",
                 {d.code, d.name, d.ended ? QVariant(d.ended) : QVariant()});
        // Two ways of dropping out are kept apart: D3 is a current department whose link has
        // ended, while E has an open link but has itself ended. Department 0 has no link of its
        // own, which makes it the root.
        const struct { const char* code; const char* parent; const char* ended; } links[] = {
            {"D1", "0", nullptr}, {"D2", "0", nullptr}, {"D21", "D2", nullptr}, {"D3", "0", "2023-01-01"},
            {"D4", "0", nullptr}, {"E", "0", nullptr},
        };
        for (const auto& l : links)
            exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 终止日期) VALUES (?, ?, ?)",
                 {l.code, l.parent, l.ended ? QVariant(l.ended) : QVariant()});
        exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号苑', 0, 'D1')");
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('01', '物业费', '物业')");
        // This item ended before the clock's date, yet the screen still offers it, with the end
        // date added to its name, and payments for it still count.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别, 终止日期) VALUES ('02', '停车费', '物业', '2023-06-30')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('现金')");
        exec("INSERT INTO 收款方式列表 (收款方式) VALUES ('微信')");
        // Each insert returns the key that the next one needs: building, flat, household. The
        // office code in the building row is what ties the household to D1.
        const qint64 b = db().insert("INSERT INTO 楼表 (管理处, 地址1) VALUES ('10', '1')", {}, "L_ID");
        const qint64 s = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, '101')", {b}, "S_ID");
        household = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '陈一')", {s}, "ZH_ID");
    }
    // The month is the receivable period as yyyyMM and decides the column; the date in "on" is the
    // day of payment, which decides whether a row counts and, in the advance grid, its row.
    void paid(const QString& item, const QString& month, const QString& amount, const QString& on, const QString& method = "现金")
    {
        exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES (?, ?, ?, ?, ?, ?)",
             {household, item, month, amount, on, method});
    }
    // Writes each node as key<parent key, with nothing after the sign for a root. Comparing the
    // lists therefore checks order and parentage at once: "$D21<$D2" is D21 below D2.
    static QStringList shape(const KeyedTree& tree)
    {
        QStringList out;
        for (TreeNode* n : tree.nodes()) out << n->key() + "<" + (n->parentNode() ? n->parentNode()->key() : QString());
        return out;
    }
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList out;
        for (int c = 0; c < g.cols(); ++c) out << g.textMatrix(r, c);
        return out;
    }
    // Chooses D1 and ticks every item; the month of DTPicker1.
    void prepare(frm考核统计& s, const QDate& month)
    {
        s.TreeView1_NodeClick(s.TreeView1->findNode("$D1"));
        s.Check1->setChecked(true);
        s.Check1_Click();
        s.DTPicker1->setDate(month);
    }
    // As a member it is in force before SetUp and before any screen is built. A new screen's
    // month, 202405, agrees with this date, and the end dates in the test data lie before it.
    FixedClock clock_{QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    qint64 household = 0;
};

// The tree is already filled when the constructor returns, so each case sets up the grants and the
// right first and then builds a new screen.
TEST_F(AssessmentScreenTest, DepartmentTreesByRightAndGrants)
{
    const struct {
        const char* name;
        bool right;
        QStringList grants;
        QStringList shape;
        // Left empty, the expansion of the first node is not checked for that case.
        std::optional<bool> firstExpanded;
    } cases[] = {
        // Every current department under its parent; D3's link and E have ended.
        {"right", true, {}, {"$0<", "$D1<$0", "$D2<$0", "$D21<$D2", "$D4<$0"}, true},
        {"own only", false, {}, {"$D1<"}, false},
        // Ordered by code, not by grant; D21 stands once, under the granted D2; D3's link has ended.
        {"grants", false, {"D21", "D3", "D2"}, {"$D1<", "$D2<", "$D21<$D2"}, {}},
        {"a grant of a department below no permitted one", false, {"D21"}, {"$D1<", "$D21<"}, {}},
    };
    for (const auto& c : cases) {
        // The cases share one database, so grants left from the case before would add nodes to
        // this one.
        exec("DELETE FROM 授权部门");
        for (const QString& code : c.grants)
            exec("INSERT INTO 授权部门 (工号, 部门代号, 部门名称) VALUES ('1002', ?, '某')", {code});
        currentUser().gProjectAuditRight = c.right;
        frm考核统计 s;
        EXPECT_EQ(shape(*s.TreeView1), c.shape) << c.name;
        if (c.firstExpanded) { EXPECT_EQ(s.TreeView1->nodes().front()->isExpanded(), *c.firstExpanded) << c.name; }
        // Only the full tree holds D4; in the other cases findNode would have no such node to
        // return.
        if (c.right) { EXPECT_EQ(s.TreeView1->findNode("$D4")->text(), "D4 四处") << "CR LF removed"; }
    }
}

TEST_F(AssessmentScreenTest, ChoosingADepartmentAndTheChecksInOrder)
{
    // Without the right the tree would hold D1 alone, and the clicks on D2 below need a department
    // that has a child.
    currentUser().gProjectAuditRight = true;
    frm考核统计 s;
    EXPECT_EQ(s.Text1->text(), "202405");
    EXPECT_EQ(s.List1->List(0), "1 现金");
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请选择报表统计部门！") << "the department test comes first";
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(messages_.shown()[0].icon(), vb::vbInformation);

    s.TreeView1_NodeClick(s.TreeView1->findNode("$D1"));
    EXPECT_EQ(s.Label2->text(), "部门：一处");
    EXPECT_EQ(s.Label3->text(), "部门：一处");
    EXPECT_EQ(s.departmentCode(), "D1");
    EXPECT_EQ(s.TreeView1->findNode("$D1")->backColor(), vbRgb(0, 192, 192));
    // A department with sub-departments cannot be chosen: both labels empty, no highlight.
    s.TreeView1_NodeClick(s.TreeView1->findNode("$D2"));
    // The refused click also drops the earlier choice of D1, so a run cannot go on with a
    // department no longer shown.
    EXPECT_EQ(s.Label2->text(), "");
    EXPECT_EQ(s.departmentCode(), "");
    EXPECT_NE(s.TreeView1->findNode("$D1")->backColor(), vbRgb(0, 192, 192));

    // A valid department is needed again, or the run would stop at that check and never reach the
    // one for items.
    s.TreeView1_NodeClick(s.TreeView1->findNode("$D1"));
    s.Check1->setChecked(false);
    s.Check1_Click();
    // Ticking a category ticks its items; an item can then be unticked alone.
    TreeNode* category = s.TreeView2->findNode("L物业");
    category->setChecked(true);
    s.TreeView2_NodeCheck(category);
    EXPECT_TRUE(s.TreeView2->findNode("X02")->checked());
    EXPECT_EQ(s.TreeView2->findNode("X02")->text(), "停车费【2023-06-30】");
    // Leaving out TreeView2_NodeCheck keeps the category's tick from spreading to its items, which
    // gives a state with a ticked category and no ticked item.
    for (TreeNode* n : s.TreeView2->nodes()) n->setChecked(n->key() == "L物业");
    messages_.clear();
    s.Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请选择收费项目！") << "a ticked category alone is no item";
}

TEST_F(AssessmentScreenTest, BothStatisticsFillTheirGrids)
{
    paid("01", "202312", "10.00", "2024-02-01 09:00:00");
    paid("01", "202403", "20.00", "2024-03-05");
    paid("02", "202409", "30.00", "2024-05-01");
    paid("01", "202406", "5.00", "2023-12-01");       // before the year, after the opening month
    paid("01", "202402", "7.00", "2024-01-15", "微信");
    frm考核统计 s;
    prepare(s, QDate(2024, 5, 1));
    s.SSTab1->setCurrentIndex(1);
    s.Command1_Click();
    ASSERT_EQ(s.MSFlexGrid1->rows(), 4);
    // Item 01 for January to May: 10.00 for an earlier year plus 20.00 and 7.00 for March and
    // February make 37.00. The 5.00 was paid in 2023 and stays out.
    EXPECT_EQ(row(*s.MSFlexGrid1, 1).join(u'|'), "物业费|37.00|10.00|27.00||");
    EXPECT_EQ(row(*s.MSFlexGrid1, 2).join(u'|'), "停车费【2023-06-30】|30.00|||30.00|") << "an ended item by its code";
    EXPECT_EQ(row(*s.MSFlexGrid1, 3).join(u'|'), "合计|67.00|10.00|27.00|30.00|0.00");
    EXPECT_EQ(s.mYear, "2024");
    EXPECT_EQ(s.mMonth, "05");

    // Only 微信 selected: that method's rows alone.
    s.List1->setSelected(1, true);
    // With nothing selected in List1 all methods count; now only the 7.00 paid by 微信 is left of
    // item 01's 37.00.
    s.Command1_Click();
    EXPECT_EQ(row(*s.MSFlexGrid1, 1).join(u'|'), "物业费|7.00||7.00||");

    s.List1->setSelected(1, false);
    s.SSTab1->setCurrentIndex(0);
    s.Command1_Click();
    // Row 2 holds payments made before the year, rows 3 to 14 those of January to December, row 15
    // the totals. Columns 1 to 12 are the receivable months, 13 later years, 14 the row's total.
    // So 202406 paid in 2023 lands in row 2, column 6.
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(2, 6), "5.00");
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(2, 14), "0.00") << "June is after the opening month May";
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(3, 2), "7.00");
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(7, 9), "30.00") << "May pays September";
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(8, 14), "") << "June is after the statistic month";
    // 7.00 and 30.00. The 20.00 was paid in its own month and the 10.00 for a past one, so neither
    // is an advance, and row 2 is not added in.
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(15, 14), "37.00");
    EXPECT_EQ(s.MSFlexGrid1->rows(), 4) << "the other tab's grid stays";

    // A month of another year rewrites the month headers; the next run clears the old cells.
    s.DTPicker1->setDate(QDate(2023, 1, 1));
    // Read before the next run: changing the date is enough to rewrite the headers.
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(1, 1), "202301");
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(14, 0), "202312");
    s.Command1_Click();
    // Row 7 is May, after the new statistic month January, so the 30.00 of the last run must be
    // gone. Row 3 is January itself and shows zero totals even without payments.
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(7, 9), "");
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(3, 13), "0.00");
}

TEST_F(AssessmentScreenTest, TheItemColumnOnlyWidensAndARowIsSelectedWhole)
{
    exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('03', '一个名字很长很长很长很长很长的收费项目', '其他')");
    frm考核统计 s;
    prepare(s, QDate(2024, 5, 1));
    s.SSTab1->setCurrentIndex(1);
    const int before = s.MSFlexGrid1->colWidth(0);
    s.Command1_Click();
    const int wide = s.MSFlexGrid1->colWidth(0);
    EXPECT_GT(wide, before);
    // The second run lists only short names, so an unchanged width shows that the column does not
    // shrink back.
    s.TreeView2->findNode("X03")->setChecked(false);
    s.Command1_Click();
    EXPECT_EQ(s.MSFlexGrid1->colWidth(0), wide);

    s.MSFlexGrid1->setRow(2);
    s.MSFlexGrid1->setCol(3);
    // From the cell at row 2, column 3 the handler moves to column 0 and stretches the selection
    // to column 5, the last one, keeping the row.
    s.MSFlexGrid1_Click();
    EXPECT_EQ(s.MSFlexGrid1->row(), 2);
    EXPECT_EQ(s.MSFlexGrid1->col(), 0);
    EXPECT_EQ(s.MSFlexGrid1->colSel(), 5);
}

TEST_F(AssessmentScreenTest, ACancelledRunLeavesTheHeadersOnly)
{
    paid("01", "202403", "20.00", "2024-03-05");
    frm考核统计 s;
    prepare(s, QDate(2024, 5, 1));
    s.SSTab1->setCurrentIndex(1);
    s.Command1_Click();
    ASSERT_EQ(s.MSFlexGrid1->rows(), 4);
    // The button reads "取消" while the run is under way; its click cancels it.
    const auto cancelledRun = [&] {
        const reports::ReportRunsWaitForCancel cancelLandsInside;
        // The click is only queued here. No event loop runs before Command1_Click, so it can land
        // only when the run itself processes events.
        QTimer::singleShot(0, s.Command1, [&] { s.Command1->click(); });
        s.Command1_Click();
    };
    cancelledRun();
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s.Command1->text(), "统计");

    s.SSTab1->setCurrentIndex(0);
    s.Command1_Click();
    // The grid must hold results first, or the empty cells after the cancelled run would prove
    // nothing.
    ASSERT_EQ(s.MSFlexGrid2->textMatrix(4, 13), "0.00");
    cancelledRun();
    for (int r = 2; r < 16; ++r)
        for (int c = 1; c < 16; ++c) EXPECT_EQ(s.MSFlexGrid2->textMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(1, 5), "202405");
    EXPECT_EQ(s.MSFlexGrid2->textMatrix(15, 0), "合计");
}

TEST_F(AssessmentScreenTest, EachTabExportsItsOwnGrid)
{
    std::vector<ExcelExportRequest> exports;
    const auto saved = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { exports.push_back(r); };
    frm考核统计 s;
    s.Command2_Click();
    s.SSTab1->setCurrentIndex(1);
    s.Command2_Click();
    // Put back before the first ASSERT, which leaves the test on failure; the lambda refers to the
    // local vector and must not outlive it.
    ShowExcelExport = saved;
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].sourceGrid, s.MSFlexGrid2);
    EXPECT_EQ(exports[0].sheetName, "预收考核统计");
    EXPECT_EQ(exports[0].mainTitle, "预收考核统计");
    ASSERT_EQ(exports[0].columns.size(), 16u);
    EXPECT_FALSE(exports[0].columns[15].chosen) << "the hidden column is not offered";
    EXPECT_TRUE(exports[0].columns[14].chosen);
    EXPECT_EQ(exports[1].sourceGrid, s.MSFlexGrid1);
    EXPECT_EQ(exports[1].sheetName, "实收考核统计");
    EXPECT_EQ(exports[1].mainTitle, "实收考核统计");
}

} // namespace
