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

qint64 AddRoomRecord(Db& db, const RoomAdjustment& r)
{
    const auto amount = [](const std::optional<Money>& m) { return m ? m->toVariant() : QVariant(); };
    return db.insert("INSERT INTO WYZJ_TZ (S_ID, WENHAO, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy, TZ_sszj, "
                     "TZ_ssjetzs, CZY_ID, updatedate, interacted, SC, GYD, 类型, 计算方式, 分等标准) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {r.roomId, textOrNull(r.documentNumber), textOrNull(r.date), amount(r.amount),
                      textOrNull(r.itemCode), textOrNull(r.note), amount(r.standardChange), r.superseded ? 1 : 0,
                      amount(r.chargedAmount), amount(r.chargedChange), textOrNull(r.operatorId),
                      textOrNull(r.updateDate), r.interacted ? QVariant(*r.interacted ? 1 : 0) : QVariant(),
                      r.sc ? QVariant(*r.sc) : QVariant(), textOrNull(r.office),
                      r.kind ? QVariant(QString::number(*r.kind)) : QVariant(), textOrNull(r.calculation),
                      textOrNull(r.gradeCode)},
                     "TZ_ID");
}

std::vector<RoomAdjustment> AdjustmentRecordOfRoom(Db& db, qint64 roomId, const QString& itemCode)
{
    const Rows rows = db.query("SELECT TZ_ID, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_SM, TZ_BZJETZS, TZ_ssjetzs, WENHAO, "
                               "Histroy, 分等标准 FROM WYZJ_TZ WHERE S_ID = ? AND TZ_LX = ? ORDER BY TZ_TZRQ, TZ_ID",
                               {roomId, itemCode});
    const QString table = QStringLiteral("WYZJ_TZ");
    std::vector<RoomAdjustment> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        RoomAdjustment a;
        a.TZ_ID = r.toLongLong("TZ_ID");
        a.date = r.text("TZ_TZRQ");
        a.amount = OptionalAmount(r, table, "TZ_JE");
        a.chargedAmount = OptionalAmount(r, table, "TZ_sszj");
        a.note = r.text("TZ_SM");
        a.standardChange = OptionalAmount(r, table, "TZ_BZJETZS");
        a.chargedChange = OptionalAmount(r, table, "TZ_ssjetzs");
        a.documentNumber = r.text("WENHAO");
        a.superseded = r.toInt("Histroy") != 0;
        a.gradeCode = r.text("分等标准");
        a.roomId = roomId;
        a.itemCode = itemCode;
        out.push_back(std::move(a));
    }
    return out;
}

} // namespace data::receivables
