// The reading screen: opening, the choices and the reloads they run, both grids' cells, the
// totals row, printing and export.
#include "ReadingScreenFixture.h"

#include "platform/canvas/RecordingCanvas.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/ExcelExportHandOff.h"

using namespace reading_grid;

namespace {
// The household grid's shown columns, hidden keys apart.
const std::initializer_list<int> kShown = {kNo,  kMeter,    kAttribute, kAddress,   kName,     kLast, kNow,
                                           kLastOffPeak, kOffPeak, kDate, kConsumption, kOffPeakConsumption,
                                           kTotal, kMultiplier, kPrice, kOffPeakPrice, kSubsidy, kItemName,
                                           kAmount, kRate, kSurcharge, kSurchargeItemName, kBilled};
// The hidden key columns, in the order in which the joined row texts below list them: household,
// link, item, surcharge item, receivable, record. With the 23 shown columns they make up the 29 of
// the household grid.
const std::initializer_list<int> kKeys = {kHousehold, kLink, kItem, kSurchargeItem, kReceivable, kRecord};
} // namespace

// Tests of what the screen displays and hands on, with the choices made in the order a user would:
// kind, office, building. The office fills the building list, and a building fills the household
// grid, while Check2 brings the meter list to the front. Expected cells are written out as text,
// so a change in rounding, decimals or column order shows up here.
class ReadingScreenTest : public ReadingScreenFixture {};

TEST_F(ReadingScreenTest, OpeningListsKindsAndResidentialOfficesAndLeavesBothGridsEmpty)
{
    // Takes office 04 out of the list, which then holds 01 alone.
    exec("UPDATE 设置管理处 SET 商用物业 = 2 WHERE GYD_DH = '04'");
    frm耗量输入 s;
    EXPECT_EQ(s.windowTitle(), "抄见数输入");
    ASSERT_EQ(s.StatusBar1->panelCount(), 9);
    EXPECT_EQ(QStringList({s.StatusBar1->panelText(1), s.StatusBar1->panelText(2), s.StatusBar1->panelText(4),
                           s.StatusBar1->panelText(6)}),
              QStringList({"操作员", "张敏", "一处", "抄表员"}));
    ASSERT_EQ(s.Combo2->ListCount(), 2);
    // The kind is chosen from the start and the office is not, so opening runs no fill and both
    // grids have just their heading row.
    EXPECT_EQ(s.Combo2->ListIndex(), 0);
    ASSERT_EQ(s.Combo1->ListCount(), 1);
    EXPECT_EQ(s.Combo1->List(0), "01 阳光");
    EXPECT_EQ(s.Combo1->ListIndex(), -1);
    // The month and the date in Text2Tag come from the fixed clock, 2024-05-20, and not from the
    // day the test runs.
    EXPECT_EQ(s.Text1->text(), "202405");
    EXPECT_EQ(s.Text2Tag, QDate(2024, 5, 20));
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s.MSFlexGrid1->cols(), 29);
    EXPECT_EQ(s.MSFlexGrid2->rows(), 1);
    EXPECT_EQ(s.MSFlexGrid2->cols(), 15);
    for (int c : kKeys) EXPECT_EQ(s.MSFlexGrid1->colWidth(c), 0) << c;
    EXPECT_GT(s.MSFlexGrid1->colWidth(kBilled), 0);
    EXPECT_EQ(s.MSFlexGrid2->colWidth(kMeterSpare), 0);
    EXPECT_EQ(s.MSFlexGrid2->colWidth(kMeterRecord), 0);
    EXPECT_EQ(s.MSFlexGrid2->fixedAlignment(kMeterText), flex::AlignCenterCenter);
    EXPECT_EQ(s.gridInFront(), s.MSFlexGrid1);
    EXPECT_TRUE(s.Option1[1]->isChecked());
    EXPECT_TRUE(s.Command4->isEnabled() && s.Command6->isEnabled());
    for (QPushButton* b : {s.Command5, s.Command7[0], s.Command7[1]}) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReadingScreenTest, ChoicesReloadTheGridOfTheirMode)
{
    frm耗量输入 s;
    choose(s.Combo2, "电表");
    choose(s.Combo1, "01 ");
    EXPECT_EQ(s.CbLou->ListCount(), 3);
    EXPECT_EQ(QStringList({s.CbLou->List(0), s.CbLou->List(1), s.CbLou->List(2)}),
              QStringList({"全部楼层", "阳光路5号", "阳光路12号"}));
    EXPECT_EQ(s.CbLou->ItemData(0).toLongLong(), 0);
    EXPECT_EQ(s.CbLou->ItemData(1).toLongLong(), north_);
    EXPECT_EQ(s.CbLou->ListIndex(), -1);
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1) << "the household grid waits for a building";

    // Each change of kind tries a reload, and without a building each try ends in the message: two
    // changes, two boxes.
    choose(s.Combo2, "水表");
    choose(s.Combo2, "电表");
    EXPECT_EQ(messages_.texts(), QStringList({"请选择小区或者楼号！", "请选择小区或者楼号！"}));
    EXPECT_EQ(s.MSFlexGrid1->rows(), 1);

    choose(s.CbLou, "阳光路5号");
    EXPECT_EQ(s.MSFlexGrid1->rows(), 4) << "two links and the totals row";
    EXPECT_EQ(s.StatusBar1->panelText(7), "记录数2 耗时0秒");

    // Switching to the list drops the chosen building and disables billing, which works on
    // household rows.
    s.Check2->click();
    EXPECT_EQ(s.gridInFront(), s.MSFlexGrid2);
    EXPECT_FALSE(s.MSFlexGrid1->isVisibleTo(&s));
    EXPECT_FALSE(s.Command4->isEnabled());
    EXPECT_EQ(s.CbLou->ListIndex(), -1);
    EXPECT_EQ(s.MSFlexGrid2->rows(), 2);
    EXPECT_EQ(s.StatusBar1->panelText(7), "记录数1 耗时0秒");

    // Without a building the household reload leaves the grid as it was.
    s.Check2->click();
    EXPECT_EQ(s.gridInFront(), s.MSFlexGrid1);
    EXPECT_TRUE(s.Command4->isEnabled());
    EXPECT_EQ(s.MSFlexGrid1->rows(), 4);
    // The count and first time are left from the list, which had one meter. The household reload
    // had nothing to fill and just added its own time to the text.
    EXPECT_EQ(s.StatusBar1->panelText(7), "记录数1 耗时0秒 耗时0秒");

    // Enter in the month box reloads whatever it holds.
    choose(s.CbLou, "全部楼层");
    s.Text1->setText("202404");
    int enter = 13;
    s.Text1_KeyPress(enter);
    ASSERT_EQ(s.MSFlexGrid1->rows(), 5);
    // April has no saved reading for 王, so the readings, the billed mark and the record id are
    // empty and the amount is 0.00. The mark after the name comes from the household having moved
    // out.
    EXPECT_EQ(cells(*s.MSFlexGrid1, 2, {kName, kLast, kNow, kAmount, kBilled, kRecord}), "王 *已中止*|||0.00||");
}

TEST_F(ReadingScreenTest, HouseholdRowsShowNewAndSavedReadingsWithTheTotalsRow)
{
    auto s = open();
    const FlexGrid& g = *s->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 5);
    // 陈: a new row, its amount the subsidy as shown (2.35) at "角"; 王: saved, moved out, unbilled;
    // 李: saved without an amount, worked out, with the link's surcharge from the rounded rate.
    EXPECT_EQ(cells(g, 1, kShown), "1|H1【一号】|分户|阳光路5号1|陈|100.0|||||||0.0|2|0.5000||2.35|电费|2.4||||");
    // 王's saved 25.36 is shown as 25.4. The last column reads "否" because the record holds 0
    // there; in 李's record it is Null, and the cell stays empty.
    EXPECT_EQ(cells(g, 2, kShown),
              "2|H2|分户|阳光路5号2|王 *已中止*|100.0|150.0|||2024-05-03|50.0||50.0|1|0.5000|0.0000||电费|25.4||||否");
    // 100 units at 0.5 give 50.0. The surcharge uses the rounded rate: 100 at 0.04 is 4.0, where
    // 0.0375 would give 3.75 and show as 3.8.
    EXPECT_EQ(cells(g, 3, kShown),
              "3|H3|分户|阳光路12号3|李|200.0|300.0|||2024-05-03|100.0||100.0|1|0.5000|0.0000||电费|50.0|0.04|4.0|附加费|");
    EXPECT_EQ(cells(g, 1, kKeys), QStringLiteral("%1|%2|061|||").arg(chen_).arg(h1_).toStdString());
    EXPECT_EQ(cells(g, 2, kKeys), QStringLiteral("%1|%2|061|||%3").arg(wang_).arg(h2_).arg(wangReading_).toStdString());
    EXPECT_EQ(cells(g, 3, kKeys), QStringLiteral("%1|%2|061|062||%3").arg(li_).arg(h3_).arg(liReading_).toStdString());
    // 2.4 + 25.4 + 50.0 = 77.80. The totals add the amounts as shown and keep two decimals even at
    // "角".
    EXPECT_EQ(cells(g, 4, {kNo, kMeter, kAmount, kSurcharge}), "|合计|77.80|4.00");
    EXPECT_EQ(s->StatusBar1->panelText(7), "记录数3 耗时0秒");
    // Even rows shaded from the meter column on.
    EXPECT_EQ(g.cellBackColor(2, kMeter), kReadingStripe);
    EXPECT_EQ(g.cellBackColor(2, kRecord), kReadingStripe);
    EXPECT_NE(g.cellBackColor(2, kNo), kReadingStripe);
    EXPECT_NE(g.cellBackColor(1, kMeter), kReadingStripe);

    // One building: the room alone.
    choose(s->CbLou, "阳光路5号");
    ASSERT_EQ(s->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(cells(g, 1, {kAddress}), "1");
    // 李 lives in the other building, so 2.4 + 25.4 = 27.80 remains.
    EXPECT_EQ(cells(g, 3, {kMeter, kAmount}), "合计|27.80");

    // The totals row is rebuilt in place, not added twice, from the rows as held: a cell
    // altered behind the screen's back counts for nothing.
    s->MSFlexGrid1->setTextMatrix(1, kAmount, "10");
    // If the totals were read from the cells, the altered 10 would give 10 + 25.4 = 35.40.
    s->合计行刷新();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(cells(g, 3, {kMeter, kAmount}), "合计|27.80");
}

TEST_F(ReadingScreenTest, AmountsFollowThePrecisionChosenBeforeTheFill)
{
    const qint64 zhao = addHousehold(south_, "4", "赵");
    // A link without any reading. Its amount stays 0.00 whatever the precision, unlike the
    // worked-out amounts.
    addLink(zhao, "H4");
    exec("UPDATE 单元抄表信息 SET 应收 = 12.36 WHERE ID = ?", {wangReading_});
    const struct {
        int option;
        QString chen, wang, li, zhao, surcharge, totals;
    } cases[] = {
        {0, "2", "12", "50", "0.00", "4", "64.00"},
        {1, "2.4", "12.4", "50.0", "0.00", "4.0", "64.80"},
        {2, "2.35", "12.36", "50.00", "0.00", "4.00", "64.71"},
    };
    // The totals follow the rounded rows: 2 + 12 + 50 = 64, then 2.4 + 12.4 + 50 = 64.8, then 2.35
    // + 12.36 + 50 = 64.71.
    for (const auto& k : cases) {
        frm耗量输入 s;
        // Set before any choice fills the grid, as the amounts are rounded when the rows are read.
        // Each case therefore takes a new screen.
        s.Option1[size_t(k.option)]->setChecked(true);
        choose(s.Combo2, "电表");
        choose(s.Combo1, "01 ");
        choose(s.CbLou, "全部楼层");
        const FlexGrid& g = *s.MSFlexGrid1;
        ASSERT_EQ(g.rows(), 6);
        EXPECT_EQ(QStringList({g.textMatrix(1, kAmount), g.textMatrix(2, kAmount), g.textMatrix(3, kAmount),
                               g.textMatrix(4, kAmount), g.textMatrix(3, kSurcharge), g.textMatrix(5, kAmount)}),
                  QStringList({k.chen, k.wang, k.li, k.zhao, k.surcharge, k.totals}))
            << k.option;
    }
}

TEST_F(ReadingScreenTest, TheNonHouseholdListShowsReadingsConsumptionsAndTheAllocationMark)
{
    exec("UPDATE 电表设置 SET 倍率 = 2 WHERE 电表编号 = 'M'");
    addMeter("N", 1, {});
    // Adds a meter reading without household or link. The values follow month and meter in the
    // order of the columns: previous, current, previous off-peak, current off-peak, date,
    // allocation mark. The multiplier is fixed at 2.
    const auto reading = [&](const QString& meter, const QString& month, const QVariantList& values) {
        return db().insert("INSERT INTO 单元抄表信息 (管理处, 年月, 表具种类, 表具编号, 上月抄见数, 本月抄见数, 上月谷时抄见数, "
                           "本月谷时抄见数, 抄表日期, 倍率, 分摊) VALUES ('01', ?, '电表', ?, ?, ?, ?, ?, ?, 2, ?)",
                           QVariantList{month, meter} + values, "ID");
    };
    // An older reading that must not show: M has a record for May, whose own previous readings,
    // 100 and 10, come first.
    reading("M", "202402", {QVariant(), 90, QVariant(), 5, "2024-02-03", 0});
    const qint64 m = reading("M", "202405", {100, 200, 10, 50, "2024-05-06", 1});
    // N has nothing for May, so 90 becomes its previous reading, and the Null off-peak reading
    // becomes 0. The multiplier of 2 in this record is not carried over; the list shows 1.
    reading("N", "202402", {QVariant(), 90, QVariant(), QVariant(), "2024-02-03", 0});

    auto s = open({});
    s->Check2->click();
    const FlexGrid& g = *s->MSFlexGrid2;
    ASSERT_EQ(g.rows(), 3);
    const std::initializer_list<int> all = {kMeterNo,    kMeterText,        kMeterLast,          kMeterNow,
                                            kMeterLastOffPeak, kMeterOffPeak, kMeterDate, kMeterConsumption,
                                            kMeterOffPeakConsumption, kMeterMultiplier, kMeterTotal,
                                            kMeterAllocated, kMeterAttribute, kMeterSpare, kMeterRecord};
    // Consumption is 200 - 100 = 100 and off-peak 50 - 10 = 40, so the total is (100 + 40) × 2 =
    // 280. The tick stands for the 1 stored in 分摊.
    EXPECT_EQ(cells(g, 1, all), QStringLiteral("1|M 【总表】|100|200|10|50|2024-05-06|100|40|2|280|√|总表||%1").arg(m).toStdString());
    // A reading three months back gives the previous reading; nothing this month.
    EXPECT_EQ(cells(g, 2, all), "2|N|90||0|||||1|0||总表||");
    EXPECT_EQ(g.cellBackColor(2, kMeterText), kReadingStripe);
    EXPECT_NE(g.cellBackColor(1, kMeterText), kReadingStripe);
    EXPECT_EQ(s->StatusBar1->panelText(7), "记录数2 耗时0秒");
}

TEST_F(ReadingScreenTest, PrintingTakesTheHouseholdGridTitledWithWhatItWasFilledFor)
{
    RecordingCanvas printer;
    // Sends what the screen prints to the recording canvas while it is in scope, so no real
    // printer is needed.
    PrinterOverride over(printer);
    auto s = open();
    s->MSFlexGrid1->setRow(1);
    // 陈's current reading is empty, and with that cell selected the screen refuses to print.
    // Below, row 2 in the same column holds 150 and printing goes ahead.
    s->MSFlexGrid1->setCol(kNow);
    s->Command2_Click();
    EXPECT_EQ(messages_.texts(), QStringList{"没有打印信息,不能设置打印!"});
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    EXPECT_TRUE(printer.documents().empty());

    // With the list in front and another month typed, the household grid still prints as filled.
    s->Text1->setText("202406");
    s->Check2->click();
    s->MSFlexGrid1->setRow(2);
    s->Command2_Click();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList texts = printer.texts();
    EXPECT_TRUE(texts.contains("抄见数一览表"));
    // The month is 202405, for which the grid was filled, and not the 202406 standing in the box.
    // The parts of the title follow each other without separators.
    EXPECT_TRUE(texts.contains("区域：01 阳光表具种类：电表月份：202405")) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("王 *已中止*"));
}

TEST_F(ReadingScreenTest, ExportHandsTheGridInFrontWithItsTitles)
{
    std::vector<ExcelExportRequest> requests;
    // The hook outlives this test and its lambda refers to the local vector, so it is reset as
    // soon as both exports are done.
    ShowExcelExport = [&](const ExcelExportRequest& r) { requests.push_back(r); };
    auto s = open();
    s->Command3_Click();
    s->Check2->click();
    s->Text1->setText("202406");
    s->Command3_Click();
    ShowExcelExport = nullptr;
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].sourceGrid, s->MSFlexGrid1);
    EXPECT_EQ(requests[0].screen, ExcelExportRequest::Screen::ColumnChooser);
    EXPECT_EQ(requests[0].sheetName, "抄见数输入");
    EXPECT_EQ(requests[0].mainTitle, "管理处(小区):01 阳光 统计年月:202405");
    EXPECT_EQ(requests[0].secondTitle, "区域：01 阳光表具：电表月份：202405");
    // All 29 columns are handed over, the hidden keys included, so the column constants can index
    // them directly.
    ASSERT_EQ(requests[0].columns.size(), 29u);
    EXPECT_EQ(requests[0].columns[kAmount].heading, "应收金额");
    EXPECT_EQ(requests[1].sourceGrid, s->MSFlexGrid2);
    // The list was filled by the click on Check2, before 202406 was typed, so its title keeps
    // 202405.
    EXPECT_EQ(requests[1].mainTitle, "管理处(小区):01 阳光 统计年月:202405");
    EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(ReadingScreenTest, AFailingFillIsShownAndLeavesTheGridAsItWas)
{
    auto s = open();
    ASSERT_EQ(s->MSFlexGrid1->rows(), 5);
    // Makes the next fill fail in the database, after a first fill has put five rows in the grid.
    exec("DROP TABLE 分时电表信息");
    choose(s->CbLou, "阳光路5号");
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith("错误号:")) << messages_.shown()[0].text.toStdString();
    EXPECT_TRUE(messages_.shown()[0].text.contains(" 错误描述: "));
    EXPECT_EQ(messages_.shown()[0].title, "系统提示");
    // The chosen building would give four rows. Five means that the old rows stay until a fill has
    // succeeded, though the status bar already reports 0 records.
    EXPECT_EQ(s->MSFlexGrid1->rows(), 5);
    EXPECT_EQ(s->StatusBar1->panelText(7), "记录数0 耗时0秒");
}
