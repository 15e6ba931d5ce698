// The window of the comprehensive report with VAT (the comprehensive report window over report C's
// variant): its grid of 35 columns, its load, its panel's differences, the drill-down of each
// drillable column with its kind of amount, and its paid-in statement workbook read back
// with the independent reader.
#include "ComprehensiveFixture.h"
#include "Openpyxl.h"
#include "platform/FlexGrid.h"

#include "platform/Clock.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "reports/comprehensive/ComprehensiveDetail.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/comprehensive/ComprehensiveWorkbook.h"
#include "reports/comprehensive/ReportNumbers.h"
#include "reports/comprehensive/frm综合月报表B.h"
#include "reports/comprehensive/frm综合月报表C.h"
#include "reports/frame/ReportSql.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

using namespace reports::comprehensive;

namespace {

// Collects a list box's entries in display order, so one comparison checks their texts, order and
// repeats together. An empty list gives an empty QStringList.
QStringList listEntries(const ListBox& l)
{
    QStringList out;
    for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
    return out;
}

} // namespace

// One grid passes through all seven grouping modes without being rebuilt, so each layout has to
// overwrite what the previous mode left behind: rows, merges, widths and captions.
TEST(ComprehensiveVatGridLayout, SevenModes)
{
    const char* modes[]{"按小区统计", "按街坊统计", "按门牌统计", "按室号统计", "按小区统计_车位", "按车库_车位", "按车主_车位"};
    FlexGrid g;
    const TextMeasure measure = [](const QString& t) { return 100.0 * t.size(); };
    for (const char* mode : modes) {
        // Nine rows are forced before each layout so that the four expected below (three headings
        // and one body row) prove that the layout itself resets the count.
        g.setRows(9);
        const QString format = LayoutComprehensiveGrid(g, QString::fromUtf8(mode), measure, VariantC());
        // 34 separators delimit 35 columns. The next check takes section 1, the caption of the
        // name column, which depends on the mode and has to match the default variant's caption
        // for the same mode.
        EXPECT_EQ(format.count(u'|'), 34) << mode;
        EXPECT_EQ(format.section('|', 1, 1), GridFormatString(QString::fromUtf8(mode)).section('|', 1, 1)) << mode;
        EXPECT_EQ(g.cols(), 35);
        EXPECT_EQ(g.rows(), 4);
        EXPECT_EQ(g.fixedRows(), 3);
        EXPECT_EQ(g.fixedCols(), 2);
        // The blanks around some captions belong to the expected text: the comparison is exact, so
        // trimming them in the layout would fail here.
        const std::pair<int, const char*> captions[]{{6, "应收合计   "}, {11, "当月税额"}, {16, "当年累计税额"},
                                                    {28, " 实收"},       {29, " 税额"},     {30, " 合计"},
                                                    {33, "当月欠收"}};
        for (const auto& [col, text] : captions) EXPECT_EQ(g.textMatrix(1, col), QString::fromUtf8(text)) << col;
        EXPECT_EQ(g.textMatrix(0, 12), "本期实收数");
        EXPECT_EQ(g.textMatrix(0, 30), "账面累计实收");
        EXPECT_EQ(g.textMatrix(2, 0), "[0]");
        EXPECT_EQ(g.textMatrix(2, 34), "[34]");
        // Column 34 carries the row's key (the building's ID in the building grouping), not a
        // figure. Zero width keeps it out of sight while the code can still read it; columns 2 to
        // 33 share one width whatever the measure returns.
        EXPECT_EQ(g.colWidth(34), 0);
        for (int col = 2; col <= 33; ++col) EXPECT_EQ(g.colWidth(col), 690) << mode << col;
        EXPECT_TRUE(g.mergeRow(0));
        for (int col = 0; col < 35; ++col) {
            EXPECT_EQ(g.mergeCol(col), QList<int>({0, 1, 13, 14, 31, 32, 33}).contains(col)) << mode << col;
            EXPECT_EQ(g.fixedAlignment(col), flex::AlignCenterCenter);
        }
    }
    // A caption repeated over neighbouring columns is what row 0 merges into one group heading.
    // The text ends in a separator because the key column's caption is empty.
    EXPECT_EQ(GridFormatString("按小区统计", VariantC()),
              "序号|小区（项目）           |本期|本期|本期|本期|本期|本期实收数|本期实收数|本期实收数|本期实收数|"
              "本期实收数|本期实收数|预收转入|预收余额|累计实收数|累计实收数|累计实收数|累计实收数|本期回收率|本期回收率|"
              "本期回收率|累计回收率|累计回收率|累计回收率|本期欠收数|本期欠收数|本期欠收数|账面累计实收|账面累计实收|"
              "账面累计实收|累计溢收|收欠费|当月欠收|");
    // Walks the whole grid rather than probing a few columns, so a column that wrongly becomes
    // drillable fails as well. Derived columns such as [6], [12] and the rate [19] are absent from
    // the list: they are computed from other cells and have no lines of their own.
    QList<int> drillable;
    for (int c = 0; c < 35; ++c)
        if (IsDrillableColumn(c, VariantC())) drillable << c;
    EXPECT_EQ(drillable, QList<int>({2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 28, 29, 31}));
}

// Holds the window under test on top of the shared database fixture. The usual order in a test is
// to insert the lines, call open(), choose the grouping and month, run with Command1_Click, and
// then drill or export; a drill-down needs a finished run, because it starts from a body row of
// the grid.
class ComprehensiveVatWindow : public ComprehensiveWindowFixture {
protected:
    void closeWindow() override { w.reset(); }
    // Replaces the window held in w. The new one is constructed before the old one is destroyed,
    // and references returned by an earlier call dangle from then on.
    frm综合月报表C& open()
    {
        w = std::make_unique<frm综合月报表C>();
        return *w;
    }
    // option1 is the index of the grouping button: 0 groups by estate, 2 by building. The default
    // month is the month of the fixed clock.
    void choose(int option1, const QString& month = "202406") { chooseDaily(*w, option1, month, true); }
    // The drill-down of the row's cell: the lines (without the totals row) as "month amount", and
    // the totals row's amount.
    std::pair<QStringList, QString> drill(int row, int col)
    {
        // The current cell has to be set before the handlers run, since they take no arguments and
        // learn the row and column from the grid.
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(col);
        w->MSFlexGrid1_Click();
        w->Command10_Click();
        const FlexGrid& g = *w->MSFlexGrid2;
        QStringList out;
        // Row 0 is the heading and the last row the totals, so the loop stays strictly between
        // them. Column 2 is the month and column 4 the amount; an opening balance has "期初" in
        // place of a month.
        for (int r = 1; r < g.rows() - 1; ++r) out << g.textMatrix(r, 2) + " " + g.textMatrix(r, 4);
        return {out, g.textMatrix(g.rows() - 1, 4)};
    }
    std::unique_ptr<frm综合月报表C> w;
    // Pins today to 20 June 2024, which is why a freshly loaded window proposes 202406 and the
    // tests do not depend on the day they run.
    FixedClock clock_{QDateTime(QDate(2024, 6, 20), QTime(9, 0))};
};

TEST_F(ComprehensiveVatWindow, LoadListsOfficesWithGrantsEndedItemsNumbersAndStartingOptions)
{
    frm综合月报表C& s = open();
    EXPECT_EQ(s.windowTitle(), "综合月报表C(营改增)");
    EXPECT_EQ(s.objectName(), "frm综合月报表C");
    EXPECT_EQ(s.Label1[0]->text(), "综合月报表(营改增)");
    // The code B'02 contains an apostrophe, so every query that takes an estate code is also
    // exercised for correct quoting.
    EXPECT_EQ(listEntries(*s.Panel->Combo1), QStringList({"A01 阳光花园", "B'02 二号"}));
    QStringList nodes;
    for (TreeNode* n : s.Panel->TreeView2->nodes()) nodes << n->key() + "=" + n->text();
    // Category nodes have keys starting with L and their items follow with keys starting with X.
    // An item that has ended stays in the tree and shows its end date in the text.
    EXPECT_EQ(nodes, QStringList({"L物业=物业", "X01=物业费", "X02=水费", "L能耗=能耗", "X03=电费【2024-01-31】"}));
    EXPECT_EQ(s.Text1->text(), "202406");
    // Before any run the grid consists of its three heading rows; the tests of failed runs rely on
    // the same count.
    EXPECT_EQ(s.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s.MSFlexGrid1->cols(), 35);
    EXPECT_EQ(s.Text3[1]->text(), "统01-1表");
    EXPECT_EQ(s.Text3[2]->text(), "统01-2表");
    EXPECT_EQ(s.Panel->Option6[1]->text(), "按房屋性质");
    EXPECT_EQ(s.Panel->Option6[2]->text(), "按收费项目");
    // The starting options without their clicks: the daily range with the parking frame off, the
    // building grouping with the estate sub-choice hidden, the garage button off, by item.
    ComprehensiveSelectionPanel& p = *s.Panel;
    EXPECT_TRUE(p.Option3[0]->isChecked());
    EXPECT_TRUE(p.Option1[2]->isChecked());
    EXPECT_TRUE(p.Option4[0]->isChecked());
    EXPECT_TRUE(p.Option2[0]->isChecked());
    EXPECT_TRUE(p.Option6[0]->isChecked());
    EXPECT_TRUE(s.Option5[1]->isChecked());
    EXPECT_FALSE(p.Frame8->isEnabled());
    EXPECT_TRUE(p.Picture2->isHidden());
    EXPECT_FALSE(p.Command9->isEnabled());
    EXPECT_TRUE(p.List3->isHidden());
    EXPECT_NE(p.Picture2Tag, "1");

    // Without the right: the department's offices, then the granted ones not purely commercial in
    // the grants' order (by code), a repeat kept; user, department and post in panels 2, 4 and 6.
    exec("UPDATE 设置管理处 SET 对应部门代号 = 'D1' WHERE GYD_DH = 'A01'");
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('S9', '商场', 1)");
    currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', 'B''02'), ('1002', 'S9'), ('1002', 'A01')");
    const QStringList ini[]{{}, {"应1"}, {"应1", "实2"}};
    // Three states of the numbers file: absent, one number, two numbers. The literals are split
    // after the hex bytes because a hex escape takes in every hex digit that follows, so "\xa61"
    // would be read as one oversized escape.
    const QByteArray files[]{QByteArray(), "\xd3\xa6" "1\r\n", "\xd3\xa6" "1,\xca\xb5" "2\r\n"};   // GBK 应, 实
    for (int i = 0; i < 3; ++i) {
        QFile f(besideProgramForWrite(kReportNumbersFile));
        if (i == 0) {
            f.remove();
        } else {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(files[i]);
            // Closed before the window opens, so that the load reads the complete file and not a
            // part still in the buffer.
            f.close();
        }
        frm综合月报表C& d = open();
        EXPECT_EQ(listEntries(*d.Panel->Combo1), QStringList({"A01 阳光花园", "A01 阳光花园", "B'02 二号"}));
        EXPECT_EQ(d.mDeptCode, "D1");
        EXPECT_EQ(d.StatusBar1->panelText(2), "李强");
        EXPECT_EQ(d.StatusBar1->panelText(4), "一处");
        EXPECT_EQ(d.StatusBar1->panelText(6), "经理");
        // Each number falls back on its own: with no file both defaults show, with one entry only
        // the second default remains, and with two entries both come from the file.
        EXPECT_EQ(d.Text3[1]->text(), i >= 1 ? "应1" : "统01-1表") << i;
        EXPECT_EQ(d.Text3[2]->text(), i == 2 ? "实2" : "统01-2表") << i;
    }
    // Numbers saved here are what report B's window reads.
    w->Text3[1]->setText("R-1");
    w->Text3[2]->setText("C-2");
    // Stores the two numbers through the window left open by the last round of the loop. Report
    // B's window is constructed afterwards because it reads the numbers while loading.
    w->Command2_Click();
    frm综合月报表B b;
    EXPECT_EQ(b.Text3[1]->text(), "R-1");
    EXPECT_EQ(b.Text3[2]->text(), "C-2");
}

TEST_F(ComprehensiveVatWindow, FiguresOfTenMillionsToHundredBillionsShowWholeInEqualColumns)
{
    // The figures go in before the run, as the report reads the database at that point. Choice 2
    // gives a row per building.
    addLargeFigures();
    open();
    choose(2);
    w->Command1_Click();
    expectLargeFiguresWholeInEqualColumns(*w);
}

TEST_F(ComprehensiveVatWindow, PanelEstateChoiceSubChoiceTagAndPicker)
{
    open();
    ComprehensiveSelectionPanel& p = *w->Panel;
    // selected holds the indexes of the chosen estates; the other fields are what the panel should
    // offer for them: how many buildings are listed, whether the run is enabled, and which
    // groupings remain.
    struct Case {
        std::vector<int> selected;
        int buildings;
        bool run, otherGroupings, garageGrouping, estateGrouping;
    };
    // One estate lists its two buildings and leaves the other groupings open. Two estates empty
    // the building list and force the estate grouping. None disables the run. The first case is
    // repeated at the end to show that the panel recovers fully, including releasing the forced
    // estate grouping.
    const Case cases[]{{{0}, 2, true, true, true, false},
                       {{0, 1}, 0, true, false, false, true},
                       {{}, 0, false, false, false, false},
                       {{0}, 2, true, true, true, false}};
    for (const Case& c : cases) {
        // Sets both entries in every round, so nothing stays selected from the round before.
        // Selecting in code is followed by an explicit call of the handler, which does the work.
        for (int i = 0; i < 2; ++i) p.Combo1->setSelected(i, std::count(c.selected.begin(), c.selected.end(), i) > 0);
        p.Combo1_Click();
        const int n = int(c.selected.size());
        EXPECT_EQ(p.List2->ListCount(), c.buildings) << n;
        EXPECT_EQ(p.Command1->isEnabled(), c.run) << n;
        EXPECT_EQ(p.Option1[1]->isEnabled(), c.otherGroupings) << n;
        // Asked relative to Frame8, because that frame is disabled under the daily range and plain
        // isEnabled() would report false whatever the button's own state.
        EXPECT_EQ(p.Option4[1]->isEnabledTo(p.Frame8), c.garageGrouping) << n;
        EXPECT_EQ(p.Option1[0]->isChecked(), c.estateGrouping) << n;
    }
    // The sub-choice counts while Picture2's tag is "1": the estate grouping only.
    for (int g : {0, 1, 2, 3, 0}) {
        ComprehensiveSelectionPanel::setOption(p.Option1[size_t(g)], true);
        EXPECT_EQ(p.Picture2Tag, g == 0 ? "1" : "0") << g;
        EXPECT_EQ(p.Picture2->isHidden(), g != 0) << g;
    }
    // Check8 on a building never opened loads its rooms and ticks them; the picker is kept by
    // Command5's tag "OK" and started afresh after a grouping change.
    ComprehensiveSelectionPanel::setOption(p.Option1[3], true);
    // Opens the picker for the room grouping; Frame2Tag then holds that grouping's index, 3.
    p.Command5_Click();
    EXPECT_EQ(p.Frame2Tag, "3");
    // A room loader failure names its procedure in the shared box; the tree keeps its nodes.
    exec("ALTER TABLE 室表 RENAME TO 室表_x");
    messages_.clear();
    TreeNode* other = nodeOf(*p.TreeView1, "L" + QString::number(b2));
    p.TreeView1_NodeClick(other);
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.endsWith(" LoadBuildingRooms"));
    EXPECT_EQ(other->children(), 0);
    EXPECT_EQ(p.TreeView1->nodes().size(), 2u);
    exec("ALTER TABLE 室表_x RENAME TO 室表");

    // b1 has not been opened so far, hence no children. Ticking Check8 loads its two rooms with
    // ticks, and clearing it unticks them without removing the nodes.
    TreeNode* building = nodeOf(*p.TreeView1, "L" + QString::number(b1));
    ASSERT_EQ(building->children(), 0);
    p.Check8->setChecked(true);
    p.Check8_Click();
    ASSERT_EQ(building->children(), 2);
    EXPECT_TRUE(building->childNode(0)->checked());
    p.Check8->setChecked(false);
    p.Check8_Click();
    EXPECT_FALSE(building->childNode(1)->checked());
    ComprehensiveSelectionPanel::setOption(p.Option1[2], true);
    p.Check4->setChecked(true);
    p.Check4_Click();
    p.Command5_Click();
    // The selection made here has to survive reopening the picker, since List1_Click confirmed it
    // and the grouping is unchanged.
    p.List2->setSelected(1, true);
    p.List1_Click();
    p.Command5_Click();
    EXPECT_TRUE(p.List2->Selected(1));
    // Goes to the room grouping and straight back. The grouping ends up the same as before, so the
    // lost selection below shows that the change itself discards the picker's content, not a
    // difference in the final choice.
    ComprehensiveSelectionPanel::setOption(p.Option1[3], true);
    ComprehensiveSelectionPanel::setOption(p.Option1[2], true);
    p.Command5_Click();
    EXPECT_FALSE(p.List2->Selected(1));

    // "全部" of the estates: all chosen with the estate grouping, or none with the run disabled.
    p.Check3->setChecked(true);
    p.Check3_Click();
    EXPECT_TRUE(p.Combo1->Selected(1));
    EXPECT_TRUE(p.Option1[0]->isChecked());
    EXPECT_TRUE(p.Command1->isEnabled());
    EXPECT_FALSE(p.Check4->isEnabled());
    p.Check3->setChecked(false);
    p.Check3_Click();
    EXPECT_FALSE(p.Combo1->Selected(0));
    EXPECT_FALSE(p.Command1->isEnabled());
    EXPECT_EQ(p.List2->ListCount(), 0);
}

// Amounts are rounded to cents after every addition, and derived columns use the rounded cells.
// Each case picks amounts with half cents for which rounding once at the end would give a
// different text.
TEST_F(ComprehensiveVatWindow, EachAdditionIsWrittenInCentsAndRatesReadTheCells)
{
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::vector<const char*> openings;
        // Maps a column to its expected text. Only the columns that matter to the case are named,
        // and the one estate makes its row and the total row equal.
        std::map<int, QString> row;   // the estate's row and the total row alike
    };
    // An unpaid line of household h101, for cases in which only the month and the amount matter.
    const auto due = [&](const char* month, const char* amount) { return Line{.household = h101, .month = month, .amount = amount}; };
    const Line paidInMonth{.household = h101, .month = "202403", .amount = "0.005", .paid = "2024-06-03", .net = "0.005"};
    const Line refundedInMonth{.household = h101, .month = "202404", .amount = "0.01", .paid = "2024-04-01",
                               .refunded = "2024-06-02", .net = "0.01"};
    // First case: 100 + 10.005 gives 110.01, then 120.02, then 130.03, while the plain sum 130.015
    // would give 130.02. Rates: 100.008 is written as 100.01 and the two halves of 50.004 as 50.00
    // each, so 100.00 / 100.01 is 99.99%, not 100%. Order: 0.005 becomes 0.01 and minus 0.01 is
    // 0.00; the other way round, -0.01 + 0.005 = -0.005 becomes -0.01.
    const Case cases[]{
        {"a line of 100 and three of 10.005", {due("202406", "100"), due("202406", "10.005"), due("202406", "10.005"),
                                               due("202406", "10.005")}, {}, {{2, "130.03"}, {4, "130.03"}}},
        {"[27] adds [25] and [26] as written", {due("202406", "0.005"), due("202312", "0.005")}, {},
         {{25, "0.01"}, {26, "0.01"}, {27, "0.02"}, {6, "0.02"}}},
        {"rates of the written cells",
         {{.household = h101, .month = "202406", .amount = "100.008", .paid = "2024-06-03", .net = "50.004"}}, {},
         {{2, "100.01"}, {7, "50.00"}, {11, "50.00"}, {19, "99.99%"}, {20, "99.99%"}, {25, "0.01"}}},
        {"in the lines' order: paid, then refunded", {paidInMonth, refundedInMonth}, {}, {{8, "0.00"}}},
        {"in the lines' order: refunded, then paid", {refundedInMonth, paidInMonth}, {}, {{8, "-0.01"}}},
        {"each opening balance", {}, {"0.005", "0.005"}, {{5, "0.02"}, {6, "0.02"}}},
    };
    open();
    for (const Case& c : cases) {
        // Charge lines and opening balances are both cleared, so each case starts from an empty
        // ledger although the window stays open throughout.
        exec("DELETE FROM WYZJ");
        exec("DELETE FROM WYZQ");
        for (const Line& l : c.lines) line(l);
        for (const char* owed : c.openings) opening(h101, owed);
        choose(0);
        w->Command1_Click();
        // Three heading rows, one estate and the total. Asserted because rows 3 and 4 are
        // addressed directly below.
        ASSERT_EQ(w->MSFlexGrid1->rows(), 5) << c.what;
        for (const auto& [column, text] : c.row) {
            EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, column), text) << c.what << " [" << column << "]";
            EXPECT_EQ(w->MSFlexGrid1->textMatrix(4, column), text) << c.what << " 合计 [" << column << "]";
        }
    }
}

TEST_F(ComprehensiveVatWindow, EachDrillableColumnListsItsLinesWithItsKindOfAmount)
{
    // Building b1 (rooms 101, 102); b2's line must never show.
    line({h101, "202406", "106", "2024-06-03", {}, {}, {}, {}, "01", "1", {}, {}, "100"});
    // Paid without a receipt record (收入 0): split by the item's rate at the estate, 6 %.
    exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 税率) VALUES ('A01', '01', 6)");
    // With a rate of 6 % the split is 53 / 1.06 = 50.00 net and 3.00 tax; these are the second
    // entries of columns 7 and 11.
    line({h101, "202406", "53", "2024-06-05", {}, {}, {}, {}, "01", "1", {}, {}, "0"});
    line({h102, "202405", "21.20", "2024-06-09", {}, {}, {}, {}, "01", "1", {}, {}, "20"});
    line({h101, "202312", "31.80", "2024-06-10", {}, {}, {}, {}, "01", "1", {}, {}, "30"});
    line({h101, "202210", "10.60", "2023-05-01", "2024-03-02", {}, {}, {}, "01", "1", {}, {}, "10"});
    line({h101, "202408", "12", "2024-06-01", {}, {}, {}, {}, "01", "1", {}, {}, "11"});
    line({h101, "202406", "9", "2024-05-15", {}, {}, {}, {}, "01", "1", {}, {}, "9"});
    line({h101, "202403", "40", {}, {}, {}, {}, "2024-06-02", "01", "1", {}, {}, "40"});
    line({h102, "202112", "12"});
    line({h101, "202404", "14", "2024-04-01", {}, "2024-03-31", "2024-05-01", {}, "01", "1", {}, {}, "14"});
    line({h201, "202406", "999", "2024-06-03", {}, {}, {}, {}, "01", "1", {}, {}, "900"});
    // An opening balance of 80 with three receipts. The one from 2023 precedes the report's year
    // and reduces the balance to 80 - 5 = 75, shown in column 5. The June receipt of 6 appears in
    // column 9, and both receipts of 2024 make 7 + 6 = 13 in columns 17 and 28.
    const qint64 q = opening(h101, "80");
    receipt(q, "5", "2023-12-01");
    receipt(q, "7", "2024-03-01");
    receipt(q, "6", "2024-06-10");
    open();
    choose(2);
    w->Command1_Click();
    // Confirms through the key column that row 3 is building b1, the row drilled in all the cases.
    ASSERT_EQ(w->MSFlexGrid1->textMatrix(3, 34), QString::number(b1));
    struct Case {
        int col;
        QStringList lines;
        const char* total;
        bool asCell;   // the detail adds up to the cell
    };
    // The order of the lines is compared too: room 101 by month, then room 102, then the opening
    // balance, so 202405 of room 102 follows 202406 of room 101. Lines without tax are still
    // listed in columns 16 and 29, with 0.00. Where asCell is false, the detail lists another kind
    // of amount or another set of lines than the cell counts, so only the detail's own total is
    // checked.
    const Case cases[]{
        {2, {"202406 106.00", "202406 53.00", "202406 9.00"}, "168.00", true},
        {3, {"202403 40.00"}, "40.00", true},
        {5, {"202312 31.80", "202112 12.00", "期初 75.00"}, "118.80", true},
        {7, {"202406 100.00", "202406 50.00"}, "150.00", true},
        {8, {"202405 20.00"}, "20.00", false},
        {9, {"202312 30.00", "期初 6.00"}, "36.00", false},
        {10, {"202408 12.00"}, "12.00", true},
        {11, {"202406 6.00", "202406 3.00"}, "9.00", true},
        {13, {"202406 9.00"}, "9.00", true},
        {14, {"202408 12.00"}, "12.00", true},
        {15, {"202404 14.00", "202406 100.00", "202406 50.00", "202406 9.00", "202405 20.00"}, "193.00", true},
        {16, {"202312 1.80", "202404 0.00", "202406 6.00", "202406 3.00", "202406 0.00", "202408 1.00", "202405 1.20"},
         "13.00", false},
        {17, {"202312 30.00", "期初 13.00"}, "43.00", false},
        {18, {"202210 10.60"}, "10.60", false},
        {28, {"202404 14.00", "202406 100.00", "202406 50.00", "202406 9.00", "202405 20.00", "期初 13.00"}, "206.00", false},
        {29, {"202312 1.80", "202404 0.00", "202406 6.00", "202406 3.00", "202406 0.00", "202408 1.00", "202405 1.20"},
         "13.00", false},
        {31, {"202404 14.00"}, "14.00", true},
    };
    for (const Case& c : cases) {
        const auto [lines, total] = drill(3, c.col);
        EXPECT_EQ(lines, c.lines) << c.col;
        EXPECT_EQ(total, c.total) << c.col;
        if (c.asCell) { EXPECT_EQ(total, w->MSFlexGrid1->textMatrix(3, c.col)) << c.col; }
    }
    // The detail panel is still open after the loop, and while it is open the frames behind it
    // stay disabled until Command12_Click closes it.
    EXPECT_EQ(w->StatusBar1->panelText(7), "正在列表从数据库获得的数据,稍等...");
    EXPECT_FALSE(w->Frame7->isEnabled());
    EXPECT_FALSE(w->Panel->Frame4->isEnabled());

    // Dates "yyyy-mm-dd"; each date column sums the lines dated there, the opening line none.
    drill(3, 28);
    const FlexGrid& d = *w->MSFlexGrid2;
    EXPECT_EQ(d.textMatrix(1, 5), "2024-04-01");
    EXPECT_EQ(d.textMatrix(1, 6), "2024-03-31");
    // The totals row carries its own running number. The paid column sums to 193.00 although the
    // amounts total 206.00: the difference is the 13.00 of the opening balance, which has no date.
    // Columns 6 and 7 hold a date on the line of 14 alone.
    const int last = d.rows() - 1;
    EXPECT_EQ(d.textMatrix(last, 0), QString::number(last));
    EXPECT_EQ(d.textMatrix(last, 3), "合计");
    EXPECT_EQ(d.textMatrix(last, 5), "193.00");
    EXPECT_EQ(d.textMatrix(last, 6), "14.00");
    EXPECT_EQ(d.textMatrix(last, 7), "14.00");

    // The month typed after the run changes neither the detail nor its amounts.
    w->Text1->setText("202401");
    EXPECT_EQ(drill(3, 11).first, QStringList({"202406 6.00", "202406 3.00"}));
    w->Command12_Click();
    EXPECT_TRUE(w->Picture1->isHidden());
    EXPECT_TRUE(w->Frame7->isEnabled());
}

// The receipts of the year and of old arrears list a line's net amount while their cells count the
// whole one, the refunds the other way round: one line of 100 with 94 net at a time.
TEST_F(ComprehensiveVatWindow, DrillDownListsTheKindOfAmountOfItsColumn)
{
    struct Case { int col; Line line; const char* listed; const char* cell; };
    // Column 8 takes a month of the report's year, 9 and 17 a month of the year before, paid in
    // June and in March. Each lists 94.00 under a cell of 100.00. Column 18 is a June refund of an
    // old payment and is reversed: 100.00 listed, 94.00 in the cell.
    const Case cases[]{
        {8, {.household = h101, .month = "202403", .paid = "2024-06-05", .net = "94"}, "94.00", "100.00"},
        {9, {.household = h101, .month = "202312", .paid = "2024-06-05", .net = "94"}, "94.00", "100.00"},
        {17, {.household = h101, .month = "202312", .paid = "2024-03-05", .net = "94"}, "94.00", "100.00"},
        {18, {.household = h101, .month = "202312", .paid = "2023-12-05", .refunded = "2024-06-10", .net = "94"}, "100.00", "94.00"},
    };
    open();
    choose(2);
    for (const Case& c : cases) {
        // Leaves a single line in the ledger, so the cell and the detail can differ only by the
        // kind of amount and not by which lines they include.
        exec("DELETE FROM WYZJ");
        line(c.line);
        w->Command1_Click();
        ASSERT_EQ(w->MSFlexGrid1->textMatrix(3, 34), QString::number(b1)) << c.col;
        const auto [lines, total] = drill(3, c.col);
        EXPECT_EQ(lines, QStringList{c.line.month + " " + c.listed}) << c.col;
        EXPECT_EQ(total, QString(c.listed)) << c.col;
        EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, c.col), QString(c.cell)) << c.col;
        // Closes the detail before the next run, as an open detail panel keeps the frames
        // disabled.
        w->Command12_Click();
    }
}

// Calls the detail query directly, without a window, for a garage of the second of two selected
// estates. One line hangs on a parking registration (a tenant) and one on a space's ownership (an
// owner).
TEST_F(ComprehensiveVatWindow, ParkingDetailOfGaragesWithTwoEstatesAndOwnersOnly)
{
    exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G1', '一号库', 'A01'), ('G9', '九号库', 'B''02')");
    const QString garage = db().scalar("SELECT ID FROM 车库名 WHERE 车库编号 = 'G9'").toString();
    // The inserts return the new IDs, which are needed as links: reg goes into the tenant's line,
    // and space leads to owned, which goes into the owner's line.
    const qint64 reg = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车主姓名) VALUES ('B''02', 'G9', '王五')", {}, "登记ID");
    const qint64 space = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('B''02', 'G9', '001')", {}, "ID");
    const qint64 owned = db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '赵六')", {space}, "ID");
    line({h901, "202406", "10.60", "2024-06-02", {}, {}, {}, {}, "01", "1", reg, {}, "10"});
    line({h901, "202406", "21.20", "2024-06-03", {}, {}, {}, {}, "01", "1", {}, owned, "20"});
    ComprehensiveSelection p;
    p.kind = ChargeKind::Parking;
    p.parking = ParkingGrouping::Garages;
    p.estateCodes = {"A01", "B'02"};
    p.items = {{"01", "物业费"}};
    p.month = "202406";
    // Formats each line as label=whole amount/net amount, so the label, both amounts and the order
    // are checked in one string. A line without a net amount would show zero.
    const auto amounts = [&](const ComprehensiveSelection& sel, int column) {
        QStringList out;
        for (const DetailLine& l :
             ReadComprehensiveDetail(db(), ComprehensiveDetailQuery(sel, garage, column, DetailOrder::ByItem, VariantC())))
            out << l.label + "=" + l.amount.toString() + "/" + l.net.value_or(Money()).toString();
        return out;
    };
    // The registration number is padded with blanks to 30 characters inside the label, so the
    // blanks are part of the expected text.
    const QString tenant = "[G9] 非固定" + QString::number(reg).leftJustified(30) + " 王五=10.60/10.00";
    const QString owner = "[G9] 001 赵六 [产权人]=21.20/20.00";
    EXPECT_EQ(amounts(p, 28), QStringList({tenant, owner}));
    // In this data columns 15 and 28 select the same lines, as do 16 and 29; comparing the pairs
    // avoids repeating the expected texts.
    EXPECT_EQ(amounts(p, 15), amounts(p, 28));
    EXPECT_EQ(amounts(p, 16), amounts(p, 29));
    // Until here the selection had its default payers, which include both kinds. Narrowing it to
    // owners or tenants leaves the matching line alone.
    p.payers = ParkingPayers::Owners;
    EXPECT_EQ(amounts(p, 28), QStringList({owner}));
    p.payers = ParkingPayers::Tenants;
    EXPECT_EQ(amounts(p, 7), QStringList({tenant}));
}

TEST_F(ComprehensiveVatWindow, FailedRunsLeaveTheHeadingsAndClosingDropsNoTable)
{
    // A table whose name starts with Danju_ and which the window did not create. It has to outlive
    // the window, which the row count at the end confirms.
    exec("CREATE TABLE Danju_x (a INTEGER)");
    exec("INSERT INTO Danju_x (a) VALUES (1)");
    line({h101, "202406", "1"});
    open();
    // "2024-6" has six characters like a valid month, so a check of the length alone would let it
    // through.
    choose(2, "2024-6");
    messages_.clear();
    w->Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "统计年月非法！");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    EXPECT_EQ(w->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(w->MSFlexGrid1->cols(), 35);
    w->Text1->setText("202406");
    // The hook runs as part of the run and cancels it. A cancelled run shows no message, leaves
    // the three headings and keeps no report.
    w->BeforeRun = [this](Db&) { w->run().cancel(); };
    messages_.clear();
    w->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(w->MSFlexGrid1->rows(), 3);
    EXPECT_FALSE(w->report());
    // Without clearing the hook the next run would be cancelled as well.
    w->BeforeRun = nullptr;
    w->Command1_Click();
    // Three headings, two buildings and the total: b2 has its row although no line belongs to it.
    ASSERT_EQ(w->MSFlexGrid1->rows(), 3 + 2 + 1);
    EXPECT_EQ(w->StatusBar1->panelText(7), "统计完成");
    // Closing and destroying are done separately, so cleanup in either place would be noticed by
    // the count below.
    w->close();
    w.reset();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Danju_x").toInt(), 1);
}

TEST_F(ComprehensiveVatWindow, PaidInStatementWorkbookOverThirtyFourColumns)
{
    line({h101, "202406", "106", "2024-06-03", {}, {}, {}, {}, "01", "1", {}, {}, "100"});
    line({h201, "202406", "50"});
    open();
    const QString path = tempPath("实收C.xlsx");
    messages_.clear();
    w->Command8_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown()[0].text, "请输入输出文件名");
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    // The mask 0x70 isolates the icon bits of the message box style from its button bits.
    EXPECT_EQ(messages_.shown()[0].style & 0x70, vb::vbInformation);
    w->Text2->setText(path);
    w->Text3[0]->setText("某物业公司");
    w->Command8_Click();   // before any run: the heading from the panel, no rows, a new workbook
    choose(2);
    w->Command1_Click();
    w->Text1->setText("202401");   // typed after the run: the sheet keeps the report's month
    w->Command13_Click();
    w->Command8_Click();
    w->Command8_Click();           // the month's sheet again: rewritten
    EXPECT_TRUE(w->Frame3->isHidden());
    // Reads the saved workbook with openpyxl and prints one JSON object. max_column is stored
    // before the rows are read, because ws.cell() creates the cell it is asked for: reading 35
    // columns first would raise the result from 34 to 35. Rows 9 to 11 are the two buildings and
    // the total.
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['202406实收']
cells = {a: ws[a].value for a in ['A1', 'A2', 'A3', 'C4', 'Z4', 'A5', 'Z5', 'A6', 'B6', 'C6', 'H6', 'N6', 'O6', 'P6',
                                  'T6', 'W6', 'Z6', 'AC6', 'AF6', 'AG6', 'AH6', 'G7', 'L7', 'Q7', 'AC7', 'AD7', 'AE7',
                                  'A8', 'B8', 'AH8']}
width = ws.max_column
rows = [[ws.cell(r, c).value for c in range(1, 36)] for r in range(9, 12)]
formats = [[ws.cell(r, c).number_format for c in range(1, 36)] for r in range(9, 12)]
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'rows': rows, 'formats': formats,
       'note': ws['A12'].value, 'sign': [ws['B13'].value, ws['L13'].value, ws['S13'].value],
       'merges': sorted(str(r) for r in ws.merged_cells.ranges),
       'sizes': [ws['A1'].font.sz, ws['C9'].font.sz, ws['AH11'].font.sz, ws['A12'].font.sz, ws['B13'].font.sz],
       'borders': [ws['AH11'].border.bottom.style, ws['AH8'].border.bottom.style, ws['A12'].border.left.style],
       'widths': [ws.column_dimensions['A'].width, ws.column_dimensions['B'].width, ws.column_dimensions['C'].width],
       'max': width}, ensure_ascii=False))
)PY");
    const QJsonObject r = RunOpenpyxl(script, {path});
    EXPECT_EQ(r["sheets"].toArray(), QJsonArray({"202406实收"}));   // the empty export was of this month too
    const QJsonObject c = r["cells"].toObject();
    const std::pair<const char*, const char*> cells[]{
        {"A1", "某物业公司"}, {"A2", "综合月报表(营改增)"}, {"A3", "(收费类别：物业费、水费)"}, {"C4", "2024年06月"},
        {"Z4", "统01-2表"}, {"A5", "编制单位（盖章）："}, {"Z5", "单位金额: 元"}, {"A6", "序号"}, {"B6", "门牌号"},
        {"C6", "本期"}, {"H6", "本期实收数"}, {"N6", "预收转入"}, {"O6", "预收余额"}, {"P6", "累计实收数"},
        {"T6", "本期回收率"}, {"W6", "累计回收率"}, {"Z6", "本期欠收数"}, {"AC6", "账面累计实收"}, {"AF6", "累计溢收"},
        {"AG6", "收欠费"}, {"AH6", "当月欠收"}, {"G7", "应收合计"}, {"L7", "当月税额"}, {"Q7", "当年累计税额"},
        {"AC7", "实收"}, {"AD7", "税额"}, {"AE7", "合计"}, {"B8", "[1]"}, {"AH8", "[33]"}};
    for (const auto& [a1, text] : cells) EXPECT_EQ(c[a1].toString(), QString::fromUtf8(text)) << a1;
    // The grid shows "[0]" under the running number, but the sheet leaves that cell blank.
    EXPECT_TRUE(c["A8"].isNull());
    // The shown texts go in as typed entries: numbers shown as the grid shows them.
    const QJsonArray rows = r["rows"].toArray();
    const QJsonArray formats = r["formats"].toArray();
    // The indexes count from 0 and match the grid's column numbers, so 7 is column H of the sheet.
    // The total's [2] is 106 + 50 = 156.
    const struct { int row, col; double value; } numbers[]{{0, 0, 1}, {0, 7, 100} /* [7] net */, {0, 11, 6} /* [11] tax */,
                                                           {2, 2, 156}};
    for (const auto& [row, col, value] : numbers) {
        EXPECT_TRUE(rows[row].toArray()[col].isDouble()) << row << "," << col;
        EXPECT_EQ(rows[row].toArray()[col].toDouble(), value) << row << "," << col;
    }
    // The stored value is the number 100; this format is what makes the sheet show it as 100.00
    // like the grid.
    EXPECT_EQ(formats[0].toArray()[7].toString(), "0.00");
    EXPECT_EQ(rows[2].toArray()[1].toString(), "合计");
    EXPECT_TRUE(rows[0].toArray()[34].isNull());            // the key is not written
    EXPECT_EQ(r["max"].toInt(), 34);
    // The whole note is compared with its generator, and three fragments are spelled out as well,
    // so a wrong formula in the generator cannot pass merely by agreeing with itself.
    EXPECT_EQ(r["note"].toString(), ComprehensiveNote(VariantC()));
    EXPECT_TRUE(r["note"].toString().startsWith("说明：[6]=[4]+[5]；[12]=[7]+[8]+[9]+[10]+[11]；"));
    EXPECT_TRUE(r["note"].toString().contains("；[19]=([7]+[11]+[13])/[2]；"));
    EXPECT_TRUE(r["note"].toString().endsWith("；[33]=[2]-[7]-[11]-[13]"));
    EXPECT_EQ(r["sign"].toArray(), QJsonArray({"经理：", "审核：", "制表："}));
    // AH is the 34th and last written column, hence the right edge of the title, the note and the
    // right-hand captions.
    const QJsonArray merges = r["merges"].toArray();
    for (const char* m : {"A1:AH1", "A2:AH2", "A3:AH3", "Z4:AH4", "Z5:AH5", "C4:V4", "A5:B5", "A6:A7", "B6:B7", "H6:M6",
                          "AC6:AE6", "AH6:AH7", "A12:AH12"})
        EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m;
    EXPECT_EQ(r["sizes"].toArray(), QJsonArray({18, 9, 9, 7.5, 10.5}));
    EXPECT_EQ(r["borders"].toArray(), QJsonArray({"thin", "thin", "thin"}));
    const double widths[]{4, 16, 7.5};   // the writer adds the spreadsheet's padding
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r["widths"].toArray()[i].toDouble(), widths[i], 0.8) << i;

    expectFailedExportsKeepTheirFiles(*w, path);
}

TEST_F(ComprehensiveVatWindow, GridClicksPanelsAndTheDraggedDetailPanel)
{
    line({h101, "202406", "1"});
    open();
    choose(2);
    w->MSFlexGrid1->setRow(2);
    // HighlightedRow 0 means that no row is marked; a click on a heading row leaves it so.
    w->MSFlexGrid1_Click();   // headings only: nothing
    EXPECT_EQ(w->HighlightedRow, 0);
    w->Command1_Click();
    const VbColor highlight = vbRgb(192, 192, 255);
    struct Case {
        int row, col, highlighted;
        bool button;
    };
    // Row 5 is the total: clicking it hides the button and leaves the highlight on row 4. Columns
    // 12, 30 and 33 highlight their row but offer no button, as they are not drillable.
    const Case cases[]{{3, 11, 3, true}, {3, 12, 3, false}, {4, 29, 4, true}, {5, 2, 4, false}, {4, 30, 4, false},
                       {3, 31, 3, true}, {3, 18, 3, true}, {4, 33, 4, false}};
    for (const Case& c : cases) {
        w->MSFlexGrid1->setRow(c.row);
        w->MSFlexGrid1->setCol(c.col);
        w->MSFlexGrid1_Click();
        EXPECT_EQ(w->HighlightedRow, c.highlighted) << c.row << "," << c.col;
        // Visibility is asked relative to the window, which has not been shown yet; plain
        // isVisible() would be false for every case.
        EXPECT_EQ(w->Command10->isVisibleTo(w.get()), c.button) << c.row << "," << c.col;
        // Column 33 is the last one with a width, so the colour reaches across the row. The other
        // building's row must have lost it, which shows that moving the highlight clears the old
        // row.
        EXPECT_EQ(w->MSFlexGrid1->cellBackColor(c.highlighted, 33), highlight);
        EXPECT_NE(w->MSFlexGrid1->cellBackColor(c.highlighted == 3 ? 4 : 3, 2), highlight);
    }
    w->MSFlexGrid1_Scroll();
    EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));

    w->Image1_Click(0);
    w->Image2_Click(0);
    EXPECT_TRUE(w->Picture6->isHidden());
    EXPECT_FALSE(w->Frame7->isHidden());
    w->Command1_Click();   // the run closes both
    EXPECT_TRUE(w->Frame7->isHidden());

    w->Picture1->show();
    const QPoint at = w->Picture1->pos();
    // Grabbed at (10, 10) and moved to (30, 15), the panel shifts by the difference, (20, 5).
    // After the release a further move has no effect.
    w->Picture1_MouseDown(10, 10);
    w->Picture1_MouseMove(30, 15);
    EXPECT_EQ(w->Picture1->pos(), at + QPoint(20, 5));
    w->Picture1_MouseUp();
    w->Picture1_MouseMove(90, 90);
    EXPECT_EQ(w->Picture1->pos(), at + QPoint(20, 5));

    // A resize centres the detail panel in the window again (not in the grid's area).
    w->show();
    w->resize(w->width() + 40, w->height() + 20);
    QApplication::processEvents();
    const QRect panel = w->Picture1->geometry();
    // One pixel of tolerance, because the centre of a rectangle with an even side is rounded to
    // whole pixels.
    EXPECT_LE(std::abs(panel.center().x() - w->contentsRect().center().x()), 1);
    EXPECT_LE(std::abs(panel.center().y() - w->contentsRect().center().y()), 1);
    EXPECT_LT(panel.width(), w->contentsRect().width());
    EXPECT_LT(panel.height(), w->contentsRect().height());
}
