// What the front desk hands the two VAT invoice engines: the tax-control device screen and the
// import-file screen each take the receipt lines, buyer and totals in a preparation of their own.
#pragma once
#include "platform/Money.h"
#include "receipts/vat_device/VatInvoiceHandOff.h"
#include "receipts/vat_files/VatFileInvoice.h"

#include <QString>

// The import-file screen's totals caption from the lines' sums, each shown "0.00".
QString VatFileTotalsText(const Decimal& amountIncludingTax, const Decimal& tax);
