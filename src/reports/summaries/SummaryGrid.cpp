/*
 * Sets up and fills the summary grid, its per-address subtotal view and the two detail grids. A
 * set-up function fixes the columns and leaves only the heading row; the matching fill function
 * then writes the lines and the total by column number, so format strings and numbers must change
 * together. BuildSubtotalView works from the texts of a filled summary grid, not from the data
 * behind it. Key columns travel along as ordinary cells of width 0 and are hidden again after each
 * fill.
 */
#include "reports/summaries/SummaryGrid.h"

#include "platform/FlexGrid.h"
#include "reports/frame/ReportGrid.h"

#include <cmath>

namespace reports {

namespace {
constexpr int kArrearsMargin = 120;

// Width 0 takes the keys out of sight while their texts stay readable through textMatrix.
void hideKeyColumns(FlexGrid& grid)
{
    grid.setColWidth(kKeyColumn, 0);
    grid.setColWidth(kItemColumn, 0);
}

void centreHeadings(FlexGrid& grid)
{
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
}

void mergeHouseholdCells(FlexGrid& grid)
{
    grid.setMergeCells(3);
    for (int c = 1; c <= 3; ++c) grid.setMergeCol(c, true);
}
} // namespace

void SetUpSummaryGrid(FlexGrid& grid, bool prepaid)
{
    const QString kind = prepaid ? QStringLiteral("收费") : QStringLiteral("欠费");
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    // This order fixes the column numbers used below: 7 is the amount, 9 the detail link, and the
    // two empty headings at the end are the key columns 10 and 11.
    grid.setFormatString("<序|<地址|<姓名|>建筑面积|<收费项目|<" + kind + "年月范围|>" + kind + "月份数|>" + kind +
                         "金额|<说明|<查看||");
    grid.setRows(1);
    centreHeadings(grid);
    hideKeyColumns(grid);
}

void FillSummaryGrid(FlexGrid& grid, const SummaryResult& result, const TextMeasure& measure)
{
    grid.setMergeCells(0);
    FillReportGrid(grid, int(result.lines.size()), [&](int i) {
        const ArrearsLine& l = result.lines[size_t(i)];
        return QStringList{l.address, l.name, l.area, l.itemName, MonthRuns(l.months), QString::number(l.count),
                           l.amount.format(2), l.remark, kDetailLink, QString::number(l.householdId), l.itemCode};
    }, measure, kArrearsMargin);
    for (int r = 1; r < grid.rows(); ++r) grid.setCellForeColor(r, 9, kDetailLinkColor);
    if (!result.lines.empty()) {
        TotalsRow totals;
        totals.label = QStringLiteral("合计");
        totals.shade = true;
        totals.shadeColor = kSummaryTotalColor;
        totals.bold = false;
        // The row is added without a measure because the grand total is written only afterwards;
        // the widths grow once its texts are complete. With 12 columns, cols() - 3 is column 9,
        // which leaves the key columns out.
        const int row = AppendTotalsRow(grid, totals, TextMeasure(), 0);
        grid.setCellFontBold(row, 1, true);
        grid.setTextMatrix(row, 7, result.total.format(2));
        grid.setTextMatrix(row, 9, kDetailLink);
        grid.setCellForeColor(row, 9, kDetailLinkColor);
        if (measure) GrowColumnWidthsToCells(grid, measure, kArrearsMargin, 0, grid.cols() - 3, row, row);
    }
    hideKeyColumns(grid);
    mergeHouseholdCells(grid);
}

// Only neighbouring lines form a group, so an address that returns later gets a second subtotal.
// Lines A 10.00, A 5.00 and B 7.00 become A, A, 小计 15.00, B, 小计 7.00, 合计 22.00, numbered 1 to 6.
void BuildSubtotalView(const FlexGrid& source, FlexGrid& view, const TextMeasure& measure)
{
    view.setMergeCells(0);
    view.setRows(1);
    // A 小计 or 合计 row: its number, the label and the amount in bold, shaded up to `lastShaded`.
    const auto appendSum = [&view](const QString& label, const Money& amount, VbColor shade, int lastShaded) {
        const int r = view.rows();
        view.setRows(r + 1);
        view.setTextMatrix(r, 0, QString::number(r));
        view.setTextMatrix(r, 1, label);
        view.setTextMatrix(r, 7, amount.format(2));
        view.setCellFontBold(r, 1, true);
        view.setCellFontBold(r, 7, true);
        for (int c = 1; c <= lastShaded; ++c) view.setCellBackColor(r, c, shade);
        return r;
    };
    const auto appendSubtotal = [&](const Money& subtotal) {
        appendSum(QStringLiteral("小计"), subtotal, kSubtotalColor, view.cols() - 1);
    };
    QString group;
    Money subtotal, total;
    // A source of 5 rows (heading, 3 lines, total) gives last = 3; a source with only its heading
    // gives -1 and the loop does not run.
    const int last = source.rows() - 2;   // the source's own total line is left out
    for (int s = 1; s <= last; ++s) {
        const QString address = source.textMatrix(s, 1);
        if (!group.isEmpty() && address != group) {
            appendSubtotal(subtotal);
            subtotal = Money();
        }
        group = address;
        const int r = view.rows();
        view.setRows(r + 1);
        view.setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c < source.cols() && c < view.cols(); ++c) view.setTextMatrix(r, c, source.textMatrix(s, c));
        view.setCellForeColor(r, 9, kDetailLinkColor);
        // Sums the amounts as the source grid displays them, so the subtotals agree with the lines
        // above them.
        const Money amount = ShownAmount(source.textMatrix(s, 7));
        subtotal += amount;
        total += amount;
        if (s == last) appendSubtotal(subtotal);
    }
    // Fitting may give the key columns a width again, so they are hidden after it. The total row
    // comes later and widens columns 1 to 7 itself.
    if (measure) AutoFitColumns(view, measure);
    hideKeyColumns(view);
    mergeHouseholdCells(view);
    if (view.rows() <= 1) return;
    const int r = appendSum(QStringLiteral("合计"), total, kSummaryTotalColor, 7);
    for (int c = 1; c <= 7; ++c) {
        if (!measure) continue;
        const double width = measure(view.textMatrix(r, c));
        // A text 900 wide in a column 1000 wide needs 1100, so the column becomes 1300.
        if (width + 200 > view.colWidth(c)) view.setColWidth(c, int(std::lround(width + 400)));
    }
}

void SetUpArrearsDetailGrid(FlexGrid& grid)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString("<序|<地址|<姓名|<收费项目|<应收年月|>金额||");
    grid.setRows(1);
    centreHeadings(grid);
    grid.setColWidth(grid.cols() - 1, 0);
}

void FillArrearsDetail(FlexGrid& grid, const std::vector<ArrearsDetailRow>& rows, bool withAddress, const QString& totalLabel,
                       const TextMeasure& measure)
{
    FillReportGrid(grid, int(rows.size()), [&](int i) {
        const ArrearsDetailRow& d = rows[size_t(i)];
        // Without addresses the first two texts are blank rather than left out, which keeps the
        // amount in column 5 for the total.
        return QStringList{withAddress ? d.address : QString(), withAddress ? d.name : QString(), d.itemName, d.month,
                           d.amount.value_or(Money()).format(2)};
    }, measure, kArrearsMargin);
    if (!rows.empty()) AppendTotalsRow(grid, {totalLabel, 1, {5}}, measure, kArrearsMargin);
    grid.setColWidth(grid.cols() - 1, 0);
}

void SetUpPrepaymentDetailGrid(FlexGrid& grid)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString("<序|<收费项目|<应收年月|>金额|<收款日期");
    grid.setRows(1);
    centreHeadings(grid);
}

void FillPrepaymentDetail(FlexGrid& grid, const std::vector<ArrearsDetailRow>& rows, const TextMeasure& measure)
{
    FillReportGrid(grid, int(rows.size()), [&](int i) {
        const ArrearsDetailRow& d = rows[size_t(i)];
        return QStringList{d.itemName, d.month, d.amount.value_or(Money()).format(2), DayText(d.paidAt)};
    }, measure, kArrearsMargin);
    if (!rows.empty()) {
        // The amount is column 3 here, since this grid has no address and name columns.
        TotalsRow totals{QStringLiteral("合计："), 1, {3}, true, kSummaryTotalColor};
        AppendTotalsRow(grid, totals, measure, kArrearsMargin);
    }
}

} // namespace reports
