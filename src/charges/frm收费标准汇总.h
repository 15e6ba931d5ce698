// The standards summary ("住户台账"): per room of the marked estates, its household and the sum
// of the household's current standard amounts of each ticked item, with a subtotal per room and a
// totals row; the grid can be exported to a workbook.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <memory>

class FlexGrid;

class frm收费标准汇总 : public QWidget {
public:
    explicit frm收费标准汇总(QWidget* parent = nullptr);
    ~frm收费标准汇总() override;

    QGroupBox* Frame1;        // 选择管理项目
    ListBox* List1;           // the estates, item data the code; any number marked
    QCheckBox* Check1;        // 全选 (estates)
    QLabel* Label3;           // 收费项目
    QCheckBox* Check2;        // 全选 (items)
    KeyedTree* TreeView1;     // categories ("L" + category) with their items ("X" + DH)
    QWidget* Picture1;
    QPushButton* Command1;    // 统计
    QPushButton* Command2;    // 导出EXCEL
    QPushButton* Command3;    // 退出
    QLabel* Label2;           // 住户台账
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;

    static constexpr int kFirstItemColumn = 9;

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<reports::ReportRun> run_;
};
