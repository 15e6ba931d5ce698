// The collection analysis: for an office's ticked buildings, the chosen items and a payment-day
// range, the money collected per household or per lease split into arrears of earlier years, the
// current year, the rest of the year and later years, with totals and a bar chart of the shares.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm收款分析 : public QWidget {
public:
    explicit frm收款分析(QWidget* parent = nullptr);
    ~frm收款分析() override;

    QLabel* Label1;
    ComboBox* Combo1;
    std::array<QRadioButton*, 2> Option1{};   // 业主, 租赁户
    KeyedTree* TreeView1;
    QCheckBox* Check1;                        // 选择全部
    std::array<QGroupBox*, 2> Frame1{};       // 统计时间范围, 收费项目
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QCheckBox* Check3;                        // 全选 of Combo2
    ListBox* Combo2;                          // charge items, several selected
    QCheckBox* Check2;                        // 只统计开具票据的收款
    QPushButton* Command3D2;                  // 统计
    QPushButton* Command3D4;                  // 打 印
    QPushButton* Command1;                    // 输出Excel
    FlexGrid* Grid2;
    QWidget* Picture1;                        // the chart
    std::array<QFrame*, 4> Shape1{};
    std::array<QLabel*, 12> Label2{};         // 1-3 axis, 4-7 shares, 8-11 legends (0 unused)
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    QString DeptCode;

    void Form_Load();
    void Combo1_Click();
    void Check1_Click();
    void Check3_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command3D2_Click();
    void Command3D4_Click();
    void Command1_Click();
    void RunCollectionAnalysis();

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeAt(QWidget* w, int left, int top, int width, int height);
    std::unique_ptr<reports::ReportRun> run_;
    bool runInterrupted_ = false;   // the last run failed or was cancelled
    bool centred_ = false;
};
