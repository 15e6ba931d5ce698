// Yearly arrears by office and charge year: for the chosen offices, charge items and house natures
// at a receivable cut-off month and a receipt cut-off day, what each office still owed split by
// charge year, for households or owned parking spaces; a cell's "…" opens the household or
// parking-space lines behind it over the summary.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "reports/arrears/YearlyArrears.h"
#include "reports/frame/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class frm项目欠费年度汇总 : public QWidget {
public:
    explicit frm项目欠费年度汇总(QWidget* parent = nullptr);
    ~frm项目欠费年度汇总() override;

    QGroupBox* Frame1;
    ListBox* List1;          // offices
    QCheckBox* Check1;       // 全选 of List1
    QLabel* Label3;          // 收费项目
    KeyedTree* TreeView1;    // "L" + category, "X" + DH
    QCheckBox* Check2;       // 全选 of the tree
    QLabel* Label6;          // 房屋性质
    ListBox* List2;          // house natures, item data FWXZ_ID
    QCheckBox* Check4;       // 全选 of List2
    QWidget* Picture1;
    std::array<QLabel*, 4> Label1{};   // (0) 收款截止日期, (3) 应收截止年月
    QDateEdit* DTPicker1;    // the receipt cut-off day
    QDateEdit* DTPicker2;    // the receivable cut-off month
    QCheckBox* Check3;       // " 车位产权"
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
    void Check4_Click();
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
    reports::arrears::YearlyArrearsSelection selection() const;
    void buildTree();
    std::unique_ptr<reports::ReportRun> run_;
};
