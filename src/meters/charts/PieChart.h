// The energy shares as a slanted pie: an elliptical top face seen from above at a slant, a
// darker rim wall along its front, one sector per share row labelled with its name and share.
// Drawn line by line onto a picture canvas, so the screen, the preview, the printout and the
// workbook all show the same drawing.
#pragma once
#include "meters/charts/ChartPalette.h"

#include <QString>
#include <vector>

class Canvas;
class FlexGrid;

namespace energy {

// 1: the screen's picture; 2: the larger one of the preview.
enum class PieMode { Screen = 1, Preview = 2 };

// A data row of the result grid as the pie reads it.
struct PieRow {
    QString label;      // column 1 up to its first "【", a blank and column 3
    double share = 0;   // column 3 as a fraction, to four decimals
    int paletteIndex = 0;
};

// Rows 1 to Rows − 2 of the energy-share grid.
std::vector<PieRow> PieRowsOf(const FlexGrid& grid);

// The label text of a pie sector for a grid row's column 1 and column 3.
QString PieSliceLabel(const QString& attribute, const QString& share);

// The pie's geometry in twips for a picture `width` wide.
struct PieGeometry {
    double R = 0, Ry = 0, depth = 0, cx = 0, cy = 0;
};
PieGeometry PieGeometryFor(double width, PieMode mode);

// Draws the pie into the whole canvas (its unit twips, its printable area the picture): every
// sector from the left end of the axis clockwise over the top, filled by lines from the centre to
// the rim half a twip apart, the front ones over their rim wall in the dark colour; a sector of no
// share draws nothing. A picture too low for the pie at its width draws it on the width whose pie
// fits the height, centred; a label is kept inside the picture.
void DrawPieChart(Canvas& picture, const std::vector<PieRow>& rows, const ChartPalette& palette, PieMode mode);

} // namespace energy
