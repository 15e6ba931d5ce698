// One household's own charge standards: the list with its history switch, and the adjustment of a
// current standard, a new item, and the correction and deletion of a standard with its room
// record. The writes are HouseholdStandardChanges'.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "shell/StandardChangeHandOff.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QDate>
#include <array>
#include <optional>
#include <vector>

// A standard as the list shows it: read from WYDJ, or as this screen last wrote it.
struct ListedStandard {
    qint64 id = 0;             // WYDJ.ID
    QString dateText;          // 调整日期: the stored date "yyyy-MM-dd", or as typed after a write
    QString itemCode;          // DH
    Money standard, amount;    // BZ, JE
    QString documentNumber;
    QString typeText;          // 类型 as listed
    QString calculation;       // 计算方式, with 单价 only
};

class Frm收费标准更改 : public QWidget {
public:
    explicit Frm收费标准更改(QWidget* parent = nullptr);

    FlexGrid* Grid1;
    QCheckBox* Check1;                  // 显示历史调整记录
    QPushButton* Command3;              // 删除记录
    ComboBox* Combo6;                   // 收费项目
    std::array<QLineEdit*, 4> Text1{};  // 调整日期, 标准金额, 实收金额, 签报文号
    ComboBox* Combo3;                   // 调整说明
    ComboBox* CbType;                   // 类型
    ComboBox* CbSuan;                   // 计算方式
    QPushButton* Command2;              // 新增项目
    QPushButton* Command4;              // 收费调整
    QPushButton* Command5;              // 修改记录
    QPushButton* Command1;              // 确定
    StatusBar* StatusBar1;

    // Codes parallel to Combo6's entries.
    std::vector<QString> ItemCodes;

    enum Column { CNumber, CDate, CItem, CStandard, CAmount, CDocument, CType, CCalculation, CId, CItemCode, Columns };

    // The room (the screen's tag) and the household (the list's tag); take effect at the next activation.
    void prepare(const StandardChangeRequest& request);
    qint64 roomId() const { return roomId_; }
    qint64 householdId() const { return householdId_; }
    // The mode: panel 1 of the status bar.
    QString mode() const;
    // The listed standards, one per data row of Grid1 (row 1 first); the grid shows them and every
    // write takes them.
    const std::vector<ListedStandard>& listed() const { return listed_; }

    void Form_Activate();
    void VisibleXM();
    void 标准调整();
    void Check1_Click();
    void Grid1_Click();
    void CbType_Click();
    void Combo3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command3_Click();

private:
    void setMode(const QString& mode);
    // False after the action's check message (the list is then not refitted).
    bool newItem();
    bool dataRows() const { return Grid1->rows() > 1; }
    int typeCode() const;
    // The typed 调整日期, or none after its message.
    std::optional<QDate> entryDate();
    QString rowItemEntry(const QString& code) const;
    // The typed 标准金额 and 实收金额, or none after the message for the box that is not an amount.
    std::optional<std::pair<Money, Money>> entryAmounts();
    void fillRow(int row, const ListedStandard& s);
    void appendRow(const ListedStandard& s);
    void removeRow(int row);
    // The typed date and document number and the amounts into the listed row and its cells.
    void showEntryInRow(int row, Money standard, Money amount);
    void growColumns(int row);

    qint64 roomId_ = 0, householdId_ = 0;
    std::vector<ListedStandard> listed_;
};

// The one open instance of the screen, created and placed in the main window on first use;
// prepared with the request, shown and activated.
void ShowStandardChangeScreen(const StandardChangeRequest& request);
