// The internal exchange's negative invoice for one listed receipt: its lines (the stored lines
// negated, at the rate each was issued at) and its record, as the screen stores it and as an
// invoice issued for it and left unstored by a program that ended is stored when found.
#pragma once
#include "data/receipts/InternalExchange.h"
#include "receipts/exchange/ChargeItemTaxTable.h"
#include "receipts/exchange/ExchangeLines.h"
#include "receipts/exchange/ExchangeSearch.h"

#include <QDate>
#include <vector>

namespace data::receipts {
struct ExportClaim;
}
namespace vat_files {
struct FoundFileInvoice;
}

namespace internal_exchange {

// A negative invoice line with the settings it prints with.
struct NegativeLine {
    data::receipts::ReceiptLine line;
    ChargeItemTax tax;
};
// Never more than the receipt reversed, at the rate it was issued at; a line without a stored
// rate takes the office's.
std::vector<NegativeLine> InternalNegativeLines(const std::vector<SourceLine>& lines, const ChargeItemTaxTable& taxes);

// What the exchange itself puts on the negative invoice.
struct NegativeIssue {
    QDate issueDate;
    QString deptCode;
    QString payMethod;
    QString issuer;
};
data::receipts::NegativeInvoiceRecord InternalNegativeRecord(const ExchangeReceiptKey& reversed, const std::vector<SourceLine>& lines,
                                                             const ChargeItemTaxTable& taxes, const NegativeIssue& issue,
                                                             const QString& book, const QString& number, bool printed);

// Stores, as the exchange's retry would, the negative invoice its claim was exported for, with
// the claim closed in the store; false for a claim of another road or a receipt no longer there.
bool StoreFoundInternalNegative(Db& db, const data::receipts::ExportClaim& claim, const vat_files::FoundFileInvoice& found);

} // namespace internal_exchange
