#include "register/RoomStandardsData.h"

#include "platform/Clock.h"
#include "platform/db/TextOrNull.h"
#include "shell/Globals.h"

std::vector<RoomStandardRow> CurrentStandardsOfRoom(qint64 roomId)
{
    const Rows rows = db().query(
        "SELECT t.TZ_ID, t.TZ_LX, t.TZ_JE, x.XM, k.科目名称, k.科目代号 FROM WYZJ_TZ t "
        "INNER JOIN SETUPSFXM x ON t.TZ_LX = x.DH "
        "LEFT JOIN 财务科目 k ON x.对应科目 = k.科目代号 "
        "WHERE t.S_ID = ? AND (t.Histroy = 0 OR t.Histroy IS NULL) ORDER BY t.TZ_ID",
        {roomId});
    std::vector<RoomStandardRow> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("TZ_ID"), r.text("TZ_LX"), r.text("XM"), Money::fromVariant(r.value("TZ_JE")),
                       r.text("科目名称"), r.text("科目代号")});
    return out;
}

qint64 InsertRoomStandard(qint64 roomId, const QString& itemCode, Money amount)
{
    return db().insert("INSERT INTO WYZJ_TZ (S_ID, TZ_TZRQ, TZ_JE, TZ_LX, TZ_SM, TZ_BZJETZS, Histroy) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0)",
                       {roomId, Today().toString("yyyy-MM-dd"), amount.toVariant(), itemCode, QStringLiteral("新增"),
                        amount.toVariant()},
                       "TZ_ID");
}

int UpdateRoomStandardAmount(qint64 standardId, Money amount)
{
    return db().exec("UPDATE WYZJ_TZ SET TZ_JE = ? WHERE TZ_ID = ?", {amount.toVariant(), standardId});
}

int DeleteRoomStandard(qint64 standardId)
{
    return db().exec("DELETE FROM WYZJ_TZ WHERE TZ_ID = ?", {standardId});
}

int SupersedeRoomStandards(qint64 roomId, const QString& itemCode)
{
    return db().exec("UPDATE WYZJ_TZ SET Histroy = 1 WHERE S_ID = ? AND TZ_LX = ? AND Histroy = 0", {roomId, itemCode});
}

int MoveRoomStandardDate(qint64 standardId, const QDate& date)
{
    return db().exec("UPDATE WYZJ_TZ SET TZ_TZRQ = ? WHERE TZ_ID = ?", {date.toString("yyyy-MM-dd"), standardId});
}

int SetGradedStandardOfRoomItem(qint64 roomId, const QString& itemCode, const QString& gradeCode)
{
    return db().exec("UPDATE WYZJ_TZ SET 分等标准 = ? WHERE S_ID = ? AND TZ_LX = ?",
                     {textOrNull(gradeCode), roomId, itemCode});
}

std::vector<RoomAdjustment> AdjustmentRecordOfRoom(qint64 roomId, const QString& itemCode)
{
    const Rows rows = db().query("SELECT TZ_ID, TZ_TZRQ, TZ_JE, TZ_sszj, TZ_SM, TZ_BZJETZS, TZ_ssjetzs, WENHAO, "
                                 "Histroy, 分等标准 FROM WYZJ_TZ WHERE S_ID = ? AND TZ_LX = ? ORDER BY TZ_TZRQ, TZ_ID",
                                 {roomId, itemCode});
    std::vector<RoomAdjustment> out;
    out.reserve(rows.size());
    for (const Row& r : rows)
        out.push_back({r.toLongLong("TZ_ID"), r.text("TZ_TZRQ"), Money::fromVariant(r.value("TZ_JE")),
                       Money::fromVariant(r.value("TZ_sszj")), r.text("TZ_SM"),
                       Money::fromVariant(r.value("TZ_BZJETZS")), Money::fromVariant(r.value("TZ_ssjetzs")),
                       r.text("WENHAO"), r.toInt("Histroy") != 0, r.text("分等标准")});
    return out;
}

std::vector<GradedStandard> GradedStandardsOfOffice(const QString& officeCode)
{
    const Rows rows = db().query("SELECT ID, 代号, 名称, 对应项目, 对应项目编号, 金额, 精度 FROM 分等收费标准 "
                                 "WHERE 管理处 = ? ORDER BY ID",
                                 {officeCode});
    std::vector<GradedStandard> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        GradedStandard s;
        s.id = r.toLongLong("ID");
        s.code = r.text("代号");
        s.name = r.text("名称");
        s.itemName = r.text("对应项目");
        s.itemCode = r.text("对应项目编号");
        s.rate = Money::fromVariant(r.value("金额")).value_or(Money());
        s.precision = r.isNull("精度") ? QStringLiteral("0") : r.text("精度");
        out.push_back(s);
    }
    return out;
}
