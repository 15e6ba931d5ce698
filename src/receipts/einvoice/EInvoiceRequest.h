// The request an electronic invoice is issued by: the buyer, the people, the totals and the lines
// as the screen shows them, and the form-encoded body the invoicing service takes.
#pragma once
#include <QString>
#include <vector>

namespace einvoice {

// One invoice line; every figure is the text its cell shows.
struct EInvoiceLine {
    QString deviceItemName;   // XMMC: the item's name on the tax device
    QString summary;          // GGXH: the months covered
    QString unit;             // DW
    QString quantity;         // XMSL, as shown
    QString netUnitPrice;     // XMDJ, sent with six decimals
    QString netAmount;        // XMJE, sent with two decimals
    QString rate;             // SL, a fraction: two decimals, more only when the rate has them
    QString tax;              // SE, as shown
};

struct EInvoiceRequest {
    QString buyerTaxNumber;   // GMF_NSRSBH
    QString buyerName;        // GMF_MC
    QString buyerAddress;     // GMF_DZDH
    QString buyerAccount;     // GMF_YHZH
    QString issuer;           // KPR
    QString cashier;          // SKR and FHR
    QString total;            // JSHJ, including tax, as shown
    QString net;              // HJJE, as shown
    QString tax;              // HJSE, as shown
    QString remark;           // BZ, line breaks kept
    QString mobile;           // GMF_SJH
    QString email;            // GMF_DZYX
    std::vector<EInvoiceLine> lines;
};

// The invoice document: elements back to back, closed by "</REQUEST_COMMON_FPKJ>". Values are
// XML-escaped ("&", "<", ">"), and CR LF pairs leave the four buyer elements.
QString BuildEInvoiceDocument(const EInvoiceRequest& request);
// "nextContent=" and the document with "%", "&" and "+" percent-encoded, so that a value holding
// them arrives as typed; a document without them goes as it stands.
QString BuildEInvoiceBody(const EInvoiceRequest& request);

// The form value of a body as the service reads it back ("%XX" decoded as UTF-8, "+" a blank).
QString DecodeFormValue(const QString& encoded);

} // namespace einvoice
