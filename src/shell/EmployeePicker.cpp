/*
 * Lets a screen choose one employee, either from a department tree with its staff list or by
 * searching for an exact name or number. Both ways write "number name" into the box and pass the
 * staff number to EmployeeChosen. Opening a popup disables the host's two action buttons, and a
 * choice enables them again. Load has to run first, as it fills the tree and the status bar.
 */
#include "shell/EmployeePicker.h"

#include "data/reference/ListSql.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Twips.h"
#include "platform/db/Db.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <QKeyEvent>
#include <QSet>
#include <QStyle>

namespace grants {

namespace {

// Adds the departments below one node, depth first, scanning the whole array at each level. Keys
// carry a "$" before the code, so code 12 is node "$12". The check for an existing node also ends
// the recursion when parent links form a ring or a department names itself.
void AddChildDepartments(KeyedTree& tree, const std::vector<DepartmentRecord>& departments, TreeNode* parent,
                         const QString& code)
{
    for (const DepartmentRecord& d : departments) {
        if (d.parent != code || d.parent.isEmpty()) continue;
        // A department with a second current parent stands under the first one reached.
        if (tree.findNode("$" + d.code)) continue;
        TreeNode* node = tree.addNode(parent, "$" + d.code, d.code + u' ' + d.name, 2);
        AddChildDepartments(tree, departments, node, d.code);
    }
}

} // namespace

// Builds the tree in up to two passes. If A and B name each other as parent, both count as below
// and the first pass adds neither; under ParentNotListed the second pass makes A a top node and B
// its child. Under WithoutParent such a ring stays out, as does a department whose parent is not
// in the array.
void BuildDepartmentNodes(KeyedTree& tree, const std::vector<DepartmentRecord>& departments, DepartmentRoots roots)
{
    // Departments with a parent link to another department of the array stand below it.
    QSet<QString> listed, below;
    for (const DepartmentRecord& d : departments) listed.insert(d.code);
    for (const DepartmentRecord& d : departments)
        if (!d.parent.isEmpty() && d.parent != d.code && listed.contains(d.parent)) below.insert(d.code);
    const auto atTop = [&](const DepartmentRecord& d) {
        if (roots == DepartmentRoots::WithoutParent) return d.parent.isEmpty();
        return !below.contains(d.code);
    };
    const auto addTop = [&](const DepartmentRecord& d) {
        TreeNode* node = tree.addNode(nullptr, "$" + d.code, d.code + u' ' + d.name, 1);
        AddChildDepartments(tree, departments, node, d.code);
    };
    for (const DepartmentRecord& d : departments)
        if (atTop(d) && !tree.findNode("$" + d.code)) addTop(d);
    if (roots == DepartmentRoots::ParentNotListed)
        for (const DepartmentRecord& d : departments)
            if (!tree.findNode("$" + d.code)) addTop(d);
    if (tree.nodeCount() > 1) tree.nodes().front()->setExpanded(true);
}

// Lists staff with no leaving date and a post code on file who hold a post in the department. The
// join runs over posts by staff number, so someone with two posts there gets two rows. Sorting by
// length before value puts 99 ahead of 100, which plain text order would reverse.
std::vector<DepartmentEmployee> DepartmentEmployees(Db& db, const QString& departmentCode)
{
    std::vector<DepartmentEmployee> list;
    for (const Row& r : db.query(
             "SELECT 员工档案.工号, 员工档案.姓名, 岗位信息new.岗位名称 FROM 员工档案 "
             "INNER JOIN 岗位信息new ON 员工档案.工号 = 岗位信息new.工号 "
             "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
             "WHERE 岗位信息new.职能部门代号 = ? AND COALESCE(员工档案.离职日期, '') = '' "
             "AND COALESCE(员工档案.岗位编号, '') <> '' "
             "ORDER BY length(员工档案.工号), 员工档案.工号, 岗位信息new.岗位代号",
             {departmentCode}))
        list.push_back({r.text("工号"), r.text("姓名"), r.text("岗位名称")});
    return list;
}

// Matches the whole name or the whole staff number, with the same text bound to both. The join
// goes through the post code in the employee's own record, so the department returned is that
// post's. Namesakes give several rows.
std::vector<FoundEmployee> SearchEmployees(Db& db, const QString& text)
{
    std::vector<FoundEmployee> list;
    for (const Row& r : db.query(
             "SELECT 员工档案.工号, 员工档案.姓名, 职能部门new.职能部门名称, 职能部门new.职能部门编号 FROM 员工档案 "
             "INNER JOIN 岗位信息new ON 员工档案.岗位编号 = 岗位信息new.岗位代号 "
             "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
             "WHERE (员工档案.姓名 = ? OR 员工档案.工号 = ?) AND COALESCE(员工档案.离职日期, '') = '' "
             "AND COALESCE(员工档案.岗位编号, '') <> '' "
             "ORDER BY length(员工档案.工号), 员工档案.工号",
             {text, text}))
        list.push_back({r.text("工号"), r.text("姓名"), r.text("职能部门名称"), r.text("职能部门编号")});
    return list;
}

QStringList CheckedCodes(const ListBox& list)
{
    QStringList codes;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) codes << EntryCode(list.List(i));
    return codes;
}

void TickAllEntries(ListBox& list, QCheckBox& selectAll)
{
    if (list.ListCount() == 0) {
        selectAll.setChecked(false);
        return;
    }
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, selectAll.isChecked());
}

namespace {

// Enter in the employee box, for the screen that searches on it.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                // Returning true ends the key press here, so neither the line edit nor a default
                // button reacts to it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

void SelectWholeRow(FlexGrid& grid)
{
    if (grid.rows() <= grid.fixedRows()) return;
    grid.setCol(0);
    grid.setColSel(grid.cols() - 1);
}

} // namespace

EmployeePicker::EmployeePicker(QWidget* screen, Options options) : QWidget(screen), screen_(screen), options_(options)
{
    setObjectName("EmployeePicker");
    Label1_1 = named(new QLabel("选择员工", this), "Label1", 1);
    Text1 = named(new QLineEdit(this), "Text1");
    Command4 = named(new QPushButton(this), "Command4");
    Command4->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Command7 = named(new QPushButton("快速查找", this), "Command7");
    QHBoxLayout* line = form::row({Label1_1, {Text1, 1}, Command4, Command7});
    line->setContentsMargins(0, 0, 0, 0);
    setLayout(line);

    // The result list, panel and status bar are children of the screen rather than of this widget,
    // so they can extend beyond the picker's single line without being clipped to it.
    MSFlexGrid2 = named(new FlexGrid(screen), "MSFlexGrid2");
    MSFlexGrid2->setToolTip("双击选中");
    MSFlexGrid2->setCols(5);
    MSFlexGrid2->setFixedCols(1);
    // The fifth title is empty: column 4 holds the department code, which Load hides with zero
    // width and MSFlexGrid2_DblClick reads back.
    MSFlexGrid2->setFormatString("^序  |<工号      |<姓名        |<部门                      |");
    MSFlexGrid2->hide();
    MSFlexGrid2->setAutoFillBackground(true);

    Picture1 = named(new QFrame(screen), "Picture1");
    Picture1->setAutoFillBackground(true);
    Label3 = named(new QLabel("选择部门", Picture1), "Label3");
    TreeView1 = named(new KeyedTree(Picture1), "TreeView1");
    TreeView1->setImageList({style()->standardIcon(QStyle::SP_DirHomeIcon), style()->standardIcon(QStyle::SP_DirIcon)});
    MSFlexGrid1 = named(new FlexGrid(Picture1), "MSFlexGrid1");
    MSFlexGrid1->setToolTip("双击选中");
    MSFlexGrid1->setCols(4);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString("^序  |<工号      |<姓名        |<岗位                |");
    Command5 = named(new QPushButton("确定", Picture1), "Command5");
    Command6 = named(new QPushButton("关闭", Picture1), "Command6");
    form::column(Picture1, {Label3, {form::row({{TreeView1, 1}, {MSFlexGrid1, 1}}), 1},
                            form::row({form::stretch, Command5, Command6})});
    Picture1->hide();
    Picture1->setFrameStyle(QFrame::Box | QFrame::Raised);

    StatusBar1 = named(new StatusBar(screen), "StatusBar1");
    // Panel numbers start at 1: the captions take 1, 3 and 5, and Load writes user, department and
    // post into 2, 4 and 6. Inserting a panel among them means changing those numbers too.
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "操作员");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "部门");
    StatusBar1->addPanel();
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, "岗位");
    StatusBar1->addPanel(StatusBar::PanelStyle::Text, {}, 0, true);
    StatusBar1->addPanel(StatusBar::PanelStyle::Date);
    StatusBar1->addPanel(StatusBar::PanelStyle::Time);

    TreeView1->NodeClick = [this](TreeNode* node) { TreeView1_NodeClick(node); };
    MSFlexGrid1->Click = [this] { SelectWholeRow(*MSFlexGrid1); };
    MSFlexGrid2->Click = [this] { SelectWholeRow(*MSFlexGrid2); };
    MSFlexGrid1->DblClick = [this] { MSFlexGrid1_DblClick(); };
    MSFlexGrid2->DblClick = [this] { MSFlexGrid2_DblClick(); };
    form::onClicks({{Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }},
                    {Command7, [this] { Command7_Click(); }}});
    if (options_.enterSearches) Text1->installEventFilter(new EnterFilter(this, [this] { Command7_Click(); }));
}

// Accepts the box when its text holds a blank, as in the "number name" written by either list.
// Text without one, such as a bare search word, is cleared together with the granted list and
// refused without a message.
bool EmployeePicker::EmployeeChecked(ListBox& granted)
{
    if (Text1->text().trimmed().isEmpty()) {
        MsgBox("请选择员工！", vb::vbInformation, "系统提示");
        Text1->setFocus();
        return false;
    }
    if (!Text1->text().contains(u' ')) {
        Text1->clear();
        granted.Clear();
        return false;
    }
    return true;
}

bool EmployeePicker::RefusesSelfGrant() const
{
    if (StaffNumber() != currentUser().gUserId) return false;
    MsgBox("不能为自己增加授权！", vb::vbInformation, "系统提示");
    return true;
}

void EmployeePicker::setActionButtons(QPushButton* add, QPushButton* remove)
{
    add_ = add;
    remove_ = remove;
}

void EmployeePicker::setActionsEnabled(bool on)
{
    if (add_) add_->setEnabled(on);
    if (remove_) remove_->setEnabled(on);
}

// Runs after login, since the status bar texts are copied from currentUser() at this moment and do
// not follow later changes.
void EmployeePicker::Load()
{
    const CurrentUser& user = currentUser();
    StatusBar1->setPanelText(2, user.gUserName);
    StatusBar1->setPanelText(4, user.gDeptName);
    StatusBar1->setPanelText(6, user.gPostName);
    Text1->clear();
    for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid2}) {
        grid->setRows(1);
        for (int c = 0; c < grid->cols(); ++c) grid->setFixedAlignment(c, flex::AlignCenterCenter);
    }
    MSFlexGrid2->setColWidth(4, 0);
    // Errors while the tree is built leave the nodes added so far.
    try {
        departments_ = data::reference::CurrentDepartments(db());
        BuildDepartmentNodes(*TreeView1, departments_);
    } catch (const std::exception&) {
    }
}

void EmployeePicker::TreeView1_NodeClick(TreeNode* node)
{
    if (!node) return;
    // The node text is "code name", so the code is taken from there and not from the key with its
    // "$".
    const QString code = EntryCode(node->text());
    FillDepartmentEmployees(code);
    if (DepartmentClicked) RunHandler([&] { DepartmentClicked(code); });
    for (TreeNode* n : TreeView1->nodes()) n->setBackColor(0);
    node->setBackColor(vbRgb(0, 192, 192));
}

void EmployeePicker::FillDepartmentEmployees(const QString& code)
{
    // Emptied before the query, so a failing one leaves no staff of the previous department on
    // show.
    MSFlexGrid1->setRows(1);
    RunHandler(
        [&] {
            const std::vector<DepartmentEmployee> list = DepartmentEmployees(db(), code);
            MSFlexGrid1->setRows(int(list.size()) + 1);
            for (int i = 0; i < int(list.size()); ++i) {
                MSFlexGrid1->setTextMatrix(i + 1, 0, QString::number(i + 1));
                MSFlexGrid1->setTextMatrix(i + 1, 1, list[size_t(i)].staff);
                MSFlexGrid1->setTextMatrix(i + 1, 2, list[size_t(i)].name);
                MSFlexGrid1->setTextMatrix(i + 1, 3, list[size_t(i)].post);
            }
            if (!list.empty()) {
                MSFlexGrid1->setRow(1);
                SelectWholeRow(*MSFlexGrid1);
            }
        },
        {[](long number, const QString& description) {
             return "错误号: " + QString::number(number) + " 错误描述: " + description;
         },
         vb::vbInformation, "系统提示", true, {}, {}});
}

// The popups belong to the screen, so the box's position is mapped to screen_ coordinates. A popup
// is as wide as the box but keeps a minimum: a 500 pixel box gives 560 for the panel and 500 for
// the result list.
void EmployeePicker::placeBelowBox(QWidget& popup)
{
    // Left edge on the box's, one pixel (15 twips) below it.
    const QPoint at = Text1->mapTo(screen_, QPoint(0, Text1->height() + twipsToPixels(15)));
    popup.move(at);
    if (&popup == Picture1) popup.resize(std::max(560, Text1->width()), 340);
    else popup.resize(std::max(420, Text1->width()), 200);
}

void EmployeePicker::showPanel(bool on)
{
    panelShown_ = on;
    if (on) {
        placeBelowBox(*Picture1);
        Picture1->show();
        Picture1->raise();
    } else {
        Picture1->hide();
    }
}

void EmployeePicker::showResult(bool on)
{
    resultShown_ = on;
    if (on) {
        placeBelowBox(*MSFlexGrid2);
        MSFlexGrid2->show();
        MSFlexGrid2->raise();
    } else {
        MSFlexGrid2->hide();
    }
}

// Toggles the panel. The buttons are disabled first and enabled again if this click closed it, so
// the host's actions rest while departments are being browsed.
void EmployeePicker::Command4_Click()
{
    setActionsEnabled(false);
    showPanel(!panelShown_);
    if (!panelShown_) setActionsEnabled(true);
}

void EmployeePicker::Command6_Click()
{
    showPanel(false);
    setActionsEnabled(true);
}

void EmployeePicker::Command5_Click() { MSFlexGrid1_DblClick(); }

// Takes the current row; the confirm button comes here too. The box is filled and the buttons are
// enabled before EmployeeChosen runs, so the host can read the new text and has the last word on
// the buttons. No department is passed, as DepartmentClicked has already reported it.
void EmployeePicker::MSFlexGrid1_DblClick()
{
    if (MSFlexGrid1->rows() <= 1) return;
    const int r = MSFlexGrid1->row();
    const QString staff = MSFlexGrid1->textMatrix(r, 1);
    Text1->setText(staff + u' ' + MSFlexGrid1->textMatrix(r, 2));
    setActionsEnabled(true);
    if (EmployeeChosen) RunHandler([&] { EmployeeChosen(staff, std::nullopt); });
    showPanel(false);
}

// Like the panel's choice, but passes the department code from hidden column 4, because a search
// result is not reached through a department click.
void EmployeePicker::MSFlexGrid2_DblClick()
{
    if (MSFlexGrid2->rows() <= 1) return;
    const int r = MSFlexGrid2->row();
    const QString staff = MSFlexGrid2->textMatrix(r, 1);
    Text1->setText(staff + u' ' + MSFlexGrid2->textMatrix(r, 2));
    const QString department = MSFlexGrid2->textMatrix(r, 4);
    setActionsEnabled(true);
    if (EmployeeChosen) RunHandler([&] { EmployeeChosen(staff, department); });
    showResult(false);
}

// An empty box does nothing. Otherwise BeforeSearch runs ahead of the query, and the panel is
// closed because both popups use the same place below the box.
void EmployeePicker::Command7_Click()
{
    if (Text1->text().isEmpty()) return;
    if (BeforeSearch) BeforeSearch();
    showPanel(false);
    RunHandler([this] {
        const std::vector<FoundEmployee> found = SearchEmployees(db(), Text1->text());
        MSFlexGrid2->setRows(int(found.size()) + 1);
        for (int i = 0; i < int(found.size()); ++i) {
            const FoundEmployee& e = found[size_t(i)];
            MSFlexGrid2->setTextMatrix(i + 1, 0, QString::number(i + 1));
            MSFlexGrid2->setTextMatrix(i + 1, 1, e.staff);
            MSFlexGrid2->setTextMatrix(i + 1, 2, e.name);
            MSFlexGrid2->setTextMatrix(i + 1, 3, e.departmentName);
            MSFlexGrid2->setTextMatrix(i + 1, 4, e.departmentCode);
        }
        if (found.empty()) {
            MsgBox("无此员工姓名或工号!", vb::vbInformation, "系统提示");
            Text1->clear();
            if (NobodyFound) NobodyFound();
            Text1->setFocus();
            // Opening the panel may have disabled the buttons, and it has just been closed; with a
            // result list still open they keep their state.
            if (!resultShown_) setActionsEnabled(true);
            return;
        }
        MSFlexGrid2->setRow(1);
        SelectWholeRow(*MSFlexGrid2);
        // showResult changes resultShown_, so the next line reads the new value: opening the list
        // disables the buttons until a row is chosen.
        showResult(!resultShown_);
        setActionsEnabled(!resultShown_);
    });
}

} // namespace grants
