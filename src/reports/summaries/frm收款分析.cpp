/*
 * Builds and runs the collection analysis window: a tree of buildings, a list of charge items and
 * a date range go in, a grid with a total row and a four-bar chart come out. The constructor
 * creates the controls, connects the handlers and loads the lists. Command3D2_Click starts a run,
 * and RunCollectionAnalysis gathers the selection, reads the rows through run_, fills Grid2 and
 * then takes the chart's figures from the grid's total row. runInterrupted_ tells the click
 * handler whether a started run reached its end. Printing and export work on whatever Grid2 holds
 * at that moment.
 */
#include "reports/summaries/frm收款分析.h"

#include "data/reference/ChargeItems.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "reports/summaries/CollectionAnalysis.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QStyle>

using namespace reports;

namespace {
const QString kAnalysisCaption = QStringLiteral("日常收费收款分析");
constexpr int kAnalysisMargin = 90;

// The colour value holds red in its lowest byte, then green, then blue, so vbRgb(255, 255, 128)
// becomes rgb(255,255,128) by taking the bytes from low to high.
QString shareColour(VbColor rgb)
{
    return QString("background-color: rgb(%1,%2,%3);").arg(rgb & 0xFF).arg((rgb >> 8) & 0xFF).arg((rgb >> 16) & 0xFF);
}
} // namespace

// Form_Load comes last because it fills the controls and reaches the database; by then the
// controls, run_ and the handlers exist.
frm收款分析::frm收款分析(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm收款分析");
    setWindowTitle(kAnalysisCaption);
    Label1 = named(new QLabel("管理项目", this), "Label1");
    Combo1 = named(new ComboBox(this), "Combo1");
    Combo1->setMinimumContentsLength(12);
    Option1[0] = named(new QRadioButton("业主", this), "Option1", 0);
    Option1[1] = named(new QRadioButton("租赁户", this), "Option1", 1);
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    // A tick on a building selects it for the analysis; ticks on rooms only follow the building's.
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_DirIcon),
                             style()->standardIcon(QStyle::SP_FileIcon)});
    Check1 = named(new QCheckBox("选择全部", this), "Check1");
    Frame1[0] = named(new QGroupBox("统计时间范围", this), "Frame1", 0);
    Frame1[1] = named(new QGroupBox("收费项目", this), "Frame1", 1);
    DTPicker1 = named(new QDateEdit(Frame1[0]), "DTPicker1");
    DTPicker2 = named(new QDateEdit(Frame1[0]), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    form::column(Frame1[0], {form::row({DTPicker1, DTPicker2})});
    Check3 = named(new QCheckBox("全选", Frame1[1]), "Check3");
    Combo2 = named(new ListBox(Frame1[1]), "Combo2");
    Combo2->setSelectionMode(QAbstractItemView::MultiSelection);
    Combo2->setMinimumWidth(twipsToPixels(2600));
    form::column(Frame1[1], {Check3, {Combo2, 1}});
    Check2 = named(new QCheckBox("只统计开具票据的收款", this), "Check2");
    Command3D2 = named(new QPushButton("统计", this), "Command3D2");
    Command3D4 = named(new QPushButton("打 印", this), "Command3D4");
    Command1 = named(new QPushButton("输出Excel", this), "Command1");

    Grid2 = named(new FlexGrid(this), "Grid2");
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    // RunCollectionAnalysis addresses these columns by number: 1 is the address, 2 to 5 are the
    // four amounts and 6 is their sum.
    Grid2->setFormatString("<序|<地址  [住户]           |>历年欠    |>收当年    |>预收当年       |>预收明年    |>小计         ");

    // The chart keeps its drawing positions, in twips from its top left.
    Picture1 = named(new QWidget(this), "Picture1");
    Picture1->setFixedSize(twipsToPixels(4800), twipsToPixels(2700));
    Picture1->setAutoFillBackground(true);
    const std::array<VbColor, 4> colours{vbRgb(0, 192, 192), vbRgb(255, 255, 128), vbRgb(255, 0, 0), vbRgb(0, 255, 0)};
    const std::array<int, 4> lefts{690, 1695, 2685, 3690};
    // Each line is a black frame owned by Picture1, at least 15 twips thick, which is one pixel at
    // 96 dpi; a thinner one could round to nothing.
    const auto line = [this](int left, int top, int width, int height) {
        auto* f = new QFrame(Picture1);
        f->setStyleSheet("background-color: black;");
        placeAt(f, left, top, std::max(width, 15), std::max(height, 15));
    };
    // The vertical axis runs from 405 to 2235 twips, where the horizontal axis starts. The loops
    // add the short marks across both axes.
    line(540, 405, 15, 1830);
    for (int y : {405, 585, 765, 960, 1140, 1320, 1500, 1680, 1875, 2055}) line(480, y, 120, 15);
    line(540, 2235, 4020, 15);
    for (int x : {1530, 2535, 3525, 4530}) line(x, 2175, 15, 150);
    // The bars start as flat strips on the horizontal axis. They are created after the axis lines,
    // so Qt stacks them on top. A run changes only their top and height, never their left edge or
    // width.
    for (int k = 0; k < 4; ++k) {
        Shape1[size_t(k)] = named(new QFrame(Picture1), "Shape1", k);
        Shape1[size_t(k)]->setStyleSheet(shareColour(colours[size_t(k)]));
        placeAt(Shape1[size_t(k)], lefts[size_t(k)], 2220, 735, 30);
    }
    // The index is the label's number: 1 to 3 mark the vertical axis, 4 to 7 are the percentages
    // and 8 to 11 the bar names. Index 0 is a filler, and Label2[0] gets no label, so loops over
    // Label2 must start at 1.
    const QStringList captions{"", "100", "50", "0", "0%", "0%", "0%", "0%", "收历年欠", "收当年", "预收当年", "预收明年"};
    // The chart's labels belong to its drawing, sized in twips: they keep the chart's own font size.
    for (int i = 1; i < 12; ++i) {
        Label2[size_t(i)] = named(new QLabel(captions[i], Picture1), "Label2", i);
        QFont font = Label2[size_t(i)]->font();
        font.setPointSizeF(9);
        Label2[size_t(i)]->setFont(font);
    }
    placeAt(Label2[1], 60, 330, 400, 220);
    placeAt(Label2[2], 60, 1230, 400, 220);
    placeAt(Label2[3], 60, 2130, 400, 220);
    for (int k = 0; k < 4; ++k) {
        // The labels are 935 wide, the bar's 735 plus 100 on both sides, so centred text sits over
        // the middle of its bar. Bar k pairs with percentage label k + 4 and name label k + 8.
        placeAt(Label2[size_t(k + 4)], lefts[size_t(k)] - 100, 2220 - 230, 935, 220);
        placeAt(Label2[size_t(k + 8)], lefts[size_t(k)] - 100, 2265, 935, 220);
        Label2[size_t(k + 4)]->setAlignment(Qt::AlignCenter);
        Label2[size_t(k + 8)]->setAlignment(Qt::AlignCenter);
    }

    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    QWidget* left = new QWidget(this);
    left->setFixedWidth(twipsToPixels(3300));
    form::column(left, {form::row({Label1, {Combo1, 1}}), form::row({Option1[0], Option1[1], form::stretch}), {TreeView1, 1}, Check1});
    QWidget* right = new QWidget(this);
    form::column(right, {{Grid2, 1},
                         form::row({Picture1,
                                    {form::column({Frame1[0],
                                                   {form::row({{Frame1[1], 1},
                                                               form::column({Command3D2, Command3D4, Command1, Check2, form::stretch})}),
                                                    1}}),
                                     1}})});
    form::column(this, {{form::row({left, {right, 1}}), 1}, ProgressBar1, StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(12645), twipsToPixels(9240)});

    // The run's end replaces the running text of panel 7.
    run_ = std::make_unique<ReportRun>(Command3D2, [](const QString&) {}, [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });

    Combo1->Click = [this] { Combo1_Click(); };
    // clicked fires for the user's clicks but not for setChecked, so clearing Check1 in
    // Combo1_Click does not run Check1_Click and untick the tree.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    form::onClicks({{Command3D2, [this] { Command3D2_Click(); }}, {Command3D4, [this] { Command3D4_Click(); }},
                    {Command1, [this] { Command1_Click(); }}});
    Form_Load();
}

frm收款分析::~frm收款分析() = default;

// Takes positions and sizes in twips, relative to the widget's parent. At 96 dpi a width of 4800
// twips is 320 pixels.
void frm收款分析::placeAt(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Centres the window on its first show only, so hiding and showing it again keeps the place the
// user gave it.
void frm收款分析::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (centred_) return;
    centred_ = true;
    CenterInMDI(*this);
}

// While a run is active, closing only cancels it and the window stays open; the user has to close
// again once the run has ended.
void frm收款分析::closeEvent(QCloseEvent* event)
{
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm收款分析::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        DeptCode = currentUser().gDeptCode;
        FillOfficeList(*Combo1, OfficeFilter::residentialOrMixed());
        Combo2->Clear();
        // Each entry begins with the item's code and a blank, the form from which the ticked codes
        // are taken again when a run starts.
        for (const auto& item : data::reference::ChargeItems(db()))
            Combo2->AddItem(item.code + " " + ChargeItemText(item.name, item.endDate, "yyyy-MM-dd"));
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        Option1[0]->setChecked(true);
        Check2->setChecked(true);
        Grid2->setRows(1);
        for (int c = 0; c < Grid2->cols(); ++c) Grid2->setFixedAlignment(c, flex::AlignCenterCenter);
    }, ErrorBox::procedure("Form_Load"));
}

// An index below 0 means that no office is chosen, and the tree is left as it is.
void frm收款分析::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        BuildingTreeStyle style;
        style.rooms = BuildingTreeRooms::All;
        style.endedRoomsKept = false;
        style.roomWord = true;
        FillBuildingTree(*TreeView1, db(), EntryCode(Combo1->Text()), style);
    }, ErrorBox::numberedLines());
    // The tree has been filled anew, so the select-all box must not go on showing the choice made
    // for the previous office.
    Check1->setChecked(false);
}

void frm收款分析::Check1_Click() { TickAll(*TreeView1, Check1->isChecked()); }

void frm收款分析::Check3_Click() { TickAll(*Combo2, Check3->isChecked()); }

// Ticks pass downwards only: ticking or clearing a room leaves its building unchanged.
void frm收款分析::TreeView1_NodeCheck(TreeNode* node)
{
    // A building passes its tick to its rooms; a building without rooms changes nothing else.
    if (node && node->key().startsWith(u'L') && node->children() > 0) PassTicksDown(node);
}

// The same button starts and stops: pressed during a run, it cancels that run and does nothing
// more. The flag is cleared before the run so that the outcome of an earlier one cannot suppress
// the completion text.
void frm收款分析::Command3D2_Click()
{
    if (run_->cancelIfRunning()) return;
    StatusBar1->setPanelText(kReportMessagePanel, "正在统计,稍等......");
    ProgressBar1->setValue(0);
    runInterrupted_ = false;
    RunCollectionAnalysis();
    if (!runInterrupted_) StatusBar1->setPanelText(kReportMessagePanel, "统计完成");
}

void frm收款分析::RunCollectionAnalysis()
{
    AnalysisSelection s;
    // Only codes with the building prefix L are collected, so rooms in the tree add nothing of
    // their own to the selection.
    for (const QString& id : TickedCodes(*TreeView1, "L")) s.buildingIds.push_back(id.toLongLong());
    if (s.buildingIds.empty()) {
        MsgBox("请选择统计的门牌", vb::vbOKOnly, AppTitle());
        return;
    }
    s.itemCodes = TickedEntryCodes(*Combo2);
    if (s.itemCodes.isEmpty()) {
        MsgBox("请选择收费项目", vb::vbOKOnly, AppTitle());
        return;
    }
    // Option1 is a pair of radio buttons, so anything but the owner button means lease mode.
    s.leaseMode = !Option1[0]->isChecked();
    s.receiptOnly = Check2->isChecked();
    s.from = DTPicker1->date();
    s.to = DTPicker2->date();
    // Assumes an interruption until the last chart step clears the flag. Leaving the handler
    // early, through a cancelled read or an exception, therefore keeps the completion text from
    // replacing the message already shown.
    runInterrupted_ = true;
    RunHandler([&] {
        QElapsedTimer clock;
        clock.start();
        StatusBar1->setPanelText(kReportMessagePanel, "服务器正在处理数据");
        // The query gets the worker's own Db instead of the form's connection. It uses s by
        // reference, so s must stay alive and unchanged until read returns. An empty result ends
        // the handler without touching the grid or the chart.
        const auto read = run_->read({}, [&](Db& worker) { return CollectionAnalysisRows(worker, s); });
        if (!read) return;
        const std::vector<AnalysisRow>& rows = *read;
        StatusBar1->setPanelText(kReportMessagePanel,
                                 "服务器处理数据完毕,耗时" + QString::number(clock.elapsed() / 1000.0) + "秒");
        const TextMeasure measure = windowTextMeasure(*this);
        const int count = int(rows.size());
        FillReportGrid(*Grid2, count, [&](int i) {
            const AnalysisRow& r = rows[size_t(i)];
            QStringList texts{r.address};
            Money shown;
            // The line's sum adds the amounts as formatted, so it agrees with the four figures
            // beside it: 10.00, 5.00, 0.00 and 2.50 give 17.50.
            for (const Money& m : r.buckets) {
                texts << m.format(2);
                shown += ShownAmount(texts.last());
            }
            texts << shown.format(2);
            // Counts finished rows in whole percent: the third of 8 rows gives 3 * 100 / 8 = 37,
            // and the last row gives 100.
            ProgressBar1->setValue(count ? (i + 1) * 100 / count : 100);
            return texts;
        }, measure, kAnalysisMargin);
        TotalsRow totals;
        totals.label = QStringLiteral("合计：总收入：");
        totals.sumColumns = {2, 3, 4, 5};
        // Added without a measure because the label and the grand total are written further down;
        // the widths grow after that, for this row alone.
        const int row = AppendTotalsRow(*Grid2, totals, TextMeasure(), 0);
        std::array<Money, 4> sums;
        Money grand;
        // The chart's figures are read back from the total row, so bars, label and grid agree.
        // Bucket k stands in column 2 + k.
        for (int k = 0; k < 4; ++k) {
            sums[size_t(k)] = ShownAmount(Grid2->textMatrix(row, 2 + k));
            grand += sums[size_t(k)];
        }
        Grid2->setTextMatrix(row, 1, totals.label + grand.format(2));
        Grid2->setTextMatrix(row, 6, grand.format(2));
        GrowColumnWidthsToCells(*Grid2, measure, kAnalysisMargin, 0, Grid2->cols() - 1, row, row);
        // AnalysisChart returns one bar per sum in the same order, with top and height in twips
        // like the rest of the drawing.
        const auto bars = AnalysisChart(sums);
        for (int k = 0; k < 4; ++k) {
            const ChartBar& bar = bars[size_t(k)];
            QFrame* shape = Shape1[size_t(k)];
            QLabel* label = Label2[size_t(k + 4)];
            shape->setGeometry(shape->x(), twipsToPixels(bar.top), shape->width(), twipsToPixels(bar.height));
            if (!bar.label.isEmpty()) label->setText(bar.label);
            // The label is placed from the bar's new top, so the bar's geometry must be set first;
            // a gap of 10 twips stays between them.
            label->move(label->x(), shape->y() - label->height() - twipsToPixels(10));
        }
        runInterrupted_ = false;
    }, ClearingBeforeBox(ErrorBox::descriptionOnly(), [this] {
        // A failed run leaves no figures of an earlier one and no running text beside its box.
        Grid2->setRows(Grid2->fixedRows());
        StatusBar1->setPanelText(kReportMessagePanel, kReportRunFailed);
    }));
}

void frm收款分析::Command3D4_Click()
{
    RunHandler([this] {
        const QString subtitle = "统计日期范围：" + DTPicker1->date().toString("yyyy-MM-dd") + "至" +
                                 DTPicker2->date().toString("yyyy-MM-dd");
        // The width of a fixed sample text in the window's font goes to PrintGrid as a size
        // reference, so it must be measured in the font whose family and size are passed along.
        const float sample = float(windowTextMeasure(*this)("测试123"));
        PrintWithPreview([&] {
            // Declared inside the callback, so the count starts from 0 each time the callback
            // prints.
            int rowsPerPage = 0;
            PrintGrid(*Grid2, windowTitle(), subtitle, font().family(), float(font().pointSizeF()), sample, rowsPerPage, true,
                      sample / 9, true);
        });
    });
}

void frm收款分析::Command1_Click() { ExportGrid(*Grid2, "收款分析", "收款分析", QString(), false); }
