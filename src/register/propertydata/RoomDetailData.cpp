/*
 * Reads, adds, rewrites, deletes and copies the rows of 室详细. Texts pass through textOrNull on
 * their way in from a RoomDetail, while CopyRoomDetails moves the stored values inside the
 * database without building RoomDetail objects.
 */
#include "register/propertydata/RoomDetailData.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

#include <QStringList>

std::vector<RoomDetail> RoomDetailsOf(Db& db, qint64 roomId)
{
    std::vector<RoomDetail> out;
    for (const Row& r : db.query("SELECT ID, S_ID, 名称, 大小, 备注 FROM 室详细 WHERE S_ID = ? ORDER BY ID", {roomId}))
        out.push_back({r.toLongLong("ID"), r.toLongLong("S_ID"), r.text("名称"), r.text("大小"), r.text("备注")});
    return out;
}

qint64 AddRoomDetail(Db& db, const RoomDetail& d)
{
    return db.insert("INSERT INTO 室详细 (S_ID, 名称, 大小, 备注) VALUES (?, ?, ?, ?)",
                     {d.roomId, textOrNull(d.name), textOrNull(d.size), textOrNull(d.remark)}, "ID");
}

bool SaveRoomDetail(Db& db, const RoomDetail& d)
{
    // exec's row count tells whether the ID still existed; 0 rows becomes false.
    return db.exec("UPDATE 室详细 SET S_ID = ?, 名称 = ?, 大小 = ?, 备注 = ? WHERE ID = ?",
                   {d.roomId, textOrNull(d.name), textOrNull(d.size), textOrNull(d.remark), d.id})
           > 0;
}

void DeleteRoomDetail(Db& db, qint64 id) { db.exec("DELETE FROM 室详细 WHERE ID = ?", {id}); }

void CopyRoomDetails(Db& db, qint64 fromRoomId, qint64 toRoomId)
{
    // Every column but the keys, read from the table so that later columns copy too.
    QStringList columns;
    // The condition 1 = 0 matches no row, so the query serves only to give the column names.
    for (const QString& name : db.columnNames(QStringLiteral("SELECT * FROM 室详细 WHERE 1 = 0"))) {
        // Names are compared in upper case, so the keys are skipped however the database spells
        // them.
        const QString key = name.toUpper();
        if (key == QStringLiteral("ID") || key == QStringLiteral("S_ID")) continue;
        // Each name is put in double quotes, with quotes inside it doubled, because it becomes
        // part of the SQL text and cannot be a parameter.
        columns << QString(name).replace('"', "\"\"").prepend('"').append('"');
    }
    const QString list = columns.isEmpty() ? QString() : ", " + columns.join(", ");
    // The same list serves both halves, which keeps the columns aligned. The first parameter fills
    // S_ID with the target room, the second selects the source room's rows.
    db.exec("INSERT INTO 室详细 (S_ID" + list + ") SELECT ?" + list + " FROM 室详细 WHERE S_ID = ? ORDER BY ID",
            {toRoomId, fromRoomId});
}
