// The daily collection report screen: its office list, the office's department and collectors,
// ticks, the checks of "统计" in order, the filled grid with its income and totals, highlighting,
// and the export and print titles.
#include "DailyReportFixture.h"
#include "platform/FlexGrid.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/daily/frm收款日报表.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportGrid.h"
#include "shell/ExcelExportHandOff.h"

// Drives the report screen by setting its controls and calling their handlers directly, then
// checks lists, grid cells, recorded messages and what reaches the export and the printer. A test
// stores its rows and sets the current user before open(), because the lists are filled when the
// screen is built. An office, a date range, items and methods must be chosen before
// Command1_Click(0) fills the grid; index 1 exports that grid and index 3 prints it. Messages pile
// up in messages_ until a test clears them.
class DailyReportScreenTest : public DailyReportFixture {
protected:
    // Builds a new screen and drops the previous one, so choices and ticks do not carry over, and
    // changed tables or user rights are read afresh.
    void open() { screen = std::make_unique<frm收款日报表>(); }
    // The entry is the full list text, code and name together. Selecting it also sets the office's
    // department and refills the collectors.
    void choose(const QString& entry) { screen->Combo1->setListIndex(screen->Combo1->findText(entry)); }
    QStringList entries(const ComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
        return out;
    }
    QStringList shownTexts()
    {
        QStringList out;
        for (const auto& m : messages_.shown()) out << m.text;
        return out;
    }
    // Office 01, March 2024, every item and method ticked.
    void readyForMarch()
    {
        choose("01 阳光花园");
        screen->DTPicker1->setDate(QDate(2024, 3, 1));
        screen->DTPicker2->setDate(QDate(2024, 3, 31));
        screen->Check2->setChecked(true);
        // Setting the box is followed by a call of its handler, which passes the tick on: Check2
        // to the charge items, Check1 to the payment methods.
        screen->Check2_Click();
        screen->Check1->setChecked(true);
        screen->Check1_Click();
    }
    std::unique_ptr<frm收款日报表> screen;
};

TEST_F(DailyReportScreenTest, TheOfficeListFollowsTheUsersScope)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('10', '十号', 0, 'D2'), "
         "('9', '九号', 2, 'D1'), ('05', '商场', 1, 'D1'), ('11', '十一号', 1, 'D2')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '01'), ('1001', '11'), ('1001', '10')");
    // Offices with 商用物业 1 (05 and 11) never appear, even when granted. With the audit right all
    // others are listed in text order, so "10" comes before "9". Without it the department's
    // offices come first and the user's granted ones follow, so 01, which is both, appears twice.
    const struct { bool right; QString dept; QStringList offices; } cases[] = {
        {true, "D1", {"01 阳光花园", "02 二号管理处", "10 十号", "9 九号"}},
        {false, "D1", {"01 阳光花园", "02 二号管理处", "9 九号", "01 阳光花园", "10 十号"}},
        {false, "D3", {"01 阳光花园", "10 十号"}},
    };
    for (const auto& c : cases) {
        currentUser().gProjectAuditRight = c.right;
        currentUser().gDeptCode = c.dept;
        open();
        EXPECT_EQ(entries(*screen->Combo1), c.offices) << c.right << c.dept.toStdString();
        EXPECT_EQ(screen->Combo1->ListIndex(), -1);
    }
    // With neither a grant nor an office in D3, both sources of the list are empty.
    exec("DELETE FROM 授权小区");
    currentUser().gDeptCode = "D3";
    open();
    EXPECT_EQ(screen->Combo1->ListCount(), 0) << "no office of the department and no grant";
}

TEST_F(DailyReportScreenTest, ChoosingAnOfficeSetsItsDepartmentAndCollectors)
{
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('07', '无部门', 0)");
    exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('2001', '周一')");
    exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES ('Q1', '经理', 'D2', '2001')");
    // The user's department differs from that of office 01, so the first collector list can be
    // told from the one filled after the choice.
    currentUser().gDeptCode = "D2";
    open();
    EXPECT_EQ(screen->OfficeDeptCode, "D2");
    EXPECT_EQ(entries(*screen->Combo3), QStringList({"选择全部", "周一"})) << "the user's department at first";
    choose("01 阳光花园");
    EXPECT_EQ(screen->OfficeDeptCode, "D1");
    // 张敏 holds post P1 and 李娜 P2. The fixture inserts P2 first, so insertion order would give the
    // reverse.
    EXPECT_EQ(entries(*screen->Combo3), QStringList({"选择全部", "张敏", "李娜"})) << "by post code";
    // Picks 李娜, so the return to entry 0 is visible. Office 02 has the same department, and the
    // list is refilled all the same.
    screen->Combo3->setListIndex(2);
    choose("02 二号管理处");
    EXPECT_EQ(screen->Combo3->ListIndex(), 0) << "refilled, back on everybody";

    // Office 07 has no department: the choice is undone and the department cleared, but the three
    // collector entries of D1 remain. The statistics then ask for an office as if none had been
    // picked.
    choose("07 无部门");
    ASSERT_EQ(shownTexts(), QStringList({"管理处对应的部门没有设置，请检查！"}));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(screen->Combo1->ListIndex(), -1);
    EXPECT_TRUE(screen->OfficeDeptCode.isEmpty());
    EXPECT_EQ(screen->Combo3->ListCount(), 3) << "the collectors stay";
    screen->Command1_Click(0);
    EXPECT_EQ(shownTexts().last(), "请选择管理处！");
}

TEST_F(DailyReportScreenTest, TicksPassDownNeverUp)
{
    open();
    TreeNode* category = screen->TreeView1->findNode("L物业");
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->children(), 2);
    category->setChecked(true);
    screen->TreeView1_NodeCheck(category);
    EXPECT_TRUE(category->childNode(0)->checked());
    EXPECT_TRUE(category->childNode(1)->checked());
    category->setChecked(false);
    screen->TreeView1_NodeCheck(category);
    EXPECT_FALSE(category->childNode(1)->checked());
    // Even with both of its items ticked, the category has to stay unticked.
    for (int i = 0; i < 2; ++i) {
        category->childNode(i)->setChecked(true);
        screen->TreeView1_NodeCheck(category->childNode(i));
    }
    EXPECT_FALSE(category->checked()) << "items never tick their category";
    // An item with an end date shows it after its name.
    EXPECT_EQ(screen->TreeView1->findNode("X03")->text(), "电费【2023-12-31】");

    exec("DELETE FROM 收款方式列表");
    // The screen is rebuilt to read the emptied method list; category belongs to the old screen
    // and is not used after this.
    open();
    screen->Check1->setChecked(true);
    screen->Check1_Click();
    EXPECT_FALSE(screen->Check1->isChecked()) << "全选 beside an empty list stays unticked";
}

TEST_F(DailyReportScreenTest, TheChecksOfAStatisticsRunInOrder)
{
    receipt({.number = "N1", .issued = "2024-03-05", .collected = "2024-03-05", .lines = {{"01", "100", "5.66"}}});
    open();
    readyForMarch();
    screen->Command1_Click(0);
    // Header, the single line of N1 and the totals. The refused runs below must leave these three
    // rows in place.
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);

    // Each case leaves the later checks failing as well: the first has a start date after the end
    // and nothing ticked, yet just the date message appears. This proves the order of the checks
    // as well as their texts.
    const struct { QDate from; bool items; bool methods; QString message; QString title; int style; } cases[] = {
        {QDate(2024, 4, 1), false, false, "收款日期起始日期不能大于终止日期，请重新选择！", AppExeName(), 80},
        {QDate(2024, 3, 1), false, false, "请选择收费项目！", "提示", 64},
        {QDate(2024, 3, 1), true, false, "请勾收款方式!", "系统提示", 64},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a count of one shows the run stopped at its first failed
        // check.
        messages_.clear();
        screen->DTPicker1->setDate(c.from);
        screen->Check2->setChecked(c.items);
        screen->Check2_Click();
        screen->Check1->setChecked(c.methods);
        screen->Check1_Click();
        screen->Command1_Click(0);
        ASSERT_EQ(messages_.shown().size(), 1u);
        EXPECT_EQ(messages_.shown()[0].text, c.message);
        EXPECT_EQ(messages_.shown()[0].title, c.title);
        EXPECT_EQ(messages_.shown()[0].style, c.style);
        EXPECT_EQ(screen->MSFlexGrid1->rows(), 3) << "a refused run keeps the grid";
    }
}

TEST_F(DailyReportScreenTest, TheGridShowsIncomeTotalsAndHighlights)
{
    receipt({.number = "N1", .issued = "2024-03-05", .collected = "2024-03-05 10:00:00",
             .lines = {{"01", "100", "5.66", "202401,202402,202403,"}, {"02", "20", QVariant()}}});
    receipt({.number = "N2", .issued = "2024-03-06", .collected = QVariant(), .lines = {{"01", "50", "2.83"}}});
    receipt({.number = "N3", .issued = "2024-02-06", .collected = "2024-03-07", .lines = {{"01", "30", "1.70"}}});
    receivable({.household = household, .month = "202403", .amount = "33.3333", .income = "31.4465", .paidAt = "2024-03-08"});
    open();
    readyForMarch();
    screen->Command1_Click(0);
    FlexGrid& g = *screen->MSFlexGrid1;
    // Header, the receipt-less payment, two lines of N1, one each of N2 and N3, and the totals.
    ASSERT_EQ(g.rows(), 7);
    const auto line = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 16; ++c) cells << g.textMatrix(r, c);
        return cells.join("|");
    };
    // Income is the shown amount less the shown tax: 33.33 - 1.89 = 31.44. The stored income of
    // 31.4465 would have rounded to 31.45.
    EXPECT_EQ(line(1).toStdString(), "1||不记录票据信息|王芳|阳光路1号101室|物业费|202403-202403|33.33|1.89|31.44|||2024-03-08|张敏|现金|");
    // The months listed in the line's summary are shown as a range from first to last.
    EXPECT_EQ(line(2).toStdString(), "2|B1|N1|王芳|阳光路1号101室|物业费|202401-202403|100.00|5.66|94.34|2024-03-05|张敏|2024-03-05|张敏|现金|备");
    EXPECT_EQ(g.textMatrix(3, 8), "") << "a Null tax stays empty";
    EXPECT_EQ(g.textMatrix(3, 9), "20.00");
    EXPECT_EQ(g.textMatrix(4, 2), "N2(预开)");
    // The amount of a pre-issued receipt is its tax, 2.83, so no income is left.
    EXPECT_EQ(g.textMatrix(4, 9), "0.00");
    EXPECT_EQ(g.textMatrix(5, 2), "N3(预开收款)");
    EXPECT_EQ(g.textMatrix(5, 8), "0.00");
    EXPECT_EQ(g.textMatrix(5, 9), "28.30");
    // Adding rounded cells keeps the columns consistent: 33.33 + 100.00 + 20.00 + 2.83 + 28.30 =
    // 184.46, and 184.46 - 10.38 = 174.08.
    EXPECT_EQ(line(6).toStdString(), "|合计||||||184.46|10.38|174.08||||||") << "the totals add the shown amounts";
    EXPECT_EQ(g.mergeCells(), flex::MergeRestrictColumns);
    // Equal neighbouring receipt numbers merge, so N1 spans its two lines, while payer cells stay
    // separate.
    EXPECT_TRUE(g.mergeCol(2));
    EXPECT_FALSE(g.mergeCol(3));

    // The second click has to take the colour off row 3 as well as put it on row 5.
    g.setRow(3);
    screen->MSFlexGrid1_Click();
    g.setRow(5);
    screen->MSFlexGrid1_Click();
    EXPECT_EQ(screen->HighlightedRow, 5);
    EXPECT_EQ(g.cellBackColor(5, 1), reports::kHighlightColor);
    EXPECT_NE(g.cellBackColor(3, 1), reports::kHighlightColor);
    screen->Command1_Click(0);
    // Row 0 is the header, so 0 stands for no highlighted row.
    EXPECT_EQ(screen->HighlightedRow, 0) << "forgotten when the grid is rebuilt";
}

TEST_F(DailyReportScreenTest, ExportAndPrintCarryTheirTitles)
{
    receipt({.number = "N1", .issued = "2024-03-05", .collected = "2024-03-05", .lines = {{"01", "100", "5.66"}}});
    std::vector<ExcelExportRequest> exports;
    // ShowExcelExport is shared beyond this test and the replacement refers to a local vector, so
    // the saved function is put back at the end.
    const auto saved = ShowExcelExport;
    ShowExcelExport = [&](const ExcelExportRequest& r) { exports.push_back(r); };
    RecordingCanvas rec;
    PrinterOverride over(rec);
    int previews = 0;
    // Answers each modal window with 1 and counts the print previews; the cast gives null for
    // other windows.
    ModalScript printFromPreview([&](QWidget& w) {
        previews += dynamic_cast<reports::PrintPreviewDialog*>(&w) != nullptr;
        return 1;
    });
    open();
    screen->Command1_Click(1);
    screen->Command1_Click(3);
    EXPECT_TRUE(exports.empty()) << "nothing without an office";
    EXPECT_EQ(previews, 0);
    readyForMarch();
    // Everything is chosen but no statistics have run, so there is nothing to export or print yet.
    screen->Command1_Click(1);
    screen->Command1_Click(3);
    EXPECT_TRUE(exports.empty()) << "nothing with an empty grid";
    screen->Command1_Click(0);
    screen->Command1_Click(1);
    ASSERT_EQ(exports.size(), 1u);
    // The titles carry the office name without its code. Export and print differ in detail: the
    // export puts a space after the bracket and 至 between the dates, the print has no space and a
    // hyphen.
    EXPECT_EQ(exports[0].mainTitle, "(阳光花园) 收款日报表");
    EXPECT_EQ(exports[0].sheetName, "收款日报表");
    EXPECT_EQ(exports[0].secondTitle, "日期范围:2024年03月01日至2024年03月31日");
    EXPECT_FALSE(exports[0].modal);
    // Drops the messages of the earlier refused clicks, so the paper question is the sole one
    // expected below.
    messages_.clear();
    messages_.answer(vb::vbNo);   // too wide for the paper: print anyway
    screen->Command1_Click(3);
    EXPECT_EQ(shownTexts(), QStringList({"纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\n是否要修改打印设置？"}))
        << "asked once, before the preview";
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_NE(rec.findText("(阳光花园)收款日报表"), nullptr);
    EXPECT_NE(rec.findText("日期范围:2024年03月01日-2024年03月31日"), nullptr);
    ShowExcelExport = saved;
}
