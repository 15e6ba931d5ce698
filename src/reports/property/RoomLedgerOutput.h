// The room history ledger's outputs beyond the shared grid printing: its own workbook (worksheet
// "台帐表") and its ruled page print on the program's printer.
#pragma once
#include <QString>

class FlexGrid;

namespace reports {

inline const QString kRoomLedgerSheet = QStringLiteral("台帐表");

// Writes the ledger grid (two header rows, data from row 2) into the workbook at `path`: created
// when missing, "台帐表" found or added last, its used range cleared, then A1 the report-title
// prefix, A2 "楼室台帐", A3 the building and room, the header block, the rows, widths, merges,
// alignments, borders and sizes; saved in place. Throws WorkbookError on any failure.
void WriteRoomLedgerWorkbook(const FlexGrid& grid, const QString& path, const QString& building, const QString& room);

// The page print: title block, a two-band head (change groups, column captions), the grid's data
// rows on ruled lines and a footer on every page, in the grid font. A grid of more than 18
// columns is refused (FlexGridError 381) before anything prints; one without data rows
// prints nothing.
void PrintRoomLedgerPages(const FlexGrid& grid, const QString& title, const QString& subtitle, const QString& fontName,
                          double fontSize);
// The most data rows a page holds: the footer line y0 + (N + 2.2) × pitch stays within the
// printable height; at least 1.
int RoomLedgerPageRows(double frameTop, double pitch, double printableHeight);

} // namespace reports
