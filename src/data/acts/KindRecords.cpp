// The one switch over the kinds of act: it sits above their owners (payments, invoices,
// receipts), which sit above the lifecycle.
#include "data/claims/KindRecords.h"

#include "data/claims/Lifecycle.h"
#include "data/invoices/RequestSerialData.h"
#include "data/payments/ScanPayments.h"
#include "data/receipts/EInvoiceClaims.h"
#include "data/receipts/InvoiceExportClaims.h"

#include <stdexcept>

namespace data::claims {

RecordedAnswer RecordOfKind(Db& db, const JournalEntry& e, const QString& note)
{
    switch (e.kind) {
    case ActKind::ScanPay: return data::payments::RecordScanAnswer(db, e, note);
    case ActKind::TaxDevice: return data::invoices::RecordDeviceAnswer(db, e, note);
    case ActKind::TaxExport: return data::receipts::RecordExportAnswer(db, e, note);
    case ActKind::EInvoice: return data::receipts::RecordEInvoiceAnswer(db, e, note);
    }
    throw std::logic_error("act kind");
}

void UndoOfKind(Db& db, const ActClaim& claim)
{
    switch (claim.kind) {
    case ActKind::TaxDevice: data::invoices::ReleaseRequestOfClaim(db, claim.id); break;
    case ActKind::ScanPay:
    case ActKind::TaxExport:
    case ActKind::EInvoice: break;
    }
}

} // namespace data::claims
