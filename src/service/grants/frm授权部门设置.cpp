/*
 * Grants departments to an employee and takes them away again, using two lists and a tree with
 * check boxes. Picking an employee runs EmployeeChosen, which fills List2 with the stored grants
 * and List3 with the departments of the employee's posts, then builds the tree from the current
 * departments without those in List3. Adding stores the ticked leaves of the tree, and removing
 * deletes the ticked entries of List2. Both then read List2 again from the database, so the list
 * shows what is stored.
 */
#include "service/grants/frm授权部门设置.h"

#include "data/access/AccessGrantData.h"
#include "data/reference/Staff.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

#include <QStyle>

frm授权部门设置::frm授权部门设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm授权部门设置");
    setWindowTitle("员工授权部门设置");
    picker = new grants::EmployeePicker(this, {true});
    // Label1[1] is not assigned in this constructor and stays null, so code that walks the array
    // has to skip it.
    Label1[2] = named(new QLabel("已授权处部门列表", this), "Label1", 2);
    Check2 = named(new QCheckBox("全选", this), "Check2");
    List2 = named(new ListBox(this), "List2");
    List2->setCheckBoxStyle(true);
    Label1[3] = named(new QLabel("人事系统已设置部门", this), "Label1", 3);
    List3 = named(new ListBox(this), "List3");
    Label1[0] = named(new QLabel("部门列表", this), "Label1", 0);
    Check1 = named(new QCheckBox("全选", this), "Check1");
    TreeView2 = named(new KeyedTree(this), "TreeView2");
    TreeView2->setCheckBoxes(true);
    TreeView2->setImageList({style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_DirIcon)});
    Command1 = named(new QPushButton("<< 添加", this), "Command1");
    Command2 = named(new QPushButton("移除 >>", this), "Command2");
    Command3 = named(new QPushButton("退出", this), "Command3");
    picker->setActionButtons(Command1, Command2);

    form::column(this, {picker,
                        {form::row({{form::column({form::row({Label1[2], form::stretch, Check2}), {List2, 2}, Label1[3],
                                                   {List3, 1}}),
                                     1},
                                    form::column({form::stretch, Command1, Command2, form::stretch}),
                                    {form::column({form::row({Label1[0], form::stretch, Check1}), {TreeView2, 1}}), 1}}),
                         1},
                        form::row({form::stretch, Command3}), picker->StatusBar1});
    form::setStartingSize(*this, {760, 600});

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Check1, [this] { Check1_Click(); }},
                    {Check2, [this] { Check2_Click(); }}});
    // The callbacks are set before Form_Load calls picker->Load(), so a choice made during loading
    // would already reach this form.
    TreeView2->NodeCheck = [this](TreeNode* node) { TreeView2_NodeCheck(node); };
    picker->EmployeeChosen = [this](const QString& staff, const std::optional<QString>&) { EmployeeChosen(staff); };
    picker->BeforeSearch = [this] { List3->Clear(); };
    picker->NobodyFound = [this] { List2->Clear(); };
    Form_Load();
}

void frm授权部门设置::Form_Load()
{
    CenterInMDI(*this);
    picker->Load();
    List3->Clear();
    // The same nodes as the panel's tree.
    try {
        grants::BuildDepartmentNodes(*TreeView2, picker->departments());
    } catch (const std::exception&) {
    }
}

void frm授权部门设置::EmployeeChosen(const QString& staff)
{
    FillGrantedDepartments(staff);
    // List3 has to be filled before the tree is built, because BuildAvailableDepartmentTree takes
    // the codes to leave out from it. In the other order the tree would follow the employee chosen
    // before.
    FillPostDepartments(staff);
    // Without a post List3 is empty and the tree offers every department again; nothing can be
    // added or removed until another employee is chosen.
    BuildAvailableDepartmentTree();
}

void frm授权部门设置::FillGrantedDepartments(const QString& staff)
{
    // Cleared ahead of the read, so a failed read does not leave another employee's grants on
    // show.
    List2->Clear();
    RunHandler([&] {
        for (const data::access::DepartmentGrantRecord& g : data::access::GrantedDepartments(db(), staff))
            List2->AddItem(g.entry());
        if (List2->ListCount() > 0) List2->setListIndex(0);
    });
}

bool frm授权部门设置::FillPostDepartments(const QString& staff)
{
    List3->Clear();
    bool any = false;
    RunHandler([&] {
        const std::vector<data::reference::PostEntry> posts = data::reference::CurrentPosts(db(), staff);
        for (const data::reference::PostEntry& p : posts) List3->AddItem(p.职能部门编号 + u' ' + p.职能部门名称);
        any = !posts.empty();
        if (!any) {
            MsgBox("员工【" + picker->Text1->text() + "】没有岗位，不能授权部门！", vb::vbOKOnly);
            // This form only switches the two buttons off; picker was handed both through
            // setActionButtons.
            Command1->setEnabled(false);
            Command2->setEnabled(false);
        }
    });
    return any;
}

void frm授权部门设置::BuildAvailableDepartmentTree()
{
    // Rebuilding drops the ticks set so far. Departments already granted stay in the tree, since
    // only List3 is consulted and not List2.
    TreeView2->clear();
    QStringList excluded;
    for (int i = 0; i < List3->ListCount(); ++i) excluded << EntryCode(List3->List(i));
    // Errors while the tree is built leave the nodes added so far.
    try {
        grants::BuildDepartmentNodes(*TreeView2, data::reference::CurrentDepartments(db(), {excluded, {}}));
    } catch (const std::exception&) {
    }
}

void frm授权部门设置::CheckChildNodes(TreeNode* node)
{
    for (int i = 0; i < node->children(); ++i) {
        TreeNode* child = node->childNode(i);
        // The parent's state is copied, so unticking a parent unticks its whole branch as well.
        child->setChecked(node->checked());
        if (child->children() > 0) CheckChildNodes(child);
    }
}

void frm授权部门设置::TreeView2_NodeCheck(TreeNode* node)
{
    // Ticks travel downwards only: unticking one child leaves its parent ticked. This does not
    // change what is granted, because Command1_Click skips nodes that have children.
    if (node && node->children() > 0) CheckChildNodes(node);
}


void frm授权部门设置::Command1_Click()
{
    // A ticked parent passes this test although only leaves are stored. If its leaves have all
    // been unticked, departments stays empty below and nothing is written.
    bool anyTicked = false;
    for (TreeNode* node : TreeView2->nodes()) anyTicked = anyTicked || node->checked();
    if (!anyTicked) {
        MsgBox("请勾选要授权的部门！", vb::vbInformation, "系统提示");
        return;
    }
    if (!picker->EmployeeChecked(*List2)) return;
    const QString staff = picker->StaffNumber();
    if (picker->RefusesSelfGrant()) return;
    RunHandler([&] {
        std::vector<data::access::DepartmentGrantRecord> departments;
        for (TreeNode* node : TreeView2->nodes()) {
            if (!node->checked() || node->children() > 0) continue;
            const QString text = node->text();
            // The node text is split at its first blank: "0102 工程部 二组" gives the code "0102" and
            // the name "工程部 二组". A text without a blank is all code, with an empty name.
            const int blank = text.indexOf(u' ');
            departments.push_back({blank < 0 ? text : text.left(blank), blank < 0 ? QString() : text.mid(blank + 1)});
        }
        if (!departments.empty()) data::access::AddDepartmentGrants(db(), staff, departments, currentUser().gUserId);
    });
    FillGrantedDepartments(staff);
}

void frm授权部门设置::Command2_Click()
{
    if (!List2->AnySelected()) {
        MsgBox("请勾选要移除的部门！", vb::vbInformation, "系统提示");
        return;
    }
    if (MsgBox("确认要移除勾选的已授权部门吗？", vb::vbYesNo | vb::vbQuestion, "系统提示") == vb::vbNo) return;
    if (!picker->EmployeeChecked(*List2)) return;
    const QString staff = picker->StaffNumber();
    // The ticks are read here, before FillGrantedDepartments clears List2 and loses them.
    RunHandler([&] { data::access::RemoveDepartmentGrants(db(), staff, grants::CheckedCodes(*List2)); });
    FillGrantedDepartments(staff);
}

void frm授权部门设置::Command3_Click() { UnloadWindow(*this); }

void frm授权部门设置::Check1_Click()
{
    // The loop runs over nodes() directly, so parents and leaves get the same state without
    // CheckChildNodes.
    for (TreeNode* node : TreeView2->nodes()) node->setChecked(Check1->isChecked());
}

void frm授权部门设置::Check2_Click() { grants::TickAllEntries(*List2, *Check2); }
