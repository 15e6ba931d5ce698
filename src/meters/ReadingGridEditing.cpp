#include "meters/ReadingGrids.h"

#include "platform/FlexGrid.h"
#include "platform/VbConvert.h"

#include <QScopeGuard>

namespace reading_grid {

namespace {

// A period's consumption as an exact difference, empty while this month's reading is 0.
QString geConsumption(const FlexGrid& g, int r, int lastCol, int nowCol)
{
    const Decimal now = CellNumber(g.textMatrix(r, nowCol));
    return now.isZero() ? QString() : now.minus(CellNumber(g.textMatrix(r, lastCol))).toPlainString();
}

} // namespace

data::meters::ReadingChargeResult RowCharge(const FlexGrid& g, int r, int decimals)
{
    const auto n = [&](int c) { return CellNumber(g.textMatrix(r, c)); };
    return data::meters::ReadingCharge({n(kMultiplier), n(kConsumption), n(kPrice), n(kOffPeakConsumption),
                                        n(kOffPeakPrice), vbValMoney(g.textMatrix(r, kSubsidy)), n(kRate)},
                                       decimals);
}

void RecalculateHouseholdRow(FlexGrid& grid, int row, bool fromReadings, int decimals)
{
    if (fromReadings) {
        grid.setTextMatrix(row, kConsumption, geConsumption(grid, row, kLast, kNow));
        grid.setTextMatrix(row, kOffPeakConsumption, geConsumption(grid, row, kLastOffPeak, kOffPeak));
    }
    const auto charge = RowCharge(grid, row, decimals);
    grid.setTextMatrix(row, kTotal, charge.totalConsumption.toPlainString());
    grid.setTextMatrix(row, kAmount, charge.amount.format(decimals));
    if (!CellNumber(grid.textMatrix(row, kRate)).isZero())
        grid.setTextMatrix(row, kSurcharge, charge.surcharge.value_or(Money()).format(decimals));
}

void RerateHouseholdGrid(FlexGrid& grid, int decimals)
{
    if (grid.rows() <= grid.fixedRows()) return;
    grid.setRedraw(false);
    auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    for (int r = grid.fixedRows(); r < grid.rows(); ++r) {
        if (!IsHouseholdDataRow(grid, r)) continue;
        const auto charge = RowCharge(grid, r, decimals);
        grid.setTextMatrix(r, kAmount, charge.amount.format(decimals));
        if (!CellNumber(grid.textMatrix(r, kTotal)).isZero() && charge.surcharge)
            grid.setTextMatrix(r, kSurcharge, charge.surcharge->format(decimals));
    }
    drawAgain.dismiss();
    grid.setRedraw(true);
    RefreshTotalsRow(grid);
}

void RecalculateMeterRow(FlexGrid& grid, int row, int editedCol)
{
    if (editedCol != kMeterConsumption)
        grid.setTextMatrix(row, kMeterConsumption, geConsumption(grid, row, kMeterLast, kMeterNow));
    if (editedCol != kMeterOffPeakConsumption)
        grid.setTextMatrix(row, kMeterOffPeakConsumption, geConsumption(grid, row, kMeterLastOffPeak, kMeterOffPeak));
    const Decimal sum = CellNumber(grid.textMatrix(row, kMeterConsumption))
                            .plus(CellNumber(grid.textMatrix(row, kMeterOffPeakConsumption)));
    const Decimal multiplier = CellNumber(grid.textMatrix(row, kMeterMultiplier));
    const int scale = std::min(Decimal::MaxScale, sum.scale() + multiplier.scale());
    grid.setTextMatrix(row, kMeterTotal, sum.times(multiplier, scale, Rounding::HalfAwayFromZero).toPlainString());
}

} // namespace reading_grid
