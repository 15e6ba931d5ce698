// The monthly report: per month of a period, the arrears carried in by age, the month's
// receivables, what was collected, prepayments, balances and the collection rate, for the rooms of
// a building, buildings of an estate, or whole estates; printed and exported from its grids.
#pragma once
#include "platform/GridHelpers.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"
#include "reports/monthly/MonthlyReportData.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

class Frm月报表 : public QWidget {
public:
    explicit Frm月报表(QWidget* parent = nullptr);
    ~Frm月报表() override;

    QLineEdit* txt标题;
    QTabWidget* STab;
    std::array<ComboBox*, 2> cbo小区{};   // 0 unit tab, 1 building tab
    ComboBox* cbo楼;
    ListBox* lst单元;
    ListBox* lst楼;
    ListBox* List1;                       // estates
    FlexGrid* Grd单元;
    FlexGrid* Grd楼;
    FlexGrid* MSFlexGrid1;
    std::array<QGroupBox*, 2> Frame1{};   // 0 the right-hand panel, 1 "房屋性质"
    ListBox* List2;                       // house natures
    ListBox* List3;                       // charge items
    std::array<QLineEdit*, 2> txtNY{};
    QPushButton* cmd统计;
    QPushButton* cmd打印;
    QPushButton* Command1;                // 字体设置(&F)
    QPushButton* Command2;                // 打印设置(&S)
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    void Form_Load();
    void cbo小区_Click(int index);
    void cbo楼_Click();
    void lst楼_Click();
    // The "(所有)" rule for the user's tick of entry `index`.
    void lst_ItemCheck(ListBox& list, int index);
    bool DateCheck();
    void cmd统计_Click();
    void cmd打印_Click();
    void Command1_Click();
    void Command2_Click();
    void Grid_MouseUp(FlexGrid& grid, Qt::MouseButton button);

    void 按单元统计();
    void 按楼统计();
    void 按小区统计();
    // Each prints its tab's grid through the preview; true when it printed, false when closed there.
    bool 按单元打印();
    bool 按楼打印();
    bool 按小区打印();

    // The print title and subtitle as printing would make them now.
    QString PrintTitle() const;
    QString PrintSubtitle() const;
    // The screen's print and measuring font.
    QString printFontName = QStringLiteral("微软雅黑");
    double printFontSize = 9;
    TextMeasure printMeasure() const;

    reports::ReportRun& run() { return *run_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runMonthly(FlexGrid& grid, const reports::monthly::MonthlySelection& s);
    bool selectNaturesAndItems(reports::monthly::MonthlySelection& s);
    bool printMonthly(FlexGrid& grid);
    std::unique_ptr<reports::ReportRun> run_;
    bool runInterrupted_ = false;   // the last run failed or was cancelled
    bool applyingRule_ = false;
};
