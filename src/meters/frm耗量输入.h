// The monthly reading screen: office, kind, building and month chosen above, the household grid
// or the non-household list in front, and the bar that saves, prints, exports and bills them.
// Save, billing, print and export work on what a grid was filled for, not on the boxes as they
// stand now.
#pragma once
#include "data/meters/ReadingData.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class FlexGrid;

class frm耗量输入 : public QWidget {
public:
    explicit frm耗量输入(QWidget* parent = nullptr);

    // 0 "区域", 1 "表具种类", 2 "年月", 3 "金额精度", 4 "楼号"
    std::array<QLabel*, 5> Label1{};
    ComboBox* Combo1;          // office
    ComboBox* Combo2;          // meter kind
    QLineEdit* Text1;          // month "yyyymm"
    std::array<QPushButton*, 2> Command7{};   // month back, forward
    ComboBox* CbLou;           // building; "全部楼层" first
    QCheckBox* Check2;         // 非业户表抄见数
    FlexGrid* MSFlexGrid1;     // household meters
    FlexGrid* MSFlexGrid2;     // non-household meters
    QLineEdit* Text2;          // cell editor of MSFlexGrid1
    QLineEdit* Text3;          // cell editor of MSFlexGrid2
    QWidget* Picture1;         // the bar
    std::array<QRadioButton*, 3> Option1{};   // 元, 角, 分
    QPushButton* Command4;     // 生成应收帐
    QPushButton* Command1;     // 存盘
    QPushButton* Command2;     // 打印
    QPushButton* Command3;     // 输出至Excel
    QPushButton* Command5;     // 删除
    QPushButton* Command6;     // 抄表数导入
    QPushButton* Command8;     // 退出
    StatusBar* StatusBar1;

    // The default reading date of the cell editors.
    QDate Text2Tag, Text3Tag;

    void Form_Load();
    void Form_Activate();

    void Combo1_Click();
    void Combo2_Click();
    void CbLou_Click();
    void Check2_Click();
    void Text1_KeyPress(int& keyAscii);

    void 总表显示();
    void LoadHouseholdMeters();
    void 合计行刷新();

    // Cell editing: the edit boxes over the cell clicked, committed by Enter.
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_Scroll();
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void Text3_Change();
    void Option1_Click(int index);
    // The column last clicked in each grid.
    int MSFlexGrid1Tag = 0, MSFlexGrid2Tag = 0;

    void Command7_Click(int index);   // previous (0) or next (1) month
    void Command5_Click();     // 删除

    void Command1_Click();     // 存盘
    void Command2_Click();     // 打印
    void Command3_Click();     // 输出至Excel
    void Command4_Click();     // 生成应收帐
    void Command6_Click();     // 抄表数导入
    void Command8_Click();     // 退出

    // The grid in front: MSFlexGrid2 while Check2 is ticked and reloaded so.
    FlexGrid* gridInFront() const { return front_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What a grid was last filled for: the office entry ("code name"), the kind, the month text
    // and the building (0 for "全部楼层"); empty before its first fill.
    struct Fill {
        QString officeEntry;
        QString kind;
        QString month;
        qint64 building = 0;
        bool filled = false;
        bool buildingChosen = false;
        data::meters::ReadingScope scope() const;
    };

    QString officeEntry() const;
    // 0 "元", 1 "角", 2 "分"; -1 when none is chosen.
    int precision() const;
    void bringToFront(FlexGrid* grid);
    void hideEditors();
    void householdReload();
    void meterReload();
    void reloadGridInFront();
    void appendDuration(const QDateTime& since);
    // The fill of the household grid or the list, or the boxes while it was never filled.
    Fill checkedFill(bool household) const;
    // The checks that save and billing share; false after the message.
    bool scopeChecksPass(const Fill& fill, bool household);
    // False after the message at the first row without a valid date, made the current cell.
    bool datesValid(FlexGrid& grid, int dateCol, const std::vector<data::meters::ReadingRecord>& held,
                    const std::vector<int>& rows);
    // False when a date stops the save.
    bool saveHouseholdGrid(const Fill& fill);
    bool saveMeterGrid(const Fill& fill);
    // Enter in an edit box.
    void commitHouseholdCell();
    void commitMeterCell();
    // The amount precision in effect: 1 ("角") while none is chosen.
    int decimals() const;
    // The workbook's readings into the grid of each kind, tested against its fill's month.
    void 业户抄表数导入(const QString& path);
    void 非业户抄表数导入(const QString& path);

    // A text refused at Enter, still standing in its edit box over its cell: the save names it.
    struct RefusedEntry {
        int row = 0, col = 0;
        QString text;
    };
    // The refused text still in the edit box of the household grid or of the list, if any.
    std::optional<RefusedEntry> standingRefusal(bool household) const;

    FlexGrid* front_ = nullptr;
    std::optional<RefusedEntry> householdRefused_, listRefused_;
    Fill householdFill_, meterFill_;
    // Each data row of the household grid and of the list as a record at the figures shown: what
    // edits change and saves, billing and deletion take.
    std::vector<data::meters::ReadingRecord> householdRows_, listRows_;
};
