// Opening a workbook file and saving it back with only the changed parts rewritten.
#include "platform/workbook/SheetXml.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookImpl.h"

#include <QRegularExpression>

namespace xl::detail {

namespace {

// Compares only the last segment of the type URI, so the transitional and strict OOXML namespaces
// both match. The slash keeps a longer word with the same ending from matching.
bool hasType(const Relationship& r, QLatin1String kind) { return r.type.endsWith(u'/' + QString(kind)); }

// A missing part gives an empty string, which openPackage tests for the parts it can't do without.
QString utf8(const ZipPackage& pkg, const QString& part)
{
    const QByteArray* data = pkg.find(part);
    return data ? decodePart(*data) : QString();
}

// "xl/styles.xml", or "xl/styles2.xml" and so on when that name is taken.
QString unusedPart(const ZipPackage& pkg, const QString& pattern)
{
    if (!pkg.contains(pattern.arg(QString()))) return pattern.arg(QString());
    for (int n = 2;; ++n) {
        const QString name = pattern.arg(n);
        if (!pkg.contains(name)) return name;
    }
}

// Notes where elements lie in L.xml instead of building a tree, so that savePackage can replace
// just those spans. The offsets hold only as long as L.xml stays as it was parsed.
void parseWorkbookXml(WorkbookImpl& impl)
{
    WorkbookLayout& L = impl.workbook;
    L.prefix = rootPrefix(L.xml);
    XmlCursor cur(L.xml);
    auto& r = cur.reader();
    if (!r.readNextStartElement() || r.name() != QLatin1String("workbook"))
        throw WorkbookError(QStringLiteral("文件不是Excel工作簿(.xlsx)：%1").arg(impl.path));
    // Remembers the prefix the root binds to the relationships namespace. If there is none,
    // relPrefix stays empty and sheetsXml declares one on the sheet elements it writes.
    for (const auto& ns : r.namespaceDeclarations())
        if (ns.namespaceUri().endsWith(QLatin1String("/relationships")) && !ns.prefix().isEmpty())
            L.relPrefix = ns.prefix().toString() + u':';
    while (r.readNextStartElement()) {
        const QString name = r.name().toString();
        const qsizetype start = cur.startOffset();
        if (name == QLatin1String("workbookPr")) {
            const auto v = r.attributes().value(QLatin1String("date1904"));
            L.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            cur.skipElement();
        } else if (name == QLatin1String("bookViews")) {
            if (r.readNextStartElement()) {
                // The span covers the start tag of the first view alone, not its children; further
                // views are read over.
                L.viewStart = cur.startOffset();
                L.viewEnd = cur.offset();
                r.skipCurrentElement();
                while (r.readNextStartElement()) r.skipCurrentElement();
            }
        } else if (name == QLatin1String("sheets")) {
            L.sheetsStart = start;
            while (r.readNextStartElement()) {
                auto entry = std::make_unique<SheetEntry>();
                // Attributes without a field of their own are kept with their qualified names,
                // because sheetsXml writes the elements anew and would otherwise lose them.
                for (const auto& a : r.attributes()) {
                    const QString q = a.qualifiedName().toString();
                    if (q == QLatin1String("name")) entry->name = a.value().toString();
                    else if (q == QLatin1String("sheetId")) entry->sheetId = a.value().toInt();
                    else if (q == QLatin1String("state")) entry->state = a.value().toString();
                    else if (a.name() == QLatin1String("id") && a.namespaceUri().endsWith(QLatin1String("/relationships")))
                        entry->relId = a.value().toString();
                    else entry->otherAttrs.emplace_back(q, a.value().toString());
                }
                // "visible" is the default, so an empty state stands for it and no attribute is
                // written back.
                if (entry->state == QLatin1String("visible")) entry->state.clear();
                impl.sheets.push_back(std::move(entry));
                r.skipCurrentElement();
            }
            L.sheetsEnd = cur.offset();
            // The schema fixes the order of the workbook's children: calcPr comes after sheets,
            // functionGroups, externalReferences and definedNames. Each of these that turns up
            // moves the insertion point behind itself, so a new calcPr lands in a valid place.
            L.calcInsertAt = L.sheetsEnd;
        } else if (name == QLatin1String("definedNames")) {
            while (r.readNextStartElement()) {
                const qsizetype textStart = cur.offset();
                const QString text = r.readElementText();
                // The offset lies just behind the start tag, so a / two characters back means
                // "/>": such a name has no text span to replace.
                const bool selfClosing = L.xml.at(textStart - 2) == u'/';
                // The cursor is now behind the end tag, and a literal < can't occur in XML text,
                // so the last < found is where the end tag begins. The stored text is unescaped
                // while the offsets refer to the escaped source.
                if (!selfClosing) L.definedNames.push_back({textStart, L.xml.lastIndexOf(u'<', cur.offset() - 1), text});
            }
            L.calcInsertAt = cur.offset();
        } else if (name == QLatin1String("calcPr")) {
            L.calcStart = start;
            L.calcEnd = cur.skipElement();
        } else {
            const qsizetype end = cur.skipElement();
            if (name == QLatin1String("functionGroups") || name == QLatin1String("externalReferences")) L.calcInsertAt = end;
        }
    }
    // The loops above also end quietly on broken XML, so the error has to be asked for afterwards.
    if (r.hasError()) throw WorkbookError(QStringLiteral("工作簿无法读取：%1").arg(r.errorString()));
    if (L.sheetsStart < 0) throw WorkbookError(QStringLiteral("工作簿中没有工作表：%1").arg(impl.path));
}

// The required white space in front keeps the end of a longer attribute name from matching and
// goes away with the attribute: <a x="1" y="2"/> without x becomes <a y="2"/>.
QString startTagWithout(const QString& tag, const QString& attr)
{
    QString t = tag;
    t.remove(QRegularExpression(QStringLiteral("\\s%1=\"[^\"]*\"").arg(QRegularExpression::escape(attr))));
    return t;
}

// An existing attribute is removed first, since XML forbids the same one twice in a tag. The new
// one goes in front of "/>" or ">". value is inserted unescaped, so it must not contain quotes, &
// or <.
QString startTagWith(const QString& tag, const QString& attr, const QString& value)
{
    QString t = startTagWithout(tag, attr);
    const qsizetype end = t.endsWith(QLatin1String("/>")) ? t.size() - 2 : t.size() - 1;
    t.insert(end, u' ' + attr + QLatin1String("=\"") + value + u'"');
    return t;
}

// An apostrophe inside a quoted sheet name is written twice: Q1's becomes 'Q1''s'. The quotes are
// added even where the name could do without them.
QString quotedSheetName(const QString& name)
{
    QString n = name;
    n.replace(u'\'', QLatin1String("''"));
    return u'\'' + n + u'\'';
}

// Handles the quoted form first, then the bare one. The replacement ends in '! while the bare
// pattern needs the name directly before the !, so a reference already renamed isn't matched
// again.
QString renameInFormula(QString formula, const QString& from, const QString& to)
{
    const QString replacement = quotedSheetName(to) + u'!';
    formula.replace(quotedSheetName(from) + u'!', replacement);
    // The lookbehind keeps longer names whole: renaming Data leaves OldData! alone. With the
    // Unicode option \w covers letters of all scripts, so renaming 表 doesn't touch 总表! either.
    const QRegularExpression bare(QStringLiteral("(?<![\\w.'])%1!").arg(QRegularExpression::escape(from)),
                                  QRegularExpression::UseUnicodePropertiesOption);
    formula.replace(bare, replacement);
    return formula;
}

// Builds the whole sheets element from impl.sheets, so the order of that list becomes the order of
// the tabs.
QString sheetsXml(const WorkbookImpl& impl)
{
    const WorkbookLayout& L = impl.workbook;
    const QString idAttr = L.relPrefix.isEmpty() ? QStringLiteral("r:id") : L.relPrefix + QLatin1String("id");
    // Without a declared prefix, r:id would be an unbound name and the XML invalid, so each sheet
    // element then carries the declaration itself.
    const QString inlineNs = L.relPrefix.isEmpty() ? QStringLiteral(" xmlns:r=\"%1\"").arg(QLatin1String(rel::kNamespace)) : QString();
    QString x = u'<' + L.prefix + QLatin1String("sheets>");
    for (const auto& s : impl.sheets) {
        x += u'<' + L.prefix + QLatin1String("sheet name=\"") + escapeXml(s->name) + QLatin1String("\" sheetId=\"")
            + QString::number(s->sheetId) + u'"';
        if (!s->state.isEmpty()) x += QLatin1String(" state=\"") + s->state + u'"';
        x += u' ' + idAttr + QLatin1String("=\"") + escapeXml(s->relId) + u'"' + inlineNs + attrsXml(s->otherAttrs) + QLatin1String("/>");
    }
    return x + QLatin1String("</") + L.prefix + QLatin1String("sheets>");
}

} // namespace

QStringList WorkbookImpl::names() const
{
    QStringList out;
    for (const auto& s : sheets) out << s->name;
    return out;
}

// Parses a sheet on first use and keeps the result. A sheet nobody asks for keeps a null data
// pointer, by which savePackage knows to leave its part alone. A workbook that doesn't come from a
// file starts with empty data.
SheetData& WorkbookImpl::data(SheetEntry& sheet)
{
    if (!sheet.data) {
        auto d = std::make_unique<SheetData>();
        if (fromFile) {
            const QByteArray* xml = package.find(sheet.part);
            if (!xml) throw WorkbookError(QStringLiteral("工作簿已损坏：找不到工作表“%1”").arg(sheet.name));
            parseSheet(decodePart(*xml), strings, *d);
        }
        // Stored only after parsing has succeeded, so a throw leaves the sheet unparsed and a
        // later call tries again.
        sheet.data = std::move(d);
    }
    return *sheet.data;
}

// The steps build on each other: the workbook part gives the sheets and their relationship ids,
// its relationships give the part names, and the string table is loaded before data() can parse a
// sheet against it. A throw on the way leaves impl partly filled.
void openPackage(const QString& path, WorkbookImpl& impl)
{
    impl.fromFile = true;
    impl.path = path;
    impl.package = ZipPackage::read(path);
    const ZipPackage& pkg = impl.package;
    impl.contentTypes = utf8(pkg, QStringLiteral("[Content_Types].xml"));
    if (impl.contentTypes.isEmpty()) throw WorkbookError(QStringLiteral("文件不是Excel工作簿(.xlsx)：%1").arg(path));

    // The usual location, kept when the package relationships list no officeDocument entry.
    impl.workbookPart = QStringLiteral("xl/workbook.xml");
    for (const auto& r : parseRelationships(utf8(pkg, QStringLiteral("_rels/.rels"))))
        if (hasType(r, QLatin1String("officeDocument"))) impl.workbookPart = resolvePart(QString(), r.target);
    impl.workbook.xml = utf8(pkg, impl.workbookPart);
    if (impl.workbook.xml.isEmpty()) throw WorkbookError(QStringLiteral("文件不是Excel工作簿(.xlsx)：%1").arg(path));
    parseWorkbookXml(impl);

    impl.workbookRels = parseRelationships(utf8(pkg, relationshipsPartOf(impl.workbookPart)));
    for (auto& s : impl.sheets) {
        const auto rel = std::find_if(impl.workbookRels.begin(), impl.workbookRels.end(),
                                      [&](const Relationship& r) { return r.id == s->relId; });
        if (rel == impl.workbookRels.end()) throw WorkbookError(QStringLiteral("工作簿已损坏：找不到工作表“%1”").arg(s->name));
        s->part = resolvePart(impl.workbookPart, rel->target);
        // Whatever isn't a worksheet, such as a chart sheet, is marked here, and savePackage
        // passes over it.
        s->chart = !hasType(*rel, QLatin1String("worksheet"));
    }

    impl.stylesInFile = impl.stringsInFile = false;
    for (const auto& r : impl.workbookRels) {
        if (hasType(r, QLatin1String("styles"))) {
            impl.stylesPartName = resolvePart(impl.workbookPart, r.target);
            impl.stylesInFile = pkg.contains(impl.stylesPartName);
        } else if (hasType(r, QLatin1String("sharedStrings"))) {
            impl.stringsPartName = resolvePart(impl.workbookPart, r.target);
            impl.stringsInFile = pkg.contains(impl.stringsPartName);
        }
    }
    // Includes the trailing slash: "xl/workbook.xml" gives "xl/". With no slash, lastIndexOf
    // returns -1 and the folder is empty.
    const QString folder = impl.workbookPart.left(impl.workbookPart.lastIndexOf(u'/') + 1);
    // A name is chosen even though the part doesn't exist yet, because savePackage may have to
    // create it and must not overwrite another part.
    if (!impl.stylesInFile) impl.stylesPartName = unusedPart(pkg, folder + QLatin1String("styles%1.xml"));
    if (!impl.stringsInFile) impl.stringsPartName = unusedPart(pkg, folder + QLatin1String("sharedStrings%1.xml"));

    const auto formats = parseStyles(impl.stylesInFile ? utf8(pkg, impl.stylesPartName) : defaultStylesXml(), impl.stylesPart);
    impl.styles.reset(formats, int(formats.size()));
    impl.strings.load(impl.stringsInFile ? utf8(pkg, impl.stringsPartName) : QString());
}

void addPackageSheet(WorkbookImpl& impl, SheetEntry& sheet)
{
    const QString folder = impl.workbookPart.left(impl.workbookPart.lastIndexOf(u'/') + 1);
    QString part;
    for (int n = 1;; ++n) {
        part = folder + QStringLiteral("worksheets/sheet%1.xml").arg(n);
        // The sheet list is searched as well as the package, because a sheet added since the last
        // save has a part name but no part in the package yet.
        const bool used = impl.package.contains(part)
            || std::any_of(impl.sheets.begin(), impl.sheets.end(), [&](const auto& s) { return s->part == part; });
        if (!used) break;
    }
    int sheetId = 0;
    // One above the highest id in use, with gaps left alone: after 1, 2 and 5 comes 6.
    for (const auto& s : impl.sheets) sheetId = std::max(sheetId, s->sheetId);
    sheet.part = part;
    sheet.sheetId = sheetId + 1;
    sheet.relId = freeRelationshipId(impl.workbookRels);
    // Recorded at once, so that the next call of freeRelationshipId can't hand out the same id.
    impl.workbookRels.push_back({sheet.relId, QLatin1String(rel::kWorksheet), relativeTarget(impl.workbookPart, part), {}});
    sheet.data = std::make_unique<SheetData>();
    parseSheet(emptySheetXml(), impl.strings, *sheet.data);
    // Without this mark savePackage wouldn't write the part, and the workbook would refer to a
    // sheet missing from the package.
    sheet.data->changed = true;
}

// Order matters: writeSheet is handed the string table, so the table is checked for changes only
// after the sheets are written. Relationships and content types come last, because the steps
// before them add and remove entries.
void savePackage(WorkbookImpl& impl, const QString& path)
{
    ZipPackage& pkg = impl.package;
    std::vector<std::pair<QString, QString>> addTypes;
    std::vector<QString> removeTypes;
    bool cellsChanged = false;

    for (auto& s : impl.sheets) {
        if (s->chart) continue;
        // Listed for unchanged worksheets too; editContentTypes skips parts that already have an
        // entry.
        addTypes.emplace_back(s->part, QLatin1String(contentType::kWorksheet));
        if (s->data && s->data->changed) {
            pkg.set(s->part, writeSheet(*s->data, impl.strings).toUtf8());
            cellsChanged = true;
        }
    }
    auto ensureRel = [&](const char* type, const QString& part, const char* contentType) {
        // The relationship may exist although its part was absent, or come from an earlier save;
        // either way no second one is added.
        const bool present = std::any_of(impl.workbookRels.begin(), impl.workbookRels.end(),
                                         [&](const Relationship& r) { return r.type == QLatin1String(type); });
        if (!present)
            impl.workbookRels.push_back({freeRelationshipId(impl.workbookRels), QLatin1String(type), relativeTarget(impl.workbookPart, part), {}});
        addTypes.emplace_back(part, QLatin1String(contentType));
    };
    if (impl.strings.changed()) {
        pkg.set(impl.stringsPartName, impl.strings.write().toUtf8());
        if (!impl.stringsInFile) ensureRel(rel::kSharedStrings, impl.stringsPartName, contentType::kSharedStrings);
    }
    // Formats beyond the base count were added after loading; without any, the styles part in the
    // package is left as it is.
    if (impl.styles.size() > impl.styles.baseCount()) {
        pkg.set(impl.stylesPartName, writeStyles(impl.stylesPart, impl.styles).toUtf8());
        if (!impl.stylesInFile) ensureRel(rel::kStyles, impl.stylesPartName, contentType::kStyles);
    }
    if (cellsChanged) {
        // The calculation chain lists formula cells; a stale one makes spreadsheet programs repair
        // the file, so it goes and is rebuilt on the next calculation.
        for (auto it = impl.workbookRels.begin(); it != impl.workbookRels.end();) {
            // The part, its relationship and its content type have to go together, or the package
            // would point to something it no longer holds.
            if (hasType(*it, QLatin1String("calcChain"))) {
                const QString part = resolvePart(impl.workbookPart, it->target);
                pkg.remove(part);
                removeTypes.push_back(part);
                it = impl.workbookRels.erase(it);
            } else ++it;
        }
    }

    // workbook.xml, edited from the end backwards.
    const WorkbookLayout& L = impl.workbook;
    struct Edit { qsizetype at, len; QString text; };
    std::vector<Edit> edits;
    // Changed cells can make stored formula results outdated, so fullCalcOnLoad asks the
    // spreadsheet program to recalculate everything on opening.
    if (cellsChanged) {
        if (L.calcStart >= 0) {
            const QString tag = L.xml.mid(L.calcStart, L.calcEnd - L.calcStart);
            if (!tag.contains(QLatin1String("fullCalcOnLoad=\"1\"")) && tag.endsWith(QLatin1String("/>")))
                edits.push_back({L.calcStart, L.calcEnd - L.calcStart, startTagWith(tag, QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"))});
        } else {
            edits.push_back({L.calcInsertAt, 0, u'<' + L.prefix + QLatin1String("calcPr fullCalcOnLoad=\"1\"/>")});
        }
    }
    if (!impl.renames.isEmpty()) {
        for (const auto& n : L.definedNames) {
            QString formula = n.text;
            // Renames build on one another: after A to B and then B to C, a reference to A ends as
            // C.
            for (const auto& [from, to] : impl.renames) formula = renameInFormula(formula, from, to);
            if (formula != n.text) edits.push_back({n.textStart, n.textEnd - n.textStart, escapeXml(formula)});
        }
    }
    edits.push_back({L.sheetsStart, L.sheetsEnd - L.sheetsStart, sheetsXml(impl)});
    // visibility defaults to visible, so removing the attribute is enough to show the window.
    if (impl.windowShown && L.viewStart >= 0) {
        const QString tag = L.xml.mid(L.viewStart, L.viewEnd - L.viewStart);
        edits.push_back({L.viewStart, L.viewEnd - L.viewStart, startTagWithout(tag, QStringLiteral("visibility"))});
    }
    // The offsets refer to the unedited text, and going backwards keeps those still to come valid:
    // text inserted at 400 doesn't move a span starting at 300. At equal positions the longer edit
    // goes first, since otherwise a replacement would overwrite text just inserted there.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        return a.at != b.at ? a.at > b.at : a.len > b.len;
    });
    // Works on a copy, so L.xml and its offsets still match at the next save.
    QString workbookXml = L.xml;
    for (const auto& e : edits) workbookXml.replace(e.at, e.len, e.text);
    pkg.set(impl.workbookPart, workbookXml.toUtf8());
    pkg.set(relationshipsPartOf(impl.workbookPart), relationshipsXml(impl.workbookRels).toUtf8());
    pkg.set(QStringLiteral("[Content_Types].xml"), editContentTypes(impl.contentTypes, addTypes, removeTypes).toUtf8());
    pkg.write(path);
}

} // namespace xl::detail
