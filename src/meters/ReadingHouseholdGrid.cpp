/*
 * Lays out and fills the household grid and keeps its totals row. For each row of the fill,
 * hgFillRow writes the cells and, beside them, a record of the figures rounded as displayed, from
 * which later edits calculate. A saved reading supplies this month's figures; without one those
 * cells stay empty. Held record i goes with grid row i + 1, and the totals row comes after the
 * data rows; the edit handlers rely on that numbering to find the record of a clicked cell.
 */
#include "meters/ReadingGrids.h"

#include "platform/FlexGrid.h"

#include <QScopeGuard>
#include <cmath>

namespace reading_grid {

using data::meters::HouseholdMeterRow;
using data::meters::ReadingRecord;

namespace {

// The position in this string is the column number of HouseholdColumn, so both must change
// together: 抄表日期 is the tenth caption, column 9. The six bars at the end make the uncaptioned
// columns 23 to 28. ReadReadingSheet looks for four of these captions by the same wording.
const QString kHouseholdFormat = QStringLiteral(
    "<序 |<表具        |<表具属性  |<地址   |<业户    |>上月平时抄见数|>本月平时抄见数|>上月谷时抄见数|>本月谷时抄见数"
    "|^抄表日期  |>平时耗量|>谷时耗量|>总耗量|>倍率|>平时单价|>谷时单价|>固定补额|<对应项目  |>应收金额|>附加费率"
    "|>附加费|对应附加费项目|<应收生成||||||");

QString hgFixed(const std::optional<Decimal>& value, int places)
{
    // Unlike hgShown, this keeps zero apart from none: a zero reading shows as "0.0", a missing
    // one as an empty cell.
    return value ? value->rescaled(places, Rounding::HalfAwayFromZero).toString() : QString();
}

// A figure as its cell shows it, `places` decimals; zero and none are one.
std::optional<Decimal> hgShown(const std::optional<Decimal>& value, int places)
{
    if (!value) return std::nullopt;
    const Decimal shown = value->rescaled(places, Rounding::HalfAwayFromZero);
    // The test comes after rounding, so 0.04 at one decimal is held as none, just like a true
    // zero.
    return shown.isZero() ? std::nullopt : std::optional<Decimal>(shown);
}

// An amount at the precision, a zero one as "0.00"; `field` gets it as shown, zero as none.
QString hgAtPrecision(const Money& amount, int decimals, std::optional<Money>& field)
{
    const int places = amount.isZero() ? 2 : decimals;
    const Money shown = amount.round(places, Rounding::HalfAwayFromZero);
    // An amount of 0.3 at 0 decimals rounds to 0 and is held as none, so the totals row does not
    // count it.
    field = shown.isZero() ? std::nullopt : std::optional<Money>(shown);
    return amount.format(places);
}

void hgFillRow(FlexGrid& g, int r, const HouseholdMeterRow& row, bool allBuildings, int decimals, ReadingRecord& rec)
{
    const std::optional<ReadingRecord>& saved = row.saved;
    const auto set = [&](int c, const QString& text) { g.setTextMatrix(r, c, text); };
    // The record arrives newly made, so a field not assigned below keeps its default.
    rec.meter = row.meter;
    rec.household = row.household == 0 ? std::nullopt : std::optional<qint64>(row.household);
    rec.link = row.link == 0 ? std::nullopt : std::optional<qint64>(row.link);
    set(kNo, QString::number(r));
    if (!row.meter.isEmpty())
        set(kMeter, row.meterName.isEmpty() ? row.meter : row.meter + "【" + row.meterName + "】");
    set(kAttribute, row.attributeName);
    set(kAddress, (allBuildings ? row.buildingAddress : QString()) + row.room);
    set(kName, row.stopped ? row.name + " *已中止*" : row.name);
    set(kLast, hgFixed(row.previousReading(), 1));
    rec.lastReading = hgShown(row.previousReading(), 1);
    set(kLastOffPeak, hgFixed(row.previousOffPeak(), 1));
    rec.lastOffPeak = hgShown(row.previousOffPeak(), 1);
    if (saved) {
        set(kNow, hgFixed(saved->reading, 1));
        set(kOffPeak, hgFixed(saved->offPeak, 1));
        set(kDate, saved->readOn);
        set(kConsumption, hgFixed(saved->consumption, 1));
        set(kOffPeakConsumption, hgFixed(saved->offPeakConsumption, 1));
        rec.reading = hgShown(saved->reading, 1);
        rec.offPeak = hgShown(saved->offPeak, 1);
        rec.readOn = saved->readOn;
        // The total below adds these rounded consumptions: 1.25 and 2.25 are held as 1.3 and 2.3
        // and give 3.6, which agrees with the two cells beside it.
        rec.consumption = hgShown(saved->consumption, 1);
        rec.offPeakConsumption = hgShown(saved->offPeakConsumption, 1);
    }
    set(kTotal, rec.consumption.value_or(Decimal())
                    .plus(rec.offPeakConsumption.value_or(Decimal()))
                    .rescaled(1, Rounding::HalfAwayFromZero)
                    .toString());
    if (const auto m = row.multiplier()) {
        set(kMultiplier, m->toPlainString());
        // The multiplier is taken unrounded, unlike the readings and prices, and its cell shows
        // all of its decimals.
        rec.multiplier = *m;
    }
    set(kPrice, hgFixed(row.unitPrice(), 4));
    rec.price = hgShown(row.unitPrice(), 4).value_or(Decimal());
    if (saved) {
        set(kOffPeakPrice, saved->offPeakPrice.rescaled(4, Rounding::HalfAwayFromZero).toString());
        rec.offPeakPrice = saved->offPeakPrice.rescaled(4, Rounding::HalfAwayFromZero);
    }
    if (const auto s = row.subsidy()) {
        set(kSubsidy, s->format(2));
        const Money shown = s->round(2, Rounding::HalfAwayFromZero);
        // A zero subsidy shows as "0.00" but is held as none; RowCharge treats both as zero.
        if (!shown.isZero()) rec.subsidy = shown;
    }
    set(kItemName, saved ? row.savedItemName : row.itemName);
    rec.item = saved ? saved->item : row.item;
    set(kItem, rec.item);

    // The surcharge's rate and item: the record's when it has a rate, else the link's.
    const bool savedSurcharge = saved && saved->surchargeRate;
    if (savedSurcharge) {
        set(kRate, hgFixed(saved->surchargeRate, 2));
        rec.surchargeRate = hgShown(saved->surchargeRate, 2);
        set(kSurchargeItemName, row.savedSurchargeItemName);
        rec.surchargeItem = saved->surchargeItem;
        set(kSurchargeItem, rec.surchargeItem);
    } else if (row.chargesSurcharge) {
        set(kRate, hgFixed(row.linkSurchargeRate.value_or(Decimal()), 2));
        // A missing or zero rate shows as "0.00" but is held as none, and RecalculateHouseholdRow
        // then leaves the surcharge of the row alone.
        rec.surchargeRate = hgShown(row.linkSurchargeRate, 2);
        set(kSurchargeItemName, row.linkSurchargeItemName);
        rec.surchargeItem = row.linkSurchargeItem;
        set(kSurchargeItem, rec.surchargeItem);
    }

    // Amount and surcharge: the record's, else worked out once from the figures as shown.
    const auto charge = RowCharge(rec, decimals);
    set(kAmount, hgAtPrecision(saved && saved->amount ? *saved->amount : charge.amount, decimals, rec.amount));
    // When the rate is the record's, so is the surcharge: if the record has none, the cell stays
    // empty and nothing is worked out in its place. A missing amount, by contrast, falls back to
    // the charge above.
    if (savedSurcharge) {
        if (saved->surcharge) set(kSurcharge, hgAtPrecision(*saved->surcharge, decimals, rec.surcharge));
    } else if (row.chargesSurcharge && charge.surcharge) {
        set(kSurcharge, hgAtPrecision(*charge.surcharge, decimals, rec.surcharge));
    }

    if (saved && saved->billed) set(kBilled, *saved->billed != 0 ? QStringLiteral("是") : QStringLiteral("否"));
    // MSFlexGrid1_Click opens no editor on a row where this is other than 0; none counts as not
    // billed.
    if (saved) rec.billed = saved->billed;
    set(kHousehold, QString::number(row.household));
    set(kLink, QString::number(row.link));
    if (saved && saved->receivable) set(kReceivable, QString::number(*saved->receivable));
    if (saved) {
        rec.receivable = saved->receivable;
        set(kRecord, QString::number(saved->id));
        rec.id = saved->id;
    }
}

} // namespace

void WidenToDates(FlexGrid& grid, int col, const TextMeasure& measure)
{
    const int width = int(std::ceil(measure(QStringLiteral("0000-00-00")) + 90));
    if (grid.colWidth(col) < width) grid.setColWidth(col, width);
}

void SetUpHouseholdGrid(FlexGrid& grid)
{
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(kHouseholdFormat);
    grid.setRows(1);
    // Zero width hides the columns that carry keys. Widths are later grown only up to kBilled,
    // which keeps these hidden.
    for (int c = kHousehold; c <= kRecord; ++c) grid.setColWidth(c, 0);
}

void FillHouseholdGrid(FlexGrid& grid, const std::vector<HouseholdMeterRow>& rows, bool allBuildings, int decimals,
                       const TextMeasure& measure, std::vector<ReadingRecord>& held)
{
    held.clear();
    grid.setRedraw(false);
    // Rows filled before a failure are drawn too.
    auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    // hgFillRow writes no cell for a missing value, so the data rows are dropped and made anew;
    // otherwise text of the previous fill could remain in them.
    grid.setRows(1);
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = i + 1;
        // The record is added before its row is filled, so a failure within the row still leaves a
        // record for it.
        held.emplace_back();
        hgFillRow(grid, r, rows[size_t(i)], allBuildings, decimals, held.back());
        if (r % 2 == 0)
            for (int c = kMeter; c < kHouseholdColumns; ++c) grid.setCellBackColor(r, c, kReadingStripe);
    }
    // The totals row does not exist yet, so its sums have no part in the column widths.
    GrowColumnWidthsIn(grid, measure, 90, kNo, kBilled);
    WidenToDates(grid, kDate, measure);
    // Set while the last row is still a data row, before RefreshTotalsRow adds its own.
    if (!rows.empty()) grid.setRow(int(rows.size()));
    drawAgain.dismiss();
    grid.setRedraw(true);
    RefreshTotalsRow(grid, held);
}

void RefreshTotalsRow(FlexGrid& grid, const std::vector<ReadingRecord>& held)
{
    if (grid.rows() <= grid.fixedRows()) return;
    grid.setRedraw(false);
    Money amounts, surcharges;
    for (const ReadingRecord& rec : held) {
        amounts += rec.amount.value_or(Money());
        surcharges += rec.surcharge.value_or(Money());
    }
    // The totals row follows the data rows; a fill cut short by a failure gets one after its rows.
    if (grid.rows() <= int(held.size()) + 1) grid.setRows(int(held.size()) + 2);
    // With three held rows the data are in rows 1 to 3. The first call raises the row count from 4
    // to 5 and the totals go into row 4; a later call finds 5 rows and writes over the same one.
    const int totals = grid.rows() - 1;
    grid.setTextMatrix(totals, kMeter, kTotalsCaption);
    grid.setTextMatrix(totals, kAmount, amounts.format(2));
    grid.setTextMatrix(totals, kSurcharge, surcharges.format(2));
    grid.setRedraw(true);
}

bool SetHouseholdFigure(ReadingRecord& rec, int col, const Decimal& value)
{
    switch (col) {
    case kPrice: rec.price = value; return true;
    case kOffPeakPrice: rec.offPeakPrice = value; return true;
    case kSubsidy: {
        // The typed figure is rounded to the decimals Money holds before the zero test, so one too
        // small for Money becomes none.
        const Money amount = Money::fromDecimal(value, Money::Decimals, Rounding::HalfAwayFromZero);
        rec.subsidy = amount.isZero() ? std::nullopt : std::optional<Money>(amount);
        return true;
    }
    default:
        // The columns are given in the order of the ReadingColumns members. A column not among
        // them, such as kRate, returns false, and commitHouseholdCell then skips the
        // recalculation.
        return SetReadingFigure(
            rec, {kLast, kNow, kLastOffPeak, kOffPeak, kConsumption, kOffPeakConsumption, kMultiplier}, col, value);
    }
}

} // namespace reading_grid
