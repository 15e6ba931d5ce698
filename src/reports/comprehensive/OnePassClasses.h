// The older one-pass statistics of the comprehensive reports: for one line, its report month and
// the variant, which columns of its report row gain or lose the line's amount. A second
// classification beside the classifiers, sharing their line profile, months and rows.
#pragma once
#include "reports/comprehensive/Classifiers.h"
#include "reports/comprehensive/ReportVariant.h"

#include <vector>

namespace reports::comprehensive {

// The columns the one-pass statistics writes, named by their captions.
enum class OnePassColumn {
    MonthDue,        // 当月应收
    MonthAdjusted,   // 当月调整
    YearDue,         // 当年累计应收
    OldDue,          // 旧欠应收
    TotalDue,        // 合计应收 (C: "应收合计   ")
    PaidMonth,       // 收当月
    PaidYear,        // 收当年
    PaidOld,         // 收旧欠
    Prepaid,         // 预收
    MonthTax,        // 当月税额 (C only)
    PaidTotal,       // 实收合计
    PrepaidInto,     // 预收转入
    PrepaidHeld,     // 预收余额
    YearCollected,   // 当年累计数
    YearTax,         // 当年累计税额 (C only)
    OldCollected,    // 旧欠累计数
    OldRefunds,      // 历年退款累计
    Shortfall,       // 欠收合计 as the settlement-date test numbers it (C only)
    BookCollected,   // 账面累计实收
    Overpaid,        // 累计溢收
};

// One row of the caption → column table: the column in B and in C (-1: none) and which amount of
// the line the column takes in C (B always takes ZJ_JE).
struct OnePassColumnEntry {
    OnePassColumn column;
    const char* caption;
    int b, c;
    Amount amountInC;
};
const std::vector<OnePassColumnEntry>& OnePassColumnTable();
const OnePassColumnEntry& OnePassEntry(OnePassColumn column);

// Whether the variant has tax columns (report C).
bool HasTaxColumns(const ReportVariant& v);
// The column's number in the variant (-1: none).
int OnePassColumnNumber(OnePassColumn column, const ReportVariant& v);

struct OnePassChange {
    OnePassColumn column;
    Money delta;   // the amount added, or its negation when subtracted
};

// The changes of one line, in order: the tax step (C), the date class, the refund step, the
// closing step. A month 0 (a Null date or charge month) fails every test on it.
std::vector<OnePassChange> OnePassLineChanges(const LineProfile& line, const StatsMonth& m, const ReportVariant& v);

} // namespace reports::comprehensive
