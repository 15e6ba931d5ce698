// Small helpers for reading and splicing the XML parts of a workbook package. Parts are edited
// as text so that everything this layer does not understand is written back byte for byte.
#pragma once
#include <QString>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

namespace xl::detail {

using AttrList = std::vector<std::pair<QString, QString>>; // qualified name, value

// The text of a part as stored (UTF-8, or UTF-16 with a byte-order mark); parts are written
// back as UTF-8, so a declaration naming another encoding is changed to UTF-8.
QString decodePart(const QByteArray& data);
QString escapeXml(const QString& s);              // text and attribute values
QString numberXml(double v);                      // shortest text that reads back as v
QString attrsXml(const AttrList& attrs);          // ` a="1" b="2"`

// A stream reader over a whole part that also tells where each element stands in the text.
class XmlCursor {
public:
    explicit XmlCursor(const QString& text) : text_(text), reader_(text) {}
    QXmlStreamReader& reader() { return reader_; }
    const QString& text() const { return text_; }
    // Offset of the '<' of the start element just read.
    qsizetype startOffset() const;
    // Offset just past the end of the current token.
    qsizetype offset() const { return reader_.characterOffset(); }
    // Skips the rest of the current element; returns the offset just past its end tag.
    qsizetype skipElement();
    // Skips the rest of the current element and returns its whole text.
    QString rawElement();

private:
    const QString& text_;
    QXmlStreamReader reader_;
};

// The namespace prefix ("" or "x:") of the part's root element, used for elements written into it.
QString rootPrefix(const QString& xml);

} // namespace xl::detail
