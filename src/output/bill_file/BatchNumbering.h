// Receipt numbers for the invoices of a batch, taken from one book after another. No number is
// given to two invoices of one batch.
#pragma once
#include "data/receipts/ReceiptData.h"
#include "output/bill_file/BillInvoice.h"

namespace bill_file {

// Numbers invoices from firstInvoice (0-based) on with the book's free receipts in order,
// skipping receipts another invoice holds; the actual numbers are emptied. Returns the index of
// the first invoice left without a number when the book runs out, or the batch's size.
int AssignBatchNumbers(BatchInvoices& invoices, int firstInvoice, const QString& bookNo,
                       const std::vector<data::receipts::FreeReceipt>& freeReceipts);

// Whether the receipt numbered receiptNo of the book is held by an invoice other than the one
// being edited (0-based), so that it may not be taken for it.
bool 票据冲突(const BatchInvoices& invoices, int editedInvoice, const QString& bookNo, const QString& receiptNo);

// The receipt and actual number of every invoice, in order, as the batch confirms them.
std::vector<data::receipts::ReceiptConfirmation> batchConfirmations(const BatchInvoices& invoices);

// "第i份票据没有确认票据编号" for the first invoice without a receipt; empty when all have one.
QString batchConfirmationProblem(const BatchInvoices& invoices);

} // namespace bill_file
