/*
 * Builds the graded grid's header and turns receivable lines into the texts of its rows. A run
 * loads the household parts and the grade rows, gives the parts their grid rows and then hands the
 * line profiles to the accumulation one by one. MatchGridRows has to come before the first line,
 * because a part still at grid row 0 feeds no grade row. The accumulation keeps unmultiplied sums,
 * per ratio for a grade row and once for the total row. Ratios, derived columns, rates and the
 * squaring against the total are applied when the texts are asked for.
 */
#include "reports/graded/GradedReport.h"

#include "platform/FlexGrid.h"
#include "platform/db/Db.h"
#include "platform/db/ReadOnlyQuery.h"
#include "reports/comprehensive/ComprehensiveGrid.h"
#include "reports/frame/ReportGrid.h"
#include "shell/ReportRun.h"

#include <algorithm>

#include <cmath>

namespace reports::graded {

using comprehensive::ComprehensiveRow;
using comprehensive::LineProfile;
using comprehensive::VariantB;

namespace {

// Equal neighbouring captions are repeated because header row 0 is merged: the five 本期 cells show
// as one group. The closing bar opens column 28, the hidden key column.
const char* const kGradedFormat =
    "<序号|<分等项目           |本期|本期|本期|本期|本期|本期实收数|本期实收数|本期实收数|本期实收数|本期实收数|"
    "预收转入|预收余额|累计实收数|累计实收数|累计实收数|本期回收率|本期回收率|本期回收率|累计回收率|本期欠收数|"
    "本期欠收数|本期欠收数|账面累计实收|累计溢收|收欠费|当月欠收|";

// Captions of header row 1 for columns 2 to 27, so entry 0 belongs to column 2.
const char* const kGradedCaptions[] = {"当月应收", "当月调整", "当年累计应收", "旧欠应收", "合计应收",
                                       "收当月",   "收当年",   "收旧欠",       "预收",     "实收合计",
                                       "预收转入", "预收余额", "当年累计数",   "旧欠累计数", "历年退款累计",
                                       "当月",     "当年",     "旧欠",         "累计回收率", "当年",
                                       "旧欠",     "欠收合计", "账面累计实收", "累计溢收", "收欠费",
                                       "当月欠收"};

// A ratio as a whole number of 10^-10 (比例 has eight decimals), so equal ratios of different
// scales meet.
qint64 gradedRatioKey(const Decimal& ratio) { return ratio.rescaled(10, Rounding::HalfAwayFromZero).mantissa(); }

// Columns 17 to 20 are rates, which do not add up from row to row, so they are left out of the
// squaring.
bool gradedSquared(int column) { return column < 17 || column > 20; }

// The order matters: the summed columns are filled first, the sum columns are derived from them,
// and the rates come last. A row that nothing reached keeps its cells without a value, not at
// zero.
ComprehensiveRow gradedRow(const std::array<Money, kGradedColumns>& cells, bool reached)
{
    ComprehensiveRow r;
    r.cells.assign(kGradedColumns, std::nullopt);
    if (reached) {
        for (int c : VariantB().totals) r.cells[size_t(c)] = cells[size_t(c)];
        comprehensive::SetSumColumns(r, VariantB());
    }
    r.touched = reached;
    comprehensive::RateColumns(r, VariantB());
    return r;
}

} // namespace

void LayoutGradedGrid(FlexGrid& grid, const TextMeasure& measure)
{
    // A repeated layout finds two fixed columns from the time before, so they are dropped before
    // the grid shrinks to one column.
    grid.setFixedCols(0);
    grid.setRows(4);
    grid.setFixedRows(3);
    grid.setCols(1);
    grid.setFormatString(QString::fromUtf8(kGradedFormat));
    grid.setTextMatrix(1, 0, QStringLiteral("序号"));
    grid.setTextMatrix(1, 1, QStringLiteral("分等项目"));
    grid.setFixedCols(2);
    for (int c = 2; c <= 27; ++c) grid.setTextMatrix(1, c, QString::fromUtf8(kGradedCaptions[c - 2]));
    for (int c = 0; c <= 27; ++c) grid.setTextMatrix(2, c, QString("[%1]").arg(c));
    grid.setColWidth(kGradedKeyColumn, 0);
    const int width = int(std::lround(measure ? measure(QStringLiteral("累计回收率率")) + comprehensive::kFigureMargin : 0));
    if (measure)
        for (int c = comprehensive::kFirstFigureColumn; c < kGradedKeyColumn; ++c) grid.setColWidth(c, width);
    for (int c = 0; c < grid.cols(); ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
    grid.setMergeCells(flex::MergeFree);
    grid.setMergeRow(0, true);
    // These columns repeat one caption in header rows 0 and 1, as column 12 does with 预收转入, and so
    // merge downwards.
    for (int c : {0, 1, 12, 13, 20, 24, 25, 26, 27}) grid.setMergeCol(c, true);
}

void MatchGridRows(std::vector<GradePart>& parts, const std::vector<GradeRow>& rows)
{
    // With the codes A, B, A the parts of A get row 3 and those of B row 4; the later A row is fed
    // by no part.
    QHash<QString, int> first;
    for (int i = 0; i < int(rows.size()); ++i)
        if (!first.contains(rows[size_t(i)].code)) first.insert(rows[size_t(i)].code, kGradedFirstRow + i);
    for (GradePart& p : parts) p.gridRow = first.value(p.itemCode, 0);
}

GradedAccumulation::GradedAccumulation(const GradeParts& parts, int gradeRows, const QString& month)
    : parts_(&parts), month_(month), grade_(size_t(gradeRows))
{
    // The empty span {0, 0, −1} is passed over here, so its household is not found later. A
    // household listed twice keeps its first span.
    for (int i = 0; i < int(parts.spans.size()); ++i)
        if (parts.spans[size_t(i)].lastPart >= parts.spans[size_t(i)].firstPart && !spanOf_.contains(parts.spans[size_t(i)].zhId))
            spanOf_.insert(parts.spans[size_t(i)].zhId, i);
}

void GradedAccumulation::add(const LineProfile& line)
{
    ++lines_;
    const qint64 household = line.key.toLongLong();
    // Lines arrive in household order, so the span is looked up once for a household's whole block
    // of lines.
    if (household != household_) {
        span_ = spanOf_.value(household, -1);
        household_ = household;
    }
    if (span_ < 0) return;   // a household without parts counts nowhere
    std::array<Money, kGradedColumns> added{};
    const auto& all = comprehensive::Classifiers();
    // Classifier k feeds the column named by feed k; a negative column means that it feeds none.
    // Several classifiers may add to one column.
    for (size_t k = 0; k < all.size(); ++k) {
        const comprehensive::Feed& feed = VariantB().feeds[k];
        if (feed.column >= 0) added[size_t(feed.column)] += comprehensive::Classify(all[k], line, month_, feed.amount);
    }
    // Adding zero changes no sum: only the columns the line fed are added up.
    std::array<int, kGradedColumns> fed;
    int fedCount = 0;
    for (int c = 0; c < kGradedColumns; ++c)
        if (!added[size_t(c)].isZero()) fed[size_t(fedCount++)] = c;
    for (int i = 0; i < fedCount; ++i) total_[size_t(fed[size_t(i)])] += added[size_t(fed[size_t(i)])];
    // The total takes the line's full amounts, whether or not one of the household's parts is
    // valid in the charge month.
    totalReached_ = true;
    const HouseholdSpan& span = parts_->spans[size_t(span_)];
    for (int i = span.firstPart; i <= span.lastPart; ++i) {
        const GradePart& part = parts_->parts[size_t(i)];
        // A part without a grade row has grid row 0, which gives index −3 and is skipped below.
        const int index = part.gridRow - kGradedFirstRow;
        if (!part.appliesTo(line.chargeMonth) || index < 0 || index >= int(grade_.size())) continue;
        RowSums& row = grade_[size_t(index)];
        row.reached = true;
        const qint64 key = gradedRatioKey(part.ratio);
        // Amounts are gathered unmultiplied under their ratio, so rows() rounds once per ratio and
        // not once per line. Ratios 0.5 and 0.50 share an entry through the key.
        auto it = std::find_if(row.byRatio.begin(), row.byRatio.end(), [&](const RatioSums& r) { return r.key == key; });
        if (it == row.byRatio.end()) it = row.byRatio.insert(row.byRatio.end(), RatioSums{part.ratio, key, {}});
        for (int f = 0; f < fedCount; ++f) it->cells[size_t(fed[size_t(f)])] += added[size_t(fed[size_t(f)])];
    }
}

std::vector<ComprehensiveRow> GradedAccumulation::rows() const
{
    std::vector<ComprehensiveRow> out;
    for (const RowSums& row : grade_) {
        std::array<Money, kGradedColumns> cells{};
        // Sums of 100 at ratio 0.6 and 50 at ratio 0.4 give 60 + 20 = 80 in the cell.
        for (const RatioSums& r : row.byRatio)
            for (int c = 0; c < kGradedColumns; ++c)
                cells[size_t(c)] += r.cells[size_t(c)].times(r.ratio, Money::Decimals, Rounding::HalfAwayFromZero);
        out.push_back(gradedRow(cells, row.reached));
    }
    out.push_back(gradedRow(total_, totalReached_));
    return out;
}

std::vector<QStringList> GradedAccumulation::texts() const
{
    std::vector<QStringList> out;
    const std::vector<ComprehensiveRow> all = rows();
    for (const ComprehensiveRow& r : all) {
        QStringList t;
        for (int c = 2; c < kGradedKeyColumn; ++c)
            t << (lines_ == 0 ? QString() : comprehensive::ComprehensiveRows::text(r, VariantB(), c));
        out.push_back(t);
    }
    const size_t grades = grade_.size();
    if (lines_ == 0 || grades == 0) return out;
    // The grade rows add up to the total row as shown: the difference goes into the last one.
    for (int c = 2; c < kGradedKeyColumn; ++c) {
        // Grade rows showing 33.33 three times against a total of 100.00 sum to 99.99, so the last
        // one becomes 33.34. Rates stay as computed before this step.
        if (!gradedSquared(c)) continue;
        const int i = c - 2;
        Money sum;
        for (size_t g = 0; g < grades; ++g)
            if (!out[g][i].isEmpty()) sum += ShownAmount(out[g][i]);
        const Money total = ShownAmount(out[grades][i]);
        if (total != sum) out[grades - 1][i] = (ShownAmount(out[grades - 1][i]) + total - sum).toString();
    }
    return out;
}

QStringList GradedResult::rowTexts(int index, const QString& totalLabel) const
{
    const bool isTotal = index == int(rows.size());
    QStringList t{isTotal ? totalLabel : rows[size_t(index)].label()};
    if (accumulated && size_t(index) < figures.size()) t += figures[size_t(index)];
    else
        for (int c = 2; c < kGradedKeyColumn; ++c) t << QString();
    t << (isTotal ? QString() : rows[size_t(index)].code);
    return t;
}

GradedResult RunGradedReport(Db& db, const GradedSelection& s, const QueryCancel& cancel,
                             const std::function<void(qint64)>& progress)
{
    GradedResult out;
    GradeParts parts = LoadGradeParts(db, s);
    const comprehensive::ReportQuery rowQuery = GradeRowQuery(s);
    ResultReader r = db.read(rowQuery.sql, rowQuery.params);
    while (r.next()) out.rows.push_back({r.text(0), r.text(1)});
    if (cancel.cancelled()) throw ReportRunCancelled{};
    // Both cases return with accumulated false; the caller tells them apart by whether rows is
    // empty.
    if (out.rows.empty() || s.natureCodes.isEmpty()) return out;
    MatchGridRows(parts.parts, out.rows);
    // The accumulation keeps a pointer to parts, so parts must outlive it and stay unchanged.
    GradedAccumulation acc(parts, int(out.rows.size()), s.month);
    // Parts are tested against the charge month itself.
    comprehensive::ReadClassifierProfiles(
        db, GradedLineQuery(s), {comprehensive::StatsMonth(s.month), true},
        [&](const LineProfile& line) {
            acc.add(line);
            if (progress && acc.lines() % 500 == 0) progress(acc.lines());
        },
        cancel);
    // The last call reports the remainder: 1230 lines are heard as 500, 1000 and 1230.
    if (progress) progress(acc.lines());
    out.figures = acc.texts();
    out.accumulated = true;
    return out;
}

} // namespace reports::graded
