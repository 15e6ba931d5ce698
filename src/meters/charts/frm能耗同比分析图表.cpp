/*
 * Compares the monthly consumption of chosen attributes in the current year with that of ticked
 * earlier years, as a grid and a bar chart. Command3_Click checks the choices, reads every year in
 * one run and then applies the years one by one, so a failed year becomes empty rows beside the
 * others. A year's position in AnalysisYears, 0 for the current one, also indexes the reads, the
 * failures and YearResults. MaxMonthlyConsumption gathers the largest figure on the way and
 * decides whether a chart is drawn at all.
 */
#include "meters/charts/frm能耗同比分析图表.h"

#include "meters/charts/EnergyChartData.h"
#include "meters/charts/EnergyCharts.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/ProgramRandom.h"
#include "platform/VbConvert.h"
#include "platform/db/Transaction.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QChart>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

frm能耗同比分析图表::frm能耗同比分析图表(QWidget* parent)
    : EnergyChartFrame({QStringLiteral("能耗同比分析图表"), QStringLiteral("能耗同比分析条件设置"),
                        QStringLiteral("能耗同比分析直方图")},
                       parent)
{
    setObjectName("frm能耗同比分析图表");
    Frame1 = NewAttributeFrame(Check1, List1);
    Frame3 = NewLevelFrame("Frame3", List3, "List3");
    Frame2 = named(new QGroupBox(QStringLiteral("同比年度"), Picture1), "Frame2");
    Combo3 = named(new ComboBox(Frame2), "Combo3");
    MakeTypable(*Combo3);
    Check2 = named(new QCheckBox(QStringLiteral("全选"), Frame2), "Check2");
    List2 = named(new ListBox(Frame2), "List2");
    List2->setCheckBoxStyle(true);
    // Five text lines high, enough for the four years that Combo3_Click puts in.
    List2->setMaximumHeight(List2->fontMetrics().height() * 5);
    form::column(Frame2, {form::row({new QLabel(QStringLiteral("当年年度"), Frame2), {Combo3, 1}}), Check2, List2});
    Combo4 = named(new ComboBox(Picture1), "Combo4");
    Combo5 = named(new ComboBox(Picture1), "Combo5");
    for (ComboBox* box : {Combo4, Combo5}) MakeTypable(*box);
    Command3 = named(new QPushButton(QStringLiteral("开始分析"), Picture1), "Command3");
    paneBody()->addWidget(Frame1, 1);
    paneBody()->addWidget(Frame3);
    paneBody()->addWidget(Frame2);
    paneBody()->addLayout(form::row({new QLabel(QStringLiteral("同比月份"), Picture1), {Combo4, 1},
                                     new QLabel(QStringLiteral("至"), Picture1), {Combo5, 1}}));
    paneBody()->addLayout(form::row({form::stretch, Command3}));

    Command2 = NewIdleExportButton(Command3);

    Combo1->Click = [this] { Combo1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };
    // QComboBox emits activated for a user's choice and not for a change made by code, which is
    // why FillPeriodLists calls Combo3_Click itself.
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    SetUpRun(Command3);
    form::onClicks({{Command3, [this] { if (!run().cancelIfRunning()) Command3_Click(); }}, {Command4, [this] { Command4_Click(); }}});
    printStrip = {450, 450, 45};
    // Comes last because it fills the controls created above.
    Form_Load();
}

void frm能耗同比分析图表::Form_Load()
{
    SetInitialResultHeader();
    SetPreviewResultHeader();
    FillPeriodLists();
    LoadMeterKinds();
    LoadOffices();
    BuildChartPalette();
}

void frm能耗同比分析图表::FillPeriodLists()
{
    FillYearAndMonths(*Combo3, *Combo4, *Combo5);
    Combo3_Click();
}

void frm能耗同比分析图表::Combo3_Click()
{
    static const char* const labels[] = {"前一年度", "前二年度", "前三年度", "前四年度"};
    const int year = int(vbVal(Combo3->Text()));
    // Rebuilds the list from the chosen year: 2024 offers 2023 down to 2020. Earlier ticks are
    // lost, and the year directly before is ticked again.
    List2->Clear();
    for (int i = 0; i < 4; ++i) List2->AddItem(QString::number(year - i - 1) + " " + QString::fromUtf8(labels[i]), {});
    List2->setSelected(0, true);
}

void frm能耗同比分析图表::Check1_Click() { TickAll(*Check1, *List1); }
void frm能耗同比分析图表::Check2_Click() { TickAll(*Check2, *List2); }
void frm能耗同比分析图表::Combo1_Click() { LoadMeterAttributes(); }
void frm能耗同比分析图表::Combo2_Click() { LoadMeterLevels(); }
// attributes_ has to stay in step with List1, since Command3_Click uses a list position as an
// index into it.
void frm能耗同比分析图表::LoadMeterAttributes() { attributes_ = FillAttributeList(*List1); }
void frm能耗同比分析图表::LoadMeterLevels() { FillLevelList(*List3); }

void frm能耗同比分析图表::SetInitialResultHeader()
{
    SetGridHeading(*MSFlexGrid1, 5, energy::YearOnYearInitialHeading());
}

void frm能耗同比分析图表::SetPreviewResultHeader()
{
    SetGridHeading(*MSFlexGrid2, 5, energy::YearOnYearInitialHeading());
}

void frm能耗同比分析图表::SetPeriodResultHeader(int monthFrom, int monthTo)
{
    // Three fixed columns and one per month: months 3 to 5 give 5 - 3 + 4 = 6. The lower bound
    // keeps the fixed columns if the range is reversed.
    SetGridHeading(*MSFlexGrid1, std::max(3, monthTo - monthFrom + 4), energy::YearOnYearPeriodHeading(monthFrom, monthTo));
}

void frm能耗同比分析图表::Command3_Click()
{
    if (Combo2->ListIndex() < 0) return;
    Picture7->hide();
    // The ticks are gathered twice: as whole attributes, whose names label the rows of a failed
    // year, and as codes for the query.
    std::vector<MeterAttribute> chosen;
    for (int i = 0; i < List1->ListCount(); ++i)
        if (List1->Selected(i) && size_t(i) < attributes_.size()) chosen.push_back(attributes_[size_t(i)]);
    const QStringList codes = TickedCodes(*List1);
    if (codes.isEmpty()) {
        MsgBox(QStringLiteral("请勾选表具属性!"), vb::vbInformation, kChartMessageTitle);
        return;
    }
    if (List3->ListCount() == 0) return;
    const QStringList earlier = TickedCodes(*List2);
    if (earlier.isEmpty()) {
        MsgBox(QStringLiteral("请勾选以前年度!"), vb::vbInformation, kChartMessageTitle);
        return;
    }
    Label2->show();
    // Numeric comparison; a range of a single month passes.
    if (vbVal(Combo4->Text()) > vbVal(Combo5->Text())) {
        MsgBox(QStringLiteral("同比截至月份必须大于或等于同比开始月份!"), vb::vbInformation, kChartMessageTitle);
        Label2->hide();
        Combo4->setFocus();
        return;
    }
    SelectedAttributeCodes = codes;
    const int monthFrom = MonthNumber(*Combo4), monthTo = MonthNumber(*Combo5);
    SetPeriodResultHeader(monthFrom, monthTo);
    // The current year goes first, which gives it position 0 and its rows the household mark.
    AnalysisYears = QStringList{Combo3->Text()} + earlier;
    // Stays empty until the grid has been filled, so a cancelled run leaves no result behind.
    shownResult.reset();

    // ApplyYearOnYear can only raise this value, so an earlier run's maximum must be cleared
    // first.
    MaxMonthlyConsumption = Decimal();
    YearResults.assign(size_t(AnalysisYears.size()), {});
    energy::YearOnYearQuery query;
    query.officeCode = chosenOfficeCode();
    query.kind = chosenKind();
    // With no level selected the index is -1 and the first entry is used; it exists because an
    // empty list has already ended the method.
    query.level = List3->ItemData(std::max(0, List3->ListIndex())).toInt();
    query.attributes = SelectedAttributeCodes;
    query.monthFrom = monthFrom;
    query.monthTo = monthTo;
    // Each year read on its own: a year that fails is told after the run and the others stand.
    std::vector<std::optional<energy::YearOnYearYear>> read(size_t(AnalysisYears.size()));
    std::vector<std::exception_ptr> failures(read.size());
    const QStringList years = AnalysisYears;
    const bool finished = RunAnalysis([&](Db& worker, reports::ReportProgress& progress) {
        for (int p = 0; p < years.size(); ++p) {
            progress.step(QStringLiteral("正在分析 ") + years[p]);
            try {
                // Lives inside the try block, so it is destroyed before the catch block runs and
                // before the next year begins.
                const ReadSavepoint yearReads(worker);
                energy::YearOnYearQuery year = query;
                year.year = years[p];
                read[size_t(p)] = energy::YearOnYear(worker, year);
            } catch (const std::exception&) {
                progress.check();   // a cancel that broke a statement ends the run
                // Kept instead of thrown, so that the loop goes on to the next year; it is
                // rethrown once the run is over.
                failures[size_t(p)] = std::current_exception();
            }
        }
    });
    if (!finished) return;
    for (int p = 0; p < AnalysisYears.size(); ++p) {
        // Each year has its own handler call, so an error is reported for that year and the loop
        // continues.
        const bool done = RunHandler(
            [&] {
                if (failures[size_t(p)]) std::rethrow_exception(failures[size_t(p)]);
                // The optional holds a value here: in a finished run, a year without a stored
                // failure has been read.
                ApplyYearOnYear(*read[size_t(p)], p, AnalysisYears[p]);
            },
            ChartErrorBox());
        // Gives the failed year labelled rows without months, so its place under each attribute in
        // the grid is kept.
        if (!done) YearResults[size_t(p)] = energy::FailedYearResult(chosen, p, AnalysisYears[p]);
    }
    FillYearOnYearGrid(monthFrom, monthTo);
    ShownResult shown;
    shown.texts.title = QStringLiteral("能耗年度同比分析数据");
    shown.texts.officeEntry = Combo2->Text();
    shown.texts.periodLine = " 同比月份: " + Combo4->Text() + " 至 " + Combo5->Text() + " 月";
    // Number, attribute and year stand before the month columns.
    shown.texts.textColumns = 3;
    shown.texts.wholeNumbers = true;
    shown.texts.fillLastRow = true;
    shown.defaultName = "能耗年度同比数据" + Combo4->Text() + "至" + Combo5->Text() + "月";
    shown.successText = QStringLiteral("能耗年度同比数据导出成功！");
    shownResult = shown;
    // A maximum of zero, as when every year failed, leaves nothing to draw. The grid and
    // shownResult are already set by then and remain.
    if (!MaxMonthlyConsumption.isZero())
        DrawYearOnYearChart(screenChart());
    else
        MsgBox(QStringLiteral("无画直方图的分析数据,请重新设置分析条件!"), vb::vbInformation, kChartMessageTitle);
}

void frm能耗同比分析图表::ApplyYearOnYear(const energy::YearOnYearYear& result, int yearPosition, const QString& year)
{
    // The sign of the difference's mantissa compares the decimals without going through double:
    // 120.5 against 98 leaves 22.5, so 120.5 becomes the maximum.
    if (result.largest.minus(MaxMonthlyConsumption).mantissa() > 0) MaxMonthlyConsumption = result.largest;
    YearResults[size_t(yearPosition)] = energy::YearOnYearResultOf(result, yearPosition, year);
}

void frm能耗同比分析图表::FillYearOnYearGrid(int monthFrom, int monthTo)
{
    energy::FillYearOnYearGrid(*MSFlexGrid1, YearResults, monthFrom, monthTo, chartPalette, ProgramRandom());
}

void frm能耗同比分析图表::DrawYearOnYearChart(QChart& chart)
{
    // The chart takes its figures from the screen's grid, which must be filled first, also when
    // the preview is drawn; the maximum alone is passed as a double.
    energy::BuildYearOnYearChart(chart, *MSFlexGrid1, MaxMonthlyConsumption.toPlainString().toDouble());
}

void frm能耗同比分析图表::Command4_Click()
{
    if (!previewCanOpen()) return;
    openPreview();
    copyResultToPreview();
    // 3 is the first month column, after number, attribute and year.
    alignPreviewMonths(3);
    DrawYearOnYearChart(previewChart());
}
