// Reading a worksheet part into SheetData, and writing it back: cells, rows, columns and merges
// are rewritten, every other element of the part (views, page set-up, drawings) stays as read,
// and cells that did not change keep their XML.
#pragma once
#include "platform/workbook/SharedStrings.h"
#include "platform/workbook/SheetData.h"

namespace xl::detail {

// Throws WorkbookError when the part is not a readable worksheet.
void parseSheet(const QString& xml, const SharedStrings& strings, SheetData& out);
// The part for the sheet's current content; new strings go into the shared-string table.
QString writeSheet(SheetData& sheet, SharedStrings& strings);
// A worksheet part without cells, for a sheet added to a workbook.
QString emptySheetXml();
// The range of every cell present (with a value or a format of its own); nullopt for none.
std::optional<CellRange> usedRangeOf(const SheetData& sheet);

} // namespace xl::detail
