/*
 * Builds and runs a screen that sets receivables against collections for the chosen buildings.
 * Picking an office fills TreeView1; the ticks, the year and the period are then gathered by
 * Selection into one CollectionStatusQuery. Command3D3_Click hands that query to run_, which reads
 * the data and shapes it into headings and rows, and the grid is filled once the run has ended.
 * Printing and exporting take what Grid1 holds at that moment, so they come after a run. The
 * constructor creates the widgets, then run_, then the handlers, and calls Form_Load last.
 */
#include "reports/collection_status/frm租金收缴情况.h"

#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "register/RegisterData.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrinting.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QStyle>

using namespace reports;

namespace {

// The closing bar makes a fourth, unnamed column after the three headings, which is why the
// constructor starts the grid with four columns.
const QString kInitialFormat = QStringLiteral("<序  |<地址                 |<住户            |");

// A failure of the statistic: "发生", the number, "号错误:", a line break and the description.
ErrorBox StatisticErrorBox()
{
    return {[](long number, const QString& description) {
                return "发生" + QString::number(number) + "号错误:\n" + description;
            },
            vb::vbInformation, QStringLiteral("错误"), true, {}, {}};
}

} // namespace

frm租金收缴情况::frm租金收缴情况(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm租金收缴情况");
    setWindowTitle("应收帐销帐情况");

    Frame2 = named(new QWidget(this), "Frame2");
    Label2 = named(new QLabel("选择门牌", Frame2), "Label2");
    Check3 = named(new QCheckBox("全选", Frame2), "Check3");
    Label4 = named(new QLabel("管理处", Frame2), "Label4");
    Combo1 = named(new ComboBox(Frame2), "Combo1");
    // The order counts: Combo1_Click gives the office node picture 1 and the buildings picture 2,
    // so the folder stands ahead of the file.
    const QList<QIcon> pictures = {style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)};
    TreeView1 = named(new KeyedTree(Frame2), "TreeView1");
    TreeView2 = named(new KeyedTree(Frame2), "TreeView2");
    for (KeyedTree* tree : {TreeView1, TreeView2}) {
        tree->setCheckBoxes(true);
        tree->setHeaderHidden(true);
        tree->setImageList(pictures);
    }
    Label6 = named(new QLabel("房屋性质", Frame2), "Label6");
    Check4 = named(new QCheckBox("全选", Frame2), "Check4");
    List2 = named(new ListBox(Frame2), "List2");
    List2->setSelectionMode(QAbstractItemView::MultiSelection);
    Label3 = named(new QLabel("收费项目", Frame2), "Label3");
    Check6 = named(new QCheckBox("全选", Frame2), "Check6");

    Picture1 = named(new QWidget(Frame2), "Picture1");
    // Label1 has three places but gets widgets at 0 and 2; place 1 stays null, so code that walks
    // the array has to test for that.
    Label1[2] = named(new QLabel("年份", Picture1), "Label1", 2);
    Text1 = named(new QLineEdit(Picture1), "Text1");
    Label1[0] = named(new QLabel("季度", Picture1), "Label1", 0);
    Combo3 = named(new ComboBox(Picture1), "Combo3");
    Check1 = named(new QCheckBox("显示收款日期", Picture1), "Check1");
    Check2 = named(new QCheckBox("收款截止日期 ", Picture1), "Check2");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    DTPicker1->setCalendarPopup(true);
    form::column(Picture1, {form::row({Label1[2], {Text1, 1}, Label1[0], {Combo3, 1}}), Check1,
                            Check2, DTPicker1});
    form::column(Frame2, {form::row({Label2, form::stretch, Check3}), form::row({Label4, {Combo1, 1}}), {TreeView1, 3},
                          form::row({Label6, form::stretch, Check4}), {List2, 1}, form::row({Label3, form::stretch, Check6}),
                          {TreeView2, 2}, Picture1});
    Frame2->setFixedWidth(twipsToPixels(3645));

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    QWidget* page = new QWidget(SSTab1);
    SSTab1->addTab(page, "收缴情况");
    Grid1 = named(new FlexGrid(page), "Grid1");
    Grid1->setCols(4);
    Grid1->setFixedRows(1);
    Grid1->setFormatString(kInitialFormat);
    Frame1 = named(new QWidget(page), "Frame1");
    Command3D3 = named(new QPushButton("统计开始", Frame1), "Command3D3");
    Command2 = named(new QPushButton("导出Excel", Frame1), "Command2");
    Command3D2 = named(new QPushButton("打 印", Frame1), "Command3D2");
    Command3 = named(new QPushButton("打印机设置", Frame1), "Command3");
    Command1 = named(new QPushButton("退出", Frame1), "Command1");
    form::column(Frame1, {form::row({Command3D3, Command2, Command3D2, Command3, Command1, form::stretch})});
    form::column(page, {{Grid1, 1}, Frame1});
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    form::column(this, {{form::row({Frame2, {SSTab1, 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {1218, 763});

    // Has to exist before the window can be closed or the start button pressed, since closeEvent
    // and Command3D3_Click use run_ without a null test. The callback writes to StatusBar1, which
    // is therefore created earlier.
    run_ = std::make_unique<ReportRun>(Command3D3, [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });

    Combo1->Click = [this] { Combo1_Click(); };
    Combo3->Click = [this] { Combo3_Click(); };
    // The signal is clicked, not toggled: Qt sends it for a user's click and not for setChecked,
    // so setting the box from code does not tick the whole tree.
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView_NodeCheck(node); };
    TreeView2->NodeCheck = [this](TreeNode* node) { TreeView_NodeCheck(node); };
    form::onClicks({{Command3D3, [this] { Command3D3_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3D2, [this] { Command3D2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command1, [this] { UnloadWindow(*this); }}});
    Form_Load();
}

frm租金收缴情况::~frm租金收缴情况() = default;

void frm租金收缴情况::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm租金收缴情况::closeEvent(QCloseEvent* event)
{
    // When the run refuses, the base handler is skipped and the event keeps the state refusesClose
    // gave it.
    if (!run_->refusesClose(*event)) QWidget::closeEvent(event);
}

void frm租金收缴情况::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        Grid1->setRows(1);
        for (int c = 0; c < Grid1->cols(); ++c) Grid1->setFixedAlignment(c, flex::AlignCenterCenter);
        // Hides the unnamed column of the opening headings; with four columns this is index 3.
        Grid1->setColWidth(Grid1->cols() - 1, 0);
        FillOfficeList(*Combo1, OfficeFilter::residentialOrMixed());
        List2->Clear();
        // Each entry is the code, a blank and the name. Selection gets the code back with
        // EntryCode, so this layout is part of the query.
        for (const auto& nature : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode))
            List2->AddItem(nature.code + u' ' + nature.name);
        FillChargeItemTree(*TreeView2, db(), ChargeItemTreeStyle());
        Text1->setText(Today().toString("yyyy"));
        DTPicker1->setDate(Today());
        Combo3->Clear();
        // The position in this list goes into the query as the period number, so the order of the
        // names matters and not their wording.
        for (const QString& name : StatusPeriodNames()) Combo3->AddItem(name);
        Combo3->setListIndex(0);
        // Writes year and period to the status bar; Text1 must hold the year by now, as the text
        // starts with it.
        Combo3_Click();
        StatusBar1->setPanelText(3, "房屋性质");
        StatusBar1->setPanelText(4, "收费项目");
    });
}

// Choosing an office replaces the whole tree, and with it the ticks and the selected node that
// printing needs. An empty entry leaves the present tree standing.
void frm租金收缴情况::Combo1_Click()
{
    RunHandler([this] {
        const QString entry = Combo1->Text();
        if (entry.isEmpty()) return;
        const QString code = EntryCode(entry);
        TreeView1->clear();
        // For an entry "01 东区" with the code "01", mid(3) skips the blank and leaves "东区". The key
        // does not start with L, by which PrintSubtitle tells the office from its buildings.
        TreeNode* root = TreeView1->addNode(nullptr, "GYD " + code, entry.mid(code.size() + 1), 1);
        std::vector<KeyedTree::NewNode> buildings;
        for (const BuildingEntry& b : BuildingsOfOffice(db(), code, BuildingOrder::ByAddress))
            buildings.push_back({"L" + QString::number(b.L_ID), b.name, 2});
        TreeView1->addNodes(root, buildings);
        root->setExpanded(true);
    });
}

void frm租金收缴情况::Combo3_Click() { StatusBar1->setPanelText(2, Text1->text() + "年" + Combo3->Text()); }

void frm租金收缴情况::Check3_Click()
{
    RunHandler([this] { TickAll(*TreeView1, Check3->isChecked()); });
}

void frm租金收缴情况::Check4_Click() { TickAll(*List2, Check4->isChecked()); }

void frm租金收缴情况::Check6_Click() { TickAll(*TreeView2, Check6->isChecked()); }

void frm租金收缴情况::TreeView_NodeCheck(TreeNode* node)
{
    // Ticks are passed downwards; a leaf is ignored here, so ticking one building does not touch
    // the office node above it.
    if (node && node->children() > 0) PassTicksDown(node);
}

CollectionStatusQuery frm租金收缴情况::Selection() const
{
    CollectionStatusQuery q;
    q.items = TickedCodes(*TreeView2, "X");
    q.buildings = TickedCodes(*TreeView1, "L");
    for (int i = 0; i < List2->ListCount(); ++i)
        if (List2->Selected(i)) q.natures << EntryCode(List2->List(i));
    q.year = Text1->text();
    // A negative index, meaning nothing is chosen, becomes 0, the first period.
    q.period = std::max(0, Combo3->ListIndex());
    // The date box holds a date even when no cut-off is wanted, so the tick decides; without it
    // cutOff keeps its default.
    if (Check2->isChecked()) q.cutOff = DTPicker1->date();
    q.showDates = Check1->isChecked();
    return q;
}

void frm租金收缴情况::Command3D3_Click()
{
    // The start button also cancels. This test comes before the others so that a second click
    // reaches the run whatever the controls hold, and the button is left out of the disabled
    // inputs below.
    if (run_->cancelIfRunning()) return;
    if (Combo1->Text().isEmpty()) return;
    const CollectionStatusQuery q = Selection();
    if (q.items.isEmpty()) {
        MsgBox("您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppExeName());
        return;
    }
    QElapsedTimer started;
    started.start();
    // An earlier run left 3 fixed columns; they are released before the grid goes back to 3
    // columns, which would otherwise all be fixed.
    Grid1->setFixedCols(0);
    if (q.buildings.isEmpty()) {
        Grid1->setRows(1);
        return;
    }
    // The choices stay as they are while the run reads.
    const std::vector<QWidget*> inputs = {Frame2, Command2, Command3D2, Command3, Command1};
    for (QWidget* w : inputs) w->setEnabled(false);
    // The return inside the lambda leaves just the lambda, so the inputs are enabled again after a
    // cancelled run too.
    RunHandler(
        [&] {
            StatusGrid result;
            // The body works with the Db it is given and with q, not with db() or the controls.
            const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
                progress.step("正在统计收缴情况");
                const CollectionStatusData data = ReadCollectionStatus(worker, q);
                progress.rows(qint64(data.households.size()));
                result = CollectionStatus(data, q);
            });
            Grid1->setCols(3);
            // If the run ends before result is assigned, there is no format and the opening
            // headings come back.
            Grid1->setFormatString(result.format.isEmpty() ? kInitialFormat : result.format);
            Grid1->setRows(1);
            if (!done) return;
            Grid1->setRedraw(false);
            FillReportGrid(*Grid1, int(result.rows.size()), [&](int i) { return result.rows[size_t(i)]; },
                           windowTextMeasure(*this), 90, false);
            Grid1->setRedraw(true);
            Grid1->setFixedCols(3);
            StatusBar1->setPanelText(6, "统计完成!耗时" + QString::number(started.elapsed() / 1000.0) + "秒");
        },
        ClearingBeforeBox(StatisticErrorBox(), [this] {
            Grid1->setRows(1);   // a failed run leaves no figures of an earlier one beside its box
        }));
    // Repeated here because an error while filling skips the call above and would leave the grid
    // without redraw.
    Grid1->setRedraw(true);
    for (QWidget* w : inputs) w->setEnabled(true);
}

QString frm租金收缴情况::PrintTitle() const { return Combo1->Text() + "收缴情况统计"; }

// Goes by the selected node, not the ticked ones. A building yields its parent's text, so the
// office name is printed in both cases: office 东区 selected with year 2024 gives "【东区】 统计年份: 2024".
QString frm租金收缴情况::PrintSubtitle() const
{
    const TreeNode* node = TreeView1->selectedNode();
    if (!node) throw NumberedError(91, "对象变量或 With 块变量未设置");
    if (!node->key().startsWith(u'L')) return "【" + node->text() + "】 统计年份: " + Text1->text();
    return "【" + node->parentNode()->text() + "】 统计 统计年份: " + Text1->text();
}

void frm租金收缴情况::Command3D2_Click()
{
    RunHandler([this] {
        // Both texts are made before the preview starts, so a missing selection raises its error
        // 91 before anything is printed.
        const QString title = PrintTitle();
        const QString subtitle = PrintSubtitle();
        const float sample = float(windowTextMeasure(*this)(QStringLiteral("测试123")));
        PrintWithPreview([&] {
            int rows = 0;
            PrintGrid(*Grid1, title, subtitle, font().family(), float(font().pointSizeF()), sample, rows, true, sample / 9, true);
        });
    });
}

void frm租金收缴情况::Command2_Click()
{
    if (MsgBox("是否要输出到Execl文件?", vb::vbYesNo, AppExeName()) != vb::vbYes) return;
    RunHandler([this] { ExportGrid(*Grid1, "收款情况", "收款情况表", QString(), false); });
}

void frm租金收缴情况::Command3_Click() { ChoosePrinter(Printer()); }
