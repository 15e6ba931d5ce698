#include "reports/arrears/frm项目实收年度汇总统计.h"

#include "reports/arrears/YearlyGrids.h"

#include "data/reference/HouseNatures.h"
#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"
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
const QString kYearWaiting = QStringLiteral("请稍候，正在进行统计！");
const QString kYearlyDetailFormat = QStringLiteral("<序|<地址                                    |<业主姓名             |>建筑面积|<应收年月    |>实收金额      |<收款日期        |<入库单编号          |<票据编号        ");

// The description alone, information icon, the program file's name as title.
ErrorBox yearlyErrorBox()
{
    return {[](long, const QString& description) { return description; }, vb::vbInformation, AppExeName(), true, {}, {}};
}

QHBoxLayout* yearlyTitled(QLabel* caption, QCheckBox* all) { return form::row({caption, form::stretch, all}); }

void centreHeaders(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
}
} // namespace

frm项目实收年度汇总统计::frm项目实收年度汇总统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm项目实收年度汇总统计");
    setWindowTitle("项目实收年度汇总统计");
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
    Check3 = named(new QCheckBox("全选", Frame1), "Check3");
    for (ListBox* l : {List1, List2}) l->setSelectionMode(QAbstractItemView::MultiSelection);
    Picture1 = named(new QWidget(Frame1), "Picture1");
    Label1 = named(new QLabel("收款日期范围", Picture1), "Label1");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    Label4 = named(new QLabel("至", Picture1), "Label4");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    Command1 = named(new QPushButton("统计", Picture1), "Command1");
    Command2 = named(new QPushButton("导出EXCEL", Picture1), "Command2");
    Command3 = named(new QPushButton("退出", Picture1), "Command3");
    form::column(Picture1, {form::row({Label1, form::stretch}), form::row({{DTPicker1, 1}, Label4, {DTPicker2, 1}}),
                            form::row({Command1, Command2, Command3})});
    form::column(Frame1, {form::row({form::stretch, Check1}), {List1, 2}, yearlyTitled(Label3, Check2), {TreeView1, 3},
                          yearlyTitled(Label6, Check3), {List2, 2}, Picture1});
    Frame1->setMinimumWidth(twipsToPixels(4200));
    Frame1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    QFont titleFont("黑体");
    titleFont.setPointSize(14);
    Label2 = named(new QLabel("项目实收年度汇总表", this), "Label2");
    Label2->setFont(titleFont);
    Label2->setAlignment(Qt::AlignCenter);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Command4 = named(new QPushButton("…", MSFlexGrid1), "Command4");
    Command4->setFixedWidth(twipsToPixels(300));
    Command4->hide();

    Picture2 = named(new QWidget(this), "Picture2");
    Picture2->setAutoFillBackground(true);
    Label5 = named(new QLabel("项目实收年度汇总明细表", Picture2), "Label5");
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

    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFormatString("^序|^管理处         ");
    MSFlexGrid2->setFormatString(kYearlyDetailFormat);

    run_ = std::make_unique<ReportRun>(Command1, [this](const QString& text) {
        if (!text.isEmpty()) StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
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

frm项目实收年度汇总统计::~frm项目实收年度汇总统计() = default;

void frm项目实收年度汇总统计::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm项目实收年度汇总统计::closeEvent(QCloseEvent* event)
{
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm项目实收年度汇总统计::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        List1->Clear();
        for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixed())) List1->AddItem(entry);
        FillChargeItemTree(*TreeView1, db(), ChargeItemTreeStyle{});
        List2->Clear();
        for (const auto& n : data::reference::HouseNatures(db(), data::reference::ListOrder::ByCode))
            List2->AddItem(n.code + " " + n.name);
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        MSFlexGrid1->setRows(1);
        centreHeaders(*MSFlexGrid1);
        MSFlexGrid2->setRows(1);
        centreHeaders(*MSFlexGrid2);
    }, yearlyErrorBox());
}

void frm项目实收年度汇总统计::Check1_Click() { TickAll(*List1, Check1->isChecked()); }

void frm项目实收年度汇总统计::Check2_Click() { TickAll(*TreeView1, Check2->isChecked()); }

void frm项目实收年度汇总统计::Check3_Click() { TickAll(*List2, Check3->isChecked()); }

void frm项目实收年度汇总统计::TreeView1_NodeCheck(TreeNode* node) { PassTicksDown(node); }

arrears::CollectionSelection frm项目实收年度汇总统计::selection() const
{
    arrears::CollectionSelection s;
    s.officeCodes = TickedEntryCodes(*List1);
    s.officeCodes.removeDuplicates();
    s.itemCodes = TickedCodes(*TreeView1, "X");
    s.natureCodes = TickedEntryCodes(*List2);
    s.from = DTPicker1->date();
    s.to = DTPicker2->date();
    return s;
}

void frm项目实收年度汇总统计::Command1_Click()
{
    if (run_->cancelIfRunning()) return;
    const arrears::CollectionSelection s = selection();
    if (s.officeCodes.isEmpty()) {
        MsgBox("您没有选择管理项目，无法进行统计！", vb::vbInformation, "系统提示");
        return;
    }
    if (s.itemCodes.isEmpty()) {
        MsgBox("您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle());
        return;
    }
    StatusBar1->setPanelText(kReportMessagePanel, kYearWaiting);
    WaitCursor wait;
    FlexGrid& g = *MSFlexGrid1;
    g.setRows(1);
    g.setCols(2);
    RunHandler([&] {
        arrears::YearlyCollectionsResult result;
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
            progress.step(kYearWaiting);
            if (BeforeRead) BeforeRead(worker);
            result = arrears::YearlyCollections(worker, s);
        });
        if (!done || result.empty()) {
            StatusBar1->setPanelText(kReportMessagePanel, done ? QString("统计完成！") : QString());
            return;
        }
        FillYearlySummaryGrid(g, result, {"实收合计", "实收小计", -1, flex::AlignLeftCenter, 200}, windowTextMeasure(*this));
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
    }, yearlyErrorBox());
    g.setRedraw(true);
}

QString frm项目实收年度汇总统计::rangeTitle() const
{
    return "收款日期范围：" + TitleDate(DTPicker1->date()) + "至" + TitleDate(DTPicker2->date());
}

void frm项目实收年度汇总统计::Command2_Click()
{
    ExportGrid(*MSFlexGrid1, "项目实收年度汇总表", "项目实收年度汇总表", rangeTitle(), true);
}

void frm项目实收年度汇总统计::MSFlexGrid1_Click() { PlaceYearlyDetailButton(*MSFlexGrid1, *Command4); }

void frm项目实收年度汇总统计::Command4_Click()
{
    arrears::CollectionSelection s = selection();
    if (s.itemCodes.isEmpty()) {
        MsgBox("您没有选择收费项目，无法进行统计！", vb::vbOKOnly, AppTitle());
        return;
    }
    if (!IsYearlyDetailCell(*MSFlexGrid1)) return;
    const QString office = YearlyDetailOffice(*MSFlexGrid1);
    const std::optional<int> year = YearlyDetailYear(*MSFlexGrid1);
    StatusBar1->setPanelText(kReportMessagePanel, kYearWaiting);
    WaitCursor wait;
    FlexGrid& d = *MSFlexGrid2;
    RunHandler([&] {
        std::vector<arrears::CollectionDetailLine> lines;
        const bool done = run_->run([&](Db& worker, ReportProgress&) {
            if (BeforeRead) BeforeRead(worker);
            lines = arrears::YearlyCollectionDetail(worker, s, office, year);
        });
        if (!done) return;
        d.setRedraw(false);
        d.setRows(1);
        const int n = int(lines.size());
        d.setRows(1 + n + (n > 0 ? 1 : 0));
        Money total;
        for (int i = 0; i < n; ++i) {
            const auto& l = lines[size_t(i)];
            const QStringList texts{QString::number(i + 1), l.address, l.name, l.area, l.month, l.amount.format(2),
                                    l.stamp, l.book, l.number};
            for (int c = 0; c < texts.size(); ++c) d.setTextMatrix(i + 1, c, texts[c]);
            total += l.amount;
        }
        const TextMeasure measure = windowTextMeasure(*this);
        GrowColumnWidthsToCells(d, measure, 90, 1, 8, 1, n);
        if (n > 0) AppendYearlyDetailTotal(d, n, 5, total, 8, measure);
        d.setRedraw(true);
        StatusBar1->setPanelText(kReportMessagePanel, "统计完成！");
        Picture2->show();
        Picture2->raise();
    }, yearlyErrorBox());
    d.setRedraw(true);
}

void frm项目实收年度汇总统计::Command5_Click() { Picture2->hide(); }

void frm项目实收年度汇总统计::Command6_Click()
{
    ExportGrid(*MSFlexGrid2, "项目实收年度汇总明细表", "项目实收年度汇总明细表", rangeTitle(), true);
}
