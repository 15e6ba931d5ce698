#include "data/receivables/AdjustmentData.h"

#include "platform/db/Amounts.h"
#include "platform/db/TextOrNull.h"

namespace data::receivables {

qint64 InsertRoomStandard(Db& db, qint64 roomId, const QString& itemCode, Money amount, const QDate& on)
{
    return db.insert("INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0)",
                     {roomId, on.toString("yyyy-MM-dd"), amount.toVariant(), itemCode, QStringLiteral("新增"),
                      amount.toVariant()},
                     "TZ_ID");
}

int UpdateRoomStandardAmount(Db& db, qint64 standardId, Money amount)
{
    return db.exec("UPDATE WYZJ_TZ SET TZ_JE = ? WHERE TZ_ID = ?", {amount.toVariant(), standardId});
}

int DeleteRoomStandard(Db& db, qint64 standardId)
{
    return db.exec("DELETE FROM WYZJ_TZ WHERE TZ_ID = ?", {standardId});
}

int SupersedeRoomStandards(Db& db, qint64 roomId, const QString& itemCode)
{
    return db.exec("UPDATE WYZJ_TZ SET Histroy = 1 WHERE S_ID = ? AND TZ_LX = ? AND Histroy = 0", {roomId, itemCode});
}

int MoveRoomStandardDate(Db& db, qint64 standardId, const QDate& date)
{
    return db.exec("UPDATE WYZJ_TZ SET TZ_TZRQ = ? WHERE TZ_ID = ?", {date.toString("yyyy-MM-dd"), standardId});
}

int SetGradedStandardOfRoomItem(Db& db, qint64 roomId, const QString& itemCode, const QString& gradeCode)
{
    return db.exec("UPDATE WYZJ_TZ SET 分等标准 = ? WHERE S_ID = ? AND TZ_LX = ?",
                   {textOrNull(gradeCode), roomId, itemCode});
}

std::vector<RoomAdjustment> AdjustmentRecordOfRoom(Db& db, qint64 roomId, const QString& itemCode)
{
    const Rows rows = db.query("SELECT TZ_ID, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_SM, TZ_BZJETZS, TZ_ssjetzs, WENHAO, "
                               "Histroy, 分等标准 FROM WYZJ_TZ WHERE S_ID = ? AND TZ_LX = ? ORDER BY TZ_TZRQ, TZ_ID",
                               {roomId, itemCode});
    const QString table = QStringLiteral("WYZJ_TZ");
    std::vector<RoomAdjustment> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("TZ_ID"), r.text("TZ_TZRQ"), OptionalAmount(r, table, "TZ_JE"),
                       OptionalAmount(r, table, "TZ_sszj"), r.text("TZ_SM"), OptionalAmount(r, table, "TZ_BZJETZS"),
                       OptionalAmount(r, table, "TZ_ssjetzs"), r.text("WENHAO"), r.toInt("Histroy") != 0,
                       r.text("分等标准")});
    return out;
}

} // namespace data::receivables
