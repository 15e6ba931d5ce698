/*
 * Keeps one row of takeover defaults per office and applies it to a room. TakeoverDefaultsOf
 * supplies the record that ApplyTakeoverDefaults turns into four writes under one transaction:
 * household, change row, nature and nature history.
 */
#include "register/propertydata/TakeoverDefaultsData.h"

#include "data/register/HouseholdData.h"
#include "data/register/RoomData.h"
#include "platform/Clock.h"
#include "platform/db/Db.h"
#include "register/NatureHistoryData.h"
#include "register/changes/HouseholdChangeData.h"

namespace {
const QString kTakeoverRemark = QStringLiteral("产业接管默认");
}

std::optional<TakeoverDefaults> TakeoverDefaultsOf(Db& db, const QString& officeCode)
{
    const auto row = db.queryOne("SELECT ID, GYD_DH, 姓名, FWXZDH FROM 产业接管默认数据 WHERE GYD_DH = ?", {officeCode});
    // An office without a row gives nullopt, which differs from a row whose texts are empty.
    if (!row) return std::nullopt;
    return TakeoverDefaults{row->toLongLong("ID"), row->text("GYD_DH"), row->text("姓名"), row->text("FWXZDH")};
}

qint64 SaveTakeoverDefaults(Db& db, const QString& officeCode, const QString& name, const QString& natureCode)
{
    // The unique office index turns a second insert for the office into an update of its row.
    return db.insert("INSERT INTO 产业接管默认数据 (GYD_DH, 姓名, FWXZDH) VALUES (?, ?, ?) "
                     "ON CONFLICT (GYD_DH) DO UPDATE SET 姓名 = excluded.姓名, FWXZDH = excluded.FWXZDH",
                     {officeCode, name, natureCode}, "ID");
}

bool DeleteTakeoverDefaults(Db& db, qint64 id)
{
    return db.exec("DELETE FROM 产业接管默认数据 WHERE ID = ?", {id}) > 0;
}

void ApplyTakeoverDefaults(Db& db, qint64 roomId, const TakeoverDefaults& defaults)
{
    // One filled value is enough to go on; all four writes then run, the other value staying
    // empty.
    if (defaults.name.isEmpty() && defaults.natureCode.isEmpty()) return;
    // The day is taken once, so the change row and the history row carry the same date even when
    // midnight passes between them.
    const QDate today = Today();
    Transaction batch(db);
    data::registry::AddPlaceholderHousehold(db, roomId, defaults.name);
    HouseholdChangeRecord change;
    change.changeDate = today.toString("yyyy-MM-dd");
    change.kind = kTakeoverRemark;
    change.name = defaults.name;
    // The change is recorded for the room with nullopt in place of a further id.
    AddChange(db, roomId, std::nullopt, change);
    data::registry::SetRoomNature(db, roomId, defaults.natureCode);
    NatureHistoryRecord history;
    history.S_ID = roomId;
    history.date = today;
    history.natureCode = defaults.natureCode;
    history.remark = kTakeoverRemark;
    AddNatureHistory(db, history);
    batch.commit();
}
