// The daily collection report: an office, a collection-day range, charge items, payment methods,
// a collector and a scope; "统计" lists the receipt lines and the receipt-less collections of
// the office, with a totals row; the grid prints with a preview and exports.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm收款日报表 : public QWidget {
public:
    explicit frm收款日报表(QWidget* parent = nullptr);
    ~frm收款日报表() override;

    std::array<QWidget*, 3> Picture1{};   // 0 top band, 1 button band, 2 left band
    ComboBox* Combo1;        // 管理处
    ComboBox* Combo3;        // 收款人
    ComboBox* Combo4;        // 统计范围
    QDateEdit* DTPicker1;    // 收款日期
    QDateEdit* DTPicker2;    // 至
    ComboBox* Combo2;        // the hidden payment-method combo
    QLabel* Label1;          // its hidden label
    QWidget* Picture2;       // the payment-method panel
    QLabel* Label2;          // 收款方式
    QCheckBox* Check1;       // 全选 of List1
    ListBox* List1;          // payment methods, ticked
    QCheckBox* Check2;       // 全选 of TreeView1
    KeyedTree* TreeView1;    // "L" + category, "X" + DH
    std::array<QPushButton*, 4> Command1{};   // 统计, 输出EXCEL, 退出, 打印
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;

    // The chosen office's department; the grid row last highlighted (0 = none).
    QString OfficeDeptCode;
    int HighlightedRow = 0;

    void Form_Load();
    void Combo1_Click();
    void Check1_Click();
    void Check2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command1_Click(int index);
    void MSFlexGrid1_Click();
    void BuildDailyReport();

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillCollectors();
    QString officeName() const;
    std::unique_ptr<reports::ReportRun> run_;
};
