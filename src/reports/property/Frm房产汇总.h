// The property summary: for the ticked buildings of one office and a date, the rooms, or their
// floor area, per house nature with their shares and how much was occupied, with a bar chart.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/ReportRun.h"
#include "reports/property/PropertySummaryData.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;

namespace reports {

// The chart: axes, nine grid lines at each tenth, labels and one bar per nature row, in twips of
// the chart's own frame, scaled to the widget.
class SummaryChart : public QWidget {
public:
    explicit SummaryChart(QWidget* parent = nullptr);
    void setBarCount(int count);
    int barCount() const { return int(heights_.size()); }
    void setHeight(int bar, int twips);   // bars counted from 1
    int height(int bar) const { return heights_[size_t(bar - 1)]; }
    void setLit(int bar);                 // 0: none
    int lit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> heights_;
    int lit_ = 0;
};

} // namespace reports

class Frm房产汇总 : public QWidget {
public:
    explicit Frm房产汇总(QWidget* parent = nullptr);
    ~Frm房产汇总() override;

    QLabel* Label6;                      // 管理处
    ComboBox* Combo1;
    QLabel* Label1;                      // 管理处及门牌
    QCheckBox* Check1;                   // 全选
    KeyedTree* TreeView1;                // "*"+office, "L"+L_ID+"*"+office
    std::array<QRadioButton*, 3> Option2{};   // 0 按建筑面积, 1 按单元, 2 全部
    QLabel* Label5;                      // 统计截止日期
    std::array<QLineEdit*, 2> Text1{};   // 1 hidden, never filled
    QPushButton* Command2;               // 统计确定
    QPushButton* Command3;               // 打印数据
    QLabel* Label2;                      // 房产汇总
    FlexGrid* Grid1;                     // 全部
    QWidget* Frame1;                     // the chart and Grid2, over Grid1
    QLabel* Label3;                      // the total's caption
    reports::SummaryChart* Chart;
    FlexGrid* Grid2;                     // 按建筑面积, 按单元
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    void Form_Load();
    void Combo1_Click();
    void Check1_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Option2_Click(int index);
    void Command2_Click();
    void Command3_Click();
    // A right button asks for the export; any button highlights the row and lights its bar.
    void Grid_Mouse(FlexGrid& grid, bool rightButton);

    // The nature codes of rows 1..n, as loaded.
    const QStringList& natureCodes() const { return natureCodes_; }
    // The building ids of the ticked building nodes, in tree order.
    std::vector<qint64> TickedBuildings() const;

    // True when the run finished (not failed or cancelled).
    bool 全部();
    reports::ReportRun& run() { return *run_; }

private:
    bool Compute(reports::SummaryLayout layout);
    QString RangeText() const;
    bool natureRowsSet_ = false;
    QStringList natureCodes_;
    std::unique_ptr<reports::ReportRun> run_;
};
