/*
 * Provides the window of an energy chart screen and its working steps: filling the choice lists,
 * running an analysis, copying its result into a floating preview, then printing or exporting. The
 * result stands in MSFlexGrid1 and the chart of Picture6, the preview's copies in MSFlexGrid2 and
 * Picture9. SetUpRun has to come before RunAnalysis, which uses run_ without a check. Printing
 * reads the preview controls, while the export takes its texts from the result grid and its
 * picture from the preview chart.
 */
#include "meters/charts/EnergyChartFrame.h"

#include "meters/MeterErrors.h"
#include "meters/MeterKindData.h"
#include "meters/charts/EnergyChartData.h"
#include "meters/charts/EnergyCharts.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/FileDialog.h"
#include "platform/Messages.h"
#include "platform/ProgramRandom.h"
#include "platform/VbConvert.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "platform/canvas/FontSubstitution.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QChartView* chartView(QWidget* parent, const char* name)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    auto* view = named(new QChartView(chart, parent), name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

} // namespace

EnergyChartFrame::EnergyChartFrame(const Captions& captions, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(captions.window);
    setFont(QFont(InstalledFontFamily(QStringLiteral("微软雅黑")), 9));

    Picture1 = named(new QWidget(this), "Picture1");
    Picture1->setFixedWidth(twipsToPixels(3960));
    Label1[0] = named(new QLabel(captions.pane, Picture1), "Label1", 0);
    Label1[0]->setAlignment(Qt::AlignCenter);
    QFont bold = Label1[0]->font();
    bold.setBold(true);
    Label1[0]->setFont(bold);
    Label1[2] = named(new QLabel(QStringLiteral("表具类型"), Picture1), "Label1", 2);
    Label1[3] = named(new QLabel(QStringLiteral("管理处"), Picture1), "Label1", 3);
    Combo1 = named(new ComboBox(Picture1), "Combo1");
    Combo2 = named(new ComboBox(Picture1), "Combo2");
    auto* lists = new QGridLayout;
    lists->addWidget(Label1[2], 0, 0);
    lists->addWidget(Combo1, 0, 1);
    lists->addWidget(Label1[3], 1, 0);
    lists->addWidget(Combo2, 1, 1);
    lists->setColumnStretch(1, 1);
    paneBody_ = form::column(Picture1, {Label1[0], lists});
    paneBody_->setContentsMargins(4, 4, 4, 4);

    Picture2 = named(new QWidget(this), "Picture2");
    Picture5 = named(new QWidget(Picture2), "Picture5");
    Label3 = named(new QLabel(captions.chart, Picture5), "Label3");
    QFont title = Label3->font();
    title.setPointSize(14);
    title.setBold(true);
    Label3->setFont(title);
    Label3->setAlignment(Qt::AlignCenter);
    form::column(Picture5, {Label3})->setContentsMargins(0, 0, 0, 0);
    Label2 = named(new QLabel(QStringLiteral("正在分析,请稍等......"), Picture2), "Label2");
    Label2->hide();
    Picture6 = chartView(Picture2, "Picture6");
    form::column(Picture2, {form::row({Label2, form::stretch, Picture5, form::stretch}), {Picture6, 1}})
        ->setContentsMargins(0, 0, 0, 0);

    Picture3 = named(new QWidget(this), "Picture3");
    MSFlexGrid1 = named(new FlexGrid(Picture3), "MSFlexGrid1");
    form::column(Picture3, {MSFlexGrid1})->setContentsMargins(1, 1, 1, 1);

    Picture4 = named(new QWidget(this), "Picture4");
    Command4 = named(new QPushButton(QStringLiteral("打印预览/导出Excel"), Picture4), "Command4");
    Command1 = named(new QPushButton(QStringLiteral("退出"), Picture4), "Command1");
    Picture4->setLayout(form::row({Command4, form::stretch, Command1}));
    Picture4->layout()->setContentsMargins(0, 0, 0, 0);

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {{form::row({Picture1, {form::column({{Picture2, 2}, {Picture3, 1}, Picture4}), 1}}), 1},
                        StatusBar1});

    // The preview panel floats over the rest.
    Picture7 = named(new DragPanel(QStringLiteral("打印预览/导出"), this), "Picture7");
    Picture7->setFixedWidth(twipsToPixels(12600));
    Label5 = named(new QLabel(captions.chart, Picture7), "Label5");
    Label5->setFont(title);
    Label5->setAlignment(Qt::AlignCenter);
    Command6 = named(new QPushButton(QStringLiteral("导出Excel"), Picture7), "Command6");
    Command5 = named(new QPushButton(QStringLiteral("打印"), Picture7), "Command5");
    Picture9 = chartView(Picture7, "Picture9");
    // The fixed size gives the printed and exported chart the same dimensions whatever the
    // window's size: at 15 twips per pixel, 820 by 322 pixels.
    Picture9->setFixedSize(twipsToPixels(12300), twipsToPixels(4830));
    MSFlexGrid2 = named(new FlexGrid(Picture7), "MSFlexGrid2");
    // The panel brings a layout of its own, which the cast takes to be a vertical box; the
    // preview's parts are added to it.
    auto* panel = static_cast<QVBoxLayout*>(Picture7->layout());
    panel->addLayout(form::row({form::stretch, Label5, form::stretch, Command6, Command5}));
    panel->addWidget(Picture9);
    panel->addWidget(MSFlexGrid2, 1);
    Picture7->closePicture()->setObjectName(controlArrayName("Image1", 0));
    Picture7->closePicture()->Click = [this] { Image1_Click(0); };
    // The filter draws the pressed look in eventFilter; the click itself arrives through Click
    // above.
    Picture7->closePicture()->installEventFilter(this);

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    ShowOperator(*StatusBar1);
    form::setStartingSize(*this, {1000, 680});
}

void EnergyChartFrame::SetGridHeading(FlexGrid& grid, int cols, const QString& format)
{
    // One row is the heading alone, so an earlier result is dropped; previewCanOpen counts the
    // rows of the result grid and refuses until new ones arrive.
    grid.setRows(1);
    grid.setCols(cols);
    grid.setFormatString(format);
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
}

void EnergyChartFrame::FillYearAndMonths(ComboBox& year, ComboBox& firstMonth, ComboBox& lastMonth)
{
    const QDate today = Today();
    year.Clear();
    for (int y = 1996; y <= 2079; ++y) year.AddItem(QString::number(y));
    // A clock year outside 1996 to 2079 is not found, and the index -1 then leaves no year chosen.
    year.setCurrentIndex(year.findText(QString::number(today.year())));
    for (ComboBox* box : {&firstMonth, &lastMonth}) {
        box->Clear();
        for (int m = 1; m <= 12; ++m) box->AddItem(energy::TwoDigitMonth(m));
        box->setCurrentIndex(today.month() - 1);
    }
}

ErrorBox EnergyChartFrame::ChartErrorBox() { return ReadingErrorBox(QStringLiteral("错误号: ")); }

// The leading :: reaches the free function; without it the name would find this method, which
// takes no argument.
void EnergyChartFrame::BuildChartPalette() { chartPalette = ::BuildChartPalette(ProgramRandom()); }

EnergyChartFrame::~EnergyChartFrame() = default;

void EnergyChartFrame::LoadMeterKinds()
{
    // kinds_ and Combo1 are emptied and filled together, because chosenKind uses the list's
    // position as the index into kinds_.
    Combo1->Clear();
    kinds_.clear();
    RunHandler(
        [this] {
            for (const MeterKind& kind : ListMeterKinds(db(), KindOrder::ByName)) {
                kinds_.push_back(kind);
                Combo1->AddItem(kind.name, kind.id);
            }
        },
        ChartErrorBox());
    if (Combo1->ListCount() > 0) Combo1->setListIndex(0);
}

void EnergyChartFrame::LoadOffices()
{
    Combo2->Clear();
    RunHandler(
        [this] {
            for (const data::reference::Office& office : BuildOffices(OfficeFilter::residential()))
                Combo2->AddItem(office.entry(), office.code);
        },
        ChartErrorBox());
    // No office is preselected: chosenOfficeCode stays empty and FillLevelList does nothing until
    // one is picked.
    Combo2->setListIndex(-1);
}

QString EnergyChartFrame::chosenKind() const
{
    const int i = Combo1->ListIndex();
    return i >= 0 && size_t(i) < kinds_.size() ? kinds_[size_t(i)].name : QString();
}

QString EnergyChartFrame::chosenOfficeCode() const
{
    const int i = Combo2->ListIndex();
    return i >= 0 ? Combo2->ItemData(i).toString() : QString();
}

void EnergyChartFrame::SetUpRun(QPushButton* button)
{
    run_ = std::make_unique<reports::ReportRun>(
        button, [this](const QString& text) { StatusBar1->setPanelText(reports::kReportMessagePanel, text); });
}

bool EnergyChartFrame::RunAnalysis(const std::function<void(Db&, reports::ReportProgress&)>& work)
{
    Label2->show();
    // Takes a half-drawn chart off the screen. It is handed to the error box and also called below
    // whenever finished is still false, which covers both work that failed with an error and a run
    // that returned false; after an error it can therefore run twice.
    const auto unfinished = [this] {
        Label2->hide();
        energy::ClearChart(screenChart());
    };
    bool finished = false;
    RunHandler([&] { finished = run_->run(work); }, reports::ClearingBeforeBox(ChartErrorBox(), unfinished));
    if (!finished) unfinished();
    Label2->hide();
    return finished;
}

void EnergyChartFrame::closeEvent(QCloseEvent* event)
{
    // run_ is null until SetUpRun, and the window then closes as usual; a refused close never
    // reaches the base class.
    if (!run_ || !run_->refusesClose(*event)) QWidget::closeEvent(event);
}

std::vector<MeterAttribute> EnergyChartFrame::FillAttributeList(ListBox& list)
{
    std::vector<MeterAttribute> listed;
    RunHandler(
        [&] {
            std::vector<MeterAttribute> attributes = AttributesOfKind(db(), chosenKind());
            // Sorting by length puts numeric codes in counting order when they arrive in text
            // order: 1, 10, 2 becomes 1, 2, 10. The sort has to be stable, since codes of equal
            // length keep the order they were read in.
            std::stable_sort(attributes.begin(), attributes.end(), [](const MeterAttribute& a, const MeterAttribute& b) {
                return a.number.size() < b.number.size();
            });
            list.Clear();
            for (const MeterAttribute& a : attributes) {
                list.AddItem(a.number + " " + a.name + (a.household ? QStringLiteral("【业户用】") : QString()),
                             a.household ? 1 : 0);
                listed.push_back(a);
            }
        },
        ChartErrorBox());
    return listed;
}

void EnergyChartFrame::FillLevelList(ListBox& list)
{
    // Without an office the list stays as it is. Below, it is cleared after the read, so a failing
    // query also leaves the earlier levels in place.
    if (Combo2->ListIndex() < 0) return;
    RunHandler(
        [&] {
            const std::vector<int> levels = energy::MeterLevelsOf(db(), chosenOfficeCode(), chosenKind());
            list.Clear();
            for (int level : levels)
                list.AddItem(QString::number(level) + " 第" + QString::number(level) + "层级表具", level);
            if (list.ListCount() > 0) list.setListIndex(0);
        },
        ChartErrorBox());
}

void EnergyChartFrame::TickAll(QCheckBox& box, ListBox& list)
{
    // With nothing to tick, the box itself goes back to unticked. Otherwise its state is copied to
    // each entry, so unticking it clears the list too.
    if (list.ListCount() == 0) return box.setChecked(false);
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, box.isChecked());
}

QStringList EnergyChartFrame::TickedCodes(const ListBox& list)
{
    QStringList codes;
    // Entries read "number name", as FillAttributeList writes them, and the part before the first
    // blank is the code: "12 Lift" gives "12". A number containing a blank would be cut short.
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) codes << list.List(i).section(QLatin1Char(' '), 0, 0);
    return codes;
}

int EnergyChartFrame::MonthNumber(const ComboBox& box)
{
    // The text may have been typed, so it can hold any number. Under the default rounding mode
    // halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The clamp to the 16-bit range
    // keeps the conversion to int defined for huge values; 40000 becomes 32767. Numbers outside
    // 1..12 are passed on as they are.
    const double value = std::nearbyint(vbVal(box.Text()));
    return int(std::clamp(value, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
}

void EnergyChartFrame::Command1_Click() { UnloadWindow(*this); }

void EnergyChartFrame::Image1_Click(int) { Picture7->hide(); }

QChart& EnergyChartFrame::screenChart() const { return *Picture6->chart(); }
QChart& EnergyChartFrame::previewChart() const { return *Picture9->chart(); }

bool EnergyChartFrame::previewCanOpen() const { return MSFlexGrid1->rows() > 1 && !Picture7->isVisible(); }

void EnergyChartFrame::openPreview()
{
    // Four fifths of the space above the status bar, divided first in whole numbers: 653 pixels
    // give 130 * 4 = 520. The panel is not made lower than its contents need. The height must be
    // set before the move, which centres by it, and the lower limit of 0 keeps the top left corner
    // in view when the panel is larger than the window.
    const int height = (this->height() - StatusBar1->height()) / 5 * 4;
    Picture7->setFixedHeight(std::max(height, Picture7->minimumSizeHint().height()));
    Picture7->move(std::max(0, (width() - Picture7->width()) / 2), std::max(0, (this->height() - Picture7->height()) / 2));
    Picture7->show();
    Picture7->raise();
}

void EnergyChartFrame::copyResultToPreview()
{
    // The size comes first, since the cells must exist before they are written. Texts, background
    // colours and column widths are copied, but not alignments, which alignPreviewMonths sets on
    // the copy.
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->setRows(MSFlexGrid1->rows());
    MSFlexGrid2->setCols(MSFlexGrid1->cols());
    // The run's headings are wider than the initial ones: the copy takes the result's widths so
    // that no heading is cut.
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid2->setColWidth(c, MSFlexGrid1->colWidth(c));
    for (int r = 0; r < MSFlexGrid1->rows(); ++r)
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) {
            MSFlexGrid2->setTextMatrix(r, c, MSFlexGrid1->textMatrix(r, c));
            MSFlexGrid2->setCellBackColor(r, c, MSFlexGrid1->cellBackColor(r, c));
        }
    MSFlexGrid2->setRedraw(true);
}

void EnergyChartFrame::alignPreviewMonths(int firstColumn)
{
    // Works on the rows and columns the preview has now, so it belongs after copyResultToPreview.
    // Row 0 is skipped and the headings keep their alignment.
    for (int r = 1; r < MSFlexGrid2->rows(); ++r)
        for (int c = firstColumn; c < MSFlexGrid2->cols(); ++c) MSFlexGrid2->setCellAlignment(r, c, flex::AlignRightCenter);
}

QGroupBox* EnergyChartFrame::NewAttributeFrame(QCheckBox*& check, ListBox*& list)
{
    // The frame is a child of the left pane but is not put into its layout here; that is left to
    // the caller, who also receives the two controls through the references.
    auto* frame = named(new QGroupBox(QStringLiteral("表具属性选择"), Picture1), "Frame1");
    check = named(new QCheckBox(QStringLiteral("全选"), frame), "Check1");
    list = named(new ListBox(frame), "List1");
    list->setCheckBoxStyle(true);
    form::column(frame, {check, {list, 1}});
    return frame;
}

QGroupBox* EnergyChartFrame::NewLevelFrame(const char* frameName, ListBox*& list, const char* listName)
{
    auto* frame = named(new QGroupBox(QStringLiteral("表具层级选择"), Picture1), frameName);
    list = named(new ListBox(frame), listName);
    list->setMaximumHeight(list->fontMetrics().height() * 5);
    form::column(frame, {list});
    return frame;
}

void EnergyChartFrame::MakeTypable(QComboBox& box)
{
    box.setEditable(true);
    // Without this, Qt would add a typed text to the list when Enter is pressed.
    box.setInsertPolicy(QComboBox::NoInsert);
}

QPushButton* EnergyChartFrame::NewIdleExportButton(QPushButton* analysis)
{
    auto* button = named(new QPushButton(QStringLiteral("导出Excel"), Picture4), "Command2");
    button->hide();
    // Position 1 is right after Command4 and before the stretch in the row the constructor built.
    // The cast relies on that row being a box layout.
    static_cast<QBoxLayout*>(Picture4->layout())->insertWidget(1, button);
    // Command6_Click disables these two during an export; the assignment replaces any earlier set.
    lockedDuringExport = {button, analysis};
    return button;
}

void EnergyChartFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RemoveControlBox(*this);
    MaximiseWhenActive(*this);
}

bool EnergyChartFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture7->closePicture()) {
        if (event->type() == QEvent::MouseButtonPress) Picture7->closePicture()->setFrameStyle(QFrame::Box | QFrame::Plain);
        if (event->type() == QEvent::MouseButtonRelease) Picture7->closePicture()->setFrameStyle(QFrame::NoFrame);
    }
    // The mouse events are passed on, not swallowed, so the picture still gets its click after the
    // frame has changed.
    return QWidget::eventFilter(watched, event);
}

ChartPage EnergyChartFrame::previewPage() const { return ChartPageOf(Label5->text(), printStrip, *Picture9, *MSFlexGrid2); }

void EnergyChartFrame::Command5_Click()
{
    Canvas& printer = Printer();
    const PrinterChoice choice = ChoosePrinter(printer, {PrinterDialog::Setup});
    // Lets waiting events, such as repainting where the dialog stood, run before printing keeps
    // the window busy.
    QCoreApplication::processEvents();
    if (!choice.accepted) return;
    printer.setPaperSize(choice.page);
    // The printer may not take the chosen paper, so the size is read back; on a mismatch nothing
    // is printed, because the page is laid out by the printer's own dimensions.
    if (!printer.paper().isEquivalentTo(choice.page)) {
        MsgBox(QStringLiteral("打印机纸张设置出错!"), vb::vbInformation, kChartMessageTitle);
        return;
    }
    RunHandler([&] { PrintChartPage(printer, previewPage()); }, ChartErrorBox());
}

void EnergyChartFrame::Command6_Click()
{
    if (MSFlexGrid1->rows() <= 1 || !shownResult) return;
    // The cancelled and the exporting branch both run on to the lines at the end that enable the
    // buttons again. A return added in between would leave them disabled.
    for (QWidget* button : lockedDuringExport) button->setEnabled(false);
    Command4->setEnabled(false);
    const QString path =
        ChooseSaveFile(this, {QString(), shownResult->defaultName, QStringLiteral("电子表(*.xlsx)|*.xlsx")});
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("您取消了导出操作！"), vb::vbInformation, kChartMessageTitle);
    } else {
        // A copy, so that the grid texts and the picture added here do not end up in shownResult,
        // which stays ready for another export.
        ChartWorkbook book = shownResult->texts;
        ReadChartGrid(*MSFlexGrid1, book);
        book.chart = Picture9->grab().toImage();
        Label2->setText(QStringLiteral("正在导出数据，请稍等......"));
        Label2->show();
        // Gives the label a chance to be painted before the export blocks the window. Its analysis
        // text is put back afterwards, because RunAnalysis shows the label without setting the
        // text.
        QCoreApplication::processEvents();
        const ErrorBox failure{[](long n, const QString& d) { return "错误号: " + QString::number(n) + "错误描述: " + d; },
                               vb::vbInformation, kChartMessageTitle};
        const bool done = RunHandler([&] { ExportChartWorkbook(path, book); }, failure);
        Label2->hide();
        Label2->setText(QStringLiteral("正在分析,请稍等......"));
        // A failed export has already shown the failure box, so the success text is left out.
        if (done) MsgBox(shownResult->successText, vb::vbInformation, kChartMessageTitle);
    }
    for (QWidget* button : lockedDuringExport) button->setEnabled(true);
    Command4->setEnabled(true);
}
