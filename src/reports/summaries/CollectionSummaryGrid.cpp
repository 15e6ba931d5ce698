/*
 * Writes the collection summary into the grid, office by office. The caller passes the same
 * SummaryGroup to each AppendOfficeBlock call, adds the returned totals to its running texts with
 * AddOfficeTotals, and closes with AppendGrandTotal. Subtotals and office totals are read back
 * from cells already written, so rows must be complete before a total row is appended.
 */
#include "reports/summaries/CollectionSummaryGrid.h"

#include "platform/FlexGrid.h"
#include "platform/VbConvert.h"
#include "reports/frame/ReportGrid.h"

namespace reports {

namespace {
QString summaryFormatColumn(const char* sign, const char* header, int blanks)
{
    return QString::fromUtf8(sign) + QString::fromUtf8(header) + QString(blanks, u' ');
}
} // namespace

// Eight columns, numbered 0 to 7. The code below addresses them by number: 2 is the item or total
// label, 4 the documents, and 5 to 7 the amounts.
const QString kCollectionSummaryFormat =
    QStringList{summaryFormatColumn("<", "序", 2),      summaryFormatColumn("<", "管理处", 30), summaryFormatColumn("<", "收款项目", 26),
                summaryFormatColumn("<", "房屋性质", 12), summaryFormatColumn(">", "单据张数", 0), summaryFormatColumn(">", "收旧欠", 12),
                summaryFormatColumn(">", "收新租", 12),  summaryFormatColumn(">", "小计", 15)}
        .join(u'|');

namespace {

constexpr int kSummaryMargin = 90;
const VbColor kSummarySubtotalColor = vbRgb(162, 251, 192);
const VbColor kSummaryOfficeColor = vbRgb(162, 251, 0);
const VbColor kSummaryGrandColor = vbRgb(252, 204, 255);

// Adds the row before writing to it and returns its index. A list shorter than the grid leaves the
// remaining cells unwritten.
int appendSummaryRow(FlexGrid& grid, const QStringList& texts)
{
    const int r = grid.rows();
    grid.setRows(r + 1);
    for (int c = 0; c < texts.size(); ++c) grid.setTextMatrix(r, c, texts[c]);
    return r;
}

QString summaryPlain(qint64 n) { return QString::number(n); }

void appendSummarySubtotal(FlexGrid& grid, int officeNumber, const QString& officeName, const SummaryGroup& group)
{
    // Taken before the append, so it is both the end of the rows to add up and the index of the
    // new subtotal row.
    const int r = grid.rows();
    qint64 documents = 0;
    Money sums[3];
    for (int i = group.startRow; i < r; ++i) {
        documents += qint64(vbVal(grid.textMatrix(i, 4)));
        for (int c = 5; c <= 7; ++c) sums[c - 5] += ShownAmount(grid.textMatrix(i, c));
    }
    appendSummaryRow(grid, {summaryPlain(officeNumber), officeName, "小计", QString(), summaryPlain(documents), sums[0].toString(),
                     sums[1].toString(), sums[2].toString()});
    // Starts at column 2, so the office number and name keep their normal background.
    for (int c = 2; c <= 7; ++c) grid.setCellBackColor(r, c, kSummarySubtotalColor);
}

} // namespace

// Walks the matrix once, closing a group whenever the item changes. This needs the combinations of
// an item to be adjacent, or the item would get several 小计 rows.
OfficeTotals AppendOfficeBlock(FlexGrid& grid, const CollectionSummaryMatrix& matrix, int officeNumber,
                               const QString& officeName, SummaryGroup& group, const TextMeasure& measure)
{
    const int first = grid.rows();
    for (int k = 0; k < matrix.size(); ++k) {
        const CollectionSummaryMatrix::Cell cell = matrix.cell(k);
        // The document count alone decides whether a combination gets a row.
        if (cell.documents <= 0) continue;
        const auto& combo = matrix.combination(k);
        if (!group.item.isEmpty() && group.item != combo.itemName) {
            appendSummarySubtotal(grid, officeNumber, officeName, group);
            // Set after the subtotal is appended, so the new group starts below it. If the
            // subtotal went to row 7, the group starts at row 8.
            group = {grid.rows(), combo.itemName};
        }
        if (group.item.isEmpty() && !combo.itemName.isEmpty()) group = {grid.rows(), combo.itemName};
        const QString oldText = cell.oldAmount.toString();
        const QString newText = cell.newAmount.toString();
        // The row's own sum is built from the two texts shown, so the visible figures add up.
        appendSummaryRow(grid, {summaryPlain(officeNumber), officeName, combo.itemName, combo.natureText, summaryPlain(cell.documents),
                         oldText, newText, (ShownAmount(oldText) + ShownAmount(newText)).toString()});
    }
    // The loop closes a group only when another item follows, so the last one is closed here. An
    // office without documents still gets its 小计 and 合计 rows.
    appendSummarySubtotal(grid, officeNumber, officeName, group);
    group = {grid.rows(), QString()};

    OfficeTotals totals;
    for (int r = first; r < grid.rows(); ++r) {
        const QString label = grid.textMatrix(r, 2);
        // Subtotal rows repeat amounts from the rows above them and would count twice.
        if (label == "小计" || label == "合计") continue;
        totals.documents += qint64(vbVal(grid.textMatrix(r, 4)));
        totals.oldAmount += ShownAmount(grid.textMatrix(r, 5));
        totals.newAmount += ShownAmount(grid.textMatrix(r, 6));
        totals.sum += ShownAmount(grid.textMatrix(r, 7));
    }
    const int r = appendSummaryRow(grid, {summaryPlain(officeNumber), officeName, "合计", QString(), summaryPlain(totals.documents),
                                   totals.oldAmount.toString(), totals.newAmount.toString(), totals.sum.toString()});
    GrowColumnWidthsToCells(grid, measure, kSummaryMargin, 0, 7, first, r);
    for (int c = 1; c <= 7; ++c) grid.setCellBackColor(r, c, kSummaryOfficeColor);
    // Moves the start past the 合计 row just added; otherwise it could fall into the next office's
    // first subtotal.
    group.startRow = grid.rows();
    return totals;
}

// Takes and returns the texts in the order documents, old, new, sum, which AppendGrandTotal
// expects. The result replaces shown for the next office.
QStringList AddOfficeTotals(const QStringList& shown, const OfficeTotals& office)
{
    const qint64 documents = qint64(vbVal(shown.value(0))) + office.documents;
    return {summaryPlain(documents), (vbValMoney(shown.value(1)) + office.oldAmount).toString(),
            (vbValMoney(shown.value(2)) + office.newAmount).toString(),
            (vbValMoney(shown.value(3)) + office.sum).toString()};
}

void AppendGrandTotal(FlexGrid& grid, const QStringList& totals, const TextMeasure& measure)
{
    const int r = appendSummaryRow(grid, {QString(), QString(), "总计"});
    for (int c = 1; c <= 7; ++c) {
        grid.setCellBackColor(r, c, kSummaryGrandColor);
        // Column 4 takes totals[0] and column 7 takes totals[3]. A list that is too short gives
        // blank cells instead of an access out of range.
        if (c >= 4) grid.setTextMatrix(r, c, totals.value(c - 4));
    }
    GrowColumnWidthsToCells(grid, measure, kSummaryMargin, 1, 7, r, r);
}

} // namespace reports
