// The rows of a comprehensive report: keyed by BZ as text, the listed rows first in row-query order,
// then rows for keys that only the lines or opening balances bring. Amount cells are exact Money
// sums, shown rounded once, or (CellWrites::ShownCents) rounded to cents at every addition; rate
// and shortfall columns are computed from the cells.
#pragma once
#include "platform/GridHelpers.h"
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ReportVariant.h"

#include <QHash>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class Db;
class FlexGrid;
class QueryCancel;

namespace reports {
class ReportProgress;
}

namespace reports::comprehensive {

struct ComprehensiveRow {
    QString key, label;
    std::vector<std::optional<Money>> cells;   // empty until something is added
    std::vector<QString> rated;                // rate and shortfall texts by column
    bool touched = false;                      // a line or an opening balance reached it
    // Rounding each addition: by column, the signs and half cents added since the rows were last
    // watched (ComprehensiveRows::watchAdditionOrder).
    std::vector<quint8> added;
};

// Writes the rate and shortfall columns of the row from its sums: "0.00%" of the exact quotient,
// "—" for a base of exactly 0, differences "0.00"; a shortfall of shortfalls ([23] = [21] + [22])
// adds them as written.
void RateColumns(ComprehensiveRow& row, const ReportVariant& v);
// Sets the columns the variant keeps as sums of others ([6], [11], …) from the row's cells.
void SetSumColumns(ComprehensiveRow& row, const ReportVariant& v);

struct KeptSpan;

class ComprehensiveRows {
public:
    explicit ComprehensiveRows(const ReportVariant& v = VariantB(), CellWrites writes = CellWrites::Exact)
        : v_(&v), writes_(writes)
    {
    }

    const ReportVariant& variant() const { return *v_; }
    CellWrites writes() const { return writes_; }
    // A row listed by the row query (a repeated key keeps its first row).
    void addListedRow(const QString& key, const QString& label);
    int find(const QString& key) const { return index_.value(key, -1); }
    // The key's row, appended with this label when it has none.
    int rowFor(const QString& key, const QString& label);

    // Puts the rows from `first` on in the order of their keys in `keys` (others last, as they were).
    void orderRowsFrom(int first, const std::vector<QString>& keys);

    // Adds a line's amounts by the classifiers and keeps the summed columns.
    void addLine(const LineProfile& line, const StatsMonth& m);
    void add(int row, int column, Money amount);

    // Rounding each addition, a half cent rounds by the sign of the sum it is added to; other
    // amounts round alike wherever they come. From here on the lines' additions are watched,
    // starting from the cells' own signs.
    void watchAdditionOrder();
    // The keys of rows where a column took a half cent and amounts of both signs since: only
    // there may the lines' order change a cell.
    std::vector<QString> orderDependentKeys() const;
    // The rows of `keys` as they are in `before`, those it has not removed.
    void restoreRows(const std::vector<QString>& keys, const ComprehensiveRows& before);
    // Adds a span of a key's lines as their addition one by one in ZJ_ID order would. A half cent
    // rounds by the sign of the sum it meets, which the span's other amounts can move only by
    // their positive and negative parts: false, with the row untouched, where that leaves the
    // sign open.
    bool addSpan(const QString& key, const QString& label, const KeptSpan& span, const StatsMonth& m);
    // Rates of every row that received something.
    void rateTouched();
    // Rates of every row.
    void rateAll();

    int count() const { return int(rows_.size()); }
    const ComprehensiveRow& row(int i) const { return rows_[size_t(i)]; }
    // A cell as shown: amounts "#0.00", rates, the label in column 1, the key in the last column.
    QString text(int row, int column) const;
    static QString text(const ComprehensiveRow& r, const ReportVariant& v, int column);
    // Columns 1 to the key column.
    QStringList texts(int row) const;
    // The total row "合计": each total column the sum of the rows' cells as shown, rated.
    ComprehensiveRow total() const;

private:
    void setSums(ComprehensiveRow& r);
    const ReportVariant* v_;
    CellWrites writes_;
    std::vector<ComprehensiveRow> rows_;
    QHash<QString, int> index_;
};

// Writes the rows and the total row "合计" below the grid's heading rows, each cell once.
void FillComprehensiveGrid(FlexGrid& grid, const ComprehensiveRows& rows, const TextMeasure& measure, int margin);

// A line the engine cannot classify (its charge month is no six digits).
class ComprehensiveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The report rows of a row query, in its order.
void ReadListedRows(Db& db, const ReportQuery& rowQuery, ComprehensiveRows& rows);

// The data query's lines grouped by key, charge month and the five date months, amounts summed
// exactly; a key's groups go to `sink` together, keys in data-query order of their first lines,
// each with the label of its first line. Throws
// ComprehensiveDataError for a charge month that is not six digits (with `nullChargeMonth`
// Pass, a Null one comes through as month 0), ReportRunCancelled once `cancel` is set.
enum class NullChargeMonth { Refuse, Pass };
void ReadLineProfiles(Db& db, const ReportQuery& query, const std::function<void(const LineProfile&)>& sink,
                      const QueryCancel& cancel, NullChargeMonth nullChargeMonth = NullChargeMonth::Refuse);

// The grouped read for the classifier table (and rules reading lines as it does) alone: lines of a
// key need agree only on what the classifiers compare for the statistics month: the charge month's
// band (or, with `exactChargeMonth`, the month itself), each date month's place against Y×100, Y01
// and M or its being empty, and the settlement month against the line's charge month. Far fewer
// groups come back than from ReadLineProfiles. A group's months stand for its classes (months that
// every classifier compares as it compares each line of the group), not for dates of its lines;
// keys come as from ReadLineProfiles. Errors and cancelling as ReadLineProfiles.
// With the month itself and a data query ordered by its key alone, a key's groups are formed as
// its lines come and sent once the next key begins (memory holds one key's groups).
// For rows that round each addition (not with the month itself), a line of a fraction of a cent
// in its amount or net goes to `sink` by itself while the lines are read, keys interleaved;
// `keysInOrder` (if set) is then told every key in the data query's order. Every profile sent
// carries the signs of its lines' amounts.
//   RoundedLines::AnyOrder: the lines come as the engine reads them. A cell of whole cents plus
//     such a line rounds to the same cents wherever the line comes, unless the line holds exactly
//     half a cent: then the sign of the running total decides (ComprehensiveRows tells where).
//   RoundedLines::InOrder: the lines come once in ZJ_ID order and such a line goes where it comes
//     in its key's lines (the data query's order), after the groups its key gathered since its
//     last such line.
// With `onlyKeys` (and `ids`), only the lines of those keys (and ZJ_IDs) are read; with `kept`,
// a read in any order also keeps its keys' lines by span of ZJ_ID.
enum class RoundedLines { None, AnyOrder, InOrder };
// A key as the lines give it: its text, and each value of the key read as that text.
struct ReadKey {
    QString text;
    QVariantList values;
};
struct KeptLines;
struct ClassifierGrouping {
    StatsMonth month;
    bool exactChargeMonth = false;
    RoundedLines rounded = RoundedLines::None;
    std::function<void(const std::vector<ReadKey>&)> keysInOrder{};
    std::vector<ReadKey> onlyKeys{};
    // Only the lines whose ZJ_ID lies from first to last.
    std::optional<std::pair<qint64, qint64>> ids{};
    // RoundedLines::AnyOrder: where the read keeps its keys' lines by span of ZJ_ID.
    KeptLines* kept = nullptr;
};
void ReadClassifierProfiles(Db& db, const ReportQuery& query, const ClassifierGrouping& grouping,
                            const std::function<void(const LineProfile&)>& sink, const QueryCancel& cancel);

// What the read in any order keeps of a key's lines for adding them again as if in ZJ_ID order:
// spans of ZJ_ID, each with its whole-cent lines grouped and its lines of a fraction of a cent one
// by one. A group keeps the positive and negative parts of its lines' gross, net and tax.
struct KeptGroup {
    LineProfile profile;
    std::array<qint64, 3> positive{}, negative{};
};
struct KeptSpan {
    qint64 first = 0, last = 0;
    std::vector<KeptGroup> groups;
    std::vector<std::pair<qint64, LineProfile>> lines;   // by ZJ_ID
};
struct KeptKey {
    ReadKey key;
    QString label;
    std::vector<KeptSpan> spans;   // in ZJ_ID order
};
// At most so many groups (spans widen to stay below) and lines of a fraction of a cent are kept.
struct KeptLimits {
    size_t groups = size_t(1) << 15;
    size_t lines = 50000;
};
struct KeptLines {
    KeptLimits limits;
    bool whole = true;   // false when there were too many to keep
    std::vector<KeptKey> keys{};
};

// Adds the data query's lines into the rows (through the classifiers' grouped read; where the rows
// round each addition, the rows whose cells a line of half a cent leaves to the lines' order are
// made again from the spans the read kept, and a span whose own lines leave a half cent's sign
// open is read again in order; with too many lines of a fraction of a cent to keep, such keys'
// lines are read again whole) and rates them.
void AccumulateLines(Db& db, const ReportQuery& query, const StatsMonth& m, ComprehensiveRows& rows,
                     const QueryCancel& cancel, const KeptLimits& limits = {});

// A report as a run made it: the selection it ran with (month, grouping, items for the drill-down
// and the export), the listed rows followed by the appended ones, and the total row.
struct ComprehensiveReport {
    ComprehensiveSelection selection;
    ComprehensiveRows rows;
    int listed = 0;          // rows the row query listed; the others were appended
    ComprehensiveRow total;  // "合计"
};

// A whole run of an accepted selection: listed rows, the data queries the kind and payers name,
// opening balances of daily statistics, rates, the total row, cells written as the variant's
// accumulation says. No partial result leaves it.
// `progress` (may be null) gets the step texts.
ComprehensiveReport RunComprehensiveReport(Db& db, const ComprehensiveSelection& s, const ReportVariant& v,
                                           ReportProgress* progress, const QueryCancel& cancel);

} // namespace reports::comprehensive
