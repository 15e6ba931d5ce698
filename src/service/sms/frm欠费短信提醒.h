// The arrears SMS reminders: per household and item the unpaid receivables of an office up to a
// month, ticked rows composed into one message per address and queued for the SMS gateway, the
// front and back texts kept beside the program, and the list's export.
#pragma once
#include "service/sms/ArrearsMessages.h"

#include <QWidget>
#include <vector>

class ComboBox;
class FlexGrid;
class KeyedTree;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class StatusBar;
class TreeNode;

class frm欠费短信提醒 : public QWidget {
public:
    explicit frm欠费短信提醒(QWidget* parent = nullptr);

    QGroupBox* Frame1;        // 管理处
    ComboBox* Combo1;         // offices
    QLabel* Label1;           // 收费项目
    QCheckBox* Check3;        // 全选 of the items
    KeyedTree* TreeView1;     // categories "S…" and display names "X…"
    QWidget* Picture3;
    QLabel* Label4;           // 统计年月
    QDateEdit* DTPicker1;     // the month, "yyyyMM"
    QCheckBox* Check1;        // "  选择全部客户"
    QWidget* Picture1;
    QPushButton* Command1;    // 统计
    QPushButton* Command2;    // 输出EXCEL
    QPushButton* Command3;    // 退出
    QWidget* Picture2;
    QLabel* Label2;           // 短信前段内容
    QPlainTextEdit* Text1;    // front text
    QLabel* Label3;           // 短信末段内容
    QPlainTextEdit* Text2;    // back text
    QPushButton* Command4;    // 保存为模板
    QPushButton* Command5;    // 发送
    QLabel* Label5;           // 欠费清单
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;
    QLabel* Image1;           // the unticked box
    QLabel* Image2;           // the ticked box

    void Form_Load();
    void Command1_Click();
    void Check1_Click();
    void MSFlexGrid1_Click();
    void Check3_Click();
    void TreeView1_NodeCheck(TreeNode* node);
    void Command5_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();

    // The texts as the boxes hold them, lines ended by CR LF.
    QString frontText() const;
    QString backText() const;
    void setFrontText(const QString& text);
    void setBackText(const QString& text);

    bool isTicked(int row) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillItemTree();
    void setTick(int row, bool ticked);
    std::vector<service::ArrearsListRow> listedRows() const;

    // The messages queued since the last statistic (a second send leaves them out).
    service::QueuedInRun queuedInRun_;
};
