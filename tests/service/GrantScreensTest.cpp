// The employee picker and the two grant screens, driven through their controls and handlers.
#include "GrantsFixture.h"
#include "platform/FlexGrid.h"

#include "data/access/AccessGrantData.h"
#include "service/grants/frm授权处理项目设置.h"
#include "service/grants/frm授权部门设置.h"
#include "shell/EmployeePicker.h"
#include "shell/OfficeScope.h"

namespace {

using GrantScreensTest = GrantsFixture;

QStringList Entries(const ListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
    return texts;
}

// Each node as "key<parentKey" in the order the nodes were added.
QStringList Shape(const KeyedTree& tree)
{
    QStringList shape;
    for (TreeNode* n : tree.nodes()) shape << n->key() + "<" + (n->parentNode() ? n->parentNode()->key() : QString());
    return shape;
}

void TickAll(ListBox& list, const QStringList& codes)
{
    for (int i = 0; i < list.ListCount(); ++i)
        if (codes.contains(EntryCode(list.List(i)))) list.setSelected(i, true);
}

// Picks the employee through the panel: the department, then the row with the staff number.
void PickFromPanel(grants::EmployeePicker& p, const QString& department, const QString& staff)
{
    p.TreeView1_NodeClick(p.TreeView1->findNode("$" + department));
    for (int r = 1; r < p.MSFlexGrid1->rows(); ++r)
        if (p.MSFlexGrid1->textMatrix(r, 1) == staff) p.MSFlexGrid1->setRow(r);
    p.Command5_Click();
}

TEST_F(GrantScreensTest, DepartmentTreeSkipsEndedLinksAndPlacesATwoParentDepartmentOnce)
{
    KeyedTree tree;
    grants::BuildDepartmentNodes(tree, data::reference::CurrentDepartments(db()));
    // B's only link has ended: neither it nor B1 shows; C stands under A1, reached first.
    EXPECT_EQ(Shape(tree), QStringList({"$A<", "$A1<$A", "$C<$A1", "$A2<$A", "$A21<$A2"}));
    EXPECT_EQ(tree.findNode("$A1")->text(), "A1 一处");
    EXPECT_TRUE(tree.findNode("$A")->isExpanded());

    exec("UPDATE 职能部门new SET 职能部门名称 = ? WHERE 职能部门编号 = 'A'", {"总\r\n部"});
    KeyedTree single;
    grants::BuildDepartmentNodes(single, data::reference::CurrentDepartments(db(), {{"A1", "A2", "C"}, {}}));
    EXPECT_EQ(Shape(single), QStringList({"$A<"}));
    EXPECT_EQ(single.findNode("$A")->text(), "A 总部");
    EXPECT_FALSE(single.findNode("$A")->isExpanded());
}

TEST_F(GrantScreensTest, DepartmentEmployeesListAPersonOncePerPost)
{
    post("PA1c", "会计", "A1", "1001");
    QStringList rows;
    for (const auto& e : grants::DepartmentEmployees(db(), "A1")) rows << e.staff + " " + e.name + " " + e.post;
    // 王芳 has left; 1004 holds PA1b through 岗位信息new.
    EXPECT_EQ(rows, QStringList({"1001 张敏 收费员", "1001 张敏 会计", "1004 张敏 出纳"}));
}

TEST_F(GrantScreensTest, QuickSearchMatchesWholeNamesAndNumbersOfCurrentEmployeesWithAPost)
{
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"张敏", {"1001 A1", "1004 A21"}},   // two employees of that name, by staff number
        {"1002", {"1002 A2"}},
        {"王芳", {}},                        // left
        {"1005", {}},                        // no 岗位编号
        {"张", {}},                          // part of a name
    };
    for (const auto& [text, expected] : cases) {
        QStringList found;
        for (const auto& e : grants::SearchEmployees(db(), text)) found << e.staff + " " + e.departmentCode;
        EXPECT_EQ(found, expected) << text.toStdString();
    }
}

TEST_F(GrantScreensTest, PickerStatesEnableAddAndRemoveOnlyWhileNoPopupShows)
{
    frm授权处理项目设置 s;
    grants::EmployeePicker& p = *s.picker;
    auto enabled = [&] { return s.Command1->isEnabled() && s.Command2->isEnabled(); };
    p.Command4_Click();
    EXPECT_TRUE(p.PanelShown());
    EXPECT_FALSE(enabled());
    p.Command6_Click();
    EXPECT_FALSE(p.PanelShown());
    EXPECT_TRUE(enabled());

    p.Command4_Click();
    p.Text1->setText("张敏");
    p.Command7_Click();   // hides the panel, shows the result
    EXPECT_FALSE(p.PanelShown());
    EXPECT_TRUE(p.ResultShown());
    EXPECT_FALSE(enabled());
    EXPECT_EQ(p.MSFlexGrid2->rows(), 3);
    p.Command7_Click();   // the same search again hides the result
    EXPECT_FALSE(p.ResultShown());
    EXPECT_TRUE(enabled());

    p.Command7_Click();
    p.MSFlexGrid2->setRow(2);
    p.MSFlexGrid2_DblClick();
    EXPECT_EQ(p.Text1->text(), "1004 张敏");
    EXPECT_FALSE(p.ResultShown());
    EXPECT_TRUE(enabled());
    // The quick search brings the department of the employee's post: A21's offices are offered.
    EXPECT_EQ(Entries(*s.List1), QStringList({"9 商场", "01 一号苑", "02 二号苑", "10 十号苑"}));

    s.List2->AddItem("x");
    p.Text1->setText("无名");
    p.Command7_Click();
    EXPECT_EQ(messages_.texts(), QStringList({"无此员工姓名或工号!"}));
    EXPECT_EQ(p.Text1->text(), "");
    EXPECT_EQ(s.List2->ListCount(), 0);
    EXPECT_TRUE(enabled());
}

TEST_F(GrantScreensTest, OfficeGrantChecksComeInTheirOrder)
{
    frm授权处理项目设置 s;
    // Nothing ticked: the tick message even without an employee.
    s.Command1_Click();
    s.picker->TreeView1_NodeClick(s.picker->TreeView1->findNode("$A1"));
    s.List1->setSelected(0, true);
    s.Command1_Click();                      // no employee
    s.picker->Text1->setText("1001");        // no blank: emptied without a word
    s.List2->AddItem("01 一号苑");
    s.Command1_Click();
    EXPECT_EQ(s.picker->Text1->text(), "");
    EXPECT_EQ(s.List2->ListCount(), 0);
    // The removal asks before it checks the employee.
    s.Command2_Click();
    s.List2->AddItem("01 一号苑");
    s.List2->setSelected(0, true);
    messages_.answer(vb::vbYes);
    s.Command2_Click();
    const auto& shown = messages_.shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(messages_.texts(), QStringList({"请勾选要添加授权的管理处!", "请选择员工！", "请勾选要移除的管理处!",
                                              "确认要移除勾选的已授权管理处吗?", "请选择员工！"}));
    EXPECT_EQ(shown[3].style, vb::vbYesNo | vb::vbExclamation);
    EXPECT_EQ(shown[0].title, "系统提示");
    EXPECT_EQ(count("授权小区"), 0);
}

TEST_F(GrantScreensTest, OfficeGrantsAreOfferedAgainStoredOnceAndLoadedWhenEnded)
{
    currentUser() = CurrentUser::superUser();
    frm授权处理项目设置 s;
    PickFromPanel(*s.picker, "A1", "1001");
    // A1's own offices, ended 03 included, are never offered.
    EXPECT_EQ(Entries(*s.List1), QStringList({"9 商场", "02 二号苑", "10 十号苑"}));
    TickAll(*s.List1, {"02", "10"});
    s.Command1_Click();
    EXPECT_EQ(Entries(*s.List2), QStringList({"02 二号苑", "10 十号苑"}));
    EXPECT_EQ(s.List2->ListIndex(), 0);
    EXPECT_FALSE(s.List2->Selected(0));
    // Granted offices stay offered; adding them again writes nothing.
    EXPECT_EQ(s.List1->ListCount(), 3);
    s.Command1_Click();
    EXPECT_EQ(count("授权小区"), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM 授权小区 WHERE CzyDH = '超级用户' AND Updatedate = '2026-03-15 10:30:00'").toInt(), 2);

    // An ended office's grant is not listed but still widens the scope.
    exec("UPDATE 设置管理处 SET 终止日期 = '2026-01-01' WHERE GYD_DH = '10'");
    s.FillGrantedEstates("1001");
    EXPECT_EQ(Entries(*s.List2), QStringList({"02 二号苑"}));
    LoadAuthorisedEstates("1001");
    ASSERT_EQ(currentUser().gAuthorisedEstates.size(), 2u);
    EXPECT_EQ(currentUser().gAuthorisedEstates[1].管理处代号, "10");

    s.Check2->setChecked(true);
    s.Check2_Click();
    messages_.answer(vb::vbYes);
    s.Command2_Click();
    EXPECT_EQ(s.List2->ListCount(), 0);
    EXPECT_EQ(count("授权小区"), 1);   // the ended office's grant cannot be removed here
}

TEST_F(GrantScreensTest, SelectAllOfAnEmptyListClearsItself)
{
    frm授权处理项目设置 s;
    s.Check1->setChecked(true);
    s.Check1_Click();
    EXPECT_FALSE(s.Check1->isChecked());
}

TEST_F(GrantScreensTest, NobodyGrantsHimselfAnOfficeOrADepartment)
{
    {
        frm授权处理项目设置 s;
        PickFromPanel(*s.picker, "A2", "1002");
        TickAll(*s.List1, {"01"});
        s.Command1_Click();
    }
    {
        frm授权部门设置 s;
        PickFromPanel(*s.picker, "A2", "1002");
        s.TreeView2->findNode("$A1")->setChecked(true);
        s.Command1_Click();
    }
    EXPECT_EQ(messages_.texts(), QStringList({"不能为自己增加授权！", "不能为自己增加授权！"}));
    EXPECT_EQ(count("授权小区") + count("授权部门"), 0);
    EXPECT_THROW(data::access::AddEstateGrants(db(), "1002", {"01"}, "1002"), data::access::SelfGrantRefused);
    // Removing one's own grants stays allowed.
    exec("INSERT INTO 授权小区 (工号, 管理处代号) VALUES ('1002', '01')");
    data::access::RemoveEstateGrants(db(), "1002", {"01"});
    EXPECT_EQ(count("授权小区"), 0);
}

TEST_F(GrantScreensTest, DepartmentGrantsLeaveOutPostDepartmentsAndGrantLeavesOnly)
{
    exec("DELETE FROM 上级部门new WHERE 职能部门编号 = 'C' AND 上级部门编号 = 'A2'");
    frm授权部门设置 s;
    EXPECT_EQ(s.TreeView2->nodeCount(), s.picker->TreeView1->nodeCount());
    s.picker->Text1->setText("张敏");
    s.picker->Command7_Click();
    s.picker->MSFlexGrid2->setRow(2);   // 1004: posts in A21 and A1
    s.picker->MSFlexGrid2_DblClick();
    EXPECT_EQ(Entries(*s.List3), QStringList({"A21 二处一组", "A1 一处"}));
    // A1 goes with C below it; A2 stays as a leaf, its only child being a post department.
    EXPECT_EQ(Shape(*s.TreeView2), QStringList({"$A<", "$A2<$A"}));

    TreeNode* top = s.TreeView2->findNode("$A");
    top->setChecked(true);
    s.TreeView2_NodeCheck(top);
    EXPECT_TRUE(s.TreeView2->findNode("$A2")->checked());
    s.Command1_Click();
    EXPECT_EQ(Entries(*s.List2), QStringList({"A2 二处"}));

    // The stored name stays when the department is renamed.
    exec("UPDATE 职能部门new SET 职能部门名称 = '新二处' WHERE 职能部门编号 = 'A2'");
    s.FillGrantedDepartments("1004");
    EXPECT_EQ(Entries(*s.List2), QStringList({"A2 二处"}));
    LoadAuthorisedDepartments("1004");
    ASSERT_EQ(currentUser().gAuthorisedDepartments.size(), 1u);
    EXPECT_EQ(currentUser().gAuthorisedDepartments[0].部门名称, "二处");

    // A parent ticked alone, its children cleared by hand: nothing written, no message.
    s.TreeView2->findNode("$A2")->setChecked(false);
    messages_.clear();
    s.Command1_Click();
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(count("授权部门"), 1);

    s.List2->setSelected(0, true);
    messages_.answer(vb::vbYes);
    s.Command2_Click();
    EXPECT_EQ(messages_.shown().back().style, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(count("授权部门"), 0);
}

TEST_F(GrantScreensTest, AnEmployeeWithoutAPostLeavesAddAndRemoveDisabled)
{
    frm授权部门设置 s;
    PickFromPanel(*s.picker, "A21", "1004");
    ASSERT_EQ(s.List3->ListCount(), 2);
    exec("UPDATE 岗位员工new SET 离岗日期 = '2026-03-01' WHERE 员工代号 = '1001'");
    PickFromPanel(*s.picker, "A1", "1001");
    EXPECT_EQ(messages_.texts(), QStringList({"员工【1001 张敏】没有岗位，不能授权部门！"}));
    EXPECT_EQ(messages_.shown()[0].style, vb::vbOKOnly);
    EXPECT_EQ(s.List3->ListCount(), 0);
    EXPECT_EQ(s.TreeView2->nodeCount(), s.picker->TreeView1->nodeCount());
    EXPECT_FALSE(s.Command1->isEnabled());
    EXPECT_FALSE(s.Command2->isEnabled());
}

} // namespace
