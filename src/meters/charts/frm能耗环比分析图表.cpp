/*
 * Lets the user pick a year, a span of months, meter attributes and a level, and turns the answer
 * into a grid and a trend chart. A click on the start button checks the choices, runs the query on
 * a worker, fills MSFlexGrid1 from the result and then draws from that grid. The grid and
 * mMaxMonthTotal carry the result between these steps, so the preview can redraw it without
 * another query. shownResult is emptied before the query and set again once the query and the grid
 * filling have succeeded.
 */
#include "meters/charts/frm能耗环比分析图表.h"

#include "meters/charts/EnergyChartData.h"
#include "meters/charts/EnergyCharts.h"
#include "meters/charts/MonthOnMonthGrid.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/ProgramRandom.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QChart>
#include <QChartView>
#include <algorithm>

// Picture8, Label6 and Picture10 are second names for widgets the base class has already made, so
// the object names set here land on those same widgets.
frm能耗环比分析图表::frm能耗环比分析图表(QWidget* parent)
    : EnergyChartFrame({QStringLiteral("能耗环比分析图表"), QStringLiteral("能耗环比分析条件设置"),
                        QStringLiteral("能耗环比分析趋势图")},
                       parent),
      Picture8(Picture7), Label6(Label5), Picture10(Picture9)
{
    setObjectName("frm能耗环比分析图表");
    Picture8->setObjectName("Picture8");
    Label6->setObjectName("Label6");
    Picture10->setObjectName("Picture10");

    Label1[1] = named(new QLabel(QStringLiteral("环比年度"), Picture1), "Label1", 1);
    Combo3 = named(new ComboBox(Picture1), "Combo3");
    Label1[4] = named(new QLabel(QStringLiteral("环比月份"), Picture1), "Label1", 4);
    Combo4 = named(new ComboBox(Picture1), "Combo4");
    Label1[5] = named(new QLabel(QStringLiteral("至"), Picture1), "Label1", 5);
    Combo5 = named(new ComboBox(Picture1), "Combo5");
    for (ComboBox* box : {Combo3, Combo4, Combo5}) MakeTypable(*box);
    Frame1 = NewAttributeFrame(Check1, List1);
    Frame2 = NewLevelFrame("Frame2", List2, "List2");
    Command3 = named(new QPushButton(QStringLiteral("开始分析"), Picture1), "Command3");
    paneBody()->addLayout(form::row({Label1[1], {Combo3, 1}}));
    paneBody()->addLayout(form::row({Label1[4], {Combo4, 1}, Label1[5], {Combo5, 1}}));
    paneBody()->addWidget(Frame1, 1);
    paneBody()->addWidget(Frame2);
    paneBody()->addLayout(form::row({form::stretch, Command3}));

    Command2 = NewIdleExportButton(Command3);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    SetUpRun(Command3);
    // One button both starts and cancels: while a run is under way the click is used up by the
    // cancel and no second analysis begins.
    form::onClicks({{Command3, [this] { if (!run().cancelIfRunning()) Command3_Click(); }}, {Command4, [this] { Command4_Click(); }}});
    printStrip = {450, 450, 45};
    // Comes last because it fills the boxes and lists created above.
    Form_Load();
}

void frm能耗环比分析图表::Form_Load()
{
    InitResultGrid();
    InitPreviewGrid();
    FillYearMonthLists();
    LoadMeterKinds();
    LoadOffices();
    BuildChartPalette();
}

void frm能耗环比分析图表::InitResultGrid() { SetGridHeading(*MSFlexGrid1, 5, energy::MonthOnMonthInitialHeading()); }
void frm能耗环比分析图表::InitPreviewGrid() { SetGridHeading(*MSFlexGrid2, 5, energy::MonthOnMonthInitialHeading()); }

void frm能耗环比分析图表::SetMonthColumns(int start, int end)
{
    // Two leading columns plus one per month: March to June gives 6 - 3 + 3 = 6. The floor of 2
    // keeps the leading columns if the span is reversed.
    SetGridHeading(*MSFlexGrid1, std::max(2, end - start + 3), energy::MonthOnMonthHeading(start, end));
}

void frm能耗环比分析图表::FillYearMonthLists() { FillYearAndMonths(*Combo3, *Combo4, *Combo5); }

void frm能耗环比分析图表::Combo1_Click() { FillAttributes(); }
void frm能耗环比分析图表::Combo2_Click() { FillMeterLevels(); }
void frm能耗环比分析图表::Check1_Click() { TickAll(*Check1, *List1); }
void frm能耗环比分析图表::FillAttributes() { FillAttributeList(*List1); }
void frm能耗环比分析图表::FillMeterLevels() { FillLevelList(*List2); }

void frm能耗环比分析图表::Command3_Click()
{
    if (Combo2->ListIndex() < 0) return;
    Picture7->hide();
    const QStringList codes = TickedCodes(*List1);
    if (codes.isEmpty()) {
        MsgBox(QStringLiteral("请勾选表具属性!"), vb::vbInformation, kChartMessageTitle);
        return;
    }
    if (List2->ListCount() == 0) return;
    // Shown before the month checks, so the refusal below has to hide it again.
    Label2->show();
    // The bounds are the two-digit forms of the numbers checked here.
    const int start = MonthNumber(*Combo4), end = MonthNumber(*Combo5);
    const char* mistake = nullptr;
    // Both months lie in one year, so 11 to 1 is refused here rather than wrapped. 4 to 5 passes
    // this test but counts 2 months and fails the next; 4 to 6 counts 3 and goes on.
    if (!(start < end))
        mistake = "环比截至月份必须大于环比开始月份!";
    else if (end - start + 1 < 3)
        mistake = "环比月份数必须是连续三个月及以上的能耗数据!";
    if (mistake) {
        MsgBox(QString::fromUtf8(mistake), vb::vbInformation, kChartMessageTitle);
        Label2->hide();
        Combo4->setFocus();
        return;
    }
    // Stored after the checks, so a refused click leaves the last codes and the grid headings as
    // they were.
    mAttributeCodeList = codes;
    SetMonthColumns(start, end);
    shownResult.reset();
    if (!QueryMonthOnMonth(start, end)) return;
    ShownResult shown;
    shown.texts.title = QStringLiteral("能耗环比分析趋势数据");
    shown.texts.officeEntry = Combo2->Text();
    shown.texts.periodLine =
        " 环比年度: " + Combo3->Text() + "年   月份: " + Combo4->Text() + " 至 " + Combo5->Text() + " 月";
    shown.texts.textColumns = 2;
    shown.texts.wholeNumbers = true;
    shown.texts.fillLastRow = true;
    shown.defaultName = "能耗环比数据" + Combo3->Text() + "年" + Combo4->Text() + "至" + Combo5->Text() + "月";
    shown.successText = QStringLiteral("能耗环比数据导出成功！");
    shownResult = shown;
    // At this point mAxisTop is still the bare maximum from the query; zero means there is no line
    // worth drawing, while the listing stays available through shownResult.
    if (mAxisTop != 0)
        DrawTrendChart(screenChart());
    else
        MsgBox(QStringLiteral("无画图所需的数据!"), vb::vbInformation, kChartMessageTitle);
}

bool frm能耗环比分析图表::QueryMonthOnMonth(int start, int end)
{
    energy::MonthOnMonthQuery query;
    query.officeCode = chosenOfficeCode();
    query.kind = chosenKind();
    // Without a chosen level the first entry counts; Command3_Click has already turned away an
    // empty list.
    query.level = List2->ItemData(std::max(0, List2->ListIndex())).toInt();
    query.attributes = mAttributeCodeList;
    query.monthFrom = start;
    query.monthTo = end;
    query.year = Combo3->Text();
    energy::MonthOnMonthResult result;
    // The query is filled from the controls beforehand, so the worker's code touches just the
    // query, the result and the progress, no widgets.
    if (!RunAnalysis([&](Db& worker, reports::ReportProgress& progress) {
            progress.step(QStringLiteral("正在分析"));
            result = energy::MonthOnMonth(worker, query);
        }))
        return false;
    // An error while filling the grid also returns false, which stops the caller before it sets
    // shownResult.
    return RunHandler(
        [&] {
            mMaxMonthTotal = result.largest;
            mAxisTop = mMaxMonthTotal.toPlainString().toDouble();
            mAxisBottom = 0;
            MSFlexGrid1->hide();
            energy::FillMonthOnMonthGrid(*MSFlexGrid1, result, start, end, chartPalette, ProgramRandom());
            MSFlexGrid1->show();
        },
        ChartErrorBox());
}

void frm能耗环比分析图表::DrawTrendChart(QChart& chart)
{
    const double largest = mMaxMonthTotal.toPlainString().toDouble();
    // Headroom of one column's share: a maximum of 600 over 6 columns gives 700. It starts from
    // mMaxMonthTotal, not from mAxisTop, so drawing again for the preview does not add the
    // headroom twice.
    mAxisTop = largest + largest / MSFlexGrid1->cols();
    energy::BuildTrendChart(chart, *MSFlexGrid1, largest);
}

void frm能耗环比分析图表::Command4_Click()
{
    if (!previewCanOpen()) return;
    openPreview();
    copyResultToPreview();
    // The 2 matches the two leading columns that SetMonthColumns puts before the months.
    alignPreviewMonths(2);
    for (int c = 0; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setFixedAlignment(c, flex::AlignCenterCenter);
    // The preview chart is built from MSFlexGrid1 as well, not from the copied grid.
    DrawTrendChart(previewChart());
}
