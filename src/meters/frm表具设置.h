// The meter register: the meters of an office and kind as a tree of master meters and
// sub-meters; one meter's fields; adding, editing, stopping, restarting, moving a meter with its
// subtree, searching and deleting.
#pragma once
#include "platform/ClickLabel.h"
#include "meters/KindPicture.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace data::meters {
struct MeterRecord;
}

class frm表具设置 : public QWidget {
public:
    explicit frm表具设置(QWidget* parent = nullptr);

    ComboBox* Combo4;          // kinds
    ClickLabel* Label4;        // opens the kind screen
    ComboBox* Combo1;          // offices
    KeyedTree* TreeView1;
    PictureBox* Image1;
    ComboBox* Combo2;          // search field
    QLineEdit* Text3;          // search text
    QPushButton* Command11;    // 查找 / 下一个

    QGroupBox* Frame1;
    // 0 编号, 1 名称, 2 规格, 3 属性, 4 安装日期, 5 初始数, 6 固定补贴数, 7 谷时初始数,
    // 8 启用日期, 9 状态, 10 停用日期, 12 倍率 (11 停用原因 is Text1_11)
    std::array<QLineEdit*, 13> Text1{};
    QPlainTextEdit* Text1_11;
    QLineEdit* Text2;          // the parent's number; its tag is the meter's level
    QPushButton* Command3;     // shows the attribute list
    ClickLabel* Label5;        // opens the attribute screen
    ListBox* List1;            // attributes of the kind, hidden until Command3
    QPushButton* Command9;     // 安装日期 calendar
    QPushButton* Command6;     // 启用日期 calendar
    QPushButton* Command12;    // 停用日期 calendar
    std::array<QRadioButton*, 2> Option1{};   // 普通计量, 分时计量
    QCheckBox* Check1;         // 按耗量分摊补贴
    ComboBox* Combo5;          // 每月单价测算方式
    QPushButton* Command10;    // 调整上级表具 / 取消调整
    QPushButton* Command7;     // 停用处理
    QPushButton* Command8;     // 重新启用
    QPushButton* Command1;     // 添加 / 取消添加
    QPushButton* Command2;     // 保存
    QPushButton* Command4;     // 删除
    QPushButton* Command5;     // 退出
    QCalendarWidget* MonthView1;
    StatusBar* StatusBar1;

    // The level of the meter shown or being added (the tag of Text2).
    QString Text2Tag() const { return text2Tag_; }
    // The tag of Command11: where "下一个" goes on (a position counted from 1).
    int Command11Tag() const { return searchNext_; }
    // The attribute text of a tree node (number, name and household mark), empty when none.
    QString NodeAttributeText(const TreeNode* node) const { return nodeAttributes_.value(node->key()); }

    bool 核对表具编号(const QString& number);
    void 下级表级别调整(const QString& number, const QString& newLevel);
    void 刷新表具属性设置();
    void 加载计量器具类型();

    void Form_Load();
    void Combo1_Click();
    void Combo4_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void Label4_Click();
    void Label5_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Check1_Click();
    void List1_Click();
    void MonthView1_DateClick(const QDate& date);

    // The tree of the chosen office and kind, read again.
    void LoadMeterTree();
    // Shows the meter of a node (the root empties the fields).
    void ShowMeterNode(TreeNode* node);

    bool adding() const;
    bool reparenting() const;

private:
    void clearFields();
    void toggleMonthView(QPushButton* button, QLineEdit* box, const QString& tag, bool above);
    bool readMeter(data::meters::MeterRecord& meter);
    void showMeterFields(const data::meters::MeterRecord& meter);
    void chooseParent(TreeNode* node);
    void selectMeterNode(const QString& number);
    QString officeCode() const;

    QString text2Tag_;
    QString storedParent_;
    QString storedLevel_;
    int searchNext_ = 2;
    QHash<QString, QString> nodeAttributes_;
    QHash<QString, QString> nodeNames_;
};
