// The receipt exchange: a clerk takes back one issued receipt (the old receipt) and composes new
// receipts for it page by page, under a department that may be switched while the screen is open.
#pragma once
#include "platform/ClickLabel.h"
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"
#include "data/receipts/InternalExchange.h"
#include "data/receipts/OpenBooks.h"
#include "platform/StatusBar.h"
#include "receipts/exchange/ChargeItemTaxTable.h"
#include "receipts/exchange/ExchangePrinters.h"
#include "receipts/exchange/HeldControls.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "receipts/exchange/NewReceiptLines.h"
#include "receipts/exchange/NewReceiptStore.h"
#include "receipts/exchange/OldReceiptSearch.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class FlexGrid;

class frm票据调换处理 : public QWidget {
public:
    explicit frm票据调换处理(QWidget* parent = nullptr);
    ~frm票据调换处理() override;

    // What the book list and the number box show for a receipt the system numbers itself.
    static inline const QString kAutoNumber = QStringLiteral("<自动生成>");

    // The department switch.
    ComboBox* Combo5;
    QPushButton* Command11;              // "切换部门"
    // The search.
    QGroupBox* Frame1;                   // "原票据查询"
    ComboBox* Combo2;                    // the old receipt's type (kind in item data)
    QCheckBox* Check1;                   // "根据付款人"
    QLineEdit* Text1;
    QCheckBox* Check2;                   // "根据票据编号"
    QLineEdit* Text2;
    QCheckBox* Check3;                   // "根据开票日期范围"
    std::array<QDateEdit*, 2> DTPicker1{};
    QPushButton* Command1;               // "查询"
    KeyedTree* TreeView1;                // books "R" + book, receipts "P" + ID
    ClickLabel* Label2;                  // "展开" / "恢复"
    // The old receipt.
    QFrame* Picture1;
    QFrame* Picture3;
    FlexGrid* MSFlexGrid1;
    // The new receipt on screen.
    QFrame* Picture2;
    QFrame* Picture4;
    ComboBox* Combo4;                    // the new receipts' type
    ComboBox* Combo1;                    // its book
    int Combo1Tag = receipt_exchange::kDefaultLineLimit;   // the line limit
    QLineEdit* Text4;                    // its number
    QString Text4Tag;                    // 票据.ID of the number
    QPushButton* Command2;
    ListBox* List1;                      // free numbers of Combo1's book
    ComboBox* Combo6;                    // "税率标准"
    FlexGrid* MSFlexGrid2;
    QLineEdit* Text5;                    // the cell editor
    ListBox* List2;                      // the department's staff
    QPushButton* Command5;
    std::array<QPushButton*, 2> Command3{};   // "下一张", "上一张"
    int Command3Tag = 1;                 // the position k of the receipt on screen
    QPushButton* Command7;               // "删除一行"
    QPushButton* Command8;               // "删除一张"
    // The bottom bar.
    QFrame* Picture5;
    ComboBox* Combo3;                    // the negative invoice's book
    QLineEdit* Text6;                    // its number
    QString Text6Tag;
    QPushButton* Command9;
    ListBox* List3;
    QCheckBox* Check5;                   // "开具负票"
    QCheckBox* Check4;                   // "无需打印"
    QPushButton* Command10;
    QPushButton* Command4;               // "确定/打印"
    QPushButton* Command6;               // "退出"
    QCalendarWidget* MonthView1;
    StatusBar* StatusBar1;
    std::array<QLineEdit*, 26> Text3{};
    std::array<QString, 5> Text3Tag{};   // tags of Text3(0) to Text3(4): the old receipt's hidden values
    std::array<QLabel*, 40> Label1{};

    // The lines of the new receipt on screen; MSFlexGrid2 shows them.
    std::vector<receipt_exchange::InvoiceLine> NewLines;
    void showNewLines();
    // The store of new receipts (never shown).
    std::vector<receipt_exchange::NewReceiptEntry> MSFlexGrid3;
    // The loaded old receipt (its book and number also in Text3(10), Text3(11)).
    std::optional<receipt_exchange::LoadedOldReceipt> OldReceipt;
    // The negative invoice that already reverses it, for the confirmation.
    std::optional<receipt_exchange::LoadedReversal> LoadedReversal;

    // The new receipt being issued, the negative invoice's lines and whether it was printed.
    receipt_exchange::IssuingReceipt Issuing;
    std::vector<receipt_exchange::InvoiceLine> NegativeInvoiceLines;
    bool NegativePrinted = false;

    QString SavedDeptCode;
    QString SavedDeptName;
    // The current charge item's values, set by 查找当前税率.
    Decimal CurrentTaxRate;
    QString CurrentTaxableSubject;
    QString CurrentTaxItemCode;
    QString CurrentTaxItemName;
    QString CurrentAccountSubject;

    void Form_Load();
    void Form_Activate();
    void Command11_Click();
    void Combo5_Click();
    void Command6_Click();
    void LoadSwitchDepartments();
    void LoadExchangeEstates();
    void LoadExchangeStaff();
    void LoadExchangeReceiptTypes();
    void 收费项目设置刷新();
    Decimal 查找当前税率(const QString& itemCode);
    const internal_exchange::ChargeItemTaxTable& taxTable() const { return taxes_; }
    void Check4_Click();
    void Check5_Click();
    void Command5_Click();
    void Command9_Click();
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void Command10_Click();
    void MonthView1_DblClick(const QDate& date);
    void Label2_Click();
    // Types, books and numbers.
    void Combo4_Click();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void 票据簿列表();
    // The store.
    void 显示数据(int k);
    bool 新增票据数据();
    bool 修改票据数据(int k);
    void NextNewReceipt();
    void Command3_Click(int index);
    // The search and the load.
    void Command1_Click();
    void Text1_KeyPress(int& keyAscii);
    void Command2_Click();
    void TreeView1_NodeClick(TreeNode* node);

    // The lines of the new receipt on screen.
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void MSFlexGrid2_Scroll();
    void Text5_KeyPress(int& keyAscii);
    void Command7_Click();
    void Command8_Click();
    // The checks before a confirmation.
    bool 金额核对();
    bool 票据核对();
    // The confirmation: recorded without printing in one transaction, or printed invoice by invoice,
    // each stored as it comes back and the old receipt marked last.
    void Command4_Click();
    // The new receipt described by Issuing, as stored.
    data::receipts::ExchangeReceiptRecord 保存新票据(bool printed) const;
    // The negative invoice of NegativeInvoiceLines under the book and number, as stored.
    data::receipts::NegativeInvoiceRecord 负票保存(const QString& book, const QString& number, bool printed) const;
    // Builds NegativeInvoiceLines and prints the negative invoice (device or files); what was
    // issued, nothing when the screen was left or voided it.
    internal_exchange::IssuedPrint 负票处理(bool device);
    void setPrinters(std::unique_ptr<internal_exchange::ExchangePrinters> printers) { printers_ = std::move(printers); }

    int kindOf(const ComboBox& types) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void restoreDepartment();
    void resetOldAndNew();
    void emptyText3();
    void showReceiptTotals();
    void showStoreTotals();
    void writeEntry(receipt_exchange::NewReceiptEntry& entry) const;
    void showPosition();
    void openNumberList();
    bool noPrintTestsPass(int k);
    bool showsStoredReceipt() const;
    void applyTaxLookup(receipt_exchange::InvoiceLine& line);
    bool eventFilterText5(QKeyEvent* key);
    data::receipts::ExchangeReceiptFill exchangeFill(const QString& payer, const QString& address, const QString& account,
                                                     const QString& taxNumber) const;
    void clearExchange();
    bool refusedAsIssued();
    // The invoice of this exchange issued but not stored, if any.
    std::optional<internal_exchange::IssuedPrint> heldInvoice() const;
    // While an invoice is held: shows the notice, puts the controls the retry takes back as they
    // were when its store failed, and answers true; nothing that would change what the retry
    // stores may run then.
    bool unsavedInvoiceKept();
    void confirmExchange();
    bool printChecksPass(bool device, bool negative);
    bool oldTakenBeforePrint(bool& negative);
    bool storeNegative(const internal_exchange::IssuedPrint& issued);
    bool issueNewReceipts(bool device);
    // Stores the printed new receipt; false, with the notice, when it cannot be stored.
    bool storeIssued(receipt_exchange::NewReceiptEntry& entry);
    // The device's request row of the printed invoice, completed in the store's transaction when
    // its print screen could not complete it; forgotten once the invoice is stored.
    void completeUnrecorded(const QString& book, const QString& number);
    void forgetUnrecorded(const QString& book, const QString& number);
    void recordWithoutPrinting(bool negative);
    void exchangePrinted(bool negative);
    void takenAfterIssue();
    void exchangeDone(bool success);
    receipt_exchange::ExchangePrintValues printValues() const;
    void fillFreeNumbers(ListBox& list, const QString& book);
    void fillBooks(ComboBox& box, const QString& typeCode, data::receipts::SharedBooks shared);
    void fitGrid(FlexGrid& grid);
    void showLoaded(const receipt_exchange::LoadedOldReceipt& loaded);
    QString exchangeDateText() const;

    internal_exchange::ChargeItemTaxTable taxes_;
    std::unique_ptr<internal_exchange::ExchangePrinters> printers_;
    // The negative invoice printed but not stored yet, and the one this exchange stored.
    internal_exchange::IssuedPrint negativeIssued_;
    internal_exchange::IssuedPrint negativeStored_;
    std::optional<internal_exchange::HeldControls> held_;
    std::vector<data::invoices::PendingRequest> unrecorded_;
    QWidget* leftPane_ = nullptr;
    QWidget* rightPane_ = nullptr;
    bool taxesLoaded_ = false;
    bool restored_ = false;
    bool activated_ = false;
};
