/*
 * Keeps the rooms of 室表 in two shapes: the full record, whose insert and update share one column
 * list, and the smaller grid basics with their own statements and row reader. Beside these it sets
 * the house nature, totals a building's areas, looks for households and copies a room within the
 * database. Values are bound, and grid results read, by position, so a column list and its values
 * must change together.
 */
#include "data/register/RoomData.h"

#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/PlainNumber.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

namespace data::registry {

namespace {

// The columns a save writes, in the order of roomEditedValues.
const char* const kRoomEditedColumns[] = {"室", "字", "室_ENG", "字_ENG", "S_CYBH", "层次", "房型",
                                          "建筑面积", "S_symj", "车位面积", "段", "分等收费标准"};

// Twelve values, matching kRoomEditedColumns one for one. The house nature is not among them, so
// UpdateRoomRow leaves 房屋性质 as it is.
QVariantList roomEditedValues(const RoomRecord& r)
{
    return {textOrNull(r.room),     textOrNull(r.word),         textOrNull(r.roomEnglish), textOrNull(r.wordEnglish),
            textOrNull(r.propertyNo), r.floor,                  textOrNull(r.roomType),    r.buildingArea,
            r.livingArea,           r.parkingArea,              valueOrNull(r.section),    valueOrNull(r.gradedStandard)};
}

// Serves both statements: separator ", " with no suffix gives "室, 字, …" for the INSERT, and suffix
// " = ?" gives "室 = ?, 字 = ?, …" for the UPDATE.
QString roomColumnList(const QString& separator, const QString& suffix)
{
    QStringList columns;
    for (const char* c : kRoomEditedColumns) columns << QString::fromUtf8(c) + suffix;
    return columns.join(separator);
}

} // namespace

qint64 InsertRoomRow(Db& db, const RoomRecord& room)
{
    // The building comes first and the nature and start time last, as in the INSERT below: 1 + 12
    // + 2 = 15 values, and the placeholders are counted from this list.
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
    // The IS NULL test sits in the UPDATE itself, so a nature set in the meantime is not
    // overwritten. False means the room already has one or does not exist.
    return db.exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ? AND 房屋性质 IS NULL", {natureCode, roomId}) == 1;
}

void SetRoomNature(Db& db, qint64 roomId, const QString& natureCode)
{
    db.exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ?", {natureCode, roomId});
}

namespace {

QVariantList basicsValues(const RoomBasics& r)
{
    // Shared by InsertRoomBasics and SaveRoomBasics, whose column order it must match. Unlike
    // roomEditedValues it passes the texts on without textOrNull.
    return {r.buildingId, r.room, r.word, r.propertyNo, r.floor, r.roomType, r.buildingArea, r.livingArea, r.parkingArea};
}

// roomGridRow reads these columns by index, 0 for S_ID to 9 for 车位面积; a column added in the middle
// shifts the later ones.
const QString kRoomGridSelect =
    QStringLiteral("SELECT S_ID, L_ID, 室, 字, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积 FROM 室表 ");

RoomGridRow roomGridRow(const ResultReader& r)
{
    RoomGridRow g;
    g.S_ID = r.value(0).toLongLong();
    g.L_ID = r.value(1).toLongLong();
    // A NULL 室 leaves g.room at its initial value instead of taking what text() returns.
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
    // Sorting by length first puts "2" before "10", where plain text order would reverse them. A
    // NULL 室 counts as empty and comes first; S_ID settles ties.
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

// Does not ask RoomHasHouseholds itself; a caller that wants to keep occupied rooms must do so
// beforehand.
bool DeleteRoomRow(Db& db, qint64 roomId)
{
    return db.exec("DELETE FROM 室表 WHERE S_ID = ?", {roomId}) > 0;
}

bool RoomHasHouseholds(Db& db, qint64 roomId)
{
    return db.scalar("SELECT count(*) FROM 业主表 WHERE S_ID = ?", {roomId}).toInt() > 0;
}

AreaSums AreaSumsOfBuilding(Db& db, qint64 buildingId)
{
    // Rounded to the columns' four places, so that SQLite's binary sums give the exact decimal.
    const std::optional<Row> r = db.queryOne(
        "SELECT ROUND(COALESCE(SUM(COALESCE(建筑面积, 0)), 0), 4) AS a, ROUND(COALESCE(SUM(COALESCE(S_symj, 0)), 0), 4) AS b, "
        "ROUND(COALESCE(SUM(COALESCE(车位面积, 0)), 0), 4) AS c FROM 室表 WHERE L_ID = ?",
        {buildingId});
    // Dereferenced without a check because an aggregate without GROUP BY yields one row even for a
    // building with no rooms; the outer COALESCE then makes each sum 0.
    return {PlainNumber(r->value("a")), PlainNumber(r->value("b")), PlainNumber(r->value("c"))};
}

qint64 CopyRoom(Db& db, qint64 sourceRoomId, const RoomCopy& copy)
{
    // Read from the table each time, so that columns added later are copied too.
    QStringList targets;
    // Runs parallel to targets, one expression per column: a placeholder, NULL or the source
    // column itself. With a floor given and keepNature false, 室 and 层次 become "?", 房屋性质 becomes
    // NULL and the other columns are copied, L_ID too unless a building is given.
    QStringList sources;
    QVariantList params;
    // The condition is never true, so the query serves for its column names alone.
    for (const QString& name : db.columnNames(QStringLiteral("SELECT * FROM 室表 WHERE 1 = 0"))) {
        // Quoted as an SQL identifier, with inner quotes doubled, since the names come from the
        // table and not from constants.
        const QString column = QString(name).replace('"', "\"\"").prepend('"').append('"');
        const QString key = name.toUpper();
        // Left out so that the copy gets a key of its own.
        if (key == QStringLiteral("S_ID")) continue;
        targets << column;
        if (key == QStringLiteral("室")) {
            sources << QStringLiteral("?");
            params << textOrNull(copy.room);
        } else if (key == QStringLiteral("层次") && copy.floor) {
            sources << QStringLiteral("?");
            params << *copy.floor;
        } else if (key == QStringLiteral("房屋性质") && !copy.keepNature) {
            sources << QStringLiteral("NULL");
        } else if (key == QStringLiteral("L_ID") && copy.buildingId) {
            sources << QStringLiteral("?");
            params << *copy.buildingId;
        } else {
            sources << column;
        }
    }
    // Last, after the values gathered in column order, because the WHERE placeholder ends the
    // statement.
    params << sourceRoomId;
    const QVariant key = db.scalar("INSERT INTO 室表 (" + targets.join(", ") + ") SELECT " + sources.join(", ")
                                       + " FROM 室表 WHERE S_ID = ? RETURNING S_ID",
                                   params);
    // When the source room is gone the SELECT finds nothing, no row is inserted and RETURNING
    // gives no key.
    if (!key.isValid() || key.isNull()) throw DbError(DbError::kStatementFailure, QStringLiteral("源室已不存在"));
    return key.toLongLong();
}

} // namespace data::registry
