// The vacant-room list: the rooms of chosen buildings that nobody has fully moved into.
#pragma once
#include <QString>
#include <QVariant>
#include <vector>

class Db;

namespace reports {

struct VacantRoom {
    QString office;        // 管理处
    QString address;       // building address, 室 and 字
    QVariant householdId;  // the current household lacking a date; Null when none
    QString name;          // its 姓名, empty when Null
    QVariant nature;       // the room's 房屋性质
};

// Every room of the buildings without a current household ("新进户") that has both 进户日期 and
// 开始收费日期: once per current household lacking one of them, or once with no household. By
// office, building order and room order; one statement.
std::vector<VacantRoom> VacantRooms(Db& db, const std::vector<qint64>& buildings);

// "空置房" for a room with neither household nor nature, else "未办理进户".
QString VacantKind(const VacantRoom& room);

} // namespace reports
