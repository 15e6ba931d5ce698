/*
 * Builds and writes the XML that hands over one invoice, and interprets the line that comes back.
 * Amounts pass through integer decimal arithmetic, so no binary floating point rounding reaches
 * the file. Writing checks the texts first, then builds, encodes and replaces the file in one
 * step. Reading goes from the fitness check to the first line to its parsed result, and doubt ends
 * as Unreadable, not as NotIssued.
 */
#include "receipts/vat_files/ImportFile.h"

#include "platform/GbkTextFiles.h"
#include "platform/Http.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace vat_files {

namespace {

// A decimal read from the front of a text: mantissa / 10^scale.
struct ImportDecimal {
    __int128 mantissa = 0;
    int scale = 0;
};

constexpr int kImportMaxDigits = 18;

ImportDecimal importLeadingNumber(const QString& text)
{
    // All parts are optional, so the pattern matches any text: "12.50元" gives mantissa 1250 with
    // scale 2, "0.06" gives 6 with scale 2, and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = number.match(text);
    ImportDecimal d;
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    while (whole.startsWith(u'0')) whole.remove(0, 1);
    // Digits beyond what the arithmetic holds are cut from the fraction.
    fraction.truncate(std::max<qsizetype>(0, kImportMaxDigits - whole.size()));
    const QString digits = (whole + fraction).left(kImportMaxDigits);
    for (QChar c : digits) d.mantissa = d.mantissa * 10 + (c.unicode() - '0');
    // The scale counts the fraction digits kept after the cut above, so mantissa and scale still
    // describe the same value.
    d.scale = int(fraction.size());
    if (m.captured(1) == u"-") d.mantissa = -d.mantissa;
    return d;
}

__int128 importPow10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

QString importXml(const QString& text) { return text.toHtmlEscaped(); }

// Text the file can carry: GBK holds it and XML allows its characters (no control characters
// other than tab and line breaks).
bool importWritable(const QString& text)
{
    // The tests run per UTF-16 unit, so the halves of a surrogate pair pass here and the GBK
    // encoding decides about the character.
    const bool xmlChars = std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r') && u != 0xFFFE && u != 0xFFFF;
    });
    return xmlChars && EncodeGbk(text).has_value();
}

} // namespace

// Works on A = 10600, p = 2 and R = 6, q = 2 for "106.00" at "0.06": the numerator is 10600 *
// 10^8, the denominator 100 * 106, the quotient 100000000 millionths, and the text "100.000000".
QString ExcludingTax(const QString& amountIncludingTax, const QString& rate)
{
    const ImportDecimal a = importLeadingNumber(amountIncludingTax);
    const ImportDecimal r = importLeadingNumber(rate);
    // a / (1 + r) * 10^6 = A * 10^q * 10^6 / (10^p * (10^q + R))
    const __int128 numerator = a.mantissa * importPow10(r.scale) * importPow10(6);
    const __int128 denominator = importPow10(a.scale) * (importPow10(r.scale) + r.mantissa);
    // The divisor is zero when 1 + r is zero, as for "-1.00", where R = -100 cancels 10^2. It must
    // be caught before the integer division below.
    if (denominator == 0) throw VatFileError(QStringLiteral("税率%1不正确").arg(rate).toStdString());
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    const __int128 absRemainder = remainder < 0 ? -remainder : remainder;
    const __int128 absDenominator = denominator < 0 ? -denominator : denominator;
    // Integer division cuts toward zero, so the step away from zero needs the sign of the true
    // result, even when the quotient is 0. For 100 at 0.06 the quotient is 94339622 with remainder
    // 68 of 106; 136 reaches 106, so it becomes 94.339623.
    if (2 * absRemainder >= absDenominator) quotient += ((numerator < 0) != (denominator < 0)) ? -1 : 1;
    const bool negative = quotient < 0;
    __int128 units = negative ? -quotient : quotient;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(units % 10)));
        units /= 10;
    } while (units > 0);
    // Seven digits guarantee one before the point: 50000 millionths become "0050000" and then
    // "0.050000".
    digits = digits.rightJustified(7, u'0');
    return (negative ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 6) + u'.' + digits.right(6);
}

QString ImportFileName(const QString& documentNo) { return documentNo + QStringLiteral(".XML"); }

QString ResultFileName(const QString& documentNo) { return documentNo + QStringLiteral("_开票结果.txt"); }

QString ImportFileText(const ImportInvoice& invoice)
{
    QStringList lines;
    auto element = [&](const char* tag, const QString& value) {
        const QString name = QString::fromLatin1(tag);
        // Both values go into one arg call, which substitutes in a single pass; with chained calls
        // a "%1" inside a customer's text would be replaced as well.
        lines << QStringLiteral("<%1>%2</%1>").arg(name, importXml(value));
    };
    lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"GBK\" ?>") << "<Kp>" << "<Version>2.0</Version>" << "<Fpxx>"
          << "<Zsl>1</Zsl>" << "<Fpsj>" << "<Fp>";
    element("Djh", invoice.documentNo);
    element("Gfmc", invoice.buyer.name);
    element("Gfsh", invoice.buyer.taxNumber);
    element("Gfyhzh", invoice.buyer.bankAccount);
    element("Gfdzdh", invoice.buyer.addressPhone);
    element("Bz", invoice.buyer.remark);
    element("Fhr", invoice.checker);
    element("Skr", invoice.checker);
    element("Spbmbbh", invoice.goodsCodeVersion);
    lines << "<Hsbz>0</Hsbz>" << "<Sgbz>0</Sgbz>" << "<Spxx>";
    for (size_t i = 0; i < invoice.lines.size(); ++i) {
        const VatInvoiceLine& line = invoice.lines[i];
        lines << "<Sph>";
        element("Xh", QString::number(i + 1));
        element("Spmc", line.name);
        element("Ggxh", line.modelSize);
        element("Jldw", line.unit);
        element("Spbm", line.goodsCode);
        lines << "<Qyspbm>01</Qyspbm>" << "<Syyhzcbz>0</Syyhzcbz>" << "<Lslbz></Lslbz>" << "<Yhzcsm></Yhzcsm>";
        // Price and amount are converted and rounded separately, so price times quantity may
        // differ from the amount in the last decimals: 10 each, 3 pieces and 30 at 0.06 give
        // 9.433962 and 28.301887, while the product is 28.301886.
        element("Dj", ExcludingTax(line.unitPriceIncludingTax, line.rate));
        element("Sl", line.quantity);
        element("Je", ExcludingTax(line.amountIncludingTax, line.rate));
        element("Slv", line.rate);
        lines << "<Kce></Kce>" << "</Sph>";
    }
    lines << "</Spxx>" << "</Fp>" << "</Fpsj>" << "</Fpxx>" << "</Kp>";
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString WriteImportFile(const QString& folder, const ImportInvoice& invoice)
{
    // The lines are checked one by one before the whole text so that the message can name the
    // line. Price and amount are left out because ExcludingTax rebuilds them from digits, a sign
    // and a point.
    for (size_t i = 0; i < invoice.lines.size(); ++i) {
        const VatInvoiceLine& l = invoice.lines[i];
        if (!importWritable(l.name + l.modelSize + l.unit + l.quantity + l.rate + l.goodsCode))
            throw VatFileError(QStringLiteral("第%1行发票项目含有无法写入导入文件的字符").arg(i + 1).toStdString());
    }
    const QString text = ImportFileText(invoice);
    // Covers what the loop did not, such as buyer, checker and document number. Escaping leaves
    // control characters in place, so they are still found in the finished text.
    const std::optional<QByteArray> bytes = importWritable(text) ? EncodeGbk(text) : std::nullopt;
    if (!bytes) throw VatFileError(QStringLiteral("购方信息或开票人含有无法写入导入文件的字符").toStdString());

    // Named from the document number; the tax-control program polls the folder for whole files.
    const QString path = QDir(folder).filePath(ImportFileName(invoice.documentNo));
    if (!ReplacePrivateFile(path, *bytes))
        throw VatFileError(QStringLiteral("无法写入导入文件%1").arg(QDir::toNativeSeparators(path)).toStdString());
    return path;
}

// The separators are the full-width "：" and "，"; a line with ASCII ones reads as Unreadable. For
// "a：b：1，c，123" the third field splits into 1, c and 123, which is Issued with number 123.
InvoiceResult ParseResultLine(const QString& firstLine)
{
    // Digits only: a conversion that takes "NaN" or "inf" would count them as issued numbers.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    InvoiceResult result;
    const QStringList fields = firstLine.split(u'：');
    if (fields.size() < 3) return result;
    const QStringList items = fields[2].split(u'，');
    const QString flag = items[0].trimmed();
    if (!decimal.match(flag).hasMatch()) return result;
    // The flag is judged by its digits, without conversion: "0.00" has no digit from 1 to 9 and is
    // NotIssued, while "1" and "-1" are Issued.
    result.kind = flag.contains(nonZero) ? InvoiceResult::Issued : InvoiceResult::NotIssued;
    if (result.kind == InvoiceResult::Issued && items.size() >= 3 && !items[2].trimmed().isEmpty()) result.invoiceNumber = items[2];
    return result;
}

QString ReadResultFirstLine(const QString& path)
{
    const std::optional<QStringList> lines = ReadGbkLines(path);
    // An unreadable file and an empty one both give an empty string, which ParseResultLine reports
    // as Unreadable.
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

QString ResultFileUnfit(const QString& path)
{
    const QFileInfo file(path);
    // Tested before isFile, which follows a link and would accept one that points to a plain file.
    if (file.isSymLink()) return QStringLiteral("是符号链接");
    if (!file.isFile()) return QStringLiteral("不是普通文件");
    if (file.size() > kSmallFileLimit) return QStringLiteral("超过1MB");
    return QString();
}

QString ResultExcerpt(const QString& text)
{
    constexpr int kExcerptChars = 60;
    return text.size() <= kExcerptChars ? text : text.left(kExcerptChars) + QStringLiteral("…");
}

} // namespace vat_files
