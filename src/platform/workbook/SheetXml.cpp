/*
 * Parses a worksheet's XML into maps of cells, rows and columns while noting the offsets of the
 * elements it may rewrite, then produces new XML by replacing just those stretches of the text as
 * read. Cells carry their own source text, which is copied out again unless it has been cleared.
 * Writing depends on offsets from an earlier parse of the same sheet. It also adds texts to the
 * shared-string table, so that table has to be written after the sheets.
 */
#include "platform/workbook/SheetXml.h"

#include "platform/workbook/FormulaShift.h"
#include "platform/workbook/WorkbookError.h"

#include <QSet>
#include <algorithm>

namespace xl::detail {

namespace {

// An absent attribute arrives as an empty view and so counts as false.
bool isTrue(QStringView v) { return v == QLatin1String("1") || v == QLatin1String("true"); }

struct ColRange {
    int first = 0;
    int last = 0;
    ColInfo info;
};

// Where ranges overlap the later one wins. Walking them from the last and skipping columns already
// given keeps the work linear in elements plus columns, however wide each element claims to be.
void assignColRanges(const std::vector<ColRange>& ranges, SheetData& out)
{
    if (ranges.empty()) return;
    // nextOpen[c] leads towards the first column from c on that has no format yet. The entry at
    // kMaxCols + 1 is never claimed, as parseCols caps ranges at kMaxCols, so open(c + 1) stays
    // inside the vector even after the last column.
    std::vector<int> nextOpen(size_t(kMaxCols) + 2);
    for (size_t i = 0; i < nextOpen.size(); ++i) nextOpen[i] = int(i);
    auto open = [&](int c) {
        while (nextOpen[size_t(c)] != c) {
            // Shortens the chain while walking it, so later lookups over the same stretch take
            // fewer steps.
            nextOpen[size_t(c)] = nextOpen[size_t(nextOpen[size_t(c)])];
            c = nextOpen[size_t(c)];
        }
        return c;
    };
    // With ranges 1-5 and then 3-4, columns 3 and 4 are filled first; the walk over 1-5 then takes
    // 1 and 2, jumps from 3 to 5, and stops at 6.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        for (int c = open(it->first); c <= it->last; c = open(c + 1)) {
            out.cols[c] = it->info;
            nextOpen[size_t(c)] = c + 1;
        }
}

void parseCols(QXmlStreamReader& r, SheetData& out)
{
    std::vector<ColRange> ranges;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("col")) {
            r.skipCurrentElement();
            continue;
        }
        const auto a = r.attributes();
        // A missing min reads as 0 and becomes 1. A missing max stays 0, which makes the range
        // empty, and it is dropped below.
        const int first = std::max(1, a.value(QLatin1String("min")).toInt());
        const int last = std::min(kMaxCols, a.value(QLatin1String("max")).toInt());
        ColInfo info;
        if (a.hasAttribute(QLatin1String("width"))) info.width = widthFromXml(a.value(QLatin1String("width")).toDouble());
        if (a.hasAttribute(QLatin1String("style"))) info.style = a.value(QLatin1String("style")).toInt();
        info.hidden = isTrue(a.value(QLatin1String("hidden")));
        // colsXml writes these attributes itself. One left in attrs would appear twice in the tag,
        // which is not well-formed XML.
        static const QStringList consumed = {"min", "max", "width", "style", "hidden", "customWidth"};
        for (const auto& at : a)
            if (!consumed.contains(at.qualifiedName().toString()))
                info.attrs.emplace_back(at.qualifiedName().toString(), at.value().toString());
        if (first <= last) ranges.push_back({first, last, std::move(info)});
        r.skipCurrentElement();
    }
    assignColRanges(ranges, out);
}

CellValue cellValue(QStringView type, const QString& v, const QString& inlineText, const SharedStrings& strings)
{
    // Inline text comes from <is> and leaves v null, so this case has to precede the null test.
    if (type == QLatin1String("inlineStr")) return CellValue::text(inlineText);
    if (v.isNull()) return {};
    // An index outside the table gives an empty text, not an error.
    if (type == QLatin1String("s")) return CellValue::text(strings.at(v.trimmed().toInt()));
    if (type == QLatin1String("str")) return CellValue::text(v);
    if (type == QLatin1String("b")) return CellValue::boolean(v.trimmed() != QLatin1String("0"));
    if (type == QLatin1String("e")) return CellValue::error(v);
    if (type == QLatin1String("d")) {
        // A date that cannot be parsed is kept as text, so its content is not lost.
        const QDateTime dt = QDateTime::fromString(v, Qt::ISODateWithMs);
        return dt.isValid() ? CellValue::number(dateTimeToSerial(dt)) : CellValue::text(v);
    }
    // Reached by cells with no type, with "n" or with an unknown type: a number if the whole text
    // converts, otherwise the text itself.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? CellValue::number(d) : CellValue::text(v);
}

// Expects the cursor on the <sheetData> start tag and returns with it on the end tag, so the
// caller can take the end offset straight away.
void parseSheetData(XmlCursor& cur, const SharedStrings& strings, SheetData& out)
{
    auto& r = cur.reader();
    int rowNo = 0;
    while (r.readNextStartElement()) {
        if (r.name() != QLatin1String("row")) {
            r.skipCurrentElement();
            continue;
        }
        const auto ra = r.attributes();
        // A row without a number follows the one before it: after row 5 comes row 6, and the first
        // row is 1.
        rowNo = ra.hasAttribute(QLatin1String("r")) ? ra.value(QLatin1String("r")).toInt() : rowNo + 1;
        if (rowNo < 1 || rowNo > kMaxRows) throw WorkbookError(QStringLiteral("工作表的行号超出范围：%1").arg(rowNo));
        RowInfo info;
        if (isTrue(ra.value(QLatin1String("customFormat"))) && ra.hasAttribute(QLatin1String("s")))
            info.style = ra.value(QLatin1String("s")).toInt();
        // sheetDataXml writes r, s and customFormat from its own data, and spans is not written
        // back at all. The style in s counts only together with customFormat.
        static const QStringList consumed = {"r", "s", "customFormat", "spans"};
        for (const auto& at : ra)
            if (!consumed.contains(at.qualifiedName().toString()))
                info.attrs.emplace_back(at.qualifiedName().toString(), at.value().toString());
        // A row with neither a style nor other attributes gets no entry; when written, it exists
        // through its cells alone.
        if (info.style >= 0 || !info.attrs.empty()) out.rows[rowNo] = info;

        int colNo = 0;
        while (r.readNextStartElement()) {
            if (r.name() != QLatin1String("c")) {
                r.skipCurrentElement();
                continue;
            }
            // Taken while the reader stands on the <c> tag, because reading the children moves the
            // cursor on, and the copy into raw needs this start.
            const qsizetype start = cur.startOffset();
            const auto ca = r.attributes();
            if (ca.hasAttribute(QLatin1String("r"))) {
                const auto ref = CellRange::parse(ca.value(QLatin1String("r")));
                // An address has to agree with its row, for instance no B3 inside row 4; otherwise
                // the map position would contradict the address inside raw.
                if (!ref || ref->firstRow != rowNo) throw WorkbookError(QStringLiteral("工作表的单元格地址无效：%1").arg(ca.value(QLatin1String("r"))));
                colNo = ref->firstCol;
            } else {
                // A cell without an address stands right of the previous one: after column 3 comes
                // 4.
                ++colNo;
            }
            if (colNo < 1 || colNo > kMaxCols) throw WorkbookError(QStringLiteral("工作表的列号超出范围"));
            const QString type = ca.value(QLatin1String("t")).toString();
            Cell cell;
            cell.style = ca.value(QLatin1String("s")).toInt();
            QString v, inlineText;
            while (r.readNextStartElement()) {
                const auto name = r.name();
                if (name == QLatin1String("v")) v = r.readElementText();
                else if (name == QLatin1String("is")) inlineText = readStringItem(r);
                else if (name == QLatin1String("f")) {
                    // Attributes and start offset have to be read before readElementText, which
                    // moves the reader to the end tag.
                    const auto fa = r.attributes();
                    const qsizetype fStart = cur.startOffset();
                    const bool shared = fa.value(QLatin1String("t")) == QLatin1String("shared");
                    const int si = fa.value(QLatin1String("si")).toInt();
                    const bool hasRef = fa.hasAttribute(QLatin1String("ref"));
                    const QString formula = r.readElementText();
                    // The whole element is kept, attributes included, so a dependent such as <f
                    // t="shared" si="0"/> still counts as a formula although it has no text.
                    cell.formulaXml = cur.text().mid(fStart, cur.offset() - fStart);
                    if (shared) {
                        cell.sharedIndex = si;
                        cell.sharedMaster = hasRef && !formula.isEmpty();
                        // Stored apart from the cell, so the formula and its origin outlive a
                        // master that is later erased or overwritten.
                        if (cell.sharedMaster) out.sharedFormulas[si] = {rowNo, colNo, formula};
                    }
                } else r.skipCurrentElement();
            }
            cell.value = cellValue(type, v, inlineText, strings);
            cell.raw = cur.text().mid(start, cur.offset() - start);
            // If an address occurs twice, the later cell replaces the earlier one.
            out.cells[rowNo][colNo] = std::move(cell);
        }
    }
}

// Builds a cell from its fields, for cells without raw XML. Plain text may be appended to the
// shared strings on the way, so the call can change the table as well as return XML.
QString cellXml(int row, int col, const Cell& c, SharedStrings& strings, const QString& p)
{
    const bool hasFormula = !c.formulaXml.isEmpty();
    // A cell without value, formula or style vanishes from the output, and with it possibly its
    // row.
    if (c.value.isEmpty() && !hasFormula && c.style == 0) return {};
    QString x = u'<' + p + QLatin1String("c r=\"") + cellName(row, col) + u'"';
    if (c.style != 0) x += QLatin1String(" s=\"") + QString::number(c.style) + u'"';
    QString v;
    switch (c.value.type()) {
    case CellValue::Type::Empty: break;
    case CellValue::Type::Number: v = numberXml(c.value.toNumber()); break;
    case CellValue::Type::Boolean:
        x += QLatin1String(" t=\"b\"");
        v = c.value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case CellValue::Type::Error:
        x += QLatin1String(" t=\"e\"");
        v = escapeXml(c.value.toText());
        break;
    case CellValue::Type::Text:
        // The text result of a formula is stored in the cell itself, while a constant text goes to
        // the shared table and leaves its index here. cellValue reads both forms back.
        if (hasFormula) {
            x += QLatin1String(" t=\"str\"");
            v = escapeXml(c.value.toText());
        } else {
            x += QLatin1String(" t=\"s\"");
            v = QString::number(strings.add(c.value.toText()));
        }
        break;
    }
    // An empty value leaves v null; without a formula the cell is then here just for its style.
    if (!hasFormula && v.isNull()) return x + QLatin1String("/>");
    // The file format expects <f> ahead of <v>.
    x += u'>' + c.formulaXml;
    if (!v.isNull()) x += u'<' + p + QLatin1String("v>") + v + QLatin1String("</") + p + QLatin1String("v>");
    return x + QLatin1String("</") + p + QLatin1String("c>");
}

// Cells of a shared formula whose first cell lost its formula get the formula written out.
void expandOrphanedSharedFormulas(SheetData& sheet)
{
    // Groups whose master still has its <f> can stay as they are. The set must be complete before
    // any cell is expanded, hence the two passes.
    QSet<int> intact;
    for (const auto& [row, cols] : sheet.cells)
        for (const auto& [col, cell] : cols)
            if (cell.sharedMaster && !cell.formulaXml.isEmpty()) intact.insert(cell.sharedIndex);
    for (auto& [row, cols] : sheet.cells)
        for (auto& [col, cell] : cols) {
            if (cell.sharedIndex < 0 || cell.formulaXml.isEmpty() || intact.contains(cell.sharedIndex)) continue;
            const auto master = sheet.sharedFormulas.find(cell.sharedIndex);
            // With no formula recorded for the group there is nothing to expand, and the cell
            // keeps its XML.
            if (master == sheet.sharedFormulas.end()) continue;
            const auto& m = master->second;
            // The shift is the distance from the master: for a master in C2 and a cell in C5 it is
            // 3 rows and 0 columns.
            cell.formulaXml = QLatin1String("<") + sheet.layout.prefix + QLatin1String("f>")
                + escapeXml(shiftFormula(m.formula, row - m.row, col - m.col)) + QLatin1String("</")
                + sheet.layout.prefix + QLatin1String("f>");
            // The cell leaves the group, so a later write does not expand it again.
            cell.sharedIndex = -1;
            cell.sharedMaster = false;
            // Without this, sheetDataXml would copy the old XML, which still refers to the lost
            // master.
            cell.raw.clear();
        }
}

// Joins neighbouring columns with equal settings into one element: equal columns 2, 3 and 4 plus
// column 6 give min 2, max 4 and then min 6, max 6.
QString colsXml(const SheetData& sheet)
{
    const QString& p = sheet.layout.prefix;
    QString x;
    auto it = sheet.cols.begin();
    while (it != sheet.cols.end()) {
        const int first = it->first;
        int last = first;
        const ColInfo& info = it->second;
        auto next = std::next(it);
        // Adjacency is tested as well as equality because the map has gaps; a run across a gap
        // would format columns that have no entry.
        while (next != sheet.cols.end() && next->first == last + 1 && next->second == info) {
            last = next->first;
            ++next;
        }
        const bool custom = info.width >= 0;
        // A column may have a style or be hidden without a width of its own. The default is then
        // written, without customWidth.
        const double width = custom ? widthToXml(info.width) : sheet.layout.defaultColWidthXml;
        x += u'<' + p + QLatin1String("col min=\"") + QString::number(first) + QLatin1String("\" max=\"") + QString::number(last)
            + QLatin1String("\" width=\"") + numberXml(width) + u'"';
        if (info.style >= 0) x += QLatin1String(" style=\"") + QString::number(info.style) + u'"';
        // A width of 0 is written as hidden too, even if the flag is not set.
        if (info.hidden || (custom && info.width == 0)) x += QLatin1String(" hidden=\"1\"");
        if (custom) x += QLatin1String(" customWidth=\"1\"");
        x += attrsXml(info.attrs) + QLatin1String("/>");
        it = next;
    }
    return x.isEmpty() ? QString() : u'<' + p + QLatin1String("cols>") + x + QLatin1String("</") + p + QLatin1String("cols>");
}

// Walks the cell map and the row map side by side, both ordered by row, so a row found in either
// or both is written once and in ascending order.
QString sheetDataXml(const SheetData& sheet, SharedStrings& strings)
{
    const QString& p = sheet.layout.prefix;
    QString x = u'<' + p + QLatin1String("sheetData>");
    auto cellRow = sheet.cells.begin();
    auto infoRow = sheet.rows.begin();
    while (cellRow != sheet.cells.end() || infoRow != sheet.rows.end()) {
        // A finished map counts as row kMaxRows + 1, past every valid row, so the other map
        // decides.
        const int row = std::min(cellRow != sheet.cells.end() ? cellRow->first : kMaxRows + 1,
                                 infoRow != sheet.rows.end() ? infoRow->first : kMaxRows + 1);
        QString cells;
        if (cellRow != sheet.cells.end() && cellRow->first == row) {
            // Raw XML takes precedence over the fields: whoever changes a cell's value, style or
            // formula has to clear raw, or the change is not written.
            for (const auto& [col, cell] : cellRow->second)
                cells += cell.raw.isEmpty() ? cellXml(row, col, cell, strings, p) : cell.raw;
            ++cellRow;
        }
        const RowInfo* info = nullptr;
        if (infoRow != sheet.rows.end() && infoRow->first == row) {
            info = &infoRow->second;
            ++infoRow;
        }
        // Happens when cellXml returned nothing for each cell of a row that has no format or
        // attributes.
        if (cells.isEmpty() && !info) continue;
        x += u'<' + p + QLatin1String("row r=\"") + QString::number(row) + u'"';
        if (info) {
            if (info->style >= 0) x += QLatin1String(" s=\"") + QString::number(info->style) + QLatin1String("\" customFormat=\"1\"");
            x += attrsXml(info->attrs);
        }
        x += cells.isEmpty() ? QStringLiteral("/>") : u'>' + cells + QLatin1String("</") + p + QLatin1String("row>");
    }
    return x + QLatin1String("</") + p + QLatin1String("sheetData>");
}

QString mergesXml(const SheetData& sheet)
{
    // <mergeCells> may not be empty in the file format. The empty result makes writeSheet remove
    // an element that was there, or add none.
    if (sheet.merges.isEmpty()) return {};
    const QString& p = sheet.layout.prefix;
    QString x = u'<' + p + QLatin1String("mergeCells count=\"") + QString::number(sheet.merges.size()) + QLatin1String("\">");
    for (const CellRange& m : sheet.merges) x += u'<' + p + QLatin1String("mergeCell ref=\"") + m.toA1() + QLatin1String("\"/>");
    return x + QLatin1String("</") + p + QLatin1String("mergeCells>");
}

} // namespace

QString emptySheetXml()
{
    // <sheetData/> has to be present: parseSheet rejects a sheet without it, and writeSheet puts
    // the cells in its place.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
        "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData/>"
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</worksheet>");
}

void parseSheet(const QString& xml, const SharedStrings& strings, SheetData& out)
{
    out = SheetData();
    SheetLayout& L = out.layout;
    L.xml = xml;
    L.prefix = rootPrefix(xml);
    // Holds until a <sheetFormatPr> gives another width.
    L.defaultColWidthXml = widthToXml(8.43);
    // Reads the very copy that writeSheet later edits, so the recorded offsets fit it.
    XmlCursor cur(L.xml);
    auto& r = cur.reader();
    if (!r.readNextStartElement() || r.name() != QLatin1String("worksheet"))
        throw WorkbookError(QStringLiteral("工作表无法读取：%1").arg(r.hasError() ? r.errorString() : QStringLiteral("不是工作表")));
    // The elements that precede <mergeCells> in the format's fixed order, from <sheetData> on.
    // With <sheetData>, <autoFilter> and <pageMargins>, new merges go in right after <autoFilter>.
    static const QStringList beforeMerges = {"sheetData", "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
                                             "autoFilter", "sortState", "dataConsolidate", "customSheetViews"};
    while (r.readNextStartElement()) {
        const QString name = r.name().toString();
        const qsizetype start = cur.startOffset();
        if (name == QLatin1String("dimension")) {
            L.dimensionStart = start;
            L.dimensionEnd = cur.skipElement();
        } else if (name == QLatin1String("sheetFormatPr")) {
            const auto a = r.attributes();
            // defaultColWidth is already in file units and is taken as it stands. baseColWidth
            // counts characters: 8 becomes 8.43 and then 9.140625.
            if (a.hasAttribute(QLatin1String("defaultColWidth"))) L.defaultColWidthXml = a.value(QLatin1String("defaultColWidth")).toDouble();
            else if (a.hasAttribute(QLatin1String("baseColWidth")))
                L.defaultColWidthXml = widthToXml(a.value(QLatin1String("baseColWidth")).toDouble() + 0.43);
            cur.skipElement();
        } else if (name == QLatin1String("cols")) {
            L.colsStart = start;
            // r belongs to cur, so once the columns are read, cur.offset() gives the end of
            // <cols>.
            parseCols(r, out);
            L.colsEnd = cur.offset();
        } else if (name == QLatin1String("sheetData")) {
            L.dataStart = start;
            parseSheetData(cur, strings, out);
            L.dataEnd = cur.offset();
            L.mergeInsertAt = L.dataEnd;
        } else if (name == QLatin1String("mergeCells")) {
            L.mergeStart = start;
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("mergeCell")) {
                    if (const auto m = CellRange::parse(r.attributes().value(QLatin1String("ref")))) out.merges.append(*m);
                }
                r.skipCurrentElement();
            }
            L.mergeEnd = cur.offset();
        } else {
            const qsizetype end = cur.skipElement();
            if (beforeMerges.contains(name)) L.mergeInsertAt = end;
        }
    }
    // Broken XML also ends the loop, so the error has to be checked here, before the partly filled
    // result is used.
    if (r.hasError()) throw WorkbookError(QStringLiteral("工作表无法读取：%1").arg(r.errorString()));
    // writeSheet replaces this element unconditionally and needs its offsets.
    if (L.dataStart < 0) throw WorkbookError(QStringLiteral("工作表无法读取：缺少单元格数据"));
}

QString writeSheet(SheetData& sheet, SharedStrings& strings)
{
    // Has to run before the cells are written, as it changes their formulas and clears their raw
    // XML. This is why the sheet is not const.
    expandOrphanedSharedFormulas(sheet);
    const SheetLayout& L = sheet.layout;
    struct Edit { qsizetype at, len; QString text; };
    std::vector<Edit> edits;

    const QString merges = mergesXml(sheet);
    // An existing element is replaced, by nothing if no merges are left; otherwise a new one is
    // inserted with length 0.
    if (L.mergeStart >= 0) edits.push_back({L.mergeStart, L.mergeEnd - L.mergeStart, merges});
    else if (!merges.isEmpty()) edits.push_back({L.mergeInsertAt, 0, merges});

    edits.push_back({L.dataStart, L.dataEnd - L.dataStart, sheetDataXml(sheet, strings)});

    const QString cols = colsXml(sheet);
    // <cols> stands before <sheetData>, so a new one shares its offset with the edit that replaces
    // the cell data.
    if (L.colsStart >= 0) edits.push_back({L.colsStart, L.colsEnd - L.colsStart, cols});
    else if (!cols.isEmpty()) edits.push_back({L.dataStart, 0, cols});

    if (L.dimensionStart >= 0) {
        const auto used = usedRangeOf(sheet);
        edits.push_back({L.dimensionStart, L.dimensionEnd - L.dimensionStart,
                         u'<' + L.prefix + QLatin1String("dimension ref=\"") + (used ? used->toA1() : QStringLiteral("A1")) + QLatin1String("\"/>")});
    }
    // From the end backwards; at one offset the replacement goes first, so an insertion lands before it.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
        // For <cols> inserted at 300 and <sheetData> replaced from 300, the replacement runs
        // first. In the other order it would overwrite the start of the new <cols>.
        return a.at != b.at ? a.at > b.at : a.len > b.len;
    });
    // Works on a copy: the layout keeps the text its offsets refer to, so the sheet can be written
    // again.
    QString out = L.xml;
    for (const auto& e : edits) out.replace(e.at, e.len, e.text);
    return out;
}

std::optional<CellRange> usedRangeOf(const SheetData& sheet)
{
    std::optional<CellRange> used;
    for (const auto& [row, cols] : sheet.cells)
        for (const auto& [col, cell] : cols) {
            // Cells with neither content nor style do not count, the same test by which cellXml
            // leaves them out. Formats of whole rows or columns are not considered either.
            if (cell.value.isEmpty() && cell.style == 0 && cell.formulaXml.isEmpty()) continue;
            // Starts as a single cell and grows: B2 and D5 give B2:D5.
            if (!used) used = CellRange::cell(row, col);
            used->firstRow = std::min(used->firstRow, row);
            used->lastRow = std::max(used->lastRow, row);
            used->firstCol = std::min(used->firstCol, col);
            used->lastCol = std::max(used->lastCol, col);
        }
    return used;
}

} // namespace xl::detail
