// What the payer half of the front desk asks of the half that turns the selected receivables
// into receipt lines, prints the receipt and posts the collection.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class Decimal;
class frm前台收款处理;
struct DeskReceiptType;

class PostingHalf {
public:
    virtual ~PostingHalf() = default;

    // The payment-method lists Combo1 and Combo9.
    virtual void LoadPaymentMethods() = 0;
    // Refills the receipt-type list Combo2 for a department and chooses its starting entry,
    // which runs ReceiptTypeChosen. `opening` is the window's first fill, which offers only the
    // ordinary types whose 定额 is 0 (the refills also take those where it is empty).
    virtual void LoadReceiptTypes(const QString& deptCode, bool opening) = 0;
    // The two staff-name lists, for a department.
    virtual void LoadDepartmentStaff(const QString& deptCode) = 0;
    // The charge items with their invoicing settings, for the office chosen in Combo3.
    virtual void 收费项目设置刷新() = 0;
    virtual void 获取扫码支付接口设置() = 0;
    virtual void 获取电子发票接口设置() = 0;

    // The tax rate of a charge item as a fraction, 0 when the item is unknown; keeps the item's
    // tax settings for the next line UpdateReceiptLines creates.
    virtual Decimal 查找当前税率(const QString& itemCode) = 0;
    // Puts the receivable of a MSFlexGrid1 row on the receipt lines (add) or takes it off.
    // False when a new line would exceed the receipt type's line count (after its own message).
    // `line` gets the line added to or reduced, 0 when no summary needs rebuilding.
    virtual bool UpdateReceiptLines(int row, bool add, int& line) = 0;
    // Rebuilds the summary of a receipt line from the selected rows of that item and amount text.
    virtual void 摘要处理(const QString& itemText, const QString& amountText, int line) = 0;
    // Saves the receipt for other charge items being prepared in Picture1; false when a check
    // refused it or the posting failed (after its message), and the panel stays.
    virtual bool 票据保存() = 0;
    // Check3 (采用定额发票) ticked or cleared, before the window shows or hides Picture2.
    virtual void FixedValueBoxChanged() {}
    // The window emptied the receipt lines: the panel's totals follow.
    virtual void ReceiptLinesEmptied() {}
    // Another payer is shown: the receipt panel's choices go back to how the screen starts.
    virtual void StartNextCollection() {}
    // The receivables are no longer listed: a scan payment this desk took for them is let go.
    virtual void LeaveScanPayment() {}
    // The window opened: invoices the tax device issued and nothing stored are taken up before
    // anything is sent. This half stores a receipt exchange's; a half with receipts also posts
    // the desk's own as the desk would have.
    virtual void RecoverDeviceInvoices();
    // The session took a scan payment for the selection (scanned here, or recorded earlier): it is
    // confirmed under that payment's method alone.
    virtual void ScanPaymentReady() {}
    // A scan payment recorded earlier is taken up for its receivables: the receipt's lines beside
    // theirs become those it paid.
    virtual void TakeScanPaymentLines() {}

    // ---- The receipt panel's actions, called by its controls' handlers (ReceiptPanel) once they
    // have handed the cashier's choice to the session. A half without receipts ignores them.

    // ---- Receipt lines and their editor
    // What the line editor does once Enter has handed its text to a cell.
    struct LineEditorStep {
        enum Kind {
            Stay,     // nothing written: the box stays as it is
            Retype,   // the text was refused: the box keeps it, selected, to be put right
            Close,    // written: the box closes where it is
            WalkOn,   // written: the box moves on to `line`, `col`; past the last line it closes
        } kind = Stay;
        int line = 0, col = 0;
    };
    // Enter in the line editor: the text typed into a cell of a line (from 1) written, the line
    // recomputed from a confirmed quantity, unit price or amount with the totals.
    virtual LineEditorStep WriteLineCell(int /*line*/, int /*col*/, const QString& /*text*/) { return {}; }
    // A node of the item tree chosen for a line (from 1), by its key and text: an item node puts
    // its item on the line (true); a category node does nothing.
    virtual bool ChooseLineItem(int /*line*/, const QString& /*nodeKey*/, const QString& /*nodeText*/) { return false; }
    // 增行 (0) and 删行 (1); `currentLine` (from 1, 0 none) is the line 删行 deletes.
    virtual void Command15_Click(int /*index*/, int /*currentLine*/) {}

    // ---- Receipt type, book, number, payment and staff lists, charge items
    // A Combo2 entry chosen, as the list tells it (its position, kind, text and whether it is
    // 不记录票据信息; position -1 for none): the session's type with its line limit, the printing
    // note and the panel's state for it.
    virtual void ReceiptTypeChosen(const DeskReceiptType& /*entry*/) {}
    // 无需打印票据 ticked or cleared; the session has the tick.
    virtual void Check6_Click() {}
    // A book chosen in Combo5 (the session's): its free numbers.
    virtual void LoadFreeReceiptNumbers() {}
    // Enter in the locate box, with the number as typed.
    virtual void LocateReceipt(const QString& /*typed*/) {}
    // 开票项目设置 and 已开票据查询.
    virtual void Command22_Click() {}
    virtual void Command3_Click() {}

    // ---- Confirmation, printing and VAT hand-over
    // 收款确定, 下一步    票据信息 and 票据打印 clicked.
    virtual void Command1_Click() {}
    virtual void Command17_Click() {}
    virtual void Command16_Click() {}

    // ---- Other-items receipts and electronic invoices
    virtual void Command2_Click() {}   // 添加其它项目 / 添加项目结束
    virtual void Command4_Click() {}   // 开具其他收费项目票据 / 取消其他收费项目票据
    virtual void Command5_Click() {}   // 新增收费项目
    // 删除收费项目: the receipt line current when it was clicked (from 1).
    virtual void Command6_Click(int /*line*/) {}
    virtual void Command7_Click() {}   // 票据数据保存
    // 电子发票 (0) or 纸质发票 (1) chosen, by the cashier or in code.
    virtual void Option2_Click(int /*index*/) {}

    // ---- Fixed-value receipts and scan-to-pay
    // A fixed-value type chosen (in the session): its open books listed.
    virtual void Combo10_Click() {}
    // A fixed-value book chosen (in the session): its blank numbers listed.
    virtual void Combo4_Click() {}
    // 全部 ticked or cleared (in the session).
    virtual void Check5_Click() {}
    // The count typed (in the session): its total shown.
    virtual void Text7_Change() {}
    // 定额发票销账.
    virtual void Command9_Click() {}
    // A payment method chosen (in the session).
    virtual void Combo1_Click() {}
    // 扫码收款.
    virtual void Command26_Click() {}
    // The barcode scanned for the collection's payment.
    virtual void RequestScanPayment(const QString& /*barcode*/) {}

};

// Makes the posting half of a window; the window calls it once its controls exist.
using PostingHalfFactory = std::function<std::unique_ptr<PostingHalf>(frm前台收款处理&)>;

