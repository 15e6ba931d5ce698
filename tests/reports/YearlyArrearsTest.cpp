// Yearly arrears by office and charge year: the year columns against a hand-written GROUP BY for
// households and parking, the two cut-offs, settled and adjusted rows, natures, the detail lines
// adding up to their cells, and the screen's lists, tree, refusals, "…", empty runs, exports,
// cancel and two workstations at once.
#include "SummariesFixture.h"

#include "TwoWorkstations.h"
#include "platform/Clock.h"
#include "reports/arrears/YearlyArrears.h"
#include "reports/arrears/YearlyGrids.h"
#include "reports/arrears/frm项目欠费年度汇总.h"
#include "shell/ExcelExportHandOff.h"


using reports::arrears::YearlyArrears;
using reports::arrears::YearlyArrearsDetail;
using reports::arrears::YearlyArrearsLine;
using reports::arrears::YearlyArrearsSelection;
using reports::arrears::YearlySums;

namespace {
// One string per office with its year amounts in column order. Four decimals keep 99.9999 apart
// from 100.00, which two decimals would show as equal.
QStringList describedSums(const YearlySums& r)
{
    QStringList out;
    for (const auto& row : r.rows) {
        QStringList years;
        for (const Money& m : row.years) years << m.format(4);
        out << row.office + ": " + years.join(' ');
    }
    return out;
}
// One string per detail line. A Null address prints as <null>, so a test can tell it from an empty
// one. The address of a parking line may itself contain a "|", so the result is for comparing
// whole and not for splitting.
QStringList describedLines(const std::vector<YearlyArrearsLine>& lines)
{
    QStringList out;
    for (const auto& l : lines)
        out << QStringList{l.address.value_or("<null>"), l.name, l.area, l.firstMonth + "-" + l.lastMonth, l.amount.format(4)}.join('|');
    return out;
}
} // namespace

// Seeds one set of receivables in which nearly each row stands for one rule of the summary, so the
// expected figures in the tests are sums over these rows. A row added or changed here moves the
// cells, detail lines and grid texts of the tests below, including those of the derived screen
// fixture.
class YearlyArrearsTest : public SummariesFixture {
protected:
    // The base set-up runs first because the inserts here use its household, neighbour and
    // building.
    void SetUp() override
    {
        SummariesFixture::SetUp();
        other = addOfficeTwoHousehold();
        // The room has no number, which leaves its household's address Null in the detail while
        // its amount still counts in the office's cell.
        const qint64 r3 = db().insert("INSERT INTO 室表 (L_ID, 室) VALUES (?, NULL)", {building}, "S_ID");
        noRoom = db().insert("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '无室')", {r3}, "ZH_ID");
        // Office 01's 2012 cell is this 10 plus the 7 paid only on 1 June, 17 in all. The 5 paid
        // on 31 May counts as paid whatever its hour.
        wyzj({household, "01", "201203", "10"});
        wyzj({household, "01", "201207", "5", "2014-05-31 10:00:00"});   // paid on the day: not owed
        wyzj({household, "01", "201207", "7", "2014-06-01 08:00:00"});   // paid after it
        wyzj({household, "02", "201405", "20"});                         // the cut-off month
        wyzj({household, "02", "201406", "30"});                         // after it
        // Settled, so it adds nothing to any cell, yet it is the only 2011 row: it alone makes the
        // household summary begin with 2011.
        wyzj({.household = household, .item = "01", .month = "201101", .amount = "9", .settled = "2011-05-01"});
        // Three households owe 33.3333 each in 2013. Their exact sum of 99.9999 shows as 100.00,
        // while three lines each shown as 33.33 add up to 99.99, so the tests can tell which way a
        // total was rounded.
        wyzj({household, "01", "201301", "33.3333"});
        wyzj({.household = neighbour, .month = "201302", .amount = "33.3333", .nature = "2"});
        wyzj({noRoom, "01", "201303", "33.3333"});
        // The adjusted row drops out, leaving office 02 with only the 6 of 2013. That row's nature
        // is empty, so choosing any nature removes the office altogether.
        wyzj({.household = other, .month = "201401", .amount = "4", .adjusted = "2014-01-05"});
        wyzj({.household = other, .month = "201312", .amount = "6", .nature = ""});

        // Parking: garage 东库 of office 01; space A02 without a name; G9 has no garage row.
        exec("INSERT INTO SETUPSFXM (DH, XM, 收费类别) VALUES ('05', '停车费', '停车收费')");
        exec("INSERT INTO 车库名 (车库编号, 车库名, 管理处) VALUES ('G1', '东库', '01')");
        const qint64 p1 = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'G1', 'A01', '一号位')", {}, "ID");
        // Without a space name the detail's address comes out Null, but the 20 owed on the space
        // still counts.
        const qint64 p2 = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('01', 'G1', 'A02')", {}, "ID");
        const qint64 p3 = db().insert("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号, 车位名称) VALUES ('01', 'G9', 'Z1', 'z')", {}, "ID");
        const qint64 c1 = db().insert("INSERT INTO 车位产权 (车位ID, 产权人, 车牌号) VALUES (?, '张三', '粤A123')", {p1}, "ID");
        const qint64 c2 = db().insert("INSERT INTO 车位产权 (车位ID) VALUES (?)", {p2}, "ID");
        // A second ownership of the space A01: its debts form a detail line of their own beside
        // the first owner's.
        const qint64 c3 = db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '李四')", {p1}, "ID");
        const qint64 c4 = db().insert("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '王五')", {p3}, "ID");
        // What remains owed is 50 for 2012 and 50 + 20 + 12 = 82 for 2013. The settled 50, the 15
        // paid on the cut-off day and the 100 of the space without a garage row stay out.
        space(c1, "201212", "50", "1");
        space(c1, "201301", "50", "2");
        space(c2, "201302", "20", "1");
        space(c1, "201303", "50", "1", {}, "2013-04-01");   // settled
        space(c3, "201304", "15", "1", "2014-05-31");       // paid on the day
        space(c3, "201305", "12", "1");
        space(c4, "201301", "100", "1");                    // no garage row
    }
    // Adds a receivable that hangs on a parking ownership through CW_ID instead of on a household.
    // The item is fixed at 05, and a paid or settled date left out is stored as NULL, meaning
    // still open.
    void space(qint64 ownership, const QString& month, const QString& amount, const QString& nature, QVariant paid = {},
               QVariant settled = {})
    {
        exec("INSERT INTO WYZJ (CW_ID, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_JZRQ, FWXZ_DH) VALUES (?, '05', ?, ?, ?, ?, ?)",
             {ownership, month, amount, paid, settled, nature});
    }
    // Both offices, items 01 and 02, charge months up to 201405 and payments up to 31 May 2014. An
    // empty nature list means no filter, so rows with an empty nature count too.
    YearlyArrearsSelection households(const QStringList& natures = {})
    {
        return {{"01", "02"}, {"01", "02"}, natures, "201405", QDate(2014, 5, 31), false};
    }
    // The same offices and cut-offs with the parking flag set and the parking item 05 in place of
    // the household items.
    YearlyArrearsSelection parking(const QStringList& natures = {})
    {
        return {{"01", "02"}, {"05"}, natures, "201405", QDate(2014, 5, 31), true};
    }
    // office year amount, the non-zero cells, by a hand-written GROUP BY over `joins` (FROM … WHERE …).
    QStringList handCells(const QString& joins, const QString& office, const QString& items)
    {
        QStringList out;
        // The cut-offs are written out here as literals and must change together with those in
        // households() and parking(). Payments are compared with the day after the cut-off, so one
        // made at any hour of 31 May counts as paid, and one from 1 June on leaves the row owed.
        for (const Row& r : db().query("SELECT " + office + ", substr(w.ZJ_CNY, 1, 4), SUM(w.ZJ_JE) " + joins +
                                       " AND w.ZJ_LX IN (" + items + ") AND w.ZJ_CNY <= '201405' AND (w.ZJ_SKRQ IS NULL OR "
                                       "w.ZJ_SKRQ >= '2014-06-01') AND w.ZJ_JZRQ IS NULL AND w.ZJ_TZRQ IS NULL GROUP BY " +
                                       office + ", substr(w.ZJ_CNY, 1, 4) ORDER BY 1, 2"))
            out << r.value(0).toString() + " " + r.value(1).toString() + " " + Money::fromVariant(r.value(2))->format(4);
        return out;
    }
    // Turns a summary into the form handCells() gives. Zero cells are skipped because the GROUP BY
    // yields no row for a year without open debts, and walking offices and then years matches its
    // ORDER BY.
    static QStringList cells(const YearlySums& r)
    {
        QStringList out;
        // years[0] belongs to firstYear, so a year's index is its distance from it: with 2011 as
        // the first year, 2013 is at index 2.
        for (const auto& row : r.rows)
            for (int y = r.firstYear; y <= r.lastYear; ++y)
                if (row.years[size_t(y - r.firstYear)] != Money())
                    out << row.office + " " + QString::number(y) + " " + row.years[size_t(y - r.firstYear)].format(4);
        return out;
    }
    // Household ids filled in by SetUp: the one in office 02 and the one whose room has no number.
    qint64 other = 0, noRoom = 0;
};

TEST_F(YearlyArrearsTest, YearColumnsEqualAHandWrittenGroupBy)
{
    // No natures are chosen, so the rows with nature 2 and with an empty nature are part of these
    // sums.
    const auto h = YearlyArrears(db(), households());
    EXPECT_EQ(h.firstYear, 2011) << "a settled row still opens its year";
    EXPECT_EQ(h.lastYear, 2014);
    EXPECT_EQ(describedSums(h), QStringList({"01: 0.0000 17.0000 99.9999 20.0000", "02: 0.0000 0.0000 6.0000 0.0000"}));
    EXPECT_EQ(cells(h), handCells("FROM WYZJ w, 业主表 o, 室表 s, 楼表 b WHERE o.ZH_ID = w.ZH_ID AND s.S_ID = o.S_ID AND b.L_ID = s.L_ID",
                                  "b.管理处", "'01', '02'"));

    const auto p = YearlyArrears(db(), parking());
    EXPECT_EQ(p.firstYear, 2012) << "settled parking rows open no year";
    EXPECT_EQ(p.lastYear, 2013);
    EXPECT_EQ(describedSums(p), QStringList({"01: 50.0000 82.0000"}));
    // The join on 车库名 needs both the office and the garage code to match, which is what keeps the
    // 100 of garage G9 out of the hand-made sum as well.
    EXPECT_EQ(cells(p), handCells("FROM WYZJ w, 车位产权 c, 车位说明表 p, 车库名 k WHERE c.ID = w.CW_ID AND p.ID = c.车位ID AND "
                                  "k.管理处 = p.管理处 AND k.车库编号 = p.车库编号",
                                  "p.管理处", "'05'"));

    // Natures chosen: the empty nature and nature 2 drop out.
    EXPECT_EQ(describedSums(YearlyArrears(db(), households({"1"}))), QStringList({"01: 0.0000 17.0000 66.6666 20.0000"}));
    // Without the nature 2 row of 50, the 2013 cell falls from 82 to 20 + 12 = 32.
    EXPECT_EQ(describedSums(YearlyArrears(db(), parking({"1"}))), QStringList({"01: 50.0000 32.0000"}));

    // Nothing owed: no years, no rows. A quoted code binds like any other.
    YearlyArrearsSelection none = households();
    none.officeCodes = {"0'1"};
    const auto empty = YearlyArrears(db(), none);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.firstYear, 0);
}

TEST_F(YearlyArrearsTest, DetailLinesEqualTheirCells)
{
    // An earlier year lists all its months; the cut-off year only up to the cut-off month.
    EXPECT_EQ(describedLines(YearlyArrearsDetail(db(), households(), "01", 2012)),
              QStringList({"阳光路1号101室|王芳|88.5|201203-201207|17.0000"}));
    // Only the 20 of May is listed; the 30 charged for 201406 lies past the cut-off month although
    // it belongs to the same year.
    EXPECT_EQ(describedLines(YearlyArrearsDetail(db(), households(), "01", 2014)),
              QStringList({"阳光路1号101室|王芳|88.5|201405-201405|20.0000"}));
    EXPECT_EQ(describedLines(YearlyArrearsDetail(db(), households(), "01", 2013)),
              QStringList({"<null>|无室||201303-201303|33.3333", "阳光路1号101室|王芳|88.5|201301-201301|33.3333",
                           "阳光路1号102室|李雷||201302-201302|33.3333"}));
    // A year after the cut-off month's (the month changed since the summary): nothing owed yet.
    YearlyArrearsSelection earlier = households();
    earlier.month = "201312";
    EXPECT_TRUE(YearlyArrearsDetail(db(), earlier, "01", 2014).empty());
    // The total cell: every year up to the cut-off month.
    Money total;
    // Without a year the detail covers the office's whole row: 17 + 99.9999 + 20 = 136.9999.
    for (const auto& l : YearlyArrearsDetail(db(), households(), "01", std::nullopt)) total += l.amount;
    EXPECT_EQ(total.format(4), "136.9999");

    // Parking: by garage, space and ownership; the natures apply as in the summary.
    EXPECT_EQ(describedLines(YearlyArrearsDetail(db(), parking(), "01", 2013)),
              QStringList({"[东库] A01(一号位)|粤A123 [产权人]| 张三||201301-201301|50.0000",
                           "[东库] A01(一号位) [产权人]| 李四||201305-201305|12.0000", "<null>|||201302-201302|20.0000"}));
    Money natured;
    for (const auto& l : YearlyArrearsDetail(db(), parking({"1"}), "01", 2013)) natured += l.amount;
    EXPECT_EQ(natured.format(4), "32.0000") << "the parking detail of a cell with natures chosen equals the cell";
}

// Adds a fixed day to the seeded data. Several tests run the screen without touching its date
// pickers and expect the figures of May 2014, so they depend on this day being set before the
// screen is constructed.
class YearlyArrearsScreenTest : public YearlyArrearsTest {
protected:
    void SetUp() override
    {
        YearlyArrearsTest::SetUp();
        day = std::make_unique<ScreenTestDay>(QDate(2014, 5, 31));
    }
    // The day is released before the base fixture is torn down, the reverse of SetUp. Left to the
    // member's destructor, it would outlive the base TearDown.
    void TearDown() override
    {
        day.reset();
        YearlyArrearsTest::TearDown();
    }
    // Ticks all offices (Check1) and all items (Check2), the two choices without which a run is
    // refused. Natures stay unticked, which counts every nature.
    static void tickAll(frm项目欠费年度汇总& s)
    {
        s.Check1->setChecked(true);
        s.Check1_Click();
        s.Check2->setChecked(true);
        s.Check2_Click();
    }
    std::unique_ptr<ScreenTestDay> day;
    // Refers to the list held by day, so it may be used only between SetUp and TearDown.
    std::vector<ExcelExportRequest>& exports() { return day->exports; }
};

TEST_F(YearlyArrearsScreenTest, ListsTreeAndRightsAtLoading)
{
    // Office 03 is commercial and granted to the user, so its absence from the list shows that a
    // grant does not override the exclusion. Office 04 belongs to another department and can come
    // in through the grant alone.
    exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 对应部门代号) VALUES ('03', '商场', 1, 'D1'), ('04', '四号', 0, 'D2')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '01'), ('1001', '03'), ('1001', '04')");
    {
        frm项目欠费年度汇总 s;
        EXPECT_EQ(ListTexts(*s.List1), QStringList({"01 阳光花园", "02 二号管理处", "04 四号"}));
        EXPECT_EQ(ListTexts(*s.List2), QStringList({"1 住宅", "2 商铺"}));
        EXPECT_TRUE(s.List2->ItemData(0).isValid());
        EXPECT_EQ(s.TreeView1->findNode("X03")->text(), "电费【2023-12-31】");
        EXPECT_NE(s.TreeView1->findNode("L物业"), nullptr);
        EXPECT_EQ(s.DTPicker2->displayFormat(), "yyyyMM");
        EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
        // The column has no width before a run; a run that finds years gives it 1200.
        EXPECT_EQ(s.MSFlexGrid1->colWidth(2), 0);
        // " 车位产权" leaves the parking category alone, unticked; clearing it brings all back.
        s.Check2->setChecked(true);
        // All items are ticked before the switch to parking, so the unticked X05 and later X01
        // prove that rebuilding the tree drops earlier ticks in both directions.
        s.Check2_Click();
        s.Check3->setChecked(true);
        s.Check3_Click();
        // Two nodes are left: the parking category and its single item.
        ASSERT_EQ(s.TreeView1->nodeCount(), 2);
        EXPECT_FALSE(s.TreeView1->findNode("X05")->checked());
        EXPECT_EQ(s.TreeView1->findNode("L停车收费")->children(), 1);
        s.Check3->setChecked(false);
        s.Check3_Click();
        EXPECT_NE(s.TreeView1->findNode("L能耗"), nullptr);
        EXPECT_FALSE(s.TreeView1->findNode("X01")->checked());
        // Ticking a category ticks its items; "全选" of the natures.
        TreeNode* category = s.TreeView1->findNode("L物业");
        category->setChecked(true);
        s.TreeView1_NodeCheck(category);
        EXPECT_TRUE(s.TreeView1->findNode("X02")->checked());
        s.Check4->setChecked(true);
        s.Check4_Click();
        EXPECT_TRUE(s.List2->Selected(1));
    }
    // The lists are read when the screen is constructed, so the changed right needs a new screen.
    // Office 01 is both the department's and granted, and it is listed twice: the two sources are
    // joined without removing duplicates.
    currentUser().gProjectAuditRight = false;
    frm项目欠费年度汇总 s;
    EXPECT_EQ(ListTexts(*s.List1), QStringList({"01 阳光花园", "02 二号管理处", "01 阳光花园", "04 四号"}))
        << "the department's offices, then the granted ones; never a commercial one";
}

TEST_F(YearlyArrearsScreenTest, RunDetailButtonEmptyRunAndExports)
{
    frm项目欠费年度汇总 s;
    FlexGrid& g = *s.MSFlexGrid1;
    // Offices are checked before items and a refusal ends the run, so the two clicks give exactly
    // one message each.
    s.Command1_Click();
    s.Check1->setChecked(true);
    s.Check1_Click();
    s.Command1_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"您没有选择管理项目，无法进行统计！", "您没有选择收费项目，无法进行统计！"}));
    EXPECT_EQ(messages_.shown()[0].buttons(), int(vb::vbOKOnly));
    EXPECT_EQ(messages_.shown()[0].title, AppTitle());
    // "…" on a header-only grid: never.
    g.setRow(0);
    g.setCol(2);
    s.MSFlexGrid1_Click();
    EXPECT_FALSE(s.Command4->isVisibleTo(&s));

    tickAll(s);
    s.Command1_Click();
    // The header, two offices and the subtotal row. All amounts are shown with two decimals:
    // 99.9999 appears as 100.00 and the row total 136.9999 as 137.00.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(GridRowTexts(g, 0), QStringList({"序", "管理处         ", "2011年度", "2012年度", "2013年度", "2014年度", "欠费合计"}));
    EXPECT_EQ(GridRowTexts(g, 1), QStringList({"1", "01 阳光花园", "0.00", "17.00", "100.00", "20.00", "137.00"}));
    EXPECT_EQ(GridRowTexts(g, 2), QStringList({"2", "02 二号管理处", "0.00", "0.00", "6.00", "0.00", "6.00"}));
    EXPECT_EQ(GridRowTexts(g, 3), QStringList({"", "欠费小计", "0.00", "17.00", "106.00", "20.00", "143.00"}));
    EXPECT_EQ(g.colWidth(2), 1200);
    EXPECT_EQ(g.cellBackColor(1, 6), vbRgb(234, 234, 234));
    EXPECT_EQ(g.cellBackColor(3, 1), vbRgb(216, 221, 232));
    EXPECT_TRUE(g.cellFontBold(3, 1));
    EXPECT_TRUE(g.cellFontBold(0, 6));
    EXPECT_EQ(g.colAlignment(6), int(flex::AlignRightCenter));
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成！");

    // "…" never on the totals row or columns 0 and 1; a detail's total adds its lines as shown, so
    // three lines of 33.3333 total 99.99 under the cell's 100.00.
    const struct { int row, col; bool shown; const char* total; } clicks[] = {
        {3, 2, false, ""},     {1, 0, false, ""},    {1, 1, false, ""},      {1, 4, true, "99.99"},
        {1, 3, true, "17.00"}, {1, 6, true, "136.99"}, {2, 4, true, "6.00"}};
    for (const auto& c : clicks) {
        g.setRow(c.row);
        g.setCol(c.col);
        s.MSFlexGrid1_Click();
        EXPECT_EQ(s.Command4->isVisibleTo(&s), c.shown) << c.row << "," << c.col;
        if (!c.shown) continue;
        s.Command4_Click();
        EXPECT_TRUE(s.Picture2->isVisibleTo(&s));
        const FlexGrid& d = *s.MSFlexGrid2;
        // At least the header, one line and the total row, so the last row read below cannot be
        // the header.
        ASSERT_GE(d.rows(), 3);
        EXPECT_EQ(d.textMatrix(d.rows() - 1, 1), "合计");
        EXPECT_TRUE(d.cellFontBold(d.rows() - 1, 1));
        EXPECT_EQ(d.cellBackColor(d.rows() - 1, 5), vbRgb(216, 221, 232));
        EXPECT_EQ(d.textMatrix(d.rows() - 1, 5), c.total) << c.row << "," << c.col;
        // The panel is closed after each cell, so that its being visible in the next round comes
        // from that round's click.
        s.Command5_Click();
        EXPECT_FALSE(s.Picture2->isVisibleTo(&s));
    }
    EXPECT_EQ(GridRowTexts(*s.MSFlexGrid2, 0), QStringList({"序 ", "地址                                    ", "业主姓名             ",
                                                              "建筑面积", "欠费年月范围    ", "欠费金额      "}));

    // DTPicker1 holds the payment cut-off day and DTPicker2 the charge month, of which only year
    // and month count. The summary's second title names just the first, the detail's names both.
    s.DTPicker1->setDate(QDate(2014, 5, 31));
    s.DTPicker2->setDate(QDate(2014, 5, 1));
    s.Command2_Click();
    s.Command6_Click();
    ASSERT_EQ(exports().size(), 2u);
    EXPECT_EQ(exports()[0].sheetName, "项目欠费年度汇总");
    EXPECT_EQ(exports()[0].secondTitle, "收款截止日期：2014年05月31日");
    EXPECT_EQ(exports()[1].mainTitle, "项目欠费年度汇总明细表");
    EXPECT_EQ(exports()[1].secondTitle, "应收截止年月：2014年05月 收款截止日期：2014年05月31日");

    // A failing detail shows the description alone and says it failed; the panel stays hidden.
    g.setRow(1);
    g.setCol(3);
    s.MSFlexGrid1_Click();
    // The hook throws in the detail's read, standing in for a lost connection. It is cleared right
    // after the click, since the runs that follow use the same screen and would fail too.
    s.BeforeRead = [](Db&) { throw std::runtime_error("连接中断"); };
    s.Command4_Click();
    s.BeforeRead = {};
    EXPECT_EQ(messages_.texts().last(), "连接中断");
    EXPECT_EQ(messages_.shown().back().title, AppExeName());
    EXPECT_EQ(messages_.shown().back().icon(), int(vb::vbInformation));
    EXPECT_FALSE(s.Picture2->isVisibleTo(&s));
    EXPECT_EQ(s.StatusBar1->panelText(7), reports::kReportRunFailed);   // no running text left

    // A run finding nothing after one that found rows: the bare header, no "…", "统计完成！".
    g.setRow(1);
    g.setCol(3);
    s.MSFlexGrid1_Click();
    // The button must be visible at this point, otherwise its absence after the empty run would
    // prove nothing.
    ASSERT_TRUE(s.Command4->isVisibleTo(&s));
    // January 2010 lies before the earliest seeded month, 201101, so not even a settled row can
    // open a year.
    s.DTPicker2->setDate(QDate(2010, 1, 1));
    s.Command1_Click();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_FALSE(s.Command4->isVisibleTo(&s));
    EXPECT_EQ(s.StatusBar1->panelText(7), "统计完成！");
    // Only a settled row up to the month: its year's column and the total column, no office row.
    s.DTPicker2->setDate(QDate(2011, 1, 1));
    // Up to 201101 only the settled 9 exists. It opens 2011, giving two fixed columns, one year
    // and the total, but it owes nothing and so brings no office row.
    s.Command1_Click();
    EXPECT_EQ(GridRowTexts(g, 0), QStringList({"序", "管理处         ", "2011年度", "欠费合计"}));
    EXPECT_EQ(g.rows(), 1);
    EXPECT_TRUE(g.cellFontBold(0, 3));

    // Parking in the same layout; a cancel leaves the header.
    s.DTPicker2->setDate(QDate(2014, 5, 1));
    s.Check3->setChecked(true);
    s.Check3_Click();
    // Switching to parking rebuilt the tree without ticks, so the items have to be ticked again
    // before the run.
    s.Check2->setChecked(true);
    s.Check2_Click();
    s.Command1_Click();
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(GridRowTexts(g, 1), QStringList({"1", "01 阳光花园", "50.00", "82.00", "132.00"}));
    // The cancel arrives from inside the run, just as it is about to read. The three rows of the
    // previous run are gone afterwards, and the button carries its normal caption again.
    s.BeforeRead = [&](Db&) { s.run().cancel(); };
    s.Command1_Click();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(s.Command1->text(), "统计");
}

TEST_F(YearlyArrearsScreenTest, DetailExportReadsBackWithItsTitles)
{
    frm项目欠费年度汇总 s;
    tickAll(s);
    s.Command1_Click();
    ASSERT_EQ(s.MSFlexGrid1->rows(), 4);
    s.MSFlexGrid1->setRow(1);
    s.MSFlexGrid1->setCol(4);
    s.MSFlexGrid1_Click();
    s.Command4_Click();
    // The header, three households owing 33.3333 each for 2013, and the total row.
    ASSERT_EQ(s.MSFlexGrid2->rows(), 5);

    // The sheet has three rows above the grid, so grid row n is found at index n + 3: the total,
    // grid row 4, is rows[7].
    const QJsonArray rows = exportedRows([&] { s.Command6_Click(); }, "欠费明细.xlsx", "项目欠费年度汇总明细表", 8, 6);
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "项目欠费年度汇总明细表");
    EXPECT_EQ(rows[1].toArray()[0].toString(), "应收截止年月：2014年05月 收款截止日期：2014年05月31日");
    EXPECT_EQ(rows[7].toArray()[1].toString(), "合计");
    EXPECT_DOUBLE_EQ(rows[7].toArray()[5].toDouble(), 99.99);   // three lines shown 33.33
}

TEST(YearlySummaryGrid, TheSubtotalRowAddsTheOfficeCellsAsShown)
{
    // 0.005 shows 0.01: two offices' cells of it total 0.02 (the exact 0.01 would show 0.01). A
    // row total adds its exact amounts: 0.005 + 0.005 shows 0.01 beside two cells of 0.01.
    const Money half = Money::fromRaw(50);
    const reports::arrears::YearlySums sums{2013, 2014, {{"01", "甲", {half, half}}, {"02", "乙", {half, Money()}}}};
    const TextMeasure measure = [](const QString& text) { return 100.0 * text.size(); };
    FlexGrid g;
    g.setCols(2);
    reports::arrears::FillYearlySummaryGrid(g, sums, {"欠费合计", "欠费小计"}, measure);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(GridRowTexts(g, 1), QStringList({"1", "01 甲", "0.01", "0.01", "0.01"}));
    EXPECT_EQ(GridRowTexts(g, 2), QStringList({"2", "02 乙", "0.01", "0.00", "0.01"}));
    // 2013 adds 0.01 + 0.01, 2014 adds 0.01 + 0.00, and the last column adds the two row totals as
    // shown, 0.01 + 0.01.
    EXPECT_EQ(GridRowTexts(g, 3), QStringList({"", "欠费小计", "0.02", "0.01", "0.02"}));

    // Years found and no office row: the year and total columns, no subtotal row.
    reports::arrears::FillYearlySummaryGrid(g, {2011, 2012, {}}, {"欠费合计", "欠费小计"}, measure);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(GridRowTexts(g, 0).mid(2), QStringList({"2011年度", "2012年度", "欠费合计"}));
}

TEST_F(YearlyArrearsTest, TwoWorkstationsGetEqualSumsAndCreateNoTable)
{
    // Counted before the workers start; an equal count at the end shows that the summaries left no
    // table behind.
    const int tables = TableCount(db(), onPostgres());
    std::array<QStringList, 2> got;
    // Each worker queries through its own connection and writes only its own slot of got, so the
    // threads share no result. Every round overwrites the last one, and the third is compared.
    const auto errors = RunOnTwoWorkstations(connectionString(), [&](Db& worker, int i) {
        for (int round = 0; round < 3; ++round)
            got[size_t(i)] = describedSums(YearlyArrears(worker, households())) + describedSums(YearlyArrears(worker, parking()));
    });
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    EXPECT_EQ(got[0], got[1]);
    // Two household offices and one parking office. The size check keeps two equally empty results
    // from passing as equal.
    EXPECT_EQ(got[0].size(), 3);
    EXPECT_EQ(TableCount(db(), onPostgres()), tables);
}
