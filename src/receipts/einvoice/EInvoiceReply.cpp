/*
 * Sorts a reply into refused, accepted or unknown. ReadEInvoiceReply looks for the success word in
 * the raw reply first, then cuts out the content part, decodes it and picks the invoice's elements
 * by name. The elements are found by plain string searches, not an XML parser, so badly formed
 * text raises no error and a missing element comes back empty. No state is kept between calls.
 */
#include "receipts/einvoice/EInvoiceReply.h"

#include "platform/Base64.h"
#include "platform/Http.h"

namespace einvoice {

namespace {

// Entities of element text: the five named ones and character references; anything else stays.
QString einvDecodeEntities(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype semicolon = text[i] == QLatin1Char('&') ? text.indexOf(QLatin1Char(';'), i) : -1;
        // The longest valid hexadecimal reference, "&#x10FFFF;", has its semicolon 9 places after
        // the ampersand. An ampersand with none within 10 is ordinary text.
        if (semicolon < 0 || semicolon - i > 10) {
            out += text[i];
            continue;
        }
        const QString name = text.mid(i + 1, semicolon - i - 1);
        QString decoded;
        if (name == QLatin1String("amp")) decoded = QStringLiteral("&");
        else if (name == QLatin1String("lt")) decoded = QStringLiteral("<");
        else if (name == QLatin1String("gt")) decoded = QStringLiteral(">");
        else if (name == QLatin1String("quot")) decoded = QStringLiteral("\"");
        else if (name == QLatin1String("apos")) decoded = QStringLiteral("'");
        else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                         : name.mid(1).toUInt(&ok, 10);
            // A code above U+FFFF becomes a surrogate pair, so one reference can add two QChars.
            // Zero, a value out of range or a malformed number leaves decoded empty.
            if (ok && code > 0 && code <= 0x10FFFF) decoded = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
        // Only the ampersand is copied here; the following rounds copy the rest, so "&nbsp;" comes
        // out unchanged.
        if (decoded.isEmpty()) {
            out += text[i];
            continue;
        }
        out += decoded;
        // The loop's own step then passes the semicolon. Decoded text is not scanned again, so
        // "&amp;lt;" gives "&lt;" and not "<".
        i = semicolon;
    }
    return out;
}

// Element content: CDATA sections as they stand, the text between them with entities decoded.
QString einvContentText(const QString& inner)
{
    static const QString open = QStringLiteral("<![CDATA[");
    static const QString close = QStringLiteral("]]>");
    QString out;
    qsizetype at = 0;
    while (at < inner.size()) {
        const qsizetype start = inner.indexOf(open, at);
        if (start < 0) break;
        const qsizetype end = inner.indexOf(close, start + open.size());
        // A section that is never closed is treated as ordinary text, marker included.
        if (end < 0) break;
        out += einvDecodeEntities(inner.mid(at, start - at)) + inner.mid(start + open.size(), end - start - open.size());
        at = end + close.size();
    }
    return out + einvDecodeEntities(inner.mid(at));
}

QString einvWithoutBrackets(QString link) { return link.remove(QLatin1Char('[')).remove(QLatin1Char(']')); }

} // namespace

bool IsSuccessReply(const QString& reply)
{
    static const QString success = QStringLiteral("成功");
    // Every occurrence is tried, so "未成功，重试成功" still counts through its second one. At the very
    // start of the reply there is no character before, and the null QChar passes the test.
    for (qsizetype at = reply.indexOf(success); at >= 0; at = reply.indexOf(success, at + 1)) {
        const QChar before = at > 0 ? reply[at - 1] : QChar();
        if (before != QChar(u'不') && before != QChar(u'未')) return true;
    }
    return false;
}

QString LastElementText(const QString& text, const QString& name)
{
    // Matches a tag without attributes only; an element written with attributes is passed over.
    const QString openPlain = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QStringLiteral("</") + name + QLatin1Char('>');
    QString found;
    qsizetype at = 0;
    while (true) {
        const qsizetype start = text.indexOf(openPlain, at);
        if (start < 0) break;
        const qsizetype innerStart = start + openPlain.size();
        // A CDATA section may hold "</": the closing tag is looked for after it.
        qsizetype scanFrom = innerStart;
        const qsizetype cdata = text.indexOf(QStringLiteral("<![CDATA["), innerStart);
        const qsizetype firstClose = text.indexOf(close, innerStart);
        // Only a section opening before the first closing tag belongs to this element; a later one
        // must not push the search into another element.
        if (cdata >= 0 && (firstClose < 0 || cdata < firstClose)) {
            const qsizetype cdataEnd = text.indexOf(QStringLiteral("]]>"), cdata);
            if (cdataEnd >= 0) scanFrom = cdataEnd;
        }
        const qsizetype end = text.indexOf(close, scanFrom);
        if (end < 0) break;
        found = einvContentText(text.mid(innerStart, end - innerStart));
        // Searching goes on behind the closing tag, and a later element replaces the earlier text
        // even when it is empty.
        at = end + close.size();
    }
    return found;
}

EInvoiceReply ReadEInvoiceReply(const QString& reply)
{
    if (!IsSuccessReply(reply)) return EInvoiceRefused{};
    QString content = reply;
    const qsizetype open = reply.lastIndexOf(QStringLiteral("<content>"));
    if (open >= 0) {
        const qsizetype start = open + int(qstrlen("<content>"));
        const qsizetype end = reply.indexOf(QStringLiteral("</content>"), start);
        content = reply.mid(start, end < 0 ? -1 : end - start);
    }
    const QString text = AnsiBytesToString(Base64Decode(content.trimmed()));
    EInvoiceAccepted invoice{LastElementText(text, QStringLiteral("FP_DM")).trimmed(),
                             LastElementText(text, QStringLiteral("FP_HM")).trimmed(),
                             einvWithoutBrackets(LastElementText(text, QStringLiteral("PDF_URL"))),
                             einvWithoutBrackets(LastElementText(text, QStringLiteral("SP_URL")))};
    // Missing links do not matter here, but without code or number the invoice cannot be named. As
    // the success word was present, that is unknown and not refused.
    if (invoice.code.isEmpty() || invoice.number.isEmpty()) return EInvoiceUnknown{};
    return invoice;
}

} // namespace einvoice
