/*
 * Makes the workbook for the receipt-printing program: the data is checked, a target path derived,
 * the template copied there, and the copy opened and filled from row 2 down. The two 导出文件
 * overloads drive this and differ in the check, the file name and the writer they hand to
 * billFileExport. The copy has to exist before the writer runs, because To_Excel and ToExcel open
 * a file and save it in place. A failing step ends the chain with an empty path.
 */
#include "output/bill_file/BillPrintFile.h"

#include "output/bill_file/BillFileChecks.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/PrivateFiles.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bill_file {

namespace {

const QString kBillFileSheet = QStringLiteral("GDDSFP");
constexpr int kBillFileLastColumn = 13;   // M

// The marked sheet, shown; nullptr after telling the user the template is no print template.
xl::Worksheet* billFileOpenSheet(xl::Workbook& workbook)
{
    xl::Worksheet* sheet = workbook.findSheet(kBillFileSheet);
    if (!sheet) {
        MsgBox(QStringLiteral("模板文件不是票据打印模板文件，请核对"), vb::vbOKOnly);
        return nullptr;
    }
    workbook.showWindow();
    sheet->setVisible(true);
    return sheet;
}

// Empties the values of A to M from row 2 down; row 1 and every format stay.
void billFileClearDataRows(xl::Worksheet& sheet)
{
    for (int col = 1; col <= kBillFileLastColumn; ++col) {
        // Asked again for each column, so the last row reflects the columns already cleared. With
        // nothing below row 1 there is no range to clear, as it would run from row 2 up to row 1.
        const auto used = sheet.usedRange();
        if (!used || used->lastRow < 2) continue;
        sheet.range(2, col, used->lastRow, col).clearContents();
    }
}

void billFileWriteLine(xl::Worksheet& sheet, int row, const InvoiceLine& line)
{
    sheet.setTypedText(row, 11, line.item);
    sheet.setTypedText(row, 12, line.amount);
    sheet.setTypedText(row, 13, line.remark);
}

// Deletes an earlier print file of that name and copies the template in its place.
bool billFileCopyTemplate(const PrintFileSettings& settings, const QString& path)
{
    // suffix() is the text after the last dot: "a.b.XLSX" passes, "a.xls" is refused. This comes
    // first, so a wrong template leaves the earlier print file in place.
    if (QFileInfo(settings.templatePath).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0) {
        MsgBox(QStringLiteral("模板文件必须是 .xlsx 格式的工作簿，请将模板另存为 .xlsx 后重新选择"), vb::vbOKOnly);
        return false;
    }
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        MsgBox(QStringLiteral("无法删除原有的打印文件，请确认它没有被其他程序打开：") + QDir::toNativeSeparators(path), vb::vbOKOnly);
        return false;
    }
    // Named from the payer and filled with payers' details: owner-only, never written through a link.
    QFile source(settings.templatePath);
    if (!source.open(QIODevice::ReadOnly) || !WritePrivateFile(path, source.readAll())) {
        MsgBox(QStringLiteral("无法把模板文件复制为打印文件：") + QDir::toNativeSeparators(path), vb::vbOKOnly);
        return false;
    }
    return true;
}

// Runs a writer; a file the workbook layer cannot read or save is reported, not passed over.
bool billFileFill(const std::function<bool()>& writer)
{
    // Only WorkbookError is turned into a message; another exception, such as std::out_of_range
    // from invoices.at() in ToExcel, passes on to the caller.
    try {
        return writer();
    } catch (const xl::WorkbookError& e) {
        MsgBox(QStringLiteral("打印文件无法写入：") + e.message(), vb::vbOKOnly);
        return false;
    }
}

QString billFileExport(const PrintFileSettings& settings, const QString& path, const std::function<bool()>& writer)
{
    if (!billFileCopyTemplate(settings, path)) return {};
    return billFileFill(writer) ? path : QString();
}

} // namespace

QString payerFileName(const QString& payerName)
{
    QString name = payerName;
    // Traced: "A B\r\nC/D" loses the line break and the blank and is "ABC/D", then the loop makes
    // it "ABC_D". A single \r is not removed here and becomes "_" below.
    name.remove(QStringLiteral("\r\n")).remove(u'\n').remove(u' ');
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c)) c = u'_';
    if (name.isEmpty() || name == u"." || name == u"..") return {};
    return name;
}

QString pathInsideFolder(const QString& folder, const QString& fileName)
{
    // The folder is a prefix: the name must not move the file into another folder.
    const QString path = folder + fileName;
    // absolutePath() drops the last part of a path, so a plain name "x" is added to get the folder
    // in the same form. With "D:/out/" both sides give "D:/out" for "a.xlsx", while "sub/a.xlsx"
    // gives "D:/out/sub" and is refused.
    if (fileName.isEmpty() || QFileInfo(path).absolutePath() != QFileInfo(folder + QStringLiteral("x")).absolutePath())
        return {};
    return path;
}

QString batchPrintFileName(const QDateTime& at)
{
    // The time goes down to the second, so two exports within one second get the same name and the
    // later one replaces the earlier.
    return QStringLiteral("批处理票据打印文件") + at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".xlsx");
}

bool To_Excel(const QString& path, const SingleInvoice& invoice)
{
    xl::Workbook workbook = xl::Workbook::open(path);
    xl::Worksheet* sheet = billFileOpenSheet(workbook);
    if (!sheet) return false;
    billFileClearDataRows(*sheet);
    // Mobile and document numbers keep their leading zeros.
    sheet->columns(5, 5).setNumberFormat(QStringLiteral("@"));
    // header[i] is written to column 2 + i, which puts the phone (i = 3) in column 5 and the
    // document number (i = 6) in column 8. Both formats must follow a change of that order.
    sheet->columns(8, 8).setNumberFormat(QStringLiteral("@"));
    int row = 2;
    for (const InvoiceLine& line : invoice.lines) {
        // The first line without an item ends the loop; lines after it are not written.
        if (line.item.isEmpty()) break;
        if (row == 2) {
            sheet->setNumber(row, 1, 1);
            const QString header[] = {invoice.header.invoiceType, invoice.header.invoiceItem, invoice.payerKind(),
                                      invoice.payerPhone, invoice.payerName, invoice.payerIdType,
                                      invoice.payerIdNumber, invoice.total, invoice.note};
            for (int i = 0; i < 9; ++i) sheet->setTypedText(row, 2 + i, header[i]);
        }
        billFileWriteLine(*sheet, row, line);
        ++row;
    }
    workbook.save();
    return true;
}

bool ToExcel(const QString& path, const QString& invoiceType, const BatchInvoices& invoices,
             const std::vector<BatchGridRow>& grid)
{
    xl::Workbook workbook = xl::Workbook::open(path);
    xl::Worksheet* sheet = billFileOpenSheet(workbook);
    if (!sheet) return false;
    billFileClearDataRows(*sheet);
    int row = 2;
    // Invoices count from 1, so 0 makes the first grid row start a new invoice.
    int current = 0;
    for (const BatchGridRow& gridRow : grid) {
        if (gridRow.invoice != current) {
            current = gridRow.invoice;
            // at() throws when the grid carries a number that has no invoice.
            const BatchInvoice& inv = invoices.at(size_t(current - 1));
            sheet->setNumber(row, 1, current);
            const QString header[] = {invoiceType, inv.InvoiceItem, inv.PayerKind, inv.PayerPhone, inv.PayerName,
                                      inv.PayerIdType, inv.PayerIdNumber, inv.TotalAmount, QString()};
            for (int i = 0; i < 9; ++i) sheet->setTypedText(row, 2 + i, header[i]);
        }
        // The row moves on only after a complete line. If invoice 1 has two of them, they fill
        // rows 2 and 3 and invoice 2 starts in row 4. Each invoice therefore needs at least one
        // complete line, or the next header lands on the same row.
        if (gridRow.line.isComplete()) {
            billFileWriteLine(*sheet, row, gridRow.line);
            ++row;
        }
    }
    workbook.save();
    return true;
}

QString 导出文件(const PrintFileSettings& settings, const SingleInvoice& invoice)
{
    if (!数据合法性检查(invoice)) return {};
    const QString name = payerFileName(invoice.payerName);
    // An empty name is caught before the extension is added, since ".xlsx" alone would pass as a
    // file name.
    const QString path = name.isEmpty() ? QString() : pathInsideFolder(settings.outputFolder, name + QStringLiteral(".xlsx"));
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("付款方名称不能用作打印文件的文件名，请修改付款方名称"), vb::vbOKOnly);
        return {};
    }
    return billFileExport(settings, path, [&] { return To_Excel(path, invoice); });
}

QString 导出文件(const PrintFileSettings& settings, const InvoiceHeader& header, const BatchInvoices& invoices,
                 const std::vector<BatchGridRow>& grid)
{
    if (!P数据合法性检查(header, invoices, grid)) return {};
    // The name is built from fixed text and digits, so it needs no pathInsideFolder check.
    const QString path = settings.outputFolder + batchPrintFileName(Now());
    return billFileExport(settings, path, [&] { return ToExcel(path, header.invoiceType, invoices, grid); });
}

} // namespace bill_file
