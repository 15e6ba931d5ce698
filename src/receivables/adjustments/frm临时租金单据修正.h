// The correction of a household's receivable amounts of one item: the office tree of buildings,
// rooms and households (or the address search), the receivables of a month range, the room's
// standard records and house-nature changes, and the correction of one or every listed row.
// Only open rows change (ReceivableData::CorrectAmounts). Nothing in the program opens it.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class Money;
class FlexGrid;

class frm临时租金单据修正 : public QWidget {
public:
    explicit frm临时租金单据修正(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    ComboBox* Combo6;                    // 管理处
    ComboBox* Combo3;                    // 选择项目
    std::array<QLineEdit*, 2> Text4{};   // 年月范围
    QPushButton* Command1;               // 查询
    KeyedTree* TreeView1;
    QLineEdit* Text3;                    // 地址检索
    FlexGrid* Grid1;
    QLabel* Label5;                      // 记录数
    QLineEdit* Text1;                    // 修正后金额
    QPushButton* SSCommand3;             // 单行修正
    QPushButton* SSCommand4;             // 全部修正
    QPushButton* SSCommand5;             // 退出
    std::array<QGroupBox*, 2> Frame1{};
    FlexGrid* Grid2;                     // 收费标准调整记录
    FlexGrid* Grid3;                     // 房屋性质变更记录
    ComboBox* Combo1;                    // the house natures, hidden
    StatusBar* StatusBar1;

    enum Column { CNumber, CMonth, CReceivable, CAmount, CPaidAt, CCapitals, CMethod, CVoucher, CNature, CMark,
                  CSettled, CAdjusted, CRefunded, CBackDated, CNatureCode, Columns };

    // The chosen household; 0 for none.
    qint64 household() const { return household_; }

    void Form_Load();
    void Combo6_Click();
    void Text3_KeyPress(int keyAscii);
    void 查询住户();
    void TreeView1_NodeClick(TreeNode* node);
    void Command1_Click();
    void 显示单据(qint64 householdId);
    void SSCommand3_Click();
    void SSCommand4_Click();
    void SSCommand5_Click();

private:
    QString itemCode() const;
    // The amount typed, or none after the message that it is no amount.
    std::optional<Money> correctedAmount();
    // Corrects the rows of the list (1-based grid rows) and names the rows left as they were.
    void correct(const std::vector<int>& rows, Money amount);

    // A listed receivable as read: the corrections and their messages take these, never the cells.
    struct ListedRent {
        qint64 id = 0;
        QString month;
        QString amountText;   // as listed
    };

    qint64 household_ = 0;
    std::vector<ListedRent> listed_;   // by grid row, row 1 first
    std::vector<qint64> foundRooms_;
    QString foundOffice_;
};
