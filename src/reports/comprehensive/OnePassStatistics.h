// The older one-pass statistics of the comprehensive reports over a data query: one report row per
// key in order of its first line, each line's changes by its date class, rows finished by the
// variant's rates and written after the rows a grid already holds.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/comprehensive/ComprehensiveRows.h"

#include <optional>

class FlexGrid;
class QueryCancel;
class StatusBar;

namespace reports {
class ReportProgress;
class ReportRun;
}

namespace reports::comprehensive {

// Reads the query's lines (a Null charge month passes every test as failing) and returns the
// rated rows. `progress` (may be null) gets the status texts.
ComprehensiveRows RunOnePassStatistics(Db& db, const ReportQuery& query, const ReportVariant& v, const StatsMonth& m,
                                       ReportProgress* progress, const QueryCancel& cancel);

// Writes the rows after the grid's report rows, numbered by their grid rows; no total row.
void AppendOnePassRows(FlexGrid& grid, const ComprehensiveRows& rows, const TextMeasure& measure, int margin);

// A report window's 统计: the statistics of `query` for `month` on the window's run (its status
// texts as the run shows them), the rows appended to the grid, then "统计完成" in the status
// panel after a run that finished (a failed or cancelled one leaves the run's word for it).
// Returns the last row's key; nothing when the query had no line or the run was cancelled. A
// failure reaches the caller with nothing written.
std::optional<QString> OnePassStatisticsIntoGrid(ReportRun& run, FlexGrid& grid, StatusBar& status, int panel,
                                                 const ReportQuery& query, const ReportVariant& v,
                                                 const QString& month, const TextMeasure& measure);

} // namespace reports::comprehensive
