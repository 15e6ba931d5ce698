// A building (楼表) as the house-number editor reads and writes it, and its house-number name;
// the one writer of 楼表.
#pragma once
#include "platform/db/Row.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Db;
class ResultReader;

namespace data::registry {

// The house-number name: 地址1 字1 地址2 字2 地址3 字3 地址4 字4 joined, a null part adding nothing.
QString HouseNumberName(const Row& building);
QString HouseNumberName(const QStringList& partsAndWords);
// The same from a result whose columns from `firstColumn` on are kHouseNumberNameColumns.
QString HouseNumberName(const ResultReader& building, int firstColumn);
// The same with a part whose 地址k is empty left out whole, its 字k too (the adjustment screens' trees).
QString HouseNumberNameSkippingEmptyParts(const QStringList& partsAndWords);
QString HouseNumberNameSkippingEmptyParts(const Row& building);
// SQL text of the same name, for queries that list buildings.
extern const char* const kHouseNumberNameColumns;
// The name as one SQL text expression of the building table under `alias` (Null parts empty).
QString HouseNumberNameSql(const QString& alias);

struct BuildingRecord {
    // One address line: the part (a road, a lane, a number) and the word that follows it.
    struct Address {
        QString part;
        QString word;
    };

    QString office;                       // 管理处
    QString number;                       // 楼编号
    QString kind;                         // 楼宇属性
    std::array<Address, 4> addresses;     // 地址1/字1 … 地址4/字4
    std::array<Address, 4> english;       // 地址1_ENG/字1_ENG …
    QString startDate;                    // 开始日期, "YYYY-MM-DD"
    QString acceptance;                   // 验收
    // Numbers as plain decimal text.
    QString floors;                       // 层数
    QString livingArea;                   // L_Symj
    QString parkingArea;                  // L_车位面积
    QString buildingArea;                 // 建筑面积
    QString remark;                       // 备注
    QString operatorId;                   // CZY_ID
    QString updatedAt;                    // Updatedate, "YYYY-MM-DD HH:MM:SS"
};

// The building; nothing when it does not exist. Empty text stands for NULL.
std::optional<BuildingRecord> LoadBuilding(Db& db, qint64 buildingId);
// Writes every column of the record, an empty text as NULL: a new building when `buildingId` is
// empty (its L_ID is returned), otherwise that building (its L_ID is returned, or nothing when it
// no longer exists). 结构 and 终止日期 are not the editor's and stay as they are.
std::optional<qint64> SaveBuilding(Db& db, const BuildingRecord& building, std::optional<qint64> buildingId);

// ORDER BY text of the buildings by length and text of 地址1, then 地址2 … 地址4, nulls as empty
// texts (the same on both engines), then L_ID.
extern const char* const kBuildingAddressOrder;

// A building as the older register editor's grid lists it: stored values as text, null as empty,
// numbers in plain decimal form.
struct BuildingGridRow {
    qint64 L_ID = 0;
    QString number;        // 楼编号
    QString address;       // the house-number name
    QString kind;          // 楼宇属性
    QString startDate;     // 开始日期
    QString acceptance;    // 验收
    QString floors;        // 层数
    QString buildingArea;  // 建筑面积
    QString livingArea;    // L_Symj
    QString parkingArea;   // L_车位面积
    QString remark;        // 备注
};
// The office's buildings in kBuildingAddressOrder; one statement.
std::vector<BuildingGridRow> BuildingRowsOfOffice(Db& db, const QString& officeCode);
// One building as the grid lists it; nothing when it no longer exists.
std::optional<BuildingGridRow> BuildingRowById(Db& db, qint64 buildingId);

// The building attributes (楼宇属性), each text once, in the order the database groups them.
QStringList BuildingAttributes(Db& db);
// Adds the attribute unless a row holds exactly that text, in one statement (two workstations
// adding it at once may both write it; the list reads each text once).
void AddBuildingAttribute(Db& db, const QString& attribute);

// A building's three areas as plain decimal text; empty for NULL.
struct AreaSums {
    QString buildingArea;  // 建筑面积
    QString livingArea;    // L_Symj (the rooms' S_symj)
    QString parkingArea;   // L_车位面积 (the rooms' 车位面积)
};
// Writes the building's three areas; false when it no longer exists.
bool SetBuildingAreas(Db& db, qint64 buildingId, const AreaSums& areas);

enum class BuildingDeletion { Deleted, HasRooms };
// Deletes the building in one transaction that first reads 室表: while any room of it exists,
// nothing is deleted.
BuildingDeletion DeleteBuilding(Db& db, qint64 buildingId);

// Writes into every building of the office the sums of its rooms' areas (NULL counting as 0, exact
// to four decimals); a building without rooms gets NULL. One transaction on a work table of its
// own, named per run and dropped by the run; a failure leaves neither changes nor the table.
void TotalAreasOfOffice(Db& db, const QString& officeCode);

} // namespace data::registry
