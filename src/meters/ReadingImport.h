// Reading a workbook laid out like the reading screen's export ("输出至Excel") back into the rows
// of a reading grid. The workbook is only read; the grid is changed by the screen once the whole
// sheet has been read.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace xl {
class Workbook;
}

namespace reading_import {

// Columns (from 1, as in A1) of a sheet without the heading row "序". A sheet with that row
// takes each value from the column under the grid's own heading instead.
struct ReadingSheetLayout {
    int meter, reading, offPeak, date;
};
inline constexpr ReadingSheetLayout kHouseholdSheet{2, 7, 9, 10};
inline constexpr ReadingSheetLayout kMeterSheet{2, 4, 6, 7};

// What the sheet gives one grid row (data rows counted from 1): this month's readings where the
// sheet holds a number other than 0; the date as "yyyy-MM-dd", the cell's own
// text when it is no date, or today's date for a blank cell.
struct ReadingRowChange {
    int row = 0;
    std::optional<Decimal> reading, offPeak;
    QString date;
};

struct ReadingSheet {
    // A heading row with no month mark above it: nothing was read.
    bool otherMonth = false;
    // By grid row, ascending; a meter in several sheet rows takes the later rows' values over.
    std::vector<ReadingRowChange> changes;
};

// The first sheet whose name holds "抄见数", else the first sheet; a mark of `month` ("yyyymm")
// in column A above the heading row; data rows below it up to the first with an empty column A.
// `meters` are the grid's "表具" texts of its data rows in grid order; a sheet row goes to the
// first grid row with its exact text, an empty text matches nothing. An empty month never
// matches. Throws xl::WorkbookError when a cell cannot be read.
ReadingSheet ReadReadingSheet(xl::Workbook& workbook, const ReadingSheetLayout& layout, const QString& month,
                              const std::vector<QString>& meters, const QDate& today);

} // namespace reading_import
