// Moving a formula the way copying it to another cell does: relative references follow, absolute
// ones ($A$1) stay. Used to give the cells of a shared formula their own formula when the cell
// that held the shared text is overwritten.
#pragma once
#include <QString>

namespace xl::detail {

// A reference moved off the sheet becomes #REF!.
QString shiftFormula(const QString& formula, int rowOffset, int colOffset);

} // namespace xl::detail
