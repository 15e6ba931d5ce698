// The month-on-month screen: the monthly consumption of chosen meter attributes of one meter
// level of an office over three to twelve consecutive months of one year, listed per attribute
// and drawn as one line per attribute; the preview panel shows both.
#pragma once
#include "meters/charts/EnergyChartFrame.h"
#include "platform/Money.h"

#include <QCheckBox>
#include <QGroupBox>

class frm能耗环比分析图表 : public EnergyChartFrame {
public:
    explicit frm能耗环比分析图表(QWidget* parent = nullptr);

    ComboBox* Combo3;          // year, typed or chosen
    ComboBox* Combo4;          // first month, typed or chosen
    ComboBox* Combo5;          // last month
    QGroupBox* Frame1;         // "表具属性选择"
    QCheckBox* Check1;         // "全选" of List1
    ListBox* List1;            // attributes, ticked ones chosen; item data 1 for household ones
    QGroupBox* Frame2;         // "表具层级选择"
    ListBox* List2;            // meter levels, item data the level
    QPushButton* Command3;     // "开始分析"
    QPushButton* Command2;     // "导出Excel": no action of its own, hidden
    // The preview's names on this screen (the frame's Picture7, Label5 and Picture9).
    DragPanel* Picture8;
    QLabel* Label6;
    QChartView* Picture10;

    // The ticked attributes' codes of the last analysis, in list order (bound one by one).
    QStringList mAttributeCodeList;
    // The largest sum of one attribute of the level in one month; 0 without readings.
    Decimal mMaxMonthTotal;
    // The value axis of the last chart drawn: 0 to mAxisTop.
    double mAxisTop = 0;
    double mAxisBottom = 0;

    void Form_Load();
    void Combo1_Click();
    void Combo2_Click();
    void Check1_Click();
    void Command3_Click();
    void Command4_Click();

    void InitResultGrid();
    void InitPreviewGrid();
    void SetMonthColumns(int start, int end);
    void FillYearMonthLists();
    void FillAttributes();
    void FillMeterLevels();
    // The months of the ticked attributes into the grid; false when the run did not finish.
    bool QueryMonthOnMonth(int start, int end);
    void DrawTrendChart(QChart& chart);
};
