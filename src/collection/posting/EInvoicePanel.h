// The electronic-invoice request a receipt panel shows, for every screen that issues one.
#pragma once
#include "receipts/einvoice/EInvoiceRequest.h"

namespace data::receipts {
struct ReceiptDraft;
}
class ComboBox;
class FlexGrid;
class QLineEdit;

// From the buyer boxes (payer, tax number, address, account, remark), the totals and contact
// boxes (1 gross, 2 net, 3 tax, 4 mobile, 5 e-mail), the issuer and payee lists (the payee also
// checks) and every row of the receipt-line grid, an empty item included.
einvoice::EInvoiceRequest EInvoiceRequestOfPanel(QLineEdit* const* buyer, QLineEdit* const* totals, const ComboBox& issuer,
                                                 const ComboBox& payee, const FlexGrid& lines);

// The same from the front desk's receipt draft: its lines and totals as the panel shows them, the
// mobile and e-mail boxes in `contact`.
einvoice::EInvoiceRequest EInvoiceRequestOfDraft(QLineEdit* const* buyer, QLineEdit* const* contact, const ComboBox& issuer,
                                                 const ComboBox& payee, const data::receipts::ReceiptDraft& draft);

// Why the contact an electronic invoice goes to is refused, empty when it is not (both texts
// trimmed): neither given, an e-mail address without "@", or a mobile number that is not 11
// digits beginning with 1.
QString EInvoiceContactRefusal(const QString& mobile, const QString& mail);
