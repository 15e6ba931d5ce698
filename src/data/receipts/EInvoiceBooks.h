// The stock rows of electronic-invoice books: an invoice code the invoicing service returns is a
// book of its own, taken into stock the first time an invoice of it is stored.
#pragma once
#include <QString>

class Db;

namespace data::receipts {

// Adds the 票据入库单 row of the invoice code (its type, taken into stock today) unless the code
// already has one; two workstations adding the same code at once leave one row. Runs in the
// caller's transaction when there is one. True when this call added the row.
bool EnsureEInvoiceBook(Db& db, const QString& code, const QString& typeCode);

} // namespace data::receipts
