// The graded report: its grid header, the walk that spreads every household's receivable lines
// over the grade rows by the parts valid in each line's month, and a whole run. Sums are exact
// Money; a grade row rounds once per distinct ratio that fed it.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/comprehensive/ComprehensiveRows.h"
#include "reports/graded/GradedQueries.h"

#include <QHash>
#include <functional>

class FlexGrid;
class QueryCancel;

namespace reports::graded {

// Columns of the graded grid: [0] to [27] and the hidden grade item code.
inline constexpr int kGradedColumns = 29;
inline constexpr int kGradedKeyColumn = 28;
inline constexpr int kGradedFirstRow = 3;

// The three header rows (group captions, captions, numbers) with widths, alignment and merging;
// leaves Rows = 4 as the header procedure does.
void LayoutGradedGrid(FlexGrid& grid, const TextMeasure& measure);

struct GradeRow {
    QString code, name;
    QString label() const { return code + " " + name; }
};

// Gives every part the grid row of the first grade row with its code (0 when none).
void MatchGridRows(std::vector<GradePart>& parts, const std::vector<GradeRow>& rows);

class GradedAccumulation {
public:
    GradedAccumulation(const GradeParts& parts, int gradeRows, const QString& month);

    // One household's lines agreeing on charge month and on what the classifiers compare of their
    // date months (the key is the household).
    void add(const comprehensive::LineProfile& line);
    qint64 lines() const { return lines_; }

    // The grade rows then the total row, summed, derived and rated; all empty when no line came.
    std::vector<comprehensive::ComprehensiveRow> rows() const;
    // The shown texts of columns [2] to [27] of every row after the grade rows were squared against
    // the total row.
    std::vector<QStringList> texts() const;

private:
    struct RatioSums {
        Decimal ratio;
        qint64 key;
        std::array<Money, kGradedColumns> cells{};
    };
    struct RowSums {
        bool reached = false;
        std::vector<RatioSums> byRatio;
    };
    const GradeParts* parts_;
    comprehensive::StatsMonth month_;
    QHash<qint64, int> spanOf_;
    qint64 household_ = 0;
    int span_ = -1;
    qint64 lines_ = 0;
    std::array<Money, kGradedColumns> total_{};
    bool totalReached_ = false;
    std::vector<RowSums> grade_;
};

struct GradedResult {
    std::vector<GradeRow> rows;          // the grade rows; none: the item is not graded here
    bool accumulated = false;            // house natures were chosen and the lines walked
    std::vector<QStringList> figures;    // per grade row then total row: [2] to [27]
    // The texts of a grid row from column 1 to the key column.
    QStringList rowTexts(int index, const QString& totalLabel) const;
};

// A run of an accepted selection (house natures may be missing): parts, grade rows, then the lines.
// `progress` hears the number of lines walked now and then.
GradedResult RunGradedReport(Db& db, const GradedSelection& s, const QueryCancel& cancel,
                             const std::function<void(qint64)>& progress = {});

} // namespace reports::graded
