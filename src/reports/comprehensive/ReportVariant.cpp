#include "reports/comprehensive/ReportVariant.h"

namespace reports::comprehensive {

bool ReportVariant::isRate(int column) const
{
    for (const RateColumn& r : rates)
        if (r.column == column) return true;
    return false;
}

bool ReportVariant::isShortfall(int column) const
{
    for (const SumColumn& s : shortfalls)
        if (s.column == column) return true;
    return false;
}

const ReportVariant& VariantB()
{
    static const ReportVariant v{
        29,
        {{{2}, {3}, {4}, {5}, {5}, {5}, {7}, {8}, {9}, {9}, {9}, {10}, {12}, {13}, {14}, {15}, {15}, {15}, {16}, {24}, {25},
          {}, {}, {}}},
        {{6, {4, 5}, {}}, {11, {7, 8, 9, 10}, {}}, {26, {8, 9}, {}}, {27, {2}, {7, 12}}},
        {{17, {7, 12}, 2}, {18, {14}, 4}, {19, {15}, 5}, {20, {14, 15}, 6}},
        {{21, {4}, {14}}, {22, {5}, {15}}, {23, {4, 5}, {14, 15}}},
        {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 24, 25, 26, 27},
        {5, 6},
        {9, 11},
        {15},
        24,
    };
    return v;
}

const ReportVariant& VariantC()
{
    constexpr Amount net = Amount::Net, tax = Amount::Tax;
    static const ReportVariant v{
        35,
        {{{2}, {3}, {4}, {5}, {5}, {5}, {7, net}, {8}, {9}, {9}, {9}, {10}, {13}, {14}, {15, net}, {17}, {17}, {17}, {18, net},
          {28, net}, {31}, {11, tax}, {16, tax}, {29, tax}}},
        {{6, {4, 5}, {}}, {12, {7, 8, 9, 10, 11}, {}}, {30, {28, 29}, {}}, {32, {8, 9}, {}}, {33, {2}, {7, 11, 13}}},
        {{19, {7, 11, 13}, 2}, {20, {15, 16}, 4}, {21, {17}, 5}, {22, {15, 16}, 6}, {23, {17}, 6}, {24, {15, 16, 17}, 6}},
        {{25, {4}, {15, 16}}, {26, {5}, {17}}, {27, {4, 5}, {15, 16, 17}}},
        {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 28, 29, 30, 31, 32, 33},
        {5, 6},
        {9, 12},
        {17, 28},
        -1,
    };
    return v;
}

} // namespace reports::comprehensive
