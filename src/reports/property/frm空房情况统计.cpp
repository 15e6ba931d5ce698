/*
 * Lets the user pick an office, tick buildings in a tree and list their vacant rooms in a grid.
 * Choosing an office fills the tree, the confirm button turns the ticks into building ids, and the
 * query runs on a worker connection through run_ before the grid is filled. The same button
 * cancels a run in progress. The tree also supplies the office names for the result, and the
 * export takes whatever the grid holds at that moment.
 */
#include "reports/property/frm空房情况统计.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSql.h"
#include "reports/property/VacantRoomData.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMdiSubWindow>

using namespace reports;

namespace {
// Each "|" starts a new column, "<" aligns it left and the padding blanks set its width. The five
// columns must match setCols(5) and the column numbers 0 to 4 written in Command2_Click.
const char* const kVacantFormat = "<序  |<项目                                      |<地址                                                           "
                                  "|<性质               |<业主姓名            ";
} // namespace

// Builds the child widgets first, then run_ and the handlers, and loads the data last.
frm空房情况统计::frm空房情况统计(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm空房情况统计");
    setWindowTitle("空房情况统计");
    QLabel* officeLabel = new QLabel("选择管理处", this);
    Combo1 = named(new ComboBox(this), "Combo1");
    QLabel* itemsLabel = new QLabel("管理项目", this);
    Check1 = named(new QCheckBox("全选", this), "Check1");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setMinimumWidth(twipsToPixels(4875));

    Picture2 = named(new QWidget(this), "Picture2");
    // Only slots 0 and 3 of Label1 are created. Slots 1 and 2 stay null, so a loop over the array
    // has to test for that.
    Label1[0] = named(new QLabel("空房清单", Picture2), "Label1", 0);
    Label1[0]->setAlignment(Qt::AlignCenter);
    QFont titleFont = Label1[0]->font();
    titleFont.setPointSize(12);
    Label1[0]->setFont(titleFont);
    Label1[0]->setStyleSheet("color: rgb(0, 0, 255);");
    Label1[3] = named(new QLabel(Picture2), "Label1", 3);
    Label1[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MSFlexGrid1 = named(new FlexGrid(Picture2), "MSFlexGrid1");
    MSFlexGrid1->setCols(5);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kVacantFormat);
    form::column(Picture2, {Label1[0], Label1[3], {MSFlexGrid1, 1}});

    Picture1 = named(new QWidget(this), "Picture1");
    Command2 = named(new QPushButton("统计确定", Picture1), "Command2");
    Command3 = named(new QPushButton("导出至Excel", Picture1), "Command3");
    Command4 = named(new QPushButton("退出", Picture1), "Command4");
    form::column(Picture1, {form::row({form::stretch, Command2, Command3, Command4})});
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    QWidget* left = new QWidget(this);
    form::column(left, {form::row({officeLabel, {Combo1, 1}}), form::row({itemsLabel, form::stretch, Check1}),
                        {TreeView1, 1}});
    left->layout()->setContentsMargins(0, 0, 0, 0);
    form::column(this, {{form::row({left, {Picture2, 1}}), 1}, Picture1, StatusBar1});
    form::setStartingSize(*this, {twipsToPixels(15000), twipsToPixels(8400)});

    // The progress callback writes to StatusBar1, so the status bar has to exist before a run can
    // start.
    run_ = std::make_unique<ReportRun>(Command2, [this](const QString& text) {
        StatusBar1->setPanelText(kReportMessagePanel, text);
    });
    Combo1->Click = [this] { Combo1_Click(); };
    // clicked fires on a user's click but not on setChecked, so setting the box from code does not
    // re-tick the tree.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { UnloadWindow(*this); });
    // Has to come after the widgets are built, because it writes to StatusBar1, Label1[3] and
    // Combo1.
    Form_Load();
}

// run_ is a member, so it is destroyed before the QWidget base deletes the child widgets. Command2
// and StatusBar1, which the run refers to, therefore still exist while it is torn down.
frm空房情况统计::~frm空房情况统计() = default;

void frm空房情况统计::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Applies only when the form sits in an MDI subwindow; the cast gives null for any other
    // parent.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (sub->windowFlags() & Qt::WindowMinimizeButtonHint) {
            // Changing window flags hides the window, hence the show() that follows. That show can
            // bring control back here, and the flag test above then fails, which ends the
            // recursion.
            sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMinimizeButtonHint);
            sub->show();
        }
    MaximiseWhenActive(*this);
}

void frm空房情况统计::Form_Load()
{
    RunHandler([this] {
        ShowOperator(*StatusBar1);
        // The date is stamped once at load; later runs leave the caption as it is.
        Label1[3]->setText("统计截止日期：" + Today().toString("yyyy-MM-dd"));
        FillOfficeList(*Combo1, OfficeFilter::residentialOrMixed());
    });
}

void frm空房情况统计::Combo1_Click()
{
    const QString entry = Combo1->Text();
    // With no office chosen the tree keeps its present content.
    if (entry.isEmpty()) return;
    RunHandler([&] { FillOfficeBuildingTree(*TreeView1, db(), entry); });
}

void frm空房情况统计::Check1_Click()
{
    TickAll(*TreeView1, Check1->isChecked());
}

void frm空房情况统计::TreeView1_NodeCheck(TreeNode* node)
{
    // Only office nodes, whose keys start with "*", hand their tick to the buildings below. A tick
    // on a building changes nothing else.
    if (node->key().startsWith(u'*')) PassTicksDown(node);
}

void frm空房情况统计::Command2_Click()
{
    // Must stay first: a click during a run only cancels it and neither clears the grid nor starts
    // a second run.
    if (run_->cancelIfRunning()) return;
    // Drops the old result but keeps the header row. A cancelled run or an empty selection
    // therefore leaves an empty list, not stale rows.
    MSFlexGrid1->setRows(1);
    const std::vector<qint64> buildings = TickedBuildingIds(*TreeView1);
    if (buildings.empty()) {
        MsgBox("请选择要统计的项目及门牌地址", vb::vbOKOnly, AppExeName());
        return;
    }
    RunHandler([&] {
        std::vector<VacantRoom> rooms;
        // The worker lambda only fills rooms; all grid access waits until run has returned.
        const bool done = run_->run([&](Db& worker, ReportProgress& progress) {
            progress.step("正在统计空房");
            rooms = VacantRooms(worker, buildings);
        });
        // An unfinished run writes nothing, even if some rooms were read.
        if (!done) return;
        // Maps office code to caption from the tree: a node with key "*12" is stored under "12".
        // The first node with a code wins, and a code not found gives an empty name below.
        QHash<QString, QString> offices;
        for (TreeNode* node : TreeView1->nodes())
            if (node->key().startsWith(u'*') && !offices.contains(node->key().mid(1)))
                offices.insert(node->key().mid(1), node->text());
        MSFlexGrid1->setRedraw(false);
        MSFlexGrid1->setRows(int(rooms.size()) + 1);
        for (size_t i = 0; i < rooms.size(); ++i) {
            const VacantRoom& room = rooms[i];
            // Row 0 is the header, so rooms[0] goes to row 1, which is also its serial number.
            const int row = int(i) + 1;
            MSFlexGrid1->setTextMatrix(row, 0, QString::number(row));
            MSFlexGrid1->setTextMatrix(row, 1, offices.value(room.office));
            MSFlexGrid1->setTextMatrix(row, 2, room.address);
            const QString kind = VacantKind(room);
            MSFlexGrid1->setTextMatrix(row, 3, kind);
            // A room of kind 空置房 shows no household name; the other kinds show the name that was
            // read.
            MSFlexGrid1->setTextMatrix(row, 4, kind == "空置房" ? QString() : room.name);
        }
        MSFlexGrid1->setRedraw(true);
    });
}

void frm空房情况统计::Command3_Click()
{
    RunHandler([this] { ExportGrid(*MSFlexGrid1, "空房清单", "空房清单", QString(), false); });
}
