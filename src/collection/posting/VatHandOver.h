// What the front desk hands the two VAT invoice engines: the tax-control device screen and the
// import-file screen each take the receipt lines, buyer and totals in a preparation of their own.
#pragma once
#include "receipts/vat_device/VatInvoiceHandOff.h"
#include "receipts/vat_files/VatFileInvoice.h"

#include <QString>
#include <vector>

class Decimal;

// The import-file screen's totals caption from the lines' sums, each shown "0.00".
QString VatFileTotalsText(const Decimal& amountIncludingTax, const Decimal& tax);

namespace data::receipts {
struct DraftLine;
}
// The lines for the import-file screen as they show (device item name, summary shortened for the
// model-and-size column, unit, quantity, unit price and amount including tax, rate, tax, device
// item code) and its totals caption from the exact sums of the amounts and taxes.
void AddVatFileLines(vat_files::VatFileInvoicePreparation& preparation,
                     const std::vector<data::receipts::DraftLine>& lines);
