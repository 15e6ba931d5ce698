#include "meters/DifferenceSplit.h"

#include <algorithm>

namespace {

// The exact product.
Decimal splitProduct(const Decimal& a, const Decimal& b)
{
    return a.times(b, std::min(Decimal::MaxScale, a.scale() + b.scale()), Rounding::HalfAwayFromZero);
}

} // namespace

SplitOutcome SplitDifference(bool equal, const Decimal& difference, const Decimal& used,
                             const std::vector<SplitLine>& lines, int decimals)
{
    SplitOutcome out;
    if (equal ? lines.empty() : used.isZero()) {
        out.refused = true;
        return out;
    }
    const Decimal divisor = equal ? Decimal(qint64(lines.size())) : used;
    out.coefficient = difference.dividedBy(divisor, 3, Rounding::HalfAwayFromZero);
    out.total = Decimal::fromScaled(0, 3);
    for (const SplitLine& line : lines) {
        const Decimal share = equal ? out.coefficient
                                    : splitProduct(out.coefficient, line.consumption).rescaled(3, Rounding::HalfAwayFromZero);
        out.shares.push_back(share);
        out.amounts.push_back(Money::fromDecimal(splitProduct(share, line.price), decimals, Rounding::HalfAwayFromZero));
        out.total = out.total.plus(share);
    }
    return out;
}
