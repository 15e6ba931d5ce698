// The checks that run before a print file is written. Each shows the first failure in a message
// box and returns false; nothing else is changed.
#pragma once
#include "output/bill_file/BillInvoice.h"

namespace bill_file {

// The first failure of the front desk's invoice; empty when it may be exported.
QString singleInvoiceProblem(const SingleInvoice& invoice);
// The first failure of a batch: the header, then every invoice's payer, then the grid rows.
QString batchProblem(const InvoiceHeader& header, const BatchInvoices& invoices,
                     const std::vector<BatchGridRow>& grid);

bool 数据合法性检查(const SingleInvoice& invoice);
bool P数据合法性检查(const InvoiceHeader& header, const BatchInvoices& invoices,
                     const std::vector<BatchGridRow>& grid);

} // namespace bill_file
