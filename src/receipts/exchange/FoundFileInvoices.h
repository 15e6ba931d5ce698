// A file-interface invoice found issued after a crash, stored as the screen of its claim's road
// would have stored it: the internal exchange's negative and the receipt exchange's negative as the
// reversal of the receipt their claim names. Every other road needs what only its screen knew (how
// the collection was paid, the new receipt's lines): its invoice stays unstored and what its claim
// names stays held until it is stored or a user who checked releases it.
#pragma once
class Db;

namespace data::receipts {
struct ExportClaim;
}
namespace vat_files {
struct FoundFileInvoice;
}

namespace receipt_exchange {

// The store every screen of the file roads hands to the recovery on its open; false when the
// claim's road is not one it completes.
bool StoreFoundFileInvoice(Db& db, const data::receipts::ExportClaim& claim, const vat_files::FoundFileInvoice& found);

} // namespace receipt_exchange
