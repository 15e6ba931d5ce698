// Repair orders (PG派工单) as the service desk takes, lists, dispatches and voids them; the one
// writer of the table. Also the in-flat equipment of a household (业主套内设备清单) that an
// order may name.
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Db;

namespace service {

// The columns the entry sets; an empty text or an unset key is stored as Null, except the
// receiver, which is stored as typed.
struct RepairOrderRecord {
    std::optional<qint64> roomId;        // 室ID
    QString reporter;                    // 报修人
    QString address;                     // 地址
    QString telephone;                   // 联系电话
    QString content;                     // 报修内容
    QString source;                      // 报修来源: "业户报修" or "内部报修"
    QString part;                        // 报修部位: "自用部位" or "公共部位"
    std::optional<QDateTime> reportTime; // 报修时间
    std::optional<QDateTime> appointment;// 预约时间
    QString receiver;                    // 接待人
    std::optional<qint64> householdId;   // ZH_ID
    QString equipmentName;               // 设备名称
    std::optional<qint64> equipmentId;   // 设备ID
    QString repairUnit;                  // 维修单位
    bool warranty = false;               // 保修
};

// An order as the list shows it; date-times as stored ("YYYY-MM-DD HH:MM:SS"), Null as empty.
struct RepairOrder {
    qint64 id = 0;
    QString number;        // 编号
    QString source;        // 报修来源
    QString reporter;      // 报修人
    QString address;       // 地址
    QString telephone;     // 联系电话
    QString reportTime;    // 报修时间
    QString content;       // 报修内容
    QString part;          // 报修部位
    QString appointment;   // 预约时间
    QString receiver;      // 接待人
    QString dispatchedAt;  // 派工日期
    bool completed = false;// 维修完成
    QString closedAt;      // 销单日期
    QString visitedAt;     // 回访时间
    QString confirmedAt;   // 确认时间
    QString office;        // 管理处
    QString dispatcher;    // 派工人
    QString roomId;        // 室ID
    QString householdId;   // ZH_ID
    QString equipmentName; // 设备名称
    QString equipmentId;   // 设备ID
    bool warranty = false; // 保修
    QString repairUnit;    // 维修单位
};

// The stored form of a date-time.
QString RepairTimeText(const QDateTime& at);
// The order number of a serial: zero-filled to eight digits, longer numbers whole.
QString RepairOrderNumber(qint64 serial);

struct NewRepairOrder {
    qint64 id = 0;
    qint64 serial = 0;   // 流水号
    QString number;      // 编号
};
// Numbers and stores a new order in one write transaction under the named lock "PG派工单": the
// highest 流水号 + 1, skipping numbers already stored, so two workstations never store one 编号.
// `office` empty leaves 管理处 Null. 是否销单 and 维修完成 start at 0.
NewRepairOrder InsertRepairOrder(Db& db, const QString& deptCode, const QString& deptName, const QString& office,
                                 const RepairOrderRecord& record);
// Rewrites the entry columns of the order, only while it is neither dispatched nor voided; false
// when nothing was changed (the order is gone, dispatched or voided).
bool UpdateRepairOrder(Db& db, qint64 id, const QString& number, const RepairOrderRecord& record);
// Sets 派工日期 only while the order is neither dispatched nor voided; false otherwise.
bool DispatchRepairOrder(Db& db, qint64 id, const QDateTime& at);
// Sets 撤消时间 and 撤消人 only while the order is not voided; false otherwise.
bool VoidRepairOrder(Db& db, qint64 id, const QString& number, const QDateTime& at, const QString& userName);

// The orders one list fill shows: never the voided ones; `department` set limits them to it.
struct RepairListQuery {
    enum class Filter { CurrentMonth, DateRange, Source, Reporter };
    std::optional<QString> department;
    Filter filter = Filter::CurrentMonth;
    QDate month;       // CurrentMonth: any day of the month
    QDate from, to;    // DateRange: whole days, both included
    QString text;      // Source: the source; Reporter: the reporter exactly
};
std::vector<RepairOrder> RepairOrders(Db& db, const RepairListQuery& query);
std::optional<RepairOrder> RepairOrderById(Db& db, qint64 id);

// A current piece of a household's in-flat equipment (终止日期 Null).
struct EquipmentPiece {
    qint64 id = 0;
    QString name;        // 名称
    QString form;        // 形式
    QString repairUnit;  // 维修单位, empty when Null
    QString repairCount; // 维修次数 as text, empty when Null
};
// In 形式, 类别, 名称, 开始日期 order.
std::vector<EquipmentPiece> CurrentEquipmentOf(Db& db, qint64 householdId);

} // namespace service
