// The posting half of the front desk: the receipt lines built from the selected receivables, the
// charge items with their tax settings, the receipt type, book and number, the payment and staff
// lists, and the posting of a collection with its receipt. It is given the session and the view
// alone: it reads what the cashier chose in the session, shows what it did through DeskView, and
// the screen's receipt panel (ReceiptPanel) calls its actions through PostingHalf. One file per
// job, named beside each group:
//   ReceiptPostingConfirmation.cpp  收款确定: its checks, the payments, the receipt, the posting
//   ReceiptPostingPrint.cpp         票据打印: the print screens, then the receipt they issued posted
//   ReceiptPostingEInvoice.cpp      electronic invoices: request, reply, storage
//   ReceiptPostingOtherItems.cpp    receipts of other items and deposits
//   ReceiptPostingFixedValue.cpp    fixed-value receipts and their write-off
//   ReceiptPostingScanPay.cpp       scan-to-pay and the payment method's lock
//   ReceiptPostingLines.cpp, ReceiptPostingLineEditing.cpp   receipt lines: from the selection, by hand
//   ReceiptPostingReceiptTypes.cpp  receipt type, book and number
//   ReceiptPostingChargeItems.cpp, ReceiptPostingPanelLists.cpp   charge items; payment and staff lists
//   VatHandOver.cpp                 VAT invoice checks and hand-over
// What a collection posts is made in SessionPostings from the session and what was issued.
#pragma once
#include "collection/frontdesk/DeskSession.h"
#include "collection/frontdesk/DeskView.h"
#include "collection/frontdesk/PostingHalf.h"
#include "collection/drafts/DraftLines.h"
#include "collection/posting/PostCollection.h"
#include "collection/posting/PrintedReceipt.h"
#include "collection/posting/ReceiptPrinters.h"
#include "collection/posting/ReceiptTypeEntries.h"
#include "collection/posting/VatHandOver.h"
#include "collection/scanpay/ScanPay.h"
#include "data/claims/OutsideActs.h"
#include "data/reference/ChargeItemSettings.h"
#include "receipts/einvoice/EInvoiceReply.h"
#include "receipts/einvoice/EInvoiceRequest.h"
#include "receipts/einvoice/EInvoiceService.h"

#include <QString>
#include <memory>
#include <vector>

namespace data::claims {
struct ActOutcome;
}
namespace data::payments {
struct ScanPaymentRecord;
}

class TreeNode;

class ReceiptPosting final : public PostingHalf {
public:
    ReceiptPosting(DeskSession& session, DeskView& view);
    ~ReceiptPosting() override;

    // ---- Charge items with their tax settings (ReceiptPostingChargeItems.cpp)
    // Reads the current items with the settings of the session's office and has the view list
    // them in the two item trees; without an office only the empty element stays and the trees
    // keep what they show.
    void 收费项目设置刷新() override;
    // The rate of the first item whose code is the given one (blanks around ignored) as an exact
    // fraction, 0 when none is; it becomes mCurrentTaxRate, and a found item's accounts and device
    // item the side values.
    Decimal 查找当前税率(const QString& itemCode) override;
    // The tax of a line (from 1) from its amount at mCurrentTaxRate and the device item of the
    // last lookup; its net figures stay.
    void 增值税计算(int line);
    // The account (对应科目) of a charge item; empty when the item or the account is missing.
    QString LookupItemAccount(const QString& itemCode);
    // The office's items in catalogue order; each item node's Tag is its index here. Empty before
    // the first reload.
    std::vector<ChargeItemSetting> mChargeItems;
    // The rate the last lookup gave; the rest of the item the last successful lookup found.
    Decimal mCurrentTaxRate;
    QString mCurrentTaxAccount;       // 应税科目
    QString mCurrentDeviceItemCode;   // SKDH
    QString mCurrentDeviceItemName;   // SKXM
    QString mCurrentItemAccount;      // 对应科目

    // ---- Receipt lines (ReceiptPostingLines.cpp): the session's receipt draft, drawn by the view
    bool UpdateReceiptLines(int row, bool add, int& line) override;
    void 摘要处理(const QString& itemText, const QString& amountText, int line) override;
    // A line (from 1) computed again at mCurrentTaxRate with the last lookup's accounts and device
    // item, as a line made now would be: the way lines follow changed invoicing settings.
    void RecomputeLineTax(int line);
    // The view draws the draft's lines and totals: the one call that shows a change of the lines.
    void ShowReceiptDraft();
    void ReceiptLinesEmptied() override { ShowReceiptDraft(); }

    // ---- Receipt line editing (ReceiptPostingLineEditing.cpp); the editor is the panel's
    // Enter in a cell: its text written, the line recomputed from a confirmed quantity, unit price
    // or amount with the totals, and the cell the editor walks on to. A figure typed wrong is
    // refused after its message; one that cannot be computed throws, and the line and the totals
    // stay as they were.
    LineEditorStep WriteLineCell(int line, int col, const QString& text) override;
    // A node of the item tree ("X" and an item code, or "L" and a category) chosen for a line: an
    // item goes on the line with its account; a category does nothing.
    bool ChooseLineItem(int line, const QString& nodeKey, const QString& nodeText) override;
    // 增行 (0) adds a blank other-item line with the item button on it; 删行 (1) deletes
    // `currentLine` (from 1; 0 none, as 增行 needs none) after asking.
    void Command15_Click(int index, int currentLine) override;

    // ---- Receipt type, book and number (ReceiptPostingReceiptTypes.cpp)
    void LoadReceiptTypes(const QString& deptCode, bool opening) override;
    void ReceiptTypeChosen(const DeskReceiptType& entry) override;
    // Check6 (无需打印票据) ticked or cleared, by the cashier or in code.
    void Check6_Click() override;
    // Combo5: the open books of the chosen type for the window's department; empties Combo8.
    void LoadReceiptBooks();
    // Combo8: the free numbers of the book chosen in Combo5, the first one chosen.
    void LoadFreeReceiptNumbers() override;
    // Enter in Text10: chooses the book and the number of the receipt typed there (blanks around
    // ignored).
    void LocateReceipt(const QString& typed) override;
    // The kind of the chosen Combo2 entry; nullopt while none is chosen.
    std::optional<ReceiptKind> ChosenReceiptKind() const;
    // "不记录票据信息", always the last Combo2 entry, is chosen.
    bool NoReceiptRecordChosen() const;
    // The line limit of each Combo2 entry, by position (0: none of its own).
    std::vector<int> mTypeLineLimits;
    // Emptied in code, the book and number lists tell no follower: the draft is emptied with them.
    void ClearBooks();
    void ClearNumbers();
    // The number just used leaves Combo8; the next one (the first when `chooseFirst`) is chosen.
    void DropUsedNumber(bool chooseFirst);
    // The number chosen in Combo8 when it is listed there; false when it is not.
    bool ChooseListedNumber(const QString& number);

    // ---- Payment methods, staff and linked screens (ReceiptPostingPanelLists.cpp)
    void LoadPaymentMethods() override;
    void LoadDepartmentStaff(const QString& deptCode) override;
    // What a collection starts with: the usual payment method (the last one named 现金, none when
    // there is no such method), usable again unless a scan payment waits for its collection, a
    // paper invoice, and no mobile or e-mail of an earlier payer. After a completed collection and
    // when another payer is shown.
    void StartNextCollection() override;
    void LeaveScanPayment() override;
    void RecoverDeviceInvoices() override;
    // 开票项目设置: shows the invoicing-item settings, reloads the charge items at once and
    // refreshes the tax of every receipt line.
    void Command22_Click() override;
    // 已开票据查询: the receipt register, used receipts only.
    void Command3_Click() override;

    // ---- VAT invoice checks and hand-over (VatHandOver.cpp)
    // The print dispatch runs these in its handler, which shows a database error of the
    // invoicing-server or receipt query; nothing here writes.
    // An invoice holds at most five lines; more refuse the print after their box. Both engines,
    // before the engine setting is read.
    bool CheckVatInvoiceLines();
    // The tax-control device engine: the type, buyer, invoicing-server and goods-code checks in
    // that order (the first that fails shows its box, puts the focus where the cashier acts and
    // gives nullopt), then the receipt as that engine takes it, prices and amounts without tax.
    std::optional<vat_device::VatInvoicePreparation> PrepareVatDeviceInvoice();
    // The import-file engine: no check of its own; prices and amounts including tax, since the
    // engine takes the tax out itself.
    vat_files::VatFileInvoicePreparation PrepareVatFileInvoice() const;
    // The device engine's reply naming a receipt: a voided invoice, or a book and number without
    // a 票据 row, stores nothing (false after its box, the buttons set for the cashier's next step).
    bool CheckVatInvoiceReply(const QString& bookNo, const QString& number, const QString& result);
    // The model-and-size text of an invoice line from a receipt line's summary.
    QString 规格型号处理(const QString& summary) const;

    // ---- Posting of the receivables and the receipt (ReceiptPostingConfirmation.cpp)
    // The receipt the print screen issued; SavePrintedReceipt and 自定义票据最终处理 post it.
    PrintedReceipt mIssuedReceipt;
    // The payments of the selected receivables, each draft line of receivables given theirs with
    // their shares; empty when refused (after its message, or silently when no line is made of them).
    std::vector<data::receivables::ReceivablePayment> 处理WYZJ数据();
    // The payments of a collection without receipt record; empty (after its message) when none
    // is selected.
    std::vector<data::receivables::ReceivablePayment> 不记录票据信息Sql();
    bool 不记录应收查询();
    // Store and post mIssuedReceipt; true when it was stored. A refusal or failure keeps the
    // panel, the lines and the marks.
    bool SavePrintedReceipt();
    bool 自定义票据最终处理();

private:
    DeskSession& session_;
    DeskView& view_;
    drafts::ItemTaxSettings LookedUpSettings() const;
    // The rules of the chosen receipt type; `lookUpEach` looks each receivable's item up first.
    DeskLineRules LineRules(bool lookUpEach);
    void ShowLineLimit() const;
    // The selected receivables on the lines again, as a type change wants them.
    void RelineSelection();
    // After the lines were emptied: totals to 0, the line editor closed.
    void clearEmptiedLines();
    void RemoveDraftLine(int line);   // from 1, out of the draft and the grid
    // What the book and number lists were given to list, in list order; a book by the
    // first word of its entry.
    QStringList listedBooks_;
    QStringList listedNumbers_;
    // Posting group: posts on the shared connection and tells the cashier what stopped it
    // (the error, the receivables or the receipt taken); the outcome only when it was posted.
    std::optional<PostingOutcome> post(const CollectionPosting& posting);
    bool postingAccepted(const CollectionPosting& posting, const std::optional<PostingOutcome>& outcome);
    // The household chosen in the tree (the session's); the receipt is recorded against it.
    std::optional<qint64> ShownHouseholdId() const;

public:
    // ---- Other-items receipts (ReceiptPostingOtherItems.cpp)
    // Command2: adding other items to a receipt of selected receivables, and ending it.
    void Command2_Click() override;
    // Command4: starting a receipt for other items only in Picture1, and ending it (saving its
    // lines when the cashier agrees).
    void Command4_Click() override;
    // Command5: a blank line with the item button on it.
    void Command5_Click() override;
    // Command6: deletes the current line (from 1) after asking; the only line leaves one blank line.
    void Command6_Click(int line) override;
    // Command7: stores the receipt without printing while 无需打印票据 is ticked.
    void Command7_Click() override;

    // ---- Receipt save for other items and deposits (ReceiptPostingOtherItems.cpp)
    // Stores the other-items receipt of the panel on the chosen blank receipt in one posting:
    // its lines, a paid receivable per deposit line and the receipt's columns. False after the
    // refusing check's message, the taken receipt's (the free numbers listed again) or the error
    // box of a rolled-back posting; true when stored, and the number leaves Combo8.
    bool 票据保存() override;
    // The posting 票据保存 sends once its checks have passed; nullopt when a deposit item could
    // not be read (after the error box).
    std::optional<CollectionPosting> OtherItemsPosting();

private:
    bool otherItemsSaveChecks();

public:
    // ---- Receipt printing dispatch (ReceiptPostingPrint.cpp)
    // 票据打印: prints the receipt lines on the screen the chosen receipt type calls for, then
    // stores the receipt the screen issued and posts the selected receivables with it. The taken
    // receivables are looked for before a screen is shown; a failed store after printing stays
    // failed (no completion, no refresh) and the button stays disabled so nothing prints twice.
    void Command16_Click() override;
    // Tests print through scripted printers.
    void SetReceiptPrinters(std::unique_ptr<ReceiptPrinters> printers) { printers_ = std::move(printers); }

private:
    std::unique_ptr<ReceiptPrinters> printers_ = MakeScreenReceiptPrinters();
    void printVatInvoice();
    void printCustomLayout(ReceiptKind kind);
    void printBillFile();
    bool receivablesTakenBeforePrint();
    void afterStored(bool stored, bool endOtherItems);
    FrontDeskReceiptValues frontDeskReceiptValues() const;

public:
    // ---- Electronic invoices: request, reply and storage (ReceiptPostingEInvoice.cpp)
    // The service's address from 系统设置表 "电子发票接口URL"; found, it enables Option2.
    void 获取电子发票接口设置() override;
    QString mEInvoiceUrl;
    // Issues the electronic invoice of the panel and stores it; true only when the service issued
    // it and it was stored with the collection (the caller then reports the collection done).
    // The selection is checked, the posting built and the rows claimed first: a refusal sends
    // nothing. Not sent or refused, the rows are free again; a result that cannot be known keeps
    // the claim, stores nothing and warns against issuing again; an issued invoice is recorded on
    // the claim before it is stored. A claim from an earlier request on the rows refuses it and
    // offers what can be done (OfferClaimedEInvoice).
    bool 电子发票处理();
    // Option2: electronic (0) clears and disables 预开票据 and 无需打印票据; paper enables them.
    void Option2_Click(int index) override;
    // Stores the issued invoice as a receipt of the book of its code, with its lines and the
    // payments, in one posting; then the paid rows leave the list and the panel is cleared.
    // Receivables taken meanwhile: the invoice is stored alone, to be voided. False unless the
    // whole collection was stored.
    bool 保存电子发票信息(const einvoice::EInvoiceAccepted& invoice, CollectionPosting posting);
    // Tests talk to the invoicing service through their own.
    void SetEInvoiceService(std::unique_ptr<einvoice::EInvoiceService> service) { eInvoiceService_ = std::move(service); }

private:
    std::unique_ptr<einvoice::EInvoiceService> eInvoiceService_ = std::make_unique<einvoice::HttpEInvoiceService>();
    einvoice::EInvoiceRequest eInvoiceRequestOfPanel() const;
    // What an invoice of the panel is claimed for: the selected receivables.
    std::vector<data::claims::ActObject> eInvoiceObjects() const;
    // The user takes over the invoice of an earlier claim on the rows: stored with the collection.
    bool 保存已开电子发票(const std::vector<data::claims::ActClaim>& claims);
    // The posting of the panel's invoice, code and number still to come; nullopt, after its
    // message, when receivables were taken or cannot be shared over the lines.
    std::optional<CollectionPosting> eInvoicePostingOfPanel();

public:
    // ---- Scan-to-pay (ReceiptPostingScanPay.cpp)
    // mScanPayUrl from the setting "扫码支付接口URL"; left as it is without the row.
    void 获取扫码支付接口设置() override;
    // Whether the collection may be posted as far as a scan payment is concerned (the confirmation
    // asks before it posts); false after its message. With a scan method while the address is set,
    // only a payment taken here whose order number the selected receivables, and no other open
    // ones, carry and whose amount is the draft's (the ticked receivables' without a receipt
    // record) lets it post.
    bool ScanPaymentAllowsPosting();
    // A payment method chosen (the session's): Command26, Command1 and the scan box as the method
    // and the address call for. A payment taken for receivables still open keeps Command26 disabled.
    void Combo1_Click() override;
    // 扫码收款: the scan box in front, the total in the amount box, an empty barcode box with the focus.
    void Command26_Click() override;
    // Sends the scanned code with the draft's amount (the ticked receivables' without a receipt
    // record) and acts on the service's answer. The selection is checked first (taken receivables
    // send nothing); a result that cannot be told stores nothing and warns that the payer may
    // have been charged.
    void RequestScanPayment(const QString& barcode) override;
    // The first receipt line's item as the grid holds it, with "等" when there are more lines.
    QString 商品名称() const;
    // What the driver made of a paid answer (data::claims::DriveAct): true when it pays the selected
    // receivables; false, after the cashier is told what became of it (recorded as unapplied, kept
    // on its claim, or kept for the next connection when the database cannot record it).
    bool 支付成功(const data::claims::ActOutcome& done, const data::payments::ScanPaymentRecord& paid, ScanChannel channel, bool reopened);
    // The service's address; empty when the setting is missing.
    QString mScanPayUrl;

    void ScanPaymentReady() override;
    void TakeScanPaymentLines() override;

private:
    bool scanPaymentPending();
    // What a scan payment pays, to the cent as it is sent: the receipt's amount, or the ticked
    // receivables' without a receipt.
    Money scanPayAmount() const;
    // The selection claimed for a request of `sent`, with the receipt's other lines; nullopt after
    // the message naming what holds the rows.
    std::optional<qint64> claimForScanPayment(Db& on, Money sent);
    // The service's paid answer as the payment recorded under claim `claimId`.
    data::payments::ScanPaymentRecord scanPaymentRecord(const ScanPayRecord& record, const QString& officeCode,
                                                        const QString& channelName, qint64 claimId) const;
    Money mScanSent;                    // the amount the request last sent
    std::vector<data::receipts::DraftLine> mScanOtherLines;   // and the receipt's other lines it paid
    // The session's method lock settled after a confirmation, and drawn.
    void unlockPaymentMethod();
    void drawMethodLock();

public:
    // ---- Collection confirmation (ReceiptPostingConfirmation.cpp)
    // 收款确定: checks payer, items, closed period and payment method, then issues an electronic
    // invoice, posts without receipt record, posts on a paper receipt not printed, or prints.
    // Each road that posts is one posting: a refusal or failure leaves nothing behind, a custom
    // number included, and the panel as it was.
    void Command1_Click() override;
    // Refuses a receipt whose lines cannot be stored as they stand: a line with an amount and no
    // item ("第N行没有开票项目，不能开具票据！"), or a total of 0.00 ("票据金额为0，不能开具票据！").
    bool ReceiptLinesRefused();
    // 下一步    票据信息: the receipt details from the chosen payer; shows the receipt panel.
    void Command17_Click() override;
    // Option2(0) (电子发票) is chosen.
    bool EInvoiceChosen() const;

private:
    bool confirmationChecksPass();
    bool confirmationAnswersGoOn();
    bool scanPaymentLetsPost();
    // The roads without printing; true when posted (false after the message that stopped them).
    bool postWithoutReceiptRecord();
    bool postPaperReceipt();

public:
    // After a posted collection: no lines, totals "0", Check1 cleared, and the start choices.
    void resetReceiptPanel();
    // A refused receipt: the chosen book's free numbers as they are now, the same one chosen again
    // while it is still free.
    void ListFreeNumbersAgain(const QString& number);

    // ---- Fixed-value receipts (ReceiptPostingFixedValue.cpp)
    // Check3: the types are listed again; ticking opens the panel empty (no book, no numbers,
    // count "0", the write-off disabled) and disables the other-items buttons, clearing enables
    // them again. The window shows or hides Picture2.
    void FixedValueBoxChanged() override;
    // A type chosen (the session's): its open books, the numbers emptied.
    void Combo10_Click() override;
    // A book chosen (the session's; and after a write-off): its blank numbers, the first as start
    // number, the write-off enabled when there is one, 全部 cleared.
    void Combo4_Click() override;
    // 全部: every number selected or none, and Text1(1) the book's face value times the numbers.
    void Check5_Click() override;
    // The count typed (the session's) and its total shown: the last listed number's 金额 times the
    // count, 0.00 without a count.
    void Text7_Change() override;
    Money FixedValueTotal() const;
    // The 金额 of the chosen book's last number listed.
    Money mFixedValueLastAmount;
    // 定额发票销账: writes off the count's first blank numbers of the book, each claimed while
    // blank, in one transaction, after the checks and the cashier's confirmation.
    void Command9_Click() override;
    // The tax contained in one receipt of a face value at a rate in percent: the rate brought to
    // four places as a fraction, to the cent half away from zero (100 at 6 gives 5.66).
    static Money 定额票税额计算(const Decimal& ratePercent, int faceValue);

private:
    void LoadFixedValueTypes();
    void LoadFixedValueBooks(const QString& typeCode);
    // Combo4 and List3 emptied with the book chosen from them.
    void clearFixedValueBooks();
    // The count back to "0", which is none.
    void clearFixedValueCount();
};

