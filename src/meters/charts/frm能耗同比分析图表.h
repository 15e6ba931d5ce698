// The year-on-year screen: the monthly consumption of chosen meter attributes of one meter level
// of an office, in a current year against up to four earlier years, listed per attribute and
// year and drawn as grouped bars; the preview panel shows both.
#pragma once
#include "meters/MeterAttributeData.h"
#include "meters/charts/EnergyChartFrame.h"
#include "meters/charts/YearOnYearGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <vector>

class frm能耗同比分析图表 : public EnergyChartFrame {
public:
    explicit frm能耗同比分析图表(QWidget* parent = nullptr);

    QGroupBox* Frame1;         // "表具属性选择"
    QCheckBox* Check1;         // "全选" of List1
    ListBox* List1;            // attributes, ticked ones chosen; item data 1 for household ones
    QGroupBox* Frame3;         // "表具层级选择"
    ListBox* List3;            // meter levels, item data the level
    QGroupBox* Frame2;         // "同比年度"
    ComboBox* Combo3;          // current year, typed or chosen
    QCheckBox* Check2;         // "全选" of List2
    ListBox* List2;            // the four earlier years
    ComboBox* Combo4;          // first month, typed or chosen
    ComboBox* Combo5;          // last month
    QPushButton* Command3;     // "开始分析"
    QPushButton* Command2;     // "导出Excel", hidden

    QStringList SelectedAttributeCodes;
    // The current year, then the ticked earlier years in list order.
    QStringList AnalysisYears;
    Decimal MaxMonthlyConsumption;
    // One result per analysed year of the last analysis.
    std::vector<energy::YearOnYearResult> YearResults;

    void Form_Load();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Check1_Click();
    void Check2_Click();
    void Command3_Click();
    void Command4_Click();

    void LoadMeterAttributes();
    void LoadMeterLevels();
    void FillPeriodLists();
    void SetInitialResultHeader();
    void SetPreviewResultHeader();
    void SetPeriodResultHeader(int monthFrom, int monthTo);
    // One year's read into its place of YearResults, the scale raised to its largest month.
    void ApplyYearOnYear(const energy::YearOnYearYear& result, int yearPosition, const QString& year);
    void FillYearOnYearGrid(int monthFrom, int monthTo);
    void DrawYearOnYearChart(QChart& chart);

private:
    std::vector<MeterAttribute> attributes_;   // List1's attributes, in list order
};
