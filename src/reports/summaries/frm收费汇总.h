// The collection summary: ticked offices, house natures, charge items and payment methods over a
// range of payment days, optionally one collector; "汇总确定" fills the grid per office, item and
// nature with subtotals, office totals and a grand total, kept also in the floating totals panel.
#pragma once
#include "platform/DragPanel.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"
#include "reports/summaries/CollectionSummaryRows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class FlexGrid;
class Db;

class frm收费汇总 : public QWidget {
public:
    explicit frm收费汇总(QWidget* parent = nullptr);
    ~frm收费汇总() override;

    FlexGrid* Grid1;
    std::array<QLabel*, 7> Label2{};        // 0, 1, 2, 3, 5, 6 are used
    std::array<QCheckBox*, 4> Check1{};     // "全部" of Combo1, List1, List2, List3
    ListBox* Combo1;                        // offices (a list box despite its name)
    ListBox* List1;                         // house natures
    ListBox* List2;                         // charge items
    ListBox* List3;                         // payment methods
    std::array<QLineEdit*, 2> Text1{};      // start and end of the payment days
    ComboBox* Combo3;                       // collector; entry 0 "选择全部"
    QPushButton* Command1;                  // 汇总确定
    QPushButton* Command2;                  // 打印
    QPushButton* Command4;                  // 显示合计
    QPushButton* Command5;                  // 输出至Excel
    QPushButton* Command6;                  // 退出
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;
    DragPanel* Picture1;                    // the totals panel
    std::array<QLabel*, 4> Label1{};
    std::array<QLineEdit*, 4> Text2{};      // documents, 收旧欠, 收新租, 小计
    QPushButton* Command3;                  // 确定

    // The ticked payment methods of the last run, quoted and joined by commas (for the export).
    QString mPayMethodsText;

    void Form_Load();
    void Check1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void StatusBar1_PanelClick(int panel);

    // The export window's second title line.
    QString ExportLine() const;

    const reports::CollectionSummaryMatrix& matrix() const { return matrix_; }
    reports::ReportRun& run() { return *run_; }
    // Called on the run's thread before each ticked office is read (tests force failures or cancels).
    std::function<void(Db& db, int officeNumber)> BeforeOfficeSummary;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillDefaultDates();
    QString chosenCollector() const;
    reports::CollectionSummaryMatrix matrix_;
    std::unique_ptr<reports::ReportRun> run_;
};
