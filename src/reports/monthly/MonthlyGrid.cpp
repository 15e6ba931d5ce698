/*
 * Turns classified lines into the text cells of the report grid: a heading, one row per month and
 * a closing row. LayOutMonthRows must run first, because FillMonthRows takes its months and
 * opening arrears from the cells. Totals are computed from cells written just before them, so the
 * order of the writes matters, and the closing row comes last, from the finished month rows.
 */
#include "reports/monthly/MonthlyGrid.h"

#include "platform/FlexGrid.h"
#include "reports/frame/ReportGrid.h"

#include <cmath>

namespace reports::monthly {

// The headings must keep the order of MonthlyColumn, one for each of its 21 columns. rateBlanks
// adds trailing blanks to 收缴率.
QString MonthlyFormatString(int rateBlanks)
{
    return "<序 |<年月   |>历年欠   |>上年欠   |>当年欠   |>当月应收 |>应收合计 |>收历年   |>收上年欠 |>收当年   "
           "|>收当月   |>预收     |>实收合计 |>预收转入 |>应收余额 |>预收余额 |>收缴率" +
           QString(rateBlanks, u' ') + "|>溢收    |>退款    |>结账调整|>补打调整";
}

void LayOutMonthRows(FlexGrid& grid, const MonthlyPeriod& period, const std::optional<std::vector<OpeningCells>>& opening)
{
    const int n = int(period.months.size());
    // Shrinking to the heading first drops the rows of an earlier run; twelve months then make 14
    // rows.
    grid.setRows(1);
    grid.setRows(n + 2);
    for (int i = 0; i < n; ++i) {
        grid.setTextMatrix(i + 1, kColNumber, QString::number(i + 1));
        grid.setTextMatrix(i + 1, kColMonth, QString::number(period.months[size_t(i)]));
        // When present, opening needs an entry for each month, in the order of period.months.
        if (opening) {
            grid.setTextMatrix(i + 1, kColEarlier, (*opening)[size_t(i)].owed.format(2));
            grid.setTextMatrix(i + 1, kColPaidEarlier, (*opening)[size_t(i)].received.format(2));
        }
    }
    grid.setTextMatrix(n + 1, kColNumber, QString::number(n + 1));
    grid.setTextMatrix(n + 1, kColMonth, QString::number(period.closingMonth));
}

std::vector<MonthAmounts> AccumulateMonths(const std::vector<MonthlyLine>& lines, const std::vector<int>& months)
{
    std::vector<MonthAmounts> sums(months.size());
    for (const MonthlyLine& l : lines)
        for (size_t i = 0; i < months.size(); ++i) sums[i] += ClassifyMonthlyLine(l, months[i]);
    return sums;
}

QString CollectionRateText(Money paid, Money prepaid, Money prepaidIn, Money due)
{
    if (due.isZero()) return QString();
    // With 700 collected, 100 of it prepaid, 50 carried in and 1000 due, this is (700 - 100 + 50)
    // * 100 / 1000 = 65.00.
    return ((paid - prepaid + prepaidIn) * 100).dividedBy(Decimal(due), 2, Rounding::HalfAwayFromZero).format(2);
}

void FillMonthRows(FlexGrid& grid, const std::vector<MonthlyLine>& lines, const TextMeasure& measure)
{
    // Without lines the rows stay as laid out, opening figures included.
    if (lines.empty()) return;
    const int n = grid.rows() - 2;
    if (n < 1) return;
    std::vector<int> months;
    for (int r = 1; r <= n; ++r) months.push_back(ChargeMonthNumber(grid.textMatrix(r, kColMonth)));
    const std::vector<MonthAmounts> sums = AccumulateMonths(lines, months);

    for (int r = 1; r <= n; ++r) {
        const MonthAmounts& a = sums[size_t(r - 1)];
        const auto shown = [&](int c) { return ShownAmount(grid.textMatrix(r, c)); };
        const auto put = [&](int c, Money v) { grid.setTextMatrix(r, c, v.format(2)); };
        // Adds to the opening figure in the cell, so a second fill without a new layout would
        // count the lines twice.
        put(kColEarlier, shown(kColEarlier) + a[kColEarlier]);
        for (int c : {kColLastYear, kColThisYear, kColDue}) put(c, a[c]);
        put(kColDueTotal, shown(kColEarlier) + shown(kColLastYear) + shown(kColThisYear) + shown(kColDue));
        put(kColPaidEarlier, shown(kColPaidEarlier) + a[kColPaidEarlier]);
        for (int c : {kColPaidLastYear, kColPaidThisYear, kColPaidMonth, kColPrepaid}) put(c, a[c]);
        put(kColPaidTotal, shown(kColPaidEarlier) + shown(kColPaidLastYear) + shown(kColPaidThisYear) +
                               shown(kColPaidMonth) + shown(kColPrepaid));
        put(kColPrepaidIn, a[kColPrepaidIn]);
        // The paid total includes prepayments for later months, so they are added back: 1000 - 700
        // - 50 + 100 = 350.
        put(kColBalance, shown(kColDueTotal) - shown(kColPaidTotal) - shown(kColPrepaidIn) + shown(kColPrepaid));
        put(kColPrepaidBalance, a[kColPrepaidBalance]);
        const QString rate =
            CollectionRateText(shown(kColPaidTotal), shown(kColPrepaid), shown(kColPrepaidIn), shown(kColDueTotal));
        if (!rate.isEmpty()) grid.setTextMatrix(r, kColRate, rate);
        for (int c : {kColSurplus, kColRefund, kColSettlement, kColBackDated}) put(c, a[c]);
    }

    const int closing = n + 1;
    const auto last = [&](int c) { return ShownAmount(grid.textMatrix(n, c)); };
    grid.setTextMatrix(closing, kColMonth, QStringLiteral("结余/合计"));
    for (int c : {kColDue, kColPaidEarlier, kColPaidLastYear, kColPaidThisYear, kColPaidMonth, kColPrepaid, kColPaidTotal,
                  kColPrepaidIn, kColRefund, kColSettlement, kColBackDated}) {
        Money total;
        for (int r = 1; r <= n; ++r) total += ShownAmount(grid.textMatrix(r, c));
        grid.setTextMatrix(closing, c, total.format(2));
    }
    // The three arrears cells carry the last month forward. Together they equal its balance, which
    // is why the balance also serves as their total below.
    grid.setTextMatrix(closing, kColEarlier, (last(kColEarlier) - last(kColPaidEarlier)).format(2));
    grid.setTextMatrix(closing, kColLastYear, (last(kColLastYear) - last(kColPaidLastYear)).format(2));
    grid.setTextMatrix(closing, kColThisYear, (last(kColThisYear) + last(kColDue) - last(kColPaidThisYear) -
                                               last(kColPaidMonth) - last(kColPrepaidIn))
                                                  .format(2));
    // These are standing amounts, so the last month's value is taken; a sum would count the same
    // money once per month.
    for (int c : {kColBalance, kColPrepaidBalance, kColSurplus}) grid.setTextMatrix(closing, c, grid.textMatrix(n, c));
    grid.setTextMatrix(closing, kColDueTotal, grid.textMatrix(closing, kColBalance));
    if (measure) GrowColumnWidthsToCells(grid, measure, kMonthlyWidthMargin, 0, grid.cols() - 1, 1, closing);
}

} // namespace reports::monthly
