/*
 * Runs a query's lines through the one-pass classification and puts the resulting rows behind
 * those a grid already shows. OnePassStatisticsIntoGrid drives it: reading and summing happen
 * inside the run, and the grid is touched only after the run has finished with at least one row.
 */
#include "reports/comprehensive/OnePassStatistics.h"

#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"
#include "reports/comprehensive/OnePassClasses.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/frame/ReportGrid.h"
#include "shell/ReportRun.h"


namespace reports::comprehensive {

ComprehensiveRows RunOnePassStatistics(Db& db, const ReportQuery& query, const ReportVariant& v, const StatsMonth& m,
                                       ReportProgress* progress, const QueryCancel& cancel)
{
    if (progress) progress->step(QStringLiteral("正在从数据库获得数据,稍等..."));
    ComprehensiveRows rows(v);
    bool first = true;
    ReadLineProfiles(
        db, query,
        [&](const LineProfile& line) {
            if (first && progress) progress->step(QStringLiteral("正在统计,稍等..."));
            first = false;
            // The row is fetched before the changes are known, so a line that changes no column
            // still gives its key a row.
            const int row = rows.rowFor(line.key, line.label);
            for (const OnePassChange& change : OnePassLineChanges(line, m, v))
                rows.add(row, OnePassColumnNumber(change.column, v), change.delta);
        },
        cancel, NullChargeMonth::Pass);
    rows.rateAll();
    return rows;
}

void AppendOnePassRows(FlexGrid& grid, const ComprehensiveRows& rows, const TextMeasure& measure, int margin)
{
    const int first = grid.fixedRows(), held = grid.rows() - first;
    // The held texts are copied first because FillReportGrid below fills the held rows again along
    // with the new ones; column 0 is left out of the copy.
    std::vector<QStringList> kept;
    for (int r = first; r < grid.rows(); ++r) {
        QStringList texts;
        for (int c = 1; c < grid.cols(); ++c) texts << grid.textMatrix(r, c);
        kept.push_back(texts);
    }
    // With 3 held rows and 2 new ones this fills 5: i = 2 takes kept[2], i = 3 takes
    // rows.texts(0).
    FillReportGrid(
        grid, held + rows.count(), [&](int i) { return i < held ? kept[size_t(i)] : rows.texts(i - held); },
        TextMeasure{}, margin);
    if (measure) GrowEqualFigureColumns(grid, measure, margin, kFirstFigureColumn, first, grid.rows() - 1);
}

std::optional<QString> OnePassStatisticsIntoGrid(ReportRun& run, FlexGrid& grid, StatusBar& status, int panel,
                                                 const ReportQuery& query, const ReportVariant& v,
                                                 const QString& month, const TextMeasure& measure)
{
    const StatsMonth m(month);
    std::optional<ComprehensiveRows> rows;
    // A run that failed or was cancelled keeps the run's word for it; its error goes on to the caller.
    const bool done = run.run([&](Db& db, ReportProgress& progress) {
        rows = RunOnePassStatistics(db, query, v, m, &progress, progress.cancelToken());
    });
    if (!done || !rows) return std::nullopt;
    status.setPanelText(panel, QStringLiteral("统计完成"));
    // The finished text is already shown here, so a query without lines still reports completion;
    // returning now also keeps row(count - 1) below in range.
    if (rows->count() == 0) return std::nullopt;
    AppendOnePassRows(grid, *rows, measure, kFigureMargin);
    return rows->row(rows->count() - 1).key;
}

} // namespace reports::comprehensive
