// The designer's page: where it sits in the canvas area, its millimetre grid, the text of the
// numbers written into element cells, and the checks of those cells.
#pragma once
#include "platform/canvas/PageViewport.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class Canvas;

namespace designer {

// Pointer twips per page millimetre when texts, fields are dragged.
constexpr double kDragTwipsPerMm = 48.6;
// Empty canvas after the page's far edge at the end of a scroll range, mm.
constexpr double kScrollMarginMm = 45;
// The largest page side the designer takes, mm.
constexpr double kMaxPageMm = 1000;

// Where the page sits along one direction of the canvas area and what that scroll bar offers.
// A page longer than the area starts at 0 and scrolls by whole millimetres up to 45 mm past its
// far edge (the other bar included); a shorter one is centred.
page_view::PageAxis PlaceAxis(double areaInner, double otherBarThickness, double page);

// A page side as drawn: 1 to 1,000 mm.
double ClampPageSide(double mm);
// The grid lines of one direction: step, 2 × step, … up to the extent; none for a step not above 0.
std::vector<double> GridPositions(double step, double extent);
// Clears the page and draws " 0,0" and, when asked, the grid in millimetres.
void DrawPageBackground(Canvas& canvas, double width, double height, bool grid, double rowStep, double colStep);
QImage PageBackgroundImage(double width, double height, bool grid, double rowStep, double colStep);

// A number as a cell holds it: a single-precision value in its shortest form (7 digits at most).
QString CellNumber(double value);
// A single-precision value as the number its cell shows, for storing: 10.583 stays 10.583 rather
// than widening to 10.5830001831055.
double StoredNumber(double value);

// What a number column needs.
enum class CellKind { Text, Number, Whole, FontSize };
// The message refusing a cell of the list (its tab's caption), or empty when it is fine.
QString CellProblem(const QString& listName, int row, const QString& column, CellKind kind, const QString& text);

// The seventeen data-field names, in the order they are offered.
QStringList FieldNames();

} // namespace designer
