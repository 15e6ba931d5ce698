#include "data/register/RoomData.h"

#include "platform/Clock.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

namespace data::registry {

namespace {

// The columns a save writes, in the order of roomEditedValues.
const char* const kRoomEditedColumns[] = {"室", "字", "室_ENG", "字_ENG", "S_CYBH", "层次", "房型",
                                          "建筑面积", "S_symj", "车位面积", "段", "分等收费标准"};

QVariantList roomEditedValues(const RoomRecord& r)
{
    return {textOrNull(r.room),     textOrNull(r.word),         textOrNull(r.roomEnglish), textOrNull(r.wordEnglish),
            textOrNull(r.propertyNo), r.floor,                  textOrNull(r.roomType),    r.buildingArea,
            r.livingArea,           r.parkingArea,              valueOrNull(r.section),    valueOrNull(r.gradedStandard)};
}

QString roomColumnList(const QString& separator, const QString& suffix)
{
    QStringList columns;
    for (const char* c : kRoomEditedColumns) columns << QString::fromUtf8(c) + suffix;
    return columns.join(separator);
}

} // namespace

qint64 InsertRoomRow(Db& db, const RoomRecord& room)
{
    const QVariantList values = QVariantList{room.buildingId} + roomEditedValues(room)
                                + QVariantList{valueOrNull(room.nature), Now().toString("yyyy-MM-dd HH:mm:ss")};
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
    return db.insert(
        QStringLiteral("INSERT INTO 室表 (L_ID, %1, 房屋性质, 开始日期) VALUES (%2)").arg(roomColumnList(", ", ""), marks),
        values, "S_ID");
}

bool UpdateRoomRow(Db& db, qint64 roomId, const RoomRecord& room)
{
    return db.exec(QStringLiteral("UPDATE 室表 SET %1 WHERE S_ID = ?").arg(roomColumnList(", ", " = ?")),
                   roomEditedValues(room) << roomId)
           > 0;
}

bool GiveRoomFirstNature(Db& db, qint64 roomId, const QString& natureCode)
{
    return db.exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ? AND 房屋性质 IS NULL", {natureCode, roomId}) == 1;
}

void SetRoomNature(Db& db, qint64 roomId, const QString& natureCode)
{
    db.exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ?", {natureCode, roomId});
}

} // namespace data::registry
