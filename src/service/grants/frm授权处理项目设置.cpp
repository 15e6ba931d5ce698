#include "service/grants/frm授权处理项目设置.h"

#include "data/access/AccessGrantData.h"
#include "data/reference/ListSql.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/db/Db.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"
#include "shell/WindowHelpers.h"

std::vector<data::reference::Office> AvailableEstates(Db& db, const QString& departmentCode)
{
    std::vector<data::reference::Office> list;
    for (const Row& r : db.query(
             "SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE " + data::reference::NotEndedCondition() +
                 " AND GYD_DH NOT IN (SELECT s.GYD_DH FROM 设置管理处 s INNER JOIN 职能部门new d "
                 "ON d.职能部门编号 = s.对应部门代号 WHERE d.职能部门编号 = ? AND s.GYD_DH IS NOT NULL) "
                 "ORDER BY length(GYD_DH), GYD_DH",
             {departmentCode}))
        list.push_back({r.text("GYD_DH"), r.text("GYD_Name"), {}, {}});
    return list;
}

frm授权处理项目设置::frm授权处理项目设置(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm授权处理项目设置");
    setWindowTitle("员工授权管理处(项目)设置");
    picker = new grants::EmployeePicker(this, {});
    Label1[2] = named(new QLabel("已授权处理管理处列表", this), "Label1", 2);
    Check2 = named(new QCheckBox("全选", this), "Check2");
    List2 = named(new ListBox(this), "List2");
    List2->setCheckBoxStyle(true);
    Label1[0] = named(new QLabel("管理处列表", this), "Label1", 0);
    Check1 = named(new QCheckBox("全选", this), "Check1");
    List1 = named(new ListBox(this), "List1");
    List1->setCheckBoxStyle(true);
    Command1 = named(new QPushButton("<< 添加", this), "Command1");
    Command2 = named(new QPushButton("移除 >>", this), "Command2");
    Command3 = named(new QPushButton("退出", this), "Command3");
    picker->setActionButtons(Command1, Command2);

    form::column(this, {picker,
                        {form::row({{form::column({form::row({Label1[2], form::stretch, Check2}), {List2, 1}}), 1},
                                    form::column({form::stretch, Command1, Command2, form::stretch}),
                                    {form::column({form::row({Label1[0], form::stretch, Check1}), {List1, 1}}), 1}}),
                         1},
                        form::row({form::stretch, Command3}), picker->StatusBar1});
    form::setStartingSize(*this, {760, 560});

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Check1, [this] { Check1_Click(); }},
                    {Check2, [this] { Check2_Click(); }}});
    picker->DepartmentClicked = [this](const QString& code) { FillAvailableEstates(code); };
    picker->EmployeeChosen = [this](const QString& staff, const std::optional<QString>& department) {
        FillGrantedEstates(staff);
        if (department) FillAvailableEstates(*department);
    };
    picker->NobodyFound = [this] { List2->Clear(); };
    Form_Load();
}

void frm授权处理项目设置::Form_Load()
{
    CenterInMDI(*this);
    picker->Load();
}

void frm授权处理项目设置::FillAvailableEstates(const QString& departmentCode)
{
    List1->Clear();
    RunHandler([&] {
        for (const data::reference::Office& office : AvailableEstates(db(), departmentCode)) List1->AddItem(office.entry());
    });
}

void frm授权处理项目设置::FillGrantedEstates(const QString& staff)
{
    List2->Clear();
    RunHandler([&] {
        for (const data::access::EstateGrantRecord& g : data::access::GrantedEstates(db(), staff)) List2->AddItem(g.entry());
        if (List2->ListCount() > 0) List2->setListIndex(0);
    });
}

void frm授权处理项目设置::Command1_Click()
{
    if (!List1->AnySelected()) {
        MsgBox("请勾选要添加授权的管理处!", vb::vbInformation, "系统提示");
        return;
    }
    if (!picker->EmployeeChecked(*List2)) return;
    const QString staff = picker->StaffNumber();
    if (picker->RefusesSelfGrant()) return;
    RunHandler([&] { data::access::AddEstateGrants(db(), staff, grants::CheckedCodes(*List1), currentUser().gUserId); });
    FillGrantedEstates(staff);
}

void frm授权处理项目设置::Command2_Click()
{
    if (!List2->AnySelected()) {
        MsgBox("请勾选要移除的管理处!", vb::vbInformation, "系统提示");
        return;
    }
    if (MsgBox("确认要移除勾选的已授权管理处吗?", vb::vbYesNo | vb::vbExclamation, "系统提示") == vb::vbNo) return;
    if (!picker->EmployeeChecked(*List2)) return;
    const QString staff = picker->StaffNumber();
    RunHandler([&] { data::access::RemoveEstateGrants(db(), staff, grants::CheckedCodes(*List2)); });
    FillGrantedEstates(staff);
}

void frm授权处理项目设置::Command3_Click() { UnloadWindow(*this); }

void frm授权处理项目设置::Check1_Click() { grants::TickAllEntries(*List1, *Check1); }

void frm授权处理项目设置::Check2_Click() { grants::TickAllEntries(*List2, *Check2); }
