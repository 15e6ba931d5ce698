// The year-on-year results per analysed year and the result grid filled from them: one row per
// attribute and year (current year first), one column per month of the range, each row in a
// random palette colour.
#pragma once
#include "meters/MeterAttributeData.h"
#include "meters/charts/ChartPalette.h"
#include "meters/charts/EnergyChartData.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class FlexGrid;
class RandomSequence;

namespace energy {

struct YearOnYearRow {
    QString AttributeLabel;   // the name; "【业户用】" after it in position 0 for a household attribute
    QString Year;
    // Months 1 to 12; none for a year whose statistics failed.
    std::array<std::optional<Decimal>, 12> MonthConsumption{};
};
struct YearOnYearResult {
    std::vector<YearOnYearRow> rows;
};

// The headings' parts both month screens share: "序" and "表具属性" with their blanks; the
// three columns before any analysis; "|>MM月能耗" and eight blanks per month of the range.
QString AttributeColumnsHeading();
QString InitialMonthColumnsHeading();
QString MonthColumnsHeading(int monthFrom, int monthTo);
// Each data row gets palette entry random.below(entries) over columns 1 to the last.
void ColourResultRows(FlexGrid& grid, const ChartPalette& palette, RandomSequence& random, int entries);

QString YearOnYearLabel(const QString& name, bool household, int position);
// The rows of one computed year.
YearOnYearResult YearOnYearResultOf(const YearOnYearYear& year, int position, const QString& yearText);
// The rows of a year whose statistics failed: the chosen attributes (by code) with their labels
// and the year, and no months.
YearOnYearResult FailedYearResult(std::vector<MeterAttribute> chosen, int position, const QString& yearText);

QString YearOnYearInitialHeading();
QString YearOnYearPeriodHeading(int monthFrom, int monthTo);

// Rows per attribute of the first year's result, then per year in order; months outside 1 to 12
// leave their cells empty. Each row gets palette entry random.below(191) over columns 1 to the last.
void FillYearOnYearGrid(FlexGrid& grid, const std::vector<YearOnYearResult>& years, int monthFrom, int monthTo,
                        const ChartPalette& palette, RandomSequence& random);

} // namespace energy
