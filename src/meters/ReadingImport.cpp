/*
 * Reads a workbook's meter readings into a list of changes, each for one row of the grid whose
 * meters are passed in. The sheet is chosen by name, then searched for a heading row, which
 * decides where the columns are and whether the month has to match. Rows are matched to the grid
 * by meter text, and the changes come out in grid row order. Nothing is written to the grid here.
 */
#include "meters/ReadingImport.h"

#include "platform/Money.h"
#include "platform/VbConvert.h"
#include "platform/workbook/Workbook.h"

#include <QHash>
#include <map>

namespace reading_import {

namespace {

const QString kHeadingMark = QStringLiteral("序");
const QString kSheetMark = QStringLiteral("抄见数");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

xl::Worksheet& riSheet(xl::Workbook& workbook)
{
    const QStringList names = workbook.sheetNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].contains(kSheetMark)) return workbook.sheet(i);
    return workbook.sheet(0);
}

xl::CellValue riValue(const xl::Worksheet& sheet, int row, int col)
{
    // Column 0 is what riColumnOf gives for a missing heading; it reads as an empty cell, so a
    // sheet without that column can still be imported.
    return col < 1 ? xl::CellValue() : sheet.value(row, col);
}

// A number cell, or a text that is a plain decimal; nothing for other texts ("1O5" is no 1).
std::optional<Decimal> riReading(const xl::CellValue& cell)
{
    std::optional<DecimalDigits> digits;
    if (cell.isNumber()) digits = DecimalDigits::fromDouble(cell.toNumber());
    else if (cell.isText()) digits = DecimalDigits::parsePlain(cell.toText());
    // Zero is treated like a blank cell, so a 0 in the sheet does not replace a figure. The second
    // test below catches values that become zero only at MaxScale.
    if (!digits || digits->isZero()) return std::nullopt;
    const auto value = Decimal::fromDigits(*digits, Decimal::MaxScale, Rounding::HalfAwayFromZero);
    if (!value || value->isZero()) return std::nullopt;
    return value;
}

QString riDate(const xl::CellValue& cell, const QDate& today)
{
    if (cell.isNumber()) {
        // Serials from 1 March 1900 to the end of 9999.
        const double serial = cell.toNumber();
        // A number outside the range, such as 60, is passed on as its text, as is a text that is
        // no date.
        if (serial < 61 || serial >= 2958466) return cell.toText();
        return xl::serialToDateTime(serial).date().toString(kDateFormat);
    }
    const QString text = cell.toText();
    if (text.trimmed().isEmpty()) return today.toString(kDateFormat);
    if (const auto at = parseVbDate(text)) return at->date().toString(kDateFormat);
    return text;
}

// The column under a heading of the heading row, blanks trimmed; 0 when there is none.
int riColumnOf(const xl::Worksheet& sheet, int headingRow, int lastCol, const QString& heading)
{
    for (int c = 1; c <= lastCol; ++c)
        if (sheet.text(headingRow, c).trimmed() == heading) return c;
    return 0;
}

} // namespace

ReadingSheet ReadReadingSheet(xl::Workbook& workbook, const ReadingSheetLayout& layout, const QString& month,
                              const std::vector<QString>& meters, const QDate& today)
{
    ReadingSheet out;
    const xl::Worksheet& sheet = riSheet(workbook);
    const auto used = sheet.usedRange();
    if (!used) return out;
    const int lastRow = used->lastRow;

    int headingRow = 0;
    bool marked = false;
    // The month is looked for only in the first column above the heading row, as the search ends
    // there.
    for (int r = 1; r <= lastRow && headingRow == 0; ++r) {
        const QString a = sheet.text(r, 1);
        if (a.contains(kHeadingMark)) headingRow = r;
        else if (!month.isEmpty() && a.contains(month)) marked = true;
    }
    // A sheet with a heading row needs the month above it, so an empty `month` refuses it too. A
    // sheet without one is not checked and is read from row 1 by the caller's layout.
    if (headingRow != 0 && !marked) {
        out.otherMonth = true;
        return out;
    }

    ReadingSheetLayout at = layout;
    if (headingRow != 0) {
        const int lastCol = used->lastCol;
        at = {riColumnOf(sheet, headingRow, lastCol, QStringLiteral("表具")),
              riColumnOf(sheet, headingRow, lastCol, QStringLiteral("本月平时抄见数")),
              riColumnOf(sheet, headingRow, lastCol, QStringLiteral("本月谷时抄见数")),
              riColumnOf(sheet, headingRow, lastCol, QStringLiteral("抄表日期"))};
    }

    QHash<QString, int> rowOf;
    rowOf.reserve(qsizetype(meters.size()));
    for (int i = 0; i < int(meters.size()); ++i) {
        const QString& meter = meters[size_t(i)];
        // Grid rows count from 1. Of several rows with the same meter the first one gets the
        // readings.
        if (!meter.isEmpty() && !rowOf.contains(meter)) rowOf.insert(meter, i + 1);
    }

    std::map<int, ReadingRowChange> changes;
    for (int r = headingRow + 1; r <= lastRow; ++r) {
        // The first empty cell in column 1 ends the data; rows after a gap are not read.
        if (sheet.text(r, 1).isEmpty()) break;
        const QString meter = riValue(sheet, r, at.meter).toText();
        const auto found = meter.isEmpty() ? rowOf.constEnd() : rowOf.constFind(meter);
        if (found == rowOf.constEnd()) continue;
        // Sheet rows for the same meter share one change. A later figure replaces an earlier one
        // but a blank does not: 120 with no off-peak figure, then a blank with 45, gives 120 and
        // 45. The date is that of the last such row.
        ReadingRowChange& change = changes[found.value()];
        change.row = found.value();
        if (auto v = riReading(riValue(sheet, r, at.reading))) change.reading = std::move(v);
        if (auto v = riReading(riValue(sheet, r, at.offPeak))) change.offPeak = std::move(v);
        change.date = riDate(riValue(sheet, r, at.date), today);
    }
    out.changes.reserve(changes.size());
    for (auto& [row, change] : changes) out.changes.push_back(std::move(change));
    return out;
}

} // namespace reading_import
