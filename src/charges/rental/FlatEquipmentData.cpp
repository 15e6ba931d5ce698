/*
 * Reads and writes the equipment rows of households in 业主套内设备清单. Each public write opens a
 * transaction and locks the households' rows in 业主表 before it reads or changes equipment, so
 * writes to one household take turns. A row without 终止日期 counts as still in the flat: a return
 * sets that date, and an exchange sets it and inserts a successor. Rows whose 形式 is kStandardForm
 * are the ones that applying a configuration replaces. The refusals leave before the commit.
 */
#include "charges/rental/FlatEquipmentData.h"

#include "platform/db/Db.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Locks.h"
#include "platform/db/PlainNumber.h"
#include "platform/db/TextOrNull.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace rental {

namespace {

// equipmentItem reads these by position, 0 for ID to 16 for 备注. A column put in the middle shifts
// each number after it there.
const QString kEquipmentColumns = QStringLiteral(
    "ID, ZH_ID, 类别, 编号, 名称, 规格型号, 单位, 数量, 形式, 开始日期, 终止日期, 验收人, 使用人, 产权人, 维修单位, "
    "维修次数, 备注");
// Nulls sort as empty text on both engines.
const QString kEquipmentOrder = QStringLiteral(
    "COALESCE(形式, ''), COALESCE(类别, ''), COALESCE(名称, ''), COALESCE(开始日期, ''), ID");
// insertedValues must give its values in this same order. 终止日期, 验收人, 使用人 and 维修次数 are not among
// them, so an insert does not set them.
const QStringList kInsertedColumns = {"ZH_ID", "类别", "编号", "名称", "规格型号", "单位", "数量", "形式",
                                      "开始日期", "备注", "产权人", "维修单位"};

// The columns in kEquipmentColumns' order, read by position: a household's list is read often.
template <class Source>
FlatEquipmentItem equipmentItem(const Source& r)
{
    // Source is a ResultReader in equipmentWhere and a Row in ExchangeFlatEquipment; both offer
    // value() and text() by position.
    FlatEquipmentItem i;
    i.id = r.value(0).toLongLong();
    i.householdId = r.value(1).toLongLong();
    i.category = r.text(2);
    i.number = r.text(3);
    i.name = r.text(4);
    i.model = r.text(5);
    i.unit = r.text(6);
    i.quantity = PlainNumber(r.value(7));
    i.form = r.text(8);
    i.startDate = r.text(9);
    i.endDate = r.text(10);
    i.inspector = r.text(11);
    i.user = r.text(12);
    i.owner = r.text(13);
    i.maintainer = r.text(14);
    i.repairs = PlainNumber(r.value(15));
    i.remark = r.text(16);
    return i;
}

// The condition goes into the SQL as it stands, right after the household test, so it must be
// empty or begin with " AND" and hold fixed text. Only the household ID is bound.
std::vector<FlatEquipmentItem> equipmentWhere(Db& db, const QString& condition, qint64 householdId)
{
    std::vector<FlatEquipmentItem> out;
    ResultReader rows = db.read(QStringLiteral("SELECT %1 FROM 业主套内设备清单 WHERE ZH_ID = ?%2 ORDER BY %3")
                                    .arg(kEquipmentColumns, condition, kEquipmentOrder),
                                {householdId});
    while (rows.next()) out.push_back(equipmentItem(rows));
    return out;
}

QVariantList insertedValues(qint64 householdId, const FlatEquipmentItem& i, const QString& startDate)
{
    return {householdId, textOrNull(i.category), textOrNull(i.number), textOrNull(i.name), textOrNull(i.model),
            textOrNull(i.unit), textOrNull(i.quantity), textOrNull(i.form), startDate, textOrNull(i.remark),
            textOrNull(i.owner), textOrNull(i.maintainer)};
}

void lockHousehold(Db& db, qint64 householdId)
{
    locks::LockRowsForWrite(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"), {householdId});
}

// The household's item while it is still in the flat, read under the household's lock.
std::optional<Row> currentItem(Db& db, qint64 householdId, qint64 itemId)
{
    // Asking for both IDs keeps out an item of another household. The test on 终止日期 makes a second
    // return or exchange of the same item find nothing.
    return db.queryOne(QStringLiteral("SELECT %1 FROM 业主套内设备清单 WHERE ID = ? AND ZH_ID = ? AND 终止日期 IS NULL")
                           .arg(kEquipmentColumns),
                       {itemId, householdId});
}

} // namespace

std::vector<FlatEquipmentItem> FlatEquipmentOf(Db& db, qint64 householdId)
{
    return equipmentWhere(db, QString(), householdId);
}

std::vector<FlatEquipmentItem> CurrentEquipmentOf(Db& db, qint64 householdId)
{
    return equipmentWhere(db, QStringLiteral(" AND 终止日期 IS NULL"), householdId);
}

// Inserts, edits and removals share one transaction, so they take effect together or not at all.
// The start date goes back with the new IDs because it is set here, not by the caller.
SavedEquipment SaveFlatEquipment(Db& db, const EquipmentSave& save)
{
    SavedEquipment out;
    out.startDate = save.today.toString("yyyy-MM-dd");
    Transaction batch(db);
    lockHousehold(db, save.householdId);
    if (!save.newRows.empty()) {
        std::vector<QVariantList> rows;
        rows.reserve(save.newRows.size());
        for (const FlatEquipmentItem& i : save.newRows) rows.push_back(insertedValues(save.householdId, i, out.startDate));
        out.newIds = db.insertRowsReturning(QStringLiteral("业主套内设备清单"), kInsertedColumns, rows, "ID");
    }
    // Of a stored row only the quantity, remark and number can change here.
    for (const EditedEquipment& e : save.edited)
        db.exec("UPDATE 业主套内设备清单 SET 数量 = ?, 备注 = ?, 编号 = ? WHERE ID = ? AND ZH_ID = ?",
                {textOrNull(e.quantity), textOrNull(e.remark), textOrNull(e.number), e.id, save.householdId});
    // The test on 形式 leaves a row alone if its ID is in the list but it is not a standard item.
    for (qint64 id : save.removedStandardIds)
        db.exec("DELETE FROM 业主套内设备清单 WHERE ID = ? AND ZH_ID = ? AND 形式 = ?", {id, save.householdId, kStandardForm});
    batch.commit();
    return out;
}

bool DeleteFlatEquipment(Db& db, qint64 householdId, qint64 itemId)
{
    Transaction batch(db);
    lockHousehold(db, householdId);
    // Read under the lock, so the 形式 tested is the one the row has when it is deleted. A standard
    // item is refused with false.
    const QVariant form = db.scalar("SELECT 形式 FROM 业主套内设备清单 WHERE ID = ? AND ZH_ID = ?", {itemId, householdId});
    if (form.toString() == kStandardForm) return false;
    db.exec("DELETE FROM 业主套内设备清单 WHERE ID = ? AND ZH_ID = ?", {itemId, householdId});
    batch.commit();
    return true;
}

bool ReturnFlatEquipment(Db& db, qint64 householdId, qint64 itemId, const QString& date, const QString& remark)
{
    Transaction batch(db);
    lockHousehold(db, householdId);
    // An item already returned, or not this household's, is refused before anything is written.
    if (!currentItem(db, householdId, itemId)) return false;
    db.exec("UPDATE 业主套内设备清单 SET 终止日期 = ?, 备注 = ? WHERE ID = ?", {date, textOrNull(remark), itemId});
    batch.commit();
    return true;
}

std::optional<qint64> ExchangeFlatEquipment(Db& db, qint64 householdId, qint64 itemId, const QString& date,
                                            const QString& remark, const QString& newNumber, const QDate& today)
{
    Transaction batch(db);
    lockHousehold(db, householdId);
    const auto old = currentItem(db, householdId, itemId);
    if (!old) return std::nullopt;
    // The given date and remark close the old row. Its successor starts today, whatever that date
    // is.
    db.exec("UPDATE 业主套内设备清单 SET 终止日期 = ?, 备注 = ? WHERE ID = ?", {date, textOrNull(remark), itemId});
    // Built from the row as read before the update. It keeps the category, name, model, unit,
    // quantity, 形式, owner and maintainer, and takes a new number and an empty remark.
    FlatEquipmentItem replacement = equipmentItem(*old);
    replacement.number = newNumber;
    replacement.remark.clear();
    const QVariantList values = insertedValues(householdId, replacement, today.toString("yyyy-MM-dd"));
    const qint64 id = db.insert(QStringLiteral("INSERT INTO 业主套内设备清单 (%1) VALUES (%2)")
                                    .arg(kInsertedColumns.join(", "), QStringList(values.size(), "?").join(", ")),
                                values, "ID");
    batch.commit();
    return id;
}

// Gives every household in the shown rooms the configuration's items in place of its current
// standard ones. An empty result means it was applied; otherwise it lists the rooms whose
// household is no longer the one shown, and nothing is changed for any room.
std::vector<qint64> ApplyConfiguration(Db& db, const std::vector<FlatEquipmentItem>& items,
                                       const std::vector<ShownRoom>& rooms, const QDate& today)
{
    std::vector<qint64> households, roomIds;
    for (const ShownRoom& r : rooms) {
        // Rooms shown without a household are kept too, so that one occupied since then is
        // noticed.
        roomIds.push_back(r.roomId);
        if (r.householdId) households.push_back(r.householdId);
    }
    // std::unique drops only neighbouring duplicates, hence the sort. A household with two of the
    // rooms would otherwise get each item twice.
    std::sort(households.begin(), households.end());
    households.erase(std::unique(households.begin(), households.end()), households.end());

    Transaction batch(db);
    locks::LockRowsForWrite(db, QStringLiteral("业主表"), QStringLiteral("ZH_ID"), households);
    // Maps each room to its household as it is now, read after the lock. A room without a matching
    // row is absent and counts as 0.
    QHash<qint64, qint64> current;
    ForEachIdSlice(db, roomIds, [&](const QString& idList, const QVariantList& bound) {
        ResultReader r = db.read(QStringLiteral("SELECT S_ID, min(ZH_ID) FROM 业主表 WHERE 说明 = ? AND S_ID IN (%1) "
                                                "GROUP BY S_ID").arg(idList),
                                 QVariantList{QStringLiteral("新进户")} + bound);
        while (r.next()) current.insert(r.value(0).toLongLong(), r.value(1).toLongLong());
    });
    std::vector<qint64> changed;
    // A room shown empty (0) that now has household 57 differs and is reported, as is one whose
    // household left or was replaced.
    for (const ShownRoom& r : rooms)
        if (current.value(r.roomId, 0) != r.householdId) changed.push_back(r.roomId);
    if (!changed.empty()) return changed;

    // Only standard rows still in the flat go. Returned ones stay as a record, and rows of another
    // 形式 are not touched.
    ExecOverIds(db, QStringLiteral("DELETE FROM 业主套内设备清单 WHERE 形式 = ? AND 终止日期 IS NULL AND ZH_ID IN (%1)"),
                households, {kStandardForm});
    const QString startDate = today.toString("yyyy-MM-dd");
    std::vector<QVariantList> rows;
    rows.reserve(households.size() * items.size());
    // Each household gets its own row for each item, so 3 households and 5 items make 15. The item
    // is copied in the loop, which leaves the caller's list unchanged.
    for (qint64 household : households)
        for (FlatEquipmentItem i : items) {
            // Standard rows whatever the configuration item's own 形式, so the next application replaces them.
            i.form = kStandardForm;
            rows.push_back(insertedValues(household, i, startDate));
        }
    // With no items the old standard rows are still removed and nothing takes their place.
    if (!rows.empty()) db.insertRows(QStringLiteral("业主套内设备清单"), kInsertedColumns, rows);
    batch.commit();
    return {};
}

} // namespace rental
