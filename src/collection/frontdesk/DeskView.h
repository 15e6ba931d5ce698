// What the posting half of the front desk may show or ask of the screen, and nothing else. The
// posting half reads no control: what the cashier chose, ticked or typed is in the session
// (DeskSession), handed in by the screen's own handlers before they call the posting half. Through
// this the posting half lists what it read, draws what it changed and opens what it must ask.
// ReceiptPanel implements it on the window's controls.
#pragma once
#include "collection/frontdesk/ReceiptTypeEntry.h"

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
struct ChargeItemSetting;
namespace data::receipts {
struct FreeReceipt;
}
namespace data::reference {
struct PaymentMethod;
}

class DeskView {
public:
    virtual ~DeskView() = default;

    // ---- The collection: the receivables' list, the payer and the window
    // The selected receivables leave the list (a posted collection).
    virtual void removePaidReceivables() = 0;
    // The selected receivables another desk has taken meanwhile, named in a box; true when any were.
    virtual bool reportTakenReceivables() = 0;
    // Those receivables named in a box with the notice under it; true when there were any.
    virtual bool reportTakenReceivables(const std::vector<qint64>& taken, const QString& notice) = 0;
    // No receipt lines, and the receivables' marks and the session's lines with them.
    virtual void clearReceiptLines() = 0;
    virtual void clearReceivableMarks() = 0;
    // 全部已到期的应收账 cleared without running its handler.
    virtual void clearDueTick() = 0;
    // The session's receipt payer, captions and dates drawn.
    virtual void drawReceiptPayer() = 0;
    virtual void drawReceiptMode() = 0;
    virtual void drawDates() = 0;
    // The parent of the print screens and boxes the posting half opens.
    virtual QWidget* dialogParent() = 0;

    // ---- Receipt lines and their editor
    // MSFlexGrid2 and the totals Text1(1)-(3) show the session's receipt draft.
    virtual void drawReceiptLines() = 0;
    // A line's row (from 1) leaves MSFlexGrid2, the rows below moving up with their colours.
    virtual void removeReceiptLineRow(int line) = 0;
    // The line (from 1) is MSFlexGrid2's current row.
    virtual void showCurrentReceiptLine(int line) = 0;
    // Text1(0) shows the sum of the selected receivables that went on the lines.
    virtual void showLinedTotal(const QString& total) = 0;
    // MSFlexGrid1's current cell back on its first column, off the split column.
    virtual void moveReceivablesToFirstColumn() = 0;
    // The line editor opened on a cell of a line (from 1) as the cashier's click there opens it.
    virtual void openLineEditor(int line, int col) = 0;
    // The line editor's box, item button and item tree closed.
    virtual void closeLineEditor() = 0;

    // ---- Receipt type, book, number, payment and staff lists, charge items
    // Combo2 lists the entries, each with its kind, and chooses the one at `start` (-1 none),
    // which runs the list's handler as the cashier's choice does.
    virtual void listReceiptTypes(const std::vector<ReceiptTypeEntry>& entries, int start) = 0;
    // The chosen type's printing note; an empty one hides it.
    virtual void showReceiptTypeNote(const QString& note) = 0;
    // 无需打印票据 ticked or cleared in code, which runs its handler; and whether it may be changed.
    virtual void tickNoPrint(bool ticked) = 0;
    virtual void enableNoPrint(bool enabled) = 0;
    // The book and number lists with their labels.
    virtual void enableBookChoice(bool enabled) = 0;
    // No book and no number chosen, each list's handler run.
    virtual void clearBookChoice() = 0;
    // Combo5 lists these entries ("book name"), none chosen and no handler run; Combo8 these
    // numbers with their 票据.ID, the first chosen, which runs its handler.
    virtual void listBooks(const QStringList& entries) = 0;
    virtual void listNumbers(const std::vector<data::receipts::FreeReceipt>& numbers) = 0;
    // The entry at that position chosen (-1 none), which runs the list's handler.
    virtual void chooseBook(int position) = 0;
    virtual void chooseNumber(int position) = 0;
    // The number at `position` leaves Combo8, none chosen meanwhile; then the one at `next` (-1 none).
    virtual void dropNumber(int position, int next) = 0;
    // 开具其他收费项目票据 and 添加其它项目; the two date pickers.
    virtual void enableOtherItemsButtons(bool receiptButton, bool addButton) = 0;
    virtual void enableDates(bool enabled) = 0;
    // 采用定额发票 cleared as the cashier's click clears it (the window's handler runs), and whether
    // it may be ticked.
    virtual void clearFixedValueTick() = 0;
    virtual void enableFixedValueTick(bool enabled) = 0;
    // Combo1 and Combo9 list the methods, each choosing the usual one (its handler run); Combo1
    // chooses it again.
    virtual void listPaymentMethods(const std::vector<data::reference::PaymentMethod>& methods) = 0;
    virtual void chooseUsualPaymentMethod() = 0;
    // 纸质发票 chosen in code, which runs its handler.
    virtual void choosePaperInvoice() = 0;
    // Combo6 and Combo7 list the names, the one at `chosen` chosen in each (-1 none).
    virtual void listStaff(const QStringList& names, int chosen) = 0;
    // TreeView3 and TreeView4 show the items by category, each node tagged with its index.
    virtual void listChargeItems(const std::vector<ChargeItemSetting>& items) = 0;

    // ---- Confirmation, printing and VAT hand-over
    // 收款确定, 票据打印 and 开具其他收费项目票据 usable or not.
    virtual void enableConfirmation(bool enabled) = 0;
    virtual void enablePrinting(bool enabled) = 0;
    virtual void enableOtherItemsReceipt(bool enabled) = 0;
    // 下一步    票据信息 usable: there is a receipt panel to show.
    virtual void offerReceiptDetails() = 0;
    // The receipt panel in front, a long address or bank account showing its start in its box.
    virtual void showReceiptPanel() = 0;
    virtual void hideReceiptPanel() = 0;
    // After a stored receipt: the payer of the shown tree's chosen node listed again, or the
    // receipt panel hidden when no node is chosen there.
    virtual void reloadPayerOrHideReceiptPanel() = 0;
    // No receipt type chosen, as the cashier would choose none (the session hears it).
    virtual void chooseNoReceiptType() = 0;
    // 票据记录对应业户信息 ticked or cleared, as the cashier would tick it (the session hears it);
    // and whether the cashier may change it.
    virtual void tickRecordPayer(bool ticked) = 0;
    virtual void enableRecordPayer(bool enabled) = 0;
    // Where the cashier puts right what a box named as missing or wrong.
    enum class InputPlace { ReceiptType, PayerName, PayerTaxNumber, PayerAddress, PayerAccount };
    virtual void focusOn(InputPlace place) = 0;

    // ---- Other-items receipts and electronic invoices
    // The other-items panel (Picture1) in front, the receivables' grid unusable while it shows;
    // hidden, the grid usable again.
    virtual void showOtherItemsPanel() = 0;
    virtual void hideOtherItemsPanel() = 0;
    // An other-items receipt started: 收款确定, 添加其它项目 and the row buttons unusable, 记录业户
    // and 采用定额发票 usable, 票据打印 when the receipt is printed.
    virtual void enableOtherItemsReceiptButtons(bool printed) = 0;
    // Ending it: 记录业户 unusable, and the fixed-value panel, when it shows, closed with 采用定额发票
    // cleared (its handler run, which gives the other-items buttons back).
    virtual void leaveOtherItemsReceipt() = 0;
    // The receipt lines' row buttons 增行 and 删行.
    virtual void enableLineRowButtons(bool enabled) = 0;
    // The line editor's box and item button hidden, an item tree dropped down left as it is.
    virtual void hideLineEditBoxAndItemButton() = 0;
    // The totals Text1(0) to Text1(3) read "0".
    virtual void zeroTotals() = 0;
    // 电子发票 and 纸质发票 usable: the invoicing service is set.
    virtual void offerElectronicInvoices() = 0;
    // 预开票据 and 无需打印票据 cleared, their handlers run, and usable on paper only.
    virtual void offerPaperReceiptTicks(bool paper) = 0;

    // ---- Fixed-value receipts and scan-to-pay
    // The fixed-value types listed, none chosen.
    virtual void listFixedValueTypes(const QStringList& entries) = 0;
    // No books and no numbers listed; the type's books, each with its face value.
    virtual void clearFixedValueBooks() = 0;
    virtual void listFixedValueBooks(const QStringList& entries, int faceValue) = 0;
    // The book's blank numbers, the first selected and shown as the start number; none listed,
    // no start number.
    virtual void listFixedValueNumbers(const QStringList& numbers) = 0;
    virtual void enableFixedValueWriteOff(bool enabled) = 0;
    // 全部 drawn: the last number selected (all) or none, and the receipt's total.
    virtual void showAllFixedValueNumbers(bool all, const QString& total) = 0;
    // 全部 cleared; the tick reaches the session as the cashier's does.
    virtual void untickAllFixedValueNumbers() = 0;
    // The count shown as "0"; the count's total.
    virtual void resetFixedValueCount() = 0;
    virtual void showFixedValueTotal(const QString& total) = 0;
    // The buttons that add, delete and store other-item lines.
    virtual void enableOtherItemLineButtons(bool enabled) = 0;
    // The payment-method list and 扫码收款.
    virtual void enablePaymentMethodChoice(bool enabled) = 0;
    virtual void enableScanPayment(bool enabled) = 0;
    // The scan box in front with the amount, and an empty barcode box with the focus.
    virtual void showScanBox(const QString& amount) = 0;
    virtual void hideScanBox() = 0;
    // The barcode box emptied with the focus, for another scan.
    virtual void clearBarcode() = 0;
    // The service's words for the cashier.
    virtual void showScanReply(const QString& message) = 0;

};
