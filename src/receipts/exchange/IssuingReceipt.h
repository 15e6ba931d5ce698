// What the receipt exchange hands the VAT print screens: the typed working values of the new
// receipt being issued and of the negative invoice, and the preparations of both engines built
// from them. Quantities keep their decimals, so an invoice never claims more than its receipt.
#pragma once
#include "data/receipts/ReceiptData.h"
#include "receipts/exchange/NewReceiptStore.h"
#include "receipts/exchange/OldReceiptSearch.h"
#include "receipts/vat_device/VatInvoiceHandOff.h"
#include "receipts/vat_files/VatFileInvoice.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Money;
class Decimal;

namespace receipt_exchange {

inline const QString kExchangePrintMode = QStringLiteral("票据调换");

// The new receipt being issued.
struct IssuingReceipt {
    QString NewBook;
    QString NewNumber;
    QString NewPayer;
    Money NewTotal;
    Money NewTax;
    QString NewAddress;
    QString NewAccount;
    QString NewTaxNo;
    QString NewRemark;
    qint64 NewReceiptId = 0;
    std::vector<InvoiceLine> NewReceiptLines;
};

IssuingReceipt IssuingReceiptOf(const NewReceiptEntry& entry);
// The line as 票据开票数据 keeps it (非日常 1).
data::receipts::ReceiptLine ReceiptLineOf(const InvoiceLine& line);

// The old receipt's lines with quantity, amounts and tax negated; prices and rate stay positive.
std::vector<InvoiceLine> NegativeLinesOf(const std::vector<OldReceiptLine>& oldLines);

// The screen's values every print of one exchange takes.
struct ExchangePrintValues {
    QString newTypeText;    // Combo4: code, a blank, name
    QString oldTypeText;    // Combo2
    QString officeText;     // Combo6: GYD_DH, a blank, name
    QString exchangeDate;   // Text3(5)
    QString userName;       // payee and issuer
};

// The old receipt as the negative invoice reverses it.
struct ReversedReceipt {
    std::array<QString, 4> buyer;   // payer, taxpayer number, address and telephone, bank and account
    QString remark;                 // Text3(21)
    QString book;
    QString number;
    QString reversedCode;           // the device's code of the invoice (its book without one)
    Money total;                    // including tax
    Money tax;
    Money income;                   // total less tax
};

// The type name: the second blank-separated word of a type entry.
QString TypeNameOf(const QString& typeText);

vat_device::VatInvoicePreparation NewDevicePreparation(const IssuingReceipt& r, const ExchangePrintValues& v);
vat_files::VatFileInvoicePreparation NewFilePreparation(const IssuingReceipt& r, const ExchangePrintValues& v);
vat_device::VatInvoicePreparation NegativeDevicePreparation(const std::vector<InvoiceLine>& lines, const ReversedReceipt& old,
                                                           const ExchangePrintValues& v);
vat_files::VatFileInvoicePreparation NegativeFilePreparation(const std::vector<InvoiceLine>& lines, const ReversedReceipt& old,
                                                            const ExchangePrintValues& v);

} // namespace receipt_exchange
