// Writing a workbook created here with the writer library.
#include "platform/workbook/WorkbookError.h"
#include "platform/workbook/WorkbookImpl.h"

#include <QFile>
#include <unordered_map>
#include <xlsxwriter.h>

namespace xl::detail {

namespace {

// rgb() gives 0xAARRGGBB and the mask drops the alpha byte, so opaque red 0xFFFF0000 becomes
// 0xFF0000. Callers test the colour for validity first, because an invalid one would still yield a
// number.
lxw_color_t lxwColor(const XColor& c)
{
    const QColor q = c.toQColor();
    return lxw_color_t(q.rgb() & 0xFFFFFF);
}

uint8_t underlineCode(const QString& u)
{
    if (u == QLatin1String("single")) return LXW_UNDERLINE_SINGLE;
    if (u == QLatin1String("double")) return LXW_UNDERLINE_DOUBLE;
    if (u == QLatin1String("singleAccounting")) return LXW_UNDERLINE_SINGLE_ACCOUNTING;
    if (u == QLatin1String("doubleAccounting")) return LXW_UNDERLINE_DOUBLE_ACCOUNTING;
    return LXW_UNDERLINE_NONE;
}

// Bottom is the default, so it has no code here and make() does not ask for it.
uint8_t vAlignCode(VAlign v)
{
    switch (v) {
    case VAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case VAlign::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case VAlign::Justify: return LXW_ALIGN_VERTICAL_JUSTIFY;
    case VAlign::Distributed: return LXW_ALIGN_VERTICAL_DISTRIBUTED;
    case VAlign::Bottom: break;
    }
    return LXW_ALIGN_NONE;
}

// Turns style indexes into library formats, shared by all sheets of one output file. The formats
// belong to the lxw_workbook and are freed by workbook_close, so the pointers must not be used
// after that. The style table is held by reference and must outlive this object.
class Formats {
public:
    Formats(lxw_workbook* wb, const StyleTable& table) : wb_(wb), table_(table) {}

    // Zero and negative styles give nullptr, which the library takes as its default format, so
    // callers can pass an unset style of -1 as it is. Other styles are built on first use: a
    // thousand cells with style 5 share one format.
    lxw_format* get(int style)
    {
        if (style <= 0) return nullptr;
        auto it = cache_.find(style);
        if (it != cache_.end()) return it->second;
        lxw_format* f = make(table_.at(style));
        cache_.emplace(style, f);
        return f;
    }
    // A format without any property set. It is needed because the library ignores a blank cell
    // written with a null format.
    lxw_format* plain()
    {
        if (!plain_) plain_ = workbook_add_format(wb_);
        return plain_;
    }

private:
    lxw_format* make(const CellFormat& c)
    {
        lxw_format* f = workbook_add_format(wb_);
        // Properties equal to those of a default CellFormat are skipped and so keep the library's
        // own defaults.
        const CellFormat def;
        if (c.font.name != def.font.name && !c.font.name.isEmpty()) format_set_font_name(f, c.font.name.toUtf8().constData());
        if (c.font.size != def.font.size && c.font.size > 0) format_set_font_size(f, c.font.size);
        if (c.font.bold) format_set_bold(f);
        if (c.font.italic) format_set_italic(f);
        if (c.font.strike) format_set_font_strikeout(f);
        if (!c.font.underline.isEmpty()) format_set_underline(f, underlineCode(c.font.underline));
        if (c.font.color.toQColor().isValid()) format_set_font_color(f, lxwColor(c.font.color));
        const QColor fill = c.fillColor();
        if (fill.isValid()) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(fill.rgb() & 0xFFFFFF));
        }
        // The setters are passed in so that the four edges follow one rule: no line writes
        // nothing, and a line without a valid colour keeps the automatic one. The cast needs the
        // BorderLine values to equal the library's border codes.
        const auto edge = [&](const BorderEdge& e, void (*setStyle)(lxw_format*, uint8_t), void (*setColor)(lxw_format*, lxw_color_t)) {
            if (e.line == BorderLine::None) return;
            setStyle(f, uint8_t(e.line));
            if (e.color.toQColor().isValid()) setColor(f, lxwColor(e.color));
        };
        edge(c.border.left, format_set_left, format_set_left_color);
        edge(c.border.right, format_set_right, format_set_right_color);
        edge(c.border.top, format_set_top, format_set_top_color);
        edge(c.border.bottom, format_set_bottom, format_set_bottom_color);
        // HAlign is cast directly, so its values must equal the library's codes, while VAlign is
        // mapped. The library stores horizontal and vertical alignment apart, so the second call
        // does not undo the first.
        if (c.hAlign != HAlign::General) format_set_align(f, uint8_t(c.hAlign));
        if (c.vAlign != VAlign::Bottom) format_set_align(f, vAlignCode(c.vAlign));
        if (c.wrap) format_set_text_wrap(f);
        if (c.shrink) format_set_shrink(f);
        if (c.indent) format_set_indent(f, uint8_t(c.indent));
        if (c.rotation) format_set_rotation(f, int16_t(c.rotation));
        if (c.numberFormat != QLatin1String("General")) format_set_num_format(f, c.numberFormat.toUtf8().constData());
        return f;
    }

    lxw_workbook* wb_;
    const StyleTable& table_;
    std::unordered_map<int, lxw_format*> cache_;
    lxw_format* plain_ = nullptr;
};

void check(lxw_error err, const QString& what)
{
    if (err != LXW_NO_ERROR) throw WorkbookError(QStringLiteral("%1：%2").arg(what, QString::fromUtf8(lxw_strerror(err))));
}

// Writes one sheet, turning rows and columns counted from 1 into the library's counting from 0.
// Merges must come before cells, because the merge call writes the whole area and the cell pass
// then overwrites it with the real contents.
void writeSheet(lxw_worksheet* ws, const SheetData& d, Formats& formats)
{
    const QString failed = QStringLiteral("无法写入工作表");
    // Columns, in runs of equal settings.
    for (auto it = d.cols.begin(); it != d.cols.end();) {
        // A run grows while the next key is adjacent and its settings are equal. Columns 2, 3 and
        // 4 with the same settings become one call for 1 to 3; a gap or a difference starts a new
        // run.
        const int first = it->first;
        int last = first;
        auto next = std::next(it);
        while (next != d.cols.end() && next->first == last + 1 && next->second == it->second) last = (next++)->first;
        const ColInfo& c = it->second;
        lxw_row_col_options opt{};
        // A width of 0 hides the column just as the flag does, while a negative width means unset
        // and gets the library's default.
        opt.hidden = c.hidden || c.width == 0;
        check(worksheet_set_column_opt(ws, lxw_col_t(first - 1), lxw_col_t(last - 1), c.width >= 0 ? c.width : LXW_DEF_COL_WIDTH,
                                       formats.get(c.style), &opt), failed);
        it = next;
    }
    for (const auto& [row, info] : d.rows)
        if (info.style >= 0) check(worksheet_set_row(ws, lxw_row_t(row - 1), LXW_DEF_ROW_HEIGHT, formats.get(info.style)), failed);
    for (const CellRange& m : d.merges) {
        // The area is merged with empty text; the first cell's value follows in the cell pass.
        // Without an entry for that cell the default format is used.
        const Cell* first = d.find(m.firstRow, m.firstCol);
        check(worksheet_merge_range(ws, lxw_row_t(m.firstRow - 1), lxw_col_t(m.firstCol - 1), lxw_row_t(m.lastRow - 1),
                                    lxw_col_t(m.lastCol - 1), "", formats.get(first ? first->style : 0)),
              failed);
        // The merge call formats every cell of the area like the first; cells of their own come below.
        for (int r = m.firstRow; r <= m.lastRow; ++r)
            for (int c = m.firstCol; c <= m.lastCol; ++c)
                if (!d.find(r, c)) check(worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), formats.plain()), failed);
    }
    for (const auto& [row, cols] : d.cells)
        for (const auto& [col, cell] : cols) {
            const auto r = lxw_row_t(row - 1);
            const auto c = lxw_col_t(col - 1);
            lxw_format* f = formats.get(cell.style);
            switch (cell.value.type()) {
            case CellValue::Type::Empty:
                // An empty cell is worth writing only for its format, so one with style 0 is left
                // out.
                if (f) check(worksheet_write_blank(ws, r, c, f), failed);
                break;
            case CellValue::Type::Number: check(worksheet_write_number(ws, r, c, cell.value.toNumber(), f), failed); break;
            case CellValue::Type::Boolean: check(worksheet_write_boolean(ws, r, c, cell.value.toBool(), f), failed); break;
            case CellValue::Type::Text:
            // An error value is written as a string holding its text, not as an error cell.
            case CellValue::Type::Error:
                check(worksheet_write_string(ws, r, c, cell.value.toText().toUtf8().constData(), f), failed);
                break;
            }
        }
    for (const Picture& p : d.pictures)
        check(worksheet_insert_image_buffer(ws, lxw_row_t(p.row - 1), lxw_col_t(p.col - 1),
                                            reinterpret_cast<const unsigned char*>(p.png.constData()), size_t(p.png.size())),
              QStringLiteral("无法插入图片"));
}

} // namespace

// Builds the whole file at the temporary path that replaceFileAtomically hands in, so an exception
// on the way leaves an existing file at the target as it was.
void saveNewWorkbook(WorkbookImpl& impl, const QString& path)
{
    replaceFileAtomically(path, [&](const QString& temp) {
        lxw_workbook* wb = workbook_new(QFile::encodeName(temp).constData());
        if (!wb) throw WorkbookError(QStringLiteral("无法创建工作簿文件：%1").arg(path));
        try {
            Formats formats(wb, impl.styles);
            // A workbook without sheets still gets one; the null name lets the library choose it.
            if (impl.sheets.empty() && !workbook_add_worksheet(wb, nullptr))
                throw WorkbookError(QStringLiteral("无法添加工作表"));
            bool activated = false;
            std::vector<lxw_worksheet*> hidden;
            for (auto& s : impl.sheets) {
                lxw_worksheet* ws = workbook_add_worksheet(wb, s->name.toUtf8().constData());
                if (!ws) throw WorkbookError(QStringLiteral("无法添加工作表“%1”").arg(s->name));
                writeSheet(ws, impl.data(*s), formats);
                if (!s->state.isEmpty()) hidden.push_back(ws);
                else if (!activated) {
                    worksheet_activate(ws);
                    activated = true;
                }
            }
            // Sheets are hidden only after a visible one has been activated, since a hidden sheet
            // cannot be the active one. If the first sheet is hidden and the second visible, the
            // second is activated and then the first is hidden.
            for (lxw_worksheet* ws : hidden) worksheet_hide(ws);
        } catch (...) {
            // Closing is what frees the library's memory. It may also write the temporary file,
            // which replaceFileAtomically removes as the exception passes through, and its result
            // is ignored to keep the first error.
            workbook_close(wb);
            throw;
        }
        // The file is written by this call, so a full disk shows up here. It stands outside the
        // try block because workbook_close frees the workbook even when it fails, and a second
        // close would use freed memory.
        check(workbook_close(wb), QStringLiteral("无法保存工作簿%1").arg(path));
    });
}

} // namespace xl::detail
