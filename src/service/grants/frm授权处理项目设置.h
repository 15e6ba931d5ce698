// Grants management offices to an employee beyond his own department's: the granted offices on
// the left, the offices that may be granted on the right, the employee picked above them.
#pragma once
#include "data/reference/Offices.h"
#include "platform/ListControls.h"
#include "shell/EmployeePicker.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <vector>

// The current offices that are not the department's (ended ones of the department included in
// the exclusion), by code length and code.
std::vector<data::reference::Office> AvailableEstates(Db& db, const QString& departmentCode);

class frm授权处理项目设置 : public QWidget {
public:
    explicit frm授权处理项目设置(QWidget* parent = nullptr);

    grants::EmployeePicker* picker;
    std::array<QLabel*, 3> Label1{};   // 0 "管理处列表", 2 "已授权处理管理处列表" (1 is the picker's)
    ListBox* List2;                    // granted offices
    QCheckBox* Check2;                 // 全选 of List2
    ListBox* List1;                    // offices that may be granted
    QCheckBox* Check1;                 // 全选 of List1
    QPushButton* Command1;             // "<< 添加"
    QPushButton* Command2;             // "移除 >>"
    QPushButton* Command3;             // "退出"

    void Form_Load();
    void FillAvailableEstates(const QString& departmentCode);
    void FillGrantedEstates(const QString& staff);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Check1_Click();
    void Check2_Click();

};
