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
        {2, 3, 4, 5, 5, 5, 7, 8, 9, 9, 9, 10, 12, 13, 14, 15, 15, 15, 16, 24, 25},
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

} // namespace reports::comprehensive
