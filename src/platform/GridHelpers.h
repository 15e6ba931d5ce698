// The grid chores that screens share: fitting column widths to their texts, clearing a grid to
// one blank row and shading data rows alternately.
#pragma once
#include "platform/Twips.h"

#include <QString>
#include <functional>

class FlexGrid;
class QWidget;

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
// Widens a column wherever a cell's text plus 90 twips exceeds it; never narrows one.
void GrowColumnWidths(FlexGrid& grid, const TextMeasure& measure);

// Keeps the first row and one empty row below it (Rows set to 1, then 2).
void ClearGrid(FlexGrid& grid);

inline constexpr VbColor kStripeLight = vbRgb(255, 254, 249);
inline constexpr VbColor kStripeDark = vbRgb(224, 224, 224);
// Sets Rows to rowCount and shades the scrollable cells: the first data row and every second
// one after it light, the others grey. Ends with the last cell current and ColSel on the first
// scrollable column.
void StripeGridRows(FlexGrid& grid, int rowCount);
