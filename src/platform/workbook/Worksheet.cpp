/*
 * Implements reading and writing of cells, sheet name, visibility and pictures, and creates the
 * Range objects used for formatting. A Worksheet holds only two pointers, to the workbook and to
 * its own sheet entry, so copies of it work on the same state. Reads look in a sparse cell map
 * and, for formats, fall back to the row's and then the column's style. Cell writes check their
 * input before they edit the map and set the changed flag.
 */
#include "platform/workbook/Worksheet.h"

#include "platform/workbook/SheetXml.h"
#include "platform/workbook/TypedEntry.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookImpl.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <cmath>

namespace xl {

namespace {
constexpr int kMaxTextLength = 32767;

// Both limits are inclusive and counting starts at 1. Callers run this before they touch the cell
// map, so no key outside the sheet gets in.
void checkCell(int row, int col)
{
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols)
        throw WorkbookError(QStringLiteral("单元格(%1, %2)不在工作表范围内").arg(row).arg(col));
}
} // namespace

detail::SheetData& Worksheet::data() const { return wb_->data(*entry_); }
void Worksheet::touch() const { data().changed = true; }

QString Worksheet::name() const { return entry_->name; }

void Worksheet::setName(const QString& name)
{
    if (name == entry_->name) return;
    QStringList others;
    // The sheet's own entry is left out, so the new name is tested only against the other sheets.
    for (const auto& s : wb_->sheets)
        if (s.get() != entry_) others << s->name;
    const QString error = sheetNameError(name, others);
    if (!error.isEmpty()) throw WorkbookError(error);
    // The pair must be recorded before the name is overwritten. Renaming A to B and then to C
    // leaves two pairs, in that order.
    wb_->renames.append({entry_->name, name});
    entry_->name = name;
}

bool Worksheet::isVisible() const { return entry_->state.isEmpty(); }

void Worksheet::setVisible(bool visible)
{
    if (visible) {
        entry_->state.clear();
        return;
    }
    // An empty state means visible. With two sheets of which one is already hidden, hiding the
    // other throws.
    const bool otherVisible = std::any_of(wb_->sheets.begin(), wb_->sheets.end(),
                                          [&](const auto& s) { return s.get() != entry_ && s->state.isEmpty(); });
    if (!otherVisible) throw WorkbookError(QStringLiteral("工作簿中至少要有一个可见的工作表"));
    entry_->state = QStringLiteral("hidden");
}

CellValue Worksheet::value(int row, int col) const
{
    checkCell(row, col);
    const detail::Cell* c = data().find(row, col);
    return c ? c->value : CellValue();
}

// Finds the style for a cell without an entry of its own; a row's style wins over a column's. A
// negative style means none is set, so a row entry holding -1 falls through to the column, and 0
// is the default.
int Worksheet::baseStyle(int row, int col) const
{
    const detail::SheetData& d = data();
    const auto r = d.rows.find(row);
    if (r != d.rows.end() && r->second.style >= 0) return r->second.style;
    const auto c = d.cols.find(col);
    if (c != d.cols.end() && c->second.style >= 0) return c->second.style;
    return 0;
}

void Worksheet::setValue(int row, int col, const CellValue& value)
{
    checkCell(row, col);
    switch (value.type()) {
    case CellValue::Type::Text:
        // QString counts UTF-16 units, so a character outside the basic plane counts as two.
        if (value.toText().size() > kMaxTextLength)
            throw WorkbookError(QStringLiteral("单元格%1的文字超过%2个字符").arg(cellName(row, col)).arg(kMaxTextLength));
        break;
    case CellValue::Type::Number:
        if (!std::isfinite(value.toNumber())) throw WorkbookError(QStringLiteral("单元格%1的数值无效").arg(cellName(row, col)));
        break;
    case CellValue::Type::Error: throw WorkbookError(QStringLiteral("不能向单元格写入错误值"));
    default: break;
    }
    detail::SheetData& d = data();
    detail::Cell* c = d.find(row, col);
    if (!c) {
        // Emptying a cell that has no entry changes nothing, so the changed flag stays as it was.
        if (value.isEmpty()) return;
        detail::Cell fresh;
        // Once the cell has an entry, format() no longer looks at the row or column, so their
        // style must be copied here or the cell would lose it.
        fresh.style = baseStyle(row, col);
        c = &(d.cells[row][col] = fresh);
    }
    c->value = value;
    c->formulaXml.clear();
    c->raw.clear();
    // An empty cell stays in the map only to carry a style. The erase ends the life of what c
    // points to, so c must not be used after it.
    if (value.isEmpty() && c->style == 0) d.erase(row, col);
    d.changed = true;
}

void Worksheet::setTypedText(int row, int col, const QString& text)
{
    const QString format = numberFormat(row, col);
    if (isTextFormat(format)) {
        // One leading apostrophe is dropped: '007 is stored as the text 007, and a lone apostrophe
        // empties the cell.
        const QString kept = text.startsWith(u'\'') ? text.mid(1) : text;
        setValue(row, col, kept.isEmpty() ? CellValue() : CellValue::text(kept));
        return;
    }
    const TypedEntry e = typedEntry(text);
    setValue(row, col, e.value);
    // A format implied by the entry replaces only General, so a format the cell already had is
    // kept.
    if (!e.numberFormat.isEmpty() && format == QLatin1String("General")) cell(row, col).setNumberFormat(e.numberFormat);
}

std::optional<CellRange> Worksheet::usedRange() const { return detail::usedRangeOf(data()); }

CellFormat Worksheet::format(int row, int col) const
{
    checkCell(row, col);
    const detail::Cell* c = data().find(row, col);
    return wb_->styles.at(c ? c->style : baseStyle(row, col));
}

Range Worksheet::range(const QString& a1)
{
    if (const auto r = CellRange::parse(a1)) return Range(this, *r, Range::Kind::Cells);
    static const QRegularExpression whole(QStringLiteral("^\\$?([A-Za-z]{1,3}|[0-9]{1,7}):\\$?([A-Za-z]{1,3}|[0-9]{1,7})$"));
    const auto m = whole.match(a1.trimmed());
    if (m.hasMatch()) {
        bool firstIsRow = false, lastIsRow = false;
        const int a = m.captured(1).toInt(&firstIsRow);
        const int b = m.captured(2).toInt(&lastIsRow);
        // Reversed ends are put in order, so 5:3 gives rows 3 to 5. A mix such as A:3 fits neither
        // branch and reaches the throw below.
        if (firstIsRow && lastIsRow && a >= 1 && b >= 1 && a <= kMaxRows && b <= kMaxRows) return rows(std::min(a, b), std::max(a, b));
        const int c1 = columnNumber(m.captured(1)), c2 = columnNumber(m.captured(2));
        if (!firstIsRow && !lastIsRow && c1 && c2) return columns(std::min(c1, c2), std::max(c1, c2));
    }
    throw WorkbookError(QStringLiteral("单元格区域无效：%1").arg(a1));
}

Range Worksheet::range(int firstRow, int firstCol, int lastRow, int lastCol)
{
    const CellRange r{firstRow, firstCol, lastRow, lastCol};
    if (!r.isValid()) throw WorkbookError(QStringLiteral("单元格区域无效：(%1, %2)-(%3, %4)").arg(firstRow).arg(firstCol).arg(lastRow).arg(lastCol));
    return Range(this, r, Range::Kind::Cells);
}

Range Worksheet::cell(int row, int col) { return range(row, col, row, col); }

Range Worksheet::rows(int first, int last)
{
    // Whole rows are kept as a full-width block; only the Kind tells them from a block of cells
    // with the same bounds.
    const CellRange r{first, 1, last, kMaxCols};
    if (!r.isValid()) throw WorkbookError(QStringLiteral("行号无效：%1-%2").arg(first).arg(last));
    return Range(this, r, Range::Kind::Rows);
}

Range Worksheet::columns(int first, int last)
{
    const CellRange r{1, first, kMaxRows, last};
    if (!r.isValid()) throw WorkbookError(QStringLiteral("列号无效：%1-%2").arg(first).arg(last));
    return Range(this, r, Range::Kind::Columns);
}

QList<CellRange> Worksheet::mergedRanges() const { return data().merges; }

double Worksheet::columnWidth(int col) const
{
    checkCell(1, col);
    const detail::SheetData& d = data();
    const auto c = d.cols.find(col);
    if (c != d.cols.end()) {
        // Hidden wins over any stored width, and a negative width means unset and falls through to
        // the default.
        if (c->second.hidden) return 0;
        if (c->second.width >= 0) return c->second.width;
    }
    return wb_->fromFile ? detail::widthFromXml(d.layout.defaultColWidthXml) : 8.43;
}

void Worksheet::insertPicture(int row, int col, const QImage& image)
{
    checkCell(row, col);
    if (wb_->fromFile) throw WorkbookError(QStringLiteral("只能在新建的工作簿中插入图片"));
    if (image.isNull()) throw WorkbookError(QStringLiteral("图片为空，无法插入"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw WorkbookError(QStringLiteral("图片无法保存为PNG"));
    data().pictures.append({row, col, png});
    touch();
}

} // namespace xl
