/*
 * Stores, changes and lists the repair orders in PG派工单 and reads a household's current equipment.
 * Insert and update take their bound values from entryValues, while the order readers pass each
 * row through orderOf, which goes by column position. An order can be edited until it is
 * dispatched or voided, and voiding marks the row instead of deleting it. The conditions for a
 * change stand in the WHERE clause of its UPDATE, so test and change are one statement and the
 * returned bool tells whether a row matched.
 */
#include "service/repairs/RepairOrderData.h"

#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "service/ServiceValues.h"

namespace service {
namespace {

// The entry columns an insert and an update both write, in this order.
const char* const kEntryColumns = "室ID, 报修人, 地址, 联系电话, 报修来源, 报修部位, 报修时间, 报修内容, 预约时间, "
                                  "接待人, ZH_ID, 设备名称, 设备ID, 维修单位, 保修";

// The values must keep the order of kEntryColumns, which UpdateRepairOrder repeats in its own SET
// list. A new entry column has to be added in all three places, with one more placeholder in the
// INSERT.
QVariantList entryValues(const RepairOrderRecord& r)
{
    return {KeyOrNull(r.roomId),       r.reporter,           textOrNull(r.address),
            textOrNull(r.telephone),   r.source,             r.part,
            TimeOrNull(r.reportTime),  textOrNull(r.content), TimeOrNull(r.appointment),
            textOrEmpty(r.receiver),   KeyOrNull(r.householdId), textOrNull(r.equipmentName),
            KeyOrNull(r.equipmentId),  textOrNull(r.repairUnit), r.warranty ? 1 : 0};
}

// orderOf reads these by position, from 0 for ID to 23 for 维修单位, so a column put in the middle
// shifts the index of those after it.
const char* const kOrderColumns = "ID, 编号, 报修来源, 报修人, 地址, 联系电话, 报修时间, 报修内容, 报修部位, 预约时间, 接待人, "
                                 "派工日期, 维修完成, 销单日期, 回访时间, 确认时间, 管理处, 派工人, 室ID, ZH_ID, 设备名称, "
                                 "设备ID, 保修, 维修单位";

RepairOrder orderOf(const ResultReader& r)
{
    RepairOrder o;
    o.id = r.value(0).toLongLong();
    o.number = r.text(1);
    o.source = r.text(2);
    o.reporter = r.text(3);
    o.address = r.text(4);
    o.telephone = r.text(5);
    o.reportTime = r.text(6);
    o.content = r.text(7);
    o.part = r.text(8);
    o.appointment = r.text(9);
    o.receiver = r.text(10);
    o.dispatchedAt = r.text(11);
    // A Null flag converts to 0 and reads as false.
    o.completed = r.value(12).toInt() != 0;
    o.closedAt = r.text(13);
    o.visitedAt = r.text(14);
    o.confirmedAt = r.text(15);
    o.office = r.text(16);
    o.dispatcher = r.text(17);
    o.roomId = r.text(18);
    o.householdId = r.text(19);
    o.equipmentName = r.text(20);
    o.equipmentId = r.text(21);
    o.warranty = r.value(22).toInt() != 0;
    o.repairUnit = r.text(23);
    return o;
}

// The SQL must select kOrderColumns in their order, since orderOf knows no column names.
std::vector<RepairOrder> readOrders(Db& db, const QString& sql, const QVariantList& params)
{
    std::vector<RepairOrder> orders;
    ResultReader r = db.read(sql, params);
    while (r.next()) orders.push_back(orderOf(r));
    return orders;
}

} // namespace

QString RepairTimeText(const QDateTime& at) { return StoredTime(at); }

QString RepairOrderNumber(qint64 serial) { return QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')); }

NewRepairOrder InsertRepairOrder(Db& db, const QString& deptCode, const QString& deptName, const QString& office,
                                 const RepairOrderRecord& record)
{
    Transaction t(db);
    // The lock comes before MAX is read; the other way round, two workstations could both start
    // from the same highest serial.
    locks::LockNamed(db, QStringLiteral("PG派工单"));
    const QVariant highest = db.scalar(QStringLiteral("SELECT MAX(流水号) AS LSH FROM PG派工单"));
    NewRepairOrder order;
    // An empty table gives Null, so the first serial is 1. With 41 as the highest the search
    // starts at 42, and if "00000042" is already held the order gets serial 43 and number
    // "00000043".
    order.serial = highest.isNull() ? 1 : highest.toLongLong() + 1;
    // A number some order already holds (whatever stored it) is skipped.
    while (db.queryOne(QStringLiteral("SELECT ID FROM PG派工单 WHERE 编号 = ?"), {RepairOrderNumber(order.serial)}))
        ++order.serial;
    order.number = RepairOrderNumber(order.serial);
    // These five values and the fifteen of entryValues fill the twenty placeholders in that order.
    QVariantList values{order.number, order.serial, deptCode, deptName, textOrNull(office)};
    values += entryValues(record);
    order.id = db.insert(QStringLiteral("INSERT INTO PG派工单 (编号, 流水号, 部门编号, 部门名称, 管理处, ") + kEntryColumns
                             + QStringLiteral(", 是否销单, 维修完成) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                         values);
    t.commit();
    return order;
}

bool UpdateRepairOrder(Db& db, qint64 id, const QString& number, const RepairOrderRecord& record)
{
    QVariantList values = entryValues(record);
    // The two keys go last because the WHERE placeholders follow those of the SET list.
    values << id << number;
    return db.exec(QStringLiteral("UPDATE PG派工单 SET 室ID = ?, 报修人 = ?, 地址 = ?, 联系电话 = ?, 报修来源 = ?, 报修部位 = ?, "
                                  "报修时间 = ?, 报修内容 = ?, 预约时间 = ?, 接待人 = ?, ZH_ID = ?, 设备名称 = ?, 设备ID = ?, "
                                  "维修单位 = ?, 保修 = ? "
                                  "WHERE ID = ? AND 编号 = ? AND 派工日期 IS NULL AND 撤消时间 IS NULL"),
                   values)
        > 0;
}

bool DispatchRepairOrder(Db& db, qint64 id, const QDateTime& at)
{
    // A second dispatch matches no row, so the first 派工日期 stands.
    return db.exec(QStringLiteral("UPDATE PG派工单 SET 派工日期 = ? WHERE ID = ? AND 派工日期 IS NULL AND 撤消时间 IS NULL"),
                   {RepairTimeText(at), id})
        > 0;
}

bool VoidRepairOrder(Db& db, qint64 id, const QString& number, const QDateTime& at, const QString& userName)
{
    // 派工日期 is not tested, so a dispatched order can be voided too. Afterwards editing and
    // dispatching match no row.
    return db.exec(QStringLiteral("UPDATE PG派工单 SET 撤消时间 = ?, 撤消人 = ? WHERE ID = ? AND 编号 = ? AND 撤消时间 IS NULL"),
                   {RepairTimeText(at), userName, id, number})
        > 0;
}

std::vector<RepairOrder> RepairOrders(Db& db, const RepairListQuery& query)
{
    QString sql = QStringLiteral("SELECT ") + kOrderColumns + QStringLiteral(" FROM PG派工单 WHERE 撤消时间 IS NULL");
    QVariantList params;
    if (query.department) {
        sql += QStringLiteral(" AND 部门编号 = ?");
        params << *query.department;
    }
    using F = RepairListQuery::Filter;
    switch (query.filter) {
    case F::CurrentMonth: {
        // Any day in March gives 1 March, with the start of 1 April as the upper bound. The outer
        // brackets in the SQL keep the department and 撤消时间 conditions in force for all three
        // alternatives.
        const QDate first(query.month.year(), query.month.month(), 1);
        // Earlier orders stay while undispatched or not closed.
        sql += QStringLiteral(" AND ((报修时间 >= ? AND 报修时间 <= ?) OR 派工日期 IS NULL OR 是否销单 = 0)");
        params << DayStart(first) << DayStart(first.addMonths(1));
        break;
    }
    case F::DateRange:
        sql += QStringLiteral(" AND 报修时间 >= ? AND 报修时间 <= ?");
        // The bound is the start of the day after `to`, so the last day counts whole: 5 May to 5
        // May runs up to the start of 6 May.
        params << DayStart(query.from) << DayStart(query.to.addDays(1));
        break;
    case F::Source:
        sql += QStringLiteral(" AND 报修来源 = ?");
        params << query.text;
        break;
    case F::Reporter:
        sql += QStringLiteral(" AND 报修人 = ?");
        params << query.text;
        break;
    }
    sql += QStringLiteral(" ORDER BY 编号");
    return readOrders(db, sql, params);
}

std::optional<RepairOrder> RepairOrderById(Db& db, qint64 id)
{
    // 撤消时间 is not tested, so a voided order is still found by its ID.
    std::vector<RepairOrder> orders =
        readOrders(db, QStringLiteral("SELECT ") + kOrderColumns + QStringLiteral(" FROM PG派工单 WHERE ID = ?"), {id});
    if (orders.empty()) return std::nullopt;
    return std::move(orders.front());
}

std::vector<EquipmentPiece> CurrentEquipmentOf(Db& db, qint64 householdId)
{
    std::vector<EquipmentPiece> pieces;
    // The selected columns follow the field order of EquipmentPiece, which the braces in push_back
    // rely on.
    ResultReader r = db.read(QStringLiteral("SELECT ID, 名称, 形式, 维修单位, 维修次数 FROM 业主套内设备清单 "
                                            "WHERE ZH_ID = ? AND 终止日期 IS NULL ORDER BY 形式, 类别, 名称, 开始日期"),
                             {householdId});
    while (r.next()) pieces.push_back({r.value(0).toLongLong(), r.text(1), r.text(2), r.text(3), r.text(4)});
    return pieces;
}

} // namespace service
