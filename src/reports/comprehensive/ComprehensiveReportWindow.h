// The comprehensive monthly report window of either report (B, and C with VAT), over its variant:
// the selection panels over the report grid, the run on a connection of its own, the drill-down of
// a cell, the paid-in statement workbook and the two report numbers.
#pragma once
#include "platform/StatusBar.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/comprehensive/ComprehensiveSelectionPanel.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class FlexGrid;

namespace reports::comprehensive {

class ComprehensiveReportWindow : public QWidget {
public:
    explicit ComprehensiveReportWindow(const ReportVariant& variant, QWidget* parent = nullptr);
    ~ComprehensiveReportWindow() override;

    const ReportVariant& variant() const { return variant_; }

    ComprehensiveSelectionPanel* Panel;   // Combo1, List1, TreeView2, Frame1 …
    FlexGrid* MSFlexGrid1;
    std::array<QLabel*, 7> Label1{};          // 0 title, 1 detail title, 2 month, 3 path, 4 title, 5, 6 numbers
    QWidget* Picture3;                        // the left strip
    std::array<QToolButton*, 2> Image1{};     // open / close the left panel
    QWidget* Picture6;                        // the left panel
    QGroupBox* Frame7;                        // the settings panel
    QLineEdit* Text1;                         // statistics month
    QGroupBox* Frame10;
    std::array<QLineEdit*, 3> Text3{};        // title, receivable number, collection number
    QPushButton* Command2;                    // 保存编号
    QWidget* Picture4;                        // the bottom bar
    std::array<QToolButton*, 2> Image2{};     // open / close the settings panel
    QPushButton* Command13;                   // 输出Excel
    QPushButton* Command4;                    // 退出
    QProgressBar* ProgressBar1;
    QWidget* Picture1;                        // the detail window
    std::array<QRadioButton*, 2> Option5{};
    FlexGrid* MSFlexGrid2;
    QPushButton* Command11;
    QPushButton* Command12;
    QGroupBox* Frame3;                        // 输出至Excel
    QLineEdit* Text2;
    QPushButton* Command3;
    QCheckBox* Check1;
    QPushButton* Command8;
    QPushButton* Command7;
    QWidget* Picture7;                        // the notice while a run goes on
    QLabel* Label2;
    QPushButton* Command10;                   // the drill-down button over a cell
    StatusBar* StatusBar1;

    // The format string the grid's layout last applied; the highlighted report row (0: none).
    QString GridFormatString;
    int HighlightedRow = 0;
    QString mDeptCode;                        // the department the window was loaded for

    void Form_Load();
    void Image1_Click(int index);
    void Image2_Click(int index);
    void Command1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command2_Click();
    void Command3_Click();
    void Command7_Click();
    void Command8_Click();
    void Command4_Click();
    // The detail panel is dragged by its background: positions in the panel's own pixels.
    void Picture1_MouseDown(int x, int y);
    void Picture1_MouseMove(int x, int y);
    void Picture1_MouseUp();
    bool mDragging = false;
    int mDragX = 0, mDragY = 0;

    // The older one-pass statistics of a data query (as the grouping's query builds it, values
    // bound) for the month in Text1: its rows appended after the grid's rows, status and progress
    // as a run shows them, then "统计完成". Returns the last row's key; nothing after a query
    // without lines. A failure reaches the caller with nothing written. No screen calls it.
    std::optional<QString> 统计(const ReportQuery& query);
    // The house-number picker's buildings, ids in its list order; an empty pick ("取消") also
    // clears Check4. The grouping click clears it; nothing reads it yet.
    void setBuildingPick(const BuildingPick& pick) { Panel->setBuildingPick(pick); }
    const BuildingPick& buildingPick() const { return Panel->buildingPick(); }

    // The report shown, as its run made it; none before the first run or after a failed one.
    const std::optional<ComprehensiveReport>& report() const { return report_; }
    reports::ReportRun& run() { return *run_; }
    // Called on the run's thread before the report is read (tests force failures or cancels).
    std::function<void(Db& db)> BeforeRun;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The detail window: four fifths of the width and three quarters of the height, centred.
    void centreDetail();
    void buildControls();
    void buildLayout();
    void loadItemTree();
    void showDetail();
    void setStartingOptions();
    void showStatus(const QString& text);
    ComprehensiveSelection panelSelection() const;
    const ReportVariant& variant_;
    std::optional<ComprehensiveReport> report_;
    std::unique_ptr<reports::ReportRun> run_;
};

} // namespace reports::comprehensive
