// The receipt-issue statistics: an office, an issue-day range, charge items and receipt kinds,
// optionally unpaid receipts only; "统计" lists the receipt lines the office's department issued,
// "筛选" narrows them to one payer in a second grid; either grid exports. The selection panel can
// be hidden.
#pragma once
#include "platform/ClickLabel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "platform/db/Row.h"
#include "reports/daily/IssueDetail.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm开票数据统计 : public QWidget {
public:
    explicit frm开票数据统计(QWidget* parent = nullptr);
    ~frm开票数据统计() override;

    QWidget* Picture4;          // the strip with the toggle
    ClickLabel* Label6;         // 隐藏 / 显示
    QWidget* Picture2;          // the selection panel
    QGroupBox* Frame1;          // 选择管理处
    ComboBox* Combo1;
    QCheckBox* Check2;          // 全选 of TreeView1
    KeyedTree* TreeView1;       // "S" + category, "X" + DH
    QLabel* Label1_1;           // 票据类型
    QCheckBox* Check1;          // 全选 of TreeView2
    KeyedTree* TreeView2;       // receipt types (code + "P") and custom formats (word + "Z")
    QWidget* Picture1;
    QDateEdit* DTPicker1;
    QDateEdit* DTPicker2;
    QCheckBox* Check3;          // 仅显示未收款票据
    std::array<QPushButton*, 4> Command1{};   // 统计, 输出, 退出, 筛选
    ComboBox* Combo2;           // hidden payment methods
    QLabel* Label4;
    QWidget* Picture3;          // the payer panel
    QLineEdit* Text1;
    QPushButton* Command2;      // 确定
    QPushButton* Command3;      // 输出
    QPushButton* Command4;      // 关闭
    QLabel* Label5;             // 开票数据明细表
    QGroupBox* Frame2;          // 开票数据清单
    FlexGrid* MSFlexGrid1;
    FlexGrid* MSFlexGrid2;
    StatusBar* StatusBar1;

    QString OfficeDeptCode;
    std::vector<reports::IssueDetailRow> Rows;   // the latest run's rows

    void Form_Load();
    void Combo1_Click();
    void Check1_Click();
    void Check2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Label6_Click();
    void FillReceiptKindTree();
    void BuildIssueDetail();

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString officeName() const;
    QString dateRange() const;
    std::unique_ptr<reports::ReportRun> run_;
};
