// The receipt exchange's negative invoice as stored, and the store of one the device issued but
// the exchange never stored (found after a crash): everything it holds follows from the receipt
// it reverses.
#pragma once
#include "data/receipts/InternalExchange.h"
#include "receipts/exchange/NewReceiptStore.h"
#include "receipts/exchange/OldReceiptSearch.h"

class Db;

namespace vat_device {
struct UnstoredDeviceInvoice;
}

namespace receipt_exchange {

// The negative invoice of `lines` under the book and number reversing `old`, with the fill given.
data::receipts::NegativeInvoiceRecord NegativeRecordOf(const LoadedOldReceipt& old, const data::receipts::ExchangeReceiptFill& fill,
                                                       const std::vector<InvoiceLine>& lines, const QString& book,
                                                       const QString& number, bool printed);

// Stores a found negative invoice as printed when the receipt it reverses is found (by the code
// and number the device reversed) and its totals are that receipt's; false otherwise.
bool StoreFoundReversal(Db& db, const vat_device::UnstoredDeviceInvoice& found);

} // namespace receipt_exchange
