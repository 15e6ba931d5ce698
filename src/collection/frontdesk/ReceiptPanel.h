// The receipt panel of the front desk as the posting half sees it (DeskView), drawn on the
// window's controls; its controls' handlers hand the cashier's choices to the session and call
// the posting half. One file per group beside the posting half's:
//   ReceiptPanel.cpp                      the collection: list, payer, dates, window
//   ReceiptPanelLines.cpp, ReceiptPanelLineEditor.cpp   the receipt lines and their editor
//   ReceiptPanelChoices.cpp               receipt type, book, number, methods, staff, items, ticks
//   ReceiptPanelConfirmation.cpp          收款确定, 下一步, 票据打印
//   ReceiptPanelOtherItems.cpp            other-items receipts, 电子/纸质发票
//   ReceiptPanelFixedValue.cpp, ReceiptPanelScanPay.cpp   fixed-value receipts, scan-to-pay
#pragma once
#include "collection/frontdesk/DeskView.h"

class frm前台收款处理;
class PostingHalf;

class ReceiptPanel final : public DeskView {
public:
    explicit ReceiptPanel(frm前台收款处理& window) : w_(window) {}
    // The panel's controls handed to the posting half; the window calls it once that half exists.
    void connect(PostingHalf& posting);

    // ---- The collection (ReceiptPanel.cpp)
    void removePaidReceivables() override;
    bool reportTakenReceivables() override;
    bool reportTakenReceivables(const std::vector<qint64>& taken, const QString& notice) override;
    void clearReceiptLines() override;
    void clearReceivableMarks() override;
    void clearDueTick() override;
    void drawReceiptPayer() override;
    void drawReceiptMode() override;
    void drawDates() override;
    QWidget* dialogParent() override;

    // ---- Receipt lines and their editor
    // (ReceiptPanelLines.cpp; the editor's controls in ReceiptPanelLineEditor.cpp)
    void drawReceiptLines() override;
    void removeReceiptLineRow(int line) override;
    void showCurrentReceiptLine(int line) override;
    void showLinedTotal(const QString& total) override;
    void moveReceivablesToFirstColumn() override;
    void openLineEditor(int line, int col) override;
    void closeLineEditor() override;

    // ---- Receipt type, book, number, payment and staff lists, charge items
    // (ReceiptPanelChoices.cpp)
    void listReceiptTypes(const std::vector<ReceiptTypeEntry>& entries, int start) override;
    void showReceiptTypeNote(const QString& note) override;
    void tickNoPrint(bool ticked) override;
    void enableNoPrint(bool enabled) override;
    void enableBookChoice(bool enabled) override;
    void clearBookChoice() override;
    void listBooks(const QStringList& entries) override;
    void listNumbers(const std::vector<data::receipts::FreeReceipt>& numbers) override;
    void chooseBook(int position) override;
    void chooseNumber(int position) override;
    void dropNumber(int position, int next) override;
    void enablePrinting(bool enabled) override;
    void enableOtherItemsButtons(bool receiptButton, bool addButton) override;
    void enableDates(bool enabled) override;
    void clearFixedValueTick() override;
    void enableFixedValueTick(bool enabled) override;
    void listPaymentMethods(const std::vector<data::reference::PaymentMethod>& methods) override;
    void chooseUsualPaymentMethod() override;
    void choosePaperInvoice() override;
    void listStaff(const QStringList& names, int chosen) override;
    void listChargeItems(const std::vector<ChargeItemSetting>& items) override;

    // ---- Confirmation, printing and VAT hand-over
    // (ReceiptPanelConfirmation.cpp)
    void enableConfirmation(bool enabled) override;
    void enableOtherItemsReceipt(bool enabled) override;
    void offerReceiptDetails() override;
    void showReceiptPanel() override;
    void hideReceiptPanel() override;
    void reloadPayerOrHideReceiptPanel() override;
    void chooseNoReceiptType() override;
    void tickRecordPayer(bool ticked) override;
    void enableRecordPayer(bool enabled) override;
    void focusOn(InputPlace place) override;

    // ---- Other-items receipts and electronic invoices
    // (ReceiptPanelOtherItems.cpp)
    void showOtherItemsPanel() override;
    void hideOtherItemsPanel() override;
    void enableOtherItemsReceiptButtons(bool printed) override;
    void leaveOtherItemsReceipt() override;
    void enableLineRowButtons(bool enabled) override;
    void hideLineEditBoxAndItemButton() override;
    void zeroTotals() override;
    void offerElectronicInvoices() override;
    void offerPaperReceiptTicks(bool paper) override;

    // ---- Fixed-value receipts and scan-to-pay
    // (ReceiptPanelFixedValue.cpp, ReceiptPanelScanPay.cpp)
    void listFixedValueTypes(const QStringList& entries) override;
    void clearFixedValueBooks() override;
    void listFixedValueBooks(const QStringList& entries, int faceValue) override;
    void listFixedValueNumbers(const QStringList& numbers) override;
    void enableFixedValueWriteOff(bool enabled) override;
    void showAllFixedValueNumbers(bool all, const QString& total) override;
    void untickAllFixedValueNumbers() override;
    void resetFixedValueCount() override;
    void showFixedValueTotal(const QString& total) override;
    void enableOtherItemLineButtons(bool enabled) override;
    void enablePaymentMethodChoice(bool enabled) override;
    void enableScanPayment(bool enabled) override;
    void showScanBox(const QString& amount) override;
    void hideScanBox() override;
    void clearBarcode() override;
    void showScanReply(const QString& message) override;

private:
    frm前台收款处理& w_;
    PostingHalf* posting_ = nullptr;

    // ---- Each group connects its own controls
    void connectLines();
    void connectReceiptChoices();
    void connectConfirmation();
    void connectOtherItems();
    void connectFixedValueAndScan();
    // The two halves of connectFixedValueAndScan, one in each file.
    void connectFixedValue();
    void connectScanPay();
};
