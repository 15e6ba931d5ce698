/*
 * Turns the receivable lines behind a report cell into a listing. ReadComprehensiveDetail maps
 * each result row by column position to a DetailLine, and FillDetailGrid writes those lines, the
 * opening-balance lines and one totals row into the grid. The reader keeps gross and net side by
 * side, so the choice between gross, net and tax is made only when the grid is filled.
 */
#include "reports/comprehensive/ComprehensiveDetail.h"

#include "platform/FlexGrid.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "reports/comprehensive/LineNet.h"

namespace reports::comprehensive {

std::vector<DetailLine> ReadComprehensiveDetail(Db& db, const ReportQuery& query)
{
    std::vector<DetailLine> out;
    ResultReader r = db.read(query.sql, query.params);
    while (r.next()) {
        DetailLine l;
        l.label = r.text(0);
        l.month = r.text(1);
        l.amount = AmountOrZero(r.value(2), "WYZJ", "ZJ_JE");
        l.itemCode = r.text(3).trimmed();
        // Result columns 4 to 8 hold the five dates in the order of DetailLine::dates; a query
        // with another column order would fill the wrong fields without any error.
        for (int i = 0; i < 5; ++i) l.dates[size_t(i)] = r.text(4 + i);
        l.net = OptionalAmount(r.value(9), "WYZJ", "收入");
        // A rate in column 10 wins over the stored net of column 9; with both Null the net stays
        // unset, which is not the same as a net of 0.
        if (!r.isNull(10)) l.net = NetAtRate(l.amount, Money::fromRaw(r.value(10).toLongLong()));
        out.push_back(std::move(l));
    }
    return out;
}

void FillDetailGrid(FlexGrid& grid, const std::vector<DetailLine>& lines, const std::vector<OpeningDetailLine>& opening,
                    const std::function<QString(const QString& code)>& itemText, const DetailStyle& style)
{
    grid.setRedraw(false);
    grid.setRows(1);
    const int count = int(lines.size() + opening.size());
    // One heading row and one totals row are added: 3 lines and 2 opening balances make 7 rows,
    // with the totals in row 6.
    grid.setRows(count + 2);
    Money total;
    std::array<Money, 5> dated;
    int row = 1;
    for (const DetailLine& l : lines) {
        grid.setTextMatrix(row, 0, QString::number(row));
        grid.setTextMatrix(row, 1, l.label);
        grid.setTextMatrix(row, 2, l.month);
        grid.setTextMatrix(row, 3, itemText(l.itemCode));
        const Money net = l.net.value_or(Money());
        // With amount 106 and net 100 this counts 106, 100 or 6 for gross, net or tax; without a
        // net it counts 106, 0 or 106.
        const Money counted = style.amount == Amount::Net ? net : style.amount == Amount::Tax ? l.amount - net : l.amount;
        const bool blank = style.amount == Amount::Net && !l.net;
        grid.setTextMatrix(row, 4, blank ? QString() : counted.toString());
        for (int i = 0; i < 5; ++i) {
            const QString& date = l.dates[size_t(i)];
            grid.setTextMatrix(row, 5 + i, style.datesOnly ? date.left(10) : date);
            // The test uses the stored text, so shortening the shown date never changes the sum; a
            // line with several dates counts in each of their columns.
            if (!date.isEmpty()) dated[size_t(i)] += counted;
        }
        total += counted;
        ++row;
    }
    for (const OpeningDetailLine& o : opening) {
        grid.setTextMatrix(row, 0, QString::number(row));
        grid.setTextMatrix(row, 1, o.address);
        grid.setTextMatrix(row, 2, QStringLiteral("期初"));
        grid.setTextMatrix(row, 3, itemText(o.itemCode));
        grid.setTextMatrix(row, 4, o.amount.toString());
        // An opening balance is added as it stands, whatever style.amount says, and has no share
        // in the date sums.
        total += o.amount;
        ++row;
    }
    grid.setTextMatrix(row, 0, QString::number(row));
    // The same text in three neighbouring cells lets the row merge set below join them into one.
    for (int c = 1; c <= 3; ++c) grid.setTextMatrix(row, c, QStringLiteral("合计"));
    grid.setTextMatrix(row, 4, total.toString());
    for (int i = 0; i < 5; ++i) grid.setTextMatrix(row, 5 + i, dated[size_t(i)].toString());
    grid.setMergeCol(1, true);
    grid.setMergeRow(row, true);
    grid.setRedraw(true);
}

} // namespace reports::comprehensive
