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

struct ReportVariant {
    int columns;                                  // the last one holds the key
    std::array<int, kClassifierCount> feeds;      // the column each classifier adds into
    std::vector<SumColumn> sums;                  // set after each line, in order
    std::vector<RateColumn> rates;                // "0.00%", "—" for a zero base
    std::vector<SumColumn> shortfalls;            // "0.00", from the row's sums
    std::vector<int> totals;                      // the columns a total row sums
    // Opening balances: outstanding, received in the month, received from January.
    std::vector<int> openingOutstanding, openingMonth, openingYear;
    int openingYearBook;                          // written only when there were receipts

    int keyColumn() const { return columns - 1; }
    bool isRate(int column) const;
    bool isShortfall(int column) const;
};

// Report B: 29 columns, 21 classifiers.
const ReportVariant& VariantB();

} // namespace reports::comprehensive
