/*
 * Reads and changes the lease rows of a household; a lease counts as running while its 退租日期 is
 * NULL. SaveLease, EndLease and StopLetting each open a transaction, take a row lock before they
 * check or write, and commit last, so their early returns leave before the commit. Saving and
 * ending share one date check, endsBeforeStart, so the order of the two dates is tested whichever
 * of them is changed.
 */
#include "register/leases/LeaseData.h"

#include "data/register/HouseholdData.h"
#include "platform/VbConvert.h"
#include "platform/db/Db.h"
#include "platform/db/Locks.h"
#include "platform/db/TextOrNull.h"

std::vector<Lease> LeasesOfHousehold(Db& db, qint64 householdId, bool withEnded)
{
    QString sql = "SELECT ZL_ID, ZH_ID, COALESCE(租赁人, 户主名称) AS lessee, 身份证, 合同编号, 起租日期, 退租日期 "
                  "FROM 租赁户表 WHERE ZH_ID = ?";
    if (!withEnded) sql += " AND 退租日期 IS NULL";
    std::vector<Lease> out;
    for (const Row& r : db.query(sql + " ORDER BY 起租日期, ZL_ID", {householdId}))
        out.push_back({r.toLongLong("ZL_ID"), r.toLongLong("ZH_ID"),
                       {r.text("起租日期"), r.text("lessee"), r.text("身份证"), r.text("合同编号")}, r.text("退租日期")});
    return out;
}

int CurrentLeaseCount(Db& db, qint64 householdId)
{
    return db.scalar("SELECT count(*) FROM 租赁户表 WHERE ZH_ID = ? AND 退租日期 IS NULL", {householdId}).toInt();
}

namespace {

// Both dates given and the end on an earlier day than the start.
bool endsBeforeStart(const QString& start, const QString& end)
{
    // An empty or unreadable date gives no value and so passes; the time of day is ignored. Start
    // 2024-05-10 with end 2024-05-10 passes, with end 2024-05-09 it is refused.
    const auto from = parseVbDate(start);
    const auto to = parseVbDate(end);
    return from && to && to->date() < from->date();
}

LeaseWrite outOfOrder(const QString& start, const QString& end) { return {LeaseWrite::EndBeforeStart, 0, start, end}; }

} // namespace

LeaseWrite SaveLease(Db& db, std::optional<qint64> leaseId, qint64 householdId, const LeaseRecord& l)
{
    Transaction batch(db);
    // The lessee stands twice because 租赁人 and 户主名称 both take it. The order matches the
    // placeholders of both statements below, which each append their own last value.
    const QVariantList values = {textOrNull(l.startDate), textOrNull(l.lessee), textOrNull(l.lessee),
                                 textOrNull(l.idCard), textOrNull(l.contractNo)};
    qint64 id = 0;
    if (leaseId) {
        const Rows locked = locks::LockAndReadRows(db, "租赁户表", "ZL_ID", {*leaseId}, "A.退租日期");
        if (locked.empty()) return {LeaseWrite::Gone};
        if (const QString end = locked.front().text("退租日期"); endsBeforeStart(l.startDate, end))
            return outOfOrder(l.startDate, end);
        db.exec("UPDATE 租赁户表 SET 起租日期 = ?, 租赁人 = ?, 户主名称 = ?, 身份证 = ?, 合同编号 = ? WHERE ZL_ID = ?",
                QVariantList(values) << *leaseId);
        id = *leaseId;
    } else {
        // Serialises with StopLetting: a lease never lands beside a let flag just cleared.
        locks::LockRowsForWrite(db, "业主表", "ZH_ID", {householdId});
        id = db.insert("INSERT INTO 租赁户表 (起租日期, 租赁人, 户主名称, 身份证, 合同编号, ZH_ID) VALUES (?, ?, ?, ?, ?, ?)",
                       QVariantList(values) << householdId, "ZL_ID");
        // 租赁ID repeats the generated key, which is known only after the insert; the shared
        // transaction keeps the row from being committed without it.
        db.exec("UPDATE 租赁户表 SET 租赁ID = ZL_ID WHERE ZL_ID = ?", {id});
    }
    batch.commit();
    return {LeaseWrite::Done, id};
}

LeaseWrite EndLease(Db& db, qint64 leaseId, const QString& endDate)
{
    Transaction batch(db);
    const Rows locked = locks::LockAndReadRows(db, "租赁户表", "ZL_ID", {leaseId}, "A.起租日期");
    if (locked.empty()) return {LeaseWrite::Gone};
    if (const QString start = locked.front().text("起租日期"); endsBeforeStart(start, endDate))
        return outOfOrder(start, endDate);
    db.exec("UPDATE 租赁户表 SET 退租日期 = ? WHERE ZL_ID = ?", {textOrNull(endDate), leaseId});
    batch.commit();
    return {LeaseWrite::Done, leaseId};
}

void DeleteLease(Db& db, qint64 leaseId) { db.exec("DELETE FROM 租赁户表 WHERE ZL_ID = ?", {leaseId}); }

bool StopLetting(Db& db, qint64 householdId)
{
    Transaction batch(db);
    // The lock comes before the count: SaveLease locks the same row before it inserts, so no new
    // lease can slip in between the count and the clearing of the flag.
    locks::LockRowsForWrite(db, "业主表", "ZH_ID", {householdId});
    if (CurrentLeaseCount(db, householdId) > 0) return false;
    data::registry::SetLetting(db, householdId, false, QString());
    batch.commit();
    return true;
}
