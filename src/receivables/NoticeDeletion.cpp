/*
 * Lists payment notices with their rows and households, and deletes notices singly or by scope and
 * month range. Both deleting functions open the transaction themselves, settle which notice ids
 * are meant and hand them to deletionDelete, which deals with the WYZJ rows first and the HBDD
 * headers last. WYZJ.HBDJHM ties a row to its notice. The listing functions only read.
 */
#include "receivables/NoticeDeletion.h"

#include "data/meters/ReadingData.h"
#include "data/receivables/NoticeHeaderData.h"
#include "data/receivables/ReceivableData.h"
#include "platform/db/Amounts.h"
#include "platform/db/Db.h"

namespace {

struct DeletionCounts {
    int notices = 0;
    int receivables = 0;
};

// Inside the caller's transaction: deletes the notices and their unpaid rows, making the readings
// of the rows actually deleted billable again, or releases their rows (only the unpaid ones with
// unpaidOnly).
DeletionCounts deletionDelete(Db& db, const std::vector<qint64>& notices, bool deleteReceivables, bool unpaidOnly)
{
    namespace recv = data::receivables;
    DeletionCounts counts;
    if (deleteReceivables) {
        // The ids returned here, not the notices asked for, decide which readings are reopened and
        // what is counted. unpaidOnly has no effect on this branch.
        const std::vector<qint64> deleted = recv::DeleteUnpaidNoticeRows(db, notices);
        data::meters::MakeReadingsBillableAgain(db, deleted);
        counts.receivables = int(deleted.size());
    } else {
        // counts.receivables stays 0 here, because rows are released and not deleted.
        recv::ReleaseNoticeRows(db, notices, unpaidOnly);
    }
    counts.notices = recv::DeleteNoticeHeaders(db, notices);
    return counts;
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
        out.push_back({r.text("ZJ_CNY"), r.text("ZJ_LX"), AmountOrZero(r, "WYZJ", "ZJ_JE")});
    return out;
}

std::vector<NoticeHousehold> HouseholdsOfBuilding(Db& db, qint64 buildingId, bool formerOnly)
{
    // Comparing a NULL 说明 with <> gives NULL, which would drop the household, hence the IS NULL
    // test. Both variants hold exactly one placeholder, so one list of bound values serves either.
    const QString state = formerOnly ? QStringLiteral("(业主表.说明 IS NULL OR 业主表.说明 <> ?)")
                                     : QStringLiteral("业主表.说明 = ?");
    std::vector<NoticeHousehold> out;
    // Sorting by length first puts room "201" before "1001"; plain text order would reverse them.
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
    // Passing true limits a release to unpaid rows, whereas DeleteNotices passes false and
    // releases paid ones as well.
    const int deleted = deletionDelete(db, {noticeId}, deleteReceivables, true).receivables;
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
    // Each scope's statement ends in a WHERE with one placeholder, so this tail can follow with
    // AND, and the values are bound as key, firstMonth, lastMonth. BETWEEN includes both end
    // months and passes over notices whose month is NULL.
    notices += " AND HBDD.ZJ_CNY BETWEEN ? AND ? ORDER BY HBDD.HB_ID";

    Transaction batch(db);
    std::vector<qint64> ids;
    for (const Row& r : db.query(notices, {key, firstMonth, lastMonth})) ids.push_back(r.toLongLong("HB_ID"));
    const int deleted = deletionDelete(db, ids, deleteReceivables, false).notices;
    batch.commit();
    return deleted;
}
