// The selection screen of the statement of receivable reductions: an office, ticked charge items,
// two cut-off dates and an empty result grid. Its three buttons have no statement behind them;
// "退出" closes the window.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class FlexGrid;

class frmrpt减免情况统计 : public QWidget {
public:
    explicit frmrpt减免情况统计(QWidget* parent = nullptr);

    QGroupBox* Frame1;       // 管理项目
    ComboBox* Combo1;        // offices
    QLabel* Label3;          // 收费项目
    QCheckBox* Check2;       // 全选
    KeyedTree* TreeView1;    // "L"+category, "X"+DH
    QWidget* Picture1;
    QDateEdit* DTPicker1;    // 收款截止日期
    QDateEdit* DTPicker2;    // 应收截止年月
    QPushButton* Command1;   // 统计
    QPushButton* Command2;   // 导出EXCEL
    QPushButton* Command3;   // 退出
    QLabel* Label2;
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;

    void Form_Load();
    void LoadOfficesAndChargeItems();
    void Check2_Click();
    void Command3_Click();

protected:
    void showEvent(QShowEvent* event) override;
};
