// The column layout of a comprehensive report: which column each classifier feeds, the columns
// kept as sums of others, the rate and shortfall columns.
#pragma once
#include "reports/comprehensive/Classifiers.h"
#include "reports/comprehensive/ComprehensiveSelection.h"

#include <optional>
#include <utility>
#include <vector>

namespace reports::comprehensive {

struct SumColumn {
    int column;
    std::vector<int> plus;
    std::vector<int> minus;
};

struct RateColumn {
    int column;
    std::vector<int> numerator;   // summed
    int base;
};

// The column a classifier adds into (none: -1) and which amount of the line it takes.
struct Feed {
    int column = -1;
    Amount amount = Amount::Gross;
};

// Which receivable lines the drill-down of a column lists: by charge month and date months.
enum class DetailCondition {
    ChargedThisMonth,        // charge month = M
    BackDatedThisMonth,      // back-dating month = M
    OldDue,                  // old arrears still due
    PaidThisMonth,           // charge month = M, paid in M
    YearPaidThisMonth,       // J <= charge month < M, paid in M
    OldPaidThisMonth,        // charge month < J, paid in M
    AdvancePaidThisMonth,    // charge month > M, paid in M
    PrepaidInto,             // charge month = M, paid before M
    PrepaidHeld,             // charge month > M, paid by M
    YearPaidByMonth,         // J <= charge month <= M, paid by M (parking: paid from J)
    YearPaidThisYear,        // J <= charge month <= M, paid from J to M
    PaidThisYearNotRefunded, // paid from J to M, not refunded by M
    OldPaidThisYear,         // charge month < J, paid from J to M
    RefundedThisYear,        // refunded from J to M
    PaidThisYear,            // paid from J to M
    Overpaid,                // paid by M, settled and adjusted by M on a later charge month
};

// A column's drill-down: the lines it lists and the amount of each it shows, which need not be
// the amount its cell counts.
struct DrillColumn {
    int column;
    DetailCondition lines;
    Amount amount = Amount::Gross;
};

// A group caption of the workbook's row 6 over its range ("C6:G6").
struct SheetGroup {
    const char* range;
    const char* text;
};

// What a report's window, grid and workbook show: the captions, the grid's columns, the columns
// a click drills into, and the workbook's heading, data width and note.
struct ReportLook {
    const char* name;                             // the window's object name
    const char* caption;                          // the window's caption
    const char* title;                            // the title label, after gReportTitlePrefix
    bool operatorPanels;                          // the status bar shows user, department and post
    int statusPanel;                              // the panel of the run's and drill-down's texts
    bool grantedOffices;                          // the office list adds the user's granted offices
    bool endedItems;                              // the item tree lists ended items with their end date
    bool startingClicks;                          // the starting options run their clicks
    bool estateRowsByTag;                         // Option6 counts only while Picture2's tag is "1"
    std::array<const char*, 3> estateRows;        // the captions of Option6
    const char* roomLoader;                       // the procedure the room loader's error box names
    std::optional<SelectionRefusal> (*check)(const ComprehensiveSelection&);
    bool detailDatesOnly;                         // the detail shows dates "yyyy-mm-dd"
    std::vector<const char*> groups;              // grid row 0 of columns 2 to the key's left
    std::vector<const char*> headings;            // grid row 1 of the same columns
    int numberedColumns;                          // grid row 2 numbers "[0]" onwards in this many columns
    std::vector<int> mergeColumns;                // grid columns that merge equal cells
    std::vector<DrillColumn> drill;               // the columns a click drills into
    // Workbook.
    const char* sheetTitle;                       // A2
    bool monthFirstSheet;                         // the sheet is month + "实收", else "实收" + month
    int titleColumns;                             // the width of the merged title rows
    int sheetColumns;                             // the grid columns written, from A
    std::vector<SheetGroup> sheetGroups;          // row 6
    std::vector<std::pair<int, std::vector<const char*>>> sheetCaptions;   // row 7: first column, texts
    bool emptyPathSystemBox;                      // the empty-path box titled "系统提示", information icon
    const char* note;                             // the note under the rows; none: the computed columns'

    const DrillColumn* drillColumn(int column) const;
    // The amount the drill-down of a column lists (the whole amount for a column it does not know).
    Amount detailAmount(int column) const;
};

// How a report's accumulation writes its amount cells: summed exactly and rounded once when
// shown, or rounded to cents at every addition, as a grid that holds each partial sum as "#0.00".
enum class CellWrites { Exact, ShownCents };

struct ReportVariant {
    int columns;                                  // the last one holds the key
    std::array<Feed, kClassifierCount> feeds;     // by classifier
    std::vector<SumColumn> sums;                  // set after each line, in order
    std::vector<RateColumn> rates;                // "0.00%", "—" for a zero base
    std::vector<SumColumn> shortfalls;            // "0.00", in order; an earlier one is read as written
    std::vector<int> totals;                      // the columns a total row sums
    // Opening balances: outstanding, received in the month, received from January.
    std::vector<int> openingOutstanding, openingMonth, openingYear;
    int openingYearBook;                          // written only when there were receipts; -1: none
    const ReportLook* look;
    CellWrites accumulation = CellWrites::Exact;   // how the report's run adds lines and opening balances

    int keyColumn() const { return columns - 1; }
    bool isRate(int column) const;
    bool isShortfall(int column) const;
};

// Report B: 29 columns, 21 classifiers. Its run rounds each cell to cents as it adds a line or an
// opening balance.
const ReportVariant& VariantB();
// Report C, with VAT: 35 columns, 24 classifiers; the month's and the year's receipts and the book
// receipts net of tax with their tax in columns of their own. Its run rounds each cell to cents as
// it adds a line or an opening balance, and rates its rows from those cells.
const ReportVariant& VariantC();

} // namespace reports::comprehensive
