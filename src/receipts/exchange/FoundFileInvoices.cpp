/*
 * Routes a found file-interface invoice by the road its claim was exported on. An internal
 * negative goes to internal_exchange, an exchange negative is rebuilt here, and a claim of another
 * road gets false with nothing written. The rebuild reloads the receipt named by the claim,
 * negates its lines and passes one record to RecordNegativeInvoice, so the found invoice supplies
 * no more than date, book and number.
 */
#include "receipts/exchange/FoundFileInvoices.h"

#include "data/receipts/InvoiceExportClaims.h"
#include "receipts/exchange/FoundReversal.h"
#include "receipts/exchange/InternalNegative.h"
#include "receipts/exchange/IssuingReceipt.h"
#include "receipts/vat_files/UnstoredInvoices.h"
#include "shell/Globals.h"

namespace receipt_exchange {

namespace {

// As the receipt exchange stores its negative invoice: the receipt's lines negated, its payer and
// links, issued on the day the result came.
bool storeExchangeNegative(Db& db, const data::receipts::ExportClaim& claim, const vat_files::FoundFileInvoice& found)
{
    // A reversal belongs to exactly one receipt, so a claim naming none or several stores nothing.
    if (claim.purpose.receiptIds().size() != 1) return false;
    const std::optional<LoadedOldReceipt> old = LoadOldReceipt(db, claim.purpose.receiptIds().front());
    if (!old) return false;
    data::receipts::ExchangeReceiptFill fill;
    fill.issueDate = found.issueDate;
    fill.deptCode = currentUser().gDeptCode;
    fill.payMethod = old->payMethod;
    // The issuer is whoever held the claim, while the department above is that of the user now
    // logged in.
    fill.issuer = claim.act.holder.by;
    fill.householdId = old->householdId;
    fill.parkingRegId = old->parkingRegId;
    fill.parkingSpaceId = old->parkingSpaceId;
    fill.officeCode = old->officeCode;
    fill.contractNo = old->contractNo;
    data::receipts::NegativeInvoiceRecord record = NegativeRecordOf(*old, fill, NegativeLinesOf(old->lines), found.book, found.number, true);
    // The claim travels inside the record, so its id must be set before the store call.
    record.exportClaimId = claim.id;
    return data::receipts::RecordNegativeInvoice(db, record).status != data::receipts::NegativeStatus::NumberTaken;
}

} // namespace

bool StoreFoundFileInvoice(Db& db, const data::receipts::ExportClaim& claim, const vat_files::FoundFileInvoice& found)
{
    switch (claim.purpose.road) {
    case data::receipts::ExportRoad::InternalNegative: return internal_exchange::StoreFoundInternalNegative(db, claim, found);
    case data::receipts::ExportRoad::ExchangeNegative: return storeExchangeNegative(db, claim, found);
    default: return false;
    }
}

} // namespace receipt_exchange
