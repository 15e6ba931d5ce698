/*
 * Builds the receipt-issue window and runs its statistics. The constructor creates and wires the
 * widgets and ends with Form_Load, which fills the lists. A run gathers the selection into a plain
 * structure, lets a worker read the lines, keeps them in Rows and fills the first grid; the payer
 * panel then narrows that grid into a second one lying over it. OfficeDeptCode follows the chosen
 * office and decides which custom formats the receipt-kind tree offers.
 */
#include "reports/daily/frm开票数据统计.h"

#include "data/reference/Offices.h"
#include "data/reference/ReceiptTypes.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "reports/frame/ReportFrame.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCloseEvent>
#include <QStyle>

using namespace reports;

// The order matters towards the end: the run object needs the 统计 button and the status bar, and
// Form_Load needs all the widgets, so both come after the layout.
frm开票数据统计::frm开票数据统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm开票数据统计");
    setWindowTitle("开票数据统计");
    const QList<QIcon> images = {style()->standardIcon(QStyle::SP_DirIcon), style()->standardIcon(QStyle::SP_FileIcon)};

    Picture4 = named(new QWidget(this), "Picture4");
    Picture4->setAutoFillBackground(true);
    QPalette strip = Picture4->palette();
    strip.setColor(QPalette::Window, QColor(0xD7, 0xD7, 0xD7));
    Picture4->setPalette(strip);
    Label6 = named(new ClickLabel("隐藏", Picture4), "Label6");
    Label6->setWordWrap(true);
    form::column(Picture4, {Label6, form::stretch});

    Picture2 = named(new QWidget(this), "Picture2");
    Frame1 = named(new QGroupBox("选择管理处", Picture2), "Frame1");
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Check2 = named(new QCheckBox("全选", Frame1), "Check2");
    TreeView1 = named(new KeyedTree(Frame1), "TreeView1");
    Label1_1 = named(new QLabel("票据类型", Frame1), "Label1", 1);
    Check1 = named(new QCheckBox("全选", Frame1), "Check1");
    TreeView2 = named(new KeyedTree(Frame1), "TreeView2");
    for (KeyedTree* t : {TreeView1, TreeView2}) {
        t->setCheckBoxes(true);
        t->setHeaderHidden(true);
        t->setImageList(images);
    }
    Picture1 = named(new QWidget(Frame1), "Picture1");
    DTPicker1 = named(new QDateEdit(Picture1), "DTPicker1");
    DTPicker2 = named(new QDateEdit(Picture1), "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    Check3 = named(new QCheckBox("仅显示未收款票据", Picture1), "Check3");
    const QStringList captions = {"统计", "输出", "退出", "筛选"};
    for (int i = 0; i < 4; ++i) Command1[size_t(i)] = named(new QPushButton(captions[i], Picture1), "Command1", i);
    Combo2 = named(new ComboBox(Picture1), "Combo2");
    Label4 = named(new QLabel("收款方式", Picture1), "Label4");
    // The payment-method box is hidden but still in use: BuildIssueDetail reads its index, and
    // Form_Load leaves it at 0, which stands for all methods.
    Combo2->setVisible(false);
    Label4->setVisible(false);
    form::column(Picture1, {form::row({new QLabel("开票日期"), {DTPicker1, 1}}), form::row({new QLabel("至"), {DTPicker2, 1}}),
                            Check3, form::row({Command1[0], Command1[1]}), form::row({Command1[2], Command1[3]}),
                            form::row({Label4, Combo2})});
    Picture3 = named(new QWidget(Frame1), "Picture3");
    Text1 = named(new QLineEdit(Picture3), "Text1");
    Command2 = named(new QPushButton("确定", Picture3), "Command2");
    Command3 = named(new QPushButton("输出", Picture3), "Command3");
    Command4 = named(new QPushButton("关闭", Picture3), "Command4");
    form::column(Picture3, {new QLabel("输入付款人"), Text1, form::row({Command2, Command3, Command4}), form::stretch});
    Picture3->setVisible(false);
    // The payer panel shares one overlay cell with the date panel, so it needs a filled background
    // to cover what lies beneath it.
    Picture3->setAutoFillBackground(true);
    form::column(Frame1, {Combo1, form::row({new QLabel("收费项目"), form::stretch, Check2}), {TreeView1, 3},
                          form::row({Label1_1, form::stretch, Check1}), {TreeView2, 2}, form::overlay({Picture1, Picture3})});
    form::column(Picture2, {Frame1});
    Picture2->setMinimumWidth(twipsToPixels(3345));

    Label5 = named(new QLabel("开票数据明细表", this), "Label5");
    Label5->setAlignment(Qt::AlignCenter);
    QFont title = Label5->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label5->setFont(title);
    Frame2 = named(new QGroupBox("开票数据清单", this), "Frame2");
    MSFlexGrid1 = named(new FlexGrid(Frame2), "MSFlexGrid1");
    MSFlexGrid2 = named(new FlexGrid(Frame2), "MSFlexGrid2");
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2}) {
        g->setCols(13);
        g->setFixedRows(1);
        g->setFixedCols(1);
    }
    MSFlexGrid1->setFormatString(kIssueDetailFormat);
    MSFlexGrid2->setFormatString(kPayerGridFormat);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setVisible(false);
    // Both grids occupy the same place; the second is shown and raised only while a payer filter
    // is in force.
    form::column(Frame2, {{form::overlay({MSFlexGrid1, MSFlexGrid2}), 1}});
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);
    form::column(this, {{form::row({Picture4, Picture2, {form::column({Label5, {Frame2, 1}}), 1}}), 1}, StatusBar1});
    form::setStartingSize(*this, {1000, 660});

    run_ = std::make_unique<ReportRun>(Command1[0], [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    Combo1->Click = [this] { Combo1_Click(); };
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    // The index is captured by value, so each button keeps its own number for Command1_Click.
    for (int i = 0; i < 4; ++i)
        connect(Command1[size_t(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Label6->Click = [this] { Label6_Click(); };
    Form_Load();
}

frm开票数据统计::~frm开票数据统计() = default;

void frm开票数据统计::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm开票数据统计::closeEvent(QCloseEvent* event)
{
    // A close during a run becomes a cancel and the window stays. BuildIssueDetail is then still
    // waiting for its read and uses this window's members when the read returns, so the window
    // must not go first.
    if (run_->cancelIfRunning()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frm开票数据统计::Form_Load()
{
    ShowOperator(*StatusBar1);
    MSFlexGrid1->setRows(1);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) MSFlexGrid1->setFixedAlignment(c, flex::AlignCenterCenter);
    // A width of 0 hides the last column without removing it, so the column numbers stay as they
    // are.
    MSFlexGrid1->setColWidth(MSFlexGrid1->cols() - 1, 0);
    // The dates are set outside the guarded block, so they are filled even when a database read
    // below fails.
    DTPicker1->setDate(Today());
    DTPicker2->setDate(Today());
    // A failing step skips the rest; the screen opens with what was filled.
    RunHandler([this] {
        OfficeFilter offices = OfficeFilter::residentialOrMixed();
        offices.codeAsText = true;
        FillOfficeList(*Combo1, offices);
        ChargeItemTreeStyle items;
        items.categoryLetter = "S";
        items.itemOrder = data::reference::ListOrder::ByCode;
        items.endDateFormat = "yyyy-MM-dd";
        FillChargeItemTree(*TreeView1, db(), items);
        Combo2->Clear();
        // The entry for all methods must stay at index 0 with the real names from 1 on, because
        // BuildIssueDetail recognises it by position and not by its text.
        Combo2->AddItem("选择全部");
        for (const QString& method : PaymentMethodNames(db())) Combo2->AddItem(method);
        Combo2->setListIndex(0);
        FillReceiptKindTree();
    }, ErrorBox::numbered(AppExeName()));
}

// Rebuilds the tree from three sources in turn: the receipt types, the custom formats with 票据管理 =
// 1, and those of the current department with 票据管理 = 0. All are collected first and added in one
// call at the top level. The old nodes are dropped, and their ticks with them.
void frm开票数据统计::FillReceiptKindTree()
{
    TreeView2->clear();
    std::vector<KeyedTree::NewNode> kinds;
    // The closing letter of a key tells a type from a format, so code "01" gives "01P" as a type
    // and "01Z" as a format. It has to be exactly one character, since BuildIssueDetail takes the
    // keys without their last one.
    for (const data::reference::ReceiptType& type : data::reference::ReceiptTypes(db()))
        kinds.push_back({type.code + "P", type.entry(), 1});
    const auto formats = [&](const QString& where, const QVariantList& params) {
        for (const Row& r : db().query("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE " + where + " ORDER BY ID", params))
            kinds.push_back({r.text("编号字") + "Z", r.text("编号字") + " " + r.text("格式名称"), 2});
    };
    formats("票据管理 = 1", {});
    formats("部门编号 = ? AND 票据管理 = 0", {OfficeDeptCode});
    TreeView2->addNodes(nullptr, kinds);
}

void frm开票数据统计::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    RunHandler([this] {
        // The department has to be set before the tree is refilled, because the tree's last query
        // selects by it.
        if (const auto dept = data::reference::ListedOfficeDepartmentCode(db(), EntryCode(Combo1->Text()))) OfficeDeptCode = *dept;
        FillReceiptKindTree();
    });
}

void frm开票数据统计::Check1_Click() { TickAll(*TreeView2, Check1->isChecked()); }
void frm开票数据统计::Check2_Click() { TickAll(*TreeView1, Check2->isChecked()); }

void frm开票数据统计::TreeView1_NodeCheck(TreeNode* node)
{
    // Only a node with children has ticks to pass on; ticking a single item changes nothing else.
    if (node && node->children() > 0) PassTicksDown(node);
}

// The list entry is a code, a blank and a name, and everything after the first blank counts as the
// name: "01 East Court" gives "East Court". An entry without a blank gives an empty name.
QString frm开票数据统计::officeName() const
{
    const QString entry = Combo1->Text();
    const qsizetype blank = entry.indexOf(u' ');
    return blank < 0 ? QString() : entry.mid(blank + 1);
}

QString frm开票数据统计::dateRange() const
{
    return "日期范围:" + TitleDate(DTPicker1->date()) + "至" + TitleDate(DTPicker2->date());
}

void frm开票数据统计::Command1_Click(int index)
{
    // The 统计 button doubles as the cancel button. This test has to come before the switch, or a
    // second click would start a new run inside the one still waiting.
    if (index == 0 && run_->cancelIfRunning()) return;
    switch (index) {
    case 0:
        BuildIssueDetail();
        break;
    case 1:
        if (Combo1->Text().isEmpty()) return;
        // This button exports the full listing, even while the filtered grid lies on top; the
        // payer panel has its own export in Command3_Click.
        ExportGrid(*MSFlexGrid1, "开票明细表", "(" + officeName() + ")" + " 开票明细表", dateRange(), false);
        break;
    case 2:
        UnloadWindow(*this);
        break;
    case 3:
        Picture3->setVisible(true);
        // Showing the panel is not enough, as the date panel sits in the same cell; raising it
        // puts it in front.
        Picture3->raise();
        break;
    }
}

// Works on the rows already in the first grid, so it needs a finished run but no database access.
// An empty payer or a false result from the filter leaves the view as it is.
void frm开票数据统计::Command2_Click()
{
    const QString payer = Text1->text().trimmed();
    if (payer.isEmpty()) return;
    if (!FilterByPayer(*MSFlexGrid1, *MSFlexGrid2, payer)) return;
    // Row 0 is the heading, so the fitting takes the data rows from 1 on, and it is done before
    // the grid becomes visible.
    GrowColumnWidthsToCells(*MSFlexGrid2, windowTextMeasure(*this), 90, 0, MSFlexGrid2->cols() - 1, 1,
                            MSFlexGrid2->rows() - 1);
    MSFlexGrid2->setVisible(true);
    MSFlexGrid2->raise();
}

void frm开票数据统计::Command3_Click()
{
    const QString payer = Text1->text().trimmed();
    if (payer.isEmpty()) return;
    ExportGrid(*MSFlexGrid2, payer + "开票明细表", "(" + payer + ")" + " 开票明细表", dateRange(), false);
}

// Takes back both the filter and its panel. The first grid was only covered, so the full listing
// reappears without a new run. The payer's text stays in its box.
void frm开票数据统计::Command4_Click()
{
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setVisible(false);
    Picture3->setVisible(false);
}

void frm开票数据统计::Label6_Click()
{
    // The label's text is the only record of the state, and it names the next action. From "隐藏" a
    // click hides the panel and writes "显示"; the next click does the reverse.
    const bool hide = Label6->text() != "显示";
    Label6->setText(hide ? "显示" : "隐藏");
    Picture2->setVisible(!hide);
}

// Every choice is copied from the widgets into s before the read starts, so the worker never has
// to touch a widget. The read is awaited here, which is why the worker may use s by reference.
// Each check that fails returns before the earlier result is touched.
void frm开票数据统计::BuildIssueDetail()
{
    if (Combo1->ListIndex() < 0 || Combo2->ListIndex() < 0) return;
    IssueSelection s;
    s.from = DTPicker1->date();
    s.to = DTPicker2->date();
    // This call does more than check: it also fills s.itemCodes from the ticked items.
    if (!CheckDaysAndItems(s.from, s.to, *TreeView1, "请选择收费项目!", s.itemCodes)) return;
    s.kindCodes = TickedKeysWithoutLast(*TreeView2);
    if (s.kindCodes.isEmpty()) {
        MsgBox("请选择票据类型!", vb::vbInformation, "提示");
        return;
    }
    // The choice of all methods is spelled out as the list of names, so with three methods listed
    // s.methods holds three entries. The loop starts at 1 to leave out the entry for all.
    if (Combo2->ListIndex() == 0)
        for (int i = 1; i < Combo2->ListCount(); ++i) s.methods << Combo2->List(i);
    else
        s.methods << Combo2->Text();
    s.officeCode = EntryCode(Combo1->Text());
    s.unpaidOnly = Check3->isChecked();
    RunHandler([&] {
        auto rows = run_->read("正在统计开票数据", [&](Db& worker) { return IssueDetailRows(worker, s); });
        // No value means the run was cancelled, which is different from an empty list: an empty
        // list goes on and replaces the earlier rows.
        if (!rows) return;
        Rows = std::move(*rows);
        FillIssueDetailGrid(*MSFlexGrid1, Rows, windowTextMeasure(*this));
    }, ClearingBeforeBox(ErrorBox::numbered(), [this] {
        // A failed run leaves no figures of an earlier one beside its box (a cancel keeps them).
        Rows.clear();
        MSFlexGrid1->setRows(1);
    }));
}
