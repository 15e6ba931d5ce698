// The energy-share result as the grid lists it: one row per attribute, the load loss when asked,
// and the total; shares to two decimals that add up to exactly 100.
#pragma once
#include "meters/charts/EnergyChartData.h"

#include <QString>
#include <vector>

namespace energy {

struct EnergyShareRow {
    QString label;          // column 1
    Decimal consumption;    // column 2, shown as a plain number
    QString share;          // column 3: "12.34%", "100%" on the total; empty without a total
    int paletteIndex = -1;  // the row's palette entry; -1 for none (the total, or a zero total)
};

// The attribute rows ("【业户表】"/"【非业户】" after the name, nothing for a Null flag), with the
// load loss "负载损耗" (the chosen meters' total less the attributes', 0 when that total is not
// above 0) when asked, then "合计". Each data row's share is its exact quotient of the total
// rounded half away from zero to two decimals; the last data row takes the remainder. Palette
// index of data row i of n: ⌊i × 140 / n⌋.
std::vector<EnergyShareRow> EnergyShareRows(const EnergyShareResult& result, bool withLoadLoss);

// The result grid's headings: before any analysis, and of a run for two month texts.
QString InitialEnergyShareHeading();
QString PeriodEnergyShareHeading(const QString& monthFrom, const QString& monthTo);

} // namespace energy
