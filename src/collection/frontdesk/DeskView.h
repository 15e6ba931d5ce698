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

class frm前台收款处理;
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
    // 票据打印; 开具其他收费项目票据 with 添加其它项目; the two date pickers.
    virtual void enablePrinting(bool enabled) = 0;
    virtual void enableOtherItemsButtons(bool enabled) = 0;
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

    // ---- Other-items receipts and electronic invoices

    // ---- Fixed-value receipts and scan-to-pay

};
