// The major-owner collection window: one lump payment of an owner of many rooms and parking
// spaces posted against the owner's receivables of one charge item, with one receipt. Step 1
// lists the receivables; step 2 fills the receipt; the confirmation matches the amounts, and the
// receipt is printed and posted, each collection in one posting.
#pragma once
#include "collection/majorowner/AmountMatching.h"
#include "collection/majorowner/MajorOwnerDraft.h"
#include "collection/majorowner/MajorOwnerList.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"
#include "collection/posting/ReceiptPrinters.h"
#include "data/reference/ChargeItemSettings.h"
#include "platform/ClickLabel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class Money;
class Decimal;
class FlexGrid;

class frm大业主收款处理 : public QWidget {
public:
    explicit frm大业主收款处理(QWidget* parent = nullptr);
    ~frm大业主收款处理() override;

    // Bars.
    QWidget* Picture1[3];        // (1) office bar, (0) step bar, (2) third bar
    ComboBox* Combo3;            // offices, "code name"
    QPushButton* Command18;      // 退出
    QLabel* Image1;              // the unselected mark
    QLabel* Image2;              // the selected mark
    QPushButton* Command2;       // 第一步   应收清单
    QPushButton* Command17;      // 第二步    票据信息

    // The list panel.
    QWidget* Picture2;
    FlexGrid* MSFlexGrid1;       // 14 columns, 10-13 hidden
    ClickLabel* Picture7;        // tick-all box over the header of column 1
    std::array<QLabel*, 20> Label1{};   // (0) 应收列表, (2) selected total, (9) list total, (18) 票据簿, (19) 票据
    ClickLabel* Label2[2];       // 导出勾选清单, 导出清单

    // The conditions panel (step 1).
    QWidget* Picture3;
    QCheckBox* Check1[4];        // 业主名称, 房屋性质, 截止日期, 全部已到期的应收账
    QLineEdit* Text2[4];         // owner name, house nature, cut-off month, charge item
    QPushButton* Command4;       // the month picker
    QPushButton* Command5;       // the house-nature picker
    QPushButton* Command6;       // the item picker
    ListBox* List1;              // house natures
    QCalendarWidget* MonthView1;
    KeyedTree* TreeView3;        // charge items by category
    QPushButton* Command12;      // 确定
    QPushButton* Command14;      // 退出
    QLabel* Image3;

    // The receipt panel (step 2).
    QWidget* Picture4;
    ComboBox* Combo2;            // receipt types; item data the kind
    QCheckBox* Check6;           // 无需打印票据
    ComboBox* Combo5;            // books
    ComboBox* Combo8;            // free numbers, item data 票据.ID
    QLineEdit* Text10;           // 定位票据
    QCheckBox* Check2;           // 预开票据
    ComboBox* Combo1;            // payment methods
    QDateEdit* DTPicker1;        // 收款日期
    QDateEdit* DTPicker2;        // 开票日期
    ComboBox* Combo6;            // 开票人
    ComboBox* Combo7;            // 收款人
    QLineEdit* Text5[5];         // 付款人, 税号, 地址, 账号, 备注
    QLineEdit* Text1[4];         // (1) 合计, (2) 合计收入, (3) 合计税额
    FlexGrid* MSFlexGrid2;       // 16 columns, 10-15 hidden; shows draft().lines
    QLineEdit* Text4;            // the line editor
    QPushButton* Command1;       // 收款确定
    QPushButton* Command3;       // 退出
    QLabel* Image4;

    // The mismatch panel.
    QWidget* Picture5;
    QRadioButton* Option1[3];
    QRadioButton* Option2[2];
    QPushButton* Command7;       // 确定
    QPushButton* Command8;       // 取消
    QLabel* Image5;

    StatusBar* StatusBar1;

    // Form-level values.
    QString mOfficeDeptCode;
    std::vector<ChargeItemSetting> mInvoiceItems;
    Decimal mTaxRate;
    QString mTaxableAccount, mDeviceItemCode, mDeviceItemName, mItemAccount;
    std::vector<int> ReceiptTypeLineCounts;
    int mReceiptLineLimit = 200;
    amount_matching::MatchMode mMatchMode = amount_matching::MatchMode::None;
    std::vector<amount_matching::CorrectionRow> mCorrectionRows;
    PrintedReceipt mIssuedReceipt;

    // Load, lists (MajorOwnerLists.cpp).
    void Form_Load();
    void Form_Activate();
    void 刷新房屋性质();
    void 清空文本框();
    void LoadOfficeList();
    void 票据类型刷新(const QString& deptCode);
    void 收款方式刷新();
    void 部门员工列表(const QString& deptCode);
    void Combo3_Click();
    void 收费项目设置刷新();
    Decimal 查找当前税率(const QString& itemCode);
    void Combo2_Click();
    void Check6_Click();
    void LoadReceiptBooks();
    void LoadReceiptNumbers();
    void Text10_KeyPress(int keyAscii);

    // Panels and pickers (frm大业主收款处理.cpp).
    void Command2_Click();
    void Command17_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void List1_Click();
    void MonthView1_DateClick(const QDate& date);
    void TreeView3_NodeClick(TreeNode* node);
    void Command8_Click();
    void Image5_Click();
    void Option1_Click(int index);

    // The list and its ticks (MajorOwnerTicks.cpp).
    void Command12_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_MouseDown(Qt::KeyboardModifiers modifiers);
    void Picture7_Click();
    // Centres the tick-all box on the header cell of column 1.
    void PlaceTickAll();
    bool IsSelectedRow(int row) const;
    // The exact sum of the ticked rows' amounts.
    Money SelectedTotal() const;
    std::vector<amount_matching::ListedRow> ListedRows() const;
    // What is being collected; the grids and totals show it.
    const major_owner::MajorOwnerDraft& draft() const { return draft_; }

    // The receipt line and the confirmation (MajorOwnerReceipt.cpp).
    void 票据明细生成();
    // The receipt line and its totals shown from the draft.
    void ShowReceiptLines();
    void MSFlexGrid2_Click();
    void Text4_KeyPress(int keyAscii);
    void Text1_LostFocus(int index);
    void Command1_Click();

    // Matching, printing and posting (MajorOwnerPosting.cpp).
    void Command7_Click();
    bool 处理WYZJ数据();
    void PrintReceipt();
    bool 票据最终处理();
    bool 自定义票据最终处理();
    bool 不记录票据收款();
    // The collection of mCorrectionRows on a receipt road (None for "不记录票据信息").
    CollectionPosting CollectionOfPanel(CollectionPosting::Receipt receipt) const;
    void SetReceiptPrinters(std::unique_ptr<ReceiptPrinters> printers) { printers_ = std::move(printers); }

    // The lists to Excel (MajorOwnerExport.cpp); false when the workbook could not be written.
    bool 导出勾选清单(const QString& fileName);
    bool 导出清单(const QString& fileName);
    void Label2_Click(int index);

private:
    void buildControls();
    void connectHandlers();
    void showEvent(QShowEvent* event) override;
    void setRowMark(int row, bool selected);
    void recountSelected();
    void resetAfterPosting(bool keepList);
    bool exportRows(const QString& fileName, bool tickedOnly);
    // Posts on the shared connection; true when posted. A refusal shows its message (and rebuilds
    // the list for taken receivables); a failure shows the handler's box. afterPrint: the receipt
    // was printed (and stamped) first; a posting given up, failed or refused for taken receivables
    // voids it.
    bool post(CollectionPosting posting, bool afterPrint);
    // Names the listed receivables taken meanwhile (with `notice` after them) and reads the list again.
    void reportTaken(const std::vector<qint64>& ids, const QString& notice);
    major_owner::MajorOwnerDraft draft_;   // draft_.listed are the rows of MSFlexGrid1, in grid order
    std::unique_ptr<ReceiptPrinters> printers_;
    QString lastExportName_;
    bool activated_ = false;
    bool dropNextClick_ = false;
};
