// The final settlement of a household: its receivable rows listed, classed against a settlement
// and an adjustment date, and posted with one receipt for what is collected, one refund voucher
// for what is refunded, and the household marked settled.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "collection/daily_closing/SettlementDraft.h"
#include "receivables/ReceivableSettlement.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <optional>
#include <vector>

class FlexGrid;

class frm日常收费结账处理 : public QWidget {
public:
    explicit frm日常收费结账处理(QWidget* parent = nullptr);

    ComboBox* Combo6;             // offices
    KeyedTree* TreeView1;         // "$" + L_ID buildings, "@" + S_ID + " " + ZH_ID households
    FlexGrid* MSFlexGrid1;        // the household's rows
    QLineEdit* Text2[3];          // 补收, 退款, 合计退款
    QDateEdit* DTPicker1[2];      // 结账日期, 调整日期
    QCheckBox* Check1;            // 不做清账处理
    QPushButton* Command1;        // 结账处理
    QPushButton* Command2;        // 结账确定
    QLabel* Picture1[2];          // 开具票据, 建立报销单
    QTabWidget* SSTab1;
    StatusBar* StatusBar2;

    // Tab "票据信息"
    QRadioButton* Option3[2];     // 有票据管理, 无票据管理
    ComboBox* Combo4;             // receipt books
    ComboBox* Combo5;             // free numbers (item data: 票据.ID)
    ComboBox* Combo1;             // payment methods
    QFrame* Picture4;             // the typed number, over the book lists
    QPushButton* Command3;        // 生成票据打印文件: no action of its own
    QLineEdit* Text7;             // typed receipt number
    QLineEdit* Text6;             // payer
    FlexGrid* MSFlexGrid2;        // receipt lines
    ComboBox* Combo7;             // issuer
    ComboBox* Combo8;             // collector
    QDateEdit* DTPicker2;         // collection date

    // Tab "支出凭证"
    QRadioButton* Option2[2];     // 预算, 非预算
    QRadioButton* Option1[5];     // 代收代付, 管理费用, 物资费用, 人事费用, 其他
    QLineEdit* Text1[7];          // summary
    QLineEdit* Text3[7];          // account code
    QLineEdit* Text4[7];          // account name
    QLineEdit* Text5[7];          // amount
    ComboBox* Combo10;            // claimant
    ComboBox* Combo9;             // preparer

    qint64 mHouseholdId = 0;
    QString mDeptCode;
    QStringList mStaffIds;
    QString mCardNo, mCardName, mCardBank;

    void Form_Load();
    void Combo6_Click();
    void TreeView1_NodeClick(TreeNode* node);
    void LoadHouseholdReceivables(qint64 householdId);
    void LoadPaymentMethods();
    void LoadReceiptBooks(const QString& deptCode);
    void Combo4_Click();
    void LoadDepartmentStaff(const QString& deptCode);
    void Combo10_Click();
    void Option3_Click(int index);
    void Command1_Click();
    void Command2_Click();

    // The rows listed, one per grid row below the header.
    const std::vector<SettlementRow>& listedRows() const { return rows_; }
    // The receipt lines, payer, typed number and voucher lines; the grid and boxes show them.
    const SettlementDraft& draft() const { return draft_; }

private:
    void buildControls();
    void clearTextBoxes();
    void resetReceiptLines();
    void disableCommands();
    void loadRows(qint64 householdId);
    // The classified refund group voucher line `line` posts, if any.
    const SettlementGroup* refundGroupAt(int line) const;
    bool receiptApplies() const;
    bool voucherApplies() const;
    bool postingChecks();
    void post();
    void inputsChanged();

    std::vector<SettlementRow> rows_;
    SettlementDraft draft_;
    // The last classification that reached its end, for the posting.
    std::optional<SettlementClassification> classification_;
};
