// The vacant-room list: the rooms of the ticked buildings of one office that stand vacant or
// whose household has not fully moved in, exported to Excel on request.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm空房情况统计 : public QWidget {
public:
    explicit frm空房情况统计(QWidget* parent = nullptr);
    ~frm空房情况统计() override;

    ComboBox* Combo1;
    QCheckBox* Check1;                  // 全选
    KeyedTree* TreeView1;               // "*"+office, "L"+L_ID+"*"+office
    QWidget* Picture2;                  // the list panel
    std::array<QLabel*, 4> Label1{};    // 3: the cut-off caption
    FlexGrid* MSFlexGrid1;
    QWidget* Picture1;                  // the button bar
    QPushButton* Command2;              // 统计确定
    QPushButton* Command3;              // 导出至Excel
    QPushButton* Command4;              // 退出
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void Check1_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command2_Click();
    void Command3_Click();
    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<reports::ReportRun> run_;
};
