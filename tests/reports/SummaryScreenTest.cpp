// The arrears and prepayment summary and the collection analysis screens: office lists, the
// checks in order, the subtotal view, clicks, detail panels, which grid prints and exports, the
// empty cut-off counting every receivable, and the analysis grid, chart and print.
#include "SummariesFixture.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/summaries/SummaryGrid.h"
#include "reports/summaries/frm收款分析.h"
#include "reports/summaries/frm欠收与溢收汇总.h"
#include "shell/ExcelExportHandOff.h"

using namespace reports;

namespace {
// Row 0 is taken as the heading, so a grid with nothing but its heading gives an empty list.
QStringList column(const FlexGrid& g, int c)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r) out << g.textMatrix(r, c);
    return out;
}
// Keeps list order and duplicates, which matters for the office lists, where one office may appear
// twice.
QStringList entries(const ComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
    return out;
}
} // namespace

// The view is built straight from a hand-filled source grid, without screen or database. A
// subtotal closes each run of neighbouring rows with equal addresses, so A, A, B gives two
// subtotals while A, B, A gives three: the two A rows are not brought together. A source without
// rows leaves the view with no total line either.
TEST(SubtotalViewTest, SubtotalsFollowTheAddressText)
{
    // Per case: the addresses and amounts put into the source, then the texts expected in view
    // columns 1 and 7. In the first case 10.00 + 5.00 closes as 15.00, B closes as 7.50, and the
    // total is 22.50.
    const struct { QStringList addresses; QStringList amounts; QStringList col1; QStringList col7; } cases[] = {
        {{"A", "A", "B"}, {"10.00", "5.00", "7.50"}, {"A", "A", "小计", "B", "小计", "合计"},
         {"10.00", "5.00", "15.00", "7.50", "7.50", "22.50"}},
        {{"A", "B", "A"}, {"1.00", "2.00", "3.00"}, {"A", "小计", "B", "小计", "A", "小计", "合计"},
         {"1.00", "1.00", "2.00", "2.00", "3.00", "3.00", "6.00"}},
        {{}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        FlexGrid source, view;
        source.setCols(12);
        view.setCols(12);
        SetUpSummaryGrid(source, false);
        SetUpSummaryGrid(view, false);
        for (int i = 0; i < c.addresses.size(); ++i)
            source.addItem(QString("%1\t%2\t\t\t物业费\t\t1\t%3\t\t明细\t7\t01").arg(i + 1).arg(c.addresses[i], c.amounts[i]));
        // The source's own total line says 99.00 on purpose. The view is expected to end in the
        // sum of the detail rows, such as 22.50, so this line must be neither copied nor added in.
        if (!c.addresses.isEmpty()) source.addItem("\t合计\t\t\t\t\t\t99.00");
        BuildSubtotalView(source, view, [](const QString& t) { return 100.0 * t.size(); });
        EXPECT_EQ(column(view, 1), c.col1);
        EXPECT_EQ(column(view, 7), c.col7);
        // Subtotal and total lines take part in the numbering, so the expected numbers run up to
        // the size of col1.
        EXPECT_EQ(column(view, 0).join(','), QStringList({"1", "2", "3", "4", "5", "6", "7"}).mid(0, c.col1.size()).join(','))
            << "every row numbered";
        EXPECT_EQ(view.colWidth(10), 0);
        // The checks below read addresses[1], which the empty case does not have.
        if (c.col1.isEmpty()) continue;
        // Finds the first subtotal row: row 3 after A, A, and row 2 when the second address is
        // already B.
        EXPECT_EQ(view.cellBackColor(3 - (c.addresses[1] == "B" ? 1 : 0), 4), kSubtotalColor);
        EXPECT_EQ(view.cellBackColor(view.rows() - 1, 7), kSummaryTotalColor);
        // Row 2 is the second A detail in the first case and keeps its key 01 in column 11. In the
        // second case it is the first subtotal, where the key must be blank.
        EXPECT_EQ(view.textMatrix(2, 11), c.addresses[1] == "B" ? "" : "01") << "a 小计 row keeps no key";
    }
}

// Each test starts from the same receivables and from an export hook that records requests instead
// of opening anything. Tests call ready() for a fully selected screen, or build their own screens.
class SummaryScreenTest : public SummariesFixture {
protected:
    void SetUp() override
    {
        SummariesFixture::SetUp();
        // ShowExcelExport is global, so the previous hook is kept here and put back in TearDown;
        // otherwise later tests would call a lambda whose fixture is gone.
        saved = ShowExcelExport;
        ShowExcelExport = [this](const ExcelExportRequest& r) { exports.push_back(r); };
        // The household owes 10 for item 01 in January, February, March and June, and 2.5 for item
        // 02 in February. The gap before June is what makes the month text fall into two ranges.
        for (const char* m : {"202401", "202402", "202403", "202406"}) wyzj({household, "01", m, "10"});
        wyzj({household, "02", "202402", "2.5"});
        // The neighbour owes 7.5 for May under nature 2. The September fee of 4 was paid on
        // 2024-05-01, ahead of its month, and is the one prepayment in the data.
        wyzj({.household = neighbour, .month = "202405", .amount = "7.5", .nature = "2"});
        wyzj({.household = neighbour, .month = "202409", .amount = "4", .paidAt = "2024-05-01"});
    }
    void TearDown() override
    {
        // The screen goes first, while the hook and the base fixture it was built under are still
        // in place.
        screen.reset();
        ShowExcelExport = saved;
        SummariesFixture::TearDown();
    }
    // Office 01, June 2024, cut-off 2024-06-30, every building, item and nature selected.
    void ready()
    {
        // Replaces any earlier screen, so a test may call ready() repeatedly and start from fresh
        // controls each time.
        screen = std::make_unique<frm欠收与溢收汇总>();
        screen->Combo1->setListIndex(screen->Combo1->findText("01 阳光花园"));
        screen->Text1->setText("202406");
        screen->Text3->setText("202401");
        screen->Text4->setText("202406");
        screen->Text2->setText("2024-06-30");
        // click() is used because it toggles the box and emits clicked, which setChecked() does
        // not. A second click on the same box therefore clears the selection again.
        for (QCheckBox* all : {screen->Check1, screen->Check2, screen->Check4, screen->Check3}) all->click();
    }
    // The click handlers take no position, so the cell must be made current before the handler
    // runs. Column 9 holds the 明细 link.
    void clickDetail(FlexGrid& grid, int row, const std::function<void()>& click)
    {
        grid.setRow(row);
        grid.setCol(9);
        click();
    }
    std::unique_ptr<frm欠收与溢收汇总> screen;
    std::vector<ExcelExportRequest> exports;
    std::function<void(const ExcelExportRequest&)> saved;
};

TEST_F(SummaryScreenTest, OfficeListsOfBothScreens)
{
    // Set before the screens are constructed, because the office lists are read right after
    // construction.
    currentUser().gProjectAuditRight = false;
    // The three extra offices separate the filters: 03 is ended but in the user's department, 04
    // is ended in another department, and 05 has 商用物业 set to 1.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号, 终止日期) VALUES ('03', '旧苑', 0, 'D1', '2020-01-01'), "
         "('04', '旧园', 2, 'D9', '2020-01-01'), ('05', '商场', 1, 'D9', NULL)");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '01'), ('1001', '04'), ('1001', '05')");
    frm欠收与溢收汇总 summary;
    // The department's offices come first, then the authorised ones, with no merging: 01 qualifies
    // both ways and appears twice. 03 is left out as ended, yet 04, also ended, stays because it
    // is authorised. 05 is missing in spite of its authorisation.
    EXPECT_EQ(entries(*summary.Combo1), QStringList({"01 阳光花园", "02 二号管理处", "01 阳光花园", "04 旧园"}));
    EXPECT_EQ(summary.Combo1->ListIndex(), -1);
    frm收款分析 analysis;
    // The analysis screen differs in one entry: it keeps the ended office 03 of the department.
    EXPECT_EQ(entries(*analysis.Combo1), QStringList({"01 阳光花园", "02 二号管理处", "03 旧苑", "01 阳光花园", "04 旧园"}));
}

// Each case starts from a valid screen, breaks it and runs again. The message shown, or its
// absence, tells which check stopped the run.
TEST_F(SummaryScreenTest, ArrearsChecksInOrder)
{
    struct Case { const char* what; std::function<void(frm欠收与溢收汇总&)> spoil; QString message; QString title; QWidget* (*focus)(frm欠收与溢收汇总&); };
    // Several cases break two inputs at once to pin the order. Clearing both buildings and items
    // must complain about the building, and clearing both items and natures about the item. An
    // empty cut-off is allowed, so in the second case the month 2024 is what fails, whereas a
    // cut-off of one blank is refused. A missing office ends the run silently.
    const Case cases[] = {
        {"no office", [](auto& s) { s.Combo1->setListIndex(-1); s.Text1->clear(); }, "", "", nullptr},
        {"statistics month", [](auto& s) { s.Text1->setText("2024"); s.Text2->clear(); }, "请输入统计年月！", "提醒", [](auto& s) -> QWidget* { return s.Text1; }},
        {"cut-off of blanks", [](auto& s) { s.Text1->clear(); s.Text2->setText(" "); }, "请输入收款截止日期！", "提醒", [](auto& s) -> QWidget* { return s.Text2; }},
        {"cut-off no date", [](auto& s) { s.Text2->setText("2024-02-30"); }, "请输入收款截止日期！", "提醒", [](auto& s) -> QWidget* { return s.Text2; }},
        {"range start in cut-off mode", [](auto& s) { s.Text3->setText("202413"); s.Text4->clear(); }, "请输入统计年月！", "提醒", [](auto& s) -> QWidget* { return s.Text3; }},
        {"range end", [](auto& s) { s.Text4->setText("abc"); }, "请输入统计年月！", "提醒", [](auto& s) -> QWidget* { return s.Text4; }},
        {"range reversed", [](auto& s) { s.Text3->setText("202407"); TickAll(*s.List1, false); }, "起始年月不能大于截止年月，请重新输入！", "提醒！", nullptr},
        {"no building", [](auto& s) { TickAll(*s.List1, false); TickAll(*s.List3, false); }, "请选择门牌号", "提醒", nullptr},
        {"no item", [](auto& s) { TickAll(*s.List3, false); TickAll(*s.List4, false); }, "请选择统计项目", "tesmaro", nullptr},
        {"no nature, answered No", [](auto& s) { TickAll(*s.List4, false); }, "未选择房屋性质,是否忽略房屋性质？", "提示！", nullptr},
    };
    for (const Case& c : cases) {
        ready();
        screen->Command1_Click();   // a first run fills the grid
        const int rows = screen->Grid1->rows();
        // More than heading and total, so there are detail rows that a refused run could lose.
        ASSERT_GT(rows, 2);
        // A marker value: if the last case still held x afterwards, the run would not have reached
        // the reading of the natures.
        screen->SelectedNatureCodes = {"x"};
        c.spoil(*screen);
        messages_.clear();
        // Scripts the answer to the question about ignoring the house nature; No makes it end the
        // run like the other checks.
        messages_.answer(vb::vbNo);
        screen->Command1_Click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages_.shown().empty()) << c.what;
        } else {
            ASSERT_EQ(messages_.shown().size(), 1u) << c.what;
            EXPECT_EQ(messages_.shown()[0].text, c.message) << c.what;
            EXPECT_EQ(messages_.shown()[0].title, c.title) << c.what;
        }
        EXPECT_EQ(screen->Grid1->rows(), rows) << c.what << ": the grid is kept";
        // The grid survives the No, but the selection does not: the codes were already replaced by
        // the empty choice.
        if (QString(c.what).startsWith("no nature")) { EXPECT_TRUE(screen->SelectedNatureCodes.isEmpty()); }
    }
}

TEST_F(SummaryScreenTest, ArrearsRunDetailsSubtotalsAndOutput)
{
    ready();
    screen->Command1_Click();
    EXPECT_EQ(screen->StatusBar1->panelText(7), "统计结束，请核对数据！");
    FlexGrid& g = *screen->Grid1;
    // Consecutive months are joined and a gap starts a new range: January to March become
    // 202401-202403, and June stands alone as 202406-202406. The total line has no month text.
    EXPECT_EQ(column(g, 5), QStringList({"202401-202403,202406-202406", "202402-202402", "202405-202405", ""}));
    // Four times 10 gives 40.00, and 40.00 + 2.50 + 7.50 gives 50.00. September's 4.00 lies
    // outside the month range and was paid before the cut-off.
    EXPECT_EQ(column(g, 7), QStringList({"40.00", "2.50", "7.50", "50.00"}));
    EXPECT_EQ(g.textMatrix(4, 1), "合计");
    EXPECT_EQ(g.textMatrix(4, 9), "明细");
    EXPECT_EQ(g.cellForeColor(1, 9), kDetailLinkColor);
    EXPECT_EQ(g.colWidth(10), 0);

    // Opening a detail from this grid shows Picture3 and disables Picture1 until Command8 closes
    // the panel.
    clickDetail(g, 1, [&] { screen->Grid1_Click(); });
    EXPECT_FALSE(screen->Picture3->isHidden());
    EXPECT_FALSE(screen->Picture1->isEnabled());
    EXPECT_EQ(column(*screen->Grid3, 5), QStringList({"10.00", "10.00", "10.00", "10.00", "40.00"}));
    EXPECT_EQ(screen->Grid3->textMatrix(5, 1), "合计：");
    EXPECT_EQ(screen->LastRowGrid1, 1);
    screen->Command8_Click();
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_TRUE(screen->Picture1->isEnabled());

    // The total line follows the items selected now; a detail with a cut-off that is no date opens nothing.
    screen->List3->setSelected(1, false);
    clickDetail(g, 4, [&] { screen->Grid1_Click(); });
    // Heading, five receivables and a total. Six receivables make up the 50.00 in the grid, but
    // the item just unticked takes away the 2.50 one, since the detail reads the current selection
    // and not that of the run.
    EXPECT_EQ(screen->Grid3->rows(), 1 + 5 + 1);
    EXPECT_EQ(screen->LastRowGrid1, 1) << "the total line is not highlighted";
    screen->Command8_Click();
    // June has 30 days, so this text is no date.
    screen->Text2->setText("2024-06-31");
    clickDetail(g, 2, [&] { screen->Grid1_Click(); });
    EXPECT_TRUE(screen->Picture3->isHidden());
    EXPECT_TRUE(screen->Picture1->isEnabled());
    // The clicked row is marked even though no panel opens, so the marking does not depend on a
    // valid cut-off.
    EXPECT_EQ(screen->LastRowGrid1, 2);
    // Put back because the later detail and the printed heading read this field.
    screen->Text2->setText("2024-06-30");

    screen->Check6->click();
    FlexGrid& v = *screen->Grid4;
    EXPECT_FALSE(v.isHidden());
    // The first two rows are the household's, followed by its subtotal. Row 3 is therefore a 小计
    // line and row 4 the neighbour's detail, which the clicks below rely on.
    EXPECT_EQ(column(v, 1).mid(2), QStringList({"小计", "阳光路1号102室", "小计", "合计"}));
    clickDetail(v, 3, [&] { screen->Grid4_Click(); });
    EXPECT_TRUE(screen->Picture3->isHidden()) << "a 小计 row opens nothing";
    EXPECT_EQ(screen->LastRowGrid4, 0);
    clickDetail(v, 4, [&] { screen->Grid4_Click(); });
    EXPECT_FALSE(screen->Picture3->isHidden());
    // Unlike a detail from Grid1, one opened from the subtotal view leaves Picture1 enabled.
    EXPECT_TRUE(screen->Picture1->isEnabled());
    // One receivable, then the total in row 2. Its label has no colon here, while the same panel
    // opened from Grid1 ends in 合计：.
    EXPECT_EQ(screen->Grid3->textMatrix(2, 1), "合计");
    EXPECT_EQ(screen->Grid3->textMatrix(1, 1), "") << "no address from the subtotal view";
    EXPECT_EQ(screen->LastRowGrid4, 4);

    // The same button exports whichever grid is showing: first the subtotal view as 表二, then, once
    // Check6 is clicked again, the plain grid as 表一.
    screen->Command5_Click();
    screen->Check6->click();
    screen->Command5_Click();
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].sourceGrid, screen->Grid4);
    EXPECT_EQ(exports[0].mainTitle, "表二");
    EXPECT_EQ(exports[0].sheetName, "01 阳光花园欠费明细清单");
    EXPECT_EQ(exports[1].sourceGrid, screen->Grid1);
    EXPECT_EQ(exports[1].mainTitle, "表一");

    RecordingCanvas rec;
    // Sends printing to the recording canvas while this object lives, so the texts can be searched
    // without a printer.
    PrinterOverride over(rec);
    // Answers the modal window with 1, so the test does not wait for a user.
    ModalScript print([](QWidget&) { return 1; });
    messages_.answer(vb::vbNo);
    screen->Command2_Click();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_NE(rec.findText("欠收统计"), nullptr);
    EXPECT_NE(rec.findText("统计年月：202406 收款截止日期：2024-06-30"), nullptr);
}

TEST_F(SummaryScreenTest, AnEmptyCutoffCountsPaidReceivablesToo)
{
    // Paid long before the end of June, so a cut-off of 2024-06-30 would leave it out. With the
    // cut-off cleared it counts.
    wyzj({.household = neighbour, .month = "202403", .amount = "6", .paidAt = "2024-03-10"});
    ready();
    screen->Text2->clear();
    messages_.clear();
    screen->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    FlexGrid& g = *screen->Grid1;
    // The neighbour now has March and May. April is missing, so the two months stay separate
    // ranges, worth 6 + 7.5 = 13.50, and the total rises from 50.00 to 56.00. September's fee is
    // still outside the month range.
    EXPECT_EQ(column(g, 5), QStringList({"202401-202403,202406-202406", "202402-202402", "202403-202403,202405-202405", ""}));
    EXPECT_EQ(column(g, 7), QStringList({"40.00", "2.50", "13.50", "56.00"}));
    clickDetail(g, 3, [&] { screen->Grid1_Click(); });
    EXPECT_FALSE(screen->Picture3->isHidden());
    EXPECT_EQ(column(*screen->Grid3, 5), QStringList({"6.00", "7.50", "13.50"}));
    screen->Command8_Click();
    screen->Check6->click();
    // The details must follow the same empty cut-off rule as the run, or their sum would not match
    // the 13.50 in the grid.
    clickDetail(*screen->Grid4, 4, [&] { screen->Grid4_Click(); });
    EXPECT_FALSE(screen->Picture3->isHidden()) << "the subtotal view's detail too";
    EXPECT_EQ(column(*screen->Grid3, 5), QStringList({"6.00", "7.50", "13.50"}));
}

TEST_F(SummaryScreenTest, PrepaymentRunDetailAndExport)
{
    ready();
    screen->SSTab1->setCurrentIndex(1);
    // ready() has already ticked this box, so this click clears the buildings and the one below
    // selects them again.
    screen->Check2->click();   // cleared: no building
    messages_.clear();
    screen->Command3_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请选择门牌号");
    screen->Check2->click();
    screen->Command3_Click();
    FlexGrid& g = *screen->Grid2;
    ASSERT_EQ(g.rows(), 3);
    // The fee for September was paid on 2024-05-01. It is listed although ready() set the month
    // range to end at 202406.
    EXPECT_EQ(g.textMatrix(1, 5), "202409-202409");
    EXPECT_EQ(g.textMatrix(2, 1), "合计");
    screen->Option1[1]->click();
    screen->Text3->setText("202409");
    screen->Text4->setText("202409");
    screen->Command3_Click();
    // Moving the range to September alone gives the same single row, so neither setting filters
    // prepayments.
    EXPECT_EQ(g.rows(), 3) << "the month range plays no part";
    EXPECT_EQ(g.textMatrix(1, 5), "202409-202409");
    clickDetail(g, 2, [&] { screen->Grid2_Click(); });
    // Differs from the arrears grid, whose total line opens a detail of its own.
    EXPECT_TRUE(screen->Picture4->isHidden()) << "the total line opens nothing";
    clickDetail(g, 1, [&] { screen->Grid2_Click(); });
    EXPECT_FALSE(screen->Picture4->isHidden());
    EXPECT_EQ(column(*screen->Grid5, 4), QStringList({"2024-05-01", ""}));
    EXPECT_EQ(screen->Grid5->textMatrix(2, 3), "4.00");
    // With the detail panel open the export takes Grid5; after Command13 the same button exports
    // Grid2.
    screen->Command11_Click();
    screen->Command13_Click();
    screen->Command11_Click();
    ASSERT_EQ(exports.size(), 2u);
    EXPECT_EQ(exports[0].sourceGrid, screen->Grid5);
    EXPECT_EQ(exports[0].sheetName, "01 阳光花园溢收明细清单");
    EXPECT_EQ(exports[1].sourceGrid, screen->Grid2);
    EXPECT_EQ(exports[1].sheetName, "01 阳光花园溢收情况汇总");
}

TEST_F(SummaryScreenTest, AnalysisTreeRunChartAndPrint)
{
    // A room with an end date must add no node; it would make the count below five. The second
    // building has no rooms.
    exec("INSERT INTO 室表 (L_ID, 室, 结束日期) VALUES (?, '103', '2020-01-01')", {building});
    const qint64 empty = db().insert("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('01', '阳光路2', '号')", {}, "L_ID");
    frm收款分析 s;
    EXPECT_TRUE(s.Check2->isChecked());
    s.Combo1->setListIndex(s.Combo1->findText("01 阳光花园"));
    ASSERT_EQ(s.TreeView1->nodeCount(), 4) << "current rooms only";
    TreeNode* b = s.TreeView1->findNode("L" + QString::number(building));
    b->setChecked(true);
    // Setting the tick in code does not pass it on, so the handler is called by hand to carry it
    // down to the rooms.
    s.TreeView1_NodeCheck(b);
    EXPECT_TRUE(s.TreeView1->findNode("S" + QString::number(room102))->checked());
    TreeNode* e = s.TreeView1->findNode("L" + QString::number(empty));
    s.TreeView1_NodeCheck(e);
    EXPECT_FALSE(e->checked());

    s.Check3->click();
    s.Check2->setChecked(false);
    // The range starts on the very day the 4.00 was paid, so the start day has to be included.
    s.DTPicker1->setDate(QDate(2024, 5, 1));
    s.DTPicker2->setDate(QDate(2024, 6, 30));
    s.Command3D2_Click();
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成");
    ASSERT_EQ(s.Grid2->rows(), 3);
    EXPECT_EQ(s.Grid2->textMatrix(1, 1), "阳光路1号102[李雷]");
    EXPECT_EQ(s.Grid2->textMatrix(2, 1), "合计：总收入：4.00");
    EXPECT_EQ(s.Grid2->textMatrix(2, 4), "4.00");
    // The 4.00 is the whole income, so its share is 100.00% and its bar gets 1830 twips.
    EXPECT_EQ(s.Label2[6]->text(), "100.00%");
    EXPECT_EQ(s.Shape1[2]->height(), twipsToPixels(1830));
    EXPECT_EQ(s.Label2[4]->text(), "0.00%");

    // With this box ticked the same dates find no payment, which gives a total of zero. The shares
    // must cope with that: the bar falls to 30 twips.
    s.Check2->setChecked(true);
    s.Command3D2_Click();
    EXPECT_EQ(s.Grid2->rows(), 2) << "only the totals row";
    EXPECT_EQ(s.Grid2->textMatrix(1, 6), "0.00");
    EXPECT_EQ(s.Shape1[2]->height(), twipsToPixels(30)) << "flat bars";

    RecordingCanvas rec;
    PrinterOverride over(rec);
    ModalScript print([](QWidget&) { return 1; });
    s.Command3D4_Click();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_NE(rec.findText("日常收费收款分析"), nullptr);
    EXPECT_NE(rec.findText("统计日期范围：2024-05-01至2024-06-30"), nullptr);
}

TEST_F(SummaryScreenTest, BothTabsShareTheNaturesOfTheLastRun)
{
    ready();
    screen->Command1_Click();
    ASSERT_EQ(screen->Grid1->textMatrix(1, 2), "王芳");
    // Leaves nature 2 as the sole choice, after Grid1 was filled with both natures.
    screen->List4->setSelected(0, false);
    screen->Command3_Click();
    // The prepayment run overwrites the codes the arrears run had stored; the arrears grid is not
    // refreshed by this.
    EXPECT_EQ(screen->SelectedNatureCodes, QStringList({"2"}));
    clickDetail(*screen->Grid1, 1, [&] { screen->Grid1_Click(); });
    EXPECT_FALSE(screen->Picture3->isHidden()) << "the panel opens with its heading only";
    // Row 1 belongs to a household outside nature 2, so the detail finds nothing and not even a
    // total line is added.
    EXPECT_EQ(screen->Grid3->rows(), 1);
}
