// The property summary's figures: per house nature at a date, the rooms (or their floor, usable
// and parking area) of the chosen buildings and how much of it was occupied, and the grid texts,
// shares and bar sizes made from them.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace reports {

// One nature at the date: a Null nature has no code. Counts are whole numbers of rooms, areas
// exact sums of the stored areas.
struct NatureFigures {
    std::optional<QString> nature;
    Decimal rooms, occupiedRooms;
    Decimal area, occupiedArea, usableArea, parkingArea;
};

// The rooms of the buildings grouped by their nature at the end of `date`: the latest history row
// not after the day's 23:59:59 (ties to the highest GG_ID), else the room's own 房屋性质. A room
// counts once, and as occupied when its latest "新进户" or "迁出" change not after the day's start
// is "新进户" with a 进户日期 not after the date.
std::vector<NatureFigures> PropertySummaryFigures(Db& db, const std::vector<qint64>& buildings, const QDate& date);

// What a run shows for one measure: values of the nature rows 1..n (in `natureCodes` order) and
// of the undetermined row n+1, and the grand total (natures without a row included).
struct SummaryColumns {
    std::vector<Decimal> values, occupied, usable, parking;
    Decimal total;
};
enum class SummaryMeasure { Area, Rooms };
SummaryColumns SummaryByRow(const std::vector<NatureFigures>& figures, const QStringList& natureCodes,
                            SummaryMeasure measure);

// part ÷ whole as "#0.00%" (half away from zero); empty when whole is zero.
QString ShareText(const Decimal& part, const Decimal& whole);
// A value as "#0.00".
QString TwoDecimals(const Decimal& value);
// The totals row's rate, occupied × 100 ÷ total as "#0.00"; empty when total is zero.
QString TotalsRateText(const Decimal& occupied, const Decimal& total);
// The sum of the numbers shown in `texts`, as plain decimal text ("33", "12.5").
QString ShownSumText(const QStringList& texts);

// The grid texts of a run from column 2 on: rows 1..n+1 (natures, undetermined), then the totals
// row. Areas "#0.00", counts plain, shares and row rates "#0.00%", totals the plain sums of the
// texts shown above them with the rate "#0.00".
enum class SummaryLayout {
    Area,    // 2 area, 3 share, 4 occupied, 5 rate, 6 usable, 7 parking
    Rooms,   // 2 rooms, 3 share, 4 occupied, 5 rate
    All,     // 2-5 as Rooms, 6-9 the area's four
};
std::vector<QStringList> SummaryGridRows(const std::vector<NatureFigures>& figures, const QStringList& natureCodes,
                                         SummaryLayout layout);

// The chart's bars in twips.
inline constexpr int kChartHeight = 2280;
struct BarRect {
    int left = 0;
    int width = 0;
};
// Bar k (1..m) of m bars: width (6340 − 20m)/m in whole twips, left 240 + (k − 1)(width + 20).
BarRect BarGeometry(int k, int m);
// A bar's height: value × 2280 ÷ total, 0 when the total is zero.
int BarHeight(const Decimal& value, const Decimal& total);

} // namespace reports
