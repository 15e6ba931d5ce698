/*
 * Reads, adds, changes and deletes the rows of 公寓电梯分摊段号设置. Both writes follow the same rule for
 * missing values: no coefficient is stored as Null, a null remark as empty text.
 */
#include "meters/allocation/ElevatorSegmentData.h"

#include "platform/db/Db.h"

namespace allocation {

std::vector<ElevatorSegmentRecord> ElevatorSegmentsOfOffice(Db& db, const QString& office)
{
    std::vector<ElevatorSegmentRecord> out;
    // Sorting by length first puts segment "2" before "10"; ID settles ties.
    for (const Row& r : db.query("SELECT ID, 管理处, 段号, 分摊系数, 说明 FROM 公寓电梯分摊段号设置 WHERE 管理处 = ? "
                                 "ORDER BY length(段号), 段号, ID",
                                 {office}))
        out.push_back({r.toLongLong("ID"), r.text("管理处"), r.text("段号"), Decimal::fromVariant(r.value("分摊系数")),
                       r.text("说明")});
    return out;
}

qint64 InsertElevatorSegment(Db& db, const ElevatorSegmentRecord& segment)
{
    // The coefficient is bound through toString, so it doesn't pass through a double.
    return db.insert("INSERT INTO 公寓电梯分摊段号设置 (管理处, 段号, 分摊系数, 说明) VALUES (?, ?, ?, ?)",
                     {segment.office, segment.code,
                      segment.coefficient ? QVariant(segment.coefficient->toString()) : QVariant(),
                      segment.remark.isNull() ? QString("") : segment.remark});
}

void UpdateElevatorSegment(Db& db, qint64 id, const std::optional<Decimal>& coefficient, const QString& remark)
{
    // Neither 管理处 nor 段号 is written, so a changed code in the caller has no effect here.
    db.exec("UPDATE 公寓电梯分摊段号设置 SET 分摊系数 = ?, 说明 = ? WHERE ID = ?",
            {coefficient ? QVariant(coefficient->toString()) : QVariant(), remark.isNull() ? QString("") : remark, id});
}

void DeleteElevatorSegment(Db& db, qint64 id) { db.exec("DELETE FROM 公寓电梯分摊段号设置 WHERE ID = ?", {id}); }

} // namespace allocation
