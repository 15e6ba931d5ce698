// The export of a flexible grid into a worksheet under a three-line heading: title, subtitle and
// print date, then every grid row (fixed rows included) in the chosen columns, with borders,
// font sizes, column widths from the grid and, for a grid with two heading rows, merged
// heading cells. Texts go in as a user's typing would (see TypedEntry.h).
#pragma once
#include "platform/workbook/Worksheet.h"

#include <QDate>
#include <QList>
#include <QString>

class FlexGrid;

namespace excel_export {

struct GridExportRequest {
    QString path;
    QString title;       // A1
    QString subtitle;    // A2
    QString sheetName;
    QDate printDate;     // A3
    QList<int> columns;  // grid columns to export, left to right
};

// "打印日期：" and the date as "yyyy年mm月dd日".
QString PrintDateLine(const QDate& date);

// Writes and saves the workbook. Throws (xl::WorkbookError, FlexGridError) on failure; the file
// then keeps what it held, apart from a new workbook made for a path without a file.
void ExportGrid(const FlexGrid& grid, const GridExportRequest& request);

// Merges equal neighbouring heading cells of sheet rows 4 and 5 over columns 1 to n: a run of
// equal cells in row 4 into one, and a row-4 cell into the cell below when the two are equal.
// Only the first cell of a merge keeps its value.
void MergeTwoRowHeader(xl::Worksheet& sheet, int n);

} // namespace excel_export
