// The grid chores that screens share: filling a grid from a query result, fitting column widths
// to their texts (each distinct text measured once), clearing a grid to one blank row and shading
// data rows alternately.
#pragma once
#include "platform/Twips.h"

#include <QString>
#include <QStringList>
#include <functional>

class FlexGrid;
class QWidget;
class ResultReader;

// The width of a text in twips, as the window that measures it would print it on screen.
using TextMeasure = std::function<double(const QString& text)>;
// Measures in the window's current font.
TextMeasure windowTextMeasure(const QWidget& window);

// Each column as wide as its widest cell plus 120 twips; a column whose widest measure is 0
// (no rows) keeps its width. Columns whose FixedAlignment is 9 are left alone.
void AutoFitColumns(FlexGrid& grid, const TextMeasure& measure);
// Each column as wide as its widest cell plus 90 twips, always set; columns whose
// FixedAlignment is 9 are hidden (width 0).
void FitColumnWidths(FlexGrid& grid, const TextMeasure& measure);
// Widens a column wherever a cell's text plus 90 twips exceeds it; never narrows one, and never
// widens one of width 0 (a hidden key).
void GrowColumnWidths(FlexGrid& grid, const TextMeasure& measure);
// The same with another margin, for the columns firstCol to lastCol only.
void GrowColumnWidthsIn(FlexGrid& grid, const TextMeasure& measure, int margin, int firstCol, int lastCol);
// The same for the non-empty cells of the rows firstRow to lastRow only (the rows just added).
void GrowColumnWidthsToCells(FlexGrid& grid, const TextMeasure& measure, int margin, int firstCol, int lastCol,
                             int firstRow, int lastRow);
// The same for columns kept equal: the shown columns firstCol to lastCol all become as wide as
// the widest of them or of their cells' texts plus the margin.
void GrowEqualColumnWidthsToCells(FlexGrid& grid, const TextMeasure& measure, int margin, int firstCol, int lastCol,
                                  int firstRow, int lastRow);

// Fills the scrollable rows from a query result of `count` records: Rows drops to FixedRows, then
// is set once to hold them all, and the grid is painted once at the end. rowTexts(index) is
// called for index 0 to count - 1 in order and gives that record's texts for columns 0 on; cells
// past the texts it gives stay empty.
void FillGridFromQuery(FlexGrid& grid, int count, const std::function<QStringList(int index)>& rowTexts);
// The same straight from a result read forward: field c goes to grid column c as text (null as
// empty), fields past the grid's columns are left out.
void FillGridFromQuery(FlexGrid& grid, ResultReader& result);

// Keeps the first row and one empty row below it (Rows set to 1, then 2).
void ClearGrid(FlexGrid& grid);

inline constexpr VbColor kStripeLight = vbRgb(255, 254, 249);
inline constexpr VbColor kStripeDark = vbRgb(224, 224, 224);
// Sets Rows to rowCount and shades the scrollable cells: the first data row and every second
// one after it light, the others grey. Ends with the last cell current and ColSel on the first
// scrollable column.
void StripeGridRows(FlexGrid& grid, int rowCount);
