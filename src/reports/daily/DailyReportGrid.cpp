/*
 * Turns the daily rows into grid texts, computes each row's income, and adds the totals row and
 * column merging once the data is in place.
 */
#include "reports/daily/DailyReportGrid.h"

#include "platform/FlexGrid.h"
#include "platform/VbConvert.h"
#include "reports/frame/ReportGrid.h"

namespace reports {

namespace {
constexpr int kWidthMargin = 90;

QString amountText(const std::optional<Money>& amount) { return amount ? amount->format(2) : QString(); }

} // namespace

void FillDailyReportGrid(FlexGrid& grid, const std::vector<DailyCollectionRow>& rows, const TextMeasure& measure)
{
    FillReportGrid(grid, int(rows.size()), [&](int i) {
        const DailyCollectionRow& r = rows[size_t(i)];
        const QString amount = amountText(r.金额);
        const QString tax = amountText(r.税额);
        // Taken from the two texts rather than the stored values, so the three printed figures
        // agree: 106.00 less 6.00 gives 100.00.
        const Money income = ShownAmount(amount) - ShownAmount(tax);
        return QStringList{r.入库单编号, r.票据编号, r.付款人, r.地址, r.项目, CompactMonthRuns(r.摘要), amount, tax,
                           income.format(2), DayText(r.开票日期), r.开票人, DayText(r.收款日期), r.收款人,
                           r.收款方式, r.备注};
    }, measure, kWidthMargin);
    // Grid columns, one higher than the list positions above, because column 0 holds the sequence
    // number.
    if (!rows.empty()) AppendTotalsRow(grid, {QStringLiteral("合计"), 1, {7, 8, 9}}, measure, kWidthMargin);
    grid.setMergeCells(flex::MergeRestrictColumns);
    for (int c = 0; c <= 2; ++c) grid.setMergeCol(c, true);
}

} // namespace reports
