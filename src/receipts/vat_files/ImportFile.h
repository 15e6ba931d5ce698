// The files exchanged with the tax-control invoicing program: the import file that hands it one
// invoice (GBK XML named after the document number) and the first line of its result file.
#pragma once
#include <QString>
#include <vector>

namespace vat_files {

// One invoice line; unit price and amount include tax, the rate is a fraction ("0.06").
struct VatInvoiceLine {
    QString name;
    QString modelSize;
    QString unit;
    QString quantity;
    QString unitPriceIncludingTax;
    QString amountIncludingTax;
    QString rate;
    QString tax;
    QString goodsCode;
};

struct VatBuyer {
    QString name;           // 名称
    QString taxNumber;      // 纳税人税别号
    QString addressPhone;   // 地址、电话
    QString bankAccount;    // 开户行及账号
    QString remark;         // 备注
};

struct ImportInvoice {
    QString documentNo;
    VatBuyer buyer;
    QString checker;            // the user's name, written as checker and payee
    QString goodsCodeVersion;
    std::vector<VatInvoiceLine> lines;
};

// The value of an amount including tax without it: the leading numbers of both texts (0 when
// there is none), divided exactly and rounded half away from zero to six decimals.
// Throws VatFileError for a rate of -1.
QString ExcludingTax(const QString& amountIncludingTax, const QString& rate);

QString ImportFileName(const QString& documentNo);
QString ResultFileName(const QString& documentNo);
// The import file's text, every line ended by CR LF. Values are XML-escaped.
QString ImportFileText(const ImportInvoice& invoice);
// Writes the import file into the folder under a temporary name and renames it into place, so
// the program never reads half a file. Returns its path. Throws VatFileError naming the path,
// or the invoice line whose text GBK cannot hold.
QString WriteImportFile(const QString& folder, const ImportInvoice& invoice);

struct InvoiceResult {
    enum Kind { Issued, NotIssued, Unreadable } kind = Unreadable;
    QString invoiceNumber;   // the issued invoice's number, unchanged; may be empty when issued
};
// The first line of a result file: fields cut at "：", the third cut at "，" into flag, text
// and number. A flag of zero is NotIssued, any other decimal number Issued (its number empty
// when the item is missing or blank); fewer than three fields, or a flag that is no plain
// decimal ("NaN", "inf", text, nothing), read as Unreadable: the program may have issued.
InvoiceResult ParseResultLine(const QString& firstLine);
// The file's first line as GBK text; empty when it has none.
QString ReadResultFirstLine(const QString& path);
// Why a result file is not read: a link (never followed), not a plain file, or over 1 MiB; empty
// when it may be read.
QString ResultFileUnfit(const QString& path);
// What a message shows of a result file's text: its first 60 characters at most.
QString ResultExcerpt(const QString& text);

} // namespace vat_files
