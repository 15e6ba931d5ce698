// What the household screen hands to the household's charge-standard screen and its move-in
// charge screen. Those screens live in the charges area, which installs the functions that show
// them; while a function is empty the household screen leaves its button disabled.
#pragma once
#include <QDate>
#include <QString>
#include <functional>

struct HouseholdStandardsRequest {
    qint64 ZH_ID = 0;      // the household
    qint64 S_ID = 0;       // its room
    QDate chargingStart;   // the charging start typed on the household panel
};

struct MoveInChargesRequest {
    qint64 ZH_ID = 0;      // the household
    QString officeCode;    // the chosen office
    QString areaText;      // the room's area as the panel shows it
};

// Shows the household's standards modally, prepared with the request.
extern std::function<void(const HouseholdStandardsRequest&)> ShowHouseholdStandards;
// Shows the move-in charges, modeless in the main window, prepared with the request.
extern std::function<void(const MoveInChargesRequest&)> ShowMoveInCharges;
