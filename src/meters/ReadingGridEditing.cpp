/*
 * Works a row of either reading grid out again after one of its figures changes. A typed figure
 * goes into the row's record through SetReadingFigure; the recalculation then reads that record,
 * not the cells, and writes its results to both. Household charges come from RowCharge, for the
 * edit of one row as for the rerating of the whole grid. A record must therefore be set before its
 * row is recalculated, and the totals row refreshed after the amounts, since it adds up the
 * records.
 */
#include "meters/ReadingGrids.h"

#include "platform/FlexGrid.h"

#include <QScopeGuard>

namespace reading_grid {

using data::meters::ReadingRecord;

namespace {

// A period's consumption as an exact difference, none while this month's reading is 0.
std::optional<Decimal> geConsumption(const std::optional<Decimal>& last, const std::optional<Decimal>& now)
{
    if (!now) return std::nullopt;
    // A missing last reading counts as 0, so a first reading of 35 gives 35. A reading below last
    // month's gives a negative difference, which is kept.
    const Decimal used = now->minus(last.value_or(Decimal()));
    return used.isZero() ? std::nullopt : std::optional<Decimal>(used);
}

// The consumption into the record and its cell: empty while this month's reading is 0, "0" for
// a reading equal to last month's.
void geSetConsumption(FlexGrid& g, int r, int col, std::optional<Decimal>& field, const std::optional<Decimal>& last,
                      const std::optional<Decimal>& now)
{
    field = geConsumption(last, now);
    g.setTextMatrix(r, col, now ? field.value_or(Decimal()).toPlainString() : QString());
}

} // namespace

data::meters::ReadingChargeResult RowCharge(const ReadingRecord& rec, int decimals)
{
    return data::meters::ReadingCharge({rec.multiplier, rec.consumption.value_or(Decimal()), rec.price,
                                        rec.offPeakConsumption.value_or(Decimal()), rec.offPeakPrice,
                                        rec.subsidy.value_or(Money()), rec.surchargeRate.value_or(Decimal())},
                                       decimals);
}

// The consumptions change before RowCharge runs, so a failure there leaves the row half done;
// CommitCell then puts the old cells and record back.
void RecalculateHouseholdRow(FlexGrid& grid, int row, ReadingRecord& rec, bool fromReadings, int decimals)
{
    // The caller sets this only for an edit of the four reading columns; otherwise a consumption
    // just typed would be replaced by the difference of the readings.
    if (fromReadings) {
        geSetConsumption(grid, row, kConsumption, rec.consumption, rec.lastReading, rec.reading);
        geSetConsumption(grid, row, kOffPeakConsumption, rec.offPeakConsumption, rec.lastOffPeak, rec.offPeak);
    }
    const auto charge = RowCharge(rec, decimals);
    grid.setTextMatrix(row, kTotal, charge.totalConsumption.toPlainString());
    grid.setTextMatrix(row, kAmount, charge.amount.format(decimals));
    rec.amount = charge.amount.isZero() ? std::nullopt : std::optional<Money>(charge.amount);
    if (rec.surchargeRate) {
        // A charge without a surcharge is written as zero, so that one worked out from earlier
        // figures does not stay in the row.
        const Money surcharge = charge.surcharge.value_or(Money());
        grid.setTextMatrix(row, kSurcharge, surcharge.format(decimals));
        rec.surcharge = surcharge.isZero() ? std::nullopt : std::optional<Money>(surcharge);
    }
}

void RerateHouseholdGrid(FlexGrid& grid, std::vector<ReadingRecord>& held, int decimals)
{
    if (grid.rows() <= grid.fixedRows()) return;
    grid.setRedraw(false);
    auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    for (size_t i = 0; i < held.size(); ++i) {
        const int r = int(i) + 1;
        ReadingRecord& rec = held[i];
        const auto charge = RowCharge(rec, decimals);
        grid.setTextMatrix(r, kAmount, charge.amount.format(decimals));
        rec.amount = charge.amount.isZero() ? std::nullopt : std::optional<Money>(charge.amount);
        if (charge.surcharge) {
            grid.setTextMatrix(r, kSurcharge, charge.surcharge->format(decimals));
            rec.surcharge = charge.surcharge->isZero() ? std::nullopt : charge.surcharge;
        }
    }
    // RefreshTotalsRow switches drawing off and on itself, so the guard only has to cover a
    // failure in the loop.
    drawAgain.dismiss();
    grid.setRedraw(true);
    RefreshTotalsRow(grid, held);
}

bool SetReadingFigure(ReadingRecord& rec, const ReadingColumns& at, int col, const Decimal& value)
{
    const std::optional<Decimal> figure = value.isZero() ? std::nullopt : std::optional<Decimal>(value);
    for (auto [column, field] : {std::pair{at.last, &rec.lastReading}, {at.now, &rec.reading},
                                 {at.lastOffPeak, &rec.lastOffPeak}, {at.offPeak, &rec.offPeak},
                                 {at.consumption, &rec.consumption}, {at.offPeakConsumption, &rec.offPeakConsumption}})
        if (column == col) {
            *field = figure;
            return true;
        }
    if (col != at.multiplier) return false;
    // The multiplier is no optional field: a typed 0 is kept as 0, where a reading of 0 becomes
    // none.
    rec.multiplier = value;
    return true;
}

bool SetMeterFigure(ReadingRecord& rec, int col, const Decimal& value)
{
    // The braces fill ReadingColumns by position and its members are all int, so a swapped pair
    // would compile and send figures to the wrong field.
    return SetReadingFigure(rec,
                            {kMeterLast, kMeterNow, kMeterLastOffPeak, kMeterOffPeak, kMeterConsumption,
                             kMeterOffPeakConsumption, kMeterMultiplier},
                            col, value);
}

void RecalculateMeterRow(FlexGrid& grid, int row, ReadingRecord& rec, int editedCol)
{
    if (editedCol != kMeterConsumption)
        geSetConsumption(grid, row, kMeterConsumption, rec.consumption, rec.lastReading, rec.reading);
    if (editedCol != kMeterOffPeakConsumption)
        geSetConsumption(grid, row, kMeterOffPeakConsumption, rec.offPeakConsumption, rec.lastOffPeak, rec.offPeak);
    const Decimal sum = rec.consumption.value_or(Decimal()).plus(rec.offPeakConsumption.value_or(Decimal()));
    // A product needs as many decimals as its factors together: 12.5 times 1.25 has scale 1 + 2 =
    // 3 and gives 15.625 exactly. Rounding sets in only beyond MaxScale.
    const int scale = std::min(Decimal::MaxScale, sum.scale() + rec.multiplier.scale());
    grid.setTextMatrix(row, kMeterTotal, sum.times(rec.multiplier, scale, Rounding::HalfAwayFromZero).toPlainString());
}

} // namespace reading_grid
