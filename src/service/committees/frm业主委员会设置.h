// The owners' committees of an office: the committee grid with its eight boxes on the first tab,
// the buildings each committee covers on the second.
#pragma once
#include "platform/ListControls.h"
#include "service/committees/CommitteeData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>

class FlexGrid;

class frm业主委员会设置 : public QWidget {
public:
    explicit frm业主委员会设置(QWidget* parent = nullptr);

    QLabel* Label1;                      // 管理处(小区)
    ComboBox* Combo1;                    // offices
    QTabWidget* SSTab1;
    FlexGrid* Grid1;
    std::array<QLineEdit*, 8> Text1{};   // 名称 代码 办公地址 电话 主任 帐号 银行 备注
    QPushButton* Command2;               // 新增 / 取消新增
    QPushButton* Command1;               // 确定
    QPushButton* Command3;               // 删除
    QLabel* Label3;                      // the hint
    ComboBox* Combo2;                    // committees of the second tab
    std::array<ListBox*, 2> List1{};     // 0 not covered, 1 covered
    std::array<QPushButton*, 4> Command4{};   // > < >> <<

    // Committee rows in the grid.
    int RowCount = 0;

    void Form_Load();
    void Combo1_Click();
    void Grid1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Text1_GotFocus(int index);
    void Text1_KeyDown(int index, int keyCode);
    void SSTab1_Click(int previousTab);
    void Combo2_Click();
    void Command4_Click(int index);
    void List1_DblClick(int index);

    void PutDataToGrid(const std::vector<committees::CommitteeRecord>& rows);
    void PutGridToText();
    void PutTextToGrid();
    // The chosen office's code: the entry's text before its first blank.
    QString OfficeCode() const;

private:
    committees::CommitteeRecord TextRecord() const;
    // Grid1's committees as listed, saved and added: what the boxes show, updates and deletes take.
    std::vector<committees::CommitteeRecord> listed_;
    const committees::CommitteeRecord* listedAt(int row) const;
    void appendRow(const committees::CommitteeRecord& c);
    void drawRow(int row);
    void HighlightRow();
    void AddCoverageOf(int leftIndex, bool onlyIfUncovered);
    int currentTab_ = 0;
};
