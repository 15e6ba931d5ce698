// The print file handed to the receipt-printing program: a copy of the user's template workbook
// whose sheet "GDDSFP" is filled with one row per invoice line. Every failure is shown to the user.
#pragma once
#include "output/bill_file/BillInvoice.h"

#include <QDateTime>

namespace bill_file {

struct PrintFileSettings {
    QString templatePath;
    QString outputFolder;   // a prefix of the file's path; chosen through the screen it ends with a separator
};

// The payer name as a file name: blanks and line breaks removed, characters a file name cannot
// hold replaced by "_"; empty when nothing usable is left ("", "." or "..").
QString payerFileName(const QString& payerName);
// folder + fileName when that names a file right inside the folder; empty otherwise.
QString pathInsideFolder(const QString& folder, const QString& fileName);
QString batchPrintFileName(const QDateTime& at);

// Fill a copied template in place; false (after a message for a template that is no print
// template) when the sheet "GDDSFP" is missing. Throws WorkbookError when the file cannot be read or saved.
bool To_Excel(const QString& path, const SingleInvoice& invoice);
bool ToExcel(const QString& path, const QString& invoiceType, const BatchInvoices& invoices,
             const std::vector<BatchGridRow>& grid);

// Checks the invoices, replaces the print file by a copy of the template and fills it. Returns
// the print file's path, or empty when nothing was exported (the reason has been shown).
QString 导出文件(const PrintFileSettings& settings, const SingleInvoice& invoice);
QString 导出文件(const PrintFileSettings& settings, const InvoiceHeader& header, const BatchInvoices& invoices,
                 const std::vector<BatchGridRow>& grid);

} // namespace bill_file
