// The two energy chart screens through their controls.
#include "EnergyChartFixture.h"

#include "meters/charts/EnergyCharts.h"
#include "meters/charts/frm能耗分析统计图表.h"
#include "meters/charts/frm能耗同比分析图表.h"
#include "meters/charts/frm能耗环比分析图表.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/ProgramRandom.h"
#include "platform/VbConvert.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "Openpyxl.h"
#include "ReportRunChecks.h"

#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QJsonArray>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QListWidgetItem>
#include <QTest>

// The tests below share this meter tree: M1 and M2 at level 1, A and B under M1, C under M2, AA
// under A, and the water branch under W1. Their expected rows, percentages and scales are worked
// out by hand from these figures, so a changed reading or an added meter means recalculating them.
class EnergyChartScreensTest : public EnergyChartFixture {
protected:
    void SetUp() override
    {
        EnergyChartFixture::SetUp();
        addAttribute("0003", "照明", 0);
        addMeter("M1", 1, {}, "一号总表");
        addMeter("M2", 1, {}, {}, "0001", 0);
        addMeter("A", 2, "M1", "甲", "0002");
        addMeter("B", 2, "M1", {}, "0003");
        addMeter("C", 2, "M2", {}, "0002", 0);
        addMeter("AA", 3, "A", {}, "0002");
        addMeter("W1", 1, {}, {}, "0001", 1, "01", "水表");
        addMeter("WS", 2, "W1", {}, "0002");          // under a master of another kind
        addMeter("WSS", 3, "WS", {}, "0002");
        // March and April get the same readings, so an analysis of either month gives the same
        // figures. A's second value counts on top of the first: 200 + 100 makes the 300 used in
        // the expected totals. M2 has no reading and adds 0.
        for (const char* month : {"202603", "202604"}) {
            addReading("M1", month, "500");
            addReading("A", month, "200", "100");
            addReading("B", month, "150");
            addReading("C", month, "90");
        }
        // The earlier year has readings for March only, which is why the year-on-year rows for
        // 2025 end in 0 for April.
        addReading("A", "202503", "120");
        addReading("B", "202503", "300");
    }
    // A member, so it is in place before SetUp and before a test builds its form. The default year
    // 2026, the default month 04 and the earlier years 2025 to 2022 follow from this date.
    FixedClock clock_{QDateTime(QDate(2026, 4, 20), QTime(9, 0))};
};

TEST_F(EnergyChartScreensTest, KindAndOfficeLists)
{
    // Office 02 is granted as well, yet neither expected list below contains it. Without that
    // grant the filter on granted offices would go untested.
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '01')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '02')");
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1001', '03')");
    auto offices = [](const ComboBox& box) {
        QStringList out;
        for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
        return out;
    };
    {
        frm能耗分析统计图表 form;
        EXPECT_EQ(offices(*form.Combo1), QStringList({"水表", "电表"}));
        EXPECT_EQ(form.Combo1->ListIndex(), 0);
        EXPECT_EQ(form.Combo1->ItemData(1).toLongLong(), electric_);
        EXPECT_EQ(offices(*form.Combo2), QStringList({"01 阳光", "04 别处"})) << "with the right: residential offices only";
        EXPECT_EQ(form.Combo2->ListIndex(), -1);
        EXPECT_EQ(form.StatusBar1->panelText(2), "张敏");
        EXPECT_TRUE(form.Command5->isEnabled() && form.Command6->isEnabled());
    }
    // The forms below are built after the right is taken away, so they fill their office list from
    // the department and the grants instead.
    currentUser().gProjectAuditRight = false;
    // Two different screens are built through their common base and must give the same office
    // list.
    for (bool share : {true, false}) {
        std::unique_ptr<EnergyChartFrame> form;
        if (share)
            form = std::make_unique<frm能耗分析统计图表>();
        else
            form = std::make_unique<frm能耗同比分析图表>();
        EXPECT_EQ(offices(*form->Combo2), QStringList({"01 阳光", "01 阳光", "03 混合"}))
            << "the department's, then the granted non-commercial ones, twice when both";
    }
    // With no kinds to list, the index must stay at -1 instead of the usual 0, and the attribute
    // list, which depends on the kind, stays empty.
    exec("DELETE FROM 表具类型列表");
    frm能耗同比分析图表 form;
    EXPECT_EQ(form.Combo1->ListCount(), 0);
    EXPECT_EQ(form.Combo1->ListIndex(), -1);
    EXPECT_EQ(form.List1->ListCount(), 0);
}

TEST_F(EnergyChartScreensTest, MeterTree)
{
    // Both households hang on the same meter, so A's label must carry two addresses. 周 has moved
    // out and is still listed, marked (迁出).
    const qint64 chen = addHousehold("101", "陈", "新进户");
    const qint64 zhou = addHousehold("102", "周", "迁出");
    link(chen, "A");
    link(zhou, "A", "2025-01-31");
    // A NULL flag must read as "not a household meter": M1 and M2, which have this attribute, are
    // expected with 非业户.
    exec("UPDATE 表具属性设置 SET 业户表 = NULL WHERE 编号 = '0001'");
    frm能耗分析统计图表 form;
    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    // A node key is "L", the level and the meter's code, so L2A is meter A at level 2; the other
    // tests find their nodes by these keys. The third field is the parent's key. WS belongs to the
    // electric kind but hangs under the water master W1, so it has no parent here, and WSS goes
    // with it.
    EXPECT_EQ(treeRows(*form.TreeView1),
              QStringList({"Root|电表||1|", "L1M1|M1 一号总表【总表 非业户】|Root|2|M1", "L1M2|M2【总表 非业户】|Root|4|M2",
                           "L2A|A 甲【分户 业户表】 【阳光路5号2栋101室陈】 【阳光路5号2栋102室周(迁出)】|L1M1|3|A",
                           "L2B|B【照明 非业户】|L1M1|3|B", "L2C|C【分户 业户表】|L1M2|4|C",
                           "L3AA|AA【分户 业户表】|L2A|3|AA"}))
        << "W1's sub-meters of another kind are left out with everything under them";
    EXPECT_EQ(form.nodeLevel(form.TreeView1->findNode("L3AA")), 3);

    TreeNode* root = form.TreeView1->findNode("Root");
    // Setting the tick from code is followed by calling the handler by hand, because the handler
    // is what takes the tick back.
    root->setChecked(true);
    form.TreeView1_NodeCheck(root);
    EXPECT_FALSE(root->checked()) << "the root's tick is undone";

    // The tree depends on both kind and office. A new kind drops the chosen office, and the old
    // kind's nodes must go with it.
    choose(form.Combo1, "水表");
    EXPECT_EQ(form.Combo2->ListIndex(), -1);
    EXPECT_EQ(form.TreeView1->nodeCount(), 0);
}

namespace {

// Counts exact RGB matches only. Blended pixels along an edge do not count, so callers ask for
// "more than none" instead of an expected area. A null image has no width or height and gives 0.
int pixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y).rgb() == colour.rgb();
    return count;
}

} // namespace

TEST_F(EnergyChartScreensTest, ShareAnalysisChecksAndResult)
{
    frm能耗分析统计图表 form;
    EXPECT_EQ(form.Combo3->Text(), "2026");
    EXPECT_EQ(form.Combo4->Text(), "04");
    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << "no office: nothing";

    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选表具，必须是同级勾选！"}));
    // M1 is at level 1 and A at level 2. Adding A to a sum that already has its master would count
    // the same consumption twice, so mixed levels are refused and SelectedMeters stays empty.
    form.TreeView1->findNode("L1M1")->setChecked(true);
    form.TreeView1->findNode("L2A")->setChecked(true);
    messages_.clear();
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！"}));
    EXPECT_EQ(messages_.shown().front().title, "系统提示");
    EXPECT_TRUE(form.SelectedMeters.isEmpty());

    form.TreeView1->findNode("L2A")->setChecked(false);
    form.TreeView1->findNode("L1M2")->setChecked(true);
    // The month lists start at 01, so index 4 is 05 and index 2 is 03: the range runs backwards.
    form.Combo4->setListIndex(4);
    form.Combo5->setListIndex(2);
    messages_.clear();
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"截至月份必须大于或等于开始月份!"}));
    // The tick check fills SelectedMeters before the months are compared, so the selection is
    // there although the analysis was refused. The grid still has its heading row only.
    EXPECT_EQ(form.SelectedMeters, QStringList({"M1", "M2"})) << "kept from the tick checks";
    EXPECT_EQ(form.MSFlexGrid1->rows(), 1);

    // From and to are now both 03, which is the smallest valid range: equal months are accepted.
    form.Combo4->setListIndex(2);
    form.Check1->setChecked(true);
    messages_.clear();
    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    // M1 and M2 500 + 0; under them A 300, C 90 (分户) and B 150 (照明).
    QStringList rows;
    for (int r = 1; r < form.MSFlexGrid1->rows(); ++r)
        rows << form.MSFlexGrid1->textMatrix(r, 0) + "|" + form.MSFlexGrid1->textMatrix(r, 1) + "|" +
                    form.MSFlexGrid1->textMatrix(r, 2) + "|" + form.MSFlexGrid1->textMatrix(r, 3);
    // Shares are taken of the masters' 500: 390 / 500 = 78%, 150 / 500 = 30%. The sub-meters add
    // up to 540, so the loss is 500 - 540 = -40, or -8%, and the three shares still come to 100%.
    EXPECT_EQ(rows, QStringList({"1|分户【业户表】|390|78.00%", "2|照明【非业户】|150|30.00%", "3|负载损耗|-40|-8.00%",
                                 "4|合计|500|100%"}));
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(0, 2).trimmed(), "03月至03月耗量");
    // A row's data holds its index into chartPalette, which ties the grid's shading to the sector
    // of the pie. Row 1 uses 46, row 2 uses 93 and the loss row 140, as the pixel checks below
    // rely on.
    EXPECT_EQ(form.MSFlexGrid1->rowData(2), 93);
    EXPECT_EQ(form.MSFlexGrid1->cellBackColor(2, 3), form.chartPalette[93].vb());
    EXPECT_EQ(form.MSFlexGrid1->cellBackColor(4, 1), 0u) << "the total keeps the grid's colours";
    EXPECT_EQ(form.MasterTotal->toPlainString(), "500");
    // The pie is read back as a picture, so the form is given a size, shown and left to process
    // its events first.
    form.resize(1200, 900);
    form.show();
    QApplication::processEvents();
    const QImage pie = energy::PiePictureOf(form.screenChart());
    ASSERT_FALSE(pie.isNull());
    const auto drawnIn = [&pie](const ChartColour& c) { return pixelsOf(pie, toQColor(c.vb())) > 0; };
    EXPECT_TRUE(drawnIn(form.chartPalette[46]));
    EXPECT_TRUE(drawnIn(form.chartPalette[46].dark())) << "the first sector reaches the front: its rim wall";
    EXPECT_TRUE(drawnIn(form.chartPalette[93]));
    EXPECT_FALSE(drawnIn(form.chartPalette[140])) << "the negative load loss draws no sector";
    EXPECT_FALSE(form.Label2->isVisible());

    // A click anywhere in a row must select it from the first column to the last, here 0 to 3.
    form.MSFlexGrid1->setRow(2);
    form.MSFlexGrid1_Click();
    EXPECT_EQ(form.MSFlexGrid1->col(), 0);
    EXPECT_EQ(form.MSFlexGrid1->colSel(), 3);
}

TEST_F(EnergyChartScreensTest, PreviewOnlyAfterResults)
{
    frm能耗分析统计图表 form;
    form.resize(1200, 900);
    form.show();
    form.Command4_Click();
    EXPECT_FALSE(form.Picture7->isVisible()) << "no result yet";
    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    form.TreeView1->findNode("L1M1")->setChecked(true);
    form.Command3_Click();
    form.Command4_Click();
    ASSERT_TRUE(form.Picture7->isVisible());
    // The preview has a grid of its own, filled from the screen's grid when the panel opens. Row
    // count, text and colour are compared to see that all three are carried over.
    EXPECT_EQ(form.MSFlexGrid2->rows(), form.MSFlexGrid1->rows());
    EXPECT_EQ(form.MSFlexGrid2->textMatrix(1, 1), form.MSFlexGrid1->textMatrix(1, 1));
    EXPECT_EQ(form.MSFlexGrid2->cellBackColor(1, 2), form.MSFlexGrid1->cellBackColor(1, 2));
    const QImage preview = energy::PiePictureOf(form.previewChart());
    // The last row is the total, which has no sector, so the loop stops at rows - 2. Rows with a
    // zero or negative share are passed over as well, since they draw nothing.
    for (int r = 1; r <= form.MSFlexGrid1->rows() - 2; ++r)
        if (vbVal(form.MSFlexGrid1->textMatrix(r, 3)) > 0) {
            EXPECT_GT(pixelsOf(preview, toQColor(form.chartPalette[size_t(form.MSFlexGrid1->rowData(r))].vb())), 0)
                << "the preview draws the pie again: row " << r;
        }
    // The panel takes four fifths of the area above the status bar. The integer division comes
    // first here: 876 / 5 * 4 gives 700 where the exact value is 700.8, hence the tolerance of one
    // pixel.
    EXPECT_LE(std::abs(form.Picture7->height() - (form.height() - form.StatusBar1->height()) / 5 * 4), 1);

    // Closing the panel must not discard the result: the next Command4_Click opens it again
    // without a new analysis.
    form.Image1_Click(0);
    EXPECT_FALSE(form.Picture7->isVisible());
    form.Command4_Click();
    EXPECT_TRUE(form.Picture7->isVisible());
    form.Command3_Click();
    EXPECT_FALSE(form.Picture7->isVisible()) << "an analysis hides the panel";
}

namespace {

void tick(ListBox& list, int index, bool on = true) { list.setSelected(index, on); }


} // namespace

TEST_F(EnergyChartScreensTest, YearOnYearListsAndChecks)
{
    frm能耗同比分析图表 form;
    choose(form.Combo1, "电表");
    // The order of this list matters to the later tests, which tick by position: 0 is 总表, 1 is 分户
    // and 2 is 照明.
    ASSERT_EQ(form.List1->ListCount(), 3);
    EXPECT_EQ(form.List1->List(1), "0002 分户【业户用】");
    EXPECT_EQ(form.List1->ItemData(1).toInt(), 1);
    EXPECT_EQ(form.List2->List(0), "2025 前一年度");
    EXPECT_EQ(form.List2->List(3), "2022 前四年度");
    EXPECT_TRUE(form.List2->Selected(0));
    EXPECT_FALSE(form.List2->Selected(1));
    // The levels come from the meters of an office, so this list stays empty until one is chosen.
    EXPECT_EQ(form.List3->ListCount(), 0);

    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << "no office: nothing";
    choose(form.Combo2, "01 ");
    EXPECT_EQ(form.List3->List(1), "2 第2层级表具");
    EXPECT_EQ(form.List3->ListIndex(), 0);
    // Neither an attribute nor a year is ticked now, so the one message that appears shows which
    // check runs first.
    tick(*form.List2, 0, false);
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选表具属性!"})) << "attributes are checked before the years";
    tick(*form.List1, 1);
    messages_.clear();
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选以前年度!"}));
    // Ticking the box and running its handler selects the earlier years, which gets past the
    // previous check and lets the month check be reached.
    form.Check2->setChecked(true);
    form.Check2_Click();
    form.Combo4->setEditText("05");
    form.Combo5->setEditText("03");
    messages_.clear();
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"同比截至月份必须大于或等于同比开始月份!"}));
    // Label2 is the "please wait" notice. A refused analysis must end before it appears.
    EXPECT_FALSE(form.Label2->isVisible());
    EXPECT_EQ(form.MSFlexGrid1->cols(), 6) << "the grid keeps its six-column heading";

    // Choosing a year runs the handler, which rebuilds the earlier years from it: 2020 gives 2019
    // first. The ticks set through Check2 are lost in the rebuild.
    form.Combo3->setCurrentIndex(form.Combo3->findText("2020"));
    form.Combo3_Click();
    EXPECT_EQ(form.List2->List(0), "2019 前一年度");
    EXPECT_FALSE(form.List2->Selected(1)) << "a new year ticks the first earlier year only";

    frm能耗同比分析图表 empty;
    // The rows are deleted after the form is built but before the kind is chosen. That is early
    // enough, because choosing the kind is what loads the attributes.
    exec("DELETE FROM 表具属性设置 WHERE 表具种类 = '水表'");
    choose(empty.Combo1, "水表");
    empty.Check1->setChecked(true);
    empty.Check1_Click();
    EXPECT_FALSE(empty.Check1->isChecked()) << "全选 on an empty list clears itself";
}

TEST_F(EnergyChartScreensTest, YearOnYearAnalysis)
{
    frm能耗同比分析图表 form;
    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    // Index 1 is level 2, so the sums below come from A, B and C. The masters and AA stay out.
    form.List3->setListIndex(1);
    tick(*form.List1, 1);
    tick(*form.List1, 2);
    form.Combo4->setEditText("3");    // typed: January's bound issue does not arise, "03" is bound
    form.Combo5->setEditText("04");
    form.Command3_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(form.AnalysisYears, QStringList({"2026", "2025"}));
    // For 2026, 分户 is A 300 + C 90 = 390 and 照明 is B 150, in both months. For 2025 only the March
    // readings of 120 and 300 exist. Rows go by attribute, then by year, and the 【业户用】 mark
    // appears only on the first year's row.
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1),
              QStringList({"序|表具属性|同比年度|03月能耗|04月能耗", "1|分户【业户用】|2026|390|390", "2|分户|2025|120|0",
                           "3|照明|2026|150|150", "4|照明|2025|300|0"}));
    for (int r = 1; r < form.MSFlexGrid1->rows(); ++r) {
        const VbColor colour = form.MSFlexGrid1->cellBackColor(r, 1);
        EXPECT_NE(colour, 0u);
        EXPECT_EQ(form.MSFlexGrid1->cellBackColor(r, 4), colour) << "one colour across the row";
        EXPECT_EQ(form.MSFlexGrid1->cellBackColor(r, 0), 0u);
    }
    EXPECT_EQ(form.MaxMonthlyConsumption.toPlainString(), "390");
    // There is one bar set for each grid row, two attributes by two years, in the same order. Set
    // 2 therefore belongs to row 3, and the two must share a colour or the grid could not serve as
    // the legend.
    auto* bars = qobject_cast<QBarSeries*>(form.screenChart().series().front());
    ASSERT_EQ(bars->count(), 4);
    EXPECT_EQ(bars->barSets()[2]->color(), toQColor(form.MSFlexGrid1->cellBackColor(3, 3)));

    form.resize(1200, 900);
    form.show();
    form.Command4_Click();
    ASSERT_TRUE(form.Picture7->isVisible());
    EXPECT_EQ(form.MSFlexGrid2->cellAlignment(1, 3), flex::AlignRightCenter);
    // Four rows by two months give eight value labels, zeros included.
    EXPECT_EQ(energy::ValueLabelTexts(form.previewChart()).size(), 8);

    // A typed year does not go through Combo3_Click, so the list of earlier years is not rebuilt
    // and 2025 stays ticked.
    form.Combo3->setEditText("2010");
    form.Command3_Click();
    EXPECT_EQ(form.AnalysisYears, QStringList({"2010", "2025"})) << "a typed year keeps the earlier years ticked";

    // No data: zeros, the message, and the chart of the last analysis stays.
    form.Combo3->setCurrentIndex(form.Combo3->findText("2011"));
    form.Combo3_Click();
    messages_.clear();
    form.Command3_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"无画直方图的分析数据,请重新设置分析条件!"}));
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(1, 3), "0");
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(2, 2), "2010");
    // This label belongs to the analysis before, of 2010 and 2025. It could be drawn because 2025
    // has values, even though its first bar, March 2010, is 0.
    EXPECT_EQ(energy::ValueLabelTexts(form.screenChart()).first(), "2010\n03月\n0");
}

TEST_F(EnergyChartScreensTest, YearOnYearGridShapesAndAFailingYear)
{
    frm能耗同比分析图表 form;
    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    tick(*form.List1, 0);
    form.Check2->setChecked(true);
    form.Check2_Click();
    form.Combo4->setEditText("01");
    form.Combo5->setEditText("12");
    form.Command3_Click();
    // Three leading columns (number, attribute, year) plus twelve months make 15. The single month
    // further down gives 3 + 1 = 4, so columns left from a wider result must be removed.
    EXPECT_EQ(form.MSFlexGrid1->cols(), 15);
    EXPECT_EQ(form.MSFlexGrid1->rows(), 6) << "five years of one attribute";
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(0, 14), "12月能耗        ");
    form.Combo4->setEditText("05");
    form.Combo5->setEditText("05");
    form.Command3_Click();
    EXPECT_EQ(form.MSFlexGrid1->cols(), 4);
    EXPECT_EQ(form.MSFlexGrid1->textMatrix(0, 3), "05月能耗        ");

    // Renaming the table makes the reading queries fail while the form stays usable. The name is
    // put back before the first check, so nothing after it works on a changed schema.
    exec("ALTER TABLE 单元抄表信息 RENAME TO 抄表改名");
    messages_.clear();
    form.Command3_Click();
    exec("ALTER TABLE 抄表改名 RENAME TO 单元抄表信息");
    // Five analysed years fail one by one, which gives five boxes, and the no-data message makes
    // six. One failing year does not stop the next from being tried.
    EXPECT_EQ(messages_.texts().size(), 6) << "each failing year shows its box, then the no-data message";
    EXPECT_TRUE(messages_.texts().front().startsWith("错误号: "));
    EXPECT_EQ(chartGridRows(*form.MSFlexGrid1).mid(1, 2), QStringList({"1|总表|2026|", "2|总表|2025|"}))
        << "a failed year lists its attribute and year with empty months";
}

// Each analysis reads in a run of its screen's: a failed or cancelled run leaves the heading alone,
// the chart empty, and says so. A year-on-year year that fails is told by its own box and row
// (above), so there only the cancel ends the run.
TEST_F(EnergyChartScreensTest, AFailedOrCancelledRunLeavesTheHeadingAndNoChart)
{
    frm能耗分析统计图表 share;
    frm能耗同比分析图表 yearOnYear;
    frm能耗环比分析图表 monthOnMonth;
    // One row for each screen. The three differ in how they are set up and in failsWhole, which
    // tells the shared check whether a failed read ends the run or only a cancel does.
    struct Case {
        const char* screen;
        EnergyChartFrame* form;
        QPushButton* button;
        std::function<void()> choose;
        bool failsWhole;
    };
    const Case cases[] = {
        {"share", &share, share.Command3,
         [&] {
             choose(share.Combo1, "电表");
             choose(share.Combo2, "01 ");
             share.TreeView1->findNode("L1M1")->setChecked(true);
         },
         true},
        {"year on year", &yearOnYear, yearOnYear.Command3,
         [&] {
             choose(yearOnYear.Combo1, "电表");
             choose(yearOnYear.Combo2, "01 ");
             yearOnYear.List3->setListIndex(1);
             tick(*yearOnYear.List1, 1);
             yearOnYear.Combo4->setEditText("03");
             yearOnYear.Combo5->setEditText("04");
         },
         false},
        {"month on month", &monthOnMonth, monthOnMonth.Command3,
         [&] {
             choose(monthOnMonth.Combo1, "电表");
             choose(monthOnMonth.Combo2, "01 ");
             monthOnMonth.List2->setListIndex(1);
             tick(*monthOnMonth.List1, 1);
             monthOnMonth.Combo4->setEditText("02");
             monthOnMonth.Combo5->setEditText("04");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.choose();
        QChart& chart = c.form->screenChart();
        // The shared check gets the means to start a run and to watch its traces: the messages,
        // the button, the grid's row count and the status text. The last function says what an
        // empty chart means here: no series, no value labels, no pie picture and no notice.
        ExpectUnfinishedRunsLeaveTheHeaderAlone(
            {messages_, *c.button, [&] { c.button->click(); }, [&] { return c.form->MSFlexGrid1->rows(); },
             [&] { return c.form->StatusBar1->panelText(7); }, c.failsWhole, [&] {
                 // These forms are never shown, so isVisible() would be false whatever the label's
                 // state. isVisibleTo(form) tells whether it would be seen if the form were open.
                 return chart.series().isEmpty() && energy::ValueLabelTexts(chart).isEmpty()
                        && energy::PiePictureOf(chart).isNull() && !c.form->Label2->isVisibleTo(c.form);
             }});
    }
}

// Works on the grid function alone, without a form or database, so it can pass month 0, which the
// screens' month lists do not offer.
TEST(YearOnYearGridTest, FailedYearsAndMonthsOutsideTheYear)
{
    energy::YearOnYearYear computed;
    computed.rows.push_back({"0002", "分户", true, {}});
    // The months are stored from index 0, so this 7 is January's and must land in the column for
    // month 1.
    computed.rows[0].months[0] = Decimal(7);
    std::vector<energy::YearOnYearResult> years{energy::YearOnYearResultOf(computed, 0, "2026"),
                                                energy::FailedYearResult({{0, "0002", "分户", true}}, 1, "2025")};
    FlexGrid grid;
    grid.setCols(5);
    grid.setRows(1);
    RandomSequence random(3);
    ChartPalette palette{};
    // With all entries alike, it makes no difference which one the random sequence leads to.
    for (ChartColour& c : palette) c = {200, 200, 130};
    // Months 0 to 1 are two columns, which with the three leading ones fill the five set above.
    // The function adds the two data rows itself.
    energy::FillYearOnYearGrid(grid, years, 0, 1, palette, random);
    ASSERT_EQ(grid.rows(), 3);
    EXPECT_EQ(chartGridRows(grid).mid(1), QStringList({"1|分户【业户用】|2026||7", "2|分户|2025||"}))
        << "month 0 keeps its column empty; the failed year has no months";
}

TEST_F(EnergyChartScreensTest, TheLargestMonthOfAnyAnalysedYearSetsTheScale)
{
    frm能耗同比分析图表 form;
    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    form.List3->setListIndex(1);
    tick(*form.List1, 1);
    form.Combo4->setEditText("03");
    form.Combo5->setEditText("03");
    // The larger value sits once in the earlier year and once in the current one. A maximum taken
    // from only the first or the last year would give 120 in one of the passes.
    for (auto [current, earlier] : {std::pair{"120", "300"}, std::pair{"300", "120"}}) {
        // Clears the fixture's readings as well as those of the previous pass. C's 90 and A's
        // extra 100 would otherwise raise the sums above 120 and 300.
        exec("DELETE FROM 单元抄表信息");
        addReading("A", "202603", current);
        addReading("A", "202503", earlier);
        form.Command3_Click();
        EXPECT_EQ(form.MaxMonthlyConsumption.toPlainString(), "300") << "current year " << current;
    }
}

TEST_F(EnergyChartScreensTest, TheClosePictureShowsABorderWhilePressed)
{
    frm能耗分析统计图表 form;
    form.resize(1200, 900);
    form.show();
    // The panel is shown directly, as the border on its close picture does not depend on a result.
    form.Picture7->show();
    ClickLabel* close = form.Picture7->closePicture();
    QTest::mousePress(close, Qt::LeftButton);
    EXPECT_EQ(close->frameShape(), QFrame::Box);
    // Pressing alone must not close the panel; at this point only the border has changed.
    EXPECT_TRUE(form.Picture7->isVisible());
    QTest::mouseRelease(close, Qt::LeftButton);
    EXPECT_EQ(close->frameShape(), QFrame::NoFrame);
}

namespace {

// A printer that keeps A4 whatever page it is given.
class A4OnlyCanvas : public RecordingCanvas {
protected:
    // Another size is dropped without any error, so the caller can notice the refusal only by
    // comparing the page it asked for with the one it got.
    void applyPageSize(const QPageSize& size) override
    {
        if (size.id() == QPageSize::A4) RecordingCanvas::applyPageSize(size);
    }
};

int answerChartPrinterDialog(QWidget& w, int answer, QPageSize::PageSizeId page)
{
    // Stands in for the user's choice of paper, made before the dialog is answered. The cast to a
    // reference throws if some other dialog has opened, so a wrong dialog cannot pass unnoticed.
    dynamic_cast<QPrintDialog&>(w).printer()->setPageSize(QPageSize(page));
    return answer;
}

} // namespace

TEST_F(EnergyChartScreensTest, PrintingThePreview)
{
    frm能耗同比分析图表 yearOnYear;
    frm能耗分析统计图表 share;
    frm能耗环比分析图表 monthOnMonth;
    struct Case {
        EnergyChartFrame* form;
        QString title;
        double titleTop, base;
    };
    for (const Case& c : {Case{&share, "能耗分析统计饼图", 495, 5700}, Case{&yearOnYear, "能耗同比分析直方图", 495, 5730},
                          Case{&monthOnMonth, "能耗环比分析趋势图", 495, 5730}}) {
        SCOPED_TRACE(c.title.toStdString());
        // A new printer for each screen, so the recorded operations and documents start empty and
        // the count of one document below holds.
        A4OnlyCanvas printer;
        PrinterOverride use(printer);
        {
            ModalScript cancel([](QWidget& w) { return answerChartPrinterDialog(w, QDialog::Rejected, QPageSize::A4); });
            c.form->Command5_Click();
        }
        EXPECT_TRUE(printer.ops().empty());
        EXPECT_TRUE(messages_.texts().isEmpty()) << "a cancel shows nothing";
        {
            // The dialog is accepted with A3, but the printer stays at A4. The mismatch must be
            // reported before anything is drawn.
            ModalScript refused([](QWidget& w) { return answerChartPrinterDialog(w, QDialog::Accepted, QPageSize::A3); });
            c.form->Command5_Click();
        }
        EXPECT_TRUE(printer.ops().empty());
        EXPECT_EQ(messages_.texts(), QStringList({"打印机纸张设置出错!"}));
        EXPECT_EQ(messages_.shown().front().title, "系统提示");
        messages_.clear();
        {
            // No analysis has been run on these forms, so the heading row of the preview grid is
            // what can be looked up on the page.
            ModalScript accepted([](QWidget& w) { return answerChartPrinterDialog(w, QDialog::Accepted, QPageSize::A4); });
            c.form->Command5_Click();
        }
        EXPECT_TRUE(messages_.texts().isEmpty());
        ASSERT_EQ(printer.documents().size(), 1u);
        EXPECT_TRUE(printer.documents()[0].ended);
        const CanvasOp* title = printer.findText(c.title);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->at.y(), c.titleTop);
        const CanvasOp* header = printer.findText(c.form->MSFlexGrid2->textMatrix(0, 0));
        ASSERT_TRUE(header);
        // The grid starts 200 below the screen's base: 5700 + 200 = 5900 for the pie, 5930 for the
        // other two.
        EXPECT_DOUBLE_EQ(header->at.y(), c.base + 200);
    }
}

TEST_F(EnergyChartScreensTest, ExportingTheResult)
{
    QTemporaryDir dir;
    frm能耗同比分析图表 form;
    FileDialogScript files;
    form.Command6_Click();
    EXPECT_TRUE(files.requests().empty()) << "a header-only grid exports nothing";

    choose(form.Combo1, "电表");
    choose(form.Combo2, "01 ");
    form.List3->setListIndex(1);
    tick(*form.List1, 1);
    form.Combo4->setEditText("03");
    form.Combo5->setEditText("04");
    form.Command3_Click();
    ASSERT_GT(form.MSFlexGrid1->rows(), 1);
    form.Command4_Click();
    // Month and office are changed after the analysis. The file name and the sheet's heading must
    // still give 03 to 04 and 阳光, the values the shown result was made with.
    form.Combo4->setEditText("01");
    form.Combo2->setListIndex(form.Combo2->ListCount() - 1);

    messages_.clear();
    form.Command6_Click();   // no answer scripted: cancelled
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].fileName, "能耗年度同比数据03至04月") << "the months of the result shown";
    EXPECT_EQ(files.requests()[0].filter, "电子表(*.xlsx)|*.xlsx");
    EXPECT_EQ(messages_.texts(), QStringList({"您取消了导出操作！"}));
    EXPECT_TRUE(form.Command3->isEnabled() && form.Command4->isEnabled());

    // A plain file stands where the path needs a folder, so saving to file/x.xls has to fail on
    // any platform.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    files.answer(dir.filePath("file/x.xls"));
    messages_.clear();
    form.Command6_Click();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].startsWith("错误号: ")) << messages_.texts()[0].toStdString();
    EXPECT_TRUE(messages_.texts()[0].contains(QRegularExpression("^错误号: -?\\d+错误描述: ")));
    EXPECT_FALSE(QFile::exists(dir.filePath("file/x.xlsx")));
    // A failed export must leave the form usable: the buttons are enabled again and Label2 holds
    // the text of the analysis notice.
    EXPECT_TRUE(form.Command3->isEnabled() && form.Command4->isEnabled() && form.Command2->isEnabled());
    EXPECT_EQ(form.Label2->text(), "正在分析,请稍等......");

    // The name is answered with .xls, but the workbook is read back as .xlsx: the extension is
    // replaced when saving.
    files.answer(dir.filePath("同比.xls"));
    messages_.clear();
    form.Command6_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"能耗年度同比数据导出成功！"}));
    const QJsonObject r = RunOpenpyxl(QStringLiteral(R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps({'lines': [ws['A1'].value, ws['A2'].value, ws['A3'].value], 'B5': ws['B5'].value, 'D5': ws['D5'].value}, ensure_ascii=False))
)PY"),
                                      {dir.filePath("同比.xlsx")});
    EXPECT_EQ(r["lines"].toArray(), QJsonArray({"能耗年度同比分析数据", " 管理处: 阳光", " 同比月份: 03 至 04 月"}));
    // Three heading lines and the column titles come first, so grid row 1 is sheet row 5, and grid
    // columns 1 and 3 are B and D.
    EXPECT_EQ(r["B5"].toString(), form.MSFlexGrid1->textMatrix(1, 1));
    EXPECT_EQ(r["D5"].toDouble(), form.MSFlexGrid1->textMatrix(1, 3).toDouble());
}
