/*
 * Lays out and fills the household and estate arrears grids. Set-up fixes the columns and cuts the
 * grid to its header row; a fill then replaces what lies below the header, so set-up must come
 * first. Both fills shade rows by toggling a flag when a group changes, which relies on rows
 * arriving grouped by office. Amounts are rounded to the cent before they are added, so the totals
 * agree with the cells on screen.
 */
#include "reports/arrears/ArrearsGrids.h"

#include "platform/FlexGrid.h"
#include "platform/Money.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportGrid.h"

namespace reports::arrears {

namespace {

constexpr int kHouseholdCols = 14;
constexpr int kEstateCols = 10;
constexpr int kArrearsMargin = 90;

QString shownMoney(const Money& m) { return m.format(2); }

// The grid cut to its header row while the caller writes, then painted once.
class HeldGrid {
public:
    // Remembers the redraw state it found instead of assuming it was on, so a caller that has
    // already switched painting off keeps it off afterwards. The destructor restores it on every
    // way out of the fill.
    explicit HeldGrid(FlexGrid& grid) : grid_(grid), redraw_(grid.redraw()) { grid_.setRedraw(false); }
    ~HeldGrid() { grid_.setRedraw(redraw_); }

private:
    FlexGrid& grid_;
    bool redraw_;
};

// The totals row's cells: "合计" in columns 1 and 2, the column sums (empty without data rows).
void writeTotals(FlexGrid& grid, int row, const std::vector<std::pair<int, QString>>& sums)
{
    // The same word goes into both columns so that the row merge set at the end of a fill joins
    // them into one cell.
    grid.setTextMatrix(row, 1, QStringLiteral("合计"));
    grid.setTextMatrix(row, 2, QStringLiteral("合计"));
    for (const auto& [col, text] : sums) grid.setTextMatrix(row, col, text);
}

} // namespace

// A code without an entry gives a null string, so its cell is left blank and the row is still
// written.
QString EntryOf(const QStringList& entries, const QString& code)
{
    for (const QString& e : entries)
        if (EntryCode(e) == code) return e;
    return QString();
}

void SetUpHouseholdArrearsGrid(FlexGrid& grid, const BucketGridWords& words)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setCols(kHouseholdCols);
    grid.setRows(1);
    const QStringList headers{"序", "管理处", "地址", "业户", words.item, "收费标准", "起始时间"};
    for (int c = 0; c < headers.size(); ++c) grid.setTextMatrix(0, c, headers[c]);
    // Columns 7 to 10 are skipped here; SetHouseholdBucketHeaders writes them, as their text
    // depends on the cut-off year.
    grid.setTextMatrix(0, 11, words.total);
    grid.setTextMatrix(0, 12, QStringLiteral("说明"));
    for (int c = 0; c < kHouseholdCols; ++c) grid.setColAlignment(c, flex::AlignLeftCenter);
    // Must follow the loop that aligns every column left, which would otherwise undo it for the
    // standard, the buckets and the total.
    for (int c : {5, 7, 8, 9, 10, 11}) grid.setColAlignment(c, flex::AlignRightCenter);
    for (int c = 0; c < kHouseholdCols; ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
}

void SetHouseholdArrearsHeaders(FlexGrid& grid, const QDate& cutoff, const TextMeasure& measure)
{
    SetHouseholdBucketHeaders(grid, ArrearsCutoff(cutoff).bucketHeaders(), measure);
}

void SetHouseholdBucketHeaders(FlexGrid& grid, const QStringList& headers, const TextMeasure& measure)
{
    // Drops the data rows first, so figures of an earlier cut-off never stand under the new year's
    // headers.
    grid.setRows(1);
    for (int i = 0; i < 4; ++i) {
        // Reads four headers without checking the list's length. A cut-off in 2024 gives 2022年前欠费,
        // 2022年欠费, 2023年欠费 and 2024年欠费.
        grid.setTextMatrix(0, 7 + i, headers[i]);
        grid.setColWidth(7 + i, 1100);
    }
    grid.setColWidth(kHouseholdCols - 1, 0);
    // Stops at column 12, because growing column 13 would bring the hidden column back into view.
    // Without a measure the widths stay as set.
    if (measure) GrowColumnWidthsToCells(grid, measure, kArrearsMargin, 0, kHouseholdCols - 2, 0, 0);
}

void FillHouseholdArrearsGrid(FlexGrid& grid, const std::vector<HouseholdArrearsRow>& rows, const QStringList& offices,
                              const QStringList& items, const ArrearsShades& shades, const TextMeasure& measure)
{
    // The walk first, so the grid takes its rows at once.
    struct Line {
        QString office, item;
        const HouseholdArrearsRow* row = nullptr;
        int k = 0, z = 0;
    };
    std::vector<Line> lines;
    QString estate, office, item;
    qint64 household = 0;
    int k = 0, z = 0;
    for (const HouseholdArrearsRow& r : rows) {
        // Takes the office name from the walk's current state, so a new estate must update
        // `office` before calling this.
        const auto append = [&] { lines.push_back({office, EntryOf(items, r.item)}); };
        if (r.office != estate) {
            office = EntryOf(offices, r.office);
            k ^= 1;
            estate = r.office;
            append();
            // Setting item and household here makes the two tests below fail for the same row,
            // which would otherwise get more than one line.
            item = r.item;
            household = r.householdId;
            z ^= 1;
        }
        if (r.householdId != household) {
            append();
            item = r.item;
            household = r.householdId;
            z ^= 1;
        }
        if (r.item != item) {
            append();
            z ^= 1;
        }
        Line& last = lines.back();
        // Points into the caller's vector, which stays unchanged during the call. The shade flags
        // are copied because the walk has moved on by the time lines are painted. Example: one
        // estate with household 7 items A and B, then household 8 item A, gives z = 1, 0, 1 while
        // k stays 1.
        last.row = &r;
        last.k = k;
        last.z = z;
    }

    HeldGrid held(grid);
    grid.setRows(1);
    grid.setMergeCells(flex::MergeFree);
    // One header row, the lines, and one totals row, which exists even when there are no lines.
    grid.setRows(1 + int(lines.size()) + 1);
    Buckets totals;
    Money total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int gr = int(i) + 1;
        const Line& l = lines[i];
        grid.setTextMatrix(gr, 0, QString::number(gr));
        grid.setTextMatrix(gr, 1, l.office);
        grid.setTextMatrix(gr, 4, l.item);
        if (const HouseholdArrearsRow* r = l.row) {
            grid.setTextMatrix(gr, 2, r->address);
            grid.setTextMatrix(gr, 3, r->name);
            grid.setTextMatrix(gr, 5, shownMoney(r->standard.value_or(Money())));
            grid.setTextMatrix(gr, 6, r->chargingStart);
            Money sum;
            for (int b = 0; b < 4; ++b) {
                // Rounded before adding: buckets of 1.004 and 1.004 show as 1.00 each and add
                // 2.00, where the raw sum 2.008 would show as 2.01.
                const Money shown = ShownCents(r->buckets[size_t(b)]);
                grid.setTextMatrix(gr, 7 + b, shownMoney(shown));
                totals[size_t(b)] += shown;
                sum += shown;
            }
            total += sum;
            grid.setTextMatrix(gr, 11, Decimal(sum).toPlainString());
        }
        // Columns 4 to 12 follow the line flag z and column 1 the estate flag k; address and name
        // keep their own background.
        for (int c = 4; c <= 12; ++c) grid.setCellBackColor(gr, c, l.z == 1 ? shades.window : shades.third);
        grid.setCellBackColor(gr, 1, l.k == 1 ? shades.window : shades.first);
    }
    const int last = grid.rows() - 1;
    std::vector<std::pair<int, QString>> sums;
    if (!lines.empty()) {
        for (int b = 0; b < 4; ++b) sums.push_back({7 + b, shownMoney(totals[size_t(b)])});
        sums.push_back({11, shownMoney(total)});
    }
    writeTotals(grid, last, sums);
    GrowColumnWidthsToCells(grid, measure, kArrearsMargin, 0, 12, 1, last);
    // Neighbouring rows with the same office, address or name are shown as one cell; items stay
    // separate.
    for (int c = 1; c <= 3; ++c) grid.setMergeCol(c, true);
    grid.setMergeRow(last, true);
}

void SetUpEstateArrearsGrid(FlexGrid& grid, const QDate& cutoff, const TextMeasure& measure)
{
    // The default words are the arrears ones.
    SetUpEstateBucketGrid(grid, ArrearsCutoff(cutoff).bucketHeaders(), BucketGridWords{}, measure);
}

void SetUpEstateBucketGrid(FlexGrid& grid, const QStringList& bucketHeaders, const BucketGridWords& words,
                           const TextMeasure& measure)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setRows(1);
    grid.setCols(kEstateCols);
    QStringList headers{"序", "管理处", words.item};
    // Three fixed headers, four buckets and three closing words make the ten columns that the loop
    // below indexes, so `bucketHeaders` must hold four entries.
    headers << bucketHeaders << words.total << words.households << words.area;
    for (int c = 0; c < kEstateCols; ++c) {
        grid.setTextMatrix(0, c, headers[c]);
        grid.setColWidth(c, c == 0 ? 450 : c == 1 ? 2500 : c == 2 ? 2000 : 1200);
        grid.setFixedAlignment(c, flex::AlignCenterCenter);
    }
    if (measure) GrowColumnWidthsToCells(grid, measure, kArrearsMargin, 0, kEstateCols - 1, 0, 0);
}

void FillEstateArrearsGrid(FlexGrid& grid, const std::vector<EstateArrearsRow>& rows, const QStringList& offices,
                           const QStringList& items, const ArrearsShades& shades, const TextMeasure& measure)
{
    HeldGrid held(grid);
    grid.setRows(1);
    grid.setMergeCells(flex::MergeFree);
    grid.setRows(1 + int(rows.size()) + 1);
    QString estate, office;
    int k = 0;
    Buckets totals;
    Money total;
    int households = 0;
    // Starts at two decimals, the same scale as the areas added to it.
    Decimal area = Decimal::fromScaled(0, 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        const EstateArrearsRow& r = rows[i];
        const int gr = int(i) + 1;
        grid.setTextMatrix(gr, 0, QString::number(gr));
        // The entry is looked up only when the office changes, and the shade flips with it; rows
        // of one office share a shade.
        if (r.office != estate) {
            office = EntryOf(offices, r.office);
            k ^= 1;
            estate = r.office;
        }
        grid.setTextMatrix(gr, 1, office);
        grid.setTextMatrix(gr, 2, EntryOf(items, r.item));
        Money sum;
        for (int b = 0; b < 4; ++b) {
            const Money shown = ShownCents(r.buckets[size_t(b)]);
            grid.setTextMatrix(gr, 3 + b, shownMoney(shown));
            totals[size_t(b)] += shown;
            sum += shown;
        }
        total += sum;
        // Adds the row counts as they are, so a household counted in two rows counts twice in the
        // total.
        households += r.households;
        // Halves round away from zero: two areas of 12.345 show as 12.35 each and total 24.70, not
        // 24.69.
        const Decimal shownArea = r.area.rescaled(2, Rounding::HalfAwayFromZero);
        area = area.plus(shownArea);
        grid.setTextMatrix(gr, 7, shownMoney(sum));
        grid.setTextMatrix(gr, 8, QString::number(r.households));
        grid.setTextMatrix(gr, 9, shownArea.toString());
        for (int c = 1; c <= 9; ++c) grid.setCellBackColor(gr, c, k == 1 ? shades.window : shades.first);
    }
    const int last = grid.rows() - 1;
    std::vector<std::pair<int, QString>> sums;
    // Without rows the sums stay blank instead of showing zeros.
    if (!rows.empty()) {
        for (int b = 0; b < 4; ++b) sums.push_back({3 + b, shownMoney(totals[size_t(b)])});
        sums.push_back({7, shownMoney(total)});
        sums.push_back({8, QString::number(households)});
        sums.push_back({9, area.rescaled(2, Rounding::HalfAwayFromZero).toString()});
    }
    writeTotals(grid, last, sums);
    GrowColumnWidthsToCells(grid, measure, kArrearsMargin, 0, 9, 1, last);
    grid.setMergeCol(1, true);
    grid.setMergeRow(last, true);
}

} // namespace reports::arrears
