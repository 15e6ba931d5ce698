// One household's charge standards with their items and ledger accounts. A household without a
// current standard gets the room's current standards copied when the window opens; the window
// moves start dates (with the linked room rows) and marks items collected by bank debit, but
// never changes an amount.
#pragma once
#include "data/charges/HouseholdStandardData.h"
#include "shell/HouseholdChargesHandOff.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

class FlexGrid;

inline const QString kHouseholdStandardsScreen = QStringLiteral("frm业户收费标准设置");

class frm业户收费标准设置 : public QDialog {
public:
    explicit frm业户收费标准设置(QWidget* parent = nullptr);

    FlexGrid* MSFlexGrid1;
    QCheckBox* Check1;       // 显示历史记录
    QCheckBox* Check2;       // 调整起始日期
    QPushButton* Command3;   // 调整确定
    QPushButton* Command1;   // 保存: enabled by a copy from the room; it has no action of its own
    QPushButton* Command2;   // 关闭
    QLineEdit* Text1;        // the start-date editor laid over a grid cell
    QLabel* Label1;          // the notice that amounts change only through adjustment requests

    enum Column { ColNumber, ColItem, ColStart, ColStandard, ColCharged, ColAccount, ColAccountCode, ColBank,
                  ColRoomLink, ColId, ColumnCount };

    void prepare(const HouseholdStandardsRequest& request);

    // Lists the current standards, copying them from the room when there are none; runs once
    // when the window is first shown, or before it is shown. False when the room has no standards
    // to copy (the message has been shown and there is nothing to set).
    bool Form_Activate();
    void Check1_Click();
    void MSFlexGrid1_Click();
    void Text1_KeyPress(int& KeyAscii);
    void Command3_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool listCurrent();
    void resetGrid();
    void appendRow(const data::charges::HouseholdStandardRow& row, bool superseded);
    void placeEditor(bool selectAll);

    HouseholdStandardsRequest request_;
    bool activated_ = false;
    bool nothingToSet_ = false;
    // The rows as listed, by data row: the bank-debit mark and the start-date moves take their
    // ids, links and flags from these, never from the cells.
    std::vector<data::charges::HouseholdStandardRow> listed_;
    // Beside listed_: each row's start date as last entered in the editor (invalid when what was
    // entered is no date), which the moves store; the cells only show what was entered.
    std::vector<QDate> starts_;
};
