#include "reports/comprehensive/OnePassStatistics.h"

#include "platform/FlexGrid.h"
#include "reports/comprehensive/OnePassClasses.h"
#include "reports/frame/ReportGrid.h"
#include "reports/frame/ReportRun.h"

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
    std::vector<QStringList> kept;
    for (int r = first; r < grid.rows(); ++r) {
        QStringList texts;
        for (int c = 1; c < grid.cols(); ++c) texts << grid.textMatrix(r, c);
        kept.push_back(texts);
    }
    FillReportGrid(
        grid, held + rows.count(), [&](int i) { return i < held ? kept[size_t(i)] : rows.texts(i - held); }, measure,
        margin);
}

} // namespace reports::comprehensive
