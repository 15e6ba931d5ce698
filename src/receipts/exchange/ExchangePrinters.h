// The screens that print the exchanges' invoices: the two VAT invoice screens (file engine and
// tax-control device) and the custom receipt template screen. Each prepares its screen, shows it modally and answers what it
// issued; tests install scripted printers in place of the screens.
#pragma once
#include "receipts/vat_device/VatInvoiceHandOff.h"
#include "receipts/vat_files/VatFileInvoice.h"
#include "shell/CustomReceiptHandOff.h"

#include <QString>
#include <exception>
#include <memory>

class QWidget;

namespace internal_exchange {

// The receipt a print screen issued; no book: nothing was issued. The custom screen gives no ID.
struct IssuedPrint {
    QString book;
    QString number;
    qint64 receiptId = 0;
    QString status;            // the device screen's "打印成功" or "发票作废"; empty from the others
    std::optional<data::invoices::PendingRequest> unrecorded{};   // the device's request row left to complete
    std::shared_ptr<const void> inHand{};   // the file screen's mark of an invoice this screen holds
    qint64 exportClaimId = 0;             // the file screen's claim, closed by the store
    qint64 deviceClaimId = 0;             // the device screen's claim, applied by the store (inHand keeps recovery off it)
    data::receipts::RowsTaken taken{};    // nothing issued: the screen's claim found these taken meanwhile
    bool issued() const { return !book.isEmpty(); }
    bool voided() const { return status == QStringLiteral("发票作废"); }
};

class ExchangePrinters {
public:
    virtual ~ExchangePrinters() = default;
    virtual IssuedPrint printVatFile(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation) = 0;
    virtual IssuedPrint printVatDevice(QWidget* parent, const vat_device::VatInvoicePreparation& preparation) = 0;
    virtual IssuedPrint printCustom(const CustomReceiptRequest& request) = 0;
};

std::unique_ptr<ExchangePrinters> MakeScreenExchangePrinters();

// The notice for an invoice issued but not stored: the error as a handler's box gives it (a lost
// connection re-opened first, so it says it was made again only when it was), and the button that
// stores it on a second click.
QString IssuedNotStoredText(const IssuedPrint& issued, const std::exception& error, const QString& button);
// The same notice while the screen holds such an invoice and refuses what would leave it unstored.
QString IssuedNotStoredText(const IssuedPrint& issued, const QString& button);

} // namespace internal_exchange
