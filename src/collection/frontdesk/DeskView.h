// What the posting half of the front desk may show or ask of the screen, and nothing else. The
// posting half reads no control: what the cashier chose, ticked or typed is in the session
// (DeskSession), handed in by the screen's own handlers before they call the posting half. Through
// this the posting half lists what it read, draws what it changed and opens what it must ask.
// ReceiptPanel implements it on the window's controls.
#pragma once
#include <QString>
#include <vector>

class frm前台收款处理;
class QWidget;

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
    // The chosen payer listed again from the database.
    virtual void reloadPayer() = 0;
    // The session's receipt payer, captions and dates drawn.
    virtual void drawReceiptPayer() = 0;
    virtual void drawReceiptMode() = 0;
    virtual void drawDates() = 0;
    // The parent of the print screens and boxes the posting half opens.
    virtual QWidget* dialogParent() = 0;
    // The window closed, as 退出日常收费 does.
    virtual void closeDesk() = 0;

    // The window itself, while the posting half is moved onto this interface.
    virtual frm前台收款处理& window() = 0;

    // ---- Receipt lines and their editor

    // ---- Receipt type, book, number, payment and staff lists, charge items

    // ---- Confirmation, printing and VAT hand-over

    // ---- Other-items receipts and electronic invoices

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
    // The payment-method list, 扫码收款 and 收款确定.
    virtual void enablePaymentMethodChoice(bool enabled) = 0;
    virtual void enableScanPayment(bool enabled) = 0;
    virtual void enableCollectionConfirmation(bool enabled) = 0;
    // The scan box in front with the amount, and an empty barcode box with the focus.
    virtual void showScanBox(const QString& amount) = 0;
    virtual void hideScanBox() = 0;
    // The barcode box emptied with the focus, for another scan.
    virtual void clearBarcode() = 0;
    // The service's words for the cashier.
    virtual void showScanReply(const QString& message) = 0;

};
