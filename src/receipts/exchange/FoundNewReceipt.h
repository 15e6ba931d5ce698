// The receipt exchange's new invoice as its request to the device keeps it (开票内容), and the store
// of one the device issued but the exchange never stored (found after a crash): stored as the
// exchange's confirmation stores it, for the receipt it replaces, and that receipt marked
// exchanged once the new invoices stored for it make up its total.
#pragma once
#include "data/receipts/InternalExchange.h"

#include <optional>

class Db;

namespace vat_device {
struct UnstoredDeviceInvoice;
}

namespace receipt_exchange {

QString ExchangeRecordContent(const data::receipts::ExchangeReceiptRecord& record);
std::optional<data::receipts::ExchangeReceiptRecord> ExchangeRecordOfContent(const QString& content);

// Inside the recovery's transaction: a negative invoice as StoreFoundReversal stores it; a new
// invoice of the exchange for the receipt its claim names, when with the new invoices stored
// before it makes up that receipt's total (the receipt is then marked); false otherwise (nothing
// is kept of it: the caller rolls back).
bool StoreFoundExchangeInvoice(Db& db, const vat_device::UnstoredDeviceInvoice& found);

} // namespace receipt_exchange
