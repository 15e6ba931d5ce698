// The posting half of the front desk: the receipt lines built from the selected receivables, the
// charge items with their tax settings, the receipt type, book and number, the payment and staff
// lists, and the posting of a collection with its receipt. Each group of members lives in a file
// of its own (named beside each group); the window reaches them through PostingHalf.
#pragma once
#include "collection/frontdesk/PostingHalf.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"

#include <QString>
#include <memory>
#include <vector>

class frm前台收款处理;

class ReceiptPosting final : public PostingHalf {
public:
    explicit ReceiptPosting(frm前台收款处理& window);
    ~ReceiptPosting() override;

    // Still to come with the electronic invoices, scan-to-pay and other-items receipts.
    void 获取扫码支付接口设置() override {}
    void 获取电子发票接口设置() override {}
    void 票据保存() override {}

    // ---- Charge items with their tax settings (ChargeItemLookup.cpp)
    void 收费项目设置刷新() override;
    Decimal 查找当前税率(const QString& itemCode) override;

    // ---- Receipt lines (ReceiptLineGrid.cpp)
    bool UpdateReceiptLines(int row, bool add, int& line) override;
    void 摘要处理(const QString& itemText, const QString& amountText, int line) override;

    // ---- Receipt type, book and number (ReceiptTypeChoice.cpp)
    void LoadReceiptTypes(const QString& deptCode, bool opening) override;
    void ReceiptTypeChosen() override;

    // ---- Payment methods, staff and linked screens (PanelLists.cpp)
    void LoadPaymentMethods() override;
    void LoadDepartmentStaff(const QString& deptCode) override;

    // ---- Posting of the receivables and the receipt (ReceivablePosting.cpp, PrintedReceiptSave.cpp)
    // The receipt the print screen issued; SavePrintedReceipt and 自定义票据最终处理 post it.
    PrintedReceipt mIssuedReceipt;
    // Per MSFlexGrid2 row (row 0 stays empty): the receivables matched to the line and their shares.
    std::vector<TaxShare> mTaxShares;
    // The payments of the selected receivables for a collection with a receipt; empty when refused
    // (after its message, or silently when no line is made of receivables).
    std::vector<data::receivables::ReceivablePayment> 处理WYZJ数据();
    // The first receipt line of the item text and the amount as unit price; 0 when none.
    int 确定对应Row(const QString& itemText, const QString& amountText);
    // Shares line k's amount excluding tax over its receivables.
    bool 税额分摊(int line);
    // The payments of a collection without receipt record; empty (after its message) when none
    // is selected.
    std::vector<data::receivables::ReceivablePayment> 不记录票据信息Sql();
    bool 不记录应收查询();
    // Store and post mIssuedReceipt; true when it was stored. A refusal or failure keeps the
    // panel, the lines and the marks.
    bool SavePrintedReceipt();
    bool 自定义票据最终处理();

private:
    frm前台收款处理& w_;
    // Each group connects the handlers of its own controls.
    void connectChargeItems();
    void connectReceiptLines();
    void connectReceiptTypes();
    void connectPanelLists();
    void connectPosting();
    // Posting group: posts on the shared connection and tells the cashier what stopped it
    // (the error, the receivables or the receipt taken); the outcome only when it was posted.
    std::optional<PostingOutcome> post(const CollectionPosting& posting);
    bool postingAccepted(const CollectionPosting& posting, const std::optional<PostingOutcome>& outcome);
    std::vector<data::receipts::ReceiptLine> receiptLinesOfGrid() const;
    data::receipts::IssuedReceipt receiptOfPanel() const;
};

// The posting half the registered front desk works with.
std::unique_ptr<PostingHalf> MakeReceiptPosting(frm前台收款处理& window);
