// The electronic-invoice request a receipt panel shows, for every screen that issues one.
#pragma once
#include "receipts/einvoice/EInvoiceRequest.h"

#include <vector>

namespace data::receipts {
struct ReceiptDraft;
}
struct DeskReceiptPayer;

// From the front desk's receipt draft (the payer, the lines and the totals as the panel shows
// them) and the receipt's payer fields (buyer details, contact, issuer and payee, who also checks).
einvoice::EInvoiceRequest EInvoiceRequestOfDraft(const DeskReceiptPayer& payer, const data::receipts::ReceiptDraft& draft);

// Why the contact an electronic invoice goes to is refused, empty when it is not (both texts
// trimmed): neither given, an e-mail address without "@", or a mobile number that is not 11
// digits beginning with 1.
QString EInvoiceContactRefusal(const QString& mobile, const QString& mail);
