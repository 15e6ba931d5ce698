// The daily report by charge item: an office, its buildings and rooms (rooms loaded on first
// need), house natures, charge items, a collection-day range within one year, a payment method and
// a collector; "统计" spreads each household's collections over month and item columns. A double
// click on the receipt column sorts by it and back.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "reports/frame/ReportFrame.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class frm日常收费项目收款日报表 : public QWidget {
public:
    explicit frm日常收费项目收款日报表(QWidget* parent = nullptr);
    ~frm日常收费项目收款日报表() override;

    QGroupBox* Frame5;      // 选择项目
    ComboBox* Combo1;
    QGroupBox* Frame1;      // 选择楼、单元、室
    KeyedTree* TreeView1;   // "L" + L_ID, "S" + S_ID
    QCheckBox* Check1;      // 全部楼
    QGroupBox* Frame4;      // 选择房屋性质
    QCheckBox* Check4;
    ListBox* List1;
    QGroupBox* Frame2;      // 选择收费项目
    QCheckBox* Check2;
    ListBox* List2;
    FlexGrid* MSFlexGrid1;
    QWidget* Frame3;
    std::array<QLabel*, 4> Label2{};
    QLineEdit* DTPicker1;
    QLineEdit* DTPicker2;
    ComboBox* Combo2;       // 收款方式
    ComboBox* Combo3;       // 收款人, editable
    QPushButton* Command1;  // 统计
    QPushButton* Command3;  // 输出到Excel
    QProgressBar* ProgressBar1;

    QString OfficeDeptCode;
    bool SortByReceipt = false;
    QString BaseHeader;
    QStringList SelectedItemCodes;
    QStringList SelectedNatureCodes;

    void Form_Load();
    void Combo1_Click();
    void LoadTree();
    void LoadCollectors(const QString& deptCode);
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView1_NodeCheck(TreeNode* node);
    void CheckSunItem(TreeNode* node, bool ticked);
    void Check1_Click();
    void Check2_Click();
    void Check4_Click();
    void MSFlexGrid1_DblClick();
    void Command1_Click();
    void Command3_Click();
    void prTJL();
    QString 地址(qint64 roomId) const;

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    reports::BuildingTreeStyle treeStyle_;
    std::unique_ptr<reports::ReportRun> run_;
};
