// The two grids of the reading screen: their columns, how a fill writes a row, the totals row,
// and how an edit works a row out again. The screen holds each data row as a reading record at
// the figures its cells show; the cells are written from those records and never read back.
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
// columns widened to their texts; the last data row current. Then the totals row. `held` gets
// each data row's record as its cells show it (readings to one decimal, prices to four, the
// subsidy to two, amounts at the precision), row by row, so rows filled before a failure are in it.
void FillHouseholdGrid(FlexGrid& grid, const std::vector<data::meters::HouseholdMeterRow>& rows, bool allBuildings,
                       int decimals, const TextMeasure& measure, std::vector<data::meters::ReadingRecord>& held);
// The non-household list afresh, with stripes and widened columns; `held` as above.
void FillMeterGrid(FlexGrid& grid, const std::vector<data::meters::NonHouseholdMeterRow>& rows,
                   const TextMeasure& measure, std::vector<data::meters::ReadingRecord>& held);

// Sums of the held rows' amounts and surcharges into the totals row, added when missing; nothing
// on a grid without data rows.
void RefreshTotalsRow(FlexGrid& grid, const std::vector<data::meters::ReadingRecord>& held);

// A household row's amount and surcharge by ReadingCharge.
data::meters::ReadingChargeResult RowCharge(const data::meters::ReadingRecord& row, int decimals);
// After an edit of household row `row` (held as `rec`): with `fromReadings` both consumptions from
// this and last month's readings first (exact differences, none while this month's reading is 0);
// then the total consumption, and the amount by ReadingCharge at `decimals`; the surcharge only
// while the row has a rate. The totals row is left to the caller.
void RecalculateHouseholdRow(FlexGrid& grid, int row, data::meters::ReadingRecord& rec, bool fromReadings,
                             int decimals);
// Every row's amount, and the surcharge of a row with consumption, again at `decimals`; then the
// totals row.
void RerateHouseholdGrid(FlexGrid& grid, std::vector<data::meters::ReadingRecord>& held, int decimals);
// After an edit of `editedCol` of a non-household row: the consumptions from the readings unless
// one of them was the column edited, then the total including the multiplier.
void RecalculateMeterRow(FlexGrid& grid, int row, data::meters::ReadingRecord& rec, int editedCol);

// Where a grid shows the readings, consumptions and multiplier both grids keep.
struct ReadingColumns {
    int last, now, lastOffPeak, offPeak, consumption, offPeakConsumption, multiplier;
};
// A typed figure (zero as none, but for the multiplier) into the field its column shows; false
// for a column that shows no figure of the record.
bool SetReadingFigure(data::meters::ReadingRecord& rec, const ReadingColumns& at, int col, const Decimal& value);
bool SetHouseholdFigure(data::meters::ReadingRecord& rec, int col, const Decimal& value);
bool SetMeterFigure(data::meters::ReadingRecord& rec, int col, const Decimal& value);

// A date column at least as wide as a date "yyyy-mm-dd" plus 90 twips, so that a date typed
// into a row filled without one shows whole.
void WidenToDates(FlexGrid& grid, int col, const TextMeasure& measure);

} // namespace reading_grid
