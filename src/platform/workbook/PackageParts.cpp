/*
 * Reads, writes and edits the lists that tie a package together, its relationships and content
 * types, and converts between part names and relationship targets. Part names carry no leading
 * slash here; resolvePart and relativeTarget are the two directions of one mapping, both based on
 * the folder of the part that owns the relationship. The functions share no state and return new
 * values.
 */
#include "platform/workbook/PackageParts.h"

#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/XmlText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace xl::detail {

std::vector<Relationship> parseRelationships(const QString& xml)
{
    std::vector<Relationship> out;
    QXmlStreamReader r(xml);
    if (r.readNextStartElement()) {
        while (r.readNextStartElement()) {
            if (r.name() == QLatin1String("Relationship")) {
                const auto a = r.attributes();
                out.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                               a.value(QLatin1String("Target")).toString(), a.value(QLatin1String("TargetMode")).toString()});
            }
            r.skipCurrentElement();
        }
    }
    // Broken XML merely ends the loops above, so without this check a truncated list would pass as
    // complete.
    if (r.hasError()) throw WorkbookError(QStringLiteral("工作簿的关系部件无法读取：%1").arg(r.errorString()));
    return out;
}

QString relationshipsXml(const std::vector<Relationship>& rels)
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
    for (const auto& r : rels) {
        x += QLatin1String("<Relationship Id=\"") + escapeXml(r.id) + QLatin1String("\" Type=\"") + escapeXml(r.type)
            + QLatin1String("\" Target=\"") + escapeXml(r.target) + u'"';
        if (!r.targetMode.isEmpty()) x += QLatin1String(" TargetMode=\"") + escapeXml(r.targetMode) + u'"';
        x += QLatin1String("/>");
    }
    return x + QLatin1String("</Relationships>");
}

// An empty part stands for the package itself and gives "_rels/.rels".
QString relationshipsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : part.left(slash + 1);
    return folder + QLatin1String("_rels/") + part.mid(slash + 1) + QLatin1String(".rels");
}

QString resolvePart(const QString& sourcePart, const QString& target)
{
    QStringList segments;
    // A target with a leading slash counts from the package root; others start in the source's
    // folder. From "xl/worksheets/sheet1.xml", "../media/a.png" first leaves xl, worksheets, then
    // drops worksheets and gives "xl/media/a.png".
    if (!target.startsWith(u'/')) {
        segments = sourcePart.split(u'/');
        segments.removeLast();
    }
    for (const QString& s : target.split(u'/', Qt::SkipEmptyParts)) {
        if (s == QLatin1String(".")) continue;
        if (s == QLatin1String("..")) {
            // A .. above the package root is ignored.
            if (!segments.isEmpty()) segments.removeLast();
            continue;
        }
        segments.append(s);
    }
    return segments.join(u'/');
}

QString relativeTarget(const QString& sourcePart, const QString& part)
{
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : sourcePart.left(slash + 1);
    // From "xl/workbook.xml", "xl/worksheets/sheet1.xml" becomes "worksheets/sheet1.xml"; a part
    // outside the folder gets a leading slash, which resolvePart reads as absolute.
    return part.startsWith(folder) ? part.mid(folder.size()) : u'/' + part;
}

QString freeRelationshipId(const std::vector<Relationship>& rels)
{
    // Returns the lowest free number, so rId1 and rId3 give rId2. The caller must add its entry
    // before asking again.
    for (int n = 1;; ++n) {
        const QString id = QStringLiteral("rId%1").arg(n);
        if (std::none_of(rels.begin(), rels.end(), [&](const Relationship& r) { return r.id == id; })) return id;
    }
}

QString editContentTypes(const QString& xml, const std::vector<std::pair<QString, QString>>& add, const std::vector<QString>& remove)
{
    QString out = xml;
    for (const QString& part : remove) {
        const QRegularExpression override(QStringLiteral("<(\\w+:)?Override\\b[^>]*PartName=\"/%1\"[^>]*/>")
                                              .arg(QRegularExpression::escape(part)));
        out.remove(override);
    }
    QString added;
    for (const auto& [part, type] : add) {
        // Checked after the removals, so a part named in both lists ends up with a fresh entry.
        if (out.contains(QLatin1String("PartName=\"/") + part + u'"')) continue;
        added += QLatin1String("<Override PartName=\"/") + escapeXml(part) + QLatin1String("\" ContentType=\"") + type + QLatin1String("\"/>");
    }
    if (!added.isEmpty()) {
        const qsizetype end = out.lastIndexOf(QLatin1String("</"));
        if (end < 0) throw WorkbookError(QStringLiteral("工作簿的内容类型部件无法读取"));
        // For "</ct:Types>" the prefix comes out as "ct:", colon included. Elements added without
        // it would lie outside the package's namespace and not count as overrides.
        if (out.mid(end).contains(u':')) {
            // The package uses a prefix for its own namespace.
            const QString prefix = out.mid(end + 2, out.indexOf(u':', end) - end - 1);
            added.replace(QLatin1String("<Override"), u'<' + prefix + QLatin1String("Override"));
        }
        out.insert(end, added);
    }
    return out;
}

} // namespace xl::detail
