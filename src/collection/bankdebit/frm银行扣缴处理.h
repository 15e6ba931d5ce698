// The bank debit screen ("银行扣缴处理"): the debit orders of an estate and year under their
// months, the lines of the chosen order, and the steps its state allows: a new order, the
// collection file, the bank's reply and the confirmation, the invoices, deletion.
#pragma once
#include "collection/bankdebit/DebitOrderData.h"
#include "collection/bankdebit/DebitRules.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

class FlexGrid;

class frm银行扣缴处理 : public QWidget {
public:
    explicit frm银行扣缴处理(QWidget* parent = nullptr);

    // Main area.
    ComboBox* Combo1;                 // 项目: "code name"
    QLineEdit* Text1;                 // 年月: the year listed
    KeyedTree* TreeView1;             // months "Y" + yyyymm, orders "D" + number
    FlexGrid* MSFlexGrid1;            // the lines of the order in Label1(11)
    std::array<QLabel*, 20> Label1{}; // 11: order number, 15: total, 16-19: invoice panel captions
    QLineEdit* Text4;                 // 商户编号
    ComboBox* Combo2;                 // 业务类型
    QPushButton* Command14;           // 设置 (merchant number)
    QPushButton* Command15;           // 设置 (business type)
    ListBox* List2;                   // the bank's return codes

    // Bottom bar.
    QWidget* Picture1;
    QPushButton* Command1;            // 新扣缴单
    QPushButton* Command2;            // 导出扣缴文件
    QPushButton* Command3;            // 导入扣缴成功文件
    QPushButton* Command4;            // 扣缴成功确认
    QPushButton* Command5;            // 打印发票
    QPushButton* Command6;            // 删除扣缴单
    QPushButton* Command7;            // 退出
    QPushButton* Command8;            // 刷新

    // New-order panel.
    QGroupBox* Picture2;              // 新建银行扣缴单
    ListBox* List1;                   // charge items, several chosen
    std::array<QLineEdit*, 2> Text2{};// first and last month
    QLineEdit* Text3;                 // debit month
    FlexGrid* MSFlexGrid2;            // candidate lines
    QLabel* Label4;                   // grand total of the candidates
    QPushButton* Command9;            // 业主列表
    QPushButton* Command10;           // 扣缴单生成
    QPushButton* Command11;           // 取消/返回
    QPushButton* Command12;           // shows a candidate line's receivables
    QGroupBox* Picture3;
    FlexGrid* MSFlexGrid3;
    QPushButton* Command13;           // 关闭

    // Invoice panel.
    QGroupBox* Picture4;
    ListBox* List4;                   // the order's items not yet in a group
    ListBox* List5;                   // invoicing items
    ListBox* List6;                   // groups
    ListBox* List3;                   // ID types
    QLineEdit* Text5;                 // the group being edited
    QPushButton* Command18;           // 新类别 / 撤销
    QPushButton* Command19;           // 确定 (group)
    QPushButton* Command20;           // 删除
    ComboBox* Combo3;                 // receipt types, item data = kind
    QPushButton* Command16;           // 确定 (invoicing)
    QPushButton* Command17;           // 取消

    // The estates' stored settings, by Combo1 index.
    std::vector<QString> EstateMerchantNos;
    std::vector<QString> EstateBusinessTypes;
    // Each order node's values, by its key: they stay with their order whatever nodes are removed.
    struct OrderNode {
        qint64 id = 0;
        QString monthRange;
        QString confirmDate;
    };
    QHash<QString, OrderNode> OrderNodes;
    QHash<QString, bankdebit::HouseholdDetail> HouseholdInfo;
    bankdebit::CandidateLines Candidates;
    // The lines of the order shown in MSFlexGrid1, as read, with the bank's reply once imported:
    // the grid shows them and every step takes them, never the grid's text.
    std::vector<bankdebit::DebitLine> OrderLines;
    qint64 CurrentOrderId = 0;
    Money CurrentTotal;

    // The 38 business types, "code name".
    static QStringList BusinessTypes();

    void Form_Load();
    void Form_Activate();
    void Combo1_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void 清单列表(qint64 orderId, const QString& number);
    void 获取坐落信息();
    void Command1_Click();
    void Command2_Click();
    QString 导出文件();
    bool To_Excel(const QString& path);
    void Command3_Click();
    bool 导入文件(const QString& path);
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();
    void Command20_Click();
    void Combo3_Click();
    void List4_DblClick();
    void List5_Click();
    void List6_Click();
    void MSFlexGrid2_Click();
    void 票据类别();
    void 获取收费项目();
    bool 票据项目核对();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString estateCode() const;
    TreeNode* currentOrderNode() const;
    void setStepButtons(const bankdebit::DebitOrderState* state);
    // The order was changed by another workstation: the message, then the estate listed again.
    void reportStale();
    // A stored list of receivable ids that does not parse stops the step, naming its line.
    void reportBadList(const bankdebit::BadIdList& bad);
    void clearLines();
    std::vector<bankdebit::FileLine> fileLines() const;
    std::vector<bankdebit::InvoiceSourceLine> invoiceSources() const;
    void putBackItems(const QString& groupText);
    bool addingGroup() const;
};
