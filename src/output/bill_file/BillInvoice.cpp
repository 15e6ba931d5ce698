/*
 * Unpacks the packed line text of batch invoices and pads it to a fixed block of grid rows for
 * each invoice.
 */
#include "output/bill_file/BillInvoice.h"

#include <QStringList>

namespace bill_file {

std::vector<InvoiceLine> batchInvoiceLines(const QString& itemLines)
{
    std::vector<InvoiceLine> lines;
    for (const QString& part : itemLines.split(u'|')) {
        const QStringList fields = part.split(u',');
        // value() gives an empty text for a field that is not there, so "A,5" becomes item A,
        // amount 5 and no remark.
        InvoiceLine line{fields.value(0), fields.value(1), fields.value(2)};
        if (!line.isEmpty()) lines.push_back(line);
    }
    return lines;
}

std::vector<BatchGridRow> batchGridRows(const BatchInvoices& invoices)
{
    std::vector<BatchGridRow> rows;
    for (size_t i = 0; i < invoices.size(); ++i) {
        const std::vector<InvoiceLine> lines = batchInvoiceLines(invoices[i].ItemLines);
        for (int k = 0; k < kBatchRowsPerInvoice; ++k)
            rows.push_back({int(i) + 1, k < int(lines.size()) ? lines[size_t(k)] : InvoiceLine{}});
    }
    return rows;
}

} // namespace bill_file
