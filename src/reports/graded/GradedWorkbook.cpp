/*
 * Writes the grid's texts into the month's sheet, with the ticked grade rows summed into one row
 * if there are any. GradedSheetRows prepares the table without touching the workbook;
 * WriteGradedWorkbook then places heading, table, footnote and signature line in that order and
 * saves at the end. Both rely on the total being the last of the grid rows.
 */
#include "reports/graded/GradedWorkbook.h"

#include "reports/comprehensive/ComprehensiveHeading.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/frame/ReportGrid.h"
#include "platform/workbook/Workbook.h"

#include <QFileInfo>

namespace reports::graded {

void WriteGradedHeading(xl::Worksheet& sheet, const GradedHeading& h)
{
    comprehensive::WriteComprehensiveHeading(sheet, {h.title, QString(), h.month, h.itemText, QStringLiteral("小区（项目）")});
}

std::vector<QStringList> GradedSheetRows(const GradedWorkbookRequest& r)
{
    std::vector<QStringList> out;
    const int grades = int(r.gridRows.size()) - 1;
    bool anyJoined = false;
    // A joined list shorter than the grade rows counts the missing entries as not ticked.
    for (int i = 0; i < grades && i < int(r.joined.size()); ++i) anyJoined = anyJoined || r.joined[size_t(i)];
    if (!anyJoined) {
        for (const QStringList& row : r.gridRows) out.push_back(row.mid(0, 28));
        return out;
    }
    comprehensive::ComprehensiveRow sum;
    sum.cells.assign(29, std::nullopt);
    // Every figure cell needs a value, since the additions and the formatting below dereference
    // it.
    for (int c = 2; c <= 27; ++c) sum.cells[size_t(c)] = Money();
    for (int i = 0; i < grades; ++i) {
        const QStringList& row = r.gridRows[size_t(i)];
        if (i < int(r.joined.size()) && r.joined[size_t(i)]) {
            for (int c = 2; c <= 27; ++c)
                if (c < 17 || c > 20) *sum.cells[size_t(c)] += ShownAmount(row.value(c));
            continue;
        }
        QStringList sheetRow = row.mid(0, 28);
        // Rows are numbered anew without gaps: of four grade rows with the second ticked, the
        // others become 1 to 3 and the joined row 4.
        sheetRow[0] = QString::number(out.size() + 1);
        out.push_back(sheetRow);
    }
    QStringList joined{QString::number(out.size() + 1), r.joinedName};
    for (int c = 2; c <= 27; ++c) joined << sum.cells[size_t(c)]->format(4);
    // Rates and shortfalls from the joined sums; a zero base keeps the "0.0000" written.
    comprehensive::RateColumns(sum, comprehensive::VariantB());
    for (int c = 17; c <= 23; ++c)
        if (sum.rated[size_t(c)] != QStringLiteral("—")) joined[c] = sum.rated[size_t(c)];
    out.push_back(joined);
    QStringList total = r.gridRows.back().mid(0, 28);
    total[0].clear();
    out.push_back(total);
    return out;
}

QString WriteGradedWorkbook(const GradedWorkbookRequest& r)
{
    const QString path = xl::XlsxPathFor(r.path);
    xl::Workbook book = QFileInfo::exists(path) ? xl::Workbook::open(path) : xl::Workbook::create();
    const QString name = r.heading.month + QStringLiteral("实收");
    xl::Worksheet* found = book.findSheet(name);
    xl::Worksheet& ws = found ? *found : book.addSheet(name);
    ws.setVisible(true);
    WriteGradedHeading(ws, r.heading);
    const std::vector<QStringList> rows = GradedSheetRows(r);
    // n is raised before a row is written, so the table starts in row 9 and n ends as its last
    // row.
    int n = 8;
    for (const QStringList& row : rows) {
        ++n;
        for (int c = 0; c < row.size() && c < 28; ++c) {
            if (row[c].isEmpty()) continue;
            // The label goes in as plain text, while the other cells pass through setTypedText.
            if (c == 1) ws.setText(n, 2, row[c]);
            else ws.setTypedText(n, c + 1, row[c]);
        }
    }
    // Without data rows the bordered block is rows 8 and 9, as the table's range A9:AB8 reads.
    ws.range(std::min(9, n), 1, std::max(9, n), 28).setBorders(xl::BorderLine::Thin).setFontSize(9);
    ws.setText(n + 1, 1, QString::fromUtf8(kGradedFootnote));
    ws.range(n + 1, 1, n + 1, 28).merge();
    ws.range(n + 1, 1, n + 1, 28).setBorders(xl::BorderLine::Thin).setFontSize(7.5);
    ws.setText(n + 2, 2, QStringLiteral("经理："));
    ws.setText(n + 2, 12, QStringLiteral("审核："));
    ws.setText(n + 2, 19, QStringLiteral("制表："));
    ws.range(n + 2, 1, n + 2, 28).setFontSize(10.5);
    // A newly created book has no path yet and needs saveAs; an opened one is saved in place.
    if (book.path().isEmpty()) book.saveAs(path);
    else book.save();
    return path;
}

} // namespace reports::graded
