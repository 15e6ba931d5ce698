// The energy-share screen: for the meters of one level ticked in an office's meter tree, the
// consumption of their direct sub-meters per attribute in a month range of one year, with the
// load loss when asked, listed with shares and drawn as a pie; the preview panel shows both.
#pragma once
#include "meters/charts/EnergyChartData.h"
#include "meters/charts/EnergyChartFrame.h"
#include "platform/KeyedTree.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <optional>

class frm能耗分析统计图表 : public EnergyChartFrame {
public:
    explicit frm能耗分析统计图表(QWidget* parent = nullptr);

    QGroupBox* Frame1;         // "请勾选表具"
    QCheckBox* Check1;         // "含负载损耗"
    KeyedTree* TreeView1;      // the meter tree
    QWidget* Picture10;        // the period block
    ComboBox* Combo4;          // first month
    ComboBox* Combo5;          // last month
    ComboBox* Combo3;          // year
    QPushButton* Command3;     // "开始统计"

    // The ticked meters of the last analysis that passed the tick checks, in tree order.
    QStringList SelectedMeters;
    // The chosen meters' own consumption in the last run with load loss.
    std::optional<Decimal> MasterTotal;

    void Form_Load();
    void Combo1_Click();
    void Combo2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void MSFlexGrid1_Click();
    void Command3_Click();
    void Command4_Click();

    void FillPeriodLists();
    void SetInitialResultHeader();
    void SetPreviewResultHeader();
    void SetPeriodResultHeader(const QString& monthFrom, const QString& monthTo);
    // The shares of the chosen meters into the grid; false when the run did not finish.
    bool ComputeEnergyShares();
    void DrawPieChart(QChart& chart, int mode);

    // The level of a meter node; 0 for the root or a node of no meter.
    int nodeLevel(const TreeNode* node) const { return levels_.value(node, 0); }

private:
    void buildMeterTree();

    QHash<const TreeNode*, int> levels_;
};
