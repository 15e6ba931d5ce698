/*
 * Builds the daily collection window, runs its report, and prints or exports the grid. The
 * constructor lays out three bands around the grid and ends with Form_Load, which fills the lists.
 * Choosing an office sets OfficeDeptCode, which in turn decides the collectors offered.
 * BuildDailyReport copies the selection out of the widgets, clears the grid, waits for a worker's
 * read and fills the grid again. HighlightedRow belongs to the grid's present rows and is reset
 * whenever they are removed.
 */
#include "reports/daily/frm收款日报表.h"

#include "data/reference/Staff.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "reports/daily/DailyReportGrid.h"
#include "reports/frame/PrintPreview.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"
#include "shell/printing/GridPrintingFitted.h"

#include <QCloseEvent>
#include <QStyle>

using namespace reports;

namespace {
const QString kCaption = QStringLiteral("收款日报表");
}

frm收款日报表::frm收款日报表(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm收款日报表");
    setWindowTitle(kCaption);
    for (int i = 0; i < 3; ++i) Picture1[size_t(i)] = named(new QWidget(this), "Picture1", i);

    QWidget* top = Picture1[0];
    Combo1 = named(new ComboBox(top), "Combo1");
    Combo3 = named(new ComboBox(top), "Combo3");
    Combo4 = named(new ComboBox(top), "Combo4");
    DTPicker1 = named(new QDateEdit(top), "DTPicker1");
    DTPicker2 = named(new QDateEdit(top), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    Combo2 = named(new ComboBox(top), "Combo2");
    Label1 = named(new QLabel("收款方式", top), "Label1");
    // The hidden box takes no part in the selection, which comes from the ticked list.
    // BuildDailyReport only requires that it has a current entry, so Form_Load must still fill it.
    Combo2->setVisible(false);
    Label1->setVisible(false);
    Combo1->setMinimumContentsLength(14);
    Combo3->setMinimumContentsLength(8);
    form::column(top, {form::row({new QLabel("管理处"), Combo1, new QLabel("收款人"), Combo3, new QLabel("统计范围"), Combo4,
                                  new QLabel("收款日期"), DTPicker1, new QLabel("至"), DTPicker2, Label1, Combo2,
                                  form::stretch})});

    QWidget* left = Picture1[2];
    Check2 = named(new QCheckBox("全选", left), "Check2");
    TreeView1 = named(new KeyedTree(left), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setHeaderHidden(true);
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)});
    Picture2 = named(new QWidget(left), "Picture2");
    Label2 = named(new QLabel("收款方式", Picture2), "Label2");
    Check1 = named(new QCheckBox("全选", Picture2), "Check1");
    List1 = named(new ListBox(Picture2), "List1");
    List1->setCheckBoxStyle(true);
    form::column(Picture2, {form::row({Label2, form::stretch, Check1}), {List1, 1}});
    form::column(left, {form::row({new QLabel("收费项目"), form::stretch, Check2}), {TreeView1, 3}, {Picture2, 1}});
    left->setMinimumWidth(twipsToPixels(3375));

    const QStringList captions = {"统计", "输出EXCEL", "退出", "打印"};
    for (int i = 0; i < 4; ++i) Command1[size_t(i)] = named(new QPushButton(captions[i], Picture1[1]), "Command1", i);
    // The buttons stand in another order than their indexes: 打印 is index 3 but is placed before
    // 退出, index 2. Command1_Click goes by the index, so moving a button here does not change what
    // it does.
    form::column(Picture1[1], {form::row({form::stretch, Command1[0], Command1[1], Command1[3], Command1[2]})});

    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    MSFlexGrid1->setCols(16);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kDailyReportFormat);
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {Picture1[0], {form::row({Picture1[2], {MSFlexGrid1, 1}}), 1}, Picture1[1], StatusBar1});
    form::setStartingSize(*this, {1000, 640});

    // The run object is handed the 统计 button and writes its messages to the status bar, so both
    // must exist by now.
    run_ = std::make_unique<ReportRun>(Command1[0], [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });

    Combo1->Click = [this] { Combo1_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    for (int i = 0; i < 4; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    MSFlexGrid1->Click = [this] { MSFlexGrid1_Click(); };
    Form_Load();
}

frm收款日报表::~frm收款日报表() = default;

void frm收款日报表::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm收款日报表::closeEvent(QCloseEvent* event)
{
    // The run's reads go on in a worker: stop them before the window goes.
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// All steps share one guarded block, so the first one that fails skips the rest. The dates, the
// operator and the empty grid come before the first list is filled and are therefore in place even
// if a list cannot be read.
void frm收款日报表::Form_Load()
{
    RunHandler([this] {
        DTPicker1->setDate(Today());
        DTPicker2->setDate(Today());
        ShowOperator(*StatusBar1);
        HighlightedRow = 0;
        MSFlexGrid1->setRows(1);
        for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
        // Until an office is chosen, the signed-in user's own department stands in, so that
        // fillCollectors below has a department to list.
        OfficeDeptCode = currentUser().gDeptCode;
        OfficeFilter offices = OfficeFilter::residentialOrMixed();
        offices.codeAsText = true;
        FillOfficeList(*Combo1, offices);
        FillChargeItemTree(*TreeView1, db(), ChargeItemTreeStyle());
        Combo2->Clear();
        Combo2->AddItem("选择全部");
        List1->Clear();
        // One read fills both the hidden box and the ticked list, which keeps their names and
        // order the same.
        for (const QString& method : PaymentMethodNames(db())) {
            Combo2->AddItem(method);
            List1->AddItem(method);
        }
        Combo2->setListIndex(0);
        fillCollectors();
        Combo4->Clear();
        // The order of these texts is fixed by DailyReportSelection::Scope, because
        // BuildDailyReport casts the index straight to that type.
        for (const char* scope : {"不分部门统计", "按部门统计", "按管理项目统计"}) Combo4->AddItem(scope);
        Combo4->setListIndex(0);
    });
}

// Works from OfficeDeptCode, so that must be set first. Index 0 stands for everybody, and
// BuildDailyReport passes a name on only for a higher index.
void frm收款日报表::fillCollectors()
{
    Combo3->Clear();
    Combo3->AddItem("选择全部");
    for (const auto& staff : data::reference::DepartmentStaff(db(), OfficeDeptCode)) Combo3->AddItem(staff.name);
    Combo3->setListIndex(0);
}

// Takes what follows the first blank of a "code name" entry, so "02 North Gate" gives "North
// Gate"; without a blank the name is empty.
QString frm收款日报表::officeName() const
{
    const QString entry = Combo1->Text();
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? QString() : entry.mid(blank + 1);
}

void frm收款日报表::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        OfficeDeptCode = OfficeDepartment(db(), EntryCode(Combo1->Text()));
        if (OfficeDeptCode.isEmpty()) {
            MsgBox("管理处对应的部门没有设置，请检查！", vb::vbInformation, "系统提示");
            // The office is deselected, so no report can be started for one without a department.
            // Should this raise Click again, the index test at the top ends it at once.
            Combo1->setListIndex(-1);
            return;
        }
        fillCollectors();
    });
}

void frm收款日报表::Check1_Click()
{
    // With no methods listed there is nothing to tick, so the box is put back rather than left
    // showing a choice that does not exist.
    if (List1->ListCount() == 0) {
        Check1->setChecked(false);
        return;
    }
    TickAll(*List1, Check1->isChecked());
}

void frm收款日报表::Check2_Click() { TickAll(*TreeView1, Check2->isChecked()); }

void frm收款日报表::TreeView1_NodeCheck(TreeNode* node)
{
    if (node && node->children() > 0) PassTicksDown(node);
}

void frm收款日报表::Command1_Click(int index)
{
    // A click on 统计 during a run cancels it and does nothing more; the other buttons do not pass
    // through this test.
    if (index == 0 && run_->cancelIfRunning()) return;
    const bool noOffice = Combo1->Text().isEmpty();
    switch (index) {
    case 0:
        if (noOffice) MsgBox("请选择管理处！", vb::vbInformation, "系统提示");
        else BuildDailyReport();
        break;
    case 1:
        // A row count of 1 is the heading alone, so there is nothing to export. Printing below
        // keeps the same rule.
        if (noOffice || MSFlexGrid1->rows() <= 1) return;
        ExportGrid(*MSFlexGrid1, kCaption, "(" + officeName() + ")" + " 收款日报表",
                   "日期范围:" + TitleDate(DTPicker1->date()) + "至" + TitleDate(DTPicker2->date()), false);
        break;
    case 2:
        UnloadWindow(*this);
        break;
    case 3:
        if (noOffice || MSFlexGrid1->rows() <= 1) return;
        RunHandler([this] {
            const QString title = "(" + officeName() + ")" + "收款日报表";
            const QString subtitle = "日期范围:" + TitleDate(DTPicker1->date()) + "-" + TitleDate(DTPicker2->date());
            PrintWithPreview([&] { PrintGridFitted(*MSFlexGrid1, 1, title, subtitle, false, 0); });
        });
        break;
    }
}

// The previously marked row is handed over together with the new one, and the result is remembered
// for the next click. A click on the heading, or on a grid without data rows, leaves the mark
// where it is.
void frm收款日报表::MSFlexGrid1_Click()
{
    if (MSFlexGrid1->rows() <= 1 || MSFlexGrid1->row() < 1) return;
    HighlightedRow = HighlightRow(*MSFlexGrid1, HighlightedRow, MSFlexGrid1->row());
}

// The worker gets only s and its own database object, never a widget. The call to read returns
// once the run has ended, so passing s by reference holds for its whole length.
void frm收款日报表::BuildDailyReport()
{
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0) return;
    DailyReportSelection s;
    s.from = DTPicker1->date();
    s.to = DTPicker2->date();
    // The item codes are filled by this call as well as checked.
    if (!CheckDaysAndItems(s.from, s.to, *TreeView1, "请选择收费项目！", s.itemCodes)) return;
    s.methods = TickedTexts(*List1);
    if (s.methods.isEmpty()) {
        MsgBox("请勾收款方式!", vb::vbInformation, "系统提示");
        return;
    }
    s.officeCode = EntryCode(Combo1->Text());
    s.officeDeptCode = OfficeDeptCode;
    // A box without a current entry reports -1, which is raised to 0 and so counts as the first
    // scope.
    s.scope = DailyReportSelection::Scope(std::max(0, Combo4->ListIndex()));
    if (Combo3->ListIndex() > 0) s.collector = Combo3->Text();
    // Nothing of an earlier run stands while this one reads, nor after it failed or was cancelled.
    HighlightedRow = 0;
    MSFlexGrid1->setRows(1);
    RunHandler([&] {
        const auto rows = run_->read("正在统计收款日报表", [&](Db& worker) { return DailyCollectionRows(worker, s); });
        // A cancelled run gives no value and leaves the grid with its heading only; a run that
        // found nothing still goes on to the fill.
        if (!rows) return;
        FillDailyReportGrid(*MSFlexGrid1, *rows, windowTextMeasure(*this));
    });
}
