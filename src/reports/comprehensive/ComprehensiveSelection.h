// What a comprehensive monthly report run covers, as values read from its selection panel, and the
// checks a run makes before it reads anything.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace reports::comprehensive {

enum class ChargeKind { Daily, Parking };   // Option3
// Option1: rows per estate (with EstateRows), owners' committee, building or room.
enum class DailyGrouping { None, Estates, Committees, Buildings, Rooms };
// Option6, the rows of the estate grouping.
enum class EstateRows { Estates, Natures, Items };
// Option4: rows per estate, garage or parking space.
enum class ParkingGrouping { None, Estates, Garages, Spaces };
// Option2: whose parking lines are counted.
enum class ParkingPayers { OwnersAndTenants, Owners, Tenants };

struct ChargeItemChoice {
    QString code;
    QString name;
};

struct ComprehensiveSelection {
    ChargeKind kind = ChargeKind::Daily;
    DailyGrouping daily = DailyGrouping::Buildings;
    EstateRows estateRows = EstateRows::Estates;
    bool estateRowsInUse = true;          // the report with VAT: only while its estate panel is in use
    ParkingGrouping parking = ParkingGrouping::Estates;
    ParkingPayers payers = ParkingPayers::OwnersAndTenants;
    QStringList estateCodes;
    std::vector<ChargeItemChoice> items;
    QStringList natureCodes;
    QString month;                        // yyyymm
    std::vector<qint64> buildingRoomIds;  // buildings or rooms, by the daily grouping
    QStringList garageCodes;              // parking spaces grouping

    // The rows of the estate grouping: the sub-choice while it is in use, else one per estate.
    EstateRows rowsOfEstates() const { return estateRowsInUse ? estateRows : EstateRows::Estates; }
    QStringList itemCodes() const;
    // The item names joined by "、".
    QString itemNames() const;
};

// A six-digit month text whose month is 01 to 12.
bool IsStatisticsMonth(const QString& month);

// A refused selection: the message and the box it is shown in.
struct SelectionRefusal {
    QString text;
    int style = 0;             // MsgBox style (icon)
    bool exeTitle = false;     // titled with the program's file name, else the program's title
    QString title{};           // a title of its own, over both
};
// The first refusal in the order the run checks: estates, items, natures (daily only), month,
// then the places of the building, room and parking-space groupings.
std::optional<SelectionRefusal> CheckComprehensiveSelection(const ComprehensiveSelection& s);
// The same checks for the report with VAT: every box titled "系统提示" with the information icon,
// the month's with the exclamation icon and its own text.
std::optional<SelectionRefusal> CheckSelectionWithVat(const ComprehensiveSelection& s);
// Shows a refusal in its box.
void ShowRefusal(const SelectionRefusal& r);

// The buildings the house-number picker handed over, in its list order; empty when cancelled.
struct BuildingPick {
    std::vector<qint64> ids;
};
// The pick as a condition text, "L_ID=12 OR L_ID=15 OR L_ID=40", for display; empty for none.
QString BuildingPickText(const std::vector<qint64>& ids);

} // namespace reports::comprehensive
