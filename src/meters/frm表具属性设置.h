// The attributes of one meter kind at a time: add, rename, set the household flag, delete.
// Opened modally from the meter register screen.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class frm表具属性设置 : public QDialog {
public:
    explicit frm表具属性设置(QWidget* parent = nullptr);

    ComboBox* Combo1;                   // the kinds
    ListBox* List1;                     // the attributes of the chosen kind
    std::array<QLineEdit*, 2> Text1{};  // 0 属性编号, 1 属性名称
    QCheckBox* Check1;                  // 业户使用
    QPushButton* Command1;              // 新增 / 取消新增
    QPushButton* Command2;              // 确定
    QPushButton* Command3;              // 删除
    QPushButton* Command4;              // 退出
    StatusBar* StatusBar1;

    void Form_Load();
    void ListKindAttributes();
    void Combo1_Click();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    bool adding() const;
};
