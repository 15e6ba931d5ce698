// The split of a master meter's difference over its sub-meters, in exact decimals: the
// coefficient is rounded to three decimals ("#0.000") and that rounded value is the one applied;
// what the rounding leaves over stays with nobody.
#pragma once
#include "platform/Money.h"

#include <vector>

// A sub-meter as listed: its consumption and unit price, as shown.
struct SplitLine {
    Decimal consumption;
    Decimal price;
};

struct SplitOutcome {
    // No consumption to split by (proportional), or no sub-meter at all (equal): nothing split.
    bool refused = false;
    Decimal coefficient;             // three decimals
    std::vector<Decimal> shares;     // three decimals, one per line
    std::vector<Money> amounts;      // share × price at `decimals`, one per line
    Decimal total;                   // the sum of the shares
};

// Equal: the coefficient is difference ÷ the number of lines, and every share that coefficient.
// Proportional: the coefficient is difference ÷ used, and each share coefficient × consumption
// rounded to three decimals. Each amount is share × price rounded half away from zero to
// `decimals` (0 "元", 1 "角", 2 "分").
SplitOutcome SplitDifference(bool equal, const Decimal& difference, const Decimal& used,
                             const std::vector<SplitLine>& lines, int decimals);
