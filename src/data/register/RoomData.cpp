#include "data/register/RoomData.h"

#include "platform/Clock.h"
#include "platform/db/PlainNumber.h"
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

namespace {

QVariantList basicsValues(const RoomBasics& r)
{
    return {r.buildingId, r.room, r.word, r.propertyNo, r.floor, r.roomType, r.buildingArea, r.livingArea, r.parkingArea};
}

const QString kRoomGridSelect =
    QStringLiteral("SELECT S_ID, L_ID, 室, 字, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积 FROM 室表 ");

RoomGridRow roomGridRow(const ResultReader& r)
{
    RoomGridRow g;
    g.S_ID = r.value(0).toLongLong();
    g.L_ID = r.value(1).toLongLong();
    if (!r.value(2).isNull()) g.room = r.text(2);
    g.word = r.text(3);
    g.propertyNo = r.text(4);
    g.floor = PlainNumber(r.value(5));
    g.roomType = r.text(6);
    g.buildingArea = PlainNumber(r.value(7));
    g.livingArea = PlainNumber(r.value(8));
    g.parkingArea = PlainNumber(r.value(9));
    return g;
}

} // namespace

qint64 InsertRoomBasics(Db& db, const RoomBasics& room)
{
    return db.insert("INSERT INTO 室表 (L_ID, 室, 字, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     basicsValues(room), "S_ID");
}

bool SaveRoomBasics(Db& db, qint64 roomId, const RoomBasics& room)
{
    return db.exec("UPDATE 室表 SET L_ID = ?, 室 = ?, 字 = ?, S_CYBH = ?, 层次 = ?, 房型 = ?, 建筑面积 = ?, S_symj = ?, "
                   "车位面积 = ? WHERE S_ID = ?",
                   basicsValues(room) << roomId)
           > 0;
}

std::vector<RoomGridRow> RoomRowsOfBuilding(Db& db, qint64 buildingId)
{
    ResultReader r = db.read(kRoomGridSelect + "WHERE L_ID = ? ORDER BY length(COALESCE(室, '')), COALESCE(室, ''), S_ID",
                             {buildingId});
    std::vector<RoomGridRow> out;
    while (r.next()) out.push_back(roomGridRow(r));
    return out;
}

std::optional<RoomGridRow> RoomRowById(Db& db, qint64 roomId)
{
    ResultReader r = db.read(kRoomGridSelect + "WHERE S_ID = ?", {roomId});
    if (!r.next()) return std::nullopt;
    return roomGridRow(r);
}

} // namespace data::registry
