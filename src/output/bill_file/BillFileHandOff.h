// What a caller hands to the bill print-file screen and what it gets back.
#pragma once
#include "output/bill_file/BillInvoice.h"

namespace bill_file {

// The front desk's one invoice.
struct BillFileSingleRequest {
    QString payerName;
    std::array<InvoiceLine, 5> lines;
    QString total;
    QString receiptTypeCode;
    QString receiptTypeName;
};

// The bank direct debit's invoices of one invoicing item.
struct BillFileBatchRequest {
    BatchInvoices invoices;
    QString receiptTypeCode;
};

// The front desk's receipt; an empty receiptNo means nothing was printed and nothing is posted.
struct BillFileReceipt {
    QString bookNo;
    QString receiptNo;
    qint64 receiptId = 0;
};

} // namespace bill_file
