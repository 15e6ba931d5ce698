/*
 * Reads, saves and deletes the move-in inspection found by room and household id together. Saving
 * tries an update first and inserts only when no row was there to change.
 */
#include "register/households/AcceptanceRecordData.h"

#include "platform/db/Db.h"
#include "platform/db/TextOrNull.h"

std::optional<AcceptanceRecord> AcceptanceRecordOf(Db& db, qint64 roomId, qint64 householdId)
{
    // Should a pair have several rows, the one with the lowest ID is taken.
    const auto row = db.queryOne("SELECT * FROM 新进户验收情况表 WHERE S_ID = ? AND ZH_ID = ? ORDER BY ID",
                                 {roomId, householdId});
    if (!row) return std::nullopt;
    return AcceptanceRecord{row->text("新进户验收日期"), row->text("物业验收人员"), row->text("开发商验收人员"),
                                  row->text("验收情况")};
}

void SaveAcceptanceRecord(Db& db, qint64 roomId, qint64 householdId, const AcceptanceRecord& inspection)
{
    // Both statements list these four columns in this order and then the two ids, so one value
    // list serves both.
    const QVariantList values{textOrNull(inspection.date), textOrNull(inspection.propertyInspectors),
                              textOrNull(inspection.developerInspectors), textOrNull(inspection.findings)};
    // Keeps the update and the insert that may follow it in one transaction.
    Transaction batch(db);
    const int changed = db.exec("UPDATE 新进户验收情况表 SET 新进户验收日期 = ?, 物业验收人员 = ?, 开发商验收人员 = ?, "
                                "验收情况 = ? WHERE S_ID = ? AND ZH_ID = ?",
                                QVariantList(values) << roomId << householdId);
    if (changed == 0)
        db.insert("INSERT INTO 新进户验收情况表 (新进户验收日期, 物业验收人员, 开发商验收人员, 验收情况, S_ID, ZH_ID) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  QVariantList(values) << roomId << householdId, "ID");
    batch.commit();
}

void DeleteAcceptanceRecord(Db& db, qint64 roomId, qint64 householdId)
{
    db.exec("DELETE FROM 新进户验收情况表 WHERE S_ID = ? AND ZH_ID = ?", {roomId, householdId});
}
