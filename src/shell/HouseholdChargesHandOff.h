// What the household screen hands to the household's charge-standard screen and its move-in
// charge screen. Those screens register under their class names and take the request through
// the matching preparation interface; while none is registered the household screen offers
// neither.
#pragma once
#include <QDate>
#include <QString>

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

class HouseholdStandardsPreparation {
public:
    virtual ~HouseholdStandardsPreparation() = default;
    virtual void prepare(const HouseholdStandardsRequest& request) = 0;
};

class MoveInChargesPreparation {
public:
    virtual ~MoveInChargesPreparation() = default;
    virtual void prepare(const MoveInChargesRequest& request) = 0;
};

inline const QString kHouseholdStandardsScreen = QStringLiteral("frm业户收费标准设置");
inline const QString kMoveInChargesScreen = QStringLiteral("Frm进户收费");
