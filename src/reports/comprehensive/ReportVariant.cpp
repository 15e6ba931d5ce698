/*
 * Holds the two comprehensive reports as tables: for each a ReportVariant with the arithmetic of
 * its columns and, behind its look pointer, a ReportLook with captions, drill-downs and workbook
 * layout. Column numbers tie them together, so moving a column means changing feeds, sums, rates,
 * totals and opening lists along with headings and drill entries. Each table is built on the first
 * call and then shared for the rest of the program.
 */
#include "reports/comprehensive/ReportVariant.h"

namespace reports::comprehensive {

bool ReportVariant::isRate(int column) const
{
    for (const RateColumn& r : rates)
        if (r.column == column) return true;
    return false;
}

// Gives null for a column without a drill-down; otherwise the pointer leads into this look's own
// list and lasts only as long as that list.
const DrillColumn* ReportLook::drillColumn(int column) const
{
    for (const DrillColumn& d : drill)
        if (d.column == column) return &d;
    return nullptr;
}

Amount ReportLook::detailAmount(int column) const
{
    const DrillColumn* d = drillColumn(column);
    return d ? d->amount : Amount::Gross;
}

bool ReportVariant::isShortfall(int column) const
{
    for (const SumColumn& s : shortfalls)
        if (s.column == column) return true;
    return false;
}

namespace {

using VariantLines = DetailCondition;

// The values stand in the order of ReportLook's fields, where neighbouring flags of one type could
// change places unnoticed. Groups and headings start at column 2: 26 entries fill columns 2 to 27,
// left of the key in 28. The merged columns past 1 are those with the same text in both lists,
// such as 12, 预收转入. Bracketed numbers in the note are VariantB's columns: [17]=([7]+[12])/[2]
// repeats its rate 17.
const ReportLook& lookB()
{
    static const ReportLook look{
        "frm综合月报表B", "综合月报表B", "综合月报表", false, 2, false, false, true, false,
        {"按管理处", "按性质", "按项目"}, "Form_Load", CheckComprehensiveSelection, false,
        {"本期", "本期", "本期", "本期", "本期", "本期实收数", "本期实收数", "本期实收数", "本期实收数", "本期实收数",
         "预收转入", "预收余额", "累计实收数", "累计实收数", "累计实收数", "本期回收率", "本期回收率", "本期回收率",
         "累计回收率", "本期欠收数", "本期欠收数", "本期欠收数", "账面累计实收", "累计溢收", "收欠费", "当月欠收"},
        {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "合计应收", "收当月", "收当年", "收旧欠", "预收",
         "实收合计", "预收转入", "预收余额", "当年累计数", "旧欠累计数", "历年退款累计", "当月", "当年", "旧欠",
         "累计回收率", "当年", "旧欠", "欠收合计", "账面累计实收", "累计溢收", "收欠费", "当月欠收"},
        28,
        {0, 1, 12, 13, 20, 24, 25, 26, 27},
        {{2, VariantLines::ChargedThisMonth}, {3, VariantLines::BackDatedThisMonth}, {5, VariantLines::OldDue}, {7, VariantLines::PaidThisMonth},
         {8, VariantLines::YearPaidThisMonth}, {9, VariantLines::OldPaidThisMonth}, {10, VariantLines::AdvancePaidThisMonth}, {12, VariantLines::PrepaidInto},
         {13, VariantLines::PrepaidHeld}, {14, VariantLines::YearPaidByMonth}, {15, VariantLines::OldPaidThisYear}, {16, VariantLines::RefundedThisYear},
         {24, VariantLines::PaidThisYear}, {25, VariantLines::Overpaid}},
        "收费月报表", false, 27, 28,
        {{"C6:G6", "本期"}, {"H6:L6", "本期实收数"}, {"M6:M7", "预收转入"}, {"N6:N7", "预收余额"},
         {"O6:Q6", "累计实收数"}, {"R6:T6", "本期回收率"}, {"V6:X6", "本期欠收数"}, {"Y6:Y7", "账面累计实收"},
         {"Z6:Z7", "累计溢收"}, {"AA6:AA7", "收欠费"}, {"AB6:AB7", "当月欠收"}},
        {{3, {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "合计应收", "收当月", "收当年", "收旧欠", "预收", "实收合计"}},
         {15, {"当年累计数", "旧欠累计数", "历年退款累计", "当月", "当年", "旧欠", "累计", "当年", "旧欠", "欠收合计"}}},
        false,
        "说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[11]=[7]+[8]+[9]+[10]；[13]=上月[13]-[12]+[10]；[14]=上月[14]+[7]+[8]+[12]；"
        "[15]=上月[15]+[9]；[17]=([7]+[12])/[2]；[18]=[14]/[4]；[19]=[15]/[5]；[20]=([14]+[15])/[6]；[21]=[4]-[14]；"
        "[22]=[5]-[15]；[23]=[21]+[22]；[24]=上月[24]+[11]；[26]=[8]+[9]；[27]=[2]-[7]-[12]",
    };
    return look;
}

// Here 32 headings fill columns 2 to 33 and the key is in 34. The first columns of the sheet
// captions count from 1, unlike the grid's: 16 is sheet column P and grid column 15.
const ReportLook& lookC()
{
    static const ReportLook look{
        "frm综合月报表C", "综合月报表C(营改增)", "综合月报表(营改增)", true, 7, true, true, false, true,
        {"按管理处", "按房屋性质", "按收费项目"}, "LoadBuildingRooms", CheckSelectionWithVat, true,
        {"本期", "本期", "本期", "本期", "本期", "本期实收数", "本期实收数", "本期实收数", "本期实收数", "本期实收数",
         "本期实收数", "预收转入", "预收余额", "累计实收数", "累计实收数", "累计实收数", "累计实收数", "本期回收率",
         "本期回收率", "本期回收率", "累计回收率", "累计回收率", "累计回收率", "本期欠收数", "本期欠收数", "本期欠收数",
         "账面累计实收", "账面累计实收", "账面累计实收", "累计溢收", "收欠费", "当月欠收"},
        {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "应收合计   ", "收当月", "收当年", "收旧欠", "预收",
         "当月税额", "实收合计", "预收转入", "预收余额", "当年累计数", "当年累计税额", "旧欠累计数", "历年退款累计",
         "当月", "当年", "旧欠", "当年", "旧欠", "累计", "当年", "旧欠", "欠收合计", " 实收", " 税额", " 合计",
         "累计溢收", "收欠费", "当月欠收"},
        35,
        {0, 1, 13, 14, 31, 32, 33},
        // Receipts list their net amounts, the tax columns their tax, all others the whole amount.
        {{2, VariantLines::ChargedThisMonth}, {3, VariantLines::BackDatedThisMonth}, {5, VariantLines::OldDue},
         {7, VariantLines::PaidThisMonth, Amount::Net}, {8, VariantLines::YearPaidThisMonth, Amount::Net},
         {9, VariantLines::OldPaidThisMonth, Amount::Net}, {10, VariantLines::AdvancePaidThisMonth},
         {11, VariantLines::PaidThisMonth, Amount::Tax}, {13, VariantLines::PrepaidInto}, {14, VariantLines::PrepaidHeld},
         {15, VariantLines::YearPaidThisYear, Amount::Net}, {16, VariantLines::PaidThisYearNotRefunded, Amount::Tax},
         {17, VariantLines::OldPaidThisYear, Amount::Net}, {18, VariantLines::RefundedThisYear},
         {28, VariantLines::YearPaidThisYear, Amount::Net}, {29, VariantLines::PaidThisYearNotRefunded, Amount::Tax},
         {31, VariantLines::Overpaid}},
        "综合月报表(营改增)", true, 34, 34,
        {{"C6:G6", "本期"}, {"H6:M6", "本期实收数"}, {"N6:N7", "预收转入"}, {"O6:O7", "预收余额"},
         {"P6:S6", "累计实收数"}, {"T6:V6", "本期回收率"}, {"W6:Y6", "累计回收率"}, {"Z6:AB6", "本期欠收数"},
         {"AC6:AE6", "账面累计实收"}, {"AF6:AF7", "累计溢收"}, {"AG6:AG7", "收欠费"}, {"AH6:AH7", "当月欠收"}},
        {{3, {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "应收合计", "收当月", "收当年", "收旧欠", "预收", "当月税额",
              "实收合计"}},
         {16, {"当年累计数", "当年累计税额", "旧欠累计数", "历年退款累计", "当月", "当年", "旧欠", "当年", "旧欠", "累计",
               "当年", "旧欠", "欠收合计", "实收", "税额", "合计"}}},
        true,
        nullptr,
    };
    return look;
}

} // namespace

// The feeds stand in classifier order; several share a column, as three do with 5, and the last
// three feed none. With 1000 in column 2, 600 in 7 and 150 in 12, rate 17 is 75.00% and sum 27 is
// 250. Shortfall 23 adds 21 and 22, so it has to follow them. Totals leave out the rates and
// shortfalls, 17 to 23. The opening lists name a part and the sum over it, as 5 with 6, because
// AddOpeningBalances adds into just the columns listed.
const ReportVariant& VariantB()
{
    static const ReportVariant v{
        29,
        {{{2}, {3}, {4}, {5}, {5}, {5}, {7}, {8}, {9}, {9}, {9}, {10}, {12}, {13}, {14}, {15}, {15}, {15}, {16}, {24}, {25},
          {}, {}, {}}},
        {{6, {4, 5}, {}}, {11, {7, 8, 9, 10}, {}}, {26, {8, 9}, {}}, {27, {2}, {7, 12}}},
        {{17, {7, 12}, 2}, {18, {14}, 4}, {19, {15}, 5}, {20, {14, 15}, 6}},
        {{21, {4}, {14}}, {22, {5}, {15}}, {23, {21, 22}, {}}},
        {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 24, 25, 26, 27},
        {5, 6},
        {9, 11},
        {15},
        24,
        &lookB(),
        CellWrites::ShownCents,
    };
    return v;
}

// Net and tax held apart are joined again where a whole is needed: 1000 in column 7 and 60 in 11
// put 1060 into sum 12, and rate 19 and sum 33 count both too. Rates 22 and 23 share base 6, so
// before rounding they add up to 24. With openingYearBook at -1, opening receipts reach the book
// column 28 through openingYear.
const ReportVariant& VariantC()
{
    constexpr Amount net = Amount::Net, tax = Amount::Tax;
    static const ReportVariant v{
        35,
        {{{2}, {3}, {4}, {5}, {5}, {5}, {7, net}, {8}, {9}, {9}, {9}, {10}, {13}, {14}, {15, net}, {17}, {17}, {17}, {18, net},
          {28, net}, {31}, {11, tax}, {16, tax}, {29, tax}}},
        {{6, {4, 5}, {}}, {12, {7, 8, 9, 10, 11}, {}}, {30, {28, 29}, {}}, {32, {8, 9}, {}}, {33, {2}, {7, 11, 13}}},
        {{19, {7, 11, 13}, 2}, {20, {15, 16}, 4}, {21, {17}, 5}, {22, {15, 16}, 6}, {23, {17}, 6}, {24, {15, 16, 17}, 6}},
        {{25, {4}, {15, 16}}, {26, {5}, {17}}, {27, {25, 26}, {}}},
        {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 28, 29, 30, 31, 32, 33},
        {5, 6},
        {9, 12},
        {17, 28},
        -1,
        &lookC(),
        CellWrites::ShownCents,
    };
    return v;
}

} // namespace reports::comprehensive
