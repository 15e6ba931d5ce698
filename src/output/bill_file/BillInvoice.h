// The invoices the print file is made from: the one invoice of the front desk, and the batch of
// the bank direct debit with its grid rows.
#pragma once
#include <QString>
#include <array>
#include <vector>

namespace bill_file {

struct InvoiceLine {
    QString item;
    QString amount;
    QString remark;
    bool isEmpty() const { return item.isEmpty() && amount.isEmpty() && remark.isEmpty(); }
    // An item and an amount make a line that can be printed; the remark may be missing.
    bool isComplete() const { return !item.isEmpty() && !amount.isEmpty(); }
};

// What the invoice form holds; every field is text, the empty text meaning "not given".
struct InvoiceHeader {
    QString invoiceItem;   // 开票项目, "code name"
    QString invoiceType;   // 发票种类, "code name"
};

struct SingleInvoice {
    InvoiceHeader header;
    bool payerIsCompany = false;
    QString payerPhone;
    QString payerName;
    QString payerIdType;
    QString payerIdNumber;
    std::array<InvoiceLine, 5> lines;
    QString total;
    QString note;
    QString payerKind() const { return payerIsCompany ? QStringLiteral("1 单位") : QStringLiteral("0 个人"); }
};

// One invoice of the bank direct debit, its seventeen fields in the order the bank screen fills them.
struct BatchInvoice {
    QString InvoiceItem;
    QString PayerKind;
    QString PayerPhone;
    QString PayerIdType;
    QString PayerIdNumber;
    QString PayerName;
    QString BookNo;
    QString ReceiptNo;
    QString ReceiptId;
    QString ActualReceiptNo;
    QString TotalAmount;
    QString ItemLines;        // "item,amount,remark|" per line
    QString ChargeItemCodes;
    QString AccountCodes;
    QString ItemAmounts;
    QString ItemNames;
    QString SourceRow;
};

// Invoices are numbered from 1 as on the screen; index 0 of the vector is invoice 1.
using BatchInvoices = std::vector<BatchInvoice>;

// One row of the batch grid: invoice n takes five rows, its lines first, the rest empty.
struct BatchGridRow {
    int invoice = 0;
    InvoiceLine line;
};

constexpr int kBatchRowsPerInvoice = 5;

// The lines of ItemLines; parts without any text are left out.
std::vector<InvoiceLine> batchInvoiceLines(const QString& itemLines);
// Five grid rows for each invoice, in order.
std::vector<BatchGridRow> batchGridRows(const BatchInvoices& invoices);

} // namespace bill_file
