/*
 * Carries out operations on a block of cells, whole rows or whole columns, and returns the range
 * itself so that calls can be chained. Storage is sparse: presentCells finds the cells that exist,
 * and the clearing methods touch only those. The format setters all pass through applyFormat,
 * which replaces style indexes using the workbook's shared style table. Methods that edit the
 * sheet data directly also set its changed flag, without which savePackage would not write the
 * edits.
 */
#include "platform/workbook/AutoFit.h"
#include "platform/workbook/Worksheet.h"
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookImpl.h"

#include <unordered_map>

namespace xl {

namespace {

// Positions of the cells present in a block, collected first so the caller may erase them.
std::vector<std::pair<int, int>> presentCells(const detail::SheetData& d, const CellRange& r)
{
    // lower_bound jumps to the first stored row and column, so the cost follows the number of
    // stored cells and not the size of the block.
    std::vector<std::pair<int, int>> out;
    for (auto row = d.cells.lower_bound(r.firstRow); row != d.cells.end() && row->first <= r.lastRow; ++row)
        for (auto col = row->second.lower_bound(r.firstCol); col != row->second.end() && col->first <= r.lastCol; ++col)
            out.emplace_back(row->first, col->first);
    return out;
}

} // namespace

// Visits every position in the block, stored or not, so the cost grows with its area.
Range& Range::setValue(const CellValue& value)
{
    if (kind_ != Kind::Cells) throw WorkbookError(QStringLiteral("不能向整行或整列写入数值"));
    for (int r = r_.firstRow; r <= r_.lastRow; ++r)
        for (int c = r_.firstCol; c <= r_.lastCol; ++c) ws_->setValue(r, c, value);
    return *this;
}

// Removes cells together with their formatting, and each merge that even partly overlaps the
// range.
Range& Range::clear()
{
    detail::SheetData& d = ws_->data();
    for (const auto& [r, c] : presentCells(d, r_)) d.erase(r, c);
    d.merges.removeIf([&](const CellRange& m) { return m.intersects(r_); });
    if (kind_ == Kind::Rows) {
        for (auto it = d.rows.lower_bound(r_.firstRow); it != d.rows.end() && it->first <= r_.lastRow;) {
            // -1 means no style of its own. The entry stays if it still carries other attributes,
            // which clearing must not lose.
            it->second.style = -1;
            it = it->second.attrs.empty() ? d.rows.erase(it) : std::next(it);
        }
    } else if (kind_ == Kind::Columns) {
        for (auto it = d.cols.lower_bound(r_.firstCol); it != d.cols.end() && it->first <= r_.lastCol;) {
            it->second.style = -1;
            // A negative width means none was set. A column with a width, a hidden flag or other
            // attributes keeps its entry and loses only the style.
            const bool plain = it->second.width < 0 && !it->second.hidden && it->second.attrs.empty();
            it = plain ? d.cols.erase(it) : std::next(it);
        }
    }
    d.changed = true;
    return *this;
}

// Unlike clear(), this keeps formatting, merges and the row and column styles.
Range& Range::clearContents()
{
    detail::SheetData& d = ws_->data();
    for (const auto& [r, c] : presentCells(d, r_)) {
        detail::Cell* cell = d.find(r, c);
        if (cell->value.isEmpty() && cell->formulaXml.isEmpty()) continue;
        cell->value = CellValue();
        cell->formulaXml.clear();
        cell->raw.clear();
        // A cell left with style 0 is dropped, while one with another style stays as an empty
        // formatted cell.
        if (cell->style == 0) d.erase(r, c);
    }
    d.changed = true;
    return *this;
}

Range& Range::merge()
{
    if (kind_ != Kind::Cells) throw WorkbookError(QStringLiteral("只能合并单元格区域"));
    if (r_.isSingleCell()) return *this;
    detail::SheetData& d = ws_->data();
    // Merged areas must not overlap, so older merges touching the block are dissolved first.
    d.merges.removeIf([&](const CellRange& m) { return m.intersects(r_); });
    // Only the top-left cell keeps its value, since a merged area shows just that one.
    for (const auto& [r, c] : presentCells(d, r_))
        if (r != r_.firstRow || c != r_.firstCol) ws_->setValue(r, c, CellValue());
    d.merges.append(r_);
    d.changed = true;
    return *this;
}

// A merge is dissolved whole even if the range covers only part of it: unmerging B2 also undoes
// A1:C3.
Range& Range::unmerge()
{
    detail::SheetData& d = ws_->data();
    d.merges.removeIf([&](const CellRange& m) { return m.intersects(r_); });
    d.changed = true;
    return *this;
}

// change runs once for each distinct old style, not once per cell: a thousand cells using styles 0
// and 3 cause two calls. It must therefore depend on nothing but the format it is given.
Range& Range::applyFormat(const std::function<void(CellFormat&)>& change)
{
    detail::SheetData& d = ws_->data();
    detail::StyleTable& table = ws_->wb_->styles;
    std::unordered_map<int, int> changed;
    auto restyle = [&](int old) {
        const auto it = changed.find(old);
        if (it != changed.end()) return it->second;
        // A copy, because other cells may share the table entry and must keep their look.
        CellFormat f = table.at(old);
        change(f);
        const int n = table.intern(f);
        changed.emplace(old, n);
        return n;
    };
    auto restyleCell = [&](detail::Cell& cell) {
        const int n = restyle(cell.style);
        if (n != cell.style) {
            cell.style = n;
            cell.raw.clear();
        }
    };

    switch (kind_) {
    case Kind::Cells:
        for (int r = r_.firstRow; r <= r_.lastRow; ++r)
            for (int c = r_.firstCol; c <= r_.lastCol; ++c) {
                if (detail::Cell* cell = d.find(r, c)) {
                    restyleCell(*cell);
                    continue;
                }
                // A position without a cell starts from its base style, and a cell is created only
                // if the result differs. Turning bold off where nothing is bold thus adds no
                // cells.
                const int base = ws_->baseStyle(r, c);
                const int n = restyle(base);
                if (n != base) d.cells[r][c].style = n;
            }
        break;
    case Kind::Rows:
        for (int r = r_.firstRow; r <= r_.lastRow; ++r) {
            detail::RowInfo& info = d.rows[r];
            // Turns -1, no style, into the default style 0, which is a valid table index.
            info.style = restyle(std::max(info.style, 0));
            // Stored cells carry their own style, which wins over the row's, so they have to be
            // restyled too.
            const auto cells = d.cells.find(r);
            if (cells != d.cells.end())
                for (auto& [c, cell] : cells->second) restyleCell(cell);
        }
        break;
    case Kind::Columns:
        for (int c = r_.firstCol; c <= r_.lastCol; ++c) {
            detail::ColInfo& info = d.cols[c];
            info.style = restyle(std::max(info.style, 0));
        }
        // As with rows, the column style doesn't reach stored cells, so these are changed one by
        // one.
        for (auto& [r, cells] : d.cells)
            for (auto it = cells.lower_bound(r_.firstCol); it != cells.end() && it->first <= r_.lastCol; ++it) restyleCell(it->second);
        break;
    }
    d.changed = true;
    return *this;
}

Range& Range::setNumberFormat(const QString& code)
{
    const QString c = code.isEmpty() ? QStringLiteral("General") : code;
    return applyFormat([&](CellFormat& f) { f.numberFormat = c; });
}
Range& Range::setFontName(const QString& name) { return applyFormat([&](CellFormat& f) { f.font.name = name; }); }
Range& Range::setFontSize(double points)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well; 1 and 409 themselves are allowed.
    if (!(points >= 1 && points <= 409)) throw WorkbookError(QStringLiteral("字号无效：%1").arg(points));
    return applyFormat([&](CellFormat& f) { f.font.size = points; });
}
Range& Range::setBold(bool on) { return applyFormat([&](CellFormat& f) { f.font.bold = on; }); }
Range& Range::setItalic(bool on) { return applyFormat([&](CellFormat& f) { f.font.italic = on; }); }
Range& Range::setUnderline(bool on)
{
    // An empty string stands for no underline.
    return applyFormat([&](CellFormat& f) { f.font.underline = on ? QStringLiteral("single") : QString(); });
}
Range& Range::setFontColor(const QColor& color) { return applyFormat([&](CellFormat& f) { f.font.color = XColor::rgb(color); }); }
Range& Range::setFillColor(const QColor& color) { return applyFormat([&](CellFormat& f) { f.setFillColor(color); }); }
Range& Range::setHorizontalAlignment(HAlign a) { return applyFormat([&](CellFormat& f) { f.hAlign = a; }); }
Range& Range::setVerticalAlignment(VAlign a) { return applyFormat([&](CellFormat& f) { f.vAlign = a; }); }
Range& Range::setWrapText(bool on) { return applyFormat([&](CellFormat& f) { f.wrap = on; }); }
Range& Range::setBorders(BorderLine line, const QColor& color)
{
    return applyFormat([&](CellFormat& f) { f.setBorders(line, color); });
}

Range& Range::setColumnWidth(double characters)
{
    if (!(characters >= 0 && characters <= 255)) throw WorkbookError(QStringLiteral("列宽无效：%1").arg(characters));
    detail::SheetData& d = ws_->data();
    for (int c = r_.firstCol; c <= r_.lastCol; ++c) {
        detail::ColInfo& info = d.cols[c];
        info.width = characters;
        // Width 0 hides the column, and a later positive width shows it again.
        info.hidden = characters == 0;
    }
    d.changed = true;
    return *this;
}

Range& Range::autoFitColumns()
{
    detail::SheetData& d = ws_->data();
    const auto used = ws_->usedRange();
    if (!used) return *this;
    // Limits the work to columns in use; if the range lies outside them, firstCol exceeds lastCol
    // and the loop doesn't run.
    const int firstCol = std::max(r_.firstCol, used->firstCol), lastCol = std::min(r_.lastCol, used->lastCol);
    const detail::StyleTable& table = ws_->wb_->styles;
    // Text in a merge spanning several columns has more room than one column, so it mustn't widen
    // this one. Merges within a single column still count.
    auto inWideMerge = [&](int r, int c) {
        return std::any_of(d.merges.begin(), d.merges.end(),
                           [&](const CellRange& m) { return m.colCount() > 1 && m.contains(r, c); });
    };
    for (int c = firstCol; c <= lastCol; ++c) {
        std::vector<std::pair<QString, FontFormat>> texts;
        for (auto row = d.cells.lower_bound(r_.firstRow); row != d.cells.end() && row->first <= r_.lastRow; ++row) {
            const auto cell = row->second.find(c);
            if (cell == row->second.end() || cell->second.value.isEmpty() || inWideMerge(row->first, c)) continue;
            const CellFormat& f = table.at(cell->second.style);
            // Measures the text as the number format shows it, not the stored value.
            texts.emplace_back(displayText(cell->second.value, f.numberFormat), f.font);
        }
        const double width = fitColumnWidth(texts, table.at(0).font);
        // Without a positive width the column stays as it was, hidden or not; otherwise fitting
        // also unhides it.
        if (width > 0) {
            detail::ColInfo& info = d.cols[c];
            info.width = width;
            info.hidden = false;
            d.changed = true;
        }
    }
    return *this;
}

} // namespace xl
