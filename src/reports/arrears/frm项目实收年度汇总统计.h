// Yearly collections by charge year: for the chosen estates, charge items and house natures and a
// range of collection days, what each estate collected split by the year of the charge month,
// with its total and a subtotal row; a cell's "…" opens the per-room detail over the summary.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "reports/arrears/YearlyCollections.h"
#include "reports/frame/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

class frm项目实收年度汇总统计 : public QWidget {
public:
    explicit frm项目实收年度汇总统计(QWidget* parent = nullptr);
    ~frm项目实收年度汇总统计() override;

    QGroupBox* Frame1;
    ListBox* List1;          // estates
    QCheckBox* Check1;
    QLabel* Label3;          // 收费项目
    KeyedTree* TreeView1;    // "L" + category, "X" + DH
    QCheckBox* Check2;
    QLabel* Label6;          // 房屋性质
    ListBox* List2;          // house natures
    QCheckBox* Check3;
    QWidget* Picture1;
    QLabel* Label1;          // 收款日期范围
    QDateEdit* DTPicker1;
    QLabel* Label4;          // 至
    QDateEdit* DTPicker2;
    QPushButton* Command1;   // 统计
    QPushButton* Command2;   // 导出EXCEL
    QPushButton* Command3;   // 退出
    QLabel* Label2;          // the title over the summary
    FlexGrid* MSFlexGrid1;   // the summary
    QPushButton* Command4;   // "…" over a cell
    QWidget* Picture2;       // the detail panel
    QLabel* Label5;
    FlexGrid* MSFlexGrid2;   // the detail
    QPushButton* Command6;   // 导出明细
    QPushButton* Command5;   // 关闭
    StatusBar* StatusBar1;

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command1_Click();
    void Command2_Click();
    void MSFlexGrid1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();

    reports::ReportRun& run() { return *run_; }
    // Called on the run's connection before a read (tests cancel or fail a run there).
    std::function<void(Db&)> BeforeRead;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    reports::arrears::CollectionSelection selection() const;
    QString rangeTitle() const;
    std::unique_ptr<reports::ReportRun> run_;
};
