// What the layer holds of one worksheet: cells, row and column formats, merges and pictures,
// plus, for a sheet read from a file, where its parts stand in the file's XML.
#pragma once
#include "platform/workbook/CellAddress.h"
#include "platform/workbook/CellValue.h"
#include "platform/workbook/XmlText.h"

#include <QByteArray>
#include <QList>
#include <map>

namespace xl::detail {

struct Cell {
    CellValue value;
    int style = 0;
    QString raw;          // the cell's XML as read; emptied once the cell changes
    QString formulaXml;   // the <f> element as read, kept while the value stays
    int sharedIndex = -1; // shared-formula group of a formula cell
    bool sharedMaster = false;
};

struct RowInfo {
    int style = -1;       // -1: the row has no format of its own
    AttrList attrs;       // the row's other attributes as read (height, hidden, ...)
};

struct ColInfo {
    double width = -1;    // in characters, as ColumnWidth; -1: the sheet's default
    int style = -1;
    bool hidden = false;
    AttrList attrs;       // other attributes as read (outline level, ...)
    bool operator==(const ColInfo&) const = default;
};

struct Picture {
    int row = 1, col = 1;
    QByteArray png;
};

// Offsets into the XML of a sheet read from a file; -1 where the element is missing.
struct SheetLayout {
    QString xml;
    QString prefix;                     // namespace prefix of the sheet's elements
    qsizetype dimensionStart = -1, dimensionEnd = -1;
    qsizetype colsStart = -1, colsEnd = -1;
    qsizetype dataStart = -1, dataEnd = -1;
    qsizetype mergeStart = -1, mergeEnd = -1;
    qsizetype mergeInsertAt = -1;       // where a new <mergeCells> goes
    double defaultColWidthXml = 0;      // width written for a formatted column of default width
};

struct SharedFormula {
    int row = 0, col = 0;
    QString formula;
};

struct SheetData {
    std::map<int, std::map<int, Cell>> cells;  // row -> column -> cell
    std::map<int, RowInfo> rows;
    std::map<int, ColInfo> cols;
    QList<CellRange> merges;
    QList<Picture> pictures;
    std::map<int, SharedFormula> sharedFormulas; // by group, as read
    SheetLayout layout;
    bool changed = false;

    const Cell* find(int row, int col) const;
    Cell* find(int row, int col);
    void erase(int row, int col);
};

// ColumnWidth in characters and the width stored in a sheet, both based on a 7-pixel digit
// and 5 pixels of padding, as spreadsheet programs compute them.
double widthToXml(double chars);
double widthFromXml(double xml);

} // namespace xl::detail
