// Assigns a graded standard to rooms of an estate and their current households for one daily
// charge item: one room picked in the building tree, or many ticked in a second tree. Only the
// grade code is written; amounts stay, and each room shows how its grade's rate compares with
// its household's amount per square metre.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <optional>

class FlexGrid;

class frm业户分等收费标准设置 : public QWidget {
public:
    explicit frm业户分等收费标准设置(QWidget* parent = nullptr);

    QGroupBox* Frame1;           // 分等收费设置
    ComboBox* Combo1;            // 管理项目
    ComboBox* Combo2;            // 收费项目
    ComboBox* Combo3;            // 分等收费标准; item data the grade's ID
    std::array<QLabel*, 5> Label1{};   // (4) the chosen grade's total per square metre
    FlexGrid* MSFlexGrid1;       // the chosen grade's breakdown
    KeyedTree* TreeView1;        // buildings and rooms with the grade marker
    KeyedTree* TreeView2;        // the same rooms, for ticking
    QCheckBox* Check1;           // 选择全部
    QPushButton* Command1;       // 设置确定
    QPushButton* Command3;       // 应用到
    QPushButton* Command4;       // 应用确定
    QPushButton* Command5;       // 撤销设置
    QPushButton* Command2;       // 退出

    enum Column { ColNumber, ColItem, ColAccount, ColAccountCode, ColAmount, ColShare, ColId, ColumnCount };

    void Form_Load();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();
    void Command3_Click();
    void Check1_Click();
    void TreeView2_NodeCheck(TreeNode* node);
    void Command4_Click();
    void Command5_Click();
    void Command2_Click();

    // A room node's key: "@" S_ID " Z" ZH_ID, the household left out when there is none.
    static QString roomKey(qint64 roomId, std::optional<qint64> householdId);

private:
    struct RoomOfNode {
        qint64 roomId = 0;
        std::optional<qint64> householdId;
    };
    static std::optional<RoomOfNode> roomOf(const TreeNode* node);
    QString itemCode() const;
    QString gradeCode() const;
    void refillGrades();
    void buildTrees();
    bool chooseGrade(const QString& code);
};
