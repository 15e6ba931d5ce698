/*
 * Looks up and removes cells in the nested row and column maps, and converts column widths between
 * characters and file units by way of whole pixels.
 */
#include "platform/workbook/SheetData.h"

#include <cmath>

namespace xl::detail {

const Cell* SheetData::find(int row, int col) const
{
    const auto r = cells.find(row);
    if (r == cells.end()) return nullptr;
    const auto c = r->second.find(col);
    return c == r->second.end() ? nullptr : &c->second;
}

Cell* SheetData::find(int row, int col)
{
    return const_cast<Cell*>(std::as_const(*this).find(row, col));
}

void SheetData::erase(int row, int col)
{
    const auto r = cells.find(row);
    if (r == cells.end()) return;
    r->second.erase(col);
    // Rows without cells are dropped, so a row present in the map has at least one cell unless a
    // caller empties it directly.
    if (r->second.empty()) cells.erase(r);
}

namespace {
constexpr double kDigit = 7, kPadding = 5;
}

double widthToXml(double chars)
{
    if (chars <= 0) return 0;
    // 8.43 characters give 59 + 5 = 64 pixels, stored as 9.140625; widthFromXml turns that back
    // into 64 pixels and 8.43.
    const double pixels = chars < 1 ? std::floor(chars * (kDigit + kPadding) + 0.5)
                                    : std::floor(chars * kDigit + 0.5) + kPadding;
    return std::floor(pixels / kDigit * 256.0) / 256.0;
}

double widthFromXml(double xml)
{
    if (xml <= 0) return 0;
    const double pixels = std::floor(xml * kDigit + 0.5);
    const double chars = pixels < kDigit + kPadding ? pixels / (kDigit + kPadding) : (pixels - kPadding) / kDigit;
    return std::round(chars * 100) / 100;
}

} // namespace xl::detail
