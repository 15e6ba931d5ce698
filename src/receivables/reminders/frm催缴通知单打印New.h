// Arrears reminders: an office, up to three items and a month window; "刷新" lists the office's
// buildings with the households in arrears; "打印" hands the ticked households to the user print
// format of the department, or copies their unpaid rows into a work table for the reminder sheet.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/reminders/ReminderData.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <optional>

class frm催缴通知单;

// The items ticked in an item tree (keys "X" + code), in tree order.
QStringList TickedReminderItems(const KeyedTree& tree);
// The households ticked in a building tree (keys id + "S"), in tree order.
std::vector<qint64> TickedReminderHouseholds(const KeyedTree& tree);
// The sheet path's choice: one to three ticked items and at least one ticked household; nullopt
// after the message that says what is missing.
struct ReminderChoice {
    QStringList items;
    std::vector<qint64> households;
};
std::optional<ReminderChoice> TickedReminderChoice(const KeyedTree& items, const KeyedTree& households);
// Fills an item tree: categories "L" + 收费类别 with their current items "X" + DH.
void FillReminderItemTree(Db& db, KeyedTree& tree);
// Tick rules: a household unticked unticks its building; a building ticks all its households;
// a category all its items.
void PropagateReminderTick(TreeNode* node);
// Month text as the reminder screens accept it: six characters, a year and a month 01-12.
bool IsReminderMonth(const QString& text);

class frm催缴通知单打印New : public QWidget {
public:
    explicit frm催缴通知单打印New(QWidget* parent = nullptr);

    ComboBox* Combo1;
    KeyedTree* TreeView3;
    QLabel* Label3;
    KeyedTree* TreeView1;
    QCheckBox* Check2;              // 全选
    QRadioButton* Option2;          // 截止年月
    QLineEdit* Text1;
    QRadioButton* Option3;          // 年月范围
    QLineEdit* Text2;
    QLineEdit* Text3;
    QRadioButton* Option1[2];       // 明细, 汇总
    QCheckBox* Check1;              // 计算滞纳金: no late-fee print is defined, so disabled
    QPushButton* Command2;          // 刷新
    QPushButton* Command3;          // 打印
    QPushButton* Command1;          // 退出
    QProgressBar* ProgressBar1;
    StatusBar* StatusBar1;

    QStringList RefreshItemCodes;

    void Form_Load();
    void Combo1_Click();
    void Check2_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command2_Click();
    void Command3_Click();
    bool Check();
    QSize sizeHint() const override;

private:
    reminders::ReminderMonths months() const;
    void openSheet(const QStringList& items, const std::vector<qint64>& households);
};
