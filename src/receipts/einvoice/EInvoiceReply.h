// Judging and reading the invoicing service's reply.
#pragma once
#include <QString>
#include <variant>

namespace einvoice {

// The service did not issue the invoice.
struct EInvoiceRefused {};
// The invoice the service issued.
struct EInvoiceAccepted {
    QString code;      // FP_DM
    QString number;    // FP_HM
    QString pdfLink;   // PDF_URL
    QString link;      // SP_URL
};
// The service says it issued an invoice, but what it issued cannot be read.
struct EInvoiceUnknown {};

using EInvoiceReply = std::variant<EInvoiceRefused, EInvoiceAccepted, EInvoiceUnknown>;

// "成功" standing on its own: not as part of "不成功" or "未成功".
bool IsSuccessReply(const QString& reply);

// A successful reply is accepted when its content part (after the last "<content>" up to the
// next "</content>", else the whole reply), Base64 of GBK text, holds an invoice code and
// number. Elements are read as such: a CDATA section gives its text, entities decode, the last
// occurrence wins; the links lose every "[" and "]".
EInvoiceReply ReadEInvoiceReply(const QString& reply);

// The text of the last element `name` in a run of elements; empty when there is none.
QString LastElementText(const QString& text, const QString& name);

} // namespace einvoice
