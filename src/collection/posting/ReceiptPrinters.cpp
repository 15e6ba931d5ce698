/*
 * Each method runs one receipt screen and folds that screen's own result type into a
 * PrintedReceipt, the one shape the posting code reads. A screen that issues nothing yields a
 * default PrintedReceipt, so callers test the book instead of handling four kinds of result. No
 * state is kept between calls.
 */
#include "collection/posting/ReceiptPrinters.h"

#include "output/bill_file/frm打印文件导出.h"
#include "platform/Messages.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receipts/vat_files/frm增值税发票打印.h"

namespace {

class ScreenReceiptPrinters final : public ReceiptPrinters {
public:
    PrintedReceipt printVatDevice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation) override
    {
        const std::optional<vat_device::VatInvoiceOutcome> o = PrintVatDeviceInvoice(parent, preparation);
        if (!o) return {};
        PrintedReceipt printed{o->bookNo, o->invoiceNumber, o->receiptId, o->result};
        printed.unrecorded = o->unrecorded;
        // The claim travels with the receipt because PrintedReceiptPostingOfSession copies it into
        // the posting.
        printed.deviceClaimId = o->claimId;
        printed.deviceHeld = o->held;
        printed.taken = o->taken;
        return printed;
    }
    PrintedReceipt printVatFile(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation) override
    {
        const std::optional<vat_files::VatFileInvoiceOutcome> o = PrintVatFileInvoice(parent, preparation);
        if (!o) return {};
        PrintedReceipt printed{o->book, o->number, o->receiptId, {}};
        printed.exportClaimId = o->exportClaimId;
        printed.taken = o->taken;
        return printed;
    }
    PrintedReceipt printCustom(const CustomReceiptRequest& request) override
    {
        // This hook can be unset; calling it then would fail, so an unset hook counts as nothing
        // issued.
        if (!ShowCustomReceiptPrint) return {};
        const CustomReceiptOutcome o = ShowCustomReceiptPrint(request);
        if (!o.printed()) return {};
        // No receipt id is handed on here, hence the 0.
        return {o.book, o.number, 0, {}};
    }
    PrintedReceipt printBillFile(QWidget* parent, const bill_file::BillFileSingleRequest& request) override
    {
        frm打印文件导出 screen(parent);
        screen.prepare(request);
        ExecModal(screen);
        // Read after the modal loop ends and while the screen still exists; the number decides
        // whether a receipt was issued.
        const bill_file::BillFileReceipt& r = screen.receipt();
        if (r.receiptNo.isEmpty()) return {};
        return {r.bookNo, r.receiptNo, r.receiptId, {}};
    }
};

} // namespace

std::unique_ptr<ReceiptPrinters> MakeScreenReceiptPrinters() { return std::make_unique<ScreenReceiptPrinters>(); }
