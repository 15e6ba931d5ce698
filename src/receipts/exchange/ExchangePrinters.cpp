/*
 * Puts the tax file, tax device and custom print screens behind one interface and turns their
 * different outcomes into an IssuedPrint. A print that gives no outcome comes back as an empty
 * IssuedPrint, so callers need not know which screen ran. The notices for an invoice that was
 * issued but not stored are worded here as well, with or without the error that caused it.
 */
#include "receipts/exchange/ExchangePrinters.h"

#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receipts/vat_device/frm百旺增值税发票打印.h"
#include "receipts/vat_files/frm增值税发票打印.h"

namespace internal_exchange {

namespace {

// Both screens' notice in one wording; `why` stands between the invoice and the request to store it.
QString printersNotStoredText(const IssuedPrint& issued, const QString& why, const QString& button)
{
    return QStringLiteral("发票【") + issued.book + QLatin1Char(' ') + issued.number + QStringLiteral("】已开具但未能保存") + why
           + QStringLiteral("请再次点击【") + button + QStringLiteral("】保存，切勿重复开具");
}

class ScreenExchangePrinters final : public ExchangePrinters {
public:
    IssuedPrint printVatFile(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation) override
    {
        const std::optional<vat_files::VatFileInvoiceOutcome> o = PrintVatFileInvoice(parent, preparation);
        if (!o) return {};
        // Filled by position, so the order must follow the members of IssuedPrint; the empty text
        // and nullopt hold the places of members this road does not supply.
        IssuedPrint printed{o->book, o->number, o->receiptId, QString(), std::nullopt, o->inHand, o->exportClaimId};
        printed.taken = o->taken;
        return printed;
    }
    IssuedPrint printVatDevice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation) override
    {
        const std::optional<vat_device::VatInvoiceOutcome> o = PrintVatDeviceInvoice(parent, preparation);
        if (!o) return {};
        IssuedPrint printed{o->bookNo, o->invoiceNumber, o->receiptId, o->result};
        printed.unrecorded = o->unrecorded;
        printed.deviceClaimId = o->claimId;
        printed.inHand = o->held;
        // Receipts found taken are passed on, so the caller can tell that case from a print that
        // was given up.
        printed.taken = o->taken;
        return printed;
    }
    IssuedPrint printCustom(const CustomReceiptRequest& request) override
    {
        // The custom print is a replaceable hook; while none is set, the result is the same as for
        // nothing printed.
        if (!ShowCustomReceiptPrint) return {};
        const CustomReceiptOutcome o = ShowCustomReceiptPrint(request);
        if (!o.printed()) return {};
        return {o.book, o.number, 0, QString()};
    }
};

} // namespace

std::unique_ptr<ExchangePrinters> MakeScreenExchangePrinters() { return std::make_unique<ScreenExchangePrinters>(); }

QString IssuedNotStoredText(const IssuedPrint& issued, const std::exception& error, const QString& button)
{
    // The error text gets lines of its own between the invoice number and the request to store
    // again.
    return printersNotStoredText(issued, QStringLiteral("：\n") + DescriptionAfterReopening(error) + QLatin1Char('\n'), button);
}

QString IssuedNotStoredText(const IssuedPrint& issued, const QString& button)
{
    return printersNotStoredText(issued, QStringLiteral("，"), button);
}

} // namespace internal_exchange
