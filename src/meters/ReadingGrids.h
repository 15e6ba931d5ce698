// The two grids of the reading screen: their columns, how a fill writes a row, the totals row,
// and how the save and billing read a row back as a reading record. Every cell is text; a cell
// used as a number is read by the number rule (its leading number, 0 for none).
#pragma once
#include "data/meters/ReadingData.h"
#include "platform/GridHelpers.h"

#include <QString>
#include <vector>

class FlexGrid;

namespace reading_grid {

// The household grid (MSFlexGrid1).
enum HouseholdColumn : int {
    kNo = 0, kMeter = 1, kAttribute = 2, kAddress = 3, kName = 4,
    kLast = 5, kNow = 6, kLastOffPeak = 7, kOffPeak = 8, kDate = 9,
    kConsumption = 10, kOffPeakConsumption = 11, kTotal = 12, kMultiplier = 13,
    kPrice = 14, kOffPeakPrice = 15, kSubsidy = 16, kItemName = 17, kAmount = 18,
    kRate = 19, kSurcharge = 20, kSurchargeItemName = 21, kBilled = 22,
    // Hidden.
    kHousehold = 23, kLink = 24, kItem = 25, kSurchargeItem = 26, kReceivable = 27, kRecord = 28,
    kHouseholdColumns = 29,
};

// The non-household list (MSFlexGrid2).
enum MeterColumn : int {
    kMeterNo = 0, kMeterText = 1, kMeterLast = 2, kMeterNow = 3, kMeterLastOffPeak = 4, kMeterOffPeak = 5,
    kMeterDate = 6, kMeterConsumption = 7, kMeterOffPeakConsumption = 8, kMeterMultiplier = 9,
    kMeterTotal = 10, kMeterAllocated = 11, kMeterAttribute = 12,
    // Hidden.
    kMeterSpare = 13, kMeterRecord = 14,
    kMeterColumns = 15,
};

inline constexpr VbColor kReadingStripe = vbRgb(231, 252, 254);
inline const QString kTotalsCaption = QStringLiteral("合计");

// Captions, alignments and hidden columns; the grid is cut to its caption row.
void SetUpHouseholdGrid(FlexGrid& grid);
void SetUpMeterGrid(FlexGrid& grid);

// The household grid afresh from the fill's rows: the address with the building's when every
// building is listed, amounts and surcharges at `decimals` (0 "元", 1 "角", 2 "分"), stripes,
// columns widened to their texts; the last data row current. Then the totals row.
void FillHouseholdGrid(FlexGrid& grid, const std::vector<data::meters::HouseholdMeterRow>& rows, bool allBuildings,
                       int decimals, const TextMeasure& measure);
// The non-household list afresh, with stripes and widened columns.
void FillMeterGrid(FlexGrid& grid, const std::vector<data::meters::NonHouseholdMeterRow>& rows,
                   const TextMeasure& measure);

// Sums of the amounts and surcharges of the data rows into the totals row, added when missing;
// nothing on a grid without data rows.
void RefreshTotalsRow(FlexGrid& grid);

// A household row's amount and surcharge by ReadingCharge from its cells as shown.
data::meters::ReadingChargeResult RowCharge(const FlexGrid& grid, int row, int decimals);
// After an edit of a household row: with `fromReadings` both consumptions from this and last
// month's readings first (exact differences, empty while this month's reading is 0); then the
// total consumption, and the amount by ReadingCharge at `decimals`; the surcharge only while the
// row has a rate. The totals row is left to the caller.
void RecalculateHouseholdRow(FlexGrid& grid, int row, bool fromReadings, int decimals);
// Every row's amount, and the surcharge of a row with consumption, again at `decimals`; then the
// totals row.
void RerateHouseholdGrid(FlexGrid& grid, int decimals);
// After an edit of `editedCol` of a non-household row: the consumptions from the readings unless
// one of them was the column edited, then the total including the multiplier.
void RecalculateMeterRow(FlexGrid& grid, int row, int editedCol);

// A data row of the household grid: "序" filled and not the totals row.
bool IsHouseholdDataRow(const FlexGrid& grid, int row);

// The row's cells as a reading record (id, link, household, readings, date as stored,
// consumptions, multiplier, prices, subsidy, amount, surcharge and items); the meter number is
// the one the fill read.
data::meters::ReadingRecord HouseholdRowRecord(const FlexGrid& grid, int row, const QString& meter);
data::meters::ReadingRecord MeterRowRecord(const FlexGrid& grid, int row, const QString& meter);

// A cell by the number rule; a number too large for a Decimal throws (error 6), never reads as 0.
Decimal CellNumber(const QString& text);

// A date column at least as wide as a date "yyyy-mm-dd" plus 90 twips, so that a date typed
// into a row filled without one shows whole.
void WidenToDates(FlexGrid& grid, int col, const TextMeasure& measure);

// Where a grid keeps the values both grids save, and the record's id.
struct ReadingColumns {
    int last, now, lastOffPeak, offPeak, date, consumption, offPeakConsumption, multiplier, record;
};
// Those values of a row, zeros as none, the date as stored.
data::meters::ReadingRecord RowReadings(const FlexGrid& grid, int row, const QString& meter, const ReadingColumns& at);

} // namespace reading_grid
