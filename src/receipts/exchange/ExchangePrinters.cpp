#include "receipts/exchange/ExchangePrinters.h"

#include "platform/Messages.h"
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
        return {screen.outcome()->book, screen.outcome()->number, screen.outcome()->receiptId};
    }
    IssuedPrint printCustom(const CustomReceiptRequest& request) override
    {
        if (!ShowCustomReceiptPrint) return {};
        const CustomReceiptOutcome o = ShowCustomReceiptPrint(request);
        if (!o.printed()) return {};
        return {o.book, o.number, 0};
    }
};

} // namespace

std::unique_ptr<ExchangePrinters> MakeScreenExchangePrinters() { return std::make_unique<ScreenExchangePrinters>(); }

} // namespace internal_exchange
