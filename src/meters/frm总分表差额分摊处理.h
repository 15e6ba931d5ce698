// The master and sub-meter difference screen: for an office, kind and month the master meters
// with a consumption, for the chosen master its sub-meters, the split of the difference over them,
// its save and removal, and the saved shares added to the households' receivables. Master choice,
// save, removal and billing work on the office, kind and month the master list was filled for.
#pragma once
#include "meters/DifferenceShareData.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <vector>

class FlexGrid;

class frm总分表差额分摊处理 : public QWidget {
public:
    explicit frm总分表差额分摊处理(QWidget* parent = nullptr);

    ComboBox* Combo1;          // office
    ComboBox* Combo2;          // meter kind
    QLineEdit* Text1;          // month "yyyymm"
    std::array<QPushButton*, 2> Command7{};   // previous, next month
    QCheckBox* Check1;         // 按分表平均分摊
    FlexGrid* MSFlexGrid1;     // master meters
    FlexGrid* MSFlexGrid2;     // sub-meters
    // 0 "分表使用数", 1 "差额", 2 "分摊系数", 3 "分摊合计"
    std::array<QLineEdit*, 4> Text2{};
    std::array<QRadioButton*, 3> Option1{};   // 元, 角, 分
    QPushButton* Command1;     // 分摊
    QPushButton* Command2;     // 保存
    QPushButton* Command3;     // 分摊恢复
    QPushButton* Command4;     // 生成单据
    StatusBar* StatusBar1;

    void Form_Load();
    void 总表列表();
    void Combo1_Click();
    void Combo2_Click();
    void Command7_Click(int index);
    void MSFlexGrid1_Click();
    void Command1_Click();     // 分摊
    void Command2_Click();     // 保存
    void Command3_Click();     // 分摊恢复
    void Command4_Click();     // 生成单据

    // The sub-meter list's columns.
    enum SubColumn : int { kNo = 0, kMeter = 1, kUsed = 2, kShare = 3, kPrice = 4, kAmount = 5, kBilled = 6,
                           kHousehold = 7, kShareId = 8 };

private:
    // What the master list was filled for, and the master whose sub-meters are listed.
    struct Listed {
        QString office;        // code
        QString kind;
        QString month;
        bool filled = false;
        int masterRow = 0;     // 0: no master chosen
        QString master;
        qint64 masterReading = 0;
        bool saved = false;    // the sub-meter list holds saved shares
        DifferenceShareScope scope() const { return {office, month, kind, master}; }
    };

    // 0 "元", 1 "角", 2 "分"; -1 when none is chosen.
    int precision() const;
    void setButtons(bool split, bool save, bool remove, bool bill);
    void clearSubList();
    // Lists the master of this row of the master list (its saved shares, or its sub-meters).
    void chooseMaster(int row);
    void growSubColumns();

    // A sub-meter line as listed, at the figures shown: what the split, the save and the billing take.
    struct SubLine {
        DifferenceShareRecord record;
        int amountDecimals = 2;     // "金额" shown with these decimals
    };

    Listed listed_;
    // The master list's rows and the chosen master's sub-meter lines, as filled.
    std::vector<MasterMeterReading> masters_;
    std::vector<SubLine> subs_;
};
