// The comprehensive report window driven through its controls: the grid layout of the seven
// modes, the load, the run into one grid, the drill-down, the paid-in statement workbook read back
// with the independent reader, the report numbers and the panel's handlers.
#include "ComprehensiveFixture.h"
#include "Openpyxl.h"
#include "platform/FlexGrid.h"

#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "reports/comprehensive/ComprehensiveDetail.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/comprehensive/ComprehensiveWorkbook.h"
#include "reports/comprehensive/ReportNumbers.h"
#include "reports/comprehensive/frm综合月报表B.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportSql.h"
#include "shell/CurrentUser.h"
#include "shell/ExcelExportHandOff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResizeEvent>
#include <QJsonArray>
#include <QJsonObject>

using namespace reports::comprehensive;

namespace {

// Reads one column from firstRow down to the last row. Passing 3 skips the three heading rows of
// the report grid; a firstRow at or past the row count gives an empty list.
QStringList gridColumn(const FlexGrid& g, int column, int firstRow)
{
    QStringList out;
    for (int r = firstRow; r < g.rows(); ++r) out << g.textMatrix(r, column);
    return out;
}

} // namespace

// Puts one grid through all seven modes in turn without recreating it, so whatever a mode leaves
// behind (rows, merges, widths) has to be put right by the next layout call.
TEST(ComprehensiveGridLayout, SevenModes)
{
    // blanks is the number of trailing spaces the mode adds to its heading in the format string;
    // the longest heading, the car owners' one, gets none.
    struct Case {
        const char* mode;
        const char* heading;
        int blanks;
    };
    const Case cases[]{{"按小区统计", "小区（项目）", 11},   {"按街坊统计", "街坊（业委会）", 8},
                       {"按门牌统计", "门牌号", 25},         {"按室号统计", "室号", 27},
                       {"按小区统计_车位", "小区（项目）", 11}, {"按车库_车位", "车库", 19},
                       {"按车主_车位", "车库/车位/车主（产权人）/牌照号", 0}};
    FlexGrid g;
    const TextMeasure measure = [](const QString& t) { return 100.0 * t.size(); };
    for (const Case& c : cases) {
        // Nine rows are forced before each layout, so the later check for 4 rows fails if the
        // layout merely keeps the row count it finds.
        g.setRows(9);   // rows of an earlier run
        const QString format = LayoutComprehensiveGrid(g, QString::fromUtf8(c.mode), measure);
        const QString heading = QString::fromUtf8(c.heading);
        // section() counts from 0, so field 1 is the second column's heading. The 28 separators
        // counted next make 29 fields, one for each of the 29 columns, the last of them empty.
        EXPECT_EQ(format.section('|', 1, 1), heading + QString(c.blanks, u' ')) << c.mode;
        EXPECT_EQ(format.count(u'|'), 28) << c.mode;   // the last field, the key's, follows the final "|"
        EXPECT_TRUE(format.endsWith("当月欠收|"));
        EXPECT_EQ(g.cols(), 29);
        EXPECT_EQ(g.rows(), 4);
        EXPECT_EQ(g.fixedRows(), 3);
        EXPECT_EQ(g.fixedCols(), 2);
        // The padded heading goes into row 0 and the bare one into row 1. Code that looks a mode
        // up by its heading text must therefore read row 1.
        EXPECT_EQ(g.textMatrix(0, 1), heading + QString(c.blanks, u' '));
        EXPECT_EQ(g.textMatrix(1, 1), heading);
        EXPECT_EQ(g.textMatrix(1, 20), "累计回收率");
        EXPECT_EQ(g.textMatrix(0, 7), "本期实收数");
        EXPECT_EQ(g.textMatrix(2, 27), "[27]");
        EXPECT_EQ(g.textMatrix(2, 28), "");
        // Column 28 holds the row's key for the drill-down. It stays in the grid at width 0, so
        // the figures end at column 27 and the width loop below stops there.
        EXPECT_EQ(g.colWidth(28), 0);
        for (int col = 2; col <= 27; ++col) EXPECT_EQ(g.colWidth(col), 690) << c.mode << col;   // 6 × 100 + 90
        EXPECT_TRUE(g.mergeRow(0));
        for (int col = 0; col < 29; ++col) {
            // Only the columns listed here merge downwards. The key column 28 is not among them,
            // but it is centred like the rest.
            const bool merged = QList<int>({0, 1, 12, 13, 20, 24, 25, 26, 27}).contains(col);
            EXPECT_EQ(g.mergeCol(col), merged) << c.mode << col;
            EXPECT_EQ(g.fixedAlignment(col), flex::AlignCenterCenter);
        }
    }
    // Estates by charge and estates by parking share one heading layout; the other modes differ in
    // the first heading.
    EXPECT_EQ(GridFormatString("按小区统计"), GridFormatString("按小区统计_车位"));
    QList<int> drillable;
    for (int c = 0; c < 29; ++c)
        if (IsDrillableColumn(c)) drillable << c;
    // Columns left out, such as 4 and 17, get no drill-down button when clicked. The drill-down
    // test below goes through exactly these fourteen columns, so a change here needs a matching
    // condition there.
    EXPECT_EQ(drillable, QList<int>({2, 3, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 24, 25}));
}

TEST(ComprehensiveReportNumbers, DelimitedFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("n.INI");
    // A file that does not exist yet reads as an empty list and not as an error.
    EXPECT_TRUE(ReadReportNumbers(path).isEmpty());
    // A field ends at a comma or at a line end, blanks around it are trimmed, and quotes keep a
    // comma inside the field. Reading stops after two fields: in the last case line one already
    // gives "A,1" and "B-2", so "C-3" is dropped.
    const std::pair<QByteArray, QStringList> cases[]{
        {"", {}},
        {"  A-1\r\n", {"A-1"}},
        {"A-1\r\nB-2\r\n", {"A-1", "B-2"}},
        {"\"A,1\", B-2\r\nC-3\r\n", {"A,1", "B-2"}},
    };
    // Each case rewrites the same path. The file is closed before the read so that the buffered
    // bytes are on disk.
    for (const auto& [bytes, expected] : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        EXPECT_EQ(ReadReportNumbers(path), expected) << bytes.toStdString();
    }
    WriteReportNumbers(path, "统01-1表", "统02表");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The literals are split after \xb3 because a hex escape takes in every hex digit that
    // follows: unsplit, the "01" would become part of the escape.
    EXPECT_EQ(f.readAll(), QByteArray("\xcd\xb3" "01-1\xb1\xed\r\n\xcd\xb3" "02\xb1\xed\r\n"));   // GBK, CR LF
    EXPECT_EQ(ReadReportNumbers(path), QStringList({"统01-1表", "统02表"}));
}

// Holds the one window under test and the small steps the tests share: open, choose a selection,
// click a cell, read the detail list. A test adds its data first, opens the window, then runs
// Command1_Click to fill the grid.
class ComprehensiveWindow : public ComprehensiveWindowFixture {
protected:
    // Also fine after a test has closed the window itself, since resetting an empty pointer does
    // nothing.
    void closeWindow() override { w.reset(); }
    // Replaces any window opened before. The new window is built first and the old one destroyed
    // on assignment, so a reference from an earlier call must not be used after the next call.
    frm综合月报表B& open()
    {
        w = std::make_unique<frm综合月报表B>();
        return *w;
    }
    // option1 is the index of the daily grouping: 1 gives committees, 2 buildings, 3 rooms.
    // Leaving out the month sets it back to 202406, which also undoes a month typed earlier in the
    // test.
    void choose(int option1, const QString& month = "202406") { chooseDaily(*w, option1, month, false); }
    // The click handler takes no arguments and works from the grid's current cell, so row and
    // column have to be set before it is called.
    void click(int row, int col)
    {
        w->MSFlexGrid1->setRow(row);
        w->MSFlexGrid1->setCol(col);
        w->MSFlexGrid1_Click();
    }
    // The detail grid's lines (without the totals row) as "month amount".
    QStringList detailLines() const
    {
        const FlexGrid& g = *w->MSFlexGrid2;
        QStringList out;
        // Row 0 is the heading and the last row the totals, so a grid of five rows gives three
        // lines. Columns 2 and 4 are the charge month and the amount.
        for (int r = 1; r < g.rows() - 1; ++r) out << g.textMatrix(r, 2) + " " + g.textMatrix(r, 4);
        return out;
    }
    std::unique_ptr<frm综合月报表B> w;
    // Created with the fixture, so the date is fixed before a test body opens a window. The month
    // 202406 in Text1 and the date 2024-06-20 in the detail export both come from it.
    FixedClock clock_{QDateTime(QDate(2024, 6, 20), QTime(9, 0))};
};

TEST_F(ComprehensiveWindow, LoadListsTheScopeCurrentItemsAndReportNumbers)
{
    exec("UPDATE 设置管理处 SET 对应部门代号 = 'D1' WHERE GYD_DH = 'A01'");
    // An office flagged as commercial. It must stay out of both lists below, even out of the one
    // for a user of its own department D1.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('S9', '商场', 1, 'D1')");
    frm综合月报表B& s = open();
    QStringList offices;
    for (int i = 0; i < s.Panel->Combo1->ListCount(); ++i) offices << s.Panel->Combo1->List(i);
    EXPECT_EQ(offices, QStringList({"A01 阳光花园", "B'02 二号"}));
    QStringList nodes;
    for (TreeNode* n : s.Panel->TreeView2->nodes()) nodes << n->key() + "=" + n->text();
    // Category nodes have the key "L" plus the name and item nodes "X" plus the item code; the
    // tests find nodes by these keys.
    EXPECT_EQ(nodes, QStringList({"L物业=物业", "X01=物业费", "X02=水费"}));   // 能耗 has only an ended item
    EXPECT_TRUE(s.Panel->TreeView2->findNode("L物业")->bold());
    EXPECT_EQ(s.Text1->text(), "202406");
    // Three rows are the headings alone. A finished run has at least four, because the totals row
    // is there even without data.
    EXPECT_EQ(s.MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s.MSFlexGrid1->textMatrix(1, 1), "小区（项目）");
    EXPECT_EQ(s.Text3[1]->text(), "统01-1表");
    EXPECT_EQ(s.Text3[2]->text(), "统01-2表");

    // The user is changed before the second window is built. The third value, D1, is the
    // department that now limits the list to A01, whose 对应部门代号 was set to D1 above.
    currentUser() = CurrentUser::fromValues({"1002", "李强", "D1", "一处", "P1", "经理"});
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', 'B''02')");   // grants do not count here
    // The file has to be written before the window opens. The first number goes to Text3[1] and
    // the second to Text3[2].
    WriteReportNumbers(besideProgramForWrite(kReportNumbersFile), "应1", "实2");
    frm综合月报表B& d = open();
    ASSERT_EQ(d.Panel->Combo1->ListCount(), 1);
    EXPECT_EQ(d.Panel->Combo1->List(0), "A01 阳光花园");
    EXPECT_EQ(d.Text3[1]->text(), "应1");
    EXPECT_EQ(d.Text3[2]->text(), "实2");

    // The numbers saved here are what the next window (of either report) reads.
    d.Text3[1]->setText("R-1");
    d.Text3[2]->setText("C-2");
    d.Command2_Click();
    EXPECT_EQ(ReadReportNumbers(besideProgramForRead(kReportNumbersFile)), QStringList({"R-1", "C-2"}));
    EXPECT_EQ(open().Text3[2]->text(), "C-2");
}

TEST_F(ComprehensiveWindow, RunFillsOneGridEqualToAnIndependentGroupBy)
{
    // Each household gets 155.65 for June, of which 55.55 was paid in June, then 70.01 of the year
    // before paid in June, and 20 of May paid in May. Building b1 has two of the households and b2
    // one.
    for (qint64 h : {h101, h102, h201}) {
        line({h, "202406", "100.10"});
        line({h, "202406", "55.55", "2024-06-03"});
        line({h, "202312", "70.01", "2024-06-09"});
        line({h, "202405", "20", "2024-05-20"});
    }
    // A household outside both buildings. Its 500 must show up in no row; counted in the total it
    // would upset the rate of 35.69% checked at the end.
    line({h901, "202406", "500"});
    open();
    choose(2);
    w->Command1_Click();
    w->Command1_Click();   // a second run gives the same grid
    const FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 3 + 2 + 1);
    EXPECT_EQ(gridColumn(g, 0, 3), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g.textMatrix(5, 1), "合计");
    EXPECT_EQ(w->StatusBar1->panelText(2), "统计完成");
    // 0 stands for no highlighted row; a run leaves the grid without a highlight.
    EXPECT_EQ(w->HighlightedRow, 0);
    // Columns 2 (this month's receivables), 7 (collected for the month) and 9 (old arrears) per
    // building, by hand.
    const auto hand = [&](const QString& condition, qint64 building) {
        return reports::MoneyFromSum(db().scalar("SELECT SUM(CAST(ROUND(w.ZJ_JE*10000) AS BIGINT)) FROM WYZJ w JOIN 业主表 h ON "
                                        "h.ZH_ID = w.ZH_ID JOIN 室表 s ON s.S_ID = h.S_ID WHERE s.L_ID = ? AND " +
                                            condition,
                                        {building}))
            .toString();
    };
    const std::pair<int, QString> columns[]{
        {2, "w.ZJ_CNY = '202406'"},
        {7, "w.ZJ_CNY = '202406' AND substr(w.ZJ_SKRQ,1,7) = '2024-06'"},
        {9, "w.ZJ_CNY < '202401' AND substr(w.ZJ_SKRQ,1,7) = '2024-06'"},
    };
    for (const auto& [col, condition] : columns) {
        EXPECT_EQ(g.textMatrix(3, col), hand(condition, b1)) << col;
        EXPECT_EQ(g.textMatrix(4, col), hand(condition, b2)) << col;
        // The total is the sum of the amounts as shown in the rows, not a sum of its own over the
        // data. For column 2 that is 311.30 + 155.65 = 466.95.
        EXPECT_EQ(g.textMatrix(5, col), (reports::ShownAmount(hand(condition, b1)) + reports::ShownAmount(hand(condition, b2))).toString())
            << col;
    }
    // The hidden key of a building row is the building's id, which the drill-down uses to find the
    // lines.
    EXPECT_EQ(g.textMatrix(3, 28), QString::number(b1));
    EXPECT_EQ(g.textMatrix(5, 17), "35.69%");   // (55.55 × 3) / (155.65 × 3), from the summed columns
}

TEST_F(ComprehensiveWindow, FiguresOfTenMillionsToHundredBillionsShowWholeInEqualColumns)
{
    addLargeFigures();
    open();
    choose(2);
    w->Command1_Click();
    expectLargeFiguresWholeInEqualColumns(*w);
}

TEST_F(ComprehensiveWindow, EmptyRowListRefusalsAndFailuresLeaveTheHeadingsOnly)
{
    open();
    choose(1);   // committees: A01 has none
    w->Command1_Click();
    const FlexGrid& g = *w->MSFlexGrid1;
    // With no committees there are no data rows, yet the totals row remains: three headings and
    // one. It takes the running number 1, and its rate shows a dash because there is nothing to
    // divide by.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(3, 0), "1");
    EXPECT_EQ(g.textMatrix(3, 1), "合计");
    EXPECT_EQ(g.textMatrix(3, 17), "—");
    EXPECT_EQ(g.textMatrix(3, 21), "0.00");

    // A refusal shows its message; a malformed charge month and a cancel leave the headings only
    // and no report to drill into or export, the cancel without a box.
    w->Text1->setText("202413");
    messages_.clear();
    w->Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"统计年月非法"}));
    EXPECT_EQ(g.rows(), 3);
    // Also puts the month back to 202406, so that the next run gets past the month check and fails
    // on the stored charge month instead.
    choose(2);
    line({h101, "2024-6", "1"});
    messages_.clear();
    w->Command1_Click();
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.contains("2024-6"));
    EXPECT_EQ(g.rows(), 3);
    EXPECT_FALSE(w->report());
    EXPECT_EQ(w->StatusBar1->panelText(2), reports::kReportRunFailed);
    // The malformed line has to go, otherwise the next run would fail on it and the test could not
    // tell a cancel from a failure.
    exec("DELETE FROM WYZJ");
    line({h101, "202406", "1"});
    // The hook is called inside the run, once it has its connection, so the cancel reaches a run
    // that is already under way.
    w->BeforeRun = [this](Db&) { w->run().cancel(); };
    messages_.clear();
    w->Command1_Click();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(g.rows(), 3);
    EXPECT_FALSE(w->report());
    EXPECT_EQ(w->StatusBar1->panelText(2), reports::kReportRunCancelled);
}

// A run whose connection the server ends part-way shows that it failed: its box, the failure in
// place of "正在统计,稍等...", and no figures of the run before.
TEST_F(ComprehensiveWindow, AConnectionKilledPartWayShowsTheFailure)
{
    if (!onPostgres()) GTEST_SKIP() << "a server connection to end";
    line({h101, "202406", "10"});
    open();
    choose(2);
    w->Command1_Click();
    // Confirms that figures are on screen: three headings, two buildings and the total. Only then
    // does the later check for 3 rows show that the failed run cleared them.
    ASSERT_EQ(w->MSFlexGrid1->rows(), 6);
    const QString target = connectionString();
    // The process id is asked for on the worker's own connection, so it names the run's server
    // process. The command to end it goes over a second connection opened just for that.
    w->BeforeRun = [target](Db& worker) {
        worker.scalar("SELECT COUNT(*) FROM WYZJ");   // the run is under way on its snapshot
        const QVariant pid = worker.scalar("SELECT pg_backend_pid()");
        Db::open(target)->scalar("SELECT pg_terminate_backend(?)", {pid});
    };
    messages_.clear();
    w->Command1_Click();
    EXPECT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(w->StatusBar1->panelText(2), reports::kReportRunFailed);
    EXPECT_EQ(w->MSFlexGrid1->rows(), 3);
    EXPECT_FALSE(w->report());
}

TEST_F(ComprehensiveWindow, CellsRoundEachAdditionAndPayersFollowOption2)
{
    // The exact sum is 0.25. The test wants 0.26, which comes about only when the running sum is
    // rounded after each addition, so summing first and rounding once would break it.
    line({h101, "202406", "0.125"});
    line({h102, "202406", "0.125"});
    open();
    choose(2);
    w->Command1_Click();
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, 2), "0.26");   // 0.13, then 0.255 written 0.26
    EXPECT_EQ(w->MSFlexGrid1->textMatrix(5, 2), "0.26");

    exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G1', '一号库', 'A01')");
    // Sets up one garage with two kinds of payer: a registered tenant on space 008 and an owner of
    // space 009. The tenant's line will be 10 and the owner's 20.
    const qint64 reg = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车位编号, 车主姓名) VALUES ('A01', 'G1', '008', '张三')",
                                   {}, "登记ID");
    const qint64 space = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('A01', 'G1', '009')", {}, "ID");
    const qint64 owned = db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '李四')", {space}, "ID");
    // The last two values tie a line to a registration or to an ownership. The two 0.125 lines
    // above have neither, so they add nothing to the garage row.
    line({h101, "202406", "10", {}, {}, {}, {}, {}, "01", "1", reg});
    line({h101, "202406", "20", {}, {}, {}, {}, {}, "01", "1", {}, owned});
    ComprehensiveSelectionPanel& p = *w->Panel;
    ComprehensiveSelectionPanel::setOption(p.Option3[1], true);
    ComprehensiveSelectionPanel::setOption(p.Option4[1], true);
    // Option2 chooses who is counted: 0 both (10 + 20 = 30), 1 the owners only, 2 the tenants
    // only.
    const std::pair<int, const char*> payers[]{{0, "30.00"}, {1, "20.00"}, {2, "10.00"}};
    for (const auto& [option, amount] : payers) {
        ComprehensiveSelectionPanel::setOption(p.Option2[size_t(option)], true);
        w->Command1_Click();
        ASSERT_EQ(w->MSFlexGrid1->rows(), 5) << option;
        EXPECT_EQ(w->MSFlexGrid1->textMatrix(3, 2), amount) << option;
        // The garage row's detail lists the payers the run counted.
        click(3, 2);
        w->Command10_Click();
        // The last row of the detail grid is its total, which must equal the cell it was opened
        // from for each choice of payers.
        EXPECT_EQ(w->MSFlexGrid2->textMatrix(w->MSFlexGrid2->rows() - 1, 4), amount) << option;
    }
}

TEST_F(ComprehensiveWindow, ClicksHighlightAndPlaceTheDrillDownButton)
{
    line({h101, "202406", "1"});
    open();
    choose(2);
    FlexGrid& g = *w->MSFlexGrid1;
    click(2, 2);   // headings only: nothing
    EXPECT_EQ(w->HighlightedRow, 0);
    w->Command1_Click();
    const VbColor highlight = vbRgb(192, 192, 255);
    // highlighted is the row expected to be marked after the click, which need not be the row
    // clicked; button says whether the drill-down button shows.
    struct Case {
        int row, col;
        int highlighted;
        bool button;
    };
    // The order matters, because the highlight carries over from case to case. Clicking the totals
    // row 5 leaves row 4 marked from the case before and hides the button; column 17 marks its row
    // but cannot be drilled into.
    const Case cases[]{{3, 2, 3, true}, {3, 4, 3, false}, {4, 24, 4, true}, {5, 2, 4, false}, {4, 17, 4, false},
                       {3, 25, 3, true}};
    for (const Case& c : cases) {
        click(c.row, c.col);
        EXPECT_EQ(w->HighlightedRow, c.highlighted) << c.row << "," << c.col;
        EXPECT_EQ(w->Command10->isVisibleTo(w.get()), c.button) << c.row << "," << c.col;
        // The highlight covers columns 2 to 27 and leaves the fixed columns alone. The last check
        // looks at the other building row, which shows that the earlier mark was taken off.
        EXPECT_EQ(g.cellBackColor(c.highlighted, 2), highlight);
        EXPECT_EQ(g.cellBackColor(c.highlighted, 27), highlight);
        EXPECT_NE(g.cellBackColor(c.highlighted, 1), highlight);
        EXPECT_NE(g.cellBackColor(c.highlighted == 3 ? 4 : 3, 2), highlight);
    }
    // The last case left the button visible, so this shows that scrolling is what hides it.
    w->MSFlexGrid1_Scroll();
    EXPECT_FALSE(w->Command10->isVisibleTo(w.get()));
}

TEST_F(ComprehensiveWindow, EachDrillableColumnListsItsLines)
{
    // Lines of every kind in building b1 (and one of b2 that must never show).
    line({h101, "202406", "100.10"});
    line({h101, "202406", "55.55", "2024-06-03"});
    line({h102, "202406", "20.01", "2024-05-20"});
    line({h101, "202408", "30", "2024-06-01"});
    line({h101, "202407", "31", "2024-05-01"});
    line({h101, "202403", "40", {}, {}, {}, {}, "2024-06-02"});
    line({h102, "202212", "70.01", "2024-06-09"});
    line({h101, "202112", "12"});
    line({h101, "202305", "13", "2024-02-02"});
    line({h101, "202404", "14", "2024-04-01", "2024-06-05"});
    line({h101, "202302", "15", "2023-10-01", "2024-03-01"});
    line({h101, "202310", "16", "2023-10-01", {}, "2023-11-01", "2024-01-02"});
    line({h102, "202408", "17", "2024-05-01", {}, "2024-05-01", "2024-05-01"});
    line({h201, "202406", "999", "2024-06-03"});
    // An opening balance is not among the charge lines the query below reads, so its expected line
    // is added by hand for the columns it belongs to.
    const qint64 q = opening(h101, "80");
    receipt(q, "5", "2024-03-01");
    receipt(q, "6", "2024-06-10");
    open();
    choose(2);
    w->Command1_Click();
    ASSERT_EQ(w->MSFlexGrid1->textMatrix(3, 28), QString::number(b1));
    // These turn a date into a month that compares as text with the charge month: "2024-06-03"
    // becomes "202406". A missing date gives NULL, which fails every comparison, hence the
    // explicit IS NULL branches below.
    const QString sk = "substr(w.ZJ_SKRQ,1,4)||substr(w.ZJ_SKRQ,6,2)", tk = "substr(w.ZJ_TKRQ,1,4)||substr(w.ZJ_TKRQ,6,2)",
                  jz = "substr(w.ZJ_JZRQ,1,4)||substr(w.ZJ_JZRQ,6,2)", tz = "substr(w.ZJ_TZRQ,1,4)||substr(w.ZJ_TZRQ,6,2)",
                  bd = "substr(w.ZJ_BDRQ,1,4)||substr(w.ZJ_BDRQ,6,2)";
    // States for each column which lines belong to it, apart from the window's own code. A line
    // can count in several: the 70.01 of 202212 paid in June 2024 is in 5, 9, 15 and 24.
    const std::pair<int, QString> columns[]{
        {2, "w.ZJ_CNY = '202406'"},
        {3, bd + " = '202406'"},
        {5, "w.ZJ_CNY < '202401' AND (w.ZJ_BDRQ IS NULL OR " + bd + " <= '202406') AND (w.ZJ_SKRQ IS NULL OR " + sk +
                " >= '202401') AND ((w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL) OR (w.ZJ_JZRQ IS NOT NULL AND " + tz +
                " >= '202401') OR w.ZJ_CNY < " + jz + ")"},
        {7, "w.ZJ_CNY = '202406' AND " + sk + " = '202406'"},
        {8, "w.ZJ_CNY < '202406' AND w.ZJ_CNY >= '202401' AND " + sk + " = '202406'"},
        {9, "w.ZJ_CNY < '202401' AND " + sk + " = '202406'"},
        {10, "w.ZJ_CNY > '202406' AND " + sk + " = '202406'"},
        {12, "w.ZJ_CNY = '202406' AND " + sk + " < '202406'"},
        {13, "w.ZJ_CNY > '202406' AND " + sk + " <= '202406'"},
        {14, "w.ZJ_CNY <= '202406' AND w.ZJ_CNY >= '202401' AND " + sk + " <= '202406'"},
        {15, "w.ZJ_CNY < '202401' AND " + sk + " <= '202406' AND " + sk + " >= '202401'"},
        {16, tk + " <= '202406' AND " + tk + " >= '202401'"},
        {24, sk + " <= '202406' AND " + sk + " >= '202401'"},
        {25, sk + " <= '202406' AND (w.ZJ_TKRQ IS NULL OR " + tk + " > '202406') AND w.ZJ_TZRQ IS NOT NULL AND "
                  "w.ZJ_JZRQ IS NOT NULL AND " + tz + " <= '202406' AND w.ZJ_CNY >= " + jz},
    };
    int checked = 0;
    for (const auto& [col, condition] : columns) {
        QStringList expected;
        // The lists are compared in order as well. Sorting by length before the text puts room "9"
        // ahead of room "10"; then come item, month and id.
        for (const Row& r : db().query("SELECT w.ZJ_CNY, w.ZJ_JE FROM WYZJ w JOIN 业主表 h ON h.ZH_ID = w.ZH_ID JOIN 室表 s "
                                       "ON s.S_ID = h.S_ID WHERE s.L_ID = ? AND " + condition +
                                       " ORDER BY length(s.室), s.室, w.ZJ_LX, w.ZJ_CNY, w.ZJ_ID",
                                       {b1}))
            expected << r.text("ZJ_CNY") + " " + Money::fromVariant(r.value("ZJ_JE"))->toString();
        // The opening balance of 80: outstanding 80 in [5] (no receipt before January), 6 received
        // in the month in [9], 11 from January in [15] and [24].
        if (col == 5) expected << "期初 80.00";
        if (col == 9) expected << "期初 6.00";
        if (col == 15 || col == 24) expected << "期初 11.00";
        click(3, col);
        w->Command10_Click();
        QStringList listed = detailLines();
        EXPECT_EQ(listed, expected) << col;
        // Counts the columns that have something to list. Two empty lists would also be equal, so
        // at least 12 of the 14 columns must have lines for the comparison to mean anything.
        checked += int(!expected.isEmpty());
    }
    EXPECT_GE(checked, 12);
    EXPECT_TRUE(w->Picture1->isVisibleTo(w.get()));
    // While the detail list is open the selection frame is disabled; Command12_Click at the end
    // closes the list and enables it again.
    EXPECT_FALSE(w->Frame7->isEnabled());

    // [24]: the total covers the opening line; each date column sums the lines dated there.
    click(3, 24);
    w->Command10_Click();
    const FlexGrid& d = *w->MSFlexGrid2;
    const int last = d.rows() - 1;
    EXPECT_EQ(d.textMatrix(last, 1), "合计");
    // Paid from January to June: 55.55 + 20.01 + 30 + 31 + 70.01 + 13 + 14 + 17 = 250.57. The
    // lines of 15 and 16 were paid in 2023, and 100.10, 40 and 12 are unpaid. Receipts of 5 and 6
    // on the opening balance add the 11.
    EXPECT_EQ(d.textMatrix(last, 4), "261.57");   // the paid lines' 250.57 and the opening 11
    EXPECT_EQ(d.textMatrix(last, 5), "250.57");
    EXPECT_EQ(d.textMatrix(last, 6), "17.00");    // the settled line
    EXPECT_EQ(d.textMatrix(1, 3), "物业费");
    w->Command10_Click();   // pressing twice lists the lines once
    EXPECT_EQ(d.rows() - 1, last);

    // The month typed after the run changes neither the drill-down nor the sheet.
    w->Text1->setText("202401");
    click(3, 2);
    w->Command10_Click();
    EXPECT_EQ(detailLines(), QStringList({"202406 100.10", "202406 55.55", "202406 20.01"}));
    w->Command12_Click();
    EXPECT_FALSE(w->Picture1->isVisibleTo(w.get()));
    EXPECT_TRUE(w->Frame7->isEnabled());
}

TEST_F(ComprehensiveWindow, DetailOrdersGaragesAndRegistrationsWithoutSpace)
{
    // Month and item order disagree: 202405 of item 02, 202406 of item 01.
    line({h101, "202405", "2", {}, {}, {}, {}, {}, "02"});
    line({h101, "202406", "3", {}, {}, {}, {}, {}, "01"});
    const ComprehensiveSelection s = selection(DailyGrouping::Rooms);
    // Reads the detail lines directly, without a window. Column 0 puts no column condition on the
    // lines, so both months appear; column 2 keeps only the selected month.
    const auto lines = [&](DetailOrder order, int column) {
        QStringList out;
        for (const DetailLine& l : ReadComprehensiveDetail(db(), ComprehensiveDetailQuery(s, QString::number(r101), column, order)))
            out << l.month + "/" + l.itemCode;
        return out;
    };
    EXPECT_EQ(lines(DetailOrder::ByMonth, 0), QStringList({"202405/02", "202406/01"}));
    EXPECT_EQ(lines(DetailOrder::ByItem, 0), QStringList({"202406/01", "202405/02"}));
    EXPECT_EQ(lines(DetailOrder::ByItem, 2), QStringList({"202406/01"}));

    // A garage of B'02 while A01 is chosen first: its own tenants and owners; a registration
    // without a space still lists its lines.
    exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G9', '九号库', 'B''02')");
    const QString garage = db().scalar("SELECT ID FROM 车库名 WHERE 车库编号 = 'G9'").toString();
    const qint64 reg = db().insert("INSERT INTO 车位申请登记表 (管理处, 车库编号, 车主姓名) VALUES ('B''02', 'G9', '王五')", {}, "登记ID");
    const qint64 space = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('B''02', 'G9', '001')", {}, "ID");
    const qint64 owned = db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '赵六')", {space}, "ID");
    line({h901, "202406", "7", {}, {}, {}, {}, {}, "01", "1", reg});
    line({h901, "202406", "8", {}, {}, {}, {}, {}, "01", "1", {}, owned});
    // The key decides which garage is read. A01 comes first in the list, so a lookup that took the
    // first estate for the garage's own would find neither payer.
    ComprehensiveSelection p;
    p.kind = ChargeKind::Parking;
    p.parking = ParkingGrouping::Garages;
    p.estateCodes = {"A01", "B'02"};
    p.items = {{"01", "物业费"}};
    p.month = "202406";
    const auto amounts = [&](const ComprehensiveSelection& sel, const QString& key) {
        QStringList out;
        for (const DetailLine& l : ReadComprehensiveDetail(db(), ComprehensiveDetailQuery(sel, key, 2, DetailOrder::ByItem)))
            out << l.label + "=" + l.amount.toString();
        return out;
    };
    // A registration without a space shows 非固定 and its id padded to 30 characters in place of the
    // space number. Tenants are listed before owners.
    EXPECT_EQ(amounts(p, garage), QStringList({"[G9] 非固定" + QString::number(reg).leftJustified(30) + " 王五=7.00", "[G9] 001 赵六 [产权人]=8.00"}));
    p.parking = ParkingGrouping::Spaces;
    p.garageCodes = {"G9"};
    EXPECT_EQ(amounts(p, QString::number(reg)), QStringList({"[G9] 非固定" + QString::number(reg).leftJustified(30) + " 王五=7.00"}));
    // Registrations and ownerships are numbered separately, so the same id can occur in both. The
    // prefix marks a key as an ownership; a bare number is a registration.
    EXPECT_EQ(amounts(p, kOwnerKeyPrefix + QString::number(owned)), QStringList({"[G9] 001 赵六 [产权人]=8.00"}));
}

TEST_F(ComprehensiveWindow, PaidInStatementWorkbookReadBack)
{
    line({h101, "202406", "100"});
    line({h201, "202406", "50", "2024-06-02"});
    open();
    // Before any run: the heading from the panel and no rows.
    const QString path = tempPath("实收.xlsx");
    w->Command13_Click();
    EXPECT_TRUE(w->Frame3->isVisibleTo(w.get()));
    messages_.clear();
    w->Command8_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请输入输出文件名"}));
    EXPECT_TRUE(w->Frame3->isVisibleTo(w.get()));
    w->Text2->setText(path);
    w->Text3[0]->setText("某物业公司");
    QStringList opened;
    // Takes the place of opening the file on the desktop and records the path. It refers to the
    // local list, so it is removed again right after the export; Check1 is cleared too, so the
    // later exports open nothing.
    setOpenWithDesktopHandler([&](const QString& f) { opened << f; return true; });
    w->Check1->setChecked(true);
    w->Command8_Click();
    setOpenWithDesktopHandler(nullptr);
    w->Check1->setChecked(false);
    EXPECT_EQ(opened, QStringList({path}));
    EXPECT_FALSE(w->Frame3->isVisibleTo(w.get()));

    choose(2);
    w->Command1_Click();
    w->Text1->setText("202401");   // typed after the run: the sheet keeps the report's month
    w->Command8_Click();
    w->Command8_Click();           // the month's sheet again: reused
    // Data starts at row 9 of the sheet, below the headings: two buildings and the total fill rows
    // 9 to 11, then come the note in 12 and the signatures in 13. Thirty is the open end of the
    // range, so 29 columns are read, including the place of the key, which must be empty.
    static const QString script = QStringLiteral(R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['实收202406']
rows = [[ws.cell(r, c).value for c in range(1, 30)] for r in range(9, 12)]
out = {'sheets': wb.sheetnames,
       'c4': ws['C4'].value, 'a3': ws['A3'].value, 'b6': ws['B6'].value, 'z4': ws['Z4'].value,
       'rows': rows,
       'note': ws['A12'].value, 'sign': [ws['B13'].value, ws['L13'].value, ws['S13'].value],
       'merges': sorted(str(r) for r in ws.merged_cells.ranges if r.min_row >= 9),
       'sizes': [ws['C9'].font.sz, ws['A12'].font.sz, ws['B13'].font.sz],
       'borders': [ws['AB11'].border.bottom.style, ws['A12'].border.left.style],
       'before': [wb['实收202406'].max_row]}
ws0 = wb[wb.sheetnames[0]] if wb.sheetnames[0] != '实收202406' else None
print(json.dumps(out, ensure_ascii=False))
)PY");
    QJsonObject r = RunOpenpyxl(script, {path});
    EXPECT_EQ(r["sheets"].toArray(), QJsonArray({"实收202406"}));   // the empty export was of this month too
    EXPECT_EQ(r["c4"].toString(), "2024年06月");
    EXPECT_EQ(r["a3"].toString(), "(收费类别：物业费、水费)");
    EXPECT_EQ(r["b6"].toString(), "门牌号");
    EXPECT_EQ(r["z4"].toString(), "统01-2表");
    const QJsonArray rows = r["rows"].toArray();
    EXPECT_EQ(rows[0].toArray()[0].toDouble(), 1);
    // Amounts must be stored as numbers and not as text, so that they can be calculated with in
    // the sheet.
    EXPECT_TRUE(rows[0].toArray()[2].isDouble());
    EXPECT_EQ(rows[0].toArray()[2].toDouble(), 100);
    EXPECT_TRUE(rows[0].toArray()[28].isNull());   // the key is not written
    EXPECT_EQ(rows[2].toArray()[1].toString(), "合计");
    EXPECT_EQ(rows[2].toArray()[2].toDouble(), 150);
    EXPECT_EQ(r["note"].toString(), ComprehensiveNote());
    EXPECT_EQ(r["sign"].toArray(), QJsonArray({"经理：", "审核：", "制表："}));
    EXPECT_EQ(r["merges"].toArray(), QJsonArray({"A12:AB12"}));
    EXPECT_EQ(r["sizes"].toArray(), QJsonArray({9, 7.5, 10.5}));
    EXPECT_EQ(r["borders"].toArray(), QJsonArray({"thin", "thin"}));

    // Another month adds its sheet last.
    w->Text1->setText("202407");
    w->Command1_Click();
    w->Command8_Click();
    r = RunOpenpyxl(QStringLiteral("import json,sys,openpyxl\nprint(json.dumps({'sheets': openpyxl.load_workbook(sys.argv[1]).sheetnames}, ensure_ascii=False))"),
                    {path});
    EXPECT_EQ(r["sheets"].toArray(), QJsonArray({"实收202406", "实收202407"}));

}

TEST_F(ComprehensiveWindow, FailedExportIsReportedAndLeavesTheFileAsItWas)
{
    line({h101, "202406", "100"});
    const QString path = tempPath("只读.xlsx");
    open();
    choose(2);
    w->Command1_Click();
    w->Text2->setText(path);
    w->Command8_Click();
    // A file that is no workbook and a read-only one: the window's error box, the file untouched,
    // the box still open.
    expectFailedExportsKeepTheirFiles(*w, path);
}

TEST_F(ComprehensiveWindow, EmptyWorkbookExportBeforeAnyRun)
{
    const QString path = tempPath("空.xlsx");
    open();
    w->Text2->setText(path);
    w->Command8_Click();
    // With no data rows the note follows the headings directly in row 9 and the signatures in row
    // 10, three rows higher than in the sheet with two buildings and a total.
    const QJsonObject r = RunOpenpyxl(QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['实收202406']
print(json.dumps({'note': ws['A9'].value, 'sign': ws['B10'].value, 'b8': ws['B8'].border.bottom.style,
                  'size8': ws['C8'].font.sz, 'a3': ws['A3'].value}, ensure_ascii=False))
)PY"),
                                      {path});
    EXPECT_EQ(r["note"].toString(), ComprehensiveNote());
    EXPECT_EQ(r["sign"].toString(), "经理：");
    EXPECT_EQ(r["b8"].toString(), "thin");
    // No item has been ticked, so the list of charge categories in the brackets is empty.
    EXPECT_EQ(r["a3"].toString(), "(收费类别：)");
}

TEST_F(ComprehensiveWindow, ClosingDropsNoTableAndTheDetailExportProposesItsFile)
{
    // A table that closing the window must leave alone. The count at the end can only be read
    // while the table still exists.
    exec("CREATE TABLE Danju_x (a INTEGER)");
    open();
    ExcelExportRequest seen;
    // Catches the export request in place of a dialog. It writes to a local variable, so it is
    // removed as soon as the click returns.
    ShowExcelExport = [&](const ExcelExportRequest& r) { seen = r; };
    w->Command11_Click();
    ShowExcelExport = nullptr;
    EXPECT_EQ(seen.sourceGrid, w->MSFlexGrid2);
    EXPECT_EQ(seen.mainTitle, "详细信息");
    EXPECT_EQ(seen.sheetName, "详细信息");
    EXPECT_EQ(seen.secondTitle, "2024-06-20");
    EXPECT_EQ(seen.proposedPath, QDir(temp_.path()).filePath("详细信息.xlsx"));
    w->close();
    w.reset();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Danju_x").toInt(), 0);
}

TEST_F(ComprehensiveWindow, PanelHandlers)
{
    open();
    ComprehensiveSelectionPanel& p = *w->Panel;
    p.Combo1->setSelected(0, true);   // one estate: its buildings
    ASSERT_EQ(p.List2->ListCount(), 2);
    // Grouping × Check4: Check4, Command5 and the estate sub-choice.
    struct Case {
        int option1;
        bool check4;
        bool check4Enabled, command5Enabled, picture2;
    };
    const Case cases[]{{0, false, false, false, true}, {1, true, false, false, false}, {2, false, true, false, false},
                       {2, true, true, true, false},   {3, false, false, true, false}};
    for (const Case& c : cases) {
        p.Check4->setChecked(c.check4);
        // Selects the neighbouring option first, so that choosing the wanted one is a real change.
        // Two cases in a row use option 2, and choosing an option already chosen would change
        // nothing.
        ComprehensiveSelectionPanel::setOption(p.Option1[size_t((c.option1 + 1) % 4)], true);
        ComprehensiveSelectionPanel::setOption(p.Option1[size_t(c.option1)], true);
        EXPECT_EQ(p.Check4->isEnabled(), c.check4Enabled) << c.option1 << c.check4;
        EXPECT_EQ(p.Command5->isEnabled(), c.command5Enabled) << c.option1 << c.check4;
        EXPECT_EQ(p.Picture2->isVisibleTo(&p) || !p.Picture2->isHidden(), c.picture2) << c.option1;
        EXPECT_TRUE(p.Command5Tag.isEmpty());
    }

    // The picker's tags: a grouping change starts it afresh, a nature click keeps it.
    ComprehensiveSelectionPanel::setOption(p.Option1[2], true);
    p.List2->setSelected(0, true);
    // Frame2Tag keeps the grouping the picker was last prepared for. The first opening after a
    // change finds another grouping and clears the ticks; the second finds "2" again and keeps
    // them.
    p.Command5_Click();
    EXPECT_EQ(p.Frame2Tag, "2");
    EXPECT_FALSE(p.List2->Selected(0));
    p.List2->setSelected(0, true);
    p.List1_Click();
    p.Command5_Click();
    EXPECT_TRUE(p.List2->Selected(0));
    p.Command6_Click(1);
    EXPECT_TRUE(p.Frame2->isHidden());

    // Rooms load when a building is ticked, and take its tick; the tag becomes "OK".
    ComprehensiveSelectionPanel::setOption(p.Option1[3], true);
    p.Command5_Click();
    EXPECT_EQ(p.Frame2Tag, "3");
    TreeNode* building = nodeOf(*p.TreeView1, "L" + QString::number(b1));
    // Buildings start without children; their rooms are read when the node is ticked or clicked.
    ASSERT_EQ(building->children(), 0);
    building->setChecked(true);
    p.TreeView1_NodeCheck(building);
    ASSERT_EQ(building->children(), 2);
    EXPECT_TRUE(building->childNode(1)->checked());
    EXPECT_EQ(p.Command5Tag, "OK");
    building->setChecked(false);
    p.TreeView1_NodeCheck(building);
    EXPECT_FALSE(building->childNode(0)->checked());
    TreeNode* other = nodeOf(*p.TreeView1, "L" + QString::number(b2));
    // A click loads the rooms as a tick does; b2 has a single room.
    p.TreeView1_NodeClick(other);
    EXPECT_EQ(other->children(), 1);

    // The item tree cascades down only.
    TreeNode* category = nodeOf(*p.TreeView2, "L物业");
    category->setChecked(true);
    p.TreeView2_NodeCheck(category);
    EXPECT_TRUE(nodeOf(*p.TreeView2, "X02")->checked());
    TreeNode* item = nodeOf(*p.TreeView2, "X01");
    item->setChecked(false);
    p.TreeView2_NodeCheck(item);
    EXPECT_TRUE(category->checked());

    // Charge kind, parking grouping, garages of the first chosen estate (all without one).
    exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G2', '二号库', 'A01'), ('G1', '一号库', 'A01'), "
         "('G9', '九号库', 'B''02')");
    ComprehensiveSelectionPanel::setOption(p.Option3[1], true);
    EXPECT_FALSE(p.Frame1->isEnabled());
    EXPECT_TRUE(p.Frame8->isEnabled());
    ComprehensiveSelectionPanel::setOption(p.Option4[2], true);
    EXPECT_TRUE(p.Command9->isEnabled());
    QStringList garages;
    for (int i = 0; i < p.List3->ListCount(); ++i) garages << p.List3->List(i);
    EXPECT_EQ(garages, QStringList({"G1 一号库", "G2 二号库"}));
    p.Combo1->setSelected(0, false);
    // The garage list is filled when option 2 is chosen, so after the estate is unticked another
    // option has to be selected and then option 2 again to reload it.
    ComprehensiveSelectionPanel::setOption(p.Option4[0], true);
    EXPECT_FALSE(p.Command9->isEnabled());
    ComprehensiveSelectionPanel::setOption(p.Option4[2], true);
    EXPECT_EQ(p.List3->ListCount(), 3);
    // One button opens and closes the list: the first click shows it and turns the caption into a
    // confirmation, the second hides it and restores the caption.
    p.Command9_Click();
    EXPECT_FALSE(p.List3->isHidden());
    EXPECT_FALSE(p.Check5->isHidden());
    EXPECT_EQ(p.Command9->text(), "选择确定");
    p.Command9_Click();
    EXPECT_TRUE(p.List3->isHidden());
    EXPECT_EQ(p.Command9->text(), "选择车库");

    // The panels: one open at a time; a resize closes both.
    w->Image1_Click(0);
    EXPECT_FALSE(w->Picture6->isHidden());
    w->Image2_Click(0);
    EXPECT_TRUE(w->Picture6->isHidden());
    EXPECT_FALSE(w->Frame7->isHidden());
    w->resize(w->width() + 10, w->height());
    // Qt holds back the resize event of a window that is not shown, so it is sent by hand;
    // sendEvent returns only after the window has handled it.
    QResizeEvent resize(w->size(), w->size());
    QCoreApplication::sendEvent(w.get(), &resize);
    EXPECT_TRUE(w->Frame7->isHidden());
}
