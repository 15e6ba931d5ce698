/*
 * Offers offices, charge items and buildings for reminders and turns the ticks into a work table
 * shown in a modal sheet. Choosing an office rebuilds the building tree, and a click or tick on a
 * building queries its households for the month in Text1. The node keys carry the data between
 * steps: "ID" plus a building id, and a household id plus "S". Printing reads the ticks back
 * through helpers shared with the newer reminder screen, creates the table, optionally requires
 * late-fee rates, and hands the table name to the sheet.
 */
#include "receivables/reminders/frm催缴通知单打印.h"

#include "platform/Clock.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "platform/db/Db.h"
#include "receivables/reminders/frm催缴通知单.h"
#include "receivables/reminders/frm催缴通知单打印New.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

#include <QGroupBox>

using namespace reminders;

namespace {
// Used both as the starting size and as the floor of sizeHint. expandedTo takes the larger value
// per dimension, so a minimum hint of 800 by 400 gives 800 by 520.
constexpr QSize kOlderReminderSize{700, 520};
ErrorBox olderReminderBox() { return ErrorBox::numbered(); }
} // namespace

frm催缴通知单打印::frm催缴通知单打印(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm催缴通知单打印");
    setWindowTitle("催缴通知单打印");
    Combo1 = named(new ComboBox(this), "Combo1");
    TreeView3 = named(new KeyedTree(this), "TreeView3");
    TreeView3->setCheckBoxes(true);
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setCheckBoxes(true);
    Check2 = named(new QCheckBox("全选", this), "Check2");
    Text1 = named(new QLineEdit(this), "Text1");
    attachIntegerKeyFilter(*Text1);
    Check1 = named(new QCheckBox("计算滞纳金", this), "Check1");
    Command3 = named(new QPushButton("打印", this), "Command3");
    Command1 = named(new QPushButton("退出", this), "Command1");
    const char* notes[3] = {"注：收费项目选择不能超过三种。", "管理项目", "截止日期"};
    for (int i = 0; i < 3; ++i) Label1[i] = named(new QLabel(QString::fromUtf8(notes[i]), this), "Label1", i);
    Label2 = named(new QLabel("催缴通知单格式：", this), "Label2");

    auto* frame2 = named(new QGroupBox("选择收费项目", this), "Frame2");
    form::column(frame2, {{TreeView3, 1}, Label1[0]});
    auto* frame1 = named(new QGroupBox("选择楼室", this), "Frame1");
    form::column(frame1, {{TreeView1, 1}, Check2});
    form::column(this, {form::row({Label1[1], {Combo1, 1}}), form::row({{frame2, 1}, {frame1, 2}}),
                        form::row({Label1[2], Text1, Check1, Label2, form::Stretch{1}, Command3, Command1})});
    form::setStartingSize(*this, kOlderReminderSize);

    Combo1->Click = [this] { Combo1_Click(); };
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    // Captures nothing, because the tick rule is a free function that works on the node alone.
    TreeView3->NodeCheck = [](TreeNode* node) { PropagateReminderTick(node); };
    form::onClicks({{Command3, [this] { Command3_Click(); }}, {Command1, [this] { UnloadWindow(*this); }}});
    // Must stay last: it fills the combo box, item tree and month box created above.
    Form_Load();
}

QSize frm催缴通知单打印::sizeHint() const { return kOlderReminderSize.expandedTo(minimumSizeHint()); }

void frm催缴通知单打印::Form_Load()
{
    CenterInMDI(*this);
    RunHandler(
        [this] {
            for (const QString& entry : BuildOfficeList(OfficeFilter::residential())) Combo1->AddItem(entry);
            FillReminderItemTree(db(), *TreeView3);
        },
        ErrorBox::descriptionOnly());
    Text1->setText(Today().toString("yyyyMM"));
}

void frm催缴通知单打印::Combo1_Click()
{
    TreeView1->clear();
    // setChecked does not emit clicked, so this resets the box for the new list without running
    // Check2_Click.
    Check2->setChecked(false);
    RunHandler(
        [this] {
            for (const ReminderBuilding& b : ListReminderBuildings(db(), OfficeCodeOf(Combo1->Text()))) {
                // Building 42 gets the key "ID42". fetchHouseholds tests the prefix and cuts off
                // these two characters to recover the id, so both places must change together.
                TreeNode* node = TreeView1->addNode(nullptr, "ID" + QString::number(b.id), b.address);
                node->setExpanded(true);
            }
        },
        ErrorBox{[](long n, const QString& d) { return QString::number(n) + "\n出现" + d + "错误"; }, vb::vbOKOnly});
}

void frm催缴通知单打印::Check2_Click()
{
    for (TreeNode* n : TreeView1->nodes()) n->setChecked(Check2->isChecked());
}

bool frm催缴通知单打印::Check()
{
    if (Combo1->ListIndex() < 0) return true;
    if (IsReminderMonth(Text1->text())) return true;
    MsgBox(Text1->text() + "是非法日期");
    Text1->setFocus();
    return false;
}

void frm催缴通知单打印::fetchHouseholds(TreeNode* building)
{
    // Household keys such as "1057S" fail the prefix test, so clicking a household queries
    // nothing. Existing children mean the building is already loaded; one whose query returned no
    // households is queried again at the next click.
    if (!building || !building->key().startsWith("ID") || building->children() > 0) return;
    // The month is a parameter of the query below. After a rejected month the building stays
    // without children, so a later click can try again.
    if (!IsReminderMonth(Text1->text())) {
        MsgBox(Text1->text() + "是非法日期");
        return;
    }
    WaitCursor wait;
    RunHandler(
        [&] {
            std::vector<KeyedTree::NewNode> nodes;
            // "ID42" becomes 42 for the query, and household 1057 becomes the key "1057S". The
            // nodes are collected first, so a query that throws adds none of them to the tree.
            for (const ChargeableHousehold& h : ListChargeableHouseholds(db(), building->key().mid(2).toLongLong(), Text1->text()))
                nodes.push_back({QString::number(h.id) + "S", h.nodeText(), 0});
            TreeView1->addNodes(building, nodes);
            building->setExpanded(true);
        },
        olderReminderBox());
}

void frm催缴通知单打印::TreeView1_NodeClick(TreeNode* node) { fetchHouseholds(node); }

void frm催缴通知单打印::TreeView1_NodeCheck(TreeNode* node)
{
    // The fetch has to come first: the tick is copied to existing children, so a building ticked
    // before it was loaded would otherwise have none to pass it to.
    fetchHouseholds(node);
    PropagateReminderTick(node);
}

void frm催缴通知单打印::Command3_Click()
{
    RunHandler(
        [this] {
            // The choice is settled before the table is created, so a rejected choice leaves no
            // table behind.
            const auto choice = TickedReminderChoice(*TreeView3, *TreeView1);
            if (!choice) return;
            const QStringList& items = choice->items;
            QString table;
            {
                WaitCursor wait;
                // The inner block ends the wait cursor before a message or the sheet appears; the
                // table name is declared outside because it is needed afterwards.
                table = CreateReminderWorkTable(db(), Now(), currentUser().gUserName, choice->households, items, Text1->text());
            }
            if (Check1->isChecked()) {
                LateFeeRates = LoadLateFeeRates(db(), items);
                if (LateFeeRates.empty()) {
                    // The sheet drops the table when it closes, but on this path it is not opened,
                    // so the table has to be dropped here.
                    db().dropTableIfExists(table);
                    MsgBox("没有设置过滞纳金计算标准，无法计算滞纳金");
                    return;
                }
            }
            // The sheet's office is the one chosen here, which matches its rows.
            frm催缴通知单 sheet(this);
            // The sheet needs its table and office before it is shown, so prepare comes ahead of
            // ExecModal.
            sheet.prepare({table, OfficeCodeOf(Combo1->Text())});
            ExecModal(sheet);
        },
        ErrorBox::descriptionOnly());
}
