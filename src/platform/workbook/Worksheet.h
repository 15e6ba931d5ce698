// One worksheet of a Workbook: cell values, formats, merges, column widths and pictures.
// Rows and columns count from 1, as in A1 references.
#pragma once
#include "platform/workbook/CellAddress.h"
#include "platform/workbook/CellFormat.h"
#include "platform/workbook/CellValue.h"

#include <QList>
#include <functional>
#include <optional>

class QImage;

namespace xl {

namespace detail {
struct WorkbookImpl;
struct SheetEntry;
struct SheetData;
}

class Range;

class Worksheet {
public:
    QString name() const;
    void setName(const QString& name);
    bool isVisible() const;
    void setVisible(bool visible);

    CellValue value(int row, int col) const;
    // The value as text (numbers in General, booleans TRUE/FALSE).
    QString text(int row, int col) const { return value(row, col).toText(); }
    // Texts are stored as texts, never as formulas; at most 32767 characters.
    void setValue(int row, int col, const CellValue& value);
    void setText(int row, int col, const QString& text) { setValue(row, col, CellValue::text(text)); }
    void setNumber(int row, int col, double v) { setValue(row, col, CellValue::number(v)); }
    // A grid's text as a typed entry (see TypedEntry.h); a cell formatted as text ("@") keeps
    // it as text.
    void setTypedText(int row, int col, const QString& text);

    // Every cell with a value or a format of its own; nullopt for an empty sheet.
    std::optional<CellRange> usedRange() const;

    // The format the cell shows in: its own, else its row's, else its column's.
    CellFormat format(int row, int col) const;
    QString numberFormat(int row, int col) const { return format(row, col).numberFormat; }

    // Throws WorkbookError for a reference that is no cell or block ("A1", "B2:D9").
    Range range(const QString& a1);
    Range range(int firstRow, int firstCol, int lastRow, int lastCol);
    Range cell(int row, int col);
    Range rows(int first, int last);
    Range columns(int first, int last);

    QList<CellRange> mergedRanges() const;
    // Column width in characters (ColumnWidth); 0 for a hidden column.
    double columnWidth(int col) const;
    // Puts a picture's top left corner on the cell; only in a new workbook.
    void insertPicture(int row, int col, const QImage& image);

private:
    friend class Workbook;
    friend class Range;
    Worksheet(detail::WorkbookImpl* wb, detail::SheetEntry* entry) : wb_(wb), entry_(entry) {}
    detail::SheetData& data() const;
    int baseStyle(int row, int col) const;
    void touch() const;

    detail::WorkbookImpl* wb_;
    detail::SheetEntry* entry_;
};

// A block of cells, or whole rows or columns, as formatting targets. Every setter applies to
// every cell in the range (and, for whole rows or columns, to their own format), changing only
// the property it names.
class Range {
public:
    enum class Kind { Cells, Rows, Columns };

    CellRange bounds() const { return r_; }
    Kind kind() const { return kind_; }

    Range& setValue(const CellValue& value);   // blocks only
    Range& clear();          // values, formats and merges within the range
    Range& clearContents();  // values only
    Range& merge();          // keeps the first cell's value only, as spreadsheets do
    Range& unmerge();

    Range& setNumberFormat(const QString& code);
    Range& setFontName(const QString& name);
    Range& setFontSize(double points);
    Range& setBold(bool on);
    Range& setItalic(bool on);
    Range& setUnderline(bool on);
    Range& setFontColor(const QColor& color);
    Range& setFillColor(const QColor& color);  // an invalid colour removes the fill
    Range& setHorizontalAlignment(HAlign a);
    Range& setVerticalAlignment(VAlign a);
    Range& setWrapText(bool on);
    // Every edge of every cell; an invalid colour is the automatic one.
    Range& setBorders(BorderLine line, const QColor& color = QColor());
    Range& applyFormat(const std::function<void(CellFormat&)>& change);

    // Columns of the range; 0 hides them.
    Range& setColumnWidth(double characters);
    // Columns of the range as wide as their widest text within the range, merged cells left out.
    Range& autoFitColumns();

private:
    friend class Worksheet;
    Range(Worksheet* ws, CellRange r, Kind k) : ws_(ws), r_(r), kind_(k) {}
    Worksheet* ws_;
    CellRange r_;
    Kind kind_;
};

} // namespace xl
