// The older arrears-reminder selection: buildings listed at the office's choice, each building's
// current households fetched at its first click or tick, one cut-off month, and a late-fee rate
// check before the reminder sheet opens. No menu item opens it.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "receivables/reminders/ReminderData.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class frm催缴通知单打印 : public QWidget {
public:
    explicit frm催缴通知单打印(QWidget* parent = nullptr);

    ComboBox* Combo1;
    KeyedTree* TreeView3;
    KeyedTree* TreeView1;
    QCheckBox* Check2;              // 全选
    QLineEdit* Text1;               // 截止日期
    QCheckBox* Check1;              // 计算滞纳金
    QPushButton* Command3;          // 打印
    QPushButton* Command1;          // 退出
    QLabel* Label1[3];
    QLabel* Label2;

    std::vector<reminders::LateFeeRate> LateFeeRates;

    void Form_Load();
    void Combo1_Click();
    void Check2_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void TreeView1_NodeCheck(TreeNode* node);
    void Command3_Click();
    bool Check();
    QSize sizeHint() const override;

private:
    // Fetches a building's households while it has none.
    void fetchHouseholds(TreeNode* building);
};
