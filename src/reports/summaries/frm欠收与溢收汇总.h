// The arrears and prepayment summary: for an office at a cut-off date, what each household of the
// chosen buildings owes (tab 0) or has paid ahead (tab 1), per charge item, with a subtotal view
// per address, a detail panel per line, print and export.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"
#include "reports/summaries/ArrearsData.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FlexGrid;

class frm欠收与溢收汇总 : public QWidget {
public:
    explicit frm欠收与溢收汇总(QWidget* parent = nullptr);
    ~frm欠收与溢收汇总() override;

    ComboBox* Combo1;
    std::array<QRadioButton*, 2> Option1{};   // 应收截止年月, 应收年月范围
    QLineEdit* Text1;   // statistics month
    QLineEdit* Text3;   // range start month
    QLineEdit* Text4;   // range end month
    QLineEdit* Text2;   // cut-off date
    QCheckBox* Check8;  // 不含补生成应收款
    QTabWidget* SSTab1;
    ListBox* List1;     // buildings of tab 0
    ListBox* List2;     // buildings of tab 1
    ListBox* List3;     // charge items, both tabs
    ListBox* List4;     // house natures, both tabs
    QCheckBox* Check1;  // 全选 List1
    QCheckBox* Check2;  // 全选 List2
    QCheckBox* Check4;  // 全选 List3 (tab 0)
    QCheckBox* Check5;  // 全选 List3 (tab 1)
    QCheckBox* Check3;  // 全选 List4 (tab 0)
    QCheckBox* Check7;  // 全选 List4 (tab 1)
    FlexGrid* Grid1;
    FlexGrid* Grid2;
    FlexGrid* Grid3;
    FlexGrid* Grid4;
    FlexGrid* Grid5;
    QWidget* Picture1;  // arrears button bar
    QWidget* Picture2;  // prepayment button bar
    QCheckBox* Check6;  //  显示欠费小计
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command11;
    QPushButton* Command10;
    QWidget* Picture3;  // arrears detail panel
    QLabel* Label1;
    QPushButton* Command8;
    QWidget* Picture4;  // prepayment detail panel
    QLabel* Label4;
    QPushButton* Command13;
    StatusBar* StatusBar1;

    QStringList SelectedNatureCodes;
    int LastRowGrid1 = 0, LastRowGrid2 = 0, LastRowGrid3 = 0, LastRowGrid4 = 0;

    void Form_Load();
    void Combo1_Click();
    void Option1_Click(int index);
    void Check6_Click();
    void Command1_Click();
    void Command3_Click();
    // The details; false when nothing opened.
    bool Command7_Click();
    bool Command9_Click();
    bool Command12_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command11_Click();
    void Command8_Click();
    void Command13_Click();
    void Grid1_Click();
    void Grid2_Click();
    void Grid3_Click();
    void Grid4_Click();

    reports::ReportRun& arrearsRun() { return *run1_; }
    reports::ReportRun& prepaymentRun() { return *run3_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Cuts a summary grid back to its heading, with no highlighted row.
    static void cutGrid(FlexGrid& grid, int& highlighted);
    bool natureStep();
    reports::ArrearsSelection arrearsSelection() const;
    void placeSharedLists(int tab);
    std::optional<std::vector<reports::ArrearsDetailRow>> readDetail(const std::function<std::vector<reports::ArrearsDetailRow>(Db&)>& read);
    void showPanel(QWidget* panel, FlexGrid* over);
    void printSide(FlexGrid& grid, const QString& title);
    std::array<QVBoxLayout*, 2> itemSlot_{}, natureSlot_{};
    std::unique_ptr<reports::ReportRun> run1_, run3_, detailRun_;
};
