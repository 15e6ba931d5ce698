// The move-in inspection of a room's household (新进户验收情况表), kept as typed text.
#pragma once
#include <QString>
#include <optional>

class Db;

struct AcceptanceRecord {
    QString date;                 // 新进户验收日期
    QString propertyInspectors;   // 物业验收人员
    QString developerInspectors;  // 开发商验收人员
    QString findings;             // 验收情况
};

std::optional<AcceptanceRecord> AcceptanceRecordOf(Db& db, qint64 roomId, qint64 householdId);
// Overwrites the room and household's inspection, or adds it when there is none.
void SaveAcceptanceRecord(Db& db, qint64 roomId, qint64 householdId, const AcceptanceRecord& inspection);
void DeleteAcceptanceRecord(Db& db, qint64 roomId, qint64 householdId);
