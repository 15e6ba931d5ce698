// The elevator segments of an office (公寓电梯分摊段号设置), whose one writer this is: each code
// with its allocation coefficient and a remark. A code is unique within its office.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <optional>
#include <vector>

class Db;

namespace allocation {

struct ElevatorSegmentRecord {
    qint64 id = 0;                          // ID
    QString office;                         // 管理处
    QString code;                           // 段号
    std::optional<Decimal> coefficient;     // 分摊系数
    QString remark;                         // 说明, Null read as empty
};

// The office's segments by the length of 段号, then 段号.
std::vector<ElevatorSegmentRecord> ElevatorSegmentsOfOffice(Db& db, const QString& office);
// Inserts the segment and returns its ID; a code the office holds already fails with a DbError
// whose uniqueViolation() is true. An empty remark is stored as empty text.
qint64 InsertElevatorSegment(Db& db, const ElevatorSegmentRecord& segment);
// Writes the coefficient (nullopt: Null) and remark of a saved segment; its code never changes.
void UpdateElevatorSegment(Db& db, qint64 id, const std::optional<Decimal>& coefficient, const QString& remark);
void DeleteElevatorSegment(Db& db, qint64 id);

} // namespace allocation
