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

    // ---- Confirmation, printing and VAT hand-over

    // ---- Other-items receipts and electronic invoices

    // ---- Fixed-value receipts and scan-to-pay

};
