#include "meters/ReadingGrids.h"

#include "platform/FlexGrid.h"
#include "platform/NumberedError.h"
#include "platform/VbConvert.h"

#include <QScopeGuard>
#include <cmath>

namespace reading_grid {

using data::meters::HouseholdMeterRow;
using data::meters::ReadingRecord;

namespace {

const QString kHouseholdFormat = QStringLiteral(
    "<序 |<表具        |<表具属性  |<地址   |<业户    |>上月平时抄见数|>本月平时抄见数|>上月谷时抄见数|>本月谷时抄见数"
    "|^抄表日期  |>平时耗量|>谷时耗量|>总耗量|>倍率|>平时单价|>谷时单价|>固定补额|<对应项目  |>应收金额|>附加费率"
    "|>附加费|对应附加费项目|<应收生成||||||");

QString hgFixed(const std::optional<Decimal>& value, int places)
{
    return value ? value->rescaled(places, Rounding::HalfAwayFromZero).toString() : QString();
}

// An amount at the precision, a zero one as "0.00".
QString hgAtPrecision(const Money& amount, int decimals) { return amount.format(amount.isZero() ? 2 : decimals); }

std::optional<Decimal> hgNonZero(const Decimal& value)
{
    return value.isZero() ? std::nullopt : std::optional<Decimal>(value);
}

void hgFillRow(FlexGrid& g, int r, const HouseholdMeterRow& row, bool allBuildings, int decimals)
{
    const std::optional<ReadingRecord>& saved = row.saved;
    const auto set = [&](int c, const QString& text) { g.setTextMatrix(r, c, text); };
    set(kNo, QString::number(r));
    if (!row.meter.isEmpty())
        set(kMeter, row.meterName.isEmpty() ? row.meter : row.meter + "【" + row.meterName + "】");
    set(kAttribute, row.attributeName);
    set(kAddress, (allBuildings ? row.buildingAddress : QString()) + row.room);
    set(kName, row.stopped ? row.name + " *已中止*" : row.name);
    set(kLast, hgFixed(row.previousReading(), 1));
    set(kLastOffPeak, hgFixed(row.previousOffPeak(), 1));
    if (saved) {
        set(kNow, hgFixed(saved->reading, 1));
        set(kOffPeak, hgFixed(saved->offPeak, 1));
        set(kDate, saved->readOn);
        set(kConsumption, hgFixed(saved->consumption, 1));
        set(kOffPeakConsumption, hgFixed(saved->offPeakConsumption, 1));
    }
    set(kTotal, CellNumber(g.textMatrix(r, kConsumption))
                    .plus(CellNumber(g.textMatrix(r, kOffPeakConsumption)))
                    .rescaled(1, Rounding::HalfAwayFromZero)
                    .toString());
    if (const auto m = row.multiplier()) set(kMultiplier, m->toPlainString());
    set(kPrice, hgFixed(row.unitPrice(), 4));
    if (saved) set(kOffPeakPrice, saved->offPeakPrice.rescaled(4, Rounding::HalfAwayFromZero).toString());
    if (const auto s = row.subsidy()) set(kSubsidy, s->format(2));
    set(kItemName, saved ? row.savedItemName : row.itemName);
    set(kItem, saved ? saved->item : row.item);

    // The surcharge's rate and item: the record's when it has a rate, else the link's.
    const bool savedSurcharge = saved && saved->surchargeRate;
    if (savedSurcharge) {
        set(kRate, hgFixed(saved->surchargeRate, 2));
        set(kSurchargeItemName, row.savedSurchargeItemName);
        set(kSurchargeItem, saved->surchargeItem);
    } else if (row.chargesSurcharge) {
        set(kRate, hgFixed(row.linkSurchargeRate.value_or(Decimal()), 2));
        set(kSurchargeItemName, row.linkSurchargeItemName);
        set(kSurchargeItem, row.linkSurchargeItem);
    }

    // Amount and surcharge: the record's, else worked out once from the cells as shown.
    const auto charge = RowCharge(g, r, decimals);
    set(kAmount, hgAtPrecision(saved && saved->amount ? *saved->amount : charge.amount, decimals));
    if (savedSurcharge) {
        if (saved->surcharge) set(kSurcharge, hgAtPrecision(*saved->surcharge, decimals));
    } else if (row.chargesSurcharge && charge.surcharge) {
        set(kSurcharge, hgAtPrecision(*charge.surcharge, decimals));
    }

    if (saved && saved->billed) set(kBilled, *saved->billed != 0 ? QStringLiteral("是") : QStringLiteral("否"));
    set(kHousehold, QString::number(row.household));
    set(kLink, QString::number(row.link));
    if (saved && saved->receivable) set(kReceivable, QString::number(*saved->receivable));
    if (saved) set(kRecord, QString::number(saved->id));
}

} // namespace

Decimal CellNumber(const QString& text)
{
    // A plain decimal, what the grid holds nearly always, reads the same by either rule; the
    // number rule's scan is kept for everything else.
    auto digits = DecimalDigits::parsePlain(text);
    if (!digits) digits = vbValDigits(text);
    const auto number = Decimal::fromDigits(*digits, 10, Rounding::HalfAwayFromZero);
    // A number too large is no 0: whatever reads it stops.
    if (!number) throw NumberedError(6, QStringLiteral("溢出"));
    return *number;
}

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
    for (int c = kHousehold; c <= kRecord; ++c) grid.setColWidth(c, 0);
}

void FillHouseholdGrid(FlexGrid& grid, const std::vector<HouseholdMeterRow>& rows, bool allBuildings, int decimals,
                       const TextMeasure& measure)
{
    grid.setRedraw(false);
    // Rows filled before a failure are drawn too.
    auto drawAgain = qScopeGuard([&grid] { grid.setRedraw(true); });
    grid.setRows(1);
    grid.setRows(1 + int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = i + 1;
        hgFillRow(grid, r, rows[size_t(i)], allBuildings, decimals);
        if (r % 2 == 0)
            for (int c = kMeter; c < kHouseholdColumns; ++c) grid.setCellBackColor(r, c, kReadingStripe);
    }
    GrowColumnWidthsIn(grid, measure, 90, kNo, kBilled);
    WidenToDates(grid, kDate, measure);
    if (!rows.empty()) grid.setRow(int(rows.size()));
    drawAgain.dismiss();
    grid.setRedraw(true);
    RefreshTotalsRow(grid);
}

bool IsHouseholdDataRow(const FlexGrid& grid, int row)
{
    return !grid.textMatrix(row, kNo).isEmpty() && grid.textMatrix(row, kMeter) != kTotalsCaption;
}

void RefreshTotalsRow(FlexGrid& grid)
{
    if (grid.rows() <= grid.fixedRows()) return;
    grid.setRedraw(false);
    Money amounts, surcharges;
    for (int r = 1; r < grid.rows(); ++r) {
        if (!IsHouseholdDataRow(grid, r)) continue;
        amounts += vbValMoney(grid.textMatrix(r, kAmount));
        surcharges += vbValMoney(grid.textMatrix(r, kSurcharge));
    }
    const int last = grid.rows() - 1;
    if (IsHouseholdDataRow(grid, last)) grid.setRows(grid.rows() + 1);
    const int totals = grid.rows() - 1;
    grid.setTextMatrix(totals, kMeter, kTotalsCaption);
    grid.setTextMatrix(totals, kAmount, amounts.format(2));
    grid.setTextMatrix(totals, kSurcharge, surcharges.format(2));
    grid.setRedraw(true);
}

ReadingRecord RowReadings(const FlexGrid& grid, int row, const QString& meter, const ReadingColumns& at)
{
    const auto number = [&](int c) { return hgNonZero(CellNumber(grid.textMatrix(row, c))); };
    ReadingRecord rec;
    rec.id = grid.textMatrix(row, at.record).trimmed().toLongLong();
    rec.meter = meter;
    rec.lastReading = number(at.last);
    rec.reading = number(at.now);
    rec.lastOffPeak = number(at.lastOffPeak);
    rec.offPeak = number(at.offPeak);
    rec.readOn = data::meters::ReadingDate(grid.textMatrix(row, at.date));
    rec.consumption = number(at.consumption);
    rec.offPeakConsumption = number(at.offPeakConsumption);
    rec.multiplier = CellNumber(grid.textMatrix(row, at.multiplier));
    return rec;
}

ReadingRecord HouseholdRowRecord(const FlexGrid& grid, int row, const QString& meter)
{
    const auto text = [&](int c) { return grid.textMatrix(row, c); };
    const auto amount = [&](int c) {
        const Money m = vbValMoney(text(c));
        return m.isZero() ? std::nullopt : std::optional<Money>(m);
    };
    const auto key = [&](int c) {
        const qint64 v = text(c).trimmed().toLongLong();
        return v == 0 ? std::nullopt : std::optional<qint64>(v);
    };
    ReadingRecord rec = RowReadings(grid, row, meter,
                                    {kLast, kNow, kLastOffPeak, kOffPeak, kDate, kConsumption, kOffPeakConsumption,
                                     kMultiplier, kRecord});
    rec.household = key(kHousehold);
    rec.link = key(kLink);
    rec.price = CellNumber(text(kPrice));
    rec.offPeakPrice = CellNumber(text(kOffPeakPrice));
    rec.subsidy = amount(kSubsidy);
    rec.amount = amount(kAmount);
    rec.surchargeRate = hgNonZero(CellNumber(text(kRate)));
    rec.surcharge = amount(kSurcharge);
    rec.item = text(kItem);
    rec.surchargeItem = text(kSurchargeItem);
    return rec;
}

} // namespace reading_grid
