// The front desk's session as typed values: the receivables listed for the payer, which of them
// are selected (by receivable id), the receipt draft their lines make, the payment method with its
// lock, what the receipt stores of its payer, and the panel's choices. The window draws it and
// hands it what the cashier does; postings and prints take from it what it holds, not from the
// controls.
#pragma once
#include "collection/drafts/DraftLines.h"
#include "collection/frontdesk/ReceivableSelection.h"
#include "collection/frontdesk/ReceiptKind.h"
#include "collection/scanpay/ScanPay.h"
#include "data/receipts/ReceiptDraft.h"
#include "receivables/ReceivableHistory.h"

#include <QDate>
#include <QSet>
#include <functional>
#include <optional>
#include <vector>

// What a receipt stores of its payer besides the name (the draft's payer), and who issues it.
struct DeskReceiptPayer {
    QString taxNumber;   // 税号
    QString address;     // 地址
    QString account;     // 账号
    QString remark;      // 备注
    QString mobile;      // the electronic invoice's contact
    QString email;
    QString issuer;      // 开票人
    QString collector;   // 收款人
};

// The boxes of the receipt panel whose text the receipt stores.
enum class DeskPayerField { Name, TaxNumber, Address, Account, Remark, Mobile, Email };

// The ticks of the panel.
enum class DeskOption { PreIssued, NoPrint, RecordPayer, FixedValue, Electronic, HouseholdPayer, ParkingPayer };

// The panel's choices that postings and prints act on.
struct DeskReceiptOptions {
    bool preIssued = false;       // 预开票据: paid later, so no payment method yet
    bool noPrint = false;         // 无需打印票据
    bool recordPayer = false;     // 票据记录对应业户信息 / 车主信息
    bool fixedValue = false;      // 采用定额发票
    bool electronic = false;      // 电子发票 rather than paper
    bool householdPayer = false;  // 本小区业户 rather than a parking payer
    bool parkingPayer = false;    // 非本小区业户停车收费
};

// Whom the receipt records when 记录 is ticked; Check4's caption names it.
enum class DeskRecordedPayer {
    Household,   // 票据记录对应业户信息
    Parking,     // 票据记录对应车主信息
};
QString RecordedPayerCaption(DeskRecordedPayer payer);

// What the payer panels show of the chosen payer, set from the register as a payer is chosen.
struct DeskShownPayer {
    QString householdAddress;   // Text2(0)
    QString householdName;      // Text2(1)
    QString owner;              // Text2(5): the parking space's owner
    QString ownerGroup;         // Text2(6)
    QString plate;              // Text2(8)
    QString lesseeAddress;      // Text3(0)
    QString lesseeName;         // Text3(1)
};

// Whom the cashier chose in the payer trees, with the register's values the panels do not show.
// Choosing another household empties the household's part, another space the parking part.
struct DeskChosenPayer {
    std::optional<qint64> householdId;    // ZH_ID
    std::optional<HistoryPayer> parking;  // DJ_ID for a rented space, CW_ID for an owned one
    QString taxpayerNumber;               // beside Text2(1)
    QString natureCode;                   // beside Text2(2)
    QString invoiceAddress;               // beside Text2(3)
    QString bankAccount;                  // beside Text2(4): bank and account
};

// The chosen entry of the receipt-type list (Combo2).
struct DeskReceiptType {
    int entry = -1;                    // its position, -1 while none is chosen
    std::optional<ReceiptKind> kind;   // nullopt while none is chosen
    bool noRecord = false;             // "不记录票据信息", the last entry
    QString code;                      // the entry's first word (代号 or 编号字)
    QString name;                      // its second word
    QString text;                      // the entry as listed
    int lineLimit = 200;               // the most lines one receipt of it may hold
};

// The fixed-value panel's choices.
struct DeskFixedValueChoice {
    QString typeCode;        // Combo10's entry's code
    bool bookChosen = false; // a book of Combo4
    QString bookNo;
    int faceValue = 0;       // the book's face value, whole yuan
    QStringList freeNumbers; // the book's blank numbers, in list order
    bool allNumbers = false; // 全部
    QString summary;         // 摘要 (Text8)
    QString payMethod;       // Combo9
    // The charge item chosen in TreeView4: its position among the office's items; nullopt for a
    // category node or none.
    std::optional<int> item;
    std::optional<qint64> count;   // 张数: a whole number from 1, nullopt for anything else typed
};

// The office list's choice: an office, or (the first entry) the whole department.
struct DeskOffice {
    bool chosen = false;   // an office rather than the department
    QString code;          // the entry's code, as the list shows it
    QString entry;         // the entry as listed ("code name")
};

// A scan payment taken at this desk, until another replaces it or its rows leave the list.
struct ScanPaymentTaken {
    QString orderNo;   // 交易单号
    Money received;    // 实收金额
    ScanChannel channel = ScanChannel::None;
    // The receipt's lines beside the receivables' that it paid, as its claim keeps them.
    std::vector<data::receipts::DraftLine> otherLines{};
};

// How receivables go on the receipt lines under the chosen receipt type.
struct DeskLineRules {
    int lineLimit = 200;     // the most lines one receipt may hold
    bool fixedValue = false; // 采用定额发票: receivables of one item share a line whatever their amount
    // The invoicing settings of a charge item (its rate as a fraction).
    std::function<drafts::ItemTaxSettings(const QString& itemCode)> settingsOf;
};

// What reline made: the sum of the selected receivables that went on a line, and how many found
// no line under the limit.
struct DeskRelined {
    Money lined;
    bool anyLined = false;
    int refused = 0;
};

class DeskSession {
public:
    // ---- The listed receivables, in list order (index 0 is the grid's row 1)
    // A new list: nothing is selected.
    void list(std::vector<DeskListedRow> rows);
    const std::vector<DeskListedRow>& listed() const { return listed_; }
    const DeskListedRow& listedAt(size_t index) const { return listed_[index]; }

    // ---- The selection
    bool isSelected(size_t index) const;
    // Marks or unmarks a listed receivable; its lines are the caller's (see changeLines).
    void setSelected(size_t index, bool selected);
    void clearSelection();
    bool anySelected() const { return !selected_.isEmpty(); }
    // The selected receivables in list order, each with its grid row.
    std::vector<SelectedReceivable> selected() const;
    std::vector<qint64> selectedIds() const;
    // The exact sum of the selected amounts, kept as the selection changes.
    Money selectedTotal() const { return selectedTotal_; }
    // A posted collection: the selected receivables leave the list; the indices they had, last first.
    std::vector<size_t> removeSelected();

    // ---- The receipt draft and its lines
    const data::receipts::ReceiptDraft& draft() const { return draft_; }
    // A listed receivable going on (add) or off the lines. False, changing nothing, when it would
    // need a new line beyond the limit. `line` gets the line (from 1) whose summary follows the
    // selection, 0 when none does.
    bool changeLines(size_t index, bool add, const DeskLineRules& rules, int& line);
    // The summary of a line (from 1): the months of the selected receivables of its item and price.
    void summarise(int line);
    // Another receipt type: the lines made again from the selection under its rules. A receivable
    // over the new limit stays selected without a line.
    DeskRelined reline(const DeskLineRules& rules);
    // Lines edited by hand or computed again, from 1: the editor hands the whole line once.
    void appendLine(data::receipts::DraftLine line = {}) { draft_.lines.push_back(std::move(line)); }
    void setLine(int line, data::receipts::DraftLine edited) { draft_.lines.at(size_t(line - 1)) = std::move(edited); }
    void removeLine(int line) { draft_.lines.erase(draft_.lines.begin() + (line - 1)); }

    // ---- Payment method
    const std::optional<ScanPaymentTaken>& scanPayment() const { return scanPayment_; }
    // A scan payment taken for the selection, here or recorded earlier; it replaces the one before.
    void takeScanPayment(const ScanPaymentTaken& payment) { scanPayment_ = payment; }
    // A scan payment was paid for the selection: its method may no longer change until it is posted.
    void lockMethod() { methodLocked_ = true; }
    // After a confirmation or for the next collection: the method stays locked while the scan
    // payment still waits for its collection.
    void settleMethodLock(bool scanPaymentPending) { methodLocked_ = scanPaymentPending; }
    bool methodLocked() const { return methodLocked_; }
    // The rows it paid are no longer listed (another payer, the list emptied): the desk holds no
    // scan payment and no lock. The payment stays on its rows, under their order number.
    void dropScanPayment()
    {
        scanPayment_.reset();
        methodLocked_ = false;
    }
    // The scan order a posting under the chosen method settles; empty unless it is that payment's
    // channel.
    QString scanOrderPosted() const;

    // ---- The department the desk collects for, and whether the cashier has started a collection
    const QString& department() const { return department_; }
    void chooseDepartment(const QString& code) { department_ = code; }
    // A receivable has been selected or deselected since the last collection ended.
    bool collectionStarted() const { return collectionStarted_; }
    void startCollection() { collectionStarted_ = true; }
    void endCollection() { collectionStarted_ = false; }

    // ---- The payer's fields the receipt stores, and the panel's choices
    const DeskReceiptPayer& payer() const { return payer_; }
    const DeskReceiptOptions& options() const { return options_; }
    const DeskOffice& office() const { return office_; }
    const DeskShownPayer& shown() const { return shown_; }
    const DeskChosenPayer& chosen() const { return chosen_; }
    const DeskReceiptType& receiptType() const { return receiptType_; }
    const DeskFixedValueChoice& fixedValue() const { return fixedValue_; }

    // ---- What the cashier chooses, ticks and types on the receipt panel
    void chooseBook(const QString& bookNo) { draft_.bookNo = bookNo; }
    void chooseNumber(const QString& number) { draft_.number = number; }
    void choosePayMethod(const QString& method) { draft_.payMethod = method; }
    void chooseIssuer(const QString& name) { payer_.issuer = name; }
    void chooseCollector(const QString& name) { payer_.collector = name; }
    void setPayerField(DeskPayerField field, const QString& text);
    const QString& payerField(DeskPayerField field) const;
    void tick(DeskOption option, bool ticked);
    void chooseOffice(const DeskOffice& office) { office_ = office; }
    void chooseReceiptType(const DeskReceiptType& type) { receiptType_ = type; }
    // The payer chosen in a tree, with the register's values (empty for none).
    void choosePayer(const DeskChosenPayer& payer) { chosen_ = payer; }
    void chooseParkingPayer(std::optional<HistoryPayer> parking) { chosen_.parking = parking; }
    // The node chosen in the household tree is a household's (not a building's, and not none).
    void chooseHouseholdNode(bool household) { householdNodeChosen_ = household; }
    bool householdNodeChosen() const { return householdNodeChosen_; }
    // The payer panels' values of the payer chosen in a tree (empty ones for none); the lessee's
    // stay until showLessee.
    void showPayer(const DeskShownPayer& shownPayer);
    void showLessee(const QString& address, const QString& name);
    void setFixedValueSummary(const QString& summary) { fixedValue_.summary = summary; }
    void chooseFixedValueMethod(const QString& method) { fixedValue_.payMethod = method; }
    void tickAllNumbers(bool ticked) { fixedValue_.allNumbers = ticked; }
    void chooseFixedValueType(const QString& typeCode) { fixedValue_.typeCode = typeCode; }
    // A book of the type (or none) with its face value and its blank numbers in list order.
    void chooseFixedValueBook(std::optional<QString> bookNo, int faceValue, QStringList freeNumbers);

    // ---- The receipt-type list: another list chooses no entry yet
    void listReceiptTypes(QString eInvoiceTypeCode);
    // The code of the first listed type named 电子发票, empty when none is.
    const QString& eInvoiceTypeCode() const { return eInvoiceTypeCode_; }

    // ---- The dates: 收款日期 of the payments and the receipt, 开票日期 of the receipt
    void setCollectionDate(QDate date) { collectionDate_ = date; }
    void setIssueDate(QDate date) { issueDate_ = date; }
    QDate collectionDate() const { return collectionDate_; }
    QDate issueDate() const { return issueDate_; }

    // ---- The fixed-value write-off: the item and the count typed
    void chooseFixedValueItem(std::optional<int> item) { fixedValue_.item = item; }
    void setFixedValueCount(std::optional<qint64> count) { fixedValue_.count = count; }

    // ---- What the receipt is made of; Command4's, Command2's and Check4's captions draw it
    bool otherItemsReceipt() const { return otherItemsReceipt_; }   // other items only, in Picture1
    bool addingOtherItems() const { return addingOtherItems_; }     // other items added to the receivables' lines
    DeskRecordedPayer recordedPayer() const { return recordedPayer_; }
    void makeOtherItemsReceipt(bool otherItemsOnly) { otherItemsReceipt_ = otherItemsOnly; }
    void addOtherItems(bool adding) { addingOtherItems_ = adding; }
    void recordPayerAs(DeskRecordedPayer payer) { recordedPayer_ = payer; }

    // ---- Resets: a new list (another payer, or the same one listed again) clears the selection;
    // a posted collection removes the selected receivables; these empty the lines.
    void clearLines() { draft_.lines.clear(); }

private:
    template <typename Session>
    friend auto& deskPayerFieldOf(Session& session, DeskPayerField field);
    void summariseOver(int line, const QSet<qint64>& ids);
    std::vector<DeskListedRow> listed_;
    QSet<qint64> selected_;
    Money selectedTotal_;
    data::receipts::ReceiptDraft draft_;
    std::optional<ScanPaymentTaken> scanPayment_;
    bool methodLocked_ = false;
    QString department_;
    bool collectionStarted_ = false;
    DeskReceiptPayer payer_;
    DeskReceiptOptions options_;
    DeskOffice office_;
    DeskShownPayer shown_;
    DeskChosenPayer chosen_;
    bool householdNodeChosen_ = false;
    DeskReceiptType receiptType_;
    DeskFixedValueChoice fixedValue_;
    QString eInvoiceTypeCode_;
    QDate collectionDate_;
    QDate issueDate_;
    bool otherItemsReceipt_ = false;
    bool addingOtherItems_ = false;
    DeskRecordedPayer recordedPayer_ = DeskRecordedPayer::Household;
};
