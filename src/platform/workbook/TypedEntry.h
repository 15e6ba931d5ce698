// A grid's text written into a cell the way a user's typing would be taken, but safely:
// a text becomes a number only when the number shows exactly that text again, and nothing
// ever becomes a formula.
#pragma once
#include "platform/workbook/CellValue.h"

namespace xl {

struct TypedEntry {
    CellValue value;
    // A format that makes the number show as typed ("0.00" for "12.50", "0" for a long
    // integer); empty when General shows it so. Applied only to a cell in the General format.
    QString numberFormat;
};

// "" -> empty; "'007" -> text "007"; "=1+1" -> text; "12.50" -> 12.5 shown "0.00";
// "00600", "1.2E3", " 12", "1,234", a number of more than 15 significant digits -> text.
TypedEntry typedEntry(const QString& text);

} // namespace xl
