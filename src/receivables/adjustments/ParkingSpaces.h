// The parking spaces of an office as the parking adjustment screen's two trees show them: the
// rented and owned spaces of the households living there, and the car parks with the spaces that
// belong to no household. Reads only; one statement per kind of row.
#pragma once
#include <QString>
#include <vector>

class Db;
class KeyedTree;

namespace parking_adjust {

// A space of a household, with its building and room.
struct HouseholdSpace {
    qint64 buildingId = 0;     // L_ID
    QString address;           // the building address DZ
    qint64 roomId = 0;         // S_ID
    QString room;              // 室
    qint64 householdId = 0;    // ZH_ID
    QString householdName;     // 姓名
    QString householdState;    // 说明
    qint64 spaceId = 0;        // 登记ID of a rented space, 车位产权.ID of an owned one
    QString carParkName;       // 车库名
    QString spaceNumber;       // 车位编号
    QString spaceName;         // 车位名称
    QString holder;            // rented: the registration's 车主姓名
};

struct TreeScope {
    QString office;            // 管理处 code
    bool withPast = false;     // Check1: cancelled, moved-out and settled spaces too
    QString today;             // "yyyy-MM-dd": a cancellation on or before it leaves the space out
};

// Registrations of the office's households, in building, room and newest-household order.
std::vector<HouseholdSpace> RentedSpacesOfHouseholds(Db& db, const TreeScope& scope);
// Owned spaces of the office's households, in building, room, oldest-household and space order.
std::vector<HouseholdSpace> OwnedSpacesOfHouseholds(Db& db, const TreeScope& scope);

struct CarPark {
    QString code;              // 车库编号
    QString name;              // 车库名
};
std::vector<CarPark> CarParksOfOffice(Db& db, const QString& office);

// A space that belongs to no household of the estate.
struct LooseSpace {
    qint64 id = 0;             // 登记ID or 车位产权.ID
    QString carParkCode;       // 车库编号
    QString spaceNumber;       // 车位编号
    QString spaceName;         // 车位名称
    QString plate;             // 牌照号 / 车牌号
    QString holder;            // 车主姓名 / 产权人
    bool settled = false;      // 结账日期 set
};
// Of every car park of the office, ordered by car park and space number.
std::vector<LooseSpace> RentedSpacesWithoutHousehold(Db& db, const TreeScope& scope);
std::vector<LooseSpace> OwnedSpacesWithoutHousehold(Db& db, const TreeScope& scope);

// The trees' picture numbers.
inline constexpr int kRoomOrCarParkImage = 1;
inline constexpr int kBuildingOrGroupImage = 2;
inline constexpr int kLooseSpaceImage = 3;
inline constexpr int kHouseholdSpaceImage = 5;

// Node keys: a household tree's owned space ("C" id "Z") can never meet a rented one (id "Z").
QString RentedSpaceKey(qint64 registrationId);
QString OwnedSpaceKey(qint64 ownedSpaceId);

// Fills the household tree: the rented spaces, then the owned ones under the buildings and rooms
// already there or new ones after them. A space met twice keeps its first node.
void FillHouseholdSpaceTree(KeyedTree& tree, const std::vector<HouseholdSpace>& rented,
                            const std::vector<HouseholdSpace>& owned);
// Fills the car-park tree: each car park with its groups "出租车位" and "产权车位".
void FillCarParkTree(KeyedTree& tree, const std::vector<CarPark>& carParks, const std::vector<LooseSpace>& rented,
                     const std::vector<LooseSpace>& owned);

// A household tree's space tag: household id, then "D" and the registration or "C" and the owned space.
struct SpaceTag {
    qint64 householdId = 0;
    qint64 registrationId = 0;
    qint64 ownedSpaceId = 0;
};
SpaceTag ParseSpaceTag(const QString& tag);

} // namespace parking_adjust
