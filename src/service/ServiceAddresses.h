// The service desk's address picker: an office's buildings and a building's rooms with their
// current household, as both halves of the service acceptance screen list them.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace service {

struct ServiceBuilding {
    qint64 id = 0;     // L_ID
    QString address;   // 地址1 字1 … 地址4 字4, Null parts empty
};
// Ordered by each address part by length, then text ("9" before "10").
std::vector<ServiceBuilding> BuildingsOfOffice(Db& db, const QString& officeCode);

struct ServiceRoom {
    qint64 id = 0;        // S_ID
    QString label;        // 室 and 字; empty when 室 is Null
    // The current household (说明 "新进户"); all empty when the room has none. A room with two
    // current households shows the one with the lowest ZH_ID.
    QString householdId;  // ZH_ID
    QString name;         // 姓名
    QString fixedPhone;   // 固定电话
    QString mobilePhone;  // 移动电话
};
// By the length of 室, then 室.
std::vector<ServiceRoom> RoomsOfBuilding(Db& db, qint64 buildingId);

// The rooms of a building that have a current household, one entry per such household (a room
// with two gives two), by the length of 室, then 室.
std::vector<ServiceRoom> CurrentHouseholdsOfBuilding(Db& db, qint64 buildingId);

// The offices of a department, any kind, as "code name" entries ordered by the code as text: the
// office lists of the complaint page and of the arrears reminders.
QStringList DepartmentOfficeEntries(Db& db, const QString& deptCode);

// "fixed  mobile" trimmed: either alone when the other is missing.
QString ServiceTelephone(const QString& fixedPhone, const QString& mobilePhone);

} // namespace service
