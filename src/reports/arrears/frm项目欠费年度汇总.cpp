#include "reports/arrears/frm项目欠费年度汇总.h"

#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
#include "reports/arrears/YearlyGrids.h"
#include "reports/frame/ReportFrame.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QStyle>

using namespace reports;
using namespace reports::arrears;

namespace {
const QString kArrearsYearWaiting = QStringLiteral("请稍候，正在进行统计！");
const QString kArrearsDetailFormat =
    QStringLiteral("<序 |<地址                                    |<业主姓名             |>建筑面积|^欠费年月范围    |>欠费金额      ");
const QString kArrearsDetailTitle = QStringLiteral("项目欠费年度汇总明细表");

// The description alone, information icon, the program file's name as title; the pointer back.
ErrorBox arrearsYearErrorBox()
{
    return {[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName(), true, {}, {}};
}

QHBoxLayout* arrearsTitled(QLabel* caption, QCheckBox* all) { return form::row({caption, form::stretch, all}); }

void arrearsCentreHeaders(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
}
} // namespace

frm项目欠费年度汇总::frm项目欠费年度汇总(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm项目欠费年度汇总");
    setWindowTitle("项目欠费年度汇总");
    Frame1 = named(new QGroupBox("选择管理项目", this), "Frame1");
    List1 = named(new ListBox(Frame1), "List1");
    Check1 = named(new QCheckBox("全选", Frame1), "Check1");
    Label3 = named(new QLabel("收费项目", Frame1), "Label3");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Check2 = named(new QCheckBox("全选", Frame1), "Check2");
    Label6 = named(new QLabel("房屋性质", Frame1), "Label6");
    List2 = named(new ListBox(Frame1), "List2");
    Check4 = named(new QCheckBox("全选", Frame1), "Check4");
    for (ListBox* l : {List1, List2}) l->setSelectionMode(QAbstractItemView::MultiSelection);
    Picture1 = named(new QWidget(Frame1), "Picture1");
    Label1[0] = named(new QLabel("收款截止日期", Picture1), "Label1", 0);
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker1->setDisplayFormat("yyyy-MM-dd");
    DTPicker1->setCalendarPopup(true);
    Label1[3] = named(new QLabel("应收截止年月", Picture1), "Label1", 3);
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    DTPicker2->setDisplayFormat("yyyyMM");
    Check3 = named(new QCheckBox(" 车位产权", Picture1), "Check3");
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    form::column(Picture1, {form::row({Label1[0], {DTPicker1, 1}}), form::row({Label1[3], {DTPicker2, 1}}),
                            form::row({Check3, form::stretch}), form::row({Command1, Command2, Command3})});
    form::column(Frame1, {form::row({form::stretch, Check1}), {List1, 2}, arrearsTitled(Label3, Check2), {TreeView1, 3},
                          arrearsTitled(Label6, Check4), {List2, 2}, Picture1});
    Frame1->setMinimumWidth(twipsToPixels(4200));
    Frame1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    QFont titleFont("黑体");
    titleFont.setPointSize(14);
    Label2 = named(new QLabel("项目欠费年度汇总表", this), "Label2");
    Label2->setFont(titleFont);
    Label2->setAlignment(Qt::AlignCenter);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Command4 = named(new QPushButton("…", MSFlexGrid1), "Command4");
    Command4->setFont(QFont("黑体"));
    Command4->setFixedWidth(twipsToPixels(255));
    Command4->hide();

    Picture2 = named(new QWidget(this), "Picture2");
    Picture2->setAutoFillBackground(true);
    Label5 = named(new QLabel(kArrearsDetailTitle, Picture2), "Label5");
    Label5->setFont(titleFont);
    Label5->setAlignment(Qt::AlignCenter);
    MSFlexGrid2 = named(new FlexGrid(Picture2), "MSFlexGrid2");
    Command6 = named(new QPushButton("导出明细", Picture2), "Command6");
    Command5 = named(new QPushButton("关闭", Picture2), "Command5");
    form::column(Picture2, {Label5, {MSFlexGrid2, 1}, form::row({form::stretch, Command6, Command5})});
    Picture2->hide();

    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    QWidget* summary = new QWidget(this);
    form::column(summary, {Label2, {MSFlexGrid1, 1}});
    form::column(this, {{form::row({Frame1, {form::overlay({summary, Picture2}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {1100, 700});

    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setFormatString("^序|<管理处         |");
    MSFlexGrid2->setFormatString(kArrearsDetailFormat);

    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) {
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { UnloadWindow(*this); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    Form_Load();
}

frm项目欠费年度汇总::~frm项目欠费年度汇总() = default;

void frm项目欠费年度汇总::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm项目欠费年度汇总::closeEvent(QCloseEvent* event)
{
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm项目欠费年度汇总::buildTree()
{
    ChargeItemTreeStyle style;
    if (Check3->isChecked()) style.onlyCategory = QStringLiteral("停车收费");
    FillChargeItemTree(*TreeView1, db(), style);
}

void frm项目欠费年度汇总::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        List1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) List1->AddItem(entry);
        buildTree();
        List2->Clear();
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode)) {
            List2->AddItem(n.code + " " + n.name);
            List2->setItemData(List2->ListCount() - 1, n.id);
        }
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        MSFlexGrid1->setRows(1);
        arrearsCentreHeaders(*MSFlexGrid1);
        MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
        MSFlexGrid2->setRows(1);
    }, arrearsYearErrorBox());
}

void frm项目欠费年度汇总::Check1_Click() { TickAll(*List1, Check1->isChecked()); }

void frm项目欠费年度汇总::Check2_Click() { TickAll(*TreeView1, Check2->isChecked()); }

void frm项目欠费年度汇总::Check3_Click()
{
    RunHandler([this] { buildTree(); }, arrearsYearErrorBox());
}

void frm项目欠费年度汇总::Check4_Click() { TickAll(*List2, Check4->isChecked()); }

void frm项目欠费年度汇总::TreeView1_NodeCheck(TreeNode* node) { PassTicksDown(node); }

YearlyArrearsSelection frm项目欠费年度汇总::selection() const
{
    YearlyArrearsSelection s;
    s.officeCodes = TickedEntryCodes(*List1);
    s.officeCodes.removeDuplicates();
    s.itemCodes = TickedCodes(*TreeView1, "X");
    s.natureCodes = TickedEntryCodes(*List2);
    s.month = DTPicker2->date().toString("yyyyMM");
    s.date = DTPicker1->date();
    s.parking = Check3->isChecked();
    return s;
}

void frm项目欠费年度汇总::Command1_Click()
{
    if (run_->cancelIfRunning()) return;
    const YearlyArrearsSelection s = selection();
    if (s.officeCodes.isEmpty()) {
        MsgBox("您没有选择管理项目，无法进行统计！", vb::vbOKOnly, AppTitle());
        return;
    }
    if (s.itemCodes.isEmpty()) {
        MsgBox("您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle());
        return;
    }
    StatusBar1->setPanelText(kReportMessagePanel, kArrearsYearWaiting);
    WaitCursor wait;
    Command4->hide();
    FlexGrid& g = *MSFlexGrid1;
    RunHandler([&] {
        YearlySums result;
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
            progress.step(kArrearsYearWaiting);
            if (BeforeRead) BeforeRead(worker);
            result = YearlyArrears(worker, s);
        });
        if (!done) {
            // A cancelled run leaves the header alone.
            g.setRows(1);
            g.setCols(2);
            StatusBar1->setPanelText(kReportMessagePanel, QString());
            return;
        }
        // Nothing found cuts the grid to its header too: no figures of an earlier choice stay.
        FillYearlySummaryGrid(g, result, {"欠费合计", "欠费小计", 1200, flex::AlignRightCenter, 180}, windowTextMeasure(*this));
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
    }, arrearsYearErrorBox());
    g.setRedraw(true);
}

void frm项目欠费年度汇总::Command2_Click()
{
    ExportGrid(*MSFlexGrid1, windowTitle(), windowTitle(), "收款截止日期：" + TitleDate(DTPicker1->date()), true);
}

void frm项目欠费年度汇总::MSFlexGrid1_Click() { PlaceYearlyDetailButton(*MSFlexGrid1, *Command4); }

void frm项目欠费年度汇总::Command4_Click()
{
    const YearlyArrearsSelection s = selection();
    if (s.itemCodes.isEmpty()) {
        MsgBox("您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle());
        return;
    }
    StatusBar1->setPanelText(kReportMessagePanel, kArrearsYearWaiting);
    WaitCursor wait;
    if (!IsYearlyDetailCell(*MSFlexGrid1)) return;
    const QString office = YearlyDetailOffice(*MSFlexGrid1);
    const std::optional<int> year = YearlyDetailYear(*MSFlexGrid1);
    FlexGrid& d = *MSFlexGrid2;
    RunHandler([&] {
        std::vector<YearlyArrearsLine> lines;
        const bool done = run_->run([&](Db& worker, ReportProgress&) {
            if (BeforeRead) BeforeRead(worker);
            lines = YearlyArrearsDetail(worker, s, office, year);
        });
        if (!done) return;
        d.setRedraw(false);
        d.setRows(1);
        const int n = int(lines.size());
        d.setRows(1 + n);
        Money total;
        for (int i = 0; i < n; ++i) {
            const auto& l = lines[size_t(i)];
            const QString range = l.firstMonth.isEmpty() ? QString() : l.firstMonth + "-" + l.lastMonth;
            const QStringList texts{QString::number(i + 1), l.address.value_or(QString()), l.name, l.area, range, l.amount.format(2)};
            for (int c = 0; c < texts.size(); ++c) d.setTextMatrix(i + 1, c, texts[c]);
            total += l.amount;
        }
        // The lines widen their columns too, so no month range or address is cut.
        const TextMeasure measure = windowTextMeasure(*this);
        GrowColumnWidthsToCells(d, measure, 90, 1, 5, 1, n);
        if (n > 0) AppendYearlyDetailTotal(d, n, 5, total, 5, measure);
        d.setRedraw(true);
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
        Picture2->show();
        Picture2->raise();
    }, arrearsYearErrorBox());
    d.setRedraw(true);
}

void frm项目欠费年度汇总::Command5_Click() { Picture2->hide(); }

void frm项目欠费年度汇总::Command6_Click()
{
    ExportGrid(*MSFlexGrid2, kArrearsDetailTitle, kArrearsDetailTitle,
               "应收截止年月：" + DTPicker2->date().toString("yyyy年MM月") + " 收款截止日期：" + TitleDate(DTPicker1->date()), true);
}
