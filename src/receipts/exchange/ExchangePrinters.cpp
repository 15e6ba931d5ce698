#include "receipts/exchange/ExchangePrinters.h"

#include "platform/Messages.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receipts/vat_files/frm增值税发票打印.h"

namespace internal_exchange {

namespace {

class ScreenExchangePrinters final : public ExchangePrinters {
public:
    IssuedPrint printVatFile(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation) override
    {
        frm增值税发票打印 screen(parent);
        screen.prepare(preparation);
        ExecModal(screen);
        if (!screen.outcome()) return {};
        return {screen.outcome()->book, screen.outcome()->number, screen.outcome()->receiptId, QString()};
    }
    IssuedPrint printVatDevice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation) override
    {
        frm百旺增值税发票打印 screen(parent);
        screen.prepare(preparation);
        ExecModal(screen);
        if (!screen.outcome()) return {};
        const vat_device::VatInvoiceOutcome& o = *screen.outcome();
        return {o.bookNo, o.invoiceNumber, o.receiptId, o.result};
    }
    IssuedPrint printCustom(const CustomReceiptRequest& request) override
    {
        if (!ShowCustomReceiptPrint) return {};
        const CustomReceiptOutcome o = ShowCustomReceiptPrint(request);
        if (!o.printed()) return {};
        return {o.book, o.number, 0, QString()};
    }
};

} // namespace

std::unique_ptr<ExchangePrinters> MakeScreenExchangePrinters() { return std::make_unique<ScreenExchangePrinters>(); }

} // namespace internal_exchange
