/*
 * Writes rooms to 室表 and records a room's first nature in its history. Inserting and saving share
 * one column list and one value list, from which the SQL text and its parameters are built. Both
 * open a transaction and commit it last, so the room and its history row belong together.
 * SetRoomNature stands apart: it changes the current nature and adds no history.
 */
#include "register/RoomData.h"

#include "platform/Clock.h"
#include "register/NatureHistoryData.h"
#include "platform/db/TextOrNull.h"
#include "shell/Globals.h"

namespace {

// The columns a save writes, in the order of editedValues.
const char* const kEditedColumns[] = {"室", "字", "室_ENG", "字_ENG", "S_CYBH", "层次", "房型",
                                      "建筑面积", "S_symj", "车位面积", "段", "分等收费标准"};

// The values are matched to kEditedColumns by position, twelve to twelve; a column added to one
// list needs its value at the same place in the other.
QVariantList editedValues(const RoomRecord& r)
{
    return {textOrNull(r.room),     textOrNull(r.word),         textOrNull(r.roomEnglish), textOrNull(r.wordEnglish),
            textOrNull(r.propertyNo), r.floor,                  textOrNull(r.roomType),    r.buildingArea,
            r.livingArea,           r.parkingArea,              valueOrNull(r.section),    valueOrNull(r.gradedStandard)};
}

// Separator ", " with an empty suffix gives "室, 字, …" for an insert; the suffix " = ?" gives "室 =
// ?, 字 = ?, …" for an update.
QString columnList(const QString& separator, const QString& suffix)
{
    QStringList columns;
    for (const char* c : kEditedColumns) columns << QString::fromUtf8(c) + suffix;
    return columns.join(separator);
}

// Called inside the caller's transaction. The time stays unset, so the change is dated by day,
// while updatedAt carries the full moment.
void addFirstNature(qint64 roomId, const QString& natureCode, const QString& remark, const QString& operatorId)
{
    NatureHistoryRecord entry;
    entry.S_ID = roomId;
    entry.date = Today();
    entry.natureCode = natureCode;
    entry.remark = remark;
    entry.operatorId = operatorId;
    entry.updatedAt = Now().toString("yyyy-MM-dd HH:mm:ss");
    AddNatureHistory(entry);
}

} // namespace

qint64 InsertRoom(const RoomRecord& room, const QString& operatorId)
{
    Transaction batch(db());
    // The order follows the insert's columns: L_ID, the twelve edited ones, then 房屋性质 and 开始日期,
    // fifteen in all.
    const QVariantList values = QVariantList{room.buildingId} + editedValues(room)
                                + QVariantList{valueOrNull(room.nature), Now().toString("yyyy-MM-dd HH:mm:ss")};
    // One mark is made per value, so the count follows the list.
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
    const qint64 id = db().insert(
        QStringLiteral("INSERT INTO 室表 (L_ID, %1, 房屋性质, 开始日期) VALUES (%2)").arg(columnList(", ", ""), marks),
        values, "S_ID");
    // The history row needs the new S_ID, so it can only follow the insert.
    if (room.nature) addFirstNature(id, *room.nature, QStringLiteral("新增室数据输入"), operatorId);
    batch.commit();
    return id;
}

std::optional<RoomSaved> SaveRoom(qint64 roomId, const RoomRecord& room, const QString& operatorId)
{
    Transaction batch(db());
    // The room's id is appended last because the WHERE mark comes after the column marks. If no
    // row is hit, the function leaves before the commit.
    if (db().exec(QStringLiteral("UPDATE 室表 SET %1 WHERE S_ID = ?").arg(columnList(", ", " = ?")),
                  editedValues(room) << roomId) == 0)
        return std::nullopt;
    RoomSaved saved;
    // The IS NULL condition lets the update itself decide: a room that already has a nature
    // matches no row, keeps it and gets no history entry.
    if (room.nature
        && db().exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ? AND 房屋性质 IS NULL", {*room.nature, roomId}) == 1) {
        addFirstNature(roomId, *room.nature, QStringLiteral("第一次输入"), operatorId);
        saved.natureGiven = true;
    }
    batch.commit();
    return saved;
}

void SetRoomNature(qint64 roomId, const QString& natureCode)
{
    db().exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ?", {natureCode, roomId});
}
