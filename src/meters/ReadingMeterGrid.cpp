#include "meters/ReadingGrids.h"

#include "platform/FlexGrid.h"

#include <QScopeGuard>

namespace reading_grid {

using data::meters::NonHouseholdMeterRow;
using data::meters::ReadingRecord;

namespace {

const QString kMeterFormat = QStringLiteral(
    "<序 |<表具        |>上月平时抄见数|>本月平时抄见数|>上月谷时抄见数|>本月谷时抄见数|^抄表日期  |>平时耗量|>谷时耗量"
    "|>倍率|>总耗量|^分摊|<表具属性  ||");

QString mgPlain(const std::optional<Decimal>& value) { return value ? value->toPlainString() : QString(); }
QString mgWhole(const Decimal& value) { return value.rescaled(0, Rounding::HalfAwayFromZero).toString(); }

// A period's consumption from the cells just written: empty while the current reading is 0.
QString mgConsumption(const FlexGrid& g, int r, int lastCol, int nowCol)
{
    const Decimal now = CellNumber(g.textMatrix(r, nowCol));
    return now.isZero() ? QString() : mgWhole(now.minus(CellNumber(g.textMatrix(r, lastCol))));
}

void mgFillRow(FlexGrid& g, int r, const NonHouseholdMeterRow& row)
{
    const std::optional<ReadingRecord>& saved = row.saved;
    const auto set = [&](int c, const QString& text) { g.setTextMatrix(r, c, text); };
    set(kMeterNo, QString::number(r));
    set(kMeterText, row.meterName.isEmpty() ? row.meter : row.meter + " 【" + row.meterName + "】");
    set(kMeterLast, row.previousReading().toPlainString());
    set(kMeterLastOffPeak, row.previousOffPeak().toPlainString());
    if (saved) {
        set(kMeterNow, mgPlain(saved->reading));
        set(kMeterOffPeak, mgPlain(saved->offPeak));
        set(kMeterDate, saved->readOn);
    }
    set(kMeterConsumption, mgConsumption(g, r, kMeterLast, kMeterNow));
    set(kMeterOffPeakConsumption, mgConsumption(g, r, kMeterLastOffPeak, kMeterOffPeak));
    set(kMeterMultiplier, row.multiplier().toPlainString());
    const Decimal sum = CellNumber(g.textMatrix(r, kMeterConsumption)).plus(CellNumber(g.textMatrix(r, kMeterOffPeakConsumption)));
    const Decimal multiplier = CellNumber(g.textMatrix(r, kMeterMultiplier));
    set(kMeterTotal, mgWhole(sum.times(multiplier, std::min(Decimal::MaxScale, sum.scale() + multiplier.scale()),
                                       Rounding::HalfAwayFromZero)));
    if (saved && saved->allocated.value_or(0) != 0) set(kMeterAllocated, QStringLiteral("√"));
    set(kMeterAttribute, row.attributeName);
    if (saved) set(kMeterRecord, QString::number(saved->id));
}

} // namespace

void SetUpMeterGrid(FlexGrid& grid)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(kMeterFormat);
    grid.setRows(1);
    for (int c = 0; c < kMeterColumns; ++c) grid.setFixedAlignment(c, flex::AlignCenterCenter);
    grid.setColWidth(kMeterSpare, 0);
    grid.setColWidth(kMeterRecord, 0);
}

void FillMeterGrid(FlexGrid& grid, const std::vector<NonHouseholdMeterRow>& rows, const TextMeasure& measure)
{
    grid.setRedraw(false);
    // Rows filled before a failure are drawn too.
    auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    grid.setRows(1);
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = i + 1;
        mgFillRow(grid, r, rows[size_t(i)]);
        if (r % 2 == 0)
            for (int c = kMeterText; c < kMeterColumns; ++c) grid.setCellBackColor(r, c, kReadingStripe);
    }
    GrowColumnWidthsIn(grid, measure, 90, kMeterNo, kMeterAttribute);
    WidenToDates(grid, kMeterDate, measure);
    drawAgain.dismiss();
    grid.setRedraw(true);
}

ReadingRecord MeterRowRecord(const FlexGrid& grid, int row, const QString& meter)
{
    return RowReadings(grid, row, meter,
                       {kMeterLast, kMeterNow, kMeterLastOffPeak, kMeterOffPeak, kMeterDate, kMeterConsumption,
                        kMeterOffPeakConsumption, kMeterMultiplier, kMeterRecord});
}

} // namespace reading_grid
