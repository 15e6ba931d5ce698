// Graded charge standards of an estate and household charge item: the grades, each grade's rate
// history with the recording of a new rate, and the breakdown of a chosen rate into graded charge
// items with their amounts and shares of the rate.
#pragma once
#include "charges/GradedStandardData.h"
#include "data/reference/ChargeItems.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

class FlexGrid;

class frm分等收费标准设置 : public QWidget {
public:
    explicit frm分等收费标准设置(QWidget* parent = nullptr);

    ComboBox* Combo1;            // 管理项目（小区）
    ComboBox* Combo2;            // 对应业户收费项目
    KeyedTree* TreeView1;        // the grades
    QPushButton* Command1;       // 添加代号及名称
    QPushButton* Command6;       // 删除代号及名称
    QPushButton* Command9;       // 新收费标准
    QPushButton* Command5;       // 关闭
    QLineEdit* Text2;            // the chosen rate
    QPushButton* Command10;      // shows or hides the rate list
    ListBox* List1;              // the grade's rates: "month rate precision"
    std::array<QLabel*, 20> Label1{};   // (6) 计算精度, (18) and (19) the breakdown totals

    QGroupBox* Frame1;           // add a grade
    QLineEdit* Text3;            // 代号
    QLineEdit* Text4;            // 名称
    QPushButton* Command7;       // 确定
    QPushButton* Command8;       // 取消

    QGroupBox* Picture1;         // a new rate
    std::array<QRadioButton*, 3> Option1{};   // 元, 角, 分
    QLineEdit* Text7;            // 分等收费合计
    QLineEdit* Text8;            // 开始年月
    QCheckBox* Check1;           // 现有项目保持不变
    QCheckBox* Check2;           // 新标准为当前标准
    QPushButton* Command12;      // 确定
    QPushButton* Command11;      // 放弃

    ComboBox* Combo3;            // 分等收费项目
    QLineEdit* Text1;            // 金额
    QLineEdit* Text5;            // 开始年月 of a breakdown row
    QLineEdit* Text6;            // 取消年月
    QPushButton* Command2;       // 添加 (edit mode) / 取消添加 (add mode)
    QPushButton* Command3;       // 确定
    QPushButton* Command4;       // 删除
    QPushButton* Command13;      // 全部取消
    FlexGrid* MSFlexGrid1;       // the breakdown

    enum Column { ColNumber, ColItem, ColAccount, ColAccountCode, ColAmount, ColShare, ColMonth, ColCancel, ColId,
                  ColumnCount };

    void Form_Load();
    void Combo1_Click();
    void Combo2_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();
    void Command7_Click();
    void Command8_Click();
    void Command6_Click();
    void Command9_Click();
    void Command12_Click();
    void Command11_Click();
    void Command10_Click();
    void List1_Click();
    void MSFlexGrid1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command13_Click();
    void Command5_Click();

private:
    QString officeCode() const;
    QString itemCode() const;
    QString gradeCode() const;   // of the selected node; empty when none is
    void resetBreakdown();
    void showTotals();
    bool readBreakdownRow(BreakdownRow& row);
    void writeCells(int gridRow, const BreakdownRow& row);
    void clearBreakdown();
    // The rate shown in Text2, which the shares are worked out from.
    void showRate(const std::optional<Decimal>& rate, const QString& shown);

    std::vector<data::reference::ChargeItem> gradedItems_;
    // The breakdown as read or as last written, one per data row of MSFlexGrid1; the boxes, the
    // totals and the writes take these, never the cells.
    std::vector<BreakdownRow> breakdown_;
    // The month and rate of each entry of List1.
    std::vector<std::pair<int, std::optional<Decimal>>> listedRates_;
    std::optional<Decimal> rate_;
    int chosenMonth_ = 0;
};
