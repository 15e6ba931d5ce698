/*
 * Lays out the non-household meter grid and fills it from loaded meter rows, building the records
 * the screen works with at the same time. FillMeterGrid passes each row to mgFillRow, which writes
 * the cells and the record together, so grid row r and held[r - 1] describe the same meter. A 0
 * may show in a cell while the record holds no value for it. The fill keeps the heading row that
 * SetUpMeterGrid made.
 */
#include "meters/ReadingGrids.h"

#include "platform/FlexGrid.h"

#include <QScopeGuard>

namespace reading_grid {

using data::meters::NonHouseholdMeterRow;
using data::meters::ReadingRecord;

namespace {

// The sign before a heading aligns its column: < left, ^ centre, > right. The order has to agree
// with the kMeter column numbers, as cells are addressed by those.
const QString kMeterFormat = QStringLiteral(
    "<序 |<表具        |>上月平时抄见数|>本月平时抄见数|>上月谷时抄见数|>本月谷时抄见数|^抄表日期  |>平时耗量|>谷时耗量"
    "|>倍率|>总耗量|^分摊|<表具属性  ||");

QString mgPlain(const std::optional<Decimal>& value) { return value ? value->toPlainString() : QString(); }
QString mgWhole(const Decimal& value) { return value.rescaled(0, Rounding::HalfAwayFromZero).toString(); }
std::optional<Decimal> mgNonZero(const Decimal& value)
{
    return value.isZero() ? std::nullopt : std::optional<Decimal>(value);
}

// A period's consumption, whole, into the cell and the record: empty while the current reading is 0.
void mgConsumption(FlexGrid& g, int r, int col, std::optional<Decimal>& field, const Decimal& last,
                   const std::optional<Decimal>& now)
{
    if (!now || now->isZero()) return;
    // The difference is rounded, not the two readings: from 100.4 to 120.6 is 20.2, so 20, where
    // rounding first would give 21. A reading below the last one gives a negative consumption.
    const Decimal used = now->minus(last).rescaled(0, Rounding::HalfAwayFromZero);
    g.setTextMatrix(r, col, used.toString());
    field = mgNonZero(used);
}

// Expects a fresh record: for a meter without a saved reading, this month's values, the date and
// the id are not touched here.
void mgFillRow(FlexGrid& g, int r, const NonHouseholdMeterRow& row, ReadingRecord& rec)
{
    const std::optional<ReadingRecord>& saved = row.saved;
    const auto set = [&](int c, const QString& text) { g.setTextMatrix(r, c, text); };
    rec.meter = row.meter;
    set(kMeterNo, QString::number(r));
    set(kMeterText, row.meterName.isEmpty() ? row.meter : row.meter + " 【" + row.meterName + "】");
    set(kMeterLast, row.previousReading().toPlainString());
    rec.lastReading = mgNonZero(row.previousReading());
    set(kMeterLastOffPeak, row.previousOffPeak().toPlainString());
    rec.lastOffPeak = mgNonZero(row.previousOffPeak());
    if (saved) {
        set(kMeterNow, mgPlain(saved->reading));
        set(kMeterOffPeak, mgPlain(saved->offPeak));
        set(kMeterDate, saved->readOn);
        rec.reading = saved->reading ? mgNonZero(*saved->reading) : std::nullopt;
        rec.offPeak = saved->offPeak ? mgNonZero(*saved->offPeak) : std::nullopt;
        rec.readOn = saved->readOn;
    }
    // Works from rec.reading, so it has to follow the block that takes over the saved reading.
    mgConsumption(g, r, kMeterConsumption, rec.consumption, row.previousReading(), rec.reading);
    mgConsumption(g, r, kMeterOffPeakConsumption, rec.offPeakConsumption, row.previousOffPeak(), rec.offPeak);
    set(kMeterMultiplier, row.multiplier().toPlainString());
    rec.multiplier = row.multiplier();
    // The consumptions added here are already whole; only their product with the multiplier is
    // rounded again: 20 and 5 at 1.5 give 37.5, shown as 38.
    const Decimal sum = rec.consumption.value_or(Decimal()).plus(rec.offPeakConsumption.value_or(Decimal()));
    set(kMeterTotal, mgWhole(sum.times(rec.multiplier, std::min(Decimal::MaxScale, sum.scale() + rec.multiplier.scale()),
                                       Rounding::HalfAwayFromZero)));
    if (saved && saved->allocated.value_or(0) != 0) set(kMeterAllocated, QStringLiteral("√"));
    set(kMeterAttribute, row.attributeName);
    if (saved) {
        set(kMeterRecord, QString::number(saved->id));
        rec.id = saved->id;
    }
}

} // namespace

void SetUpMeterGrid(FlexGrid& grid)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(kMeterFormat);
    grid.setRows(1);
    for (int c = 0; c < kMeterColumns; ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
    // Width 0 hides the column but keeps its text; the record column carries the saved id.
    grid.setColWidth(kMeterSpare, 0);
    grid.setColWidth(kMeterRecord, 0);
}

void FillMeterGrid(FlexGrid& grid, const std::vector<NonHouseholdMeterRow>& rows, const TextMeasure& measure,
                   std::vector<ReadingRecord>& held)
{
    held.clear();
    grid.setRedraw(false);
    // Rows filled before a failure are drawn too.
    auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    // Going down to the heading row first drops the old data rows, whose text would otherwise
    // remain in cells that mgFillRow skips.
    grid.setRows(1);
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = i + 1;
        // Added before the row is filled, so after a failure held ends with the failing row while
        // the grid already has all its rows.
        held.emplace_back();
        mgFillRow(grid, r, rows[size_t(i)], held.back());
        if (r % 2 == 0)
            for (int c = kMeterText; c < kMeterColumns; ++c) grid.setCellBackColor(r, c, kReadingStripe);
    }
    GrowColumnWidthsIn(grid, measure, 90, kMeterNo, kMeterAttribute);
    WidenToDates(grid, kMeterDate, measure);
    // The normal path draws outside the guard, because an exception leaving the guard's destructor
    // would end the program.
    drawAgain.dismiss();
    grid.setRedraw(true);
}

} // namespace reading_grid
