/*
 * Builds the text of an invoice request in two layers: BuildEInvoiceDocument writes the XML
 * elements with their values escaped, and BuildEInvoiceBody percent-encodes that document into one
 * form field. DecodeFormValue undoes only the form layer, leaving the XML escapes for a parser.
 * Most figures go out as the text they came in; only the net price, net amount and rate are
 * converted to a fixed form.
 */
#include "receipts/einvoice/EInvoiceRequest.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"

#include <QUrl>

namespace einvoice {

namespace {

QString einvEscaped(QString value)
{
    // The ampersand goes first, or the ones brought in by "&lt;" and "&gt;" would be escaped
    // again.
    value.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    value.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    value.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return value;
}

// Only the CR LF pair is removed, with nothing in its place; a lone CR or LF stays.
QString einvOneLine(QString value) { return value.remove(QStringLiteral("\r\n")); }

void einvElement(QString& out, const char* name, const QString& value)
{
    const QString tag = QString::fromLatin1(name);
    out += QLatin1Char('<') + tag + QLatin1Char('>') + einvEscaped(value) + QStringLiteral("</") + tag + QLatin1Char('>');
}

// The leading number of a cell with `places` decimals, half away from zero.
Decimal einvLeading(const QString& cell, int places)
{
    // Text without a usable number counts as zero. The last rescale gives that zero its decimals
    // too, so every result has exactly `places` of them.
    return Decimal::fromDigits(vbValDigits(cell), places, Rounding::HalfAwayFromZero).value_or(Decimal()).rescaled(
        places, Rounding::HalfAwayFromZero);
}

// Two decimals, more only when the rate has them ("0.10", "0.015").
QString einvRate(const QString& cell)
{
    // Read at the widest scale so that no digit of the rate is rounded off early; parsing the
    // plain text again takes the scale from the digits written there.
    const Decimal rate = Decimal::fromDigits(vbValDigits(cell), Decimal::MaxScale, Rounding::HalfAwayFromZero).value_or(Decimal());
    const Decimal plain = Decimal::parse(rate.toPlainString()).value_or(Decimal());
    // A scale of 1 is raised to 2, giving "0.10" for 0.1; 0.015 keeps its scale of 3.
    return plain.rescaled(std::max(plain.scale(), 2), Rounding::HalfAwayFromZero).toString();
}

} // namespace

QString BuildEInvoiceDocument(const EInvoiceRequest& r)
{
    QString d;
    einvElement(d, "GMF_NSRSBH", einvOneLine(r.buyerTaxNumber));
    einvElement(d, "GMF_MC", einvOneLine(r.buyerName));
    einvElement(d, "GMF_DZDH", einvOneLine(r.buyerAddress));
    einvElement(d, "GMF_YHZH", einvOneLine(r.buyerAccount));
    einvElement(d, "KPR", r.issuer);
    einvElement(d, "SKR", r.cashier);
    einvElement(d, "FHR", r.cashier);
    d += QLatin1Char(' ');
    einvElement(d, "KPLX", QStringLiteral("0"));
    // An empty value still writes its opening and closing tags, so the element is present in the
    // document.
    einvElement(d, "YFP_DM", {});
    einvElement(d, "YFP_HM", {});
    einvElement(d, "JSHJ", r.total);
    einvElement(d, "HJJE", r.net);
    einvElement(d, "HJSE", r.tax);
    einvElement(d, "KCE", {});
    einvElement(d, "BZ", r.remark);
    einvElement(d, "GMF_SJH", r.mobile);
    einvElement(d, "GMF_DZYX", r.email);
    einvElement(d, "FPT_ZH", {});
    einvElement(d, "HYLX", QStringLiteral("0"));
    for (int i = 1; i <= 10; ++i) einvElement(d, QStringLiteral("BY%1").arg(i).toLatin1().constData(), {});
    // The size must equal the number of line elements that follow; the simulator refuses a
    // document where they differ.
    d += QStringLiteral("<COMMON_FPKJ_XMXXS class='COMMON_FPKJ_XMXX' size='%1'>").arg(r.lines.size());
    for (const EInvoiceLine& l : r.lines) {
        d += QStringLiteral("<COMMON_FPKJ_XMXX>");
        einvElement(d, "FPHXZ", QStringLiteral("0"));
        einvElement(d, "SPBM", QStringLiteral("3070401000000000000"));
        for (const char* empty : {"ZXBM", "YHZCBS", "LSLBS", "ZZSTSGL"}) einvElement(d, empty, {});
        einvElement(d, "XMMC", l.deviceItemName);
        einvElement(d, "GGXH", l.summary);
        einvElement(d, "DW", l.unit);
        einvElement(d, "XMSL", l.quantity);
        einvElement(d, "XMDJ", einvLeading(l.netUnitPrice, 6).toString());
        einvElement(d, "XMJE", einvLeading(l.netAmount, 2).toString());
        einvElement(d, "SL", einvRate(l.rate));
        einvElement(d, "SE", l.tax);
        for (int i = 1; i <= 6; ++i) einvElement(d, QStringLiteral("BY%1").arg(i).toLatin1().constData(), {});
        d += QStringLiteral("</COMMON_FPKJ_XMXX>");
    }
    // The root element is closed here though nothing above opens it, so a parser has to be given
    // the opening tag first, as einvParse does.
    d += QStringLiteral("</COMMON_FPKJ_XMXXS></REQUEST_COMMON_FPKJ>");
    return d;
}

QString BuildEInvoiceBody(const EInvoiceRequest& request)
{
    QString document = BuildEInvoiceDocument(request);
    // "%" first, or the escapes made for the other two would be escaped again.
    document.replace(QLatin1Char('%'), QStringLiteral("%25"));
    // A name typed as "A&B" is "A&amp;B" in the document and "A%26amp;B" in the body, so its
    // ampersand does not end the form field.
    document.replace(QLatin1Char('&'), QStringLiteral("%26"));
    document.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return QStringLiteral("nextContent=") + document;
}

QString DecodeFormValue(const QString& encoded)
{
    QByteArray bytes = encoded.toUtf8();
    // Plus signs become blanks before the percent escapes are decoded; the other way round, a real
    // plus sent as "%2B" would turn into a blank.
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

} // namespace einvoice
