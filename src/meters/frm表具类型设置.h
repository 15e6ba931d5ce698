// The meter kinds with their pictures: list, add, rename, delete, load or clear a picture.
// Opened modally from the meter register screen.
#pragma once
#include "meters/KindPicture.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class frm表具类型设置 : public QDialog {
public:
    explicit frm表具类型设置(QWidget* parent = nullptr);

    ListBox* List1;
    std::array<QLineEdit*, 1> Text1{};
    PictureBox* Image1;
    QPushButton* Command1;   // 新增 / 取消
    QPushButton* Command2;   // 保存
    QPushButton* Command3;   // 删除
    QPushButton* Command4;   // 加载图片
    QPushButton* Command5;   // 清除图片
    QPushButton* cmdExit;
    StatusBar* StatusBar1;

    void Form_Load();
    void ListMeterKinds();
    void List1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void cmdExit_Click();
    void Text1_LostFocus();

    bool adding() const;

private:
    void setSaveDelete(bool enabled);
};
