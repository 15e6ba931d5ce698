/*
 * Reads and writes the adjustment rows of WYZJ_TZ. A standard is replaced by superseding the
 * current rows and inserting a new one, while the single-row functions work by TZ_ID. Full records
 * travel as RoomAdjustment, in which an absent amount or flag stands for Null and is kept apart
 * from zero or false. Nothing here opens a transaction, so a caller that combines several steps
 * must provide one.
 */
#include "data/receivables/AdjustmentData.h"

#include "platform/db/Amounts.h"
#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

namespace data::receivables {

// Does not retire the standard in force. SupersedeRoomStandards has to run before this, as it
// would mark the new row too if it ran afterwards.
qint64 InsertRoomStandard(Db& db, qint64 roomId, const QString& itemCode, Money amount, const QDate& on)
{
    return db.insert("INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0)",
                     {roomId, on.toString("yyyy-MM-dd"), amount.toVariant(), itemCode, QStringLiteral("新增"),
                      amount.toVariant()},
                     "TZ_ID");
}

// Touches TZ_JE alone; the change stored in TZ_BZJETZS stays as it was, so a caller that needs the
// two to agree must rewrite the record.
int UpdateRoomStandardAmount(Db& db, qint64 standardId, Money amount)
{
    return db.exec("UPDATE WYZJ_TZ SET TZ_JE = ? WHERE TZ_ID = ?", {amount.toVariant(), standardId});
}

// Takes the rows of every item of the room, unlike DeleteRoomStandard, which removes a single
// adjustment.
int DeleteStandardsOfRoom(Db& db, qint64 roomId)
{
    return db.exec("DELETE FROM WYZJ_TZ WHERE S_ID = ?", {roomId});
}

int DeleteRoomStandard(Db& db, qint64 standardId)
{
    return db.exec("DELETE FROM WYZJ_TZ WHERE TZ_ID = ?", {standardId});
}

// The Histroy filter keeps rows already superseded out of the returned count, so 0 means that no
// row had to be marked.
int SupersedeRoomStandards(Db& db, qint64 roomId, const QString& itemCode)
{
    return db.exec("UPDATE WYZJ_TZ SET Histroy = 1 WHERE S_ID = ? AND TZ_LX = ? AND Histroy = 0", {roomId, itemCode});
}

// Only the date moves, but AdjustmentRecordOfRoom sorts by it, so the row can change its place in
// the room's record.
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
    // An absent amount is bound as Null, not as 0, so that reading it back gives an absent amount
    // again.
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
    // TZ_ID settles the order of rows with the same date, so two adjustments made for one day come
    // in key order.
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
        // Room and item are the same for every row found, so they come from the arguments instead
        // of the query. The kind, calculation, operator, update date, interacted, sc and office
        // fields keep their defaults.
        a.roomId = roomId;
        a.itemCode = itemCode;
        out.push_back(std::move(a));
    }
    return out;
}

std::optional<RoomAdjustment> RoomRecordById(Db& db, qint64 id)
{
    const auto r = db.queryOne("SELECT TZ_ID, S_ID, WENHAO, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy, TZ_sszj, "
                               "TZ_ssjetzs, CZY_ID, updatedate, interacted, SC, GYD, 类型, 计算方式, 分等标准 "
                               "FROM WYZJ_TZ WHERE TZ_ID = ?",
                               {id});
    if (!r) return std::nullopt;
    const QString table = QStringLiteral("WYZJ_TZ");
    RoomAdjustment a;
    a.TZ_ID = r->toLongLong("TZ_ID");
    a.date = r->text("TZ_TZRQ");
    a.amount = OptionalAmount(*r, table, "TZ_JE");
    a.chargedAmount = OptionalAmount(*r, table, "TZ_sszj");
    a.note = r->text("TZ_SM");
    a.standardChange = OptionalAmount(*r, table, "TZ_BZJETZS");
    a.chargedChange = OptionalAmount(*r, table, "TZ_ssjetzs");
    a.documentNumber = r->text("WENHAO");
    a.superseded = r->toInt("Histroy") != 0;
    a.gradeCode = r->text("分等标准");
    a.roomId = r->toLongLong("S_ID");
    a.itemCode = r->text("TZ_LX");
    // Null is tested before the number is read for 类型, interacted and SC, so "not set" stays
    // distinct from 0: interacted Null gives no value, while a stored 0 gives false.
    if (!r->isNull("类型")) a.kind = r->toInt("类型");
    a.calculation = r->text("计算方式");
    a.operatorId = r->text("CZY_ID");
    a.updateDate = r->text("updatedate");
    if (!r->isNull("interacted")) a.interacted = r->toInt("interacted") != 0;
    if (!r->isNull("SC")) a.sc = r->toInt("SC");
    a.office = r->text("GYD");
    return a;
}

// Overwrites the columns of the chosen set with whatever the record holds, so a field left
// unfilled erases the stored value. A record from AdjustmentRecordOfRoom lacks kind, calculation,
// update date and interacted; load it with RoomRecordById before rewriting those.
int RewriteRoomRecord(Db& db, const RoomAdjustment& r, RecordRewrite columns)
{
    const auto amount = [](const std::optional<Money>& m) { return m ? m->toVariant() : QVariant(); };
    QString sql = QStringLiteral("UPDATE WYZJ_TZ SET TZ_TZRQ = ?, TZ_JE = ?, TZ_sszj = ?, TZ_BZJETZS = ?, "
                                 "TZ_ssjetzs = ?, WENHAO = ?");
    // SQL text and parameters grow side by side from here: each added column must append its value
    // in the same step, because binding goes by position.
    QVariantList params{textOrNull(r.date),           amount(r.amount),        amount(r.chargedAmount),
                        amount(r.standardChange),     amount(r.chargedChange), textOrNull(r.documentNumber)};
    if (columns == RecordRewrite::WithKind) {
        sql += QStringLiteral(", 类型 = ?");
        params << (r.kind ? QVariant(QString::number(*r.kind)) : QVariant());
        // An absent kind does not equal 1, so 计算方式 is written for kind 1 only and otherwise keeps
        // its stored value. Kind 1 binds nine values in all, another kind eight, and WithNote ten.
        if (r.kind == 1) {
            sql += QStringLiteral(", 计算方式 = ?");
            params << textOrNull(r.calculation);
        }
    } else {
        sql += QStringLiteral(", TZ_SM = ?, updatedate = ?, interacted = ?");
        params << textOrNull(r.note) << textOrNull(r.updateDate)
               << (r.interacted ? QVariant(*r.interacted ? 1 : 0) : QVariant());
    }
    // The key belongs to the last placeholder, so it is added after the optional columns.
    params << r.TZ_ID;
    return db.exec(sql + QStringLiteral(" WHERE TZ_ID = ?"), params);
}

} // namespace data::receivables
