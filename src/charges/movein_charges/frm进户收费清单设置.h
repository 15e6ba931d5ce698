// The move-in charge lists of an office and their items: lists added and deleted in a tree, items
// edited below a grid and written at once.
#pragma once
#include "charges/movein_charges/MoveInListData.h"
#include "data/reference/ChargeItems.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

class FlexGrid;

class frm进户收费清单设置 : public QWidget {
public:
    explicit frm进户收费清单设置(QWidget* parent = nullptr);

    std::array<QLabel*, 10> Label1{};
    ComboBox* Combo1;             // the offices
    KeyedTree* TreeView1;         // the office's lists: key "D" + ID, tag the list's code
    QWidget* Picture2;
    QPushButton* Command1;        // 添加代号及名称
    QPushButton* Command6;        // 删除代号及名称
    QGroupBox* Frame1;            // a new list
    QLineEdit* Text3;             // 代号
    QLineEdit* Text4;             // 名称
    QPushButton* Command7;        // 确定
    QPushButton* Command8;        // 取消

    FlexGrid* MSFlexGrid1;        // the chosen list's items
    QWidget* Picture1;            // the item editor
    ComboBox* Combo2;             // the move-in charge items
    QLineEdit* Text1;             // 单价或金额
    std::array<QRadioButton*, 3> Option1{};   // 固定金额, 按建筑面积×单价, 按数量×单价
    QLineEdit* Text2;             // 默认数量
    QGroupBox* Frame2;            // 票据类型
    std::array<QRadioButton*, 2> Option2{};   // 发票, 收据
    QPushButton* Command2;        // 添加 (edit mode) / 取消添加 (add mode)
    QPushButton* Command3;        // 确定
    QPushButton* Command4;        // 删除
    QPushButton* Command5;        // 关闭, never enabled
    StatusBar* StatusBar1;

    enum Column { ColNumber, ColItem, ColAccount, ColAccountCode, ColByArea, ColByQuantity, ColAmount,
                  ColQuantity, ColReceipt, ColId, ColumnCount };

    void Form_Load();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();
    void Command7_Click();
    void Command8_Click();
    void Command6_Click();
    void MSFlexGrid1_Click();
    void Option1_Click(int index);
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    QString chosenListCode() const;   // the chosen node's list code; empty when none is chosen
    void setBasis(int index);
    void clearItemChoice();
    // The cells of a grid row; flags not set read "否" on rows just written, empty on loaded ones.
    void writeItemCells(int row, const movein::MoveInListItem& item, const QString& quantityText, bool loaded);

    std::vector<data::reference::ChargeItem> items_;   // Combo2's entries, in order
};
