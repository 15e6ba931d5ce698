/*
 * Prints tabular reports on a canvas from layouts registered under their file names. RunReport
 * finds the layout, checks the job's inputs, runs the query and turns all rows into text before it
 * draws anything, because the column widths depend on every cell. It then prints title, subtitles,
 * headings, rows, totals and date from top to bottom. A layout has to be registered before its
 * report is run.
 */
#include "platform/report/ReportEngine.h"

#include "platform/Clock.h"
#include "platform/Money.h"
#include "platform/canvas/Canvas.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/report/SelectionFormula.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

QString gReportDbUser;
QString gReportDbPassword;

QString ReportConnectText() { return "DSN = Tesmaro;UID = " + gReportDbUser + ";PWD =" + gReportDbPassword; }

namespace {

std::map<QString, ReportLayout>& layouts()
{
    // Being created on first use, the map is ready even for layouts registered while other static
    // objects are being set up.
    static std::map<QString, ReportLayout> registered;
    return registered;
}

// Only the file name counts, so files of the same name in different folders share one layout.
// Backslashes are turned first because QFileInfo splits at them on Windows only: "a\b\Sale.rpt"
// gives "Sale.rpt".
QString layoutKey(const QString& reportFile)
{
    QString name = reportFile;
    name.replace(u'\\', u'/');
    return QFileInfo(name).fileName();
}

// "name='value'" entries; other forms are refused.
std::map<QString, QString> formulaFields(const std::map<int, QString>& formulas)
{
    static const QRegularExpression entry(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*'(.*)'\\s*$"));
    std::map<QString, QString> out;
    for (const auto& [index, text] : formulas) {
        if (text.trimmed().isEmpty()) continue;
        const auto m = entry.match(text);
        if (!m.hasMatch()) throw ReportError(QStringLiteral("公式不能识别：") + text);
        // "Title = 'May'" is stored as title with the value May. Names are lowered, so layouts
        // must look them up in lower case; if a name comes twice, the entry with the higher index
        // wins.
        out[m.captured(1).toLower()] = m.captured(2);
    }
    return out;
}

} // namespace

void RegisterReportLayout(const QString& reportFile, ReportLayout layout)
{
    layouts()[layoutKey(reportFile)] = std::move(layout);
}

bool IsReportLayoutRegistered(const QString& reportFile) { return layouts().count(layoutKey(reportFile)) > 0; }

int RunReport(Db& db, const ReportJob& job, Canvas& canvas)
{
    const auto found = layouts().find(layoutKey(job.reportFile));
    if (found == layouts().end()) throw ReportError(QStringLiteral("报表文件不存在：") + job.reportFile);
    const ReportLayout& layout = found->second;
    ReportInputs in{formulaFields(job.formulas), job.tableLocation};
    // A table name cannot be bound as a query parameter, so it is checked before the layout gets
    // to build its SQL.
    if (!in.table.isEmpty() && !Db::isSafeTableName(in.table))
        throw ReportError(QStringLiteral("数据表位置不合法：") + in.table);
    const SelectionCondition selection = ParseSelectionFormula(job.selectionFormula);
    // The inputs are checked first, so a bad job throws even when its action prints nothing.
    if (job.action != 1) return 0;

    QString sql, tail;
    QVariantList params;
    layout.query(in, sql, params, tail);
    if (!selection.sql.isEmpty()) {
        // The layout's SQL must end where a further AND condition can follow, and whatever has to
        // come after the conditions belongs in tail. The selection's values go behind the layout's
        // own, in the order of the text.
        sql += QStringLiteral(" AND ") + selection.sql;
        params += selection.params;
    }
    const Rows rows = db.query(sql + u' ' + tail, params);

    // Columns as wide as their widest text, a line of text high.
    const int columns = int(layout.headings.size());
    std::vector<QStringList> cells;
    std::vector<Money> sums(static_cast<size_t>(columns));
    const auto isAmount = [&](int c) { return std::find(layout.amounts.begin(), layout.amounts.end(), c) != layout.amounts.end(); };
    for (const Row& r : rows) {
        QStringList line;
        for (int c = 0; c < columns; ++c) {
            if (isAmount(c)) {
                const Money m = AmountOrZero(r.value(c), job.reportFile, layout.headings.value(c));
                sums[size_t(c)] += m;
                // A null amount prints as a blank, although it goes through AmountOrZero for the
                // sum.
                line << (r.value(c).isNull() ? QString() : m.toString());
            } else {
                line << r.text(c);
            }
        }
        cells.push_back(line);
    }
    QStringList totals;
    for (int c = 0; c < columns; ++c)
        totals << (std::find(layout.summed.begin(), layout.summed.end(), c) != layout.summed.end() ? sums[size_t(c)].toString()
                   : c == 0                                                                          ? QStringLiteral("合计")
                                                                                                     : QString());

    canvas.setScaleMode(ScaleUnit::Twips);
    canvas.setFontName(QStringLiteral("宋体"));
    canvas.setFontBold(false);
    canvas.setFontItalic(false);
    // Widths are measured at the size the lines are printed in; a different size later would break
    // the columns.
    canvas.setFontSize(10);
    std::vector<double> widths(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        widths[size_t(c)] = canvas.TextWidth(layout.headings[c]);
        for (const QStringList& line : cells) widths[size_t(c)] = std::max(widths[size_t(c)], canvas.TextWidth(line[c]));
        // The 300 twips are the gap between columns. Amounts keep 150 of them at their right: in a
        // column 1500 wide an amount of 600 starts at 1500 - 150 - 600 = 750.
        widths[size_t(c)] = std::max(widths[size_t(c)], canvas.TextWidth(totals[c])) + 300;
    }
    double total = 0;
    for (double w : widths) total += w;
    const double h = canvas.TextHeight(QStringLiteral("的"));
    double y = 0;
    const auto printAt = [&](double x, const QString& text) {
        canvas.setCurrentX(x);
        canvas.setCurrentY(y);
        canvas.Print(text);
    };
    const auto printLine = [&](const QStringList& line) {
        // Breaks the page before a line that lacks two text heights of room. With h 200 and a page
        // of 10000, a line at 9700 goes to the next page, as 10100 is too much. Headings are not
        // printed again there.
        if (y + 2 * h > canvas.ScaleHeight()) {
            canvas.NewPage();
            y = 0;
        }
        double x = 0;
        for (int c = 0; c < columns; ++c) {
            printAt(isAmount(c) ? x + widths[size_t(c)] - 150 - canvas.TextWidth(line[c]) : x, line[c]);
            x += widths[size_t(c)];
        }
        y += 1.5 * h;
    };
    canvas.setFontSize(16);
    // Centred over the table, but a title wider than the table starts at the left edge.
    printAt(std::max(0.0, (total - canvas.TextWidth(layout.title)) / 2), layout.title);
    y += 2 * canvas.TextHeight(layout.title);
    canvas.setFontSize(10);
    if (layout.subtitles)
        for (const QString& line : layout.subtitles(in)) {
            printAt(0, line);
            y += 1.5 * h;
        }
    canvas.Line(0, y, total, y);
    y += h / 2;
    printLine(layout.headings);
    canvas.Line(0, y, total, y);
    y += h / 2;
    for (const QStringList& line : cells) printLine(line);
    canvas.Line(0, y, total, y);
    y += h / 2;
    printLine(totals);
    printAt(0, QStringLiteral("打印日期：") + Today().toString(QStringLiteral("yyyy-MM-dd")));
    canvas.EndDoc();
    // The number of data rows, without headings and totals; an empty result still prints a page
    // and returns 0.
    return int(cells.size());
}
