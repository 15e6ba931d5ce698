/*
 * Fills a report's grid from row texts, widens columns to fit, adds a totals row, moves a
 * highlight and shortens month lists into runs. The totals are read back from the cell texts, so
 * the data rows must be in the grid before AppendTotalsRow runs. The month functions work on plain
 * text and take their month arithmetic from MonthIndex.
 */
#include "reports/frame/ReportGrid.h"

#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "reports/frame/ReportSql.h"

namespace reports {

void FillReportGrid(FlexGrid& grid, int count, const std::function<QStringList(int index)>& rowTexts,
                    const TextMeasure& measure, int margin, bool numbered)
{
    const int first = grid.fixedRows();
    FillGridFromQuery(grid, count, [&](int index) {
        QStringList texts = rowTexts(index);
        // The index counts from 0, so row 0 shows "1"; prepending moves the record's own texts one
        // column to the right.
        if (numbered) texts.prepend(QString::number(index + 1));
        return texts;
    });
    // With 2 fixed rows and 3 records, rows 2 to 4 are measured. For a count of 0 the last row
    // would lie before the first, hence the test.
    if (measure && count > 0) GrowColumnWidthsToCells(grid, measure, margin, 0, grid.cols() - 1, first, first + count - 1);
}

void GrowEqualFigureColumns(FlexGrid& grid, const TextMeasure& measure, int margin, int firstFigure, int firstRow,
                            int lastRow)
{
    GrowColumnWidthsToCells(grid, measure, margin, 0, firstFigure - 1, firstRow, lastRow);
    GrowEqualColumnWidthsToCells(grid, measure, margin, firstFigure, grid.cols() - 1, firstRow, lastRow);
}

QString DayText(const QString& stored)
{
    if (stored.isEmpty()) return {};
    // The stored form "yyyy-MM-dd[ HH:mm:ss]" needs no parsing.
    if (stored.size() >= 10 && stored[4] == u'-' && stored[7] == u'-' && (stored.size() == 10 || stored[10] == u' '))
        return stored.left(10);
    // Other spellings go through the VB date parser; text it can't read comes back unchanged
    // rather than blank.
    const auto d = parseVbDate(stored);
    return d ? d->date().toString("yyyy-MM-dd") : stored;
}

Money ShownAmount(const QString& text)
{
    return text.trimmed().isEmpty() ? Money() : vbValMoney(text);
}

Money ShownCents(const Money& amount) { return amount.round(2, Rounding::HalfAwayFromZero); }

int AppendTotalsRow(FlexGrid& grid, const TotalsRow& totals, const TextMeasure& measure, int margin)
{
    // The old row count is both the new row's index and the end of the summing loop, so it is
    // taken before the grid grows.
    const int row = grid.rows();
    std::vector<Money> sums(totals.sumColumns.size());
    for (int r = totals.firstDataRow; r < row; ++r)
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += ShownAmount(grid.textMatrix(r, totals.sumColumns[i]));
    grid.setRows(row + 1);
    grid.setTextMatrix(row, totals.labelColumn, totals.label);
    for (size_t i = 0; i < sums.size(); ++i) grid.setTextMatrix(row, totals.sumColumns[i], sums[i].format(2));
    for (int c = totals.shadeFrom; c < grid.cols(); ++c) {
        if (totals.shade) grid.setCellBackColor(row, c, totals.shadeColor);
        if (totals.bold) grid.setCellFontBold(row, c, true);
    }
    if (measure) GrowColumnWidthsToCells(grid, measure, margin, 0, grid.cols() - 1, row, row);
    return row;
}

int HighlightRow(FlexGrid& grid, int previous, int row, VbColor color, int firstCol, int lastCol)
{
    const int last = lastCol < 0 ? grid.cols() - 1 : lastCol;
    grid.setRedraw(false);
    // The old row is cleared before the new one is coloured, so choosing the same row twice leaves
    // it highlighted.
    if (previous > 0 && previous < grid.rows())
        for (int c = firstCol; c <= last; ++c) grid.setCellBackColor(previous, c, vbcolor::vbWindowBackground);
    for (int c = firstCol; c <= last; ++c) grid.setCellBackColor(row, c, color);
    grid.setRedraw(true);
    return row;
}

QString MonthRuns(const QStringList& months)
{
    QStringList runs;
    QString start, last;
    for (const QString& m : months) {
        // Month indexes make a year's end consecutive: 202312 is 24288 and 202401 is 24289. A gap
        // of 2 or more closes the run, while a repeated month (difference 0) stays in it.
        if (!start.isEmpty() && MonthIndex(m) - MonthIndex(last) > 1) {
            runs << start + "-" + last;
            start.clear();
        }
        if (start.isEmpty()) start = m;
        last = m;
    }
    if (!start.isEmpty()) runs << start + "-" + last;
    return runs.join(",");
}

// "202401,202402,202405," becomes "202401-202402,202405": the empty entry after the last comma is
// removed, and a single month stands alone, unlike in MonthRuns.
QString CompactMonthRuns(const QString& summary)
{
    if (!summary.contains(',')) return summary;
    QStringList entries = summary.split(',');
    if (entries.last().isEmpty()) entries.removeLast();
    QString result;
    const auto add = [&](const QString& piece) {
        // The piece is compared with the whole result so far, so a repeat is dropped only while
        // the result is still that one piece.
        if (piece == result) return;   // a text that starts with one month twice gives it once
        result = result.isEmpty() ? piece : result + "," + piece;
    };
    for (int i = 0; i < entries.size();) {
        const int first = MonthIndex(entries[i]);
        if (first < 0) {
            add(entries[i]);
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < entries.size() && MonthIndex(entries[j + 1]) == MonthIndex(entries[j]) + 1
               && MonthIndex(entries[j]) >= 0)
            ++j;
        add(j == i ? entries[i] : entries[i] + "-" + entries[j]);
        i = j + 1;
    }
    return result;
}

} // namespace reports
