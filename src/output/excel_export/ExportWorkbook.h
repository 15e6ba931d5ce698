// The first steps both grid exports share: the workbook at the chosen path (made first when no
// file is there) and the named sheet in it, made visible and cleared from A1 for a fresh block.
// Failures throw xl::WorkbookError with a message for the user.
#pragma once
#include "platform/workbook/Workbook.h"

namespace excel_export {

// The workbook at path. When no file is there a new workbook (one sheet, "Sheet1") is saved
// there first. Old binary workbooks (.xls) are refused, and so is a new name ending in ".xls",
// since only .xlsx workbooks are written.
xl::Workbook OpenExportWorkbook(const QString& path);

// The sheet whose name is exactly sheetName, or a new one after the last sheet. Its window and
// the sheet are made visible and the block from A1 as large as its used range is cleared
// (values, formats and merges); a used range that does not start at A1 is cleared only where
// it lies inside that block.
xl::Worksheet& PrepareExportSheet(xl::Workbook& workbook, const QString& sheetName);

} // namespace excel_export
