#include "meters/MeterAttributeData.h"

#include "platform/db/Db.h"

namespace {
QString attributeNumberText(qint64 serial) { return QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0')); }

bool attributeNumberTaken(Db& db, const QString& number)
{
    return db.scalar("SELECT CASE WHEN EXISTS (SELECT 1 FROM 表具属性设置 WHERE 编号 = ?) "
                     "OR EXISTS (SELECT 1 FROM 电表设置 WHERE 属性 = ?) "
                     "OR EXISTS (SELECT 1 FROM 单元表具设置 WHERE 表具属性编号 = ?) THEN 1 ELSE 0 END",
                     {number, number, number})
               .toInt()
           != 0;
}
} // namespace

std::vector<MeterAttribute> AttributesOfKind(Db& db, const QString& kind)
{
    const Rows rows = db.query("SELECT ID, 编号, 属性, 业户表 FROM 表具属性设置 WHERE 表具种类 = ? ORDER BY 编号", {kind});
    std::vector<MeterAttribute> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back({r.toLongLong("ID"), r.text("编号"), r.text("属性"), r.toBool("业户表")});
    return out;
}

QString AttributeEntryText(const MeterAttribute& attribute)
{
    return attribute.number + ' ' + attribute.name + (attribute.household ? kHouseholdMark : QString());
}

QString AddMeterAttribute(Db& db, const QString& kind, const QString& name, bool household)
{
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        QString number;
        try {
            Transaction batch(db);
            qint64 serial = db.scalar("SELECT MAX(流水号) FROM 表具属性设置").toLongLong() + 1;
            number = attributeNumberText(serial);
            while (attributeNumberTaken(db, number)) number = attributeNumberText(++serial);
            db.exec("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES (?, ?, ?, ?, ?)",
                    {number, name, household ? 1 : 0, serial, kind});
            batch.commit();
            return number;
        } catch (const DbError&) {
            // Another workstation took the number between the search and the insert: search again.
            if (attempt == kAttempts || number.isEmpty() || !attributeNumberTaken(db, number)) throw;
        }
    }
}

void UpdateMeterAttribute(Db& db, const QString& number, const QString& name, bool household)
{
    db.exec("UPDATE 表具属性设置 SET 属性 = ?, 业户表 = ? WHERE 编号 = ?", {name, household ? 1 : 0, number});
}

void DeleteMeterAttribute(Db& db, const QString& number) { db.exec("DELETE FROM 表具属性设置 WHERE 编号 = ?", {number}); }
