/*
 * Decodes package parts into text, builds XML fragments and finds elements by their offset.
 * XmlCursor reads the same string it refers to, so its offsets index straight into that text,
 * which must outlive the cursor.
 */
#include "platform/workbook/XmlText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <charconv>

namespace xl::detail {

QString decodePart(const QByteArray& data)
{
    QString text;
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(data.mid(2));
        // The captured group ends with the opening quote, so only the encoding name is replaced.
        static const QRegularExpression declared(QStringLiteral("^(<\\?xml[^>]*encoding=[\"'])[^\"']*"));
        text.replace(declared, QStringLiteral("\\1UTF-8"));
    } else {
        text = QString::fromUtf8(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data);
    }
    return text;
}

QString escapeXml(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'>': out += QLatin1String("&gt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        // Written raw in an attribute, tabs and line breaks would be read back as spaces; as
        // character references they survive.
        case u'\r': out += QLatin1String("&#13;"); break;
        case u'\t': out += QLatin1String("&#9;"); break;
        case u'\n': out += QLatin1String("&#10;"); break;
        default:
            // Control characters are not allowed in XML 1.0; drop them rather than write a broken part.
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) break;
            out += c;
        }
    }
    return out;
}

QString numberXml(double v)
{
    // The shortest form of a double fits easily in 64 characters. to_chars ignores the locale and
    // adds no terminating zero, so the length comes from res.ptr.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString attrsXml(const AttrList& attrs)
{
    QString out;
    for (const auto& [name, value] : attrs) out += u' ' + name + QLatin1String("=\"") + escapeXml(value) + u'"';
    return out;
}

qsizetype XmlCursor::startOffset() const
{
    // The reader's offset is just past the start tag; the tag itself holds no other '<'.
    return text_.lastIndexOf(u'<', reader_.characterOffset() - 1);
}

qsizetype XmlCursor::skipElement()
{
    reader_.skipCurrentElement();
    return reader_.characterOffset();
}

QString XmlCursor::rawElement()
{
    // The start must be taken first, because skipElement moves the reader past the element.
    const qsizetype start = startOffset();
    const qsizetype end = skipElement();
    return text_.mid(start, end - start);
}

QString rootPrefix(const QString& xml)
{
    // Reading stops at the first start element; text without one gives an empty prefix.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement) {
            const QStringView prefix = r.prefix();
            return prefix.isEmpty() ? QString() : prefix.toString() + u':';
        }
    return {};
}

} // namespace xl::detail
