// The yearly collection assessment of one department: the advance collections per payment month
// and later receivable month ("预收"), and the actual collections per charge item by receivable
// period ("实收"), for a month, the ticked items and the chosen payment methods.
#pragma once
#include "data/reference/Departments.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "reports/collection_status/AssessmentData.h"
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
#include <vector>

class FlexGrid;

class frm考核统计 : public QWidget {
public:
    explicit frm考核统计(QWidget* parent = nullptr);
    ~frm考核统计() override;

    QWidget* Picture2;             // top bar
    std::array<QLabel*, 5> Label1{};
    QDateEdit* DTPicker1;
    QPushButton* Command1;         // 统计
    QWidget* Picture3;             // left pane
    KeyedTree* TreeView1;          // departments, "$" + code
    QWidget* Picture5;             // charge items
    QCheckBox* Check1;
    KeyedTree* TreeView2;          // "L" + category, "X" + DH
    QWidget* Picture6;             // payment methods
    QCheckBox* Check2;
    ListBox* List1;
    QTabWidget* SSTab1;            // 预收, 实收
    QLabel* Label2;                // the chosen department; its code in departmentCode()
    FlexGrid* MSFlexGrid2;         // advance collections
    QLabel* Label3;
    FlexGrid* MSFlexGrid1;         // actual collections
    QWidget* Picture4;             // button bar
    QPushButton* Command2;         // 导出Excel
    QPushButton* Command4;         // 退出
    StatusBar* StatusBar1;
    QLineEdit* Text1;              // hidden: the opening month "yyyymm"

    QString mYear, mMonth;
    QStringList mDeptList;
    std::vector<data::reference::DepartmentRecord> mDepartments;

    void Form_Load();
    void DTPicker1_Change();
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView2_NodeCheck(TreeNode* node);
    void Check1_Click();
    void Check2_Click();
    void MSFlexGrid1_Click();
    void Command1_Click();
    void Command2_Click();

    void WriteAdvanceHeaders(const QString& year);
    static void ClearGridCells(FlexGrid& grid, int firstRow, int firstCol);
    void AddGrantedDepartments();
    void LoadDepartmentTree();

    // The chosen department's code (Label2's tag); empty while none is chosen.
    QString departmentCode() const;
    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void computeActual(const reports::AssessmentQuery& query);
    void computeAdvance(const reports::AssessmentQuery& query);

    std::unique_ptr<reports::ReportRun> run_;
};
