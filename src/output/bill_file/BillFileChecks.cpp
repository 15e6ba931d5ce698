/*
 * Validates invoices before export. The two problem functions only inspect the data and return the
 * first failure as text, an empty text meaning none; the two check functions pass that text to
 * billFileShowProblem, which turns it into a message and a yes or no. The header is tested first
 * in both paths.
 */
#include "output/bill_file/BillFileChecks.h"

#include "platform/Messages.h"

namespace bill_file {

namespace {

QString billFileHeaderProblem(const InvoiceHeader& header)
{
    if (header.invoiceItem.isEmpty() || header.invoiceType.isEmpty()) return QStringLiteral("请选择开票项目及发票种类");
    return {};
}

// True means that the export may go on; the box appears only for a failure.
bool billFileShowProblem(const QString& problem)
{
    if (problem.isEmpty()) return true;
    MsgBox(problem, vb::vbOKOnly);
    return false;
}

} // namespace

// Wholly blank lines are passed over; a line that is begun must be complete. A half-filled line at
// index 2 is reported as 第3行.
QString singleInvoiceProblem(const SingleInvoice& invoice)
{
    if (QString p = billFileHeaderProblem(invoice.header); !p.isEmpty()) return p;
    if (invoice.payerName.isEmpty()) return QStringLiteral("没有输入付款方名称");
    if (invoice.payerIdType.isEmpty()) return QStringLiteral("没有选择付款方证件");
    for (size_t k = 0; k < invoice.lines.size(); ++k) {
        const InvoiceLine& line = invoice.lines[k];
        if (!line.isEmpty() && !line.isComplete()) return QStringLiteral("第%1行发票明细数据不完整").arg(k + 1);
    }
    return {};
}

QString batchProblem(const InvoiceHeader& header, const BatchInvoices& invoices,
                     const std::vector<BatchGridRow>& grid)
{
    if (QString p = billFileHeaderProblem(header); !p.isEmpty()) return p;
    for (size_t i = 0; i < invoices.size(); ++i) {
        const BatchInvoice& inv = invoices[i];
        // The chain stops at the first empty field, so an invoice lacking both kind and name is
        // reported for its kind. Phone and document number are not tested.
        const char* ending = inv.PayerKind.isEmpty()     ? "份发票的收款方式没有选择"
                             : inv.PayerName.isEmpty()   ? "份发票没有输入付款方名称"
                             : inv.PayerIdType.isEmpty() ? "份发票没有选择付款方证件"
                                                         : nullptr;
        if (ending) return QStringLiteral("第%1").arg(i + 1) + QString::fromUtf8(ending);
    }
    // Reached only when every invoice has its payer data, so a payer failure in the last invoice
    // is reported before a line failure in the first.
    for (const BatchGridRow& row : grid)
        if (!row.line.isEmpty() && !row.line.isComplete())
            return QStringLiteral("第%1份发票明细数据不完整").arg(row.invoice);
    return {};
}

bool 数据合法性检查(const SingleInvoice& invoice)
{
    return billFileShowProblem(singleInvoiceProblem(invoice));
}

bool P数据合法性检查(const InvoiceHeader& header, const BatchInvoices& invoices,
                     const std::vector<BatchGridRow>& grid)
{
    return billFileShowProblem(batchProblem(header, invoices, grid));
}

} // namespace bill_file
