// The column layout of a comprehensive report: which column each classifier feeds, the columns
// kept as sums of others, the rate and shortfall columns.
#pragma once
#include "reports/comprehensive/Classifiers.h"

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

struct ReportVariant {
    int columns;                                  // the last one holds the key
    std::array<Feed, kClassifierCount> feeds;     // by classifier
    std::vector<SumColumn> sums;                  // set after each line, in order
    std::vector<RateColumn> rates;                // "0.00%", "—" for a zero base
    std::vector<SumColumn> shortfalls;            // "0.00", from the row's sums
    std::vector<int> totals;                      // the columns a total row sums
    // Opening balances: outstanding, received in the month, received from January.
    std::vector<int> openingOutstanding, openingMonth, openingYear;
    int openingYearBook;                          // written only when there were receipts; -1: none

    int keyColumn() const { return columns - 1; }
    bool isRate(int column) const;
    bool isShortfall(int column) const;
};

// Report B: 29 columns, 21 classifiers.
const ReportVariant& VariantB();
// Report C, with VAT: 35 columns, 24 classifiers; the month's and the year's receipts and the book
// receipts net of tax with their tax in columns of their own.
const ReportVariant& VariantC();

} // namespace reports::comprehensive
