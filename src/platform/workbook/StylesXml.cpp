/*
 * Turns the styles part into cell formats and puts later additions back as small text edits, so
 * the rest of the part is carried over character by character. parseStyles fills a StylesPart with
 * the text, the parsed fonts, fills, borders and number formats, and the offsets of their lists,
 * and resolves each xf of cellXfs into a complete CellFormat. writeStyles goes the other way for
 * the formats past the table's baseCount: it finds or appends their components, builds new xf
 * elements and splices them in at the stored offsets. It therefore needs the StylesPart that
 * parseStyles filled, with its text unchanged. Direct children of fonts and borders without a
 * field of their own travel along as raw XML.
 */
#include "platform/workbook/StylesXml.h"

#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/XmlText.h"

#include <QRegularExpression>
#include <algorithm>

namespace xl::detail {

namespace {

// The first attribute present decides the kind, in the order rgb, theme, indexed, auto. An rgb
// value that is no hex number leaves the colour unset, and the other attributes are then not
// tried.
XColor parseColor(const QXmlStreamAttributes& a)
{
    XColor c;
    if (a.hasAttribute(QLatin1String("rgb"))) {
        QString hex = a.value(QLatin1String("rgb")).toString();
        // Six digits carry no alpha, so an opaque one is put in front: "112233" becomes
        // "FF112233".
        if (hex.size() == 6) hex.prepend(QLatin1String("FF"));
        bool ok = false;
        const uint v = hex.toUInt(&ok, 16);
        if (ok) {
            c.kind = XColor::Kind::Rgb;
            c.argb = v;
        }
    } else if (a.hasAttribute(QLatin1String("theme"))) {
        c.kind = XColor::Kind::Theme;
        c.index = a.value(QLatin1String("theme")).toInt();
    } else if (a.hasAttribute(QLatin1String("indexed"))) {
        c.kind = XColor::Kind::Indexed;
        c.index = a.value(QLatin1String("indexed")).toInt();
    } else if (a.value(QLatin1String("auto")) == QLatin1String("1") || a.value(QLatin1String("auto")) == QLatin1String("true")) {
        c.kind = XColor::Kind::Auto;
    }
    // A tint only modifies a colour, so it is dropped when none was recognised.
    if (c.isSet() && a.hasAttribute(QLatin1String("tint"))) c.tint = a.value(QLatin1String("tint")).toDouble();
    return c;
}

// With the default for absent, an element's mere presence switches the property on: <b/> is bold,
// <b val="0"/> is not. For attributes that are off unless given, such as wrapText, the caller
// passes false.
bool flag(const QXmlStreamAttributes& a, QLatin1String name, bool absent = true)
{
    if (!a.hasAttribute(name)) return absent;
    const auto v = a.value(name);
    return v == QLatin1String("1") || v == QLatin1String("true");
}

// Expects the reader on the font's start tag and leaves it at the end tag. Each branch must
// consume its child, by skipCurrentElement or rawElement, or the loop would descend into it.
FontFormat parseFont(XmlCursor& cur)
{
    FontFormat f;
    // The name is cleared so that a font without a name element stays nameless, and fontXml then
    // writes none. The size has no such unset state and falls back to 11.
    f.name.clear();
    f.size = 11;
    auto& r = cur.reader();
    while (r.readNextStartElement()) {
        const auto name = r.name();
        const auto a = r.attributes();
        if (name == QLatin1String("name")) { f.name = a.value(QLatin1String("val")).toString(); r.skipCurrentElement(); }
        else if (name == QLatin1String("sz")) { f.size = a.value(QLatin1String("val")).toDouble(); r.skipCurrentElement(); }
        else if (name == QLatin1String("b")) { f.bold = flag(a, QLatin1String("val")); r.skipCurrentElement(); }
        else if (name == QLatin1String("i")) { f.italic = flag(a, QLatin1String("val")); r.skipCurrentElement(); }
        else if (name == QLatin1String("strike")) { f.strike = flag(a, QLatin1String("val")); r.skipCurrentElement(); }
        else if (name == QLatin1String("u")) {
            // <u/> without val means a single underline. "none" is stored as the empty string,
            // which fontXml takes as no underline, so both ways of having none compare equal.
            const QString v = a.hasAttribute(QLatin1String("val")) ? a.value(QLatin1String("val")).toString() : QStringLiteral("single");
            f.underline = v == QLatin1String("none") ? QString() : v;
            r.skipCurrentElement();
        } else if (name == QLatin1String("color")) { f.color = parseColor(a); r.skipCurrentElement(); }
        else f.extraXml += cur.rawElement();
    }
    return f;
}

// Reads a pattern fill into fields. For any other kind the pattern is left empty as a mark, and
// the whole element is kept as text, which fillXml returns unchanged.
FillFormat parseFill(XmlCursor& cur)
{
    FillFormat f;
    auto& r = cur.reader();
    // Must be taken before the reader moves on, while it still stands on the fill's start tag; the
    // raw copy below begins here.
    const qsizetype start = cur.startOffset();
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("patternFill")) {
            const auto a = r.attributes();
            f.pattern = a.hasAttribute(QLatin1String("patternType")) ? a.value(QLatin1String("patternType")).toString()
                                                                     : QStringLiteral("none");
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("fgColor")) f.fg = parseColor(r.attributes());
                else if (r.name() == QLatin1String("bgColor")) f.bg = parseColor(r.attributes());
                r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
            f.pattern.clear();
        }
    }
    // The loop has ended on the fill's end tag, so the offset now lies just behind it and the
    // slice covers the complete element.
    if (f.pattern.isEmpty()) f.rawXml = cur.text().mid(start, cur.offset() - start); // gradient
    return f;
}

// The four edges become fields. The border's own attributes, such as diagonalUp, and its other
// children, such as diagonal, are kept as text for borderXml.
BorderFormat parseBorder(XmlCursor& cur)
{
    BorderFormat b;
    auto& r = cur.reader();
    // The reader hands out attribute values with their entities resolved, so they are escaped
    // again before being stored as XML text.
    for (const auto& at : r.attributes())
        b.extraAttrs += u' ' + at.qualifiedName().toString() + QLatin1String("=\"") + escapeXml(at.value().toString()) + u'"';
    while (r.readNextStartElement()) {
        const auto name = r.name();
        BorderEdge* edge = nullptr;
        // start and end are taken as left and right, and borderXml writes them under those names.
        if (name == QLatin1String("left") || name == QLatin1String("start")) edge = &b.left;
        else if (name == QLatin1String("right") || name == QLatin1String("end")) edge = &b.right;
        else if (name == QLatin1String("top")) edge = &b.top;
        else if (name == QLatin1String("bottom")) edge = &b.bottom;
        if (!edge) {
            b.extraXml += cur.rawElement();
            continue;
        }
        // The style must be read before the inner loop, which moves the reader off the edge's
        // start tag and so replaces its attributes.
        edge->line = borderLineFromName(r.attributes().value(QLatin1String("style")));
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("color")) edge->color = parseColor(r.attributes());
            r.skipCurrentElement();
        }
    }
    return b;
}

// Call this while the reader is still on the list's start tag; both offsets refer to the current
// token.
void readListPos(XmlCursor& cur, StylesPart::ListPos& pos)
{
    pos.tagStart = cur.startOffset();
    pos.tagEnd = cur.offset();
    // tagEnd is one past the ">", so the character at tagEnd - 2 is the "/" of a tag like
    // <fonts/>.
    pos.selfClosing = cur.text().at(pos.tagEnd - 2) == u'/';
}

// p is put directly in front of each element name, so a prefix that is not empty must include its
// colon. The same holds for the other writers below.
QString fontXml(const FontFormat& f, const QString& p)
{
    QString x = u'<' + p + QLatin1String("font>");
    if (f.bold) x += u'<' + p + QLatin1String("b/>");
    if (f.italic) x += u'<' + p + QLatin1String("i/>");
    if (f.strike) x += u'<' + p + QLatin1String("strike/>");
    // single is the default of the val attribute and is written as a bare <u/>; other styles are
    // named.
    if (!f.underline.isEmpty())
        x += u'<' + p + QLatin1String("u") + (f.underline == QLatin1String("single") ? QString() : QLatin1String(" val=\"") + f.underline + u'"') + QLatin1String("/>");
    x += u'<' + p + QLatin1String("sz val=\"") + numberXml(f.size) + QLatin1String("\"/>");
    if (f.color.isSet()) x += u'<' + p + QLatin1String("color") + colorAttrs(f.color) + QLatin1String("/>");
    if (!f.name.isEmpty()) x += u'<' + p + QLatin1String("name val=\"") + escapeXml(f.name) + QLatin1String("\"/>");
    x += f.extraXml + QLatin1String("</") + p + QLatin1String("font>");
    return x;
}

QString fillXml(const FillFormat& f, const QString& p)
{
    if (!f.rawXml.isEmpty()) return f.rawXml;
    QString x = u'<' + p + QLatin1String("fill><") + p + QLatin1String("patternFill patternType=\"") + escapeXml(f.pattern) + u'"';
    // Without colours the patternFill element has no children and is closed at once.
    if (!f.fg.isSet() && !f.bg.isSet()) return x + QLatin1String("/></") + p + QLatin1String("fill>");
    x += u'>';
    if (f.fg.isSet()) x += u'<' + p + QLatin1String("fgColor") + colorAttrs(f.fg) + QLatin1String("/>");
    if (f.bg.isSet()) x += u'<' + p + QLatin1String("bgColor") + colorAttrs(f.bg) + QLatin1String("/>");
    return x + QLatin1String("</") + p + QLatin1String("patternFill></") + p + QLatin1String("fill>");
}

// An edge without a line is still written, as an empty element, and any colour it has is left out.
QString edgeXml(const BorderEdge& e, const char* name, const QString& p)
{
    const QString tag = p + QLatin1String(name);
    if (e.line == BorderLine::None) return u'<' + tag + QLatin1String("/>");
    QString x = u'<' + tag + QLatin1String(" style=\"") + borderLineName(e.line) + QLatin1String("\">");
    if (e.color.isSet()) x += u'<' + p + QLatin1String("color") + colorAttrs(e.color) + QLatin1String("/>");
    return x + QLatin1String("</") + tag + u'>';
}

// The kept children come last because the schema places diagonal and the inner lines after bottom.
QString borderXml(const BorderFormat& b, const QString& p)
{
    return u'<' + p + QLatin1String("border") + b.extraAttrs + u'>' + edgeXml(b.left, "left", p) + edgeXml(b.right, "right", p)
        + edgeXml(b.top, "top", p) + edgeXml(b.bottom, "bottom", p) + b.extraXml + QLatin1String("</") + p + QLatin1String("border>");
}

// Writes only what differs from the defaults, general horizontally and bottom vertically. An empty
// result means there is nothing to say, and writeStyles then omits both the element and
// applyAlignment.
QString alignmentXml(const CellFormat& f, const QString& p)
{
    QString a;
    if (f.hAlign != HAlign::General) a += QLatin1String(" horizontal=\"") + hAlignName(f.hAlign) + u'"';
    if (f.vAlign != VAlign::Bottom) a += QLatin1String(" vertical=\"") + vAlignName(f.vAlign) + u'"';
    if (f.rotation) a += QLatin1String(" textRotation=\"") + QString::number(f.rotation) + u'"';
    if (f.wrap) a += QLatin1String(" wrapText=\"1\"");
    if (f.indent) a += QLatin1String(" indent=\"") + QString::number(f.indent) + u'"';
    if (f.shrink) a += QLatin1String(" shrinkToFit=\"1\"");
    a += f.alignExtraAttrs;
    return a.isEmpty() ? QString() : u'<' + p + QLatin1String("alignment") + a + QLatin1String("/>");
}

// Index of an equal entry, appending it when there is none.
template <typename T>
int findOrAdd(QList<T>& list, const T& item, QString& added, QString xml)
{
    // The list holds the file's entries and those added so far, while added collects the XML of
    // the new ones only. With three fonts in the file, a new font gets index 3 and its XML is
    // appended; the next format using an equal font finds 3 and adds nothing.
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) return int(it - list.begin());
    list.append(item);
    added += xml;
    return int(list.size()) - 1;
}

// Reuses the tag as it stands in the file, so its other attributes survive, and changes only the
// count. For a total of 2, <fonts count="0"/> first loses its slash, then its count, and ends as
// <fonts count="2">.
QString listStartTag(const QString& xml, const StylesPart::ListPos& pos, int count)
{
    QString tag = xml.mid(pos.tagStart, pos.tagEnd - pos.tagStart);
    if (pos.selfClosing) tag.replace(tag.size() - 2, 1, QString());
    // The leading whitespace in the pattern keeps attributes whose names merely end in "count"
    // from matching.
    static const QRegularExpression countAttr(QStringLiteral("\\scount=\"[0-9]*\""));
    tag.remove(countAttr);
    // Inserted just before the closing ">", which also works for a tag that had no count.
    tag.insert(tag.size() - 1, QLatin1String(" count=\"") + QString::number(count) + u'"');
    return tag;
}

} // namespace

// The result starts with a space, so callers can append it directly to the element name. An unset
// colour gives an empty string, even if it has a tint.
QString colorAttrs(const XColor& c)
{
    QString x;
    switch (c.kind) {
    case XColor::Kind::None: return {};
    // Padded to eight digits because the number loses its leading zeros: an alpha of 00 with
    // 112233 would otherwise come out as "112233", which parseColor reads as opaque.
    case XColor::Kind::Rgb: x = QLatin1String(" rgb=\"") + QString::number(c.argb, 16).toUpper().rightJustified(8, u'0') + u'"'; break;
    case XColor::Kind::Theme: x = QLatin1String(" theme=\"") + QString::number(c.index) + u'"'; break;
    case XColor::Kind::Indexed: x = QLatin1String(" indexed=\"") + QString::number(c.index) + u'"'; break;
    case XColor::Kind::Auto: x = QLatin1String(" auto=\"1\""); break;
    }
    if (c.tint != 0) x += QLatin1String(" tint=\"") + numberXml(c.tint) + u'"';
    return x;
}

// Spreadsheets reserve the first two fills for none and gray125, so both are present although the
// only xf uses fill 0. There is no numFmts list; writeStyles creates one when the first custom
// number format is added.
QString defaultStylesXml()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
        "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
        "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
        "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
        "</styleSheet>");
}

// Any previous content of part is discarded. The lists are resolved in a single pass, which relies
// on the schema's order: number formats, fonts, fills and borders come before the cellXfs that
// refer to them by number.
std::vector<CellFormat> parseStyles(const QString& xml, StylesPart& part)
{
    part = StylesPart();
    part.xml = xml;
    part.prefix = rootPrefix(xml);
    std::vector<CellFormat> formats;
    // The cursor runs over the stored text because the offsets taken from it are later applied to
    // part.xml.
    XmlCursor cur(part.xml);
    auto& r = cur.reader();
    if (!r.readNextStartElement()) throw WorkbookError(QStringLiteral("工作簿的样式表无法读取：%1").arg(r.errorString()));
    while (r.readNextStartElement()) {
        const auto list = r.name();
        StylesPart::ListPos* pos = nullptr;
        if (list == QLatin1String("numFmts")) pos = &part.numFmtPos;
        else if (list == QLatin1String("fonts")) pos = &part.fontPos;
        else if (list == QLatin1String("fills")) pos = &part.fillPos;
        else if (list == QLatin1String("borders")) pos = &part.borderPos;
        else if (list == QLatin1String("cellXfs")) pos = &part.xfPos;
        // Other lists are skipped whole. That includes cellStyleXfs, whose xf elements would
        // otherwise be numbered among the cell formats.
        if (!pos) {
            r.skipCurrentElement();
            continue;
        }
        readListPos(cur, *pos);
        while (r.readNextStartElement()) {
            const auto item = r.name();
            if (item == QLatin1String("numFmt")) {
                const auto a = r.attributes();
                part.numFmts.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                r.skipCurrentElement();
            } else if (item == QLatin1String("font")) part.fonts.append(parseFont(cur));
            else if (item == QLatin1String("fill")) part.fills.append(parseFill(cur));
            else if (item == QLatin1String("border")) part.borders.append(parseBorder(cur));
            else if (item == QLatin1String("xf")) {
                CellFormat f;
                const auto a = r.attributes();
                const int numFmtId = a.value(QLatin1String("numFmtId")).toInt();
                const int fontId = a.value(QLatin1String("fontId")).toInt();
                const int fillId = a.value(QLatin1String("fillId")).toInt();
                const int borderId = a.value(QLatin1String("borderId")).toInt();
                // These attributes are left out of xfExtraAttrs because writeStyles writes its
                // own; a second copy would make the XML invalid. Others, such as xfId, are carried
                // over to formats derived from this one.
                static const QStringList consumed = {"numFmtId", "fontId", "fillId", "borderId", "applyNumberFormat",
                                                     "applyFont", "applyFill", "applyBorder", "applyAlignment", "applyProtection"};
                for (const auto& at : a)
                    if (!consumed.contains(at.qualifiedName().toString()))
                        f.xfExtraAttrs += u' ' + at.qualifiedName().toString() + QLatin1String("=\"") + escapeXml(at.value().toString()) + u'"';
                // A format code defined in the file takes precedence over the built-in one with
                // the same id. An id known to neither ends as General.
                f.numberFormat = part.numFmts.value(numFmtId, builtinNumberFormat(numFmtId));
                if (f.numberFormat.isEmpty()) f.numberFormat = QStringLiteral("General");
                // An id outside its list leaves that component as CellFormat's default instead of
                // failing the whole workbook.
                if (fontId >= 0 && fontId < part.fonts.size()) f.font = part.fonts[fontId];
                if (fillId >= 0 && fillId < part.fills.size()) f.fill = part.fills[fillId];
                if (borderId >= 0 && borderId < part.borders.size()) f.border = part.borders[borderId];
                while (r.readNextStartElement()) {
                    if (r.name() == QLatin1String("alignment")) {
                        static const QStringList known = {"horizontal", "vertical", "wrapText", "shrinkToFit", "indent", "textRotation"};
                        const auto al = r.attributes();
                        f.hAlign = hAlignFromName(al.value(QLatin1String("horizontal")));
                        f.vAlign = vAlignFromName(al.value(QLatin1String("vertical")));
                        f.wrap = flag(al, QLatin1String("wrapText"), false);
                        f.shrink = flag(al, QLatin1String("shrinkToFit"), false);
                        f.indent = al.value(QLatin1String("indent")).toInt();
                        f.rotation = al.value(QLatin1String("textRotation")).toInt();
                        for (const auto& at : al)
                            if (!known.contains(at.qualifiedName().toString()))
                                f.alignExtraAttrs += u' ' + at.qualifiedName().toString() + QLatin1String("=\"") + escapeXml(at.value().toString()) + u'"';
                        r.skipCurrentElement();
                    } else if (r.name() == QLatin1String("protection")) {
                        f.protectionXml = cur.rawElement();
                    } else r.skipCurrentElement();
                }
                formats.push_back(f);
            } else r.skipCurrentElement();
            ++pos->count;
        }
        // The reader is now just behind the list's end tag, so the last "<" before that point
        // opens it, and new entries go in front. A self-closing list has no end tag; writeStyles
        // replaces its whole tag instead.
        pos->insertAt = pos->selfClosing ? pos->tagEnd : cur.text().lastIndexOf(u'<', cur.offset() - 1);
    }
    // readNextStartElement returns false on an error just as it does at an end tag, so broken XML
    // only ends the loops above. Without this check a truncated list of formats would be returned.
    if (r.hasError()) throw WorkbookError(QStringLiteral("工作簿的样式表无法读取：%1").arg(r.errorString()));
    return formats;
}

// Works on copies of the part's lists, so part stays as parsed and the same call can be repeated.
// A table without additions gives back the original text.
QString writeStyles(const StylesPart& part, const StyleTable& table)
{
    if (table.size() <= table.baseCount()) return part.xml;
    // A tagStart of -1 means the list was not found, so there is no place to add to. numFmts is
    // not required, since it can be created below.
    for (const auto* pos : {&part.fontPos, &part.fillPos, &part.borderPos, &part.xfPos})
        if (pos->tagStart < 0) throw WorkbookError(QStringLiteral("工作簿的样式表不完整，无法加入新的格式"));

    const QString& p = part.prefix;
    QList<FontFormat> fonts = part.fonts;
    QList<FillFormat> fills = part.fills;
    QList<BorderFormat> borders = part.borders;
    QHash<int, QString> numFmts = part.numFmts;
    // Ids below 164 are reserved for built-in formats. With 164 and 170 in the file the next is
    // 171; with only an override of 14 it stays 164.
    int nextNumFmt = 164;
    for (auto it = numFmts.begin(); it != numFmts.end(); ++it) nextNumFmt = std::max(nextNumFmt, it.key() + 1);

    QString newFonts, newFills, newBorders, newNumFmts, newXfs;
    // New xf elements are written in table order behind the existing ones, so a cell's format
    // number remains valid only if baseCount equals the number of xf elements in the file.
    for (int i = table.baseCount(); i < table.size(); ++i) {
        const CellFormat& f = table.at(i);
        const int fontId = findOrAdd(fonts, f.font, newFonts, fontXml(f.font, p));
        const int fillId = findOrAdd(fills, f.fill, newFills, fillXml(f.fill, p));
        const int borderId = findOrAdd(borders, f.border, newBorders, borderXml(f.border, p));
        // A built-in id is preferred, then a code the file or an earlier pass of this loop has
        // defined. Only a code unknown to both gets a new id, and inserting it lets later formats
        // share it.
        int numFmtId = builtinNumberFormatId(f.numberFormat);
        if (numFmtId < 0) numFmtId = numFmts.key(f.numberFormat, -1);
        if (numFmtId < 0) {
            numFmtId = nextNumFmt++;
            numFmts.insert(numFmtId, f.numberFormat);
            newNumFmts += u'<' + p + QLatin1String("numFmt numFmtId=\"") + QString::number(numFmtId) + QLatin1String("\" formatCode=\"")
                + escapeXml(f.numberFormat) + QLatin1String("\"/>");
        }
        const QString align = alignmentXml(f, p);
        newXfs += u'<' + p + QLatin1String("xf numFmtId=\"") + QString::number(numFmtId) + QLatin1String("\" fontId=\"") + QString::number(fontId)
            + QLatin1String("\" fillId=\"") + QString::number(fillId) + QLatin1String("\" borderId=\"") + QString::number(borderId) + u'"'
            + f.xfExtraAttrs + QLatin1String(" applyNumberFormat=\"1\" applyFont=\"1\" applyFill=\"1\" applyBorder=\"1\"")
            + (align.isEmpty() ? QString() : QStringLiteral(" applyAlignment=\"1\""))
            + (f.protectionXml.isEmpty() ? QString() : QStringLiteral(" applyProtection=\"1\""));
        // An xf without children is closed at once; otherwise alignment precedes protection, as
        // the schema demands.
        newXfs += (align.isEmpty() && f.protectionXml.isEmpty())
            ? QStringLiteral("/>")
            : u'>' + align + f.protectionXml + QLatin1String("</") + p + QLatin1String("xf>");
    }

    // Edits from the end of the part backwards, so earlier offsets stay right.
    struct Edit { qsizetype at, len; QString text; };
    std::vector<Edit> edits;
    // Queues the edits for one list; nothing is changed yet. A list without additions is left
    // alone, including its count.
    auto extend = [&](const StylesPart::ListPos& pos, const QString& added, int total, const char* name) {
        if (added.isEmpty()) return;
        QString text = listStartTag(part.xml, pos, total);
        // A self-closing tag has to be opened: <borders count="0"/> is replaced as a whole by a
        // start tag with the new count, the added entries and an end tag. An ordinary list needs
        // two edits, one for the entries and one for the start tag.
        if (pos.selfClosing) {
            edits.push_back({pos.tagStart, pos.tagEnd - pos.tagStart,
                             text + added + QLatin1String("</") + p + QLatin1String(name) + u'>'});
        } else {
            edits.push_back({pos.insertAt, 0, added});
            edits.push_back({pos.tagStart, pos.tagEnd - pos.tagStart, text});
        }
    };
    extend(part.xfPos, newXfs, table.size(), "cellXfs");
    extend(part.borderPos, newBorders, int(borders.size()), "borders");
    extend(part.fillPos, newFills, int(fills.size()), "fills");
    extend(part.fontPos, newFonts, int(fonts.size()), "fonts");
    // When the file has no numFmts, a complete list is inserted right before fonts, since the
    // schema wants it first. numFmts then holds only the new formats, so its size is the right
    // count.
    if (!newNumFmts.isEmpty()) {
        if (part.numFmtPos.tagStart >= 0) extend(part.numFmtPos, newNumFmts, int(numFmts.size()), "numFmts");
        else
            edits.push_back({part.fontPos.tagStart, 0,
                             u'<' + p + QLatin1String("numFmts count=\"") + QString::number(numFmts.size()) + QLatin1String("\">")
                                 + newNumFmts + QLatin1String("</") + p + QLatin1String("numFmts>")});
    }
    // The sort must be stable. A new numFmts list and the fonts start tag can share one offset;
    // the fonts edit was queued first, so it replaces its tag before numFmts is inserted in front.
    // In the reverse order the replacement would overwrite the beginning of the inserted text.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at > b.at; });
    QString out = part.xml;
    for (const auto& e : edits) out.replace(e.at, e.len, e.text);
    return out;
}

} // namespace xl::detail
