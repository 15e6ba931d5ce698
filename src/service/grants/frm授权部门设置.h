// Grants departments to an employee beyond those of his own posts: the granted departments and
// the post departments on the left, the tree of departments that may be granted on the right.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "shell/EmployeePicker.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>

class frm授权部门设置 : public QWidget {
public:
    explicit frm授权部门设置(QWidget* parent = nullptr);

    grants::EmployeePicker* picker;
    std::array<QLabel*, 4> Label1{};   // 0 "部门列表", 2 "已授权处部门列表", 3 "人事系统已设置部门"
    ListBox* List2;                    // granted departments
    QCheckBox* Check2;                 // 全选 of List2
    ListBox* List3;                    // departments of the employee's posts
    KeyedTree* TreeView2;              // departments that may be granted
    QCheckBox* Check1;                 // 全选 of TreeView2
    QPushButton* Command1;             // "<< 添加"
    QPushButton* Command2;             // "移除 >>"
    QPushButton* Command3;             // "退出"

    void Form_Load();
    void FillGrantedDepartments(const QString& staff);
    // False (and both buttons disabled) when the employee holds no current post.
    bool FillPostDepartments(const QString& staff);
    void BuildAvailableDepartmentTree();
    void CheckChildNodes(TreeNode* node);
    void TreeView2_NodeCheck(TreeNode* node);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Check1_Click();
    void Check2_Click();

private:
    void EmployeeChosen(const QString& staff);
};
