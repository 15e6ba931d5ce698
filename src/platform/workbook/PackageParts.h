// Relationship parts and part names of a workbook package.
#pragma once
#include <QString>
#include <vector>

namespace xl::detail {

namespace rel {
inline constexpr char kOfficeDocument[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr char kWorksheet[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
inline constexpr char kStyles[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr char kSharedStrings[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings";
inline constexpr char kCalcChain[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain";
inline constexpr char kNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
} // namespace rel

namespace contentType {
inline constexpr char kWorksheet[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
inline constexpr char kStyles[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";
inline constexpr char kSharedStrings[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml";
} // namespace contentType

struct Relationship {
    QString id, type, target, targetMode;
};

// Throws WorkbookError on broken XML.
std::vector<Relationship> parseRelationships(const QString& xml);
QString relationshipsXml(const std::vector<Relationship>& rels);
// "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
QString relationshipsPartOf(const QString& part);
// The part a target names, seen from the part that holds the relationship.
QString resolvePart(const QString& sourcePart, const QString& target);
// The target that names part, seen from sourcePart (same folder or below it).
QString relativeTarget(const QString& sourcePart, const QString& part);
// An id not used yet ("rId7").
QString freeRelationshipId(const std::vector<Relationship>& rels);

// [Content_Types].xml with overrides added for parts and removed for others.
QString editContentTypes(const QString& xml, const std::vector<std::pair<QString, QString>>& add, const std::vector<QString>& remove);

} // namespace xl::detail
