/*
 * Lets the user choose estate, item, month and house natures, runs the report, shows it in the
 * grid and exports it to a workbook. The grid is the state shared by both halves: a run fills it,
 * and the export reads its texts back instead of keeping the run's result. Command13_Click must
 * list the grade rows in grid order, because Command8_Click pairs ticks with grid rows by
 * position. A new run hides the export frame, so that its list cannot be applied to other rows.
 */
#include "reports/graded/frm分等综合月报表.h"

#include "data/reference/ChargeItems.h"
#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Program.h"
#include "platform/WaitCursor.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "reports/graded/GradedWorkbook.h"
#include "shell/WindowHelpers.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QPointer>

using namespace reports;
using namespace reports::graded;

namespace {
const QString kGradedTitle = QStringLiteral("分等综合月报表");
// The bar counts lines 1 to 5000, then starts again at 0.
constexpr int kGradedProgressCycle = 5000;
} // namespace

// Creates the controls, lays them out, connects the handlers and calls Form_Load last, when every
// list and the grid it fills exist.
frm分等综合月报表::frm分等综合月报表(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm分等综合月报表");
    setWindowTitle(kGradedTitle);
    const char* captions[] = {"请选择管理处（小区）", "管理项目", "统计年月", "输出Excel路径及文件名", "用户名（标题）",
                              "收费项目", "请设置合并输出对应分等项目  名称为"};
    // All seven labels start as children of the form; six of them move to Frame3 or Picture4
    // below, so that they show and hide with their container. Only the title, index 0, stays.
    for (int i = 0; i < 7; ++i) Label1[size_t(i)] = named(new QLabel(QString::fromUtf8(captions[i]), this), "Label1", i);
    Label1[0]->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1[0]->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    Label1[0]->setFont(titleFont);

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");

    Frame6 = named(new QGroupBox("选择", this), "Frame6");
    Check7 = named(new QCheckBox("全部", Frame6), "Check7");
    List2 = named(new ListBox(Frame6), "List2");
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    form::column(Frame6, {Check7, {List2, 1}});
    Frame6->setMinimumSize(twipsToPixels(2600), twipsToPixels(3000));
    Frame6->setAutoFillBackground(true);
    Frame6->hide();

    Frame3 = named(new QGroupBox("输出至Excel", this), "Frame3");
    Frame3->setAutoFillBackground(true);
    Text3[0] = named(new QLineEdit(Frame3), "Text3", 0);
    Text2 = named(new QLineEdit(Frame3), "Text2");
    Command3 = named(new QPushButton("浏览", Frame3), "Command3");
    Text4 = named(new QLineEdit("其他收费", Frame3), "Text4");
    List1 = named(new ListBox(Frame3), "List1");
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    Check1 = named(new QCheckBox("启动Excel", Frame3), "Check1");
    Command8 = named(new QPushButton("确定", Frame3), "Command8");
    Command7 = named(new QPushButton("取消", Frame3), "Command7");
    for (int i : {3, 4, 6}) Label1[size_t(i)]->setParent(Frame3);
    form::column(Frame3, {Label1[4], Text3[0], Label1[3], form::row({{Text2, 1}, Command3}), form::row({Label1[6], Text4}),
                          {List1, 1}, form::row({Check1, form::stretch, Command8, Command7})});
    Frame3->setMinimumSize(twipsToPixels(5200), twipsToPixels(4400));
    Frame3->hide();

    Picture4 = named(new QWidget(this), "Picture4");
    Command2 = named(new QPushButton("选择房屋性质", Picture4), "Command2");
    Combo1 = named(new ComboBox(Picture4), "Combo1");
    Combo2 = named(new ComboBox(Picture4), "Combo2");
    Combo1->setMinimumContentsLength(12);
    Combo2->setMinimumContentsLength(14);
    Text1 = named(new QLineEdit(Picture4), "Text1");
    Text1->setMaxLength(6);
    Text1->setMinimumWidth(twipsToPixels(900));
    Command1 = named(new QPushButton("统计确定", Picture4), "Command1");
    Command13 = named(new QPushButton("输出Excel", Picture4), "Command13");
    Command4 = named(new QPushButton("退出", Picture4), "Command4");
    ProgressBar1 = named(new QProgressBar(Picture4), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    // The range from 0 to 5000 has 5001 positions, which is why showLines divides by the cycle
    // plus one.
    ProgressBar1->setRange(0, kGradedProgressCycle);
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximumHeight(twipsToPixels(145));
    for (int i : {1, 2, 5}) Label1[size_t(i)]->setParent(Picture4);
    form::column(Picture4, {ProgressBar1, form::row({Command2, Label1[1], {Combo1, 2}, Label1[5], {Combo2, 2}, Label1[2], Text1,
                                                    form::stretch, Command1, Command13, Command4})});

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    // Both frames lie over the grid in the same place of the layout, so showing one does not push
    // the grid aside; the click handlers raise the frame they show.
    QGridLayout* over = form::overlay({MSFlexGrid1, Frame6, Frame3});
    over->setAlignment(Frame6, Qt::AlignLeft | Qt::AlignBottom);
    over->setAlignment(Frame3, Qt::AlignCenter);
    form::column(this, {Label1[0], {over, 1}, Picture4, StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    // An empty text from the run is ignored, so the panel keeps its last message.
    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) {
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    });

    connect(Check7, &QCheckBox::clicked, this, [this] { Check7_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    // The button has two uses: during a run a click cancels it, otherwise it starts one.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (!run_->cancelIfRunning()) Command1_Click();
    });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Form_Load();
}

frm分等综合月报表::~frm分等综合月报表() = default;

// Closing during a run only cancels the run and keeps the window, because the run still works with
// the form and its controls. The user closes again once it has ended.
void frm分等综合月报表::closeEvent(QCloseEvent* event)
{
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm分等综合月报表::BT()
{
    LayoutGradedGrid(*MSFlexGrid1, windowTextMeasure(*this));
    mGridFormat = MSFlexGrid1->formatString();
}

void frm分等综合月报表::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        Combo1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
        Combo2->Clear();
        for (const auto& item : data::reference::ChargeItems(db(), {false, {QStringLiteral("日常收费")}, false,
                                                                    data::reference::ListOrder::ByCode}))
            Combo2->AddItem(item.code + " " + ChargeItemText(item.name, item.endDate, QString()));
        List2->Clear();
        auto natures = data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode);
        // The natures arrive by code and the sort is stable, so natures of equal name stay in code
        // order.
        std::stable_sort(natures.begin(), natures.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const auto& n : natures) List2->AddItem(n.code + " " + n.name, n.id);
        BT();
        // The layout leaves four rows; cutting to three leaves just the header, and an export list
        // made now is empty.
        MSFlexGrid1->setRows(3);
        Text1->setText(Today().toString("yyyyMM"));
        Text3[0]->setText(kGradedTitle);
        Label1[0]->setText(kGradedTitle);
    }, ErrorBox::procedure("Form_Load"));
}

void frm分等综合月报表::Check7_Click() { TickAll(*List2, Check7->isChecked()); }

void frm分等综合月报表::Command2_Click()
{
    // The button's own caption is the record of whether the frame is open, so the texts compared
    // and set here must stay the same as the one given in the constructor.
    if (Command2->text() == QStringLiteral("选择房屋性质")) {
        Command2->setText(QStringLiteral("隐藏房屋性质"));
        Frame6->show();
        Frame6->raise();
    } else {
        Frame6->setAutoFillBackground(true);
    Frame6->hide();
        Command2->setText(QStringLiteral("选择房屋性质"));
    }
}

// Reads the controls into a plain value, so the run does not touch them. A combo without a choice
// leaves its code empty, which the selection check reports as a refusal.
GradedSelection frm分等综合月报表::selection() const
{
    GradedSelection s;
    if (Combo1->ListIndex() >= 0) s.estateCode = EntryCode(Combo1->Text());
    if (Combo2->ListIndex() >= 0) {
        s.itemText = Combo2->Text();
        s.itemCode = EntryCode(s.itemText);
    }
    for (int i = 0; i < List2->ListCount(); ++i)
        if (List2->Selected(i)) s.natureCodes << EntryCode(List2->List(i));
    s.month = Text1->text().trimmed();
    return s;
}

void frm分等综合月报表::showLines(qint64 lines)
{
    // 5000 lines fill the bar, 5001 put it back to 0 and 5500 show as 499.
    ProgressBar1->setValue(int(lines % (kGradedProgressCycle + 1)));
}

void frm分等综合月报表::Command1_Click()
{
    QCoreApplication::processEvents();
    // A list of the previous grid would no longer match the new rows.
    Frame3->hide();
    BT();
    // The old figures go before the checks, so a refused or cancelled run leaves a grid with only
    // its header.
    MSFlexGrid1->setRows(3);
    const GradedSelection s = selection();
    const auto refusal = CheckGradedSelection(s);
    // Missing house natures do not stop the run here: the grade rows are still listed, and the
    // refusal is shown after them.
    if (refusal && refusal->check != GradedCheck::Natures) {
        comprehensive::ShowRefusal(refusal->refusal);
        return;
    }
    RunHandler([&] {
        GradedResult result;
        StatusBar1->setPanelText(kReportMessagePanel, QStringLiteral("正在从数据库获得数据,稍等..."));
        ProgressBar1->setValue(0);
        // result is filled inside the run and read only after run() has returned.
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
            if (BeforeRun) BeforeRun(worker);
            progress.step(QStringLiteral("正在统计,稍等..."));
            QPointer<frm分等综合月报表> self(this);
            result = RunGradedReport(worker, s, progress.cancelToken(), [&](qint64 lines) {
                progress.check();
                // The bar may be changed only in its own thread, so the count is posted there as a
                // queued call. By the time it is delivered the form may be gone, which the
                // QPointer check catches.
                QMetaObject::invokeMethod(
                    ProgressBar1, [self, lines] { if (self) self->showLines(lines); }, Qt::QueuedConnection);
            });
        });
        if (!done) return;   // the run's word for the cancel stays
        // This test comes before the one on accumulated, because an item without grade rows also
        // returns with accumulated false and needs its own message.
        if (result.rows.empty()) {
            MsgBox(s.itemText + QStringLiteral("不是分等收费项目或没有设置分等收费标准"));
            StatusBar1->setPanelText(kReportMessagePanel, QString());
            return;
        }
        // The grid is hidden while it is filled and measured, which spares repainting it for each
        // cell.
        MSFlexGrid1->setVisible(false);
        // One row more than the grade rows is asked for; the last index makes rowTexts return the
        // total row under the item's text.
        FillReportGrid(*MSFlexGrid1, int(result.rows.size()) + 1,
                       [&](int i) { return result.rowTexts(i, s.itemText); }, TextMeasure{}, 0, true);
        // The total row carries no number.
        MSFlexGrid1->setTextMatrix(MSFlexGrid1->rows() - 1, 0, QString());
        GrowEqualFigureColumns(*MSFlexGrid1, windowTextMeasure(*this), comprehensive::kFigureMargin,
                               comprehensive::kFirstFigureColumn, kGradedFirstRow, MSFlexGrid1->rows() - 1);
        MSFlexGrid1->setVisible(true);
        // With grade rows present, accumulated is false only when no house nature was chosen. In
        // that case the check above gave a refusal, so it can be dereferenced here.
        if (!result.accumulated) {
            StatusBar1->setPanelText(kReportMessagePanel, QString());
            comprehensive::ShowRefusal(refusal->refusal);
            return;
        }
        StatusBar1->setPanelText(kReportMessagePanel, QStringLiteral("统计完成"));
    }, ErrorBox::descriptionOnly());
    // Repeated outside the handler, so the grid comes back even when an error left it hidden
    // halfway through.
    MSFlexGrid1->setVisible(true);
}

void frm分等综合月报表::Command13_Click()
{
    mExcelRows.assign(1, 0);
    List1->Clear();
    // The last grid row is the total and cannot be joined, so the list ends one row before it.
    // With a header of three rows alone the loop does not run.
    for (int r = kGradedFirstRow; r <= MSFlexGrid1->rows() - 2; ++r) {
        List1->AddItem(MSFlexGrid1->textMatrix(r, 0) + "\t" + MSFlexGrid1->textMatrix(r, 1), r);
        mExcelRows.resize(size_t(List1->ListCount()), 0);
    }
    Frame3->show();
    Frame3->raise();
}

void frm分等综合月报表::Command3_Click()
{
    RunHandler([this] {
        const QString path = ChooseOpenFile(this, {programFolder(), QString(), QStringLiteral("Excel文件|*.xlsx")});
        // A cancelled dialog returns an empty path, and the name typed before is kept.
        if (!path.isEmpty()) Text2->setText(path);
    }, ErrorBox::numbered(AppExeName()));
}

void frm分等综合月报表::Command7_Click() { Frame3->hide(); }

void frm分等综合月报表::Command8_Click()
{
    if (Text2->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入输出文件名"), vb::vbOKOnly, AppTitle());
        return;
    }
    RunHandler([this] {
        WaitCursor wait;
        GradedWorkbookRequest r;
        r.path = Text2->text();
        r.heading = {Text3[0]->text(), Text1->text().trimmed(), Combo2->Text()};
        r.joinedName = Text4->text();
        // The total row is included as the last one, as GradedSheetRows expects; the hidden key
        // column is left out.
        for (int row = kGradedFirstRow; row < MSFlexGrid1->rows(); ++row) {
            QStringList cells;
            for (int c = 0; c < kGradedKeyColumn; ++c) cells << MSFlexGrid1->textMatrix(row, c);
            r.gridRows.push_back(cells);
        }
        // A grid of 8 rows has 3 header rows and the total, which leaves 4 grade rows. A grid with
        // only its header would give −1 and is held at 0.
        const int grades = std::max(0, MSFlexGrid1->rows() - kGradedFirstRow - 1);
        for (int i = 0; i < grades; ++i) r.joined.push_back(i < List1->ListCount() && List1->Selected(i));
        const QString written = WriteGradedWorkbook(r);
        // The rows the unjoined grade rows were given.
        int next = 9;
        // Of three grade rows with the second ticked, the entries become 9, 0 and 10; the joined
        // row itself follows in sheet row 11. This runs after the writing, so a failed export
        // changes no entry.
        for (size_t i = 0; i < mExcelRows.size() && i < r.joined.size(); ++i) mExcelRows[i] = r.joined[i] ? 0 : next++;
        // An exception from the writing skips this line, so the frame stays open with the entered
        // path and ticks for another attempt.
        Frame3->hide();
        if (Check1->isChecked()) OpenWithDesktop(written);
    }, ErrorBox::numbered(AppExeName()));
}

void frm分等综合月报表::Command4_Click() { UnloadWindow(*this); }
