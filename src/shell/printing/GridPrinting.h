// Prints a grid on the program's printer as a ruled table, page by page: title, subtitle, column
// headings, as many rows as fit, rules between columns, and a footer line with the print date, the
// signature captions and the page number. Column widths are the grid's, scaled from screen to
// printer by the ratio of the sample text's printed width to its width on the caller's window.
#pragma once
#include <QString>

class FlexGrid;

// sampleWidth: the caller's on-screen width of "测试123" in twips (above 0). rowsPerPage receives
// the number of data rows a page holds (at least 1). columnGap: extra twips after right-aligned
// columns. totalRowRule: with row rules off, a rule above the grid's last row.
// A grid without data rows prints nothing. A failure part-way discards the document and is passed on.
void PrintGrid(FlexGrid& grid, const QString& title, const QString& subtitle, const QString& fontName, float fontSize,
               float sampleWidth, int& rowsPerPage, bool totalRowRule, float columnGap, bool rowRules);
