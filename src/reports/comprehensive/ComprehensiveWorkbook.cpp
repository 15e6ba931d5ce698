/*
 * Fills one month's sheet of the workbook and builds the two texts that depend on the variant, the
 * sheet name and the note. The row counter n places everything below the heading: data from row 9,
 * then the note, then the signatures. All edits are made on the opened or new workbook object,
 * which is saved as the last step.
 */
#include "reports/comprehensive/ComprehensiveWorkbook.h"

#include "platform/workbook/Workbook.h"

#include <QFileInfo>
#include <algorithm>

namespace reports::comprehensive {

namespace {

QString noteTerms(const std::vector<int>& columns, const char* join)
{
    QStringList out;
    for (int c : columns) out << QString("[%1]").arg(c);
    return out.join(QString::fromUtf8(join));
}

// Each subtracted column gets its own minus sign: plus {4, 5} and minus {7, 8} in column 9 give
// "[9]=[4]+[5]-[7]-[8]".
QString noteSum(const SumColumn& s)
{
    QString text = noteTerms(s.plus, "+");
    if (!s.minus.empty()) text += "-" + noteTerms(s.minus, "-");
    return QString("[%1]=").arg(s.column) + text;
}

// The relations of the variant's computed columns, in column order.
QString computedNote(const ReportVariant& v)
{
    std::vector<std::pair<int, QString>> terms;
    for (const SumColumn& s : v.sums) terms.push_back({s.column, noteSum(s)});
    for (const RateColumn& r : v.rates) {
        // Only a numerator of several columns needs brackets, so that the division applies to the
        // whole sum: "([7]+[8])/[4]", but "[7]/[4]".
        const QString top = r.numerator.size() > 1 ? "(" + noteTerms(r.numerator, "+") + ")" : noteTerms(r.numerator, "+");
        terms.push_back({r.column, QString("[%1]=%2/[%3]").arg(r.column).arg(top).arg(r.base)});
    }
    for (const SumColumn& s : v.shortfalls) terms.push_back({s.column, noteSum(s)});
    // The three sources are gathered one after another, so the sort restores column order; entries
    // of the same column keep the order in which they were gathered.
    std::stable_sort(terms.begin(), terms.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& t : terms) out << t.second;
    return QStringLiteral("说明：") + out.join(QStringLiteral("；"));
}

} // namespace

QString ComprehensiveNote(const ReportVariant& v)
{
    return v.look->note ? QString::fromUtf8(v.look->note) : computedNote(v);
}

QString ComprehensiveSheetName(const QString& month, const ReportVariant& v)
{
    return v.look->monthFirstSheet ? month + QStringLiteral("实收") : QStringLiteral("实收") + month;
}

void WriteComprehensiveWorkbook(const QString& path, const ComprehensiveHeading& heading,
                                const std::vector<QStringList>& rows, const ReportVariant& v)
{
    const int width = v.look->sheetColumns;
    const bool exists = QFileInfo::exists(path);
    xl::Workbook wb = exists ? xl::Workbook::open(path) : xl::Workbook::create();
    const QString name = ComprehensiveSheetName(heading.month, v);
    xl::Worksheet* ws = wb.findSheet(name);
    if (!ws) ws = &wb.addSheet(name);
    WriteComprehensiveHeading(*ws, heading, v);
    int n = 8;
    for (const QStringList& texts : rows) {
        ++n;
        // Each shown text as a typed entry: amounts and rates become numbers.
        for (int c = 0; c < texts.size() && c < width; ++c) ws->setTypedText(n, c + 1, texts[c]);
    }
    // Before any run n is 8: the rows 8 and 9 get them, as the Excel range A9:AB8 does.
    ws->range(std::min(9, n), 1, std::max(9, n), width).setBorders(xl::BorderLine::Thin).setFontSize(9);
    // Three rows fill 9 to 11, so the note goes to row 12 and the signatures to row 13. Without
    // rows the note takes row 9.
    ws->setText(n + 1, 1, ComprehensiveNote(v));
    ws->range(n + 1, 1, n + 1, width).merge().setBorders(xl::BorderLine::Thin);
    ws->range(n + 1, 1, n + 1, 28).setFontSize(7.5);   // A to AB, in both reports
    ws->setText(n + 2, 2, QStringLiteral("经理："));
    ws->setText(n + 2, 12, QStringLiteral("审核："));
    ws->setText(n + 2, 19, QStringLiteral("制表："));
    ws->range(n + 2, 1, n + 2, 28).setFontSize(10.5);
    if (exists) wb.save();
    else wb.saveAs(path);
}

} // namespace reports::comprehensive
