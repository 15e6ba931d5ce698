// What the front desk reads about its payers: the households of a building, a household's
// details, and the garages, rented spaces and owned spaces of an office with their details.
#pragma once
#include <QString>
#include <optional>
#include <vector>

class Db;

// A household under its building in the payer tree.
struct BuildingHousehold {
    qint64 S_ID = 0;
    qint64 ZH_ID = 0;
    QString roomPart;   // 室 followed by 字; empty when 室 is Null
    QString name;       // 姓名
};
// The households of a building's rooms by the length of 室, then 室: the current ones (说明
// "新进户"), or with movedOut those whose 说明 is anything else; a Null 说明 is never taken.
std::vector<BuildingHousehold> PayerHouseholdsOfBuilding(Db& db, qint64 buildingId, bool movedOut);

// A household as the payer panel shows it.
struct HouseholdDetails {
    qint64 ZH_ID = 0;
    QString address;         // building parts, 室, 字
    QString name;            // 姓名
    QString natureCode;      // FWXZK.FWXZ_DH
    QString natureName;      // FWXZK.FWXZ_XZ
    QString mobilePhone, fixedPhone, taxpayerNumber, invoiceAddress, bank, account;
    QString area;            // 建筑面积 as plain decimal text
};
// Nullopt when the household, its room, its building or its house nature is missing.
std::optional<HouseholdDetails> HouseholdDetailsOf(Db& db, qint64 householdId);

struct Garage {
    QString code;   // 车库编号
    QString name;   // 车库名
};
// The garages of an office by code.
std::vector<Garage> GaragesOfOffice(Db& db, const QString& officeCode);

// A parking payer of the tree: a rented space (registration) or an owned space.
struct ParkingPayer {
    qint64 id = 0;           // 登记ID or 车位产权.ID
    QString garageCode;      // 车库编号
    QString spaceNumber;     // 车位编号
    QString spaceName;       // 车位说明表.车位名称
    QString plate;           // 牌照号 or 车牌号
    QString owner;           // 车主姓名 or 产权人 (Null reads empty; see ownerKnown)
    bool ownerKnown = false;
    bool selfUse = false;    // 自用 (owned spaces)
    bool settled = false;    // 结账日期 is set (owned spaces)
};
// How the parking lists are chosen and ordered.
struct ParkingListing {
    bool byName = true;      // only named spaces, by the length of the name, then the name; else all, by number
    bool history = false;    // owned spaces whose ownership is settled too
};
// The unsettled registrations of rented spaces of the office whose renter is not a household,
// joined with their spaces, by garage code and then as the listing orders them.
std::vector<ParkingPayer> RentedSpacesOfOffice(Db& db, const QString& officeCode, const ParkingListing& listing);
// The owned spaces of the office whose owner is not a household and whose fee is neither Null
// nor 0, by garage code and then as the listing orders them.
std::vector<ParkingPayer> OwnedSpacesOfOffice(Db& db, const QString& officeCode, const ParkingListing& listing);

// The details of a parking payer for the payer panel.
struct ParkingPayerDetails {
    qint64 id = 0;
    QString owner, spaceNumber, plate, phone;
};
std::optional<ParkingPayerDetails> RentedSpaceDetails(Db& db, qint64 registrationId);
std::optional<ParkingPayerDetails> OwnedSpaceDetails(Db& db, qint64 ownedSpaceId);
