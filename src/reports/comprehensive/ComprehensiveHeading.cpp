/*
 * Writes the heading block, rows 1 to 8, of the exported report sheet. GroupingCaption gives the
 * wording for the grouping column, and WriteComprehensiveHeading places it with the title, month,
 * number and column captions, then sets merges, alignment, borders, widths and fonts. The
 * variant's look decides how far the title and the table reach to the right.
 */
#include "reports/comprehensive/ComprehensiveHeading.h"

#include "platform/workbook/CellAddress.h"
#include "platform/workbook/Worksheet.h"

namespace reports::comprehensive {

// The captions repeat the headings of kGridModes in ComprehensiveGrid.cpp, so a new wording has to
// go into both places for grid and sheet to agree. No grouping gives an empty caption.
QString GroupingCaption(ChargeKind kind, DailyGrouping daily, ParkingGrouping parking)
{
    if (kind == ChargeKind::Daily) {
        switch (daily) {
        case DailyGrouping::Estates: return QStringLiteral("小区（项目）");
        case DailyGrouping::Committees: return QStringLiteral("街坊（业委会）");
        case DailyGrouping::Buildings: return QStringLiteral("门牌号");
        case DailyGrouping::Rooms: return QStringLiteral("室号");
        case DailyGrouping::None: return {};
        }
    }
    switch (parking) {
    case ParkingGrouping::Estates: return QStringLiteral("小区（项目）");
    case ParkingGrouping::Garages: return QStringLiteral("车库");
    case ParkingGrouping::Spaces: return QStringLiteral("车库/车位/车主（产权人）/牌照号");
    case ParkingGrouping::None: return {};
    }
    return {};
}

void WriteComprehensiveHeading(xl::Worksheet& ws, const ComprehensiveHeading& h, const ReportVariant& v)
{
    const ReportLook& look = *v.look;
    const QString title = xl::columnName(look.titleColumns), last = xl::columnName(look.sheetColumns);
    // Clears from A1 to the last used cell, so this must run before any report rows are written to
    // the sheet; an empty sheet has no used range and skips it.
    if (const auto used = ws.usedRange()) ws.range(1, 1, used->lastRow, used->lastCol).clear();
    // The text goes into the first cell of the range that is then merged, the cell a merged area
    // shows.
    const auto put = [&](const QString& a1, const QString& text, const QString& merged = {}) {
        ws.range(a1).setValue(xl::CellValue::text(text));
        if (!merged.isEmpty()) ws.range(merged).merge();
    };
    put("A1", h.title, "A1:" + title + "1");
    put("A2", QString::fromUtf8(look.sheetTitle), "A2:" + title + "2");
    put("A3", QStringLiteral("(收费类别：") + h.itemNames + ")", "A3:" + title + "3");
    put("Z4", h.number, "Z4:" + title + "4");
    put("A5", QStringLiteral("编制单位（盖章）："), "A5:B5");
    // The month is cut by position from a yyyymm text: "202403" becomes "2024年03月".
    put("C4", h.month.left(4) + QStringLiteral("年") + h.month.right(2) + QStringLiteral("月"), "C4:V4");
    put("Z5", QStringLiteral("单位金额: 元"), "Z5:" + title + "5");
    put("A6", QStringLiteral("序号"), "A6:A7");
    put("B6", h.grouping, "B6:B7");
    for (const SheetGroup& g : look.sheetGroups) {
        const QString r = QString::fromLatin1(g.range);
        // The part before the colon is the cell that takes the text: a range "C6:F6" would write
        // to C6 and merge up to F6.
        put(r.section(':', 0, 0), QString::fromUtf8(g.text), r);
    }
    for (const auto& [first, texts] : look.sheetCaptions)
        for (size_t i = 0; i < texts.size(); ++i) ws.setText(7, first + int(i), QString::fromUtf8(texts[i]));
    // Numbering starts at column B with [1] and leaves A8 empty, which matches the grid, where the
    // grouping column is also [1].
    for (int n = 1; n < look.sheetColumns; ++n) ws.setText(8, n + 1, QString("[%1]").arg(n));

    ws.range("A1:" + last + "8").setHorizontalAlignment(xl::HAlign::Center).setVerticalAlignment(xl::VAlign::Center);
    // Has to follow the centring of the whole block, which would otherwise override these ranges.
    for (const QString& r : {"V4:" + last + "4", "V5:" + last + "5", QStringLiteral("A5:B5")})
        ws.range(r).setHorizontalAlignment(xl::HAlign::General);
    ws.range("A6:" + last + "8").setBorders(xl::BorderLine::Thin);
    ws.columns(1, 1).setColumnWidth(4);
    ws.columns(2, 2).setColumnWidth(16);
    ws.columns(3, look.sheetColumns).setColumnWidth(7.5);
    ws.columns(1, look.sheetColumns).setFontSize(9);
    // Comes after the size 9 set on all columns, since row 1 lies within them and the title would
    // shrink to 9 in the other order.
    ws.rows(1, 1).setFontSize(18);
}

} // namespace reports::comprehensive
