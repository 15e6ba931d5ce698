/*
 * Hands out free receipts to the invoices of a batch and turns the result into confirmations.
 * AssignBatchNumbers is called once for each book and its result is the index to go on from with
 * the next book. batchConfirmationProblem belongs before batchConfirmations, which does not check
 * for itself.
 */
#include "output/bill_file/BatchNumbering.h"

#include <algorithm>

namespace bill_file {

namespace {

// Looks at the whole batch, both before and after self, and compares IDs as text because invoices
// store them so.
bool billFileHeldByOther(const BatchInvoices& invoices, size_t self, qint64 receiptId)
{
    const QString id = QString::number(receiptId);
    for (size_t i = 0; i < invoices.size(); ++i)
        if (i != self && invoices[i].ReceiptId == id) return true;
    return false;
}

} // namespace

// Example: with free receipts 5, 6, 7, three invoices, firstInvoice 1 and invoice 0 holding 5,
// invoice 1 gets 6, invoice 2 gets 7 and the result is 3.
int AssignBatchNumbers(BatchInvoices& invoices, int firstInvoice, const QString& bookNo,
                       const std::vector<data::receipts::FreeReceipt>& freeReceipts)
{
    auto next = freeReceipts.begin();
    for (size_t i = size_t(std::max(firstInvoice, 0)); i < invoices.size(); ++i) {
        while (next != freeReceipts.end() && billFileHeldByOther(invoices, i, next->id)) ++next;
        // The invoices from i on keep what they hold.
        if (next == freeReceipts.end()) return int(i);
        BatchInvoice& inv = invoices[i];
        inv.BookNo = bookNo;
        inv.ReceiptNo = next->number;
        inv.ReceiptId = QString::number(next->id);
        inv.ActualReceiptNo.clear();
        ++next;
    }
    return int(invoices.size());
}

// The edited invoice is left out, so keeping its own number is no conflict.
bool 票据冲突(const BatchInvoices& invoices, int editedInvoice, const QString& bookNo, const QString& receiptNo)
{
    for (size_t i = 0; i < invoices.size(); ++i)
        if (int(i) != editedInvoice && invoices[i].BookNo == bookNo && invoices[i].ReceiptNo == receiptNo) return true;
    return false;
}

// An empty ID would turn into 0 here.
std::vector<data::receipts::ReceiptConfirmation> batchConfirmations(const BatchInvoices& invoices)
{
    std::vector<data::receipts::ReceiptConfirmation> receipts;
    for (const BatchInvoice& inv : invoices) receipts.push_back({inv.ReceiptId.toLongLong(), inv.ActualReceiptNo});
    return receipts;
}

QString batchConfirmationProblem(const BatchInvoices& invoices)
{
    for (size_t i = 0; i < invoices.size(); ++i)
        if (invoices[i].ReceiptId.isEmpty()) return QStringLiteral("第%1份票据没有确认票据编号").arg(i + 1);
    return {};
}

} // namespace bill_file
