// Buildings (楼表) and rooms (室表) as the register screens list them.
#pragma once
#include "data/register/BuildingData.h"
#include "platform/db/PlainNumber.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class Db;

// The house-number name is the building owner's; the register's lists use it unqualified.
using data::registry::HouseNumberName;
using data::registry::kHouseNumberNameColumns;

// The refusal of a change in an office whose property data are locked (IsPropertyEditLocked).
inline const QString kPropertyLockedMessage = QStringLiteral("该管理处房产数据已锁定，不能修改！");

struct BuildingEntry {
    qint64 L_ID = 0;
    QString name;
};

enum class BuildingOrder {
    ByAddress,   // by length and text of 地址1, then 地址2 … 地址4 (dashboard, editors)
    ByStreet,    // by 路, then length and text of 弄, 支弄, 号 (house-nature screen)
};
std::vector<BuildingEntry> BuildingsOfOffice(Db& db, const QString& officeCode, BuildingOrder order);

struct RoomEntry {
    qint64 S_ID = 0;
    QString text;        // 室 followed by 字
    QString area = QStringLiteral("0");   // 建筑面积 as plain decimal text, "0" when not given
};
// The rooms of a building by the length of 室, then 室.
std::vector<RoomEntry> RoomsOfBuilding(Db& db, qint64 buildingId);

// A room with its current household (说明 "新进户"): the lowest ZH_ID when stored data give the
// room several, 0 when it has none.
struct RoomWithHousehold {
    RoomEntry room;
    qint64 currentHousehold = 0;
    std::optional<QString> name{};         // the current household's 姓名
    std::optional<QString> moveInDate{};   // and its 进户日期
};
// The rooms of a building as RoomsOfBuilding lists them, each with its current household, in one statement.
std::vector<RoomWithHousehold> RoomsWithHouseholds(Db& db, qint64 buildingId);
// Every room of the office's buildings with its current household (without its name and move-in
// date), by building (L_ID), each building's rooms in RoomsOfBuilding's order; one statement.
std::vector<std::pair<qint64, RoomWithHousehold>> RoomsWithHouseholdsOfOffice(Db& db, const QString& officeCode);
