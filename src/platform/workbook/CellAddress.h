// Cell addresses in A1 notation. Rows and columns count from 1, as on a worksheet.
#pragma once
#include <QString>
#include <QStringView>
#include <optional>

namespace xl {

constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;

// 1 -> "A", 27 -> "AA"; empty for a column outside the sheet.
QString columnName(int col);
// "A" -> 1, "xfd" -> 16384; 0 when the text is not a column of a sheet.
int columnNumber(QStringView letters);
// (2, 3) -> "C2".
QString cellName(int row, int col);

// A rectangular block of cells, corners included.
struct CellRange {
    int firstRow = 0, firstCol = 0, lastRow = 0, lastCol = 0;

    static CellRange cell(int row, int col) { return {row, col, row, col}; }
    // "B2", "A1:C3", "$A$1:$C$3"; nullopt for anything else or a cell outside the sheet.
    static std::optional<CellRange> parse(QStringView a1);

    bool isValid() const
    {
        return firstRow >= 1 && firstCol >= 1 && firstRow <= lastRow && firstCol <= lastCol && lastRow <= kMaxRows
            && lastCol <= kMaxCols;
    }
    int rowCount() const { return lastRow - firstRow + 1; }
    int colCount() const { return lastCol - firstCol + 1; }
    bool contains(int row, int col) const
    {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool intersects(const CellRange& o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstCol <= o.lastCol && o.firstCol <= lastCol;
    }
    bool isSingleCell() const { return firstRow == lastRow && firstCol == lastCol; }
    // "A1" for one cell, "A1:C3" otherwise.
    QString toA1() const;
    bool operator==(const CellRange&) const = default;
};

} // namespace xl
