// Column widths fitted to texts, measured in the fonts the cells show them in. A width is
// counted in digits of the workbook's default font, as a spreadsheet counts column widths;
// Chinese and other wide characters measure as the font draws them, about two digits each.
#pragma once
#include "platform/workbook/CellFormat.h"
#include "platform/workbook/CellValue.h"

#include <utility>
#include <vector>

namespace xl {

// Width in characters for the widest text (the widest line of a text of several lines);
// 0 when every text is empty.
double fitColumnWidth(const std::vector<std::pair<QString, FontFormat>>& texts, const FontFormat& defaultFont);

// A value as a cell shows it under simple number formats ("0", "0.00", "#,##0.00", "0%");
// General otherwise.
QString displayText(const CellValue& value, const QString& numberFormat);

} // namespace xl
