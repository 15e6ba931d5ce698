// The collection status screen: one office's ticked buildings, house natures and charge items, a
// year and a period give every household's monthly receivables against their collection, with
// the collection rates; the grid prints and exports.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "reports/collection_status/CollectionStatusData.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm租金收缴情况 : public QWidget {
public:
    explicit frm租金收缴情况(QWidget* parent = nullptr);
    ~frm租金收缴情况() override;

    QWidget* Frame2;
    QLabel* Label2;          // 选择门牌
    QCheckBox* Check3;       // 全选 of the buildings
    QLabel* Label4;          // 管理处
    ComboBox* Combo1;
    KeyedTree* TreeView1;    // "GYD " + office, "L" + L_ID
    QLabel* Label6;          // 房屋性质
    QCheckBox* Check4;
    ListBox* List2;
    QLabel* Label3;          // 收费项目
    QCheckBox* Check6;
    KeyedTree* TreeView2;    // "L" + category, "X" + DH
    QWidget* Picture1;       // the period
    std::array<QLabel*, 3> Label1{};
    QLineEdit* Text1;        // year
    ComboBox* Combo3;        // period
    QCheckBox* Check1;       // 显示收款日期
    QCheckBox* Check2;       // 收款截止日期
    QDateEdit* DTPicker1;
    QTabWidget* SSTab1;
    FlexGrid* Grid1;
    QWidget* Frame1;
    QPushButton* Command3D3;   // 统计开始
    QPushButton* Command2;     // 导出Excel
    QPushButton* Command3D2;   // 打 印
    QPushButton* Command3;     // 打印机设置
    QPushButton* Command1;     // 退出
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void Combo3_Click();
    void Check3_Click();
    void Check4_Click();
    void Check6_Click();
    void TreeView_NodeCheck(TreeNode* node);
    void Command3D3_Click();
    void Command3D2_Click();
    void Command2_Click();
    void Command3_Click();

    // The title and subtitle the grid prints with; throws when no node of the building tree is selected.
    QString PrintTitle() const;
    QString PrintSubtitle() const;
    // The choice the statistic reads from the controls.
    reports::CollectionStatusQuery Selection() const;
    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<reports::ReportRun> run_;
};
