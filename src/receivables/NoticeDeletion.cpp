#include "receivables/NoticeDeletion.h"

#include "data/receivables/ReceivableData.h"

namespace {

// Deletes the still unpaid rows among those read as unpaid (one may be paid meanwhile at another
// workstation) and makes the readings of the rows actually deleted billable again.
int deletionRemoveUnpaid(Db& db, const QString& noticeCondition, const QVariantList& params)
{
    int deleted = 0;
    for (const Row& r : db.query("SELECT ZJ_ID FROM WYZJ WHERE " + OpenReceivableCondition(OpenReceivable::Unpaid)
                                     + " AND " + noticeCondition,
                                 params)) {
        const QVariant id = r.value("ZJ_ID");
        if (db.exec("DELETE FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL", {id}) == 0) continue;
        db.exec("UPDATE 单元抄表信息 SET 单据生成 = 0 WHERE 单据ID = ?", {id});
        ++deleted;
    }
    return deleted;
}

} // namespace

std::vector<NoticeEntry> NoticesOfHousehold(Db& db, qint64 householdId)
{
    std::vector<NoticeEntry> out;
    for (const Row& r : db.query("SELECT HB_ID, ZJ_CNY FROM HBDD WHERE ZH_ID = ? AND ZJ_CNY IS NOT NULL "
                                 "ORDER BY ZJ_CNY, HB_ID",
                                 {householdId}))
        out.push_back({r.toLongLong("HB_ID"), r.text("ZJ_CNY")});
    return out;
}

std::vector<NoticeRowEntry> RowsOfNotice(Db& db, qint64 noticeId)
{
    std::vector<NoticeRowEntry> out;
    for (const Row& r : db.query("SELECT ZJ_CNY, ZJ_LX, ZJ_JE FROM WYZJ WHERE HBDJHM = ? ORDER BY ZJ_CNY, ZJ_LX, ZJ_ID",
                                 {noticeId}))
        out.push_back({r.text("ZJ_CNY"), r.text("ZJ_LX"), Money::fromVariant(r.value("ZJ_JE")).value_or(Money())});
    return out;
}

std::vector<NoticeHousehold> HouseholdsOfBuilding(Db& db, qint64 buildingId, bool formerOnly)
{
    const QString state = formerOnly ? QStringLiteral("(业主表.说明 IS NULL OR 业主表.说明 <> ?)")
                                     : QStringLiteral("业主表.说明 = ?");
    std::vector<NoticeHousehold> out;
    for (const Row& r : db.query("SELECT 室表.室, 业主表.ZH_ID, 业主表.姓名 FROM 室表 INNER JOIN 业主表 ON "
                                 "室表.S_ID = 业主表.S_ID WHERE 室表.L_ID = ? AND "
                                     + state + " ORDER BY length(室表.室), 室表.室, 业主表.ZH_ID",
                                 {buildingId, QStringLiteral("新进户")}))
        out.push_back({r.toLongLong("ZH_ID"), r.text("室"), r.text("姓名")});
    return out;
}

int DeleteNotice(Db& db, qint64 noticeId, bool deleteReceivables)
{
    Transaction batch(db);
    int deleted = 0;
    if (deleteReceivables)
        deleted = deletionRemoveUnpaid(db, "WYZJ.HBDJHM = ?", {noticeId});
    else
        db.exec("UPDATE WYZJ SET HBDJHM = NULL WHERE HBDJHM = ? AND ZJ_SKRQ IS NULL", {noticeId});
    db.exec("DELETE FROM HBDD WHERE HB_ID = ?", {noticeId});
    batch.commit();
    return deleted;
}

int DeleteNotices(Db& db, NoticeScope scope, const QVariant& key, const QString& firstMonth, const QString& lastMonth,
                  bool deleteReceivables)
{
    QString notices;
    switch (scope) {
    case NoticeScope::Office:
        notices = "SELECT HBDD.HB_ID FROM HBDD INNER JOIN 业主表 ON HBDD.ZH_ID = 业主表.ZH_ID INNER JOIN 室表 ON "
                  "业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.管理处 = ?";
        break;
    case NoticeScope::Building:
        notices = "SELECT HBDD.HB_ID FROM HBDD INNER JOIN 业主表 ON HBDD.ZH_ID = 业主表.ZH_ID INNER JOIN 室表 ON "
                  "业主表.S_ID = 室表.S_ID WHERE 室表.L_ID = ?";
        break;
    case NoticeScope::Household:
        notices = "SELECT HBDD.HB_ID FROM HBDD WHERE HBDD.ZH_ID = ?";
        break;
    }
    notices += " AND HBDD.ZJ_CNY BETWEEN ? AND ?";
    const QVariantList params{key, firstMonth, lastMonth};

    Transaction batch(db);
    const QString inNotices = "WYZJ.HBDJHM IN (" + notices + ")";
    if (deleteReceivables) deletionRemoveUnpaid(db, inNotices, params);
    else db.exec("UPDATE WYZJ SET HBDJHM = NULL WHERE " + inNotices, params);
    const int deleted = db.exec("DELETE FROM HBDD WHERE HB_ID IN (" + notices + ")", params);
    batch.commit();
    return deleted;
}
